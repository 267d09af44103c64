// The check that the screen equals a fresh paint: it sees a stale pixel, reports where, counts the panel's
// near-white as white, leaves the window as it was, and passes over what " Type more detales" drew over the
// old picture until that is erased.
#include "tests/support/fresh_paint.h"

#include <gtest/gtest.h>

#include "resources/dialog_templates.h"
#include "resources/main_menu.h"
#include "tests/support/shell_run.h"

namespace {

using testing_support::FreshPaintCheck;

class FreshPaint : public testing_support::ShellRun {};

TEST_F(FreshPaint, AStalePixelIsReportedWithItsPlaceAndNearWhiteCountsAsWhite) {
  startAndPaint();
  FreshPaintCheck check(*host, shell());
  EXPECT_EQ(check.difference(), "");
  // The right edge of the window is blank at start-up.
  host->surface().setPixel(797, 300, platform::rgb(250, 250, 250));
  host->paint();  // shows the surface
  EXPECT_EQ(check.difference(), "");
  host->surface().setPixel(797, 300, platform::rgb(0, 0, 0));
  host->surface().setPixel(798, 302, platform::rgb(0, 0, 255));
  host->paint();
  EXPECT_EQ(check.difference(), "2 pixels differ within [797, 300, 799, 303)");
  EXPECT_EQ(check.compared(), 3u);
}

TEST_F(FreshPaint, ThePaintAfreshLeavesTheWindowAsItWas) {
  startAndPaint();
  host->surface().setPixel(797, 300, platform::rgb(0, 0, 0));
  host->invalidate(platform::Rect{0, 0, 10, 10}, false);
  const platform::Surface before = host->surface();
  const std::size_t messages = host->messages().size();
  const std::size_t invalidations = host->invalidations().size();
  const int paints = host->paintCount();
  const std::optional<platform::Surface> fresh = host->paintAfresh();
  ASSERT_TRUE(fresh.has_value());
  EXPECT_EQ(fresh->pixel(797, 300), platform::rgb(255, 255, 255));
  EXPECT_EQ(host->surface(), before);
  EXPECT_EQ(host->messages().size(), messages);
  EXPECT_EQ(host->invalidations().size(), invalidations);
  EXPECT_EQ(host->paintCount(), paints);
  EXPECT_TRUE(host->hasPendingPaint());
}

TEST_F(FreshPaint, TheDrawOverOfTypeMoreDetailsIsLeftOutUntilErased) {
  startAndPaint();
  FreshPaintCheck check(*host, shell());
  host->command(resources::IDM_TASK_JOINT);
  host->command(resources::IDM_PROCESS_NEXT);
  host->paint();
  ASSERT_EQ(check.difference(), "");
  // What the old picture holds under the draw-over stays: a pixel changed inside the graph area.
  const app::ScreenRect graph = shell().frame.graphAreaRect();
  const platform::Point inside{(graph.left + graph.right) / 2, graph.bottom - 2};
  const platform::Color old = host->surface().pixel(inside.x, inside.y);
  host->surface().setPixel(inside.x, inside.y, platform::rgb(255 - old.red, 255 - old.green, 128));
  host->command(resources::IDM_TYPE_MORE_DETAILS);
  host->paint();
  EXPECT_EQ(check.difference(), "");
  EXPECT_GE(testing_support::pictureDifference(host->screen(), *host->paintAfresh()).pixels, 1);
  // A stale pixel outside what was drawn over is still seen.
  host->surface().setPixel(797, 599, platform::rgb(0, 0, 0));
  host->paint();
  EXPECT_EQ(check.difference(), "1 pixels differ within [797, 599, 798, 600)");
  host->invalidateAll(true);
  host->paint();
  EXPECT_EQ(check.difference(), "");
}

// At the paints inside nested loops the check compares the window's surface, the boxes over the screen
// aside, and names the loop; a stale pixel planted where the window shows white stands for a state the
// window did not repaint.
TEST_F(FreshPaint, AnInnerPaintIsComparedAndNamedByItsLoop) {
  startAndPaint();
  FreshPaintCheck check(*host, shell());
  check.checkInnerPaints();
  const auto plant = [this] { host->surface().setPixel(797, 300, platform::rgb(0, 0, 0)); };
  const auto wipe = [this] { host->surface().setPixel(797, 300, platform::rgb(255, 255, 255)); };

  host->duringNextModal(plant);
  host->expectDialog(platform::DialogScript(resources::IDD_DRAWING_SETTINGS).cancel());
  host->command(resources::IDM_DRAWING_SETTINGS);
  EXPECT_EQ(check.innerDifference(),
            "dialog \"Drawing settings\", paint 1: 1 pixels differ within [797, 300, 798, 301)");
  EXPECT_EQ(check.innerDifference(), "");
  wipe();

  host->duringNextModal(plant);
  host->expectMessageBox();
  platform::messageBox(host, "first line\nsecond line", "caption", platform::kMessageOk);
  EXPECT_EQ(check.innerDifference(),
            "message box \"first line\", paint 1: 1 pixels differ within [797, 300, 798, 301)");
  wipe();

  host->paintWhileBusy();
  host->duringNextBusyPaint(plant);
  host->paintWhileBusy();
  EXPECT_EQ(check.innerDifference(), "busy paint 2: 1 pixels differ within [797, 300, 798, 301)");
  wipe();
  EXPECT_EQ(check.innerCompared(), 4u);
  EXPECT_EQ(check.compared(), 0u);
}

TEST_F(FreshPaint, InnerPaintsAreComparedEveryKth) {
  startAndPaint();
  FreshPaintCheck check(*host, shell());
  check.checkInnerPaints(2);
  for (int i = 0; i < 5; ++i) host->paintWhileBusy();
  EXPECT_EQ(check.innerCompared(), 3u);
  EXPECT_EQ(check.innerDifference(), "");
}

}  // namespace
