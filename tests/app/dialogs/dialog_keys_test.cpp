// The settings dialogs driven from the keyboard on the scripted host: where each opens, the order Tab walks,
// what Enter, Space and Escape do with the focus on Cancel, on OK and in a field, and where the focus is
// when a refusal's box has closed.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "app/dialogs/dialogs.h"
#include "tests/app/dialogs/dialog_fixture.h"
#include "tests/support/dialog_procedures.h"
#include "tests/support/dialog_tab_orders.h"

namespace {

using namespace resources;
using platform::DialogFocus;
using platform::DialogKey;
using platform::DialogScript;

class DialogKeys : public testing_support::DialogTest {
 protected:
  DialogKeys() : pending(40, 3), list(20) {
    reset();
    sequences.pendingSequence = pending.data();
    sequences.pendingSequenceSize = static_cast<std::uint16_t>(pending.size());
    std::iota(list.begin(), list.end(), std::uint16_t{1});
    required.requiredList = list.data();
  }

  // The records as the opening commands leave them: the pending copies taken from the applied ones.
  void reset() {
    settings = app::initialSettings();
    settings.series.pendingSeriesLength = settings.series.seriesLength;
    settings.series.pendingTmin = settings.series.wTmin;
    settings.series.pendingTmax = settings.series.wTmax;
    settings.pulses.pendingMinPulses = 6;
    settings.pulses.pendingMaxPulses = 30;
    settings.pulses.requestedPulses = 18;
    required.requiredCount = 20;
    std::iota(list.begin(), list.end(), std::uint16_t{1});
  }

  platform::DialogProcedure procedureOf(int id) {
    return testing_support::dialogProcedureOf(id, host, settings, sequences, required);
  }

  // The script's one change to each dialog, and whether it has reached the records the dialog writes.
  struct Change {
    int id;
    std::function<void(DialogScript&)> make;
    std::function<bool(const DialogKeys&)> committed;
  };
  static const std::vector<Change>& changes() {
    static const std::vector<Change> all{
        {105, [](DialogScript& s) { s.setText(IDC_SAMPLES_LENGTH, "600"); },
         [](const DialogKeys& t) { return t.settings.series.pendingSeriesLength == 600; }},
        {106, [](DialogScript& s) { s.setText(IDC_NOISE_LEVEL, "7"); },
         [](const DialogKeys& t) { return t.settings.series.pendingNoiseLevel == 7; }},
        {107, [](DialogScript& s) { s.setText(IDC_REQUIRED_NUMBER, "2").setText(IDC_REQUIRED_LIST, "5,6"); },
         [](const DialogKeys& t) {
           return t.required.requiredCount == 2 && t.list[0] == 5 && t.list[1] == 6;
         }},
        {110, [](DialogScript& s) { s.setText(IDC_REPEATS_NUMBER, "5"); },
         [](const DialogKeys& t) { return t.settings.grid.repeatsNumber == 5; }},
        {111, [](DialogScript& s) { s.click(IDC_SINGLE_FIXED); },
         [](const DialogKeys& t) { return t.settings.patternTuple.subsetEmployment == 2; }},
        {112, [](DialogScript& s) { s.click(IDC_SPECIAL_GRAPH_SIZE); },
         [](const DialogKeys& t) { return t.settings.drawing.specialGraphSize == 1; }},
        {113, [](DialogScript& s) { s.click(IDC_SUMMARY_VIEW); },
         [](const DialogKeys& t) { return t.settings.statistics.viewCase == 2; }},
        {114, [](DialogScript& s) { s.click(IDC_SUMMARY_VIEW); },
         [](const DialogKeys& t) { return t.settings.statistics.viewCase == 2; }},
    };
    return all;
  }

  std::vector<std::uint16_t> pending;
  std::vector<std::uint16_t> list;
  app::EtalonSequences sequences;
  app::RequiredEtalons required;
};

TEST_F(DialogKeys, EveryDialogOpensOnItsFirstFieldAndTabWalksTheStatedOrderRoundAndBack) {
  // The first edit with its text selected, or the first field where no edit is enabled.
  const std::vector<std::pair<int, DialogFocus>> opensOn{
      {105, {1000, "1200"}}, {106, {1007, "18"}}, {107, {1014, "20"}},   {110, {1015, "6"}},
      {111, {1015, ""}},     {112, {1025, ""}},   {113, {1033, "0.25"}}, {114, {1033, "0.25"}},
  };
  const auto& orders = testing_support::statedTabOrders();
  for (std::size_t d = 0; d < orders.size(); ++d) {
    const auto& [id, stated] = orders[d];
    SCOPED_TRACE(id);
    ASSERT_EQ(opensOn[d].first, id);
    // The subset dialog's start position is disabled: Tab passes over it.
    std::vector<int> walk;
    for (int control : stated) {
      if (!(id == IDD_SUBSET_SETTINGS && control == IDC_SUBSET_INIT_POSITION)) walk.push_back(control);
    }
    std::rotate(walk.begin(), std::find(walk.begin(), walk.end(), opensOn[d].second.id), walk.end());
    DialogScript script(id);
    for (std::size_t k = 0; k < walk.size(); ++k) script.key(DialogKey::kTab);
    for (std::size_t k = 0; k < walk.size(); ++k) script.key(DialogKey::kBackTab);
    script.key(DialogKey::kEscape);
    const platform::DialogRecord& shown = run(script, procedureOf(id));
    EXPECT_EQ(shown.focusAtInit, opensOn[d].second);
    ASSERT_EQ(walk.front(), shown.focusAtInit.id);
    std::vector<int> forward;
    std::vector<int> backward;
    for (std::size_t k = 0; k < walk.size(); ++k) {
      forward.push_back(shown.focusAfterSteps[k].id);
      backward.push_back(shown.focusAfterSteps[walk.size() + k].id);
    }
    // Forward round the end back to the first field, then backward from it round the start.
    const std::size_t n = walk.size();
    std::vector<int> expectedForward;
    std::vector<int> expectedBackward;
    for (std::size_t k = 1; k <= n; ++k) {
      expectedForward.push_back(walk[k % n]);
      expectedBackward.push_back(walk[(n - k) % n]);
    }
    EXPECT_EQ(forward, expectedForward);
    EXPECT_EQ(backward, expectedBackward);
  }
}

TEST_F(DialogKeys, AnEditReachedByTabHasItsWholeTextSelectedAndTypingReplacesIt) {
  const platform::DialogRecord& shown =
      run(DialogScript(IDD_CREATE_SERIES_PARAMS).key(DialogKey::kTab).type("35").key(DialogKey::kEscape),
          procedureOf(IDD_CREATE_SERIES_PARAMS));
  EXPECT_EQ(shown.focusAfterSteps[0], (DialogFocus{IDC_MIN_INTERVAL, "40"}));
  EXPECT_EQ(shown.focusAfterSteps[1], (DialogFocus{IDC_MIN_INTERVAL, ""}));
  EXPECT_EQ(shown.textsAtEnd.at(IDC_MIN_INTERVAL), "35");
}

enum class Place { kCancel, kOk, kField };

TEST_F(DialogKeys, EnterPressesTheFocusedButtonElseOkSpacePressesTheFocusedButtonEscapeIsCancel) {
  struct Case {
    Place place;
    DialogKey key;
    bool committed;
  };
  const std::vector<Case> cases{
      {Place::kCancel, DialogKey::kEnter, false},  {Place::kCancel, DialogKey::kSpace, false},
      {Place::kCancel, DialogKey::kEscape, false}, {Place::kOk, DialogKey::kEnter, true},
      {Place::kOk, DialogKey::kSpace, true},       {Place::kOk, DialogKey::kEscape, false},
      {Place::kField, DialogKey::kEnter, true},    {Place::kField, DialogKey::kSpace, false},
      {Place::kField, DialogKey::kEscape, false},
  };
  const std::map<int, int> fieldOf{{105, IDC_MAX_INTERVAL},       {106, IDC_ETALON_SEQUENCE},
                                   {107, IDC_REQUIRED_LIST},      {110, IDC_NOISE_STEPS},
                                   {111, IDC_PROCEEDING_SHIFTED}, {112, IDC_FRAME_GRAPH_FIELDS},
                                   {113, IDC_UPPER_BOUND},        {114, IDC_BOUNDS_INCLUDED}};
  for (const Change& change : changes()) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << change.id << " place " << static_cast<int>(c.place) << " key "
                                      << static_cast<int>(c.key));
      reset();
      const bool handshake = change.id <= IDD_LOCATION_PARAMETERS;
      settings.view.dialogAccepted = handshake ? (c.committed ? 0 : 1) : 7;

      const int at = c.place == Place::kCancel ? platform::kIdCancel
                     : c.place == Place::kOk   ? platform::kIdOk
                                               : fieldOf.at(change.id);
      DialogScript script(change.id);
      change.make(script);
      script.tabTo(at).key(c.key);
      // Space in a field types or clicks there and leaves the dialog open.
      const bool staysOpen = c.place == Place::kField && c.key == DialogKey::kSpace;
      if (staysOpen) script.key(DialogKey::kEscape);
      const platform::DialogRecord& shown = run(script, procedureOf(change.id));

      EXPECT_EQ(change.committed(*this), c.committed);
      EXPECT_EQ(settings.view.dialogAccepted, handshake ? (c.committed ? 1 : 0) : 7);
      EXPECT_EQ(shown.result, 1);
      EXPECT_TRUE(host.messageBoxes().empty());
      if (staysOpen && shown.focusAfterSteps.size() >= 2) {
        const DialogFocus& afterSpace = shown.focusAfterSteps[shown.focusAfterSteps.size() - 2];
        EXPECT_EQ(afterSpace.id, at);
      }
    }
  }
}

TEST_F(DialogKeys, SpaceTypesABlankOverTheSelectionOfTheFocusedEdit) {
  const platform::DialogRecord& shown = run(DialogScript(IDD_LOCATION_PARAMETERS)
                                                .tabTo(IDC_NOISE_STEPS)
                                                .key(DialogKey::kSpace)
                                                .type("3")
                                                .key(DialogKey::kEscape),
                                            procedureOf(IDD_LOCATION_PARAMETERS));
  EXPECT_EQ(shown.textsAtEnd.at(IDC_NOISE_STEPS), " 3");
}

TEST_F(DialogKeys, SpaceOnAFocusedCheckBoxOrRadioButtonClicksIt) {
  run(DialogScript(IDD_DRAWING_SETTINGS)
          .tabTo(IDC_TUPLES_NONE)
          .key(DialogKey::kSpace)
          .tabTo(IDC_SHADED_ORIGINAL_PULSES)
          .key(DialogKey::kSpace)
          .key(DialogKey::kEnter),
      procedureOf(IDD_DRAWING_SETTINGS));
  EXPECT_EQ(settings.drawing.tuplesHighlight, app::TUPLES_HIGHLIGHT_NONE);
  EXPECT_EQ(settings.drawing.shadedOriginalPulses,
            app::initialSettings().drawing.shadedOriginalPulses ? 0 : 1);
}

// The issue a user meets: Min 200 typed, Max 100 typed, Enter in Max. The box names Min, and Min has the
// focus with its text selected when the box closes, so that what is typed next mends it.
TEST_F(DialogKeys, AfterARefusalTheFieldTheMessageNamesHasTheFocusWithItsTextSelected) {
  host.expectMessageBox();
  const platform::DialogRecord& shown = run(DialogScript(IDD_CREATE_SERIES_PARAMS)
                                                .tabTo(IDC_MIN_INTERVAL)
                                                .type("200")
                                                .key(DialogKey::kTab)
                                                .type("100")
                                                .key(DialogKey::kEnter)
                                                .type("50")
                                                .key(DialogKey::kEnter),
                                            procedureOf(IDD_CREATE_SERIES_PARAMS));
  EXPECT_EQ(host.messageBoxes().at(0).text,
            "Недопустимое значение поля!\nMin Length of Interval: 200, допустимо от 1 до 100");
  EXPECT_EQ(shown.focusAfterSteps.at(4), (DialogFocus{IDC_MIN_INTERVAL, "200"}));
  EXPECT_EQ(settings.series.pendingTmin, 50);
  EXPECT_EQ(settings.series.pendingTmax, 100);
  EXPECT_EQ(settings.view.dialogAccepted, 1);
}

TEST_F(DialogKeys, EveryRefusalOfEveryDialogPutsTheFocusOnTheFieldItNames) {
  struct Case {
    int dialog;
    std::vector<std::pair<int, const char*>> typed;
    int named;
    const char* selected;
  };
  const std::vector<Case> cases{
      {105, {{IDC_SAMPLES_LENGTH, "19"}}, IDC_SAMPLES_LENGTH, "19"},
      {105, {{IDC_MIN_INTERVAL, "0"}}, IDC_MIN_INTERVAL, "0"},
      {105, {{IDC_MAX_INTERVAL, "19"}}, IDC_MAX_INTERVAL, "19"},
      {105, {{IDC_ETALON_NUMBER, "21"}}, IDC_ETALON_NUMBER, "21"},
      {105, {{IDC_CREATE_ENERGY, "101"}}, IDC_CREATE_ENERGY, "101"},
      {105, {{IDC_PROCESS_ENERGY, "-1"}}, IDC_PROCESS_ENERGY, "-1"},
      // Min above Max: the message names Min.
      {105, {{IDC_MAX_INTERVAL, "39"}}, IDC_MIN_INTERVAL, "40"},
      // No pulse count fits: the message names the length first.
      {105,
       {{IDC_SAMPLES_LENGTH, "25"}, {IDC_MIN_INTERVAL, "20"}, {IDC_MAX_INTERVAL, "20"}},
       IDC_SAMPLES_LENGTH,
       "25"},
      {106, {{IDC_NOISE_LEVEL, "40000"}}, IDC_NOISE_LEVEL, "40000"},
      {107, {{IDC_REQUIRED_NUMBER, "3"}, {IDC_REQUIRED_LIST, "4,0,6"}}, IDC_REQUIRED_LIST, "4,0,6"},
      {110, {{IDC_PULSES_FROM, "31"}}, IDC_PULSES_FROM, "31"},
      {110, {{IDC_PULSES_TO, "35"}}, IDC_PULSES_TO, "35"},
      {110, {{IDC_PULSES_INCREMENT, "-1"}}, IDC_PULSES_INCREMENT, "-1"},
      {110, {{IDC_NOISE_INITIAL_LEVEL, "32768"}}, IDC_NOISE_INITIAL_LEVEL, "32768"},
      {110, {{IDC_NOISE_STEPS, "0"}}, IDC_NOISE_STEPS, "0"},
      {110, {{IDC_NOISE_INCREMENT, "40000"}}, IDC_NOISE_INCREMENT, "40000"},
      {110, {{IDC_REPEATS_NUMBER, "0"}}, IDC_REPEATS_NUMBER, "0"},
      // The range runs backwards: the message names "to".
      {110, {{IDC_PULSES_FROM, "20"}, {IDC_PULSES_TO, "10"}}, IDC_PULSES_TO, "10"},
      // The last noise level passes the highest: the increment took it there.
      {110, {{IDC_NOISE_INCREMENT, "1171"}}, IDC_NOISE_INCREMENT, "1171"},
      {113, {{IDC_UPPER_BOUND, "0"}}, IDC_UPPER_BOUND, "0"},
      {114, {{IDC_UPPER_BOUND, "1e9"}}, IDC_UPPER_BOUND, "1e9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dialog << " " << c.typed.back().second);
    reset();
    settings.statistics.fixedUpperBound = 1;
    host.clearMessageBoxes();
    host.expectMessageBox();
    DialogScript script(c.dialog);
    for (const auto& [id, text] : c.typed) script.setText(id, text);
    // From OK, which a refusal leaves for the field.
    script.tabTo(platform::kIdOk).key(DialogKey::kEnter).key(DialogKey::kEscape);
    const platform::DialogRecord& shown = run(script, procedureOf(c.dialog));
    EXPECT_EQ(host.messageBoxes().size(), 1u);
    const std::size_t enter = c.typed.size() + 1;
    ASSERT_GT(shown.focusAfterSteps.size(), enter);
    EXPECT_EQ(shown.focusAfterSteps[enter - 1].id, platform::kIdOk);
    EXPECT_EQ(shown.focusAfterSteps[enter], (DialogFocus{c.named, c.selected}));
  }
}

}  // namespace
