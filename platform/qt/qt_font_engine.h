// Fonts of the Qt host: real glyphs, one-bit (no antialiasing), with metrics fitted to the requested cell
// height so that the window font gives a height of 13 and a text line steps by 12 pixels.
#pragma once

#include <QFont>
#include <map>
#include <string>
#include <tuple>

#include "platform/font.h"

namespace platform::qt {

// The family the host uses for a font description: the window font's for an empty family, and the URW
// symbol font for "Symbol", whose texts the engine rewrites so that its Latin letters show as Greek ones.
std::string hostFamily(const std::string& family);

class QtFontEngine final : public FontEngine {
 public:
  TextMetrics metrics(const Font& font) override;
  Size extent(const Font& font, std::string_view text) override;
  GlyphMask render(const Font& font, std::string_view text) override;

  // The toolkit font of a description (used for the dialogs and the edit control too).
  QFont toolkitFont(const Font& font);

 private:
  struct Entry {
    QFont font;
    TextMetrics metrics;
  };
  const Entry& entry(const Font& font);

  std::map<std::tuple<std::string, int, int>, Entry> cache_;
};

}  // namespace platform::qt
