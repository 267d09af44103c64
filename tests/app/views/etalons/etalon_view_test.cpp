#include <gtest/gtest.h>

#include "tests/support/message_recorder.h"
#include "tests/support/shell_run.h"

namespace {

using app::ScreenRect;
using platform::Color;

class EtalonView : public testing_support::ShellRun {};

TEST_F(EtalonView, ShowsEveryEtalonWithItsFrame) {
  startAndPaint();
  app::Settings& s = shell().settings;
  s.view.viewMode = app::VIEW_ETALONS;
  shell().document.required.requiredFlags.fill(0);
  shell().document.required.requiredFlags[0] = 1;
  repaint();
  const app::FrameLayout& l = shell().frame;
  const ScreenRect& c0 = l.grid.etalonCellRect[0];
  const ScreenRect& c1 = l.grid.etalonCellRect[1];
  const Color frameGrey = platform::rgb(163, 163, 163);
  const Color darkGrey = platform::rgb(127, 127, 127);
  // Required: three grey frames; other: one dark-grey frame.
  EXPECT_EQ(at(c0.left, c0.top + 60), frameGrey);
  EXPECT_EQ(at(c0.left + 1, c0.top + 60), frameGrey);
  EXPECT_EQ(at(c0.left - 1, c0.top + 60), frameGrey);
  EXPECT_EQ(at(c1.left, c1.top + 60), darkGrey);
  EXPECT_EQ(at(c1.left + 1, c1.top + 60), platform::kWhite);
  // The curve of etalon 1 (flat at 60) in blue, of etalon 2 (flat at -60) in navy: cell 0 at (20, 20) and
  // cell 1 at (143, 20), plots 110 pixels high from y = 37, so +60 falls at y = 67 and -60 at y = 118.
  EXPECT_EQ(c0.left, 20);
  EXPECT_EQ(c1.left, 143);
  EXPECT_EQ(at(55, 67), platform::rgb(0, 0, 255));
  EXPECT_EQ(at(55, 66), platform::rgb(0, 0, 255));  // bold: one pixel up as well
  EXPECT_EQ(at(55, 68), platform::kWhite);
  EXPECT_EQ(at(178, 118), platform::rgb(0, 0, 127));
}

}  // namespace
