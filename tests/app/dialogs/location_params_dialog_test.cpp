/*
 * Tests that drive the location-parameters procedure on the scripted host. They check the texts it
 * opens with, what OK stores into the pending pulse counts and settings.grid, which typed values
 * it refuses and with what message, and that Cancel leaves the records as they were. The fixture
 * first sets the pending series length, Tmin, Tmax and pulse counts, because the pulse range the
 * dialog accepts and shows depends on them. The refusal cases go through the fixture's
 * expectRefusals and refusalShown helpers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/dialogs/dialogs.h"
#include "tests/app/dialogs/dialog_fixture.h"

namespace {

using namespace resources;
using platform::DialogScript;

class LocationParamsDialog : public testing_support::DialogTest {
 protected:
  // As the series-parameters dialog leaves the defaults: series of 1200 samples, Tmin 40, Tmax 181, which
  // hold 6 to 30 pulses.
  LocationParamsDialog() {
    // These pending values give the 6 to 30 range that every refusal message below quotes for
    // "from" and "to".
    settings.series.pendingSeriesLength = 1200;
    settings.series.pendingTmin = 40;
    settings.series.pendingTmax = 181;
    settings.pulses.pendingMinPulses = 6;
    settings.pulses.pendingMaxPulses = 30;
  }
  DialogScript script() const { return DialogScript(IDD_LOCATION_PARAMETERS); }
  platform::DialogProcedure procedure() { return app::locationParamsDlgProc(&host, settings); }
};

TEST_F(LocationParamsDialog, ShowsThePulseRangeAndTheGrid) {
  const platform::DialogRecord& shown = run(script().cancel(), procedure());
  EXPECT_EQ(shown.title, " Location Parameters");
  const std::map<int, std::string> expected{
      {IDC_PULSES_FROM, "6"},         {IDC_PULSES_TO, "30"},   {IDC_PULSES_INCREMENT, "1"},
      {IDC_NOISE_INITIAL_LEVEL, "0"}, {IDC_NOISE_STEPS, "29"}, {IDC_NOISE_INCREMENT, "5"},
      {IDC_REPEATS_NUMBER, "100"},
  };
  // Each field is checked on its own, and the failing id is printed so a mismatch names its field.
  for (const auto& [id, text] : expected) EXPECT_EQ(shown.textsAtInit.at(id), text) << id;
}

TEST_F(LocationParamsDialog, OkStoresTheSevenValues) {
  // Each value sits at an edge the refusals test from the other side: increment 0, noise increment
  // below the last-level limit, and repeats at 65535.
  run(script()
          .setText(IDC_PULSES_FROM, "10")
          .setText(IDC_PULSES_TO, "12")
          .setText(IDC_PULSES_INCREMENT, "0")
          .setText(IDC_NOISE_INITIAL_LEVEL, "7")
          .setText(IDC_NOISE_STEPS, "3")
          .setText(IDC_NOISE_INCREMENT, "16380")
          .setText(IDC_REPEATS_NUMBER, "65535")
          .ok(),
      procedure());
  EXPECT_EQ(settings.pulses.pendingMinPulses, 10);
  EXPECT_EQ(settings.pulses.pendingMaxPulses, 12);
  app::SimulationGrid expected = app::initialSettings().grid;
  expected.pulsesIncrement = 0;  // the command makes it 1 when it commits the grid
  expected.noiseInitialLevel = 7;
  expected.noiseSteps = 3;
  expected.noiseIncrement = 16380;
  expected.repeatsNumber = 65535;
  EXPECT_EQ(settings.grid, expected);
  EXPECT_EQ(settings.view.dialogAccepted, 1);
}

TEST_F(LocationParamsDialog, RefusesAGridTheSimulationCannotRun) {
  // 65566 keeps 30 in its low 16 bits, which is inside 6 to 30, yet it is refused. The typed value
  // is therefore checked before any narrowing to 16 bits, and the same holds for 99999999999 and
  // 2147483648.
  const std::vector<FieldRefusal> cases{
      {IDC_PULSES_FROM, "0", "from: 0, допустимо от 6 до 30"},
      {IDC_PULSES_FROM, "31", "from: 31, допустимо от 6 до 30"},
      {IDC_PULSES_TO, "5", "to: 5, допустимо от 6 до 30"},
      {IDC_PULSES_TO, "35", "to: 35, допустимо от 6 до 30"},
      {IDC_PULSES_TO, "65566", "to: 65566, допустимо от 6 до 30"},
      {IDC_PULSES_TO, "99999999999", "to: 99999999999, допустимо от 6 до 30"},
      {IDC_REPEATS_NUMBER, "0", "Number of Repeats: 0, допустимо от 1 до 65535"},
      {IDC_REPEATS_NUMBER, "65537", "Number of Repeats: 65537, допустимо от 1 до 65535"},
      {IDC_REPEATS_NUMBER, "2147483648", "Number of Repeats: 2147483648, допустимо от 1 до 65535"},
      {IDC_NOISE_STEPS, "0", "Number of Steps in Simulation: 0, допустимо от 1 до 65535"},
      {IDC_NOISE_INITIAL_LEVEL, "32768", "Initial Level: 32768, допустимо от 0 до 32767"},
      // 0 + 28 x 1171 = 32788
      {IDC_NOISE_INCREMENT, "1171", "last noise level: 32788, допустимо от 0 до 32767"},
      {IDC_PULSES_INCREMENT, "-1", "incr.: -1, допустимо от 0 до 65535"},
  };
  // The first lambda makes a new procedure for each case. The second takes the grid and pulse
  // records for the helper's checks after each refusal.
  expectRefusals(
      IDD_LOCATION_PARAMETERS, cases, [this] { return procedure(); },
      [this] { return std::make_pair(settings.grid, settings.pulses); });
}

TEST_F(LocationParamsDialog, RefusesARangeThatRunsBackwards) {
  host.expectMessageBox();
  // ok() is refused and leaves the dialog open, so cancel() is needed to close it.
  run(script().setText(IDC_PULSES_FROM, "20").setText(IDC_PULSES_TO, "10").ok().cancel(), procedure());
  // The range starts at the typed "from" of 20, not at the 6 the series allows.
  EXPECT_EQ(refusalShown(" Location Parameters"),
            "Недопустимое значение поля!\nto: 10, допустимо от 20 до 30");
  EXPECT_EQ(settings.pulses.pendingMinPulses, 6);
}

// With "from" 10 the range in force for "to" is 10 to 30 from the first refusal on, also for a "to" below the
// lowest count the series holds; a "from" of its own out of range is refused first, against the series.
TEST_F(LocationParamsDialog, ARefusedToNamesTheRangeThatStartsAtTheTypedFrom) {
  // Two boxes are expected, one for each ok(), because the dialog stays open after the first
  // refusal.
  host.expectMessageBox();
  host.expectMessageBox();
  run(script()
          .setText(IDC_PULSES_FROM, "10")
          .setText(IDC_PULSES_TO, "5")
          .ok()
          .setText(IDC_PULSES_TO, "8")
          .ok()
          .cancel(),
      procedure());
  ASSERT_EQ(host.messageBoxes().size(), 2u);
  EXPECT_EQ(host.messageBoxes()[0].text, "Недопустимое значение поля!\nto: 5, допустимо от 10 до 30");
  EXPECT_EQ(host.messageBoxes()[1].text, "Недопустимое значение поля!\nto: 8, допустимо от 10 до 30");

  host.clearMessageBoxes();
  host.expectMessageBox();
  // Both fields are wrong here, but only one box is expected: "from" is refused first, against the
  // series range of 6 to 30.
  run(script().setText(IDC_PULSES_FROM, "3").setText(IDC_PULSES_TO, "5").ok().cancel(), procedure());
  EXPECT_EQ(refusalShown(" Location Parameters"),
            "Недопустимое значение поля!\nfrom: 3, допустимо от 6 до 30");
  EXPECT_EQ(settings.pulses.pendingMinPulses, 6);
  EXPECT_EQ(settings.pulses.pendingMaxPulses, 30);
}

TEST_F(LocationParamsDialog, ShowsThePendingCountsAsTheSeriesCanHoldThem) {
  // 64 samples hold (64 + 19) / 200 = 0 to (64 - 20 + 40) / 40 = 2 pulses, and no series has 0.
  settings.series.pendingSeriesLength = 64;
  settings.series.pendingTmax = 200;
  struct Case {
    std::uint16_t from;
    std::uint16_t to;
    const char* fromShown;
    const char* toShown;
  };
  // The first two cases show a stored "from" of 0 as 1 and cap a "to" of 7 at 2. The third, 2 to
  // 1, is shown as stored even though it runs backwards.
  for (const Case c : {Case{0, 2, "1", "2"}, Case{0, 7, "1", "2"}, Case{2, 1, "2", "1"}}) {
    settings.pulses.pendingMinPulses = c.from;
    settings.pulses.pendingMaxPulses = c.to;
    const platform::DialogRecord& shown = run(script().cancel(), procedure());
    EXPECT_EQ(shown.textsAtInit.at(IDC_PULSES_FROM), c.fromShown);
    EXPECT_EQ(shown.textsAtInit.at(IDC_PULSES_TO), c.toShown);
    EXPECT_EQ(settings.pulses.pendingMinPulses, c.from);  // shown, not stored
  }
}

TEST_F(LocationParamsDialog, TheLastNoiseLevelMayReachTheHighestLevel) {
  // 0 + 28 x 1170 = 32760
  run(script().setText(IDC_NOISE_INCREMENT, "1170").ok(), procedure());
  EXPECT_EQ(settings.grid.noiseIncrement, 1170);
  EXPECT_EQ(settings.view.dialogAccepted, 1);
}

TEST_F(LocationParamsDialog, CancelChangesNothing) {
  const app::SimulationGrid grid = settings.grid;
  // Two fields are changed before Cancel, so the test shows that neither the grid nor the pending
  // counts take any part of the edit.
  run(script().setText(IDC_REPEATS_NUMBER, "5").setText(IDC_PULSES_FROM, "9").cancel(), procedure());
  EXPECT_EQ(settings.grid, grid);
  EXPECT_EQ(settings.pulses.pendingMinPulses, 6);
  // Cancel writes 0 to dialogAccepted, while OK in the test above writes 1.
  EXPECT_EQ(settings.view.dialogAccepted, 0);
}

}  // namespace
