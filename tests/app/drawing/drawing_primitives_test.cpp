#include "app/drawing/drawing_primitives.h"

#include <gtest/gtest.h>

#include <array>

#include "platform/fixed_font_engine.h"
#include "tests/support/recording_font_engine.h"

namespace {

using platform::Color;
using platform::rgb;

constexpr Color kPanel = rgb(235, 240, 225);
constexpr Color kDark = rgb(125, 125, 125);
constexpr Color kShadow = rgb(165, 170, 165);
constexpr Color kGrey = rgb(163, 163, 163);
constexpr Color kRed = rgb(255, 0, 0);

class Canvas : public ::testing::Test {
 protected:
  Color at(int x, int y) const { return surface.pixel(x, y); }

  platform::Surface surface{200, 200};
  platform::FixedFontEngine fonts;
  platform::DeviceContext dc{surface, fonts};
  app::PaintContext paint{dc, 12, 6};
};

TEST_F(Canvas, TextButtonEdgesShadowsHighlightAndCaption) {
  dc.selectBrush(platform::Brush::solid(kPanel));
  dc.setBackgroundMode(platform::BackgroundMode::kTransparent);
  app::drawTextButton(paint, app::ScreenRect{10, 10, 60, 30}, "OK");

  struct Expect {
    int x, y;
    Color color;
  };
  const Expect expected[] = {
      {10, 10, kDark},
      {60, 10, kDark},
      {10, 30, kDark},  // outer top and left, both ends
      {60, 20, platform::kBlack},
      {30, 30, platform::kBlack},
      {60, 30, platform::kBlack},  // caller's pen
      {59, 11, kDark},
      {59, 29, kDark},
      {11, 29, kDark},  // inner shadow
      {58, 12, kShadow},
      {58, 28, kShadow},
      {12, 28, kShadow},  // second shadow
      {11, 11, platform::kWhite},
      {58, 11, platform::kWhite},
      {11, 28, platform::kWhite},  // highlight
      {20, 20, kPanel},
      {29, 17, kPanel},            // body, left of the caption
      {30, 17, platform::kBlack},  // first glyph of the caption at (10 + (50 - 12) / 2, 10 + 5)
      {61, 20, platform::kWhite},
      {10, 31, platform::kWhite},  // nothing outside
  };
  for (const Expect& e : expected) EXPECT_EQ(at(e.x, e.y), e.color) << e.x << "," << e.y;
  // The caller's pen and brush are left in place.
  EXPECT_EQ(dc.pen(), platform::Pen::solid(platform::kBlack));
  EXPECT_EQ(dc.brush(), platform::Brush::solid(kPanel));
}

TEST_F(Canvas, TextButtonCaptionWiderThanTheButtonStartsLeftOfIt) {
  dc.setBackgroundMode(platform::BackgroundMode::kTransparent);
  // 10 characters are 60 pixels wide in a button of width 40: x = 50 + (40 - 60) / 2 = 40.
  app::drawTextButton(paint, app::ScreenRect{50, 50, 90, 70}, "ABCDEFGHIJ");
  EXPECT_EQ(at(41, 57), platform::kBlack);
  EXPECT_EQ(at(40, 57), platform::kWhite);
}

class PulseSymbol : public Canvas {
 protected:
  PulseSymbol() {
    samples.fill(0);
    samples[10] = 128;  // the peak at x = 100 + 10 * 40 / 19 = 121
    etalon.wMaxSize = etalon.wSize = 20;
    etalon.wNumber = 1;
    etalon.lpData = samples.data();
  }
  void draw(int mode) { app::drawPulseSymbol(paint, etalon, 128, mode, app::ScreenRect{100, 100, 140, 140}); }

  std::array<std::int16_t, 20> samples{};
  engine::PulseHeader etalon;
};

TEST_F(PulseSymbol, PlainModeDrawsAxesAndCurveWithThePen) {
  dc.selectPen(platform::Pen::solid(rgb(0, 0, 200)));
  draw(app::SYMBOL_PLAIN);
  const Color pen = rgb(0, 0, 200);
  // Plot top y = 100 + 1 + 12 + 3 = 116, height 40, middle line at 136.
  EXPECT_EQ(at(100, 140), pen);  // vertical axis
  EXPECT_EQ(at(100, 155), pen);  // ... up to y + h, not including it
  EXPECT_EQ(at(100, 156), platform::kWhite);
  EXPECT_EQ(at(144, 136), pen);  // middle line is 5 pixels longer than the plot
  EXPECT_EQ(at(145, 136), platform::kWhite);
  EXPECT_EQ(at(121, 116), pen);  // +A lies on the plot's top row
  EXPECT_EQ(at(121, 115), platform::kWhite);
  EXPECT_EQ(at(130, 120), platform::kWhite);  // no background
  EXPECT_EQ(at(107, 104), platform::kBlack);  // the letter's glyph at (100, 102), second cell
  EXPECT_EQ(dc.pen(), platform::Pen::solid(pen));
}

TEST_F(PulseSymbol, HighlightModesFillTheBackgroundAndDrawABoldWhiteCurve) {
  struct Case {
    int mode;
    Color ground;
  };
  for (const Case& c : {Case{app::SYMBOL_GREY, kGrey}, Case{app::SYMBOL_RED, kRed}, Case{3, kGrey}}) {
    surface.fill(surface.bounds(), platform::kWhite);
    draw(c.mode);
    EXPECT_EQ(at(130, 120), c.ground) << c.mode;
    EXPECT_EQ(at(97, 115), c.ground) << c.mode;   // background from (x - 3, y - 1)
    EXPECT_EQ(at(145, 156), c.ground) << c.mode;  // ... to (x + w + 6, y + h + 1), excluded
    EXPECT_EQ(at(146, 120), platform::kWhite) << c.mode;
    EXPECT_EQ(at(96, 120), platform::kWhite) << c.mode;
    EXPECT_EQ(at(100, 140), platform::kWhite) << c.mode;  // white axes
    EXPECT_EQ(at(121, 116), platform::kWhite) << c.mode;  // the curve
    EXPECT_EQ(at(122, 116), platform::kWhite) << c.mode;  // shifted right
    EXPECT_EQ(at(121, 115), platform::kWhite) << c.mode;  // shifted up
    EXPECT_EQ(at(125, 118), c.ground) << c.mode;
    EXPECT_EQ(dc.pen(), platform::Pen::solid(platform::kBlack));
    EXPECT_EQ(dc.brush(), platform::Brush::solid(platform::kWhite));
  }
}

TEST_F(PulseSymbol, LabelsAndThumbnailsWithoutCurve) {
  EXPECT_EQ(app::pulseSymbolLabel(1), " a ");
  EXPECT_EQ(app::pulseSymbolLabel(20), " t ");
  EXPECT_EQ(app::pulseSymbolLabel(0), "   ");
  // No samples, one sample, or no amplitude: axes only, nothing read or divided by zero.
  etalon.lpData = nullptr;
  draw(app::SYMBOL_PLAIN);
  EXPECT_EQ(at(100, 140), platform::kBlack);
  EXPECT_EQ(at(121, 116), platform::kWhite);
  etalon.lpData = samples.data();
  etalon.wSize = 1;
  draw(app::SYMBOL_PLAIN);
  EXPECT_EQ(at(121, 116), platform::kWhite);
  etalon.wSize = 20;
  app::drawPulseSymbol(paint, etalon, 0, app::SYMBOL_GREY, app::ScreenRect{100, 100, 140, 140});
  EXPECT_EQ(at(130, 120), kGrey);
  // A box with no room draws only the letter.
  surface.fill(surface.bounds(), platform::kWhite);
  app::drawPulseSymbol(paint, etalon, 128, app::SYMBOL_RED, app::ScreenRect{100, 100, 90, 90});
  EXPECT_EQ(at(99, 120), platform::kWhite);
}

TEST_F(PulseSymbol, PlainOlderThumbnailIndentsItsPlotAndDropsTheTrailingBlank) {
  app::drawPulseSymbolPlain(paint, etalon, 128, app::ScreenRect{100, 100, 140, 140});
  // Plot at x 110, top 116, 40 by 40: the axis, the middle line up to 155 and the peak at 110 + 10 * 40 / 19.
  EXPECT_EQ(at(110, 140), platform::kBlack);
  EXPECT_EQ(at(100, 140), platform::kWhite);
  EXPECT_EQ(at(154, 136), platform::kBlack);
  EXPECT_EQ(at(155, 136), platform::kWhite);
  EXPECT_EQ(at(131, 116), platform::kBlack);
  EXPECT_EQ(at(117, 103), platform::kBlack);  // the letter in the second cell of " a" at (110, 101)
  EXPECT_EQ(at(140, 120), platform::kWhite);
}

TEST_F(PulseSymbol, FramedOlderThumbnailHasAGreyGroundForEveryHighlight) {
  for (const int mode : {app::SYMBOL_GREY, app::SYMBOL_RED}) {
    surface.fill(surface.bounds(), platform::kWhite);
    app::drawPulseSymbolFramed(paint, etalon, 128, mode, app::ScreenRect{100, 100, 140, 140});
    EXPECT_EQ(at(107, 113), kGrey) << mode;  // from (x - 3, y - 3)
    EXPECT_EQ(at(157, 158), kGrey) << mode;  // to (x + w + 8, y + h + 3), excluded
    EXPECT_EQ(at(158, 120), platform::kWhite) << mode;
    EXPECT_EQ(at(106, 120), platform::kWhite) << mode;
    EXPECT_EQ(at(110, 140), platform::kWhite) << mode;  // white axis
    EXPECT_EQ(at(132, 116), platform::kWhite) << mode;  // bold white curve
    EXPECT_EQ(at(131, 115), platform::kWhite) << mode;
    EXPECT_EQ(dc.pen(), platform::Pen::solid(platform::kBlack));
  }
}

TEST(PulseWithSamples, TitlePlotAndAtMostSevenSamples) {
  platform::Surface surface{300, 200};
  testing_support::RecordingFontEngine fonts;
  platform::DeviceContext dc{surface, fonts};
  app::PaintContext paint{dc, 12, 6};
  std::array<std::int16_t, 20> samples{};
  samples[1] = -5;
  samples[10] = 128;
  const engine::PulseHeader etalon{20, 20, 7, samples.data()};
  app::drawPulseWithSamples(paint, etalon, 128, app::ScreenRect{100, 100, 140, 140});
  EXPECT_EQ(fonts.texts,
            (std::vector<std::string>{" pulse 7:", "1. 0", "2. -5", "3. 0", "4. 0", "5. 0", "6. 0", "7. 0"}));
  // The plot one and a half lines below: top 101 + 12 + 6 = 119; the list 10 pixels right of the plot's
  // end, lines 10 apart from the box top + 1.
  EXPECT_EQ(surface.pixel(110, 150), platform::kBlack);
  EXPECT_EQ(surface.pixel(110, 118), platform::kWhite);
  EXPECT_EQ(surface.pixel(131, 119), platform::kBlack);
  EXPECT_EQ(surface.pixel(161, 103), platform::kBlack);  // "1" of "1. 0" at (160, 101)
  EXPECT_EQ(surface.pixel(161, 163), platform::kBlack);  // "7" at (160, 161)
  EXPECT_EQ(surface.pixel(161, 173), platform::kWhite);  // no eighth line
}

}  // namespace
