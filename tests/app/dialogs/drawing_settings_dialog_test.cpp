/*
 * Tests that drive the drawing-settings procedure on the scripted host. They check which check
 * boxes and radio buttons the dialog shows at init, how the tuples highlight value selects one of
 * three radio buttons, that OK stores the clicks into settings.drawing, and that Cancel puts back
 * the values held before. Each run builds a fresh script from script() and a procedure bound to
 * the fixture's host and settings, so whatever a test writes into settings before run is what the
 * dialog opens with.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/dialogs/dialogs.h"
#include "tests/app/dialogs/dialog_fixture.h"

namespace {

using namespace resources;
using platform::DialogScript;

class DrawingSettingsDialog : public testing_support::DialogTest {
 protected:
  DialogScript script() const { return DialogScript(IDD_DRAWING_SETTINGS); }
  platform::DialogProcedure procedure() { return app::drawingSettingsDlgProc(&host, settings); }
};

TEST_F(DrawingSettingsDialog, ShowsTheFiveSettings) {
  const platform::DialogRecord& shown = run(script().cancel(), procedure());
  // There are seven controls for five settings because the three tuples radio buttons together
  // show a single value. The expected states come from the fixture's starting settings.
  const std::map<int, bool> expected{
      {IDC_HIGHLIGHT_DETECTED_PULSES, false},
      {IDC_SHADED_ORIGINAL_PULSES, true},
      {IDC_TUPLES_DOTTED_FRAME, false},
      {IDC_TUPLES_COLOURED_BACKGROUND, true},
      {IDC_TUPLES_NONE, false},
      {IDC_SPECIAL_GRAPH_SIZE, false},
      {IDC_FRAME_GRAPH_FIELDS, true},
  };
  EXPECT_EQ(shown.checksAtInit, expected);
}

TEST_F(DrawingSettingsDialog, TheTuplesRadioButtonFollowsTheHighlight) {
  // Highlight 7 lies outside 0 to 2 and still shows the coloured-background button, the same
  // button as 2.
  const std::vector<std::pair<std::uint16_t, int>> cases{{0, IDC_TUPLES_NONE},
                                                         {1, IDC_TUPLES_DOTTED_FRAME},
                                                         {2, IDC_TUPLES_COLOURED_BACKGROUND},
                                                         {7, IDC_TUPLES_COLOURED_BACKGROUND}};
  for (const auto& [highlight, button] : cases) {
    settings.drawing.tuplesHighlight = highlight;
    settings.drawing.specialGraphSize = 5;  // any non-zero value is checked
    const platform::DialogRecord& shown = run(script().ok(), procedure());
    EXPECT_TRUE(shown.checksAtInit.at(button)) << highlight;
    EXPECT_TRUE(shown.checksAtInit.at(IDC_SPECIAL_GRAPH_SIZE));
    // OK without a click stores back the values as they were, even 7 and 5, rather than the values
    // the buttons stand for.
    EXPECT_EQ(settings.drawing.tuplesHighlight, highlight);
    EXPECT_EQ(settings.drawing.specialGraphSize, 5);
  }
}

TEST_F(DrawingSettingsDialog, OkWithoutAClickLeavesAllFiveAsTheyWere) {
  settings.drawing = {1, 0, 1, 1, 0};
  const app::DrawingSettings before = settings.drawing;
  run(script().ok(), procedure());
  EXPECT_EQ(settings.drawing, before);
}

TEST_F(DrawingSettingsDialog, OkStoresTheClicks) {
  run(script()
          .click(IDC_HIGHLIGHT_DETECTED_PULSES)
          .click(IDC_SHADED_ORIGINAL_PULSES)
          .click(IDC_TUPLES_NONE)
          .click(IDC_SPECIAL_GRAPH_SIZE)
          .click(IDC_FRAME_GRAPH_FIELDS)
          .click(IDC_FRAME_GRAPH_FIELDS)
          .ok(),
      procedure());
  // The order follows the clicks traced from the init states. Detected pulses goes false to 1,
  // shaded goes true to 0, and tuples none gives 0. Special size goes false to 1, and frame
  // fields, true and clicked twice, ends at 1.
  EXPECT_EQ(settings.drawing, (app::DrawingSettings{1, 0, 0, 1, 1}));
  // This second run opens on the values the first run stored, so the only change is the
  // dotted-frame button, which gives 1.
  run(script().click(IDC_TUPLES_DOTTED_FRAME).ok(), procedure());
  EXPECT_EQ(settings.drawing.tuplesHighlight, 1);
}

TEST_F(DrawingSettingsDialog, CancelAfterClicksRestoresAllFive) {
  const app::DrawingSettings before = settings.drawing;
  // Every click changes a setting, so the check after Cancel shows that all five are put back and
  // not just some.
  run(script()
          .click(IDC_HIGHLIGHT_DETECTED_PULSES)
          .click(IDC_SHADED_ORIGINAL_PULSES)
          .click(IDC_TUPLES_DOTTED_FRAME)
          .click(IDC_SPECIAL_GRAPH_SIZE)
          .click(IDC_FRAME_GRAPH_FIELDS)
          .cancel(),
      procedure());
  EXPECT_EQ(settings.drawing, before);
}

}  // namespace
