/*
 * Implements the test font engine: every metric is derived from the cell height, with a height of
 * zero or less falling back to the window font's 13, and text is measured and drawn one cell per
 * UTF-8 lead byte. render starts from a zeroed mask and outlines one box per non-blank character,
 * leaving the descent rows without ink.
 */
#include "platform/fixed_font_engine.h"

#include <algorithm>

namespace platform {
namespace {

int cellHeight(const Font& font) {
  return font.height > 0 ? font.height : kWindowFontHeight;
}

int charWidth(const Font& font) {
  // Height 26 gives 12; height 1 gives 0, raised to 1 so a cell never has zero width.
  return std::max(1, cellHeight(font) * 6 / kWindowFontHeight);
}

int descentOf(int height) {
  return height * 3 / kWindowFontHeight;
}

bool isContinuationByte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

int countCharacters(std::string_view text) {
  return static_cast<int>(
      std::count_if(text.begin(), text.end(), [](char c) { return !isContinuationByte(c); }));
}

TextMetrics FixedFontEngine::metrics(const Font& font) {
  TextMetrics m;
  m.height = cellHeight(font);
  m.descent = descentOf(m.height);
  m.ascent = m.height - m.descent;
  m.aveCharWidth = charWidth(font);
  m.maxCharWidth = m.aveCharWidth;
  m.weight = font.weight;
  return m;
}

Size FixedFontEngine::extent(const Font& font, std::string_view text) {
  return Size{countCharacters(text) * charWidth(font), cellHeight(font)};
}

GlyphMask FixedFontEngine::render(const Font& font, std::string_view text) {
  const TextMetrics m = metrics(font);
  const int w = m.aveCharWidth;
  GlyphMask mask;
  mask.width = countCharacters(text) * w;
  mask.height = m.height;
  mask.ink.assign(static_cast<std::size_t>(mask.width) * mask.height, 0);
  // In a cell one pixel wide, left and right are both 0, and with a tiny ascent top and bottom
  // collapse onto one row, so the box shrinks to a line or a dot and never inverts.
  const int left = std::min(1, w - 1);
  const int right = std::max(left, w - 2);
  const int top = std::min(2, m.ascent - 1);
  const int bottom = std::max(top, m.ascent - 1);
  // Starts at -1 and counts only lead bytes, so a multi-byte character takes one cell and a blank
  // still moves to the next cell.
  int cell = -1;
  for (char c : text) {
    if (isContinuationByte(c)) continue;
    ++cell;
    if (c == ' ') continue;
    const int x0 = cell * w;
    for (int y = top; y <= bottom; ++y) {
      for (int x = left; x <= right; ++x) {
        const bool edge = y == top || y == bottom || x == left || x == right;
        if (edge) mask.ink[static_cast<std::size_t>(y) * mask.width + x0 + x] = 1;
      }
    }
  }
  return mask;
}

}  // namespace platform
