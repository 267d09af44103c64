/*
 * Tests for the series-structure dialog: the pulse count, the comma-separated etalon sequence and
 * the noise level. The dialog reads and writes the caller's pending etalon array through
 * `EtalonSequences`, so each test checks `pending` directly after running a scripted OK or Cancel.
 * The pulse count shown at opening comes from `requestedPulses`, and that same count decides how
 * many entries OK writes. A typed count goes only to `pendingPulses`. A refused noise level keeps
 * the dialog open and writes nothing until Cancel.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/dialogs/dialogs.h"
#include "tests/app/dialogs/dialog_fixture.h"

namespace {

using namespace resources;
using platform::DialogScript;

// The fixture gives `pending` 40 entries cycling 1..20, so every position's old value is known.
// `sequences` borrows that storage, so the dialog writes straight into `pending`.
// `requestedPulses` (18) differs from `pendingPulses` (40), which shows which of the two is
// displayed and read.
class SeriesStructureDialog : public testing_support::DialogTest {
 protected:
  SeriesStructureDialog() : pending(40) {
    for (std::size_t i = 0; i < pending.size(); ++i) pending[i] = static_cast<std::uint16_t>(i % 20 + 1);
    sequences.pendingSequence = pending.data();
    sequences.pendingSequenceSize = static_cast<std::uint16_t>(pending.size());
    settings.pulses.pendingMinPulses = 6;
    settings.pulses.pendingMaxPulses = 30;
    settings.pulses.requestedPulses = 18;
    settings.pulses.pendingPulses = 40;
    settings.series.noiseLevel = 20;
    settings.series.pendingNoiseLevel = 0;
  }
  DialogScript script() const { return DialogScript(IDD_CREATE_SERIES_STRUCTURE); }
  platform::DialogProcedure procedure() {
    return app::createSeriesStructureDlgProc(&host, settings, sequences);
  }

  std::vector<std::uint16_t> pending;
  app::EtalonSequences sequences;
};

TEST_F(SeriesStructureDialog, ShowsTheRangeTheCountTheSequenceAndTheNoise) {
  const platform::DialogRecord& shown = run(script().cancel(), procedure());
  EXPECT_EQ(shown.textsAtInit.at(IDC_PULSES_RANGE_TEXT), "Number of Pulses in Series (from 6 to 30)");
  EXPECT_EQ(shown.textsAtInit.at(IDC_PULSES_NUMBER), "18");
  EXPECT_EQ(shown.textsAtInit.at(IDC_SEQUENCE_RANGE_TEXT),
            "Sequence of Etalons in Series (values from 1 to 20)");
  EXPECT_EQ(shown.textsAtInit.at(IDC_ETALON_SEQUENCE), "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18");
  EXPECT_EQ(shown.textsAtInit.at(IDC_NOISE_LEVEL), "20");
  EXPECT_EQ(settings.view.dialogAccepted, 0);
}

// Twenty 7s and a count of 20 are typed, but 18 was shown at opening. Only entries 0..17 become 7,
// and entries 18 and 19 keep 19 and 20. The typed 20 still lands in `pendingPulses`.
TEST_F(SeriesStructureDialog, OkReadsTheCountShownAtOpeningWhateverCountIsTyped) {
  std::vector<std::uint16_t> expected = pending;
  for (std::size_t i = 0; i < 18; ++i) expected[i] = 7;
  std::string sevens;
  for (int i = 0; i < 20; ++i) sevens += "7,";
  run(script()
          .setText(IDC_PULSES_NUMBER, "20")
          .setText(IDC_ETALON_SEQUENCE, sevens)
          .setText(IDC_NOISE_LEVEL, "35")
          .ok(),
      procedure());
  EXPECT_EQ(pending, expected);  // entries 18 and 19 keep their etalons
  EXPECT_EQ(settings.pulses.pendingPulses, 20);
  EXPECT_EQ(settings.series.pendingNoiseLevel, 35);
  EXPECT_EQ(settings.view.dialogAccepted, 1);
  EXPECT_EQ(settings.pulses.requestedPulses, 18);
}

// With a count of 4, "5, 6" fills 5, 6, 6, 0. The fifth entry keeps its original 5 because only
// four are written.
TEST_F(SeriesStructureDialog, MissingNumbersReadAsZeroAndACommaBlankRepeatsANumber) {
  settings.pulses.requestedPulses = 4;
  run(script().setText(IDC_ETALON_SEQUENCE, "5, 6").ok(), procedure());
  EXPECT_EQ(std::vector<std::uint16_t>(pending.begin(), pending.begin() + 5),
            (std::vector<std::uint16_t>{5, 6, 6, 0, 5}));
}

// 40 entries of two digits plus 39 commas make 80 + 39 = 119 characters. Reading that text back
// leaves every entry as it was, including the 17 at the end.
TEST_F(SeriesStructureDialog, ASequenceLongerThanTheReadLimitKeepsItsTail) {
  // Forty two-digit etalons make a text of 119 characters.
  settings.pulses.requestedPulses = 40;
  for (std::uint16_t& entry : pending) entry = 10;
  pending[39] = 17;
  const std::vector<std::uint16_t> before = pending;
  const platform::DialogRecord& shown = run(script().ok(), procedure());
  EXPECT_EQ(shown.textsAtInit.at(IDC_ETALON_SEQUENCE).size(), 119u);
  EXPECT_EQ(pending, before);
  EXPECT_EQ(settings.view.dialogAccepted, 1);
}

// The count 65541 keeps 65541 - 65536 = 5. The etalon 65538 becomes 2, 131079 - 2 * 65536 becomes
// 7, and -3 wraps to 65533.
TEST_F(SeriesStructureDialog, NumbersBeyond16BitsKeepTheirLow16Bits) {
  settings.pulses.requestedPulses = 4;
  run(script().setText(IDC_PULSES_NUMBER, "65541").setText(IDC_ETALON_SEQUENCE, "65538,-3,2,131079").ok(),
      procedure());
  EXPECT_EQ(settings.pulses.pendingPulses, 5);
  EXPECT_EQ(std::vector<std::uint16_t>(pending.begin(), pending.begin() + 4),
            (std::vector<std::uint16_t>{2, 65533, 2, 7}));
}

// The sequence "3,3,3" is typed as well, yet after each refusal the array, the pulse counts, the
// pending noise and the flag are all unchanged. The noise check therefore comes before anything is
// stored.
TEST_F(SeriesStructureDialog, RefusesANoiseLevelThatIsNoStandardDeviation) {
  for (const char* noise : {"32768", "-1", "65556", "2147483648", "99999999999"}) {
    SCOPED_TRACE(noise);
    host.clearMessageBoxes();
    const std::vector<std::uint16_t> before = pending;
    const app::PulseCounts pulses = settings.pulses;
    host.expectMessageBox();
    run(script().setText(IDC_NOISE_LEVEL, noise).setText(IDC_ETALON_SEQUENCE, "3,3,3").ok().cancel(),
        procedure());
    EXPECT_EQ(refusalShown("Create Series"), std::string("Недопустимое значение поля!\nNoise Level: ") +
                                                 noise + ", допустимо от 0 до 32767");
    EXPECT_EQ(pending, before);
    EXPECT_EQ(settings.pulses, pulses);
    EXPECT_EQ(settings.series.pendingNoiseLevel, 0);
    EXPECT_EQ(settings.view.dialogAccepted, 0);
  }
}

TEST_F(SeriesStructureDialog, CancelLeavesThePendingCopiesAlone) {
  const std::vector<std::uint16_t> before = pending;
  run(script().setText(IDC_ETALON_SEQUENCE, "9,9,9").setText(IDC_PULSES_NUMBER, "7").cancel(), procedure());
  EXPECT_EQ(pending, before);
  EXPECT_EQ(settings.pulses.pendingPulses, 40);
  EXPECT_EQ(settings.view.dialogAccepted, 0);
}

// Fifty pulses are requested against 40 entries, and 39 commas mean only 40 numbers are shown.
// With a null array of size 0 the text is empty, and OK with typed numbers is still accepted.
TEST_F(SeriesStructureDialog, NeverReachesBeyondThePendingArray) {
  settings.pulses.requestedPulses = 50;  // more than the 40 entries it holds
  const platform::DialogRecord& shown = run(script().ok(), procedure());
  EXPECT_EQ(std::count(shown.textsAtInit.at(IDC_ETALON_SEQUENCE).begin(),
                       shown.textsAtInit.at(IDC_ETALON_SEQUENCE).end(), ','),
            39);
  sequences.pendingSequence = nullptr;
  sequences.pendingSequenceSize = 0;
  const platform::DialogRecord& empty = run(script().setText(IDC_ETALON_SEQUENCE, "1,2").ok(), procedure());
  EXPECT_EQ(empty.textsAtInit.at(IDC_ETALON_SEQUENCE), "");
  EXPECT_EQ(settings.view.dialogAccepted, 1);
}

}  // namespace
