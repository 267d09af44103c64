// The smallest pulse count in its two forms. The shell's derived count is the division as it comes, 0 where
// Tmax outruns the series; only what a series can have is raised to 1: the counts " Create series... "
// proposes, the range of the location dialog and the count the makers are given.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>

#include "app/model/command_ids.h"
#include "resources/dialog_templates.h"
#include "tests/app/pipeline/pipeline_fixture.h"

namespace {

using namespace resources;
using platform::DialogScript;

// Series of 1200 samples whose starts lie 39 to 2000 apart: (1200 + 19) / 2000 is 0, and
// (1200 - 20 + 39) / 39 is 31.
constexpr const char* kLength = "1200";
constexpr const char* kTmin = "39";
constexpr const char* kTmax = "2000";

class PulseCountRules : public testing_support::PipelineRunTest {
 public:
  using PipelineRunTest::series;
  using ShellRun::shell;
  using ShellRun::start;
  platform::ScriptedHost& window() { return *host; }
  // Joint detection of whole pulses of a given count, so that every series has the count it is given.
  void startJointDetection() {
    startPainted();
    host->command(IDM_TASK_JOINT);
    host->command(IDM_SERIES_FIXED_WHOLE);
  }
  DialogScript seriesParameters() {
    return DialogScript(IDD_CREATE_SERIES_PARAMS)
        .setText(IDC_SAMPLES_LENGTH, kLength)
        .setText(IDC_MIN_INTERVAL, kTmin)
        .setText(IDC_MAX_INTERVAL, kTmax);
  }
  // " Create series... " with the wide spacing, its proposed count taken.
  void createWidelySpacedSeries() {
    host->expectDialog(seriesParameters().ok());
    host->expectDialog(DialogScript(IDD_CREATE_SERIES_STRUCTURE).ok());
    host->command(IDM_CREATE_SERIES);
    ASSERT_TRUE(host->scriptDone());
  }
  // " Statistical Simulation" with the wide spacing, up to the location dialog and its script, which may
  // raise a refusal.
  void prepareSimulation(DialogScript location, bool refusal = false) {
    startJointDetection();
    host->expectDialog(seriesParameters().ok());
    host->expectDialog(std::move(location));
    if (refusal) host->expectMessageBox();
    host->command(IDM_STATISTICAL_SIMULATION);
  }
  // A click on the value list's item for 1200 samples, the length the series has already.
  void clickLongestLength() {
    const app::ScreenRect item = shell().frame.seriesLengthItemRect[2];
    host->mouseDown(platform::Point{(item.left + item.right) / 2, (item.top + item.bottom) / 2});
  }
  void unselectAll() {
    const app::ScreenRect button = shell().frame.buttons.unselectAllButtonRect;
    host->mouseDown(platform::Point{(button.left + button.right) / 2, (button.top + button.bottom) / 2});
    ASSERT_EQ(shell().document.required.requiredCount, 0);
  }
};

// The value-list apply after the spacing was set: the middle of 0 and 31, not of 1 and 31.
TEST_F(PulseCountRules, TheValueListApplyTakesTheSmallestCountAsDivided) {
  startJointDetection();
  createWidelySpacedSeries();
  unselectAll();
  const std::size_t from = host->messages().size();
  clickLongestLength();
  EXPECT_EQ(commandsSince(from), (std::vector<int>{app::CM_APPLY_VALUE_LISTS}));
  const app::PulseCounts& c = shell().settings.pulses;
  EXPECT_EQ(c.minPulses, 0);
  EXPECT_EQ(c.maxPulses, 31);
  EXPECT_EQ(c.requestedPulses, 15);
}

// Each caller of the rule with the form it names: the counts it leaves, and where it shows a range, the
// range shown or the refusal of a count below it.
struct Caller {
  const char* name;
  std::function<void(PulseCountRules&)> steps;
  std::uint16_t minPulses;
  std::uint16_t maxPulses;
  std::uint16_t pendingMinPulses;
  std::uint16_t requestedPulses;
  std::string shownRange;  // the range text of the dialog opened last, if the caller shows one
  std::string refusal;     // the one message box, if any
};

void PrintTo(const Caller& caller, std::ostream* out) {
  *out << caller.name;
}

class PulseCountCallers : public PulseCountRules, public testing::WithParamInterface<Caller> {};

TEST_P(PulseCountCallers, TakeTheFormTheirRuleNames) {
  const Caller& caller = GetParam();
  caller.steps(*this);
  ASSERT_TRUE(host->scriptDone());
  const app::PulseCounts& c = shell().settings.pulses;
  EXPECT_EQ(c.minPulses, caller.minPulses);
  EXPECT_EQ(c.maxPulses, caller.maxPulses);
  EXPECT_EQ(c.pendingMinPulses, caller.pendingMinPulses);
  EXPECT_EQ(c.requestedPulses, caller.requestedPulses);
  if (!caller.shownRange.empty()) {
    ASSERT_FALSE(host->dialogs().empty());
    const platform::DialogRecord& last = host->dialogs().back();
    const int field = last.templateId == IDD_LOCATION_PARAMETERS ? IDC_PULSES_FROM : IDC_PULSES_RANGE_TEXT;
    EXPECT_EQ(last.textsAtInit.at(field), caller.shownRange);
  }
  if (caller.refusal.empty()) {
    EXPECT_TRUE(host->messageBoxes().empty());
  } else {
    ASSERT_EQ(host->messageBoxes().size(), 1u);
    EXPECT_EQ(host->messageBoxes()[0].text, caller.refusal);
  }
}

const Caller kCallers[] = {
    // Window creation from the applied length, with the spacing compiled in.
    {"WindowCreation",
     [](PulseCountRules& t) {
       t.start();
       t.shell().settings.series.wTmin = 39;
       t.shell().settings.series.wTmax = 2000;
       ASSERT_TRUE(t.window().create());
     },
     0, 31, 0, 15, "", ""},
    // Without required etalons a length click applies the value lists and makes no series.
    {"ValueListApply",
     [](PulseCountRules& t) {
       t.startJointDetection();
       t.createWidelySpacedSeries();
       t.unselectAll();
       t.clickLongestLength();
     },
     0, 31, 1, 15, "", ""},
    // With them the click takes the limits and the middle count, and the pipeline makes the series.
    {"SeriesLengthClick",
     [](PulseCountRules& t) {
       t.startJointDetection();
       t.createWidelySpacedSeries();
       t.clickLongestLength();
       EXPECT_EQ(t.series().wImpulseQuantity, 15);
     },
     0, 31, 1, 15, "", ""},
    // The stages take the limits anew and keep the requested count, which lies within them.
    {"PipelineStages",
     [](PulseCountRules& t) {
       t.startJointDetection();
       t.createWidelySpacedSeries();
       t.window().command(IDM_PROCESS_NEXT);
       EXPECT_EQ(t.shell().settings.pulses.seriesPulses, 16);
       EXPECT_EQ(t.series().wImpulseQuantity, 16);
     },
     0, 31, 1, 16, "", ""},
    // The simulation's preparation stores the pending 0; its dialog, cancelled, showed the counts from 1.
    {"SimulationPreparation",
     [](PulseCountRules& t) {
       t.prepareSimulation(DialogScript(IDD_LOCATION_PARAMETERS).cancel());
       EXPECT_EQ(t.shell().settings.pulses.pendingMaxPulses, 31);
     },
     6, 30, 0, 18, "1", ""},
    // " Create series... " proposes from 1, the middle of 1 and 31, and commits the raised count.
    {"CreateSeries",
     [](PulseCountRules& t) {
       t.startJointDetection();
       t.createWidelySpacedSeries();
     },
     1, 31, 1, 16, "Number of Pulses in Series (from 1 to 31)", ""},
    // The location dialog refuses a count of 0.
    {"LocationDialogRange",
     [](PulseCountRules& t) {
       t.prepareSimulation(DialogScript(IDD_LOCATION_PARAMETERS).setText(IDC_PULSES_FROM, "0").ok().cancel(),
                           true);
     },
     6, 30, 0, 18, "1", "Недопустимое значение поля!\nfrom: 0, допустимо от 1 до 31"},
};

INSTANTIATE_TEST_SUITE_P(Table, PulseCountCallers, testing::ValuesIn(kCallers),
                         [](const testing::TestParamInfo<Caller>& info) { return info.param.name; });

}  // namespace
