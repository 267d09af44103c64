#include <gtest/gtest.h>

#include "app/dialogs/dialogs.h"
#include "tests/app/dialogs/dialog_fixture.h"

namespace {

using namespace resources;
using platform::DialogScript;

class SeriesParamsDialog : public testing_support::DialogTest {
 protected:
  SeriesParamsDialog() {
    app::SeriesParameters& p = settings.series;
    p.seriesLength = 1200;
    p.wTmin = 40;
    p.wTmax = 181;
    p.etalonNumber = 3;
    p.savedEnergyCreate = 75;
    p.savedEnergyProcess = 100;
  }
  DialogScript script() const { return DialogScript(IDD_CREATE_SERIES_PARAMS); }
  platform::DialogProcedure procedure() { return app::createSeriesParamsDlgProc(&host, settings); }
};

TEST_F(SeriesParamsDialog, ShowsTheAppliedValues) {
  const platform::DialogRecord& shown = run(script().cancel(), procedure());
  EXPECT_EQ(shown.title, "Create Series");
  EXPECT_EQ(shown.textsAtInit.at(IDC_SAMPLES_LENGTH), "1200");
  EXPECT_EQ(shown.textsAtInit.at(IDC_MIN_INTERVAL), "40");
  EXPECT_EQ(shown.textsAtInit.at(IDC_MAX_INTERVAL), "181");
  EXPECT_EQ(shown.textsAtInit.at(IDC_ETALON_NUMBER), "3");
  EXPECT_EQ(shown.textsAtInit.at(IDC_CREATE_ENERGY), "75");
  EXPECT_EQ(shown.textsAtInit.at(IDC_PROCESS_ENERGY), "100");
}

TEST_F(SeriesParamsDialog, OkLeavesTheTypedValuesInThePendingCopies) {
  const app::SeriesParameters applied = settings.series;
  run(script()
          .setText(IDC_SAMPLES_LENGTH, "600")
          .setText(IDC_MIN_INTERVAL, " 30")
          .setText(IDC_MAX_INTERVAL, "100x")
          .setText(IDC_ETALON_NUMBER, "20")
          .setText(IDC_CREATE_ENERGY, "0")
          .setText(IDC_PROCESS_ENERGY, "90")
          .ok(),
      procedure());
  const app::SeriesParameters& p = settings.series;
  EXPECT_EQ(p.pendingSeriesLength, 600u);
  EXPECT_EQ(p.pendingTmin, 30);
  EXPECT_EQ(p.pendingTmax, 100);
  EXPECT_EQ(p.pendingEtalonNumber, 20);
  EXPECT_EQ(p.pendingSavedEnergyCreate, 0);
  EXPECT_EQ(p.pendingSavedEnergyProcess, 90);
  EXPECT_EQ(p.seriesLength, applied.seriesLength);
  EXPECT_EQ(p.wTmin, applied.wTmin);
  EXPECT_EQ(p.etalonNumber, applied.etalonNumber);
  EXPECT_EQ(settings.view.dialogAccepted, 1);
  EXPECT_TRUE(host.messageBoxes().empty());
}

TEST_F(SeriesParamsDialog, CancelChangesNothingAndClearsTheHandshake) {
  settings.view.dialogAccepted = 1;
  const app::SeriesParameters before = settings.series;
  run(script().setText(IDC_SAMPLES_LENGTH, "600").cancel(), procedure());
  EXPECT_EQ(settings.series, before);
  EXPECT_EQ(settings.view.dialogAccepted, 0);
}

TEST_F(SeriesParamsDialog, AProcedureThatNeverRunsReadsAsCancelled) {
  settings.view.dialogAccepted = 1;
  const platform::DialogProcedure unused = procedure();
  EXPECT_EQ(settings.view.dialogAccepted, 0);
}

// The value is checked as read, saturated to 32 bits, and the message names it as typed.
TEST_F(SeriesParamsDialog, RefusesValuesOutOfRangeAsReadNamesThemAsTypedAndStaysOpen) {
  const std::vector<FieldRefusal> cases{
      {IDC_SAMPLES_LENGTH, "2147483648", "Samples Length: 2147483648, допустимо от 20 до 32767"},
      {IDC_SAMPLES_LENGTH, "99999999999", "Samples Length: 99999999999, допустимо от 20 до 32767"},
      {IDC_SAMPLES_LENGTH, "19", "Samples Length: 19, допустимо от 20 до 32767"},
      {IDC_SAMPLES_LENGTH, "32768", "Samples Length: 32768, допустимо от 20 до 32767"},
      {IDC_MIN_INTERVAL, "0", "Min Length of Interval: 0, допустимо от 1 до 65535"},
      {IDC_MIN_INTERVAL, "abc", "Min Length of Interval: abc, допустимо от 1 до 65535"},
      // Not a Tmin of 40 once narrowed.
      {IDC_MIN_INTERVAL, "65576", "Min Length of Interval: 65576, допустимо от 1 до 65535"},
      {IDC_MIN_INTERVAL, "182", "Min Length of Interval: 182, допустимо от 1 до 181"},
      {IDC_MIN_INTERVAL, "0182", "Min Length of Interval: 0182, допустимо от 1 до 181"},
      {IDC_MAX_INTERVAL, "19", "Max Length of Interval: 19, допустимо от 20 до 65535"},
      // Not a Tmax of 65531.
      {IDC_MAX_INTERVAL, "-5", "Max Length of Interval: -5, допустимо от 20 до 65535"},
      {IDC_MAX_INTERVAL, "39", "Min Length of Interval: 40, допустимо от 1 до 39"},
      {IDC_ETALON_NUMBER, "0", "Etalon Number: 0, допустимо от 1 до 20"},
      {IDC_ETALON_NUMBER, "21", "Etalon Number: 21, допустимо от 1 до 20"},
      {IDC_ETALON_NUMBER, "4294967297", "Etalon Number: 4294967297, допустимо от 1 до 20"},
      {IDC_CREATE_ENERGY, "101", "Saved Energy Level for creating series: 101, допустимо от 0 до 100"},
      {IDC_CREATE_ENERGY, "-1", "Saved Energy Level for creating series: -1, допустимо от 0 до 100"},
      {IDC_CREATE_ENERGY, "-2147483649",
       "Saved Energy Level for creating series: -2147483649, допустимо от 0 до 100"},
      {IDC_PROCESS_ENERGY, "65636", "Saved Energy Level for processing series: 65636, допустимо от 0 до 100"},
  };
  expectRefusals(
      IDD_CREATE_SERIES_PARAMS, cases, [this] { return procedure(); }, [this] { return settings.series; });
}

TEST_F(SeriesParamsDialog, RefusesLimitsThatAllowNoPulseCount) {
  const app::SeriesParameters before = settings.series;
  host.expectMessageBox();
  // 25 samples with both limits 20: at least (25 + 19) / 20 = 2 pulses, at most (25 - 20 + 20) / 20 = 1.
  run(script()
          .setText(IDC_SAMPLES_LENGTH, "25")
          .setText(IDC_MIN_INTERVAL, "20")
          .setText(IDC_MAX_INTERVAL, "20")
          .ok()
          .cancel(),
      procedure());
  EXPECT_EQ(
      refusalShown("Create Series"),
      "Недопустимые параметры ряда!\nпри длине 25, wTmin 20 и wTmax 20 число импульсов должно быть от 2 "
      "до 1");
  EXPECT_EQ(settings.series, before);
}

TEST_F(SeriesParamsDialog, AcceptsTheExtremesOfEveryRange) {
  run(script()
          .setText(IDC_SAMPLES_LENGTH, "32767")
          .setText(IDC_MIN_INTERVAL, "1")
          .setText(IDC_MAX_INTERVAL, "65535")
          .setText(IDC_ETALON_NUMBER, "1")
          .setText(IDC_CREATE_ENERGY, "100")
          .ok(),
      procedure());
  EXPECT_EQ(settings.series.pendingSeriesLength, 32767u);
  EXPECT_EQ(settings.series.pendingTmin, 1);
  EXPECT_EQ(settings.series.pendingTmax, 65535);
  EXPECT_EQ(settings.view.dialogAccepted, 1);
}

TEST_F(SeriesParamsDialog, ARefusedOkCanBeMendedAndAccepted) {
  host.expectMessageBox();
  run(script().setText(IDC_MIN_INTERVAL, "0").ok().setText(IDC_MIN_INTERVAL, "25").ok(), procedure());
  EXPECT_EQ(host.messageBoxes().size(), 1u);
  EXPECT_EQ(settings.series.pendingTmin, 25);
  EXPECT_EQ(settings.view.dialogAccepted, 1);
}

}  // namespace
