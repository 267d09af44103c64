// Fonts and the font engine behind text drawing.
//
// A Font is a plain description (family, cell height, weight); the font engine gives its metrics and turns
// text into a one-bit glyph mask that the device context draws. Descriptions have no lifetime of their own,
// so "deleting" a font is never needed and the stock window font stays usable everywhere.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/geometry.h"

namespace platform {

constexpr int kWeightNormal = 400;
constexpr int kWeightBold = 700;

struct Font {
  std::string family;          // empty: the window font's family
  int height = 0;              // cell height in pixels (ascent + descent); 0: the window font's height
  int weight = kWeightNormal;  // 100..900
  friend bool operator==(const Font&, const Font&) = default;
};

// The window font: every paint selects it and the dialogs use it. Its metrics give a height of 13 and
// no external leading, so a text line steps by 12 pixels.
constexpr const char* kWindowFontFamily = "DejaVu Sans";
constexpr int kWindowFontHeight = 13;
Font windowFont();

struct TextMetrics {
  int height = 0;  // ascent + descent: the height of a text cell
  int ascent = 0;
  int descent = 0;
  int internalLeading = 0;
  int externalLeading = 0;
  int aveCharWidth = 0;
  int maxCharWidth = 0;
  int weight = kWeightNormal;
  friend bool operator==(const TextMetrics&, const TextMetrics&) = default;
};

// Ink of a text line: width × height cells, 1 where a glyph covers the pixel. Cell (0, 0) lies at
// originX pixels right of the text cell's left edge (negative for glyphs that overhang to the left).
struct GlyphMask {
  int width = 0;
  int height = 0;
  int originX = 0;
  std::vector<std::uint8_t> ink;

  bool at(int x, int y) const { return ink[static_cast<std::size_t>(y) * width + x] != 0; }
};

// Texts are UTF-8.
class FontEngine {
 public:
  virtual ~FontEngine() = default;
  virtual TextMetrics metrics(const Font& font) = 0;
  // Width of the text line and the cell height.
  virtual Size extent(const Font& font, std::string_view text) = 0;
  virtual GlyphMask render(const Font& font, std::string_view text) = 0;
};

}  // namespace platform
