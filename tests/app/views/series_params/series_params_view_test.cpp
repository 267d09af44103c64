#include "app/views/series_params/series_params_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/allocation.h"
#include "platform/window.h"
#include "tests/app/views/series_params/params_fixture.h"
#include "tests/support/recording_font_engine.h"

namespace {

using app::ScreenRect;
using platform::Color;
using series_params_testing::defaultSeries;
using series_params_testing::kGraphArea;

constexpr Color kGround = platform::rgb(235, 240, 225);
constexpr Color kErase = platform::rgb(250, 250, 250);

class PlacedEdit final : public platform::EditControl {
 public:
  void move(const platform::Rect& place) override { place_ = place; }
  platform::Rect place() const override { return place_; }
  std::string text(std::size_t) const override { return text_; }
  void setText(std::string_view text) override { text_ = std::string(text); }

 private:
  platform::Rect place_;
  std::string text_;
};

class SeriesParamsPaint : public ::testing::Test {
 protected:
  void SetUp() override {
    const engine::SeriesHeader series = defaultSeries(18);
    header = app::getParamsHeader(nullptr, &series, nullptr, &edit);
    ASSERT_NE(header, nullptr);
  }
  void TearDown() override { app::freeParamsHeader(nullptr, header); }

  void paintPanel() {
    fonts.texts.clear();
    app::drawSeriesParams(paint, kGraphArea, *header, &edit, buttons);
  }
  Color at(int x, int y) const { return surface.pixel(x, y); }
  bool drew(const std::string& text) const {
    return std::find(fonts.texts.begin(), fonts.texts.end(), text) != fonts.texts.end();
  }

  platform::Surface surface{800, 600};
  testing_support::RecordingFontEngine fonts;
  platform::DeviceContext dc{surface, fonts};
  app::PaintContext paint{dc, 12, 6};
  PlacedEdit edit;
  app::SeriesParamsButtons buttons;
  app::ParamsHeader* header = nullptr;
};

TEST_F(SeriesParamsPaint, FullPaintStoresTheGeometryOfTheStartUpSeries) {
  paintPanel();
  const app::ParamsHeader& h = *header;
  EXPECT_EQ(h.rcPlot, (ScreenRect{197, 101, 613, 510}));
  EXPECT_EQ(h.pulsesSelectedAreas[0], (ScreenRect{261, 504, 275, 516}));   // count 6 at x 268
  EXPECT_EQ(h.pulsesSelectedAreas[24], (ScreenRect{607, 504, 621, 516}));  // count 30 at x 614
  EXPECT_EQ(h.rcAPlus, (ScreenRect{196, 452, 444, 458}));
  EXPECT_EQ(h.rcBMinus, (ScreenRect{196, 153, 444, 159}));
  EXPECT_EQ(h.aPlusLevelLine, (app::ParamsLine{196, 455, 444, 455}));
  EXPECT_EQ(h.rcAPlusLabel, (ScreenRect{176, 449, 198, 463}));  // "161" ending at X0 - gx = 194
  EXPECT_EQ(h.rcBMinusLabel, (ScreenRect{170, 150, 198, 164}));
  EXPECT_EQ(h.bLevelEnd, (app::ParamsPoint{441, 100}));
  EXPECT_EQ(h.mLine, (app::ParamsLine{441, 510, 441, 100}));
  EXPECT_EQ(h.tmaxLine, (app::ParamsDragLine{{190, 486, 233, 297}, 3}));
  EXPECT_EQ(h.tminLine, (app::ParamsDragLine{{226, 308, 449, 93}, 3}));
  EXPECT_EQ(h.oldLines[app::kTmaxFromEnd], (app::ParamsLine{406, 313, 449, 124}));
  EXPECT_EQ(buttons.paramsCancelRect, (ScreenRect{13, 559, 85, 582}));
  EXPECT_EQ(buttons.paramsOkRect, (ScreenRect{97, 559, 169, 582}));
  EXPECT_EQ(edit.place(), (platform::Rect{52, 527, 82, 542}));
  EXPECT_EQ(edit.text(100), "40");
  EXPECT_EQ(h.ifRepaint, 0);
}

TEST_F(SeriesParamsPaint, FullPaintPixels) {
  paintPanel();
  EXPECT_EQ(at(10, 300), platform::kBlack);  // the outline of the graph area
  EXPECT_EQ(at(11, 300), kGround);
  EXPECT_EQ(at(13, 300), platform::kBlack);  // the inner panel
  EXPECT_EQ(at(631, 300), platform::kBlack);
  EXPECT_EQ(at(14, 300), platform::kWhite);
  EXPECT_EQ(at(300, 553), platform::kBlack);
  EXPECT_EQ(at(300, 555), kGround);
  EXPECT_EQ(at(167, 300), platform::kBlack);  // the diagram frame, both ends included
  EXPECT_EQ(at(628, 549), platform::kBlack);
  EXPECT_EQ(at(197, 300), platform::kBlack);  // the vertical axis
  EXPECT_EQ(at(197, 100), platform::kBlack);  // the b level starts on it
  EXPECT_EQ(at(300, 100), platform::kBlack);
  EXPECT_EQ(at(441, 300), platform::kBlack);  // the line at M
  EXPECT_EQ(at(441, 509), platform::kBlack);  // the tick of pulse 18
  EXPECT_EQ(at(441, 508), platform::kBlack);  // ... which the line at M continues
  EXPECT_EQ(at(283, 508), platform::kWhite);  // the tick of pulse 7 is two pixels high
  EXPECT_EQ(at(283, 509), platform::kBlack);
  EXPECT_EQ(at(614, 511), platform::kBlack);  // the tick of count 30 below the axis
  EXPECT_EQ(at(614, 512), platform::kWhite);
  EXPECT_EQ(at(202, 455), platform::kBlack);  // every other dot of the a+ level
  EXPECT_EQ(at(203, 455), platform::kWhite);
  EXPECT_EQ(at(442, 455), platform::kBlack);
  EXPECT_EQ(at(444, 455), platform::kWhite);  // the level ends before x(M) + gx
  EXPECT_EQ(at(190, 486), platform::kBlack);  // the Tmax line from the start
  EXPECT_EQ(at(449, 93), platform::kWhite);   // a line ends before its end point
  EXPECT_EQ(at(20, 565), kGround);            // the body of " Cancel "
  EXPECT_EQ(at(13, 565), Color(platform::rgb(125, 125, 125)));
  EXPECT_EQ(at(85, 565), platform::kBlack);
  EXPECT_EQ(dc.backgroundMode(), platform::BackgroundMode::kOpaque);
  EXPECT_EQ(dc.brush(), platform::Brush{});
  EXPECT_EQ(dc.pen(), platform::Pen{});
}

TEST_F(SeriesParamsPaint, TextsOfTheDiagramAndTheValueColumn) {
  paintPanel();
  for (const char* text :
       {" (226,308) - (449,93) ", " h = 3", " (197,101) - (613,510) ", " w 417, h 410", " a   = 0     ",
        " a+ = 161     ", " b-  = 1019     ", " b   = 1180     ", " Tmin = 40 [40]    ", " Tmax = 181     ",
        " pulses = 18     ", " Mmin = 6 [6]     ", " Mmax = 30 [30]     ", " Tmin ", " Cancel ", " OK ",
        "161", "1019", "1180"}) {
    EXPECT_TRUE(drew(text)) << text;
  }
  // The labels end where " pulses = " ends at 16 + 60; the column starts two lines below the fourth text.
  EXPECT_EQ(at(23, 172), platform::kBlack);  // "p" of " pulses = 18" in its second cell at (22, 170)
  EXPECT_EQ(at(41, 88), platform::kBlack);   // "a" of " a   = 0" in its second cell at (40, 86)
  EXPECT_EQ(at(23, 88), platform::kWhite);
  EXPECT_EQ(at(23, 136), platform::kWhite);  // the blank line between the groups
  EXPECT_EQ(at(35, 148), platform::kBlack);  // "T" of " Tmin = " in its second cell at (34, 146)
}

// After the Tmin line was dragged the bracket still shows the Tmin of the last paint; a dragged a+ level
// shows its new value with blanks after it, and the implied counts follow the levels.
TEST_F(SeriesParamsPaint, ValueColumnAfterADrag) {
  paintPanel();
  header->dwTmin = 55;
  header->dwAPlus = 300;
  header->ifRepaint = 1;
  paintPanel();
  EXPECT_TRUE(drew(" Tmin = 55 [40]    "));
  EXPECT_TRUE(drew(" a+ = 300     "));
  EXPECT_TRUE(drew(" Mmin = 6 [5]     "));    // (1019 - 300 - 1 + 181) / 181 + 1
  EXPECT_TRUE(drew(" Mmax = 30 [22]     "));  // 1180 / 55 + 1
  EXPECT_EQ(header->dwOldTmin, 55);
}

// Picking 6 after 18: the line at M, the b level beyond the new count, the ticks of pulses 7 to 18, the
// a+ dots beyond x(6) + gx and the lines that moved are overdrawn in near-white; the rest stays.
TEST_F(SeriesParamsPaint, IncrementalPaintErasesWhatASmallerCountLeftBehind) {
  paintPanel();
  surface.setPixel(20, 20, platform::rgb(1, 2, 3));  // what no paint touches
  header->dwPulses = 6;
  header->ifRepaint = 1;
  paintPanel();
  EXPECT_EQ(at(441, 480), kErase);  // the old line at M
  EXPECT_EQ(at(300, 100), kErase);  // the b level beyond x(6) = 268
  EXPECT_EQ(at(267, 100), platform::kBlack);
  EXPECT_EQ(at(283, 509), kErase);  // the tick of pulse 7
  EXPECT_EQ(at(300, 455), kErase);  // a+ dots from x(6) + gx = 271 on
  EXPECT_EQ(at(270, 455), platform::kBlack);
  EXPECT_EQ(at(406, 313), kErase);            // the Tmax line from the end moved
  EXPECT_EQ(at(268, 300), platform::kBlack);  // the new line at M
  EXPECT_EQ(at(20, 20), platform::rgb(1, 2, 3));
  EXPECT_EQ(at(11, 300), kGround);
  EXPECT_EQ(header->dwOldPulses, 6);
  EXPECT_EQ(header->ifRepaint, 0);
}

// A moved level loses its old dots and its old label rectangle.
TEST_F(SeriesParamsPaint, IncrementalPaintErasesAMovedLevelWithItsLabel) {
  paintPanel();
  header->dwAPlus = 300;  // y(300) = 510 - 300 * 410 / 1180 = 406
  header->ifRepaint = 1;
  paintPanel();
  EXPECT_EQ(at(202, 455), kErase);
  EXPECT_EQ(at(176, 449), kErase);  // the outline of the old label rectangle
  EXPECT_EQ(at(180, 455), platform::kWhite);
  EXPECT_EQ(at(202, 406), platform::kBlack);
  EXPECT_EQ(header->rcAPlus, (ScreenRect{196, 403, 444, 409}));
}

}  // namespace
