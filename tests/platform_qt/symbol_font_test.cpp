// The "Symbol" family of the Qt font engine: its Latin letters come out as the Greek letters of the symbol
// encoding, drawn by the installed symbol font.
#include <gtest/gtest.h>

#include <string>

#include "platform/qt/qt_font_engine.h"
#include "platform/qt/symbol_encoding.h"

namespace {

using platform::Font;
using platform::GlyphMask;
using platform::qt::QtFontEngine;
using platform::qt::symbolEncodedText;

bool sameInk(const GlyphMask& a, const GlyphMask& b) {
  return a.width == b.width && a.height == b.height && a.originX == b.originX && a.ink == b.ink;
}

bool hasInk(const GlyphMask& m) {
  for (const auto bit : m.ink) {
    if (bit != 0) return true;
  }
  return false;
}

TEST(SymbolEncoding, LatinLettersBecomeTheirGreekLetters) {
  struct Case {
    const char* latin;
    const char* greek;
  };
  const Case cases[] = {
      {"e", "ε"}, {"s", "σ"}, {"E", "Ε"}, {"C", "Χ"}, {"h", "η"}, {"S", "Σ"}, {"a", "α"}, {"q", "θ"},
      {"w", "ω"}, {"z", "ζ"}, {"A", "Α"}, {"Z", "Ζ"}, {"j", "ϕ"}, {"J", "ϑ"}, {"v", "ϖ"}, {"V", "ς"},
  };
  for (const Case& c : cases) EXPECT_EQ(symbolEncodedText(c.latin), c.greek) << c.latin;
}

TEST(SymbolEncoding, TheFormulaKeepsItsDigitsAndSigns) {
  EXPECT_EQ(symbolEncodedText("e(s)=E||C-<C>||2/||C||2"), "ε(σ)=Ε||Χ-<Χ>||2/||Χ||2");
  EXPECT_EQ(symbolEncodedText("e(s)=E||h-<h>||2/||h||2"), "ε(σ)=Ε||η-<η>||2/||η||2");
  EXPECT_EQ(symbolEncodedText(" 26 -> 26"), " 26 -> 26");
  EXPECT_EQ(symbolEncodedText("ε"), "ε");  // already Greek
  EXPECT_EQ(symbolEncodedText(""), "");
}

TEST(SymbolFont, TheLetterEDrawsAsEpsilon) {
  QtFontEngine engine;
  const Font symbol{"Symbol", 23, 408};
  const GlyphMask e = engine.render(symbol, "e");
  ASSERT_TRUE(hasInk(e));
  EXPECT_TRUE(sameInk(e, engine.render(symbol, "ε")));
  EXPECT_EQ(engine.extent(symbol, "e"), engine.extent(symbol, "ε"));
  // The window font draws a Latin e, which is not the epsilon.
  EXPECT_FALSE(sameInk(e, engine.render(Font{"DejaVu Sans", 23, 408}, "e")));
  // Only the symbol family is rewritten: in the window font e and epsilon differ.
  EXPECT_FALSE(sameInk(engine.render(Font{"DejaVu Sans", 23, 408}, "e"),
                       engine.render(Font{"DejaVu Sans", 23, 408}, "ε")));
}

TEST(SymbolFont, SigmaAndCapitalSigmaOfTheAxisLabels) {
  QtFontEngine engine;
  const Font axis{"Symbol", 26, 408};
  EXPECT_TRUE(sameInk(engine.render(axis, "s"), engine.render(axis, "σ")));
  EXPECT_TRUE(sameInk(engine.render(axis, "S"), engine.render(axis, "Σ")));
  EXPECT_FALSE(sameInk(engine.render(axis, "s"), engine.render(axis, "S")));
}

}  // namespace
