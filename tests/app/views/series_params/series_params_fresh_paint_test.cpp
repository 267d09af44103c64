// The panel's incremental repaints leave the picture a whole repaint would draw: after every click, move and
// release on the window, the screen is compared with a fresh paint of the whole window.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/model/params_header.h"
#include "app/views/series_params/series_params_layout.h"
#include "resources/main_menu.h"
#include "tests/app/views/series_params/params_fixture.h"
#include "tests/support/fresh_paint.h"
#include "tests/support/shell_run.h"

namespace {

using platform::Point;

// Where a step acts, read from the record as the last paint left it, or from the point of the last press.
using Where = std::function<Point(const app::ParamsHeader&, Point pressed)>;

struct Step {
  enum class Kind { kPress, kMove, kRelease };
  Kind kind;
  Where where;
};

Step pressAt(Where where) {
  return Step{Step::Kind::kPress, std::move(where)};
}
Step moveTo(Where where) {
  return Step{Step::Kind::kMove, std::move(where)};
}
Step releaseAt(Where where) {
  return Step{Step::Kind::kRelease, std::move(where)};
}

Point centre(const app::ScreenRect& r) {
  return Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}
Where countArea(int count) {
  return [count](const app::ParamsHeader& h, Point) {
    return centre(h.pulsesSelectedAreas[count - h.dwMinPulses]);
  };
}
// The middle of a draggable line, at the line's own height there as its hit test takes it.
Point middleOf(const app::ParamsLine& l) {
  const int x = (l.x1 + l.x2) / 2;
  return Point{x, l.y2 + ((l.x2 - l.x1) + 2 * (l.x2 - x) * (l.y1 - l.y2)) / (2 * (l.x2 - l.x1))};
}
Where tminMiddle() {
  return [](const app::ParamsHeader& h, Point) { return middleOf(h.tminLine.line); };
}
Where tmaxMiddle() {
  return [](const app::ParamsHeader& h, Point) { return middleOf(h.tmaxLine.line); };
}
Where aPlusMiddle() {
  return [](const app::ParamsHeader& h, Point) { return centre(h.rcAPlus); };
}
Where bMinusMiddle() {
  return [](const app::ParamsHeader& h, Point) { return centre(h.rcBMinus); };
}
Where plotMiddle() {
  return [](const app::ParamsHeader& h, Point) { return centre(h.rcPlot); };
}
// dy below the last press.
Where belowPress(int dy) {
  return [dy](const app::ParamsHeader&, Point pressed) { return Point{pressed.x, pressed.y + dy}; };
}
Where pointAt(int x, int y) {
  return [x, y](const app::ParamsHeader&, Point) { return Point{x, y}; };
}

struct Sequence {
  const char* name;
  platform::Size window;
  std::uint16_t tmin;  // of the settings the run makes its series with
  std::vector<Step> steps;
};

class SeriesParamsFreshPaint : public testing_support::ShellRun {
 protected:
  // Gives the window a step as the user would, then lets the window paint what it asked for.
  void perform(const Step& step, Point& last, Point& pressed) {
    ASSERT_NE(shell().lpParamsHeader, nullptr);
    last = step.where(*shell().lpParamsHeader, pressed);
    if (step.kind == Step::Kind::kPress) host->mouseDown(pressed = last);
    if (step.kind == Step::Kind::kMove) host->mouseMove(last, platform::kMouseLeftButton);
    if (step.kind == Step::Kind::kRelease) host->mouseUp(last);
    host->paint();
  }
  void openAfterARun(platform::Size window, std::uint16_t tmin) {
    startAndPaint(window);
    shell().settings.series.wTmin = tmin;
    host->command(resources::IDM_PROCESS_NEXT);
    host->paint();
    host->command(resources::IDM_VIEW_SERIES_PARAMETERS);
    host->paint();
    ASSERT_NE(shell().lpParamsHeader, nullptr);
  }
  app::ParamsHeader& panel() { return *shell().lpParamsHeader; }
  // Runs the steps of a sequence of the table.
  void performAll(const std::vector<Step>& steps) {
    Point last{};
    Point pressed{};
    for (const Step& step : steps) perform(step, last, pressed);
  }
  // Pixels of the outline of a rectangle drawn both ends included that are not black.
  int outlineGaps(const app::ScreenRect& r) const {
    int gaps = 0;
    for (int x = r.left; x <= r.right; ++x)
      gaps += (at(x, r.top) != platform::kBlack) + (at(x, r.bottom) != platform::kBlack);
    for (int y = r.top; y <= r.bottom; ++y)
      gaps += (at(r.left, y) != platform::kBlack) + (at(r.right, y) != platform::kBlack);
    return gaps;
  }
  // Black pixels in the cell where the number of pulse m ends under the axis (the scripted host's font
  // is 6 pixels a character and 13 high).
  int blackInPulseNumber(int m) {
    const app::ParamsPlotScale scale(panel(), panel().rcPlot);
    const int width = 6 * static_cast<int>(std::to_string(m).size());
    const int right = scale.pulseX(m) + 3;
    const int top = scale.y0() + 13 / 2;
    int black = 0;
    for (int y = top; y < top + 13; ++y) {
      for (int x = right - width; x < right; ++x) black += at(x, y) == platform::kBlack;
    }
    return black;
  }
};

// Each sequence starts from the panel opened after a run of the start-up settings.
const std::vector<Sequence>& sequences() {
  constexpr platform::Size kSmall{800, 600};
  constexpr platform::Size kLarge{1280, 1024};
  static const std::vector<Sequence> table{
      {"count 8 on the axis after a run", kLarge, 40, {pressAt(countArea(8)), releaseAt(countArea(8))}},
      {"count 8 on the axis after a run", kSmall, 40, {pressAt(countArea(8)), releaseAt(countArea(8))}},
      // Tmin stays at three digits, where its bracket of the last paint is as wide as a fresh paint's.
      {"the Tmin line far down and back",
       kLarge,
       120,
       {pressAt(countArea(8)), moveTo(tminMiddle()), pressAt(tminMiddle()), moveTo(belowPress(10)),
        moveTo(belowPress(25)), moveTo(belowPress(40)), moveTo(belowPress(46)), moveTo(belowPress(25)),
        moveTo(belowPress(10)), moveTo(belowPress(0)), releaseAt(belowPress(0))}},
      {"the Tmax line up and down",
       kSmall,
       40,
       {pressAt(countArea(10)), moveTo(tmaxMiddle()), pressAt(tmaxMiddle()), moveTo(belowPress(-30)),
        moveTo(belowPress(-90)), moveTo(belowPress(40)), releaseAt(belowPress(0))}},
      {"counts down and up along the axis",
       kSmall,
       40,
       {pressAt(countArea(6)), releaseAt(countArea(6)), pressAt(countArea(30)), pressAt(countArea(7)),
        pressAt(countArea(19))}},
      {"a+ beyond the panel and back",
       kSmall,
       40,
       {pressAt(countArea(10)), pressAt(aPlusMiddle()), moveTo(belowPress(60)), moveTo(pointAt(300, 560)),
        moveTo(pointAt(300, 596)), moveTo(pointAt(300, 400)), releaseAt(pointAt(300, 380))}},
      {"b- above the plot and out of the graph area",
       kSmall,
       40,
       {pressAt(countArea(10)), pressAt(bMinusMiddle()), moveTo(pointAt(300, 40)), moveTo(pointAt(300, 12)),
        moveTo(pointAt(300, 3)), moveTo(pointAt(300, 300)), releaseAt(pointAt(300, 300))}},
      {"a press in the plot on no element, then a move",
       kSmall,
       40,
       {pressAt(plotMiddle()), moveTo(plotMiddle())}},
  };
  return table;
}

class SeriesParamsSequence : public SeriesParamsFreshPaint,
                             public ::testing::WithParamInterface<std::size_t> {};

TEST_P(SeriesParamsSequence, EveryStepLeavesTheScreenAFreshPaintDraws) {
  const Sequence& sequence = sequences()[GetParam()];
  SCOPED_TRACE(sequence.name);
  openAfterARun(sequence.window, sequence.tmin);
  testing_support::FreshPaintCheck check(*host, shell());
  ASSERT_EQ(check.difference(), "");
  Point last{};
  Point pressed{};
  for (std::size_t i = 0; i < sequence.steps.size(); ++i) {
    perform(sequence.steps[i], last, pressed);
    EXPECT_EQ(check.difference(), "") << "step " << i << " at (" << last.x << ", " << last.y << ")";
  }
  EXPECT_EQ(check.compared(), sequence.steps.size() + 1);
}

INSTANTIATE_TEST_SUITE_P(Table, SeriesParamsSequence, ::testing::Range<std::size_t>(0, 8));

// The upper row under the axis numbers the pulses 1 to M: after count 8 is picked, the numbers beyond 8
// are gone and 1 to 8 are still there.
TEST_F(SeriesParamsFreshPaint, PickingCount8LeavesTheNumbers1To8UnderTheAxis) {
  const Sequence& pick = sequences()[0];
  openAfterARun(pick.window, pick.tmin);
  ASSERT_EQ(panel().dwPulses, 28);  // the count the run made
  ASSERT_GT(blackInPulseNumber(28), 0);
  performAll(pick.steps);
  ASSERT_EQ(panel().dwPulses, 8);
  for (int m = 1; m <= panel().dwMaxPulses; ++m) {
    if (m <= 8) {
      EXPECT_GT(blackInPulseNumber(m), 0) << m;
    } else {
      EXPECT_EQ(blackInPulseNumber(m), 0) << m;
    }
  }
}

// After the Tmin line went far down, below the diagram frame, and came back, the frame and the inner
// panel are whole.
TEST_F(SeriesParamsFreshPaint, DraggingTheTminLineFarDownAndBackKeepsTheFramesWhole) {
  const Sequence& drag = sequences()[2];
  openAfterARun(drag.window, drag.tmin);
  const app::SeriesParamsGeometry g =
      app::layoutSeriesParams(shell().frame.graphAreaRect(), series_params_testing::kMetrics);
  ASSERT_EQ(g.plot, panel().rcPlot);
  ASSERT_EQ(outlineGaps(g.frame) + outlineGaps(g.inner), 0);
  performAll(drag.steps);
  EXPECT_EQ(panel().dwTmin, 119);
  EXPECT_EQ(outlineGaps(g.frame), 0);
  EXPECT_EQ(outlineGaps(g.inner), 0);
}

}  // namespace
