#include "app/commands/statistical_simulation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/views/paint_dispatch.h"
#include "app/views/statistics/statistics_texts.h"
#include "engine/searches.h"
#include "resources/dialog_templates.h"
#include "tests/app/pipeline/pipeline_fixture.h"
#include "tests/app/robustness/record_checks.h"
#include "tests/support/fresh_paint.h"
#include "tests/support/generator_states.h"
#include "tests/support/recording_font_engine.h"

namespace {

using namespace resources;
using platform::DialogScript;

// What the injected clock saw while the run went on.
struct RunWitness {
  platform::ScriptedHost* host = nullptr;
  app::Shell* shell = nullptr;
  int calls = 0;
  platform::Cursor cursor = platform::Cursor::kArrow;
  std::uint16_t taskAfterCommand = 0;
};
RunWitness witness;

// Starts at 1000 and ends 1:02:05 later; on its first call it tries a menu command and a click, which the
// busy window must drop, and a close request, which would free the records under the run.
std::time_t witnessClock() {
  ++witness.calls;
  if (witness.calls == 1) {
    witness.cursor = witness.host->cursor();
    witness.host->command(IDM_TASK_DETECTION);
    witness.host->send(
        platform::Message::mouse(platform::Message::Type::kMouseDown, platform::Point{700, 300}, 0));
    witness.host->send(platform::Message::close());
    witness.taskAfterCommand = witness.shell->settings.task.selectedTask;
    return 1000;
  }
  return 1000 + 3725;
}

// What the window showed and received while a run went on: at its start whether the closed summary was still
// on the screen; then, during the run, a resize, a menu command, a click on Exit, a key and a close request;
// at its end the screen again.
struct ScreenWitness {
  platform::ScriptedHost* host = nullptr;
  app::Shell* shell = nullptr;
  int calls = 0;
  int boxFaceAtStart = 0;
  int boxFaceAtEnd = 0;
  bool screenShowsSurfaceAtEnd = false;
  int paintsDuringRun = 0;
  std::vector<platform::Message::Type> receivedDuringRun;
  app::ScreenRect exitAtEnd;
  platform::Color graphBottomAtEnd;
};
ScreenWitness screenWitness;

int boxFaceOnScreen(const platform::ScriptedHost& host) {
  const platform::Rect box = host.modalBoxPlace(platform::kMessageBoxSize);
  int count = 0;
  for (int y = box.top; y < box.bottom; ++y) {
    for (int x = box.left; x < box.right; ++x) count += host.screen().pixel(x, y) == platform::kModalBoxFace;
  }
  return count;
}

void userActsWhileBusy() {
  platform::ScriptedHost& host = *screenWitness.host;
  const app::ScreenRect exit = screenWitness.shell->frame.buttons.exitButtonRect;
  host.resize(platform::Size{780, 580});
  host.command(IDM_TASK_DETECTION);
  host.mouseDown(platform::Point{(exit.left + exit.right) / 2, (exit.top + exit.bottom) / 2});
  host.keyDown('N');
  host.close();
}

std::time_t screenWitnessClock() {
  ScreenWitness& w = screenWitness;
  static int paintsAtStart = 0;
  static std::size_t messagesAtStart = 0;
  if (++w.calls == 1) {
    w.boxFaceAtStart = boxFaceOnScreen(*w.host);
    paintsAtStart = w.host->paintCount();
    messagesAtStart = w.host->messages().size();
    w.host->duringNextBusyPaint(userActsWhileBusy);
    return 1000;
  }
  w.boxFaceAtEnd = boxFaceOnScreen(*w.host);
  w.screenShowsSurfaceAtEnd = w.host->screen() == w.host->surface();
  w.paintsDuringRun = w.host->paintCount() - paintsAtStart;
  for (std::size_t i = messagesAtStart; i < w.host->messages().size(); ++i)
    w.receivedDuringRun.push_back(w.host->messages()[i].type);
  w.exitAtEnd = w.shell->frame.buttons.exitButtonRect;
  const app::ScreenRect graph = w.shell->frame.graphAreaRect();
  w.graphBottomAtEnd = w.host->screen().pixel((graph.left + graph.right) / 2, graph.bottom - 3);
  return 2000;
}

// The host's window as a paint sees it, but painting into a surface of its own with a font engine that keeps
// every text drawn: a whole paint of the window's state, read as texts.
class TextRecordingWindow final : public platform::Window {
 public:
  explicit TextRecordingWindow(platform::ScriptedHost& host)
      : host_(host), surface_(host.clientRect().width(), host.clientRect().height()) {}

  platform::Rect clientRect() const override { return host_.clientRect(); }
  void invalidate(const platform::Rect& rect, bool erase) override { host_.invalidate(rect, erase); }
  void invalidateAll(bool erase) override { host_.invalidateAll(erase); }
  std::intptr_t send(const platform::Message& message) override { return host_.send(message); }
  std::intptr_t defaultProcedure(const platform::Message& message) override {
    return host_.defaultProcedure(message);
  }
  void destroy() override { host_.destroy(); }
  void quit(int exitCode) override { host_.quit(exitCode); }
  void paintWhileBusy() override { host_.paintWhileBusy(); }
  platform::DeviceContext beginPaint() override { return platform::DeviceContext(surface_, fonts_); }
  void endPaint(platform::DeviceContext& /*context*/) override {}
  platform::DeviceContext clientContext() override { return platform::DeviceContext(surface_, fonts_); }
  const platform::Surface& surface() const override { return surface_; }
  platform::FontEngine& fontEngine() override { return fonts_; }
  bool checkMenuItem(int id, bool checked) override { return host_.checkMenuItem(id, checked); }
  bool isMenuItemChecked(int id) const override { return host_.isMenuItemChecked(id); }
  platform::Cursor setCursor(platform::Cursor cursor) override { return host_.setCursor(cursor); }
  void setCapture() override { host_.setCapture(); }
  void releaseCapture() override { host_.releaseCapture(); }
  bool hasCapture() const override { return host_.hasCapture(); }
  platform::EditControl* createEdit(int id, std::string_view text, const platform::Rect& place) override {
    return host_.createEdit(id, text, place);
  }
  std::optional<platform::Surface> loadBitmap(int id) override { return host_.loadBitmap(id); }
  int runDialog(const platform::DialogTemplate& dialog, const platform::DialogProcedure& procedure) override {
    return host_.runDialog(dialog, procedure);
  }
  int messageBox(std::string_view text, const char* caption, unsigned flags) override {
    return host_.messageBox(text, caption, flags);
  }
  std::optional<std::string> saveFileName(const platform::SaveFileRequest& request) override {
    return host_.saveFileName(request);
  }

  const std::vector<std::string>& texts() const { return fonts_.texts; }

 private:
  platform::ScriptedHost& host_;
  platform::Surface surface_;
  testing_support::RecordingFontEngine fonts_;
};

// Pixels that differ between two pictures of one size, left of column `right`.
int differingPixels(const platform::Surface& a, const platform::Surface& b, int right) {
  int count = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < right; ++x) count += a.pixel(x, y) != b.pixel(x, y);
  return count;
}

class StatisticalSimulation : public testing_support::PipelineRunTest {
 protected:
  // Joint detection of whole pulses in series of 300 samples: counts 2 and 3, noise 40 and 100, two repeats.
  void expectSmallGrid() {
    expectGrid({{IDC_PULSES_FROM, "2"},
                {IDC_PULSES_TO, "3"},
                {IDC_PULSES_INCREMENT, "1"},
                {IDC_NOISE_INITIAL_LEVEL, "40"},
                {IDC_NOISE_STEPS, "2"},
                {IDC_NOISE_INCREMENT, "60"},
                {IDC_REPEATS_NUMBER, "2"}});
  }
  // Series of 300 samples, and the location dialog accepted with these texts in its fields.
  void expectGrid(std::initializer_list<std::pair<int, const char*>> fields) {
    host->expectDialog(DialogScript(IDD_CREATE_SERIES_PARAMS).setText(IDC_SAMPLES_LENGTH, "300").ok());
    DialogScript location(IDD_LOCATION_PARAMETERS);
    for (const auto& [id, text] : fields) location.setText(id, text);
    host->expectDialog(location.ok());
  }
  // Series of 300 samples: the count 2 at the noise level 20, two repeats; the summary and every failure
  // box answered.
  void expectTwoRepeatsOfTwoPulses() {
    expectGrid({{IDC_PULSES_FROM, "2"},
                {IDC_PULSES_TO, "2"},
                {IDC_NOISE_INITIAL_LEVEL, "20"},
                {IDC_NOISE_STEPS, "1"},
                {IDC_REPEATS_NUMBER, "2"}});
    host->expectMessageBox();
    host->allowMessageBoxes();
  }
  // The small grid run from the menu to its end, its view answered with the restoring error.
  void runSmallGrid() {
    expectSmallGrid();
    host->expectMessageBox();
    host->expectDialog(DialogScript(IDD_STAT_SIM_PARAMETERS).ok());
    host->command(IDM_STATISTICAL_SIMULATION);
  }
  void startJointDetection() {
    startPainted();
    host->command(IDM_TASK_JOINT);
    host->command(IDM_SERIES_FIXED_WHOLE);
    host->clearInvalidations();
  }
  // Detection of whole pulses of a given count, its first series processed on the results view, and the
  // runs searched on the window's thread.
  void startProcessedDetection() {
    startPainted();
    shell().simulation.threads = 1;
    host->command(IDM_TASK_DETECTION);
    host->command(IDM_SERIES_FIXED_WHOLE);
    host->command(IDM_PROCESS_NEXT);
  }
  // " New pulses... " answered with a required list.
  void requireEtalons(const char* count, const char* list) {
    host->expectDialog(DialogScript(IDD_REQUIRED_ETALONS)
                           .setText(IDC_REQUIRED_NUMBER, count)
                           .setText(IDC_REQUIRED_LIST, list)
                           .ok());
    host->command(IDM_NEW_PULSES);
  }
  // Every text a whole paint of the window draws now.
  std::vector<std::string> paintedTexts() {
    TextRecordingWindow window(*host);
    app::onPaint(shell(), window);
    return window.texts();
  }
};

TEST_F(StatisticalSimulation, TheSummaryAtTheDefaults) {
  startPainted();
  host->expectDialog(DialogScript(IDD_CREATE_SERIES_PARAMS).ok());
  host->expectDialog(DialogScript(IDD_LOCATION_PARAMETERS).ok());
  host->command(app::CM_STAT_PARAMETERS);
  ASSERT_TRUE(host->scriptDone());
  EXPECT_EQ(app::simulationSummary(shell().settings),
            "Create series parameters:\n"
            "длина серии: 1200\n"
            "wTmin: 40\n"
            "wTmax: 181\n"
            "длина эталона: 20\n"
            "MinPulses: 6 -> 6\n"
            "MaxPulses: 30 -> 30\n"
            "\n"
            "pulses: 25, from 6 to 30 incr 1 \n"
            "noise level: from 0 to 140 incr 5\n"
            "number of repeats: 100\n");
}

TEST_F(StatisticalSimulation, CancelInEitherDialogRunsNothing) {
  for (const bool second : {false, true}) {
    startJointDetection();
    const app::Settings before = shell().settings;
    if (second) {
      host->expectDialog(DialogScript(IDD_CREATE_SERIES_PARAMS).setText(IDC_SAMPLES_LENGTH, "300").ok());
      host->expectDialog(DialogScript(IDD_LOCATION_PARAMETERS).setText(IDC_NOISE_STEPS, "3").cancel());
    } else {
      host->expectDialog(DialogScript(IDD_CREATE_SERIES_PARAMS).setText(IDC_SAMPLES_LENGTH, "300").cancel());
    }
    host->command(IDM_STATISTICAL_SIMULATION);
    ASSERT_TRUE(host->scriptDone());
    EXPECT_TRUE(host->messageBoxes().empty());
    EXPECT_EQ(shell().lpRestErrorHeader, nullptr);
    EXPECT_EQ(shell().settings.series.seriesLength, before.series.seriesLength);
    EXPECT_EQ(shell().settings.grid.noiseSteps, before.grid.noiseSteps);
    EXPECT_TRUE(host->invalidations().empty());
    // The first simulation filled the sequence with the etalon number whatever the answer.
    EXPECT_EQ(shell().settings.grid.firstStatSimulation, second ? 0 : 1);
  }
}

TEST_F(StatisticalSimulation, ASmallGridRunsFromTheMenuAndEndsInTheViewWithItsCurves) {
  startJointDetection();
  witness = RunWitness{host, &shell()};
  shell().simulation.clock = witnessClock;
  expectSmallGrid();
  host->expectMessageBox();  // the summary
  host->expectDialog(DialogScript(IDD_STAT_SIM_PARAMETERS).click(IDC_DETECTION_ERROR).ok());
  host->command(IDM_STATISTICAL_SIMULATION);
  ASSERT_TRUE(host->scriptDone());
  ASSERT_EQ(host->messageBoxes().size(), 1u);
  EXPECT_EQ(host->messageBoxCaption(0), "getPulseEstAsRepeats");

  // The run blocked the window: the wait cursor, and the command and the click were not taken.
  EXPECT_EQ(witness.calls, 2);
  EXPECT_EQ(witness.cursor, platform::Cursor::kWait);
  EXPECT_EQ(witness.taskAfterCommand, app::TASK_JOINT_DETECTION);
  EXPECT_TRUE(host->isCreated());
  EXPECT_EQ(host->cursor(), platform::Cursor::kArrow);
  EXPECT_FALSE(shell().simulation.busy);
  EXPECT_EQ(shell().document.simulationTimes.simStartTime, 1000);
  EXPECT_EQ(shell().document.simulationTimes.simEndTime, 4725);

  const simulation::RestoreErrorHeader* record = shell().lpRestErrorHeader;
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->ifComplete, 1);
  EXPECT_EQ(record->wVariousPulses, 2);
  EXPECT_EQ(record->wNoiseLevels, 2);
  EXPECT_EQ(record->lpNoiseLevels[1], 100);
  const app::Settings& s = shell().settings;
  EXPECT_EQ(s.grid.pulseValuesCount, 2);
  EXPECT_EQ(s.statistics.statViewMode, app::STATVIEW_DETECTION_COMPONENTWISE);
  EXPECT_EQ(s.view.resultsView, app::RESULTS_STATISTICS);
  EXPECT_EQ(s.view.viewMode, app::VIEW_RESULTS);
  EXPECT_EQ(series().dwSeriesSize, 300u);

  ASSERT_TRUE(host->paint());
  ASSERT_TRUE(shell().statistics.drawn);
  const app::StatisticsPaint& p = shell().statistics.last;
  EXPECT_EQ(shell().window.hFont, platform::windowFont());
  // The first curve between its two points: the detection error of 2 pulses at the levels 40 and 100.
  const app::StatisticsLayout& L = p.layout;
  const auto pointY = [&](int k) {
    const double v =
        std::sqrt(static_cast<double>(record->lpDetectionErrors[k][0]) / 2 / p.normalizers.detection);
    return L.y0 + L.gh - app::valueHeight(v, L.gh, p.roundedTop);
  };
  ASSERT_GT(record->lpDetectionErrors[1][0], 0);
  const int x = L.x0 + L.gx / 2 + 1;
  bool inked = false;
  for (int y = std::min(pointY(0), pointY(1)) - 1; y <= std::max(pointY(0), pointY(1)) + 1; ++y)
    inked = inked || at(x, y) == platform::rgb(0, 0, 0);
  EXPECT_TRUE(inked);
  // The graph frame's bottom-right corner, and one pixel outside it. (The value labels' cells, drawn later,
  // cover the frame's left top.)
  EXPECT_EQ(at(L.x0 + L.gw, L.y0 + L.gh), platform::rgb(0, 0, 0));
  EXPECT_EQ(at(L.x0 + L.gw + 1, L.y0 + L.gh + 1), platform::rgb(0, 0, 0));
  EXPECT_EQ(at(L.x0 + L.gw + 2, L.y0 + L.gh + 2), platform::rgb(255, 255, 255));
}

TEST_F(StatisticalSimulation, WhileItRunsTheWindowRepaintsWhatTheSummaryCoveredAndTakesNothingElse) {
  startJointDetection();
  // What the task and series-type items changed is painted before the run, so the run's paint is its own.
  host->paint();
  ASSERT_FALSE(host->paint());
  const app::ScreenRect exitBefore = shell().frame.buttons.exitButtonRect;
  screenWitness = ScreenWitness{};
  screenWitness.host = host;
  screenWitness.shell = &shell();
  shell().simulation.clock = screenWitnessClock;
  expectSmallGrid();
  host->expectMessageBox();  // the summary
  host->expectDialog(DialogScript(IDD_STAT_SIM_PARAMETERS).ok());
  host->command(IDM_STATISTICAL_SIMULATION);
  ASSERT_TRUE(host->scriptDone());
  const ScreenWitness& w = screenWitness;
  ASSERT_EQ(w.calls, 2);

  // The run painted the view it ends in before its first repeat, which took the closed summary off the
  // screen; by its end the window had painted again, laid out for the new size: the statistics view, whose
  // graph area stays empty while the record is incomplete.
  EXPECT_EQ(w.boxFaceAtStart, 0);
  EXPECT_EQ(w.boxFaceAtEnd, 0);
  EXPECT_TRUE(w.screenShowsSurfaceAtEnd);
  EXPECT_EQ(w.paintsDuringRun, 1);
  EXPECT_EQ(exitBefore.bottom, 589);
  EXPECT_EQ(w.exitAtEnd.bottom, 569);
  EXPECT_EQ(w.graphBottomAtEnd, platform::rgb(255, 255, 255));
  // The command, the click on Exit, the key and the close reached the window and were dropped.
  using Type = platform::Message::Type;
  EXPECT_EQ(w.receivedDuringRun, (std::vector<Type>{Type::kCommand, Type::kMouseDown, Type::kKeyDown,
                                                    Type::kClose, Type::kPaint}));
  EXPECT_TRUE(host->isCreated());
  EXPECT_EQ(shell().settings.task.selectedTask, app::TASK_JOINT_DETECTION);
  EXPECT_EQ(shell().lpRestErrorHeader->ifComplete, 1);
  EXPECT_EQ(shell().settings.view.resultsView, app::RESULTS_STATISTICS);
}

TEST_F(StatisticalSimulation, ARefusedGridShowsOneMessageAndLeavesTheRecordsAndTheView) {
  startJointDetection();
  engine::SeriesHeader* const seriesBefore = shell().document.lpSeriesHeader;
  const std::uint32_t lengthBefore = seriesBefore->dwSeriesSize;
  // Tuple series with no pattern tuple chosen.
  host->command(IDM_SERIES_FIXED_TUPLES);
  ASSERT_EQ(seriesBefore->wSelectedSubsetSize, 0);
  expectGrid(
      {{IDC_PULSES_FROM, "2"}, {IDC_PULSES_TO, "8"}, {IDC_NOISE_STEPS, "2"}, {IDC_REPEATS_NUMBER, "1"}});
  host->allowMessageBoxes();
  host->command(IDM_STATISTICAL_SIMULATION);
  ASSERT_EQ(host->messageBoxes().size(), 2u);  // the summary and the refusal
  EXPECT_EQ(host->messageBoxCaption(1), " About selectedSubset ");
  EXPECT_EQ(host->messageBoxes()[1].text, "Error: selected Subset is absence!");
  EXPECT_EQ(shell().document.lpSeriesHeader, seriesBefore);
  EXPECT_EQ(shell().document.lpSeriesHeader->dwSeriesSize, lengthBefore);
  EXPECT_EQ(shell().lpRestErrorHeader, nullptr);
  EXPECT_EQ(shell().settings.view.resultsView, app::RESULTS_PROCESSING);
  // Only the series-length list, whose mark now names another length than the one applied.
  EXPECT_EQ(host->invalidations(),
            (std::vector<platform::Invalidation>{{platform::Rect{644, 10, 790, 82}, true, false}}));
}

TEST_F(StatisticalSimulation, TheLocationDialogOffersAndHoldsToTheCountsTheSeriesCanHave) {
  startJointDetection();
  // 64 samples with Tmax 200 hold 1 or 2 pulses: the smallest count is 0 by the division.
  host->expectDialog(DialogScript(IDD_CREATE_SERIES_PARAMS)
                         .setText(IDC_SAMPLES_LENGTH, "64")
                         .setText(IDC_MAX_INTERVAL, "200")
                         .ok());
  host->expectDialog(DialogScript(IDD_LOCATION_PARAMETERS).setText(IDC_PULSES_TO, "35").ok().cancel());
  host->expectMessageBox();
  host->command(IDM_STATISTICAL_SIMULATION);
  ASSERT_TRUE(host->scriptDone());
  const platform::DialogRecord& location = host->dialogs().back();
  EXPECT_EQ(location.textsAtInit.at(IDC_PULSES_FROM), "1");
  EXPECT_EQ(location.textsAtInit.at(IDC_PULSES_TO), "2");
  ASSERT_EQ(host->messageBoxes().size(), 1u);  // the refusal, and no summary
  EXPECT_EQ(host->messageBoxCaption(0), " Location Parameters");
  EXPECT_EQ(host->messageBoxes()[0].text, "Недопустимое значение поля!\nto: 35, допустимо от 1 до 2");
  // The dialog stayed open with what was typed.
  EXPECT_EQ(location.textsAtEnd.at(IDC_PULSES_TO), "35");
  EXPECT_EQ(shell().settings.view.dialogAccepted, 0);
  EXPECT_EQ(shell().lpRestErrorHeader, nullptr);
}

// The preparation stores the pending smallest count as divided; only the location dialog offers the counts
// a series can have, from 1, so a cancel there leaves the 0.
TEST_F(StatisticalSimulation, ACancelledLocationDialogLeavesThePendingSmallestCountAsDivided) {
  startJointDetection();
  // (64 + 19) / 200 is 0 by the division.
  host->expectDialog(DialogScript(IDD_CREATE_SERIES_PARAMS)
                         .setText(IDC_SAMPLES_LENGTH, "64")
                         .setText(IDC_MAX_INTERVAL, "200")
                         .ok());
  host->expectDialog(DialogScript(IDD_LOCATION_PARAMETERS).cancel());
  host->command(IDM_STATISTICAL_SIMULATION);
  ASSERT_TRUE(host->scriptDone());
  EXPECT_EQ(shell().settings.view.dialogAccepted, 0);
  EXPECT_EQ(shell().settings.pulses.pendingMinPulses, 0);
  EXPECT_EQ(shell().settings.pulses.pendingMaxPulses, 2);
  EXPECT_TRUE(host->messageBoxes().empty());
  EXPECT_EQ(shell().lpRestErrorHeader, nullptr);
}

TEST(LongRunQuestion, AsksForMoreThanAMillionSearches) {
  struct Case {
    std::uint16_t pulses;
    std::uint16_t levels;
    std::uint16_t repeats;
    const char* question;
  };
  const Case cases[] = {
      {25, 29, 100, ""},
      {1000, 1000, 1, ""},
      {1, 101, 9901,
       "\nДолгое моделирование!\nчисло поисков: 1000001 (1 x 101 x 9901), больше 1000000\n"
       "OK - запустить, Cancel - отменить"},
      {65535, 65535, 65535,
       "\nДолгое моделирование!\nчисло поисков: 281462092005375 (65535 x 65535 x 65535), больше 1000000\n"
       "OK - запустить, Cancel - отменить"},
  };
  for (const Case& c : cases) {
    app::SimulationGrid grid;
    grid.pulseValuesCount = c.pulses;
    grid.noiseSteps = c.levels;
    grid.repeatsNumber = c.repeats;
    EXPECT_EQ(app::longRunQuestion(grid), c.question) << c.pulses << " x " << c.levels << " x " << c.repeats;
  }
}

TEST_F(StatisticalSimulation, TheSummaryOfALongRunAsksAndItsCancelRunsNothing) {
  for (const int answer : {platform::kAnswerCancel, platform::kAnswerOk}) {
    startJointDetection();
    // Tuple series without a pattern tuple, so that a run that goes on stops at once with its refusal.
    host->command(IDM_SERIES_FIXED_TUPLES);
    host->clearInvalidations();
    engine::SeriesHeader* const seriesBefore = shell().document.lpSeriesHeader;
    const std::uint32_t lengthBefore = seriesBefore->dwSeriesSize;
    expectGrid({{IDC_PULSES_FROM, "5"},
                {IDC_PULSES_TO, "5"},
                {IDC_NOISE_STEPS, "101"},
                {IDC_NOISE_INCREMENT, "1"},
                {IDC_REPEATS_NUMBER, "9901"}});
    host->expectMessageBox(answer);
    if (answer == platform::kAnswerOk) host->expectMessageBox();
    host->command(IDM_STATISTICAL_SIMULATION);
    ASSERT_TRUE(host->scriptDone());
    const app::Settings& s = shell().settings;
    ASSERT_EQ(host->messageBoxes().size(), answer == platform::kAnswerOk ? 2u : 1u);
    const platform::MessageBoxRequest& summary = host->messageBoxes()[0];
    EXPECT_EQ(host->messageBoxCaption(0), "getPulseEstAsRepeats");
    EXPECT_EQ(summary.flags, platform::kMessageOkCancel);
    EXPECT_EQ(summary.text, app::simulationSummary(s) +
                                "\nДолгое моделирование!\nчисло поисков: 1000001 (1 x 101 x 9901), больше "
                                "1000000\nOK - запустить, Cancel - отменить");
    if (answer == platform::kAnswerOk) {
      EXPECT_EQ(host->messageBoxCaption(1), " About selectedSubset ");
    }
    EXPECT_EQ(shell().document.lpSeriesHeader, seriesBefore);
    EXPECT_EQ(seriesBefore->dwSeriesSize, lengthBefore);
    EXPECT_EQ(shell().lpRestErrorHeader, nullptr);
    EXPECT_EQ(s.view.resultsView, app::RESULTS_PROCESSING);
    // Only the series-length list, whose mark now names another length than the one applied.
    EXPECT_EQ(host->invalidations(),
              (std::vector<platform::Invalidation>{{platform::Rect{644, 10, 790, 82}, true, false}}));
  }
}

TEST_F(StatisticalSimulation, ARunRefusedAfterACompleteOneLeavesTheRecordIncompleteWithItsDescription) {
  startJointDetection();
  runSmallGrid();
  ASSERT_TRUE(host->scriptDone());
  simulation::RestoreErrorHeader* const record = shell().lpRestErrorHeader;
  ASSERT_EQ(record->ifComplete, 1);
  ASSERT_TRUE(host->paint());
  ASSERT_TRUE(shell().statistics.drawn);
  // Tuple recognition of tuple series without a pattern tuple, while the statistics are on show.
  host->command(IDM_SERIES_UNFIXED_TUPLES);
  host->command(IDM_TASK_RECOGNITION);
  ASSERT_EQ(series().wSelectedSubsetSize, 0);
  host->clearInvalidations();
  host->clearMessageBoxes();
  expectSmallGrid();
  host->allowMessageBoxes();
  host->command(IDM_STATISTICAL_SIMULATION);
  ASSERT_TRUE(host->scriptDone());
  ASSERT_EQ(host->messageBoxes().size(), 2u);  // the summary and the refusal
  EXPECT_EQ(host->messageBoxes()[1].text, "Error: selected Subset is absence!");
  EXPECT_EQ(shell().lpRestErrorHeader, record);
  EXPECT_EQ(record->ifComplete, 0);
  EXPECT_EQ(record->wHeaderState, 2);
  EXPECT_EQ(record->wTaskType, 40);
  EXPECT_EQ(record->wSeriesType, 40);
  EXPECT_EQ(record->lpSeriesTypeName, engine::seriesTypeName(40));
  // The old curves are taken off the screen, and neither the paint nor the menu shows them again.
  EXPECT_EQ(host->invalidations(), (std::vector<platform::Invalidation>{{{10, 0, 636, 589}, true, false}}));
  ASSERT_TRUE(host->paint());
  EXPECT_FALSE(shell().statistics.drawn);
  const std::size_t dialogs = host->dialogs().size();
  host->command(IDM_SHOW_STATISTICAL_SIMULATION);
  EXPECT_EQ(host->dialogs().size(), dialogs);
}

TEST_F(StatisticalSimulation, ShowingAfterARunAsksDialog114ForRecognitionAndInvalidatesTheView) {
  startJointDetection();
  expectSmallGrid();
  host->expectMessageBox();
  host->expectDialog(DialogScript(IDD_STAT_SIM_PARAMETERS).ok());
  host->command(IDM_STATISTICAL_SIMULATION);
  ASSERT_TRUE(host->scriptDone());
  EXPECT_EQ(shell().settings.statistics.statViewMode, app::STATVIEW_RESTORED_COMPONENTWISE);
  host->command(IDM_TASK_RECOGNITION);
  host->clearInvalidations();
  host->expectDialog(
      DialogScript(IDD_STAT_SIM_RECOGNITION).click(IDC_RECOGNITION_ERROR).click(IDC_SUMMARY_VIEW).ok());
  host->command(IDM_SHOW_STATISTICAL_SIMULATION);
  ASSERT_TRUE(host->scriptDone());
  EXPECT_EQ(shell().settings.statistics.statViewMode, app::STATVIEW_RECOGNITION_AGGREGATE_BOUNDS);
  ASSERT_FALSE(host->invalidations().empty());
  EXPECT_EQ(host->invalidations()[0].rect, (platform::Rect{10, 0, 636, 589}));
  EXPECT_TRUE(host->invalidations()[0].erase);
  ASSERT_TRUE(host->paint());
  EXPECT_TRUE(shell().statistics.drawn);
  EXPECT_EQ(shell().statistics.last.roundedTop, 500);
}

TEST_F(StatisticalSimulation, AnIncompleteRecordIsNeitherShownNorPainted) {
  startJointDetection();
  expectSmallGrid();
  host->expectMessageBox();
  host->expectDialog(DialogScript(IDD_STAT_SIM_PARAMETERS).ok());
  host->command(IDM_STATISTICAL_SIMULATION);
  ASSERT_TRUE(host->scriptDone());
  shell().lpRestErrorHeader->ifComplete = 0;  // as a failed later run leaves it
  repaint();
  EXPECT_FALSE(shell().statistics.drawn);
  host->clearInvalidations();
  host->command(IDM_SHOW_STATISTICAL_SIMULATION);
  EXPECT_EQ(host->dialogs().size(), 3u);  // no new dialog
  EXPECT_TRUE(host->invalidations().empty());
}

// After a simulation at length 1200, a series of another length, spacing, first etalon and
// noise made with " Create series... " and another required list left the statistics view labelled with
// them. The view prints its own run's values, and its whole picture stays the run's.
TEST_F(StatisticalSimulation, TheViewPrintsTheParametersOfItsOwnRunWhateverCameAfterIt) {
  startJointDetection();
  shell().simulation.threads = 1;
  requireEtalons("3", "2,5,9");
  // Series of 1200 samples (Tmin 40, Tmax 181: 6 to 30 pulses), counts 6 and 7, noise 40 and 100, 2 repeats.
  host->expectDialog(DialogScript(IDD_CREATE_SERIES_PARAMS).setText(IDC_SAMPLES_LENGTH, "1200").ok());
  host->expectDialog(DialogScript(IDD_LOCATION_PARAMETERS)
                         .setText(IDC_PULSES_FROM, "6")
                         .setText(IDC_PULSES_TO, "7")
                         .setText(IDC_PULSES_INCREMENT, "1")
                         .setText(IDC_NOISE_INITIAL_LEVEL, "40")
                         .setText(IDC_NOISE_STEPS, "2")
                         .setText(IDC_NOISE_INCREMENT, "60")
                         .setText(IDC_REPEATS_NUMBER, "2")
                         .ok());
  host->expectMessageBox();  // the summary
  host->expectDialog(DialogScript(IDD_STAT_SIM_PARAMETERS).ok());
  host->command(IDM_STATISTICAL_SIMULATION);
  ASSERT_TRUE(host->scriptDone());
  ASSERT_EQ(shell().lpRestErrorHeader->ifComplete, 1);
  host->paint();
  ASSERT_TRUE(shell().statistics.drawn);
  const std::vector<std::string> textsOfTheRun = paintedTexts();
  const platform::Surface pictureOfTheRun = host->surface();

  // Then other required etalons, and a series of 32767 samples with Tmin 50, Tmax 150, etalon 8 first and
  // noise 35, made and processed.
  requireEtalons("4", "1,4,7,8");
  host->expectDialog(DialogScript(IDD_CREATE_SERIES_PARAMS)
                         .setText(IDC_SAMPLES_LENGTH, "32767")
                         .setText(IDC_MIN_INTERVAL, "50")
                         .setText(IDC_MAX_INTERVAL, "150")
                         .ok());
  host->expectDialog(DialogScript(IDD_CREATE_SERIES_STRUCTURE)
                         .setText(IDC_PULSES_NUMBER, "218")
                         .setText(IDC_ETALON_SEQUENCE, "8")
                         .setText(IDC_NOISE_LEVEL, "35")
                         .ok());
  host->command(IDM_CREATE_SERIES);
  ASSERT_TRUE(host->scriptDone());
  ASSERT_EQ(series().dwSeriesSize, 32767u);
  ASSERT_EQ(series().wMinInterval, 50);
  ASSERT_EQ(series().lpEtalonNumbers[0], 8);
  host->expectDialog(DialogScript(IDD_STAT_SIM_PARAMETERS).ok());
  host->command(IDM_SHOW_STATISTICAL_SIMULATION);
  ASSERT_TRUE(host->scriptDone());
  host->paint();
  ASSERT_TRUE(shell().statistics.drawn);

  const std::vector<std::string> texts = paintedTexts();
  const auto drawn = [&](const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  };
  // The header lines, drawn first, exactly as the run's.
  ASSERT_GE(texts.size(), 9u);
  EXPECT_EQ(
      std::vector<std::string>(texts.begin(), texts.begin() + 9),
      (std::vector<std::string>{" statistical simulation for joint detection and identification in series "
                                "with known number of whole pulses ",
                                " series length 1200, ", " involves  6, 7 pulses from [6-30],",
                                " with length 20, amplitude 128", " Tmin=40, Tmax=181,",
                                " number of 2 noise levels", " from 40 to 100 with step 60",
                                " restored error, componentwise case", " for volume of  2 repeats"}));
  // The alphabet box holds the run's three etalons, b, e and i, and not a, d, g and h of today's list.
  for (const char* text : {" Alph: 3 ", " b ", " e ", " i "}) EXPECT_TRUE(drawn(text)) << text;
  EXPECT_FALSE(drawn(" Alph: 4 "));
  // Every text, the energy line among them, and every pixel left of the value lists are those of the run.
  EXPECT_EQ(texts, textsOfTheRun);
  EXPECT_EQ(differingPixels(host->surface(), pictureOfTheRun, shell().frame.graphAreaRect().right + 2), 0);
}

TEST(StatViewMode, FromTheDialogsAnswers) {
  struct Case {
    std::int32_t handling;
    std::int32_t view;
    bool bounds;
    std::int32_t mode;
  };
  const Case cases[] = {{2, 1, false, 2}, {2, 2, true, 3},  {3, 1, false, 4}, {3, 1, true, 12},
                        {3, 2, false, 5}, {3, 7, true, 13}, {1, 1, true, 0},  {1, 2, false, 1},
                        {0, 1, false, 0}, {9, 0, false, 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(app::statViewModeFor(c.handling, c.view, c.bounds), c.mode) << c.handling << " " << c.view;
  }
}

}  // namespace

namespace {

// The chain record as the results view reads it: per pretender its cost and its pulses' starts, etalons and
// kept ranges, then the counts of pulses given and found.
std::vector<std::vector<int>> chainRows(const engine::ChainsHeader& chains) {
  std::vector<std::vector<int>> rows;
  for (std::uint16_t i = 0; i < chains.wPretenders; ++i) {
    std::vector<int> row{chains.distance[i], chains.pulsesQuantity[i]};
    for (std::int32_t k = 0; k < chains.pulsesQuantity[i]; ++k) {
      for (const std::int16_t* const* table :
           {chains.positionsList, chains.pulsesList, chains.beginsList, chains.endsList})
        row.push_back(table[i][k]);
    }
    rows.push_back(row);
  }
  rows.push_back({chains.wQuanPulses, chains.wSeekingPulsesQuantity});
  return rows;
}

// The restore error the results view prints, worked out here from the window's chain record: the sum over
// the samples of the squared difference between the noiseless series and the series the best chain
// restores, each of its pulses the kept samples of its etalon from its start. The pulses must lie in order,
// each at least a pulse length after the one before, for that to be the walk the view makes.
std::int64_t bestChainRestoreError(const engine::ChainsHeader& chains, const engine::SeriesHeader& series,
                                   const app::Document& doc) {
  std::vector<std::int32_t> restored(series.dwSeriesSize, 0);
  for (std::int32_t k = 0; k < chains.wSeekingPulsesQuantity; ++k) {
    const std::int16_t start = chains.positionsList[0][k];
    if (k > 0) {
      EXPECT_GE(start, chains.positionsList[0][k - 1] + series.wImpulseSize) << k;
    }
    const engine::PulseHeader& etalon = doc.etalons[chains.pulsesList[0][k] - 1];
    for (std::int32_t j = chains.beginsList[0][k]; j <= chains.endsList[0][k]; ++j)
      restored.at(start + j) = etalon.lpData[j];
  }
  std::int64_t error = 0;
  for (std::uint32_t t = 0; t < series.dwSeriesSize; ++t) {
    const std::int64_t d = series.lpPureData[t] - restored[t];
    error += d * d;
  }
  return error;
}

// The energy of the noiseless series: the restore error of a chain without pulses.
std::int64_t pureEnergy(const engine::SeriesHeader& series) {
  std::int64_t energy = 0;
  for (std::uint32_t t = 0; t < series.dwSeriesSize; ++t)
    energy += series.lpPureData[t] * series.lpPureData[t];
  return energy;
}

// After a run of detection the series record holds the last repeat's series with its detected pulses, and
// the window's chain record the chains of that repeat's search: the results view shown next reads one
// search in its detected pulses, its restore error and its chain rows, the same on one thread as on four,
// and its picture is a paint of that state.
TEST_F(StatisticalSimulation, TheResultsViewAfterARunShowsTheChainsOfTheLastRepeat) {
  std::vector<std::vector<int>> rowsByThreads[2];
  std::vector<std::string> textsByThreads[2];
  const unsigned threads[] = {1, 4};
  for (int t = 0; t < 2; ++t) {
    SCOPED_TRACE(threads[t]);
    testing_support::resetEngineState();  // both runs from the same series
    startPainted();
    host->command(IDM_TASK_DETECTION);
    host->command(IDM_SERIES_FIXED_WHOLE);
    host->command(IDM_PROCESS_NEXT);
    host->paint();
    ASSERT_GT(chains().wPretenders, 0);
    testing_support::FreshPaintCheck check(*host, shell());
    shell().simulation.threads = threads[t];
    // Counts 2 and 3 at the noise levels 20, 80 and 140, twenty repeats: one batch per grid point on four.
    expectGrid({{IDC_PULSES_FROM, "2"},
                {IDC_PULSES_TO, "3"},
                {IDC_PULSES_INCREMENT, "1"},
                {IDC_NOISE_INITIAL_LEVEL, "20"},
                {IDC_NOISE_STEPS, "3"},
                {IDC_NOISE_INCREMENT, "60"},
                {IDC_REPEATS_NUMBER, "20"}});
    host->expectMessageBox();
    host->expectDialog(DialogScript(IDD_STAT_SIM_PARAMETERS).ok());
    host->command(IDM_STATISTICAL_SIMULATION);
    ASSERT_TRUE(host->scriptDone());
    ASSERT_EQ(shell().lpRestErrorHeader->ifComplete, 1);
    host->paint();
    host->command(IDM_TASK_SERIES_PROCESSING);
    host->paint();
    ASSERT_EQ(shell().settings.view.resultsView, app::RESULTS_PROCESSING);
    ASSERT_EQ(series().wImpulseQuantity, 3);
    ASSERT_EQ(series().wEstQuantity, 3);
    EXPECT_EQ(chains().wTaskType, app::TASK_DETECTION);
    EXPECT_EQ(chains().wSeriesType, app::SERIES_FIXED_WHOLE);
    EXPECT_EQ(testing_support::shellFaults(shell()), "");
    EXPECT_EQ(check.difference(), "");
    rowsByThreads[t] = chainRows(chains());
    textsByThreads[t] = paintedTexts();
    // The last repeat's search, run again on its series, finds the chains the window holds.
    const app::Document& doc = shell().document;
    std::vector<std::vector<int>> searchedAgain;
    engine::ChainsHeader* fresh = engine::getChainsHeader(nullptr, 10, series().wMaxPulses, nullptr);
    engine::getPulseEstKnownCount(nullptr, doc.etalons.data(), doc.required.requiredCount,
                                  doc.required.requiredList, series().wMinInterval, series().wMaxInterval,
                                  shell().settings.series.savedEnergyProcess, fresh, &series());
    searchedAgain = chainRows(*fresh);
    engine::freeChainsHeader(nullptr, fresh);
    EXPECT_EQ(rowsByThreads[t], searchedAgain);
    // The restore error is that of the last repeat's best chain, not the energy of the noiseless series.
    const std::int64_t error = bestChainRestoreError(chains(), series(), doc);
    EXPECT_NE(error, pureEnergy(series()));
    const std::string restore = "Restore Error " + std::to_string(error) + ". ";
    EXPECT_NE(std::find(textsByThreads[t].begin(), textsByThreads[t].end(), restore), textsByThreads[t].end())
        << restore;
  }
  EXPECT_EQ(rowsByThreads[0], rowsByThreads[1]);
  EXPECT_EQ(textsByThreads[0], textsByThreads[1]);
}

// The grid reaches more pulses than the chain record made at start-up holds (30, at Tmin 40): at Tmin 20 a
// series of 1200 samples holds up to 60, and the run's one repeat searches 40. The window's record is made
// wide enough before the run, so it takes that search's chains whole, and the results view reads them.
TEST_F(StatisticalSimulation, AGridOfMorePulsesThanTheRecordHeldLeavesTheLastRepeatsChainsWhole) {
  startProcessedDetection();
  ASSERT_EQ(chains().wMaxPulses, 30);
  host->expectDialog(DialogScript(IDD_CREATE_SERIES_PARAMS)
                         .setText(IDC_SAMPLES_LENGTH, "1200")
                         .setText(IDC_MIN_INTERVAL, "20")
                         .ok());
  host->expectDialog(DialogScript(IDD_LOCATION_PARAMETERS)
                         .setText(IDC_PULSES_FROM, "40")
                         .setText(IDC_PULSES_TO, "40")
                         .setText(IDC_NOISE_INITIAL_LEVEL, "20")
                         .setText(IDC_NOISE_STEPS, "1")
                         .setText(IDC_REPEATS_NUMBER, "1")
                         .ok());
  host->expectMessageBox();
  host->expectDialog(DialogScript(IDD_STAT_SIM_PARAMETERS).ok());
  host->command(IDM_STATISTICAL_SIMULATION);
  ASSERT_TRUE(host->scriptDone());
  ASSERT_EQ(shell().lpRestErrorHeader->ifComplete, 1);
  EXPECT_EQ(shell().settings.task.chainsMaxPulses, 60);
  EXPECT_EQ(chains().wMaxPulses, 60);
  ASSERT_EQ(series().wImpulseQuantity, 40);
  ASSERT_EQ(series().wEstQuantity, 40);
  // The last repeat's search, run again on its series, finds the chains the window holds.
  std::vector<std::vector<int>> searchedAgain;
  rerun([&](engine::ChainsHeader* fresh) {
    const app::Document& doc = shell().document;
    engine::getPulseEstKnownCount(nullptr, doc.etalons.data(), doc.required.requiredCount,
                                  doc.required.requiredList, series().wMinInterval, series().wMaxInterval,
                                  shell().settings.series.savedEnergyProcess, fresh, &series());
    searchedAgain = chainRows(*fresh);
  });
  ASSERT_EQ(chains().wPretenders, 1);
  EXPECT_EQ(chains().pulsesQuantity[0], 40);
  EXPECT_EQ(chains().wSeekingPulsesQuantity, 40);
  EXPECT_EQ(chainRows(chains()), searchedAgain);
  EXPECT_EQ(testing_support::shellFaults(shell()), "");
}

// A run that ends early, for want of memory after its first busy paint, leaves no detection on show: neither
// the detected pulses the series record held before nor chains of another series.
TEST_F(StatisticalSimulation, ARunThatEndsEarlyLeavesNoDetectionOnShow) {
  startProcessedDetection();
  ASSERT_GT(series().wEstQuantity, 0);
  ASSERT_GT(chains().wPretenders, 0);
  expectGrid({{IDC_PULSES_FROM, "2"},
              {IDC_PULSES_TO, "2"},
              {IDC_NOISE_INITIAL_LEVEL, "20"},
              {IDC_NOISE_STEPS, "1"},
              {IDC_REPEATS_NUMBER, "2"}});
  host->expectMessageBox();  // the summary
  host->allowMessageBoxes();
  host->duringNextBusyPaint([] { platform::failAllocationAfter(1); });
  host->command(IDM_STATISTICAL_SIMULATION);
  platform::failAllocationAfter(0);
  ASSERT_TRUE(host->scriptDone());
  // The summary, then the chain record of the run's own that could not be made.
  ASSERT_EQ(host->messageBoxes().size(), 3u);
  EXPECT_EQ(host->messageBoxes()[1].text, "Нет памяти для newChainsHeader!");
  EXPECT_EQ(host->messageBoxes()[2].text, "Error getChainsHeader!");
  EXPECT_EQ(shell().lpRestErrorHeader->ifComplete, 0);
  EXPECT_EQ(series().dwSeriesSize, 300u);
  EXPECT_EQ(series().wEstQuantity, 0);
  EXPECT_EQ(series().wTuplesQuantity, 0);
  EXPECT_EQ(chains().wPretenders, 0);
  EXPECT_EQ(chains().wSeekingPulsesQuantity, 0);
}

// A command that ends early has sized the series record for its own series, 300 samples, but made none:
// for want of memory for the run's chain record after its first busy paint, or for the error record once
// the summary is answered. The record then holds an empty series of that length, not the pulses and
// samples of the 1200-sample series made before, and the results view brought back afterwards describes
// that empty series alone.
TEST_F(StatisticalSimulation, ACommandThatEndsEarlyLeavesAnEmptySeriesOfItsLength) {
  struct EarlyEnd {
    const char* name;
    bool inBusyPaint;  // else at the summary
    const char* message;
    const char* last;
  };
  const EarlyEnd ends[] = {
      {"the run's chain record", true, "Нет памяти для newChainsHeader!", "Error getChainsHeader!"},
      {"the error record", false, "Нет памяти для newRestErrorHeader!", "Нет RestoreErrorHeader!"},
  };
  for (const EarlyEnd& end : ends) {
    SCOPED_TRACE(end.name);
    testing_support::resetEngineState();  // both from the same series
    startProcessedDetection();
    ASSERT_EQ(series().dwSeriesSize, 1200u);
    ASSERT_GT(series().wImpulseQuantity, 0);
    expectTwoRepeatsOfTwoPulses();
    // The next allocation fails.
    const auto fail = [] { platform::failAllocationAfter(1); };
    if (end.inBusyPaint) {
      host->duringNextBusyPaint(fail);
    } else {
      // The summary is the third modal request, after the two dialogs.
      host->duringNextModal(
          [this, fail] { host->duringNextModal([this, fail] { host->duringNextModal(fail); }); });
    }
    host->command(IDM_STATISTICAL_SIMULATION);
    platform::failAllocationAfter(0);
    ASSERT_TRUE(host->scriptDone());
    ASSERT_EQ(host->messageBoxes().size(), 3u);
    EXPECT_EQ(host->messageBoxes()[1].text, end.message);
    EXPECT_EQ(host->messageBoxes()[2].text, end.last);
    EXPECT_EQ(testing_support::shellFaults(shell()), "");
    const engine::SeriesHeader& s = series();
    EXPECT_EQ(s.dwSeriesSize, 300u);
    EXPECT_EQ(s.wMinPulses, 1);
    EXPECT_EQ(s.wMaxPulses, 8);
    EXPECT_EQ(s.wImpulseQuantity, 0);
    EXPECT_EQ(s.wNoiseLevel, 0);
    EXPECT_EQ(std::count(s.lpPureData, s.lpPureData + 300, 0), 300);
    EXPECT_EQ(std::count(s.lpNoisyData, s.lpNoisyData + 300, 0), 300);
    host->command(IDM_TASK_SERIES_PROCESSING);
    host->paint();
    ASSERT_EQ(shell().settings.view.resultsView, app::RESULTS_PROCESSING);
    const std::vector<std::string> texts = paintedTexts();
    for (const char* text :
         {" pulses number 0 [1-8], length 20", " pulses:", "Detected 0 pulses: ", "Restore Error 0. "}) {
      EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
    }
  }
}

// A run that ends for want of memory after it made and searched its first series leaves that series, of
// its own length and count, without detection.
TEST_F(StatisticalSimulation, ARunThatEndsAfterItsFirstSeriesLeavesThatSeries) {
  startProcessedDetection();
  expectTwoRepeatsOfTwoPulses();
  // The first busy paint comes before the run, the second after its first repeat.
  host->duringNextBusyPaint([this] { host->duringNextBusyPaint([] { platform::failAllocationAfter(1); }); });
  host->command(IDM_STATISTICAL_SIMULATION);
  platform::failAllocationAfter(0);
  ASSERT_TRUE(host->scriptDone());
  ASSERT_EQ(host->messageBoxes().size(), 2u);
  EXPECT_EQ(host->messageBoxes()[1].text, "Нет памяти для PartialEnergy!");
  EXPECT_EQ(shell().lpRestErrorHeader->ifComplete, 0);
  EXPECT_EQ(testing_support::shellFaults(shell()), "");
  EXPECT_EQ(series().dwSeriesSize, 300u);
  EXPECT_EQ(series().wImpulseQuantity, 2);
  EXPECT_EQ(series().wNoiseLevel, 20);
  EXPECT_EQ(series().wEstQuantity, 0);
}

}  // namespace
