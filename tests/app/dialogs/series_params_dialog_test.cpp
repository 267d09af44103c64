#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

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
  // Only 20, 40, 60... samples leave a count with these limits; the next one up is 40 for 2 pulses.
  run(script()
          .setText(IDC_SAMPLES_LENGTH, "25")
          .setText(IDC_MIN_INTERVAL, "20")
          .setText(IDC_MAX_INTERVAL, "20")
          .ok()
          .cancel(),
      procedure());
  EXPECT_EQ(refusalShown("Create Series"),
            "Недопустимое значение поля!\nSamples Length: 25, допустимо от 40 до 40");
  EXPECT_EQ(settings.series, before);
}

// The lengths with which k pulses of 20 samples fit the limits, worked out from the two count bounds: at most
// (N - 20 + Tmin) / Tmin pulses needs N >= 20 + (k - 1) Tmin, at least (N + 19) / Tmax needs
// N <= (k + 1) Tmax - 20. The runs of all counts, joined where they meet or overlap, within 20..32767.
struct LengthRun {
  std::int64_t low;
  std::int64_t high;
};

std::vector<LengthRun> acceptedLengthRuns(std::int64_t tmin, std::int64_t tmax) {
  std::vector<LengthRun> runs;
  for (std::int64_t k = 1; 20 + (k - 1) * tmin <= 32767; ++k) {
    const LengthRun run{20 + (k - 1) * tmin, std::min<std::int64_t>((k + 1) * tmax - 20, 32767)};
    if (!runs.empty() && run.low <= runs.back().high + 1) {
      runs.back().high = std::max(runs.back().high, run.high);
    } else {
      runs.push_back(run);
    }
  }
  return runs;
}

// The run a refusal of the length names: the first one above it, else the last one below it.
LengthRun namedRun(const std::vector<LengthRun>& runs, std::int64_t length) {
  for (const LengthRun& run : runs) {
    if (run.low > length) return run;
  }
  return runs.back();
}

class SeriesLengthRefusal : public SeriesParamsDialog {
 protected:
  // OK with the length and the limits typed: the refusal shown, or "" when the dialog took them.
  std::string okWith(std::int64_t length, std::int64_t tmin, std::int64_t tmax, bool refused) {
    host.clearMessageBoxes();
    settings.view.dialogAccepted = 0;
    DialogScript steps = script()
                             .setText(IDC_SAMPLES_LENGTH, std::to_string(length))
                             .setText(IDC_MIN_INTERVAL, std::to_string(tmin))
                             .setText(IDC_MAX_INTERVAL, std::to_string(tmax))
                             .ok();
    if (refused) {
      host.expectMessageBox();
      steps.cancel();
    }
    run(steps, procedure());
    EXPECT_EQ(settings.view.dialogAccepted, refused ? 0 : 1);
    if (!refused) {
      EXPECT_EQ(settings.series.pendingSeriesLength, length);
    }
    return host.messageBoxes().empty() ? std::string() : host.messageBoxes().front().text;
  }

  static std::string expected(std::int64_t length, LengthRun run) {
    return "Недопустимое значение поля!\nSamples Length: " + std::to_string(length) + ", допустимо от " +
           std::to_string(run.low) + " до " + std::to_string(run.high);
  }
};

// The refusal names the series length and the lengths next above it that leave a pulse count, or those next
// below when no length above does up to the longest series.
TEST_F(SeriesLengthRefusal, NamesTheLengthsThatLeaveAPulseCount) {
  struct Case {
    std::int64_t length;
    std::int64_t tmin;
    std::int64_t tmax;
    const char* message;
  };
  const std::vector<Case> cases{
      {41, 30, 30, "Samples Length: 41, допустимо от 50 до 70"},
      {71, 30, 30, "Samples Length: 71, допустимо от 80 до 100"},
      // From 230 samples on every length leaves a count.
      {229, 30, 31, "Samples Length: 229, допустимо от 230 до 32767"},
      // The next run up, from 32770, lies past the longest series.
      {32760, 25, 25, "Samples Length: 32760, допустимо от 32745 до 32755"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    EXPECT_EQ(okWith(c.length, c.tmin, c.tmax, true),
              std::string("Недопустимое значение поля!\n") + c.message);
    EXPECT_EQ(settings.series.pendingSeriesLength, 0u);
  }
}

// Each end of a named run is taken, and the length just beyond it is refused.
TEST_F(SeriesLengthRefusal, TheNamedLengthsAreTakenAndTheNextBeyondThemRefused) {
  struct Case {
    std::int64_t length;
    std::int64_t tmin;
    std::int64_t tmax;
  };
  for (const Case c : {Case{41, 30, 30}, Case{229, 30, 31}, Case{32760, 25, 25}, Case{25, 20, 20}}) {
    SCOPED_TRACE(testing::Message() << c.length << " " << c.tmin << " " << c.tmax);
    const std::vector<LengthRun> runs = acceptedLengthRuns(c.tmin, c.tmax);
    const LengthRun named = namedRun(runs, c.length);
    EXPECT_EQ(okWith(c.length, c.tmin, c.tmax, true), expected(c.length, named));
    EXPECT_EQ(okWith(named.low, c.tmin, c.tmax, false), "");
    EXPECT_EQ(okWith(named.high, c.tmin, c.tmax, false), "");
    const std::int64_t below = named.low - 1;
    EXPECT_EQ(okWith(below, c.tmin, c.tmax, true), expected(below, namedRun(runs, below)));
    if (named.high < 32767) {
      const std::int64_t above = named.high + 1;
      EXPECT_EQ(okWith(above, c.tmin, c.tmax, true), expected(above, namedRun(runs, above)));
    }
  }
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

// Equal limits are limits: 1200 samples spaced exactly 100 apart hold (1200 + 19) / 100 = 12 to
// (1200 - 20 + 100) / 100 = 12 pulses.
TEST_F(SeriesParamsDialog, EqualLimitsAreTakenWhereAPulseCountFits) {
  run(script()
          .setText(IDC_SAMPLES_LENGTH, "1200")
          .setText(IDC_MIN_INTERVAL, "100")
          .setText(IDC_MAX_INTERVAL, "100")
          .ok(),
      procedure());
  EXPECT_TRUE(host.messageBoxes().empty());
  EXPECT_EQ(settings.series.pendingSeriesLength, 1200u);
  EXPECT_EQ(settings.series.pendingTmin, 100);
  EXPECT_EQ(settings.series.pendingTmax, 100);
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
