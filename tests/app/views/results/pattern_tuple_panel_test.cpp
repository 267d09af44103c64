#include "app/views/results/pattern_tuple_panel.h"

#include <gtest/gtest.h>

#include <array>

#include "app/settings/kinds.h"
#include "platform/fixed_font_engine.h"
#include "tests/app/views/results/results_fixture.h"

namespace {

using app::ScreenRect;
using platform::Color;
using results_testing::ChainsFixture;
using results_testing::SeriesFixture;

const ScreenRect kArea{10, 10, 634, 587};

class TuplePanel : public ::testing::Test {
 protected:
  Color at(int x, int y) const { return surface.pixel(x, y); }
  std::int32_t draw(std::uint16_t task, std::int32_t current, std::span<ScreenRect> rects) {
    c.describe(40, task);
    const app::TuplePanelContent content{layout, kArea, 128, current};
    return app::drawPatternTuplePanel(paint, content, c.chains, f.series, rects);
  }

  const app::ResultsLayout layout = app::layoutResults(kArea, 12, 20, false);
  SeriesFixture f;
  ChainsFixture c;
  platform::Surface surface{800, 600};
  platform::FixedFontEngine fonts;
  platform::DeviceContext dc{surface, fonts};
  app::PaintContext paint{dc, 12, 6};
};

TEST_F(TuplePanel, OneTupleGeometryUnderTheRightEndOfTheGraphs) {
  const app::TuplePanelLayout p = app::layoutOneTuplePanel(layout, kArea, 3, platform::Size{90, 13});
  EXPECT_EQ(p.frame, (ScreenRect{404, 513, 517, 575}));
  EXPECT_EQ(p.memberBox(0, 0), (ScreenRect{408, 514, 437, 555}));
  EXPECT_EQ(p.memberBox(0, 2), (ScreenRect{482, 514, 511, 555}));
  EXPECT_EQ(p.title, (platform::Point{418, 506}));
  // With fewer than eight alphabet rows the panel stands a line gap above the area's bottom.
  const app::ResultsLayout few = app::layoutResults(kArea, 12, 14, false);
  const app::TuplePanelLayout q = app::layoutOneTuplePanel(few, kArea, 3, platform::Size{90, 13});
  EXPECT_EQ(q.panelHeight, 50 + 6 + 12 + 6);  // symbols of 50 with their pads and label line
  EXPECT_EQ(q.panelTop, 587 - q.panelHeight - 12);
}

TEST_F(TuplePanel, AllTuplesGeometryAndNarrowing) {
  const app::TuplePanelLayout p = app::layoutAllTuplesPanel(layout, kArea, 4, 5, platform::Size{96, 13});
  EXPECT_EQ(p.frame, (ScreenRect{465, 385, 626, 584}));
  EXPECT_EQ(p.rowRect(0), (ScreenRect{466, 388, 628, 437}));
  EXPECT_EQ(p.rowRect(3), (ScreenRect{466, 535, 628, 584}));
  EXPECT_EQ(p.memberBox(0, 1), (ScreenRect{499, 385, 527, 419}));
  // Room 125 for five cells: cells of 23, panel 122; room 95: the title's 116 holds.
  ScreenRect narrow = kArea;
  narrow.right = 150;
  EXPECT_EQ(app::layoutAllTuplesPanel(layout, narrow, 4, 5, platform::Size{96, 13}).cellWidth, 23);
  EXPECT_EQ(app::layoutAllTuplesPanel(layout, narrow, 4, 5, platform::Size{96, 13}).panelWidth, 122);
  narrow.right = 120;
  EXPECT_EQ(app::layoutAllTuplesPanel(layout, narrow, 4, 5, platform::Size{96, 13}).panelWidth, 116);
  // Only empty tuples: no narrowing, no division.
  EXPECT_EQ(app::layoutAllTuplesPanel(layout, narrow, 4, 0, platform::Size{96, 13}).panelWidth, 116);
}

TEST_F(TuplePanel, RecognisedRowGreyCurrentRowRedAndTheClickRectangles) {
  f.storeTuples({{1, 2}, {3, 4, 5, 6, 7}, {8, 9, 10}, {11, 12, 13, 14, 15}});
  f.series.wRecognizedSubset = 3;
  std::array<ScreenRect, 10> rects;
  rects.fill(app::kNoRect);
  EXPECT_EQ(draw(app::TASK_TUPLE_RECOGNITION, 1, rects), 4);
  EXPECT_EQ(rects[0], (ScreenRect{466, 388, 628, 437}));
  EXPECT_EQ(rects[3], (ScreenRect{466, 535, 628, 584}));
  EXPECT_EQ(rects[4], app::kNoRect);
  EXPECT_EQ(at(480, 405), platform::rgb(255, 0, 0));      // row 0, the current tuple
  EXPECT_EQ(at(480, 454), platform::kWhite);              // row 1, plain
  EXPECT_EQ(at(480, 503), platform::rgb(163, 163, 163));  // row 2, recognised
  // The recognised tuple wins when it is also the current one.
  EXPECT_EQ(draw(app::TASK_TUPLE_RECOGNITION, 3, rects), 4);
  EXPECT_EQ(at(480, 503), platform::rgb(163, 163, 163));
  // Without the subset panel's arrays no rectangle is written; more tuples than entries write only those.
  EXPECT_EQ(draw(app::TASK_TUPLE_RECOGNITION, 1, {}), 0);
  EXPECT_EQ(draw(app::TASK_TUPLE_RECOGNITION, 1, std::span<ScreenRect>(rects.data(), 2)), 2);
}

TEST_F(TuplePanel, OneTuplePanelPlainOrNone) {
  f.series.lpSelectedSubset[0] = 2;
  f.series.lpSelectedSubset[1] = 0;  // names no etalon: an empty box
  f.series.lpSelectedSubset[2] = 7;
  f.series.wSelectedSubsetSize = 0;
  std::array<ScreenRect, 10> rects;
  rects.fill(app::kNoRect);
  EXPECT_EQ(draw(app::TASK_TUPLE_DETECTION, 1, rects), 0);
  EXPECT_EQ(at(404, 560), platform::kWhite);  // no panel
  f.series.wSelectedSubsetSize = 3;
  EXPECT_EQ(draw(app::TASK_TUPLE_DETECTION, 1, rects), 0);
  EXPECT_EQ(at(404, 560), platform::kBlack);  // the panel's left edge
  EXPECT_EQ(at(408, 548), platform::kBlack);  // the first symbol's axis
  EXPECT_EQ(at(445, 548), platform::kWhite);  // the second box stays empty
  EXPECT_EQ(at(482, 548), platform::kBlack);
  EXPECT_EQ(rects[0], app::kNoRect);  // the one-tuple panel writes no rectangle
  // A length beyond the capacity reads only what the pattern tuple holds.
  f.series.wSelectedSubsetSize = 60000;
  draw(app::TASK_TUPLE_DETECTION, 1, rects);
}

}  // namespace
