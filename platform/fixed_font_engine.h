// A font engine with fixed, exact metrics for tests: every character is aveCharWidth wide, and each
// visible character draws as a box, so text positions and cell fills can be checked pixel by pixel.
//
// For the window font (or any font of height 0 or 13): height 13, ascent 10, descent 3, no leadings,
// aveCharWidth 6. Other heights scale the width: aveCharWidth = max(1, height * 6 / 13).
#pragma once

#include "platform/font.h"

namespace platform {

class FixedFontEngine final : public FontEngine {
 public:
  TextMetrics metrics(const Font& font) override;
  Size extent(const Font& font, std::string_view text) override;
  // Glyph box of a visible character in a cell of width w and height h: the outline of the columns
  // 1..w-2 and the rows 2..ascent-1. Blanks draw nothing.
  GlyphMask render(const Font& font, std::string_view text) override;
};

// Number of characters (code points) of a UTF-8 text.
int countCharacters(std::string_view text);

}  // namespace platform
