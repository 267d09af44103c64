// Every block a scenario takes from the allocation helper fails in turn (the k-th for every k the scenario
// makes; what the standard library allocates for itself is not failed): the failure is reported by a message
// about memory, nothing leaks, the settings and records stay consistent, and the program goes on working: a
// normal processing run afterwards succeeds without a message.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "resources/dialog_templates.h"
#include "resources/main_menu.h"
#include "snapshot/snapshot.h"
#include "tests/app/robustness/record_checks.h"
#include "tests/app/robustness/scratch_run.h"
#include "tests/snapshot/snapshot_test_files.h"
#include "tests/support/generator_states.h"
#include "tests/support/message_recorder.h"

namespace {

using namespace resources;

bool aboutMemory(const std::string& text) {
  // The texts the program gives for a failed allocation: "Нет памяти для ...!", "Не могу выделить память!",
  // "Нет памяти для BITMAPINFO", "GlobalAlloc ERROR!", "No memory to RestoredErrorNormalizer", and the
  // simulation's names of the work lists it could not make.
  for (const char* word : {"памят", "BITMAPINFO", "Alloc", "No memory"}) {
    if (text.find(word) != std::string::npos) return true;
  }
  for (const char* whole :
       {"Ошибка lpEtalonNumbersList!", "Ошибка selectedSubsetList!", "Ошибка selectedSubset!"}) {
    if (text == whole) return true;
  }
  return false;
}

// What a scenario's steps work on.
struct Stage {
  platform::ScriptedHost& host;
  app::Shell& shell;
  const std::filesystem::path& folder;
};

// The scenario's step, run on a started and painted program, or on a program not yet created.
struct Scenario {
  const char* name;
  bool beforeCreation;
  std::function<void(Stage&)> act;
  // Run before the allocations are counted or failed, so that what it allocates is not part of the step.
  std::function<void(Stage&)> prepare = nullptr;
  // What must hold after the failed step besides the message, with at naming the scenario and k.
  std::function<void(Stage&, const std::string& at)> verify = nullptr;
};

class AllocationSweep : public testing_support::ScratchRun {
 protected:
  // A program whose dialogs are answered with OK as they stand and whose boxes with their first button.
  void startProgram(bool create) {
    testing_support::resetEngineState();
    start();
    host->setFailureHandler([this](const std::string& what) { hostFailures_.push_back(what); });
    platform::GeneratedAnswers answers;
    answers.dialog = [](const platform::DialogTemplate& d) {
      // A small grid, so that a sweep over every allocation of a simulation stays short.
      if (d.id == IDD_LOCATION_PARAMETERS) {
        return platform::DialogScript(d.id)
            .setText(IDC_PULSES_FROM, "6")
            .setText(IDC_PULSES_TO, "7")
            .setText(IDC_PULSES_INCREMENT, "1")
            .setText(IDC_NOISE_INITIAL_LEVEL, "40")
            .setText(IDC_NOISE_STEPS, "2")
            .setText(IDC_NOISE_INCREMENT, "60")
            .setText(IDC_REPEATS_NUMBER, "2")
            .ok();
      }
      return platform::DialogScript(d.id).ok();
    };
    answers.messageBox = [](const platform::MessageBoxRequest&) { return platform::kAnswerOk; };
    const std::string picture = (folder_ / "sweep.bmp").string();
    answers.saveFile = [picture](const platform::SaveFileRequest&) {
      return std::optional<std::string>(picture);
    };
    host->answerUnexpectedWith(answers);
    if (create) {
      ASSERT_TRUE(host->create());
      // Joint detection, so that every processing entry runs a search (recognition of the start-up
      // settings has no tuple to look for).
      host->command(IDM_TASK_JOINT);
      host->paint();
    }
  }

  Stage stage() { return Stage{*host, shell(), folder_}; }
  void prepare(const Scenario& s) {
    Stage st = stage();
    if (s.prepare) s.prepare(st);
  }

  // Allocations the scenario makes when none fails.
  std::uint64_t countCalls(const Scenario& s) {
    startProgram(!s.beforeCreation);
    prepare(s);
    Stage st = stage();
    const std::uint64_t before = platform::allocationCalls();
    s.act(st);
    if (host->isCreated()) host->paint();
    return platform::allocationCalls() - before;
  }

  void failOnce(const Scenario& s, std::uint64_t k);
  // After the failure: a fresh window if this one is gone, then a normal run must succeed quietly.
  void expectWorkingAfterwards(const Scenario& s, std::uint64_t k);
  // The leak check of one point: counted as well as checked, for the figures the sweep prints.
  void expectNothingLeaked(const Scenario& s, std::uint64_t k) {
    const std::int64_t left = platform::liveAllocations() - live;
    if (left != 0) ++leakingPoints_;
    EXPECT_EQ(left, 0) << s.name << " k " << k << ": leaked";
  }

  std::vector<std::string> hostFailures_;
  std::uint64_t leakingPoints_ = 0;
  std::uint64_t unreportedPoints_ = 0;
  std::uint64_t pointsFailedAfterwards_ = 0;
};

void AllocationSweep::failOnce(const Scenario& s, std::uint64_t k) {
  startProgram(!s.beforeCreation);
  prepare(s);
  Stage st = stage();
  const std::uint64_t failedBefore = platform::failedAllocations();
  const std::size_t boxesBefore = host->messageBoxes().size();
  {
    testing_support::AllocationFailure failure(k);
    s.act(st);
    if (host->isCreated()) host->paint();
  }
  const bool failed = platform::failedAllocations() > failedBefore;
  ASSERT_TRUE(failed) << s.name << " k " << k << ": the allocation was not reached";
  bool reported = false;
  for (std::size_t i = boxesBefore; i < host->messageBoxes().size(); ++i) {
    reported = reported || aboutMemory(host->messageBoxes()[i].text);
  }
  std::string shown;
  for (std::size_t i = boxesBefore; i < host->messageBoxes().size(); ++i) {
    shown += " \"" + host->messageBoxes()[i].text + "\"";
  }
  if (!reported) ++unreportedPoints_;
  EXPECT_TRUE(reported) << s.name << " k " << k << ": no message about memory, only" << shown;
  EXPECT_EQ(testing_support::shellFaults(shell()), "") << s.name << " k " << k;
  EXPECT_TRUE(hostFailures_.empty()) << s.name << " k " << k;
  if (s.verify) s.verify(st, std::string(s.name) + " k " + std::to_string(k));
  expectWorkingAfterwards(s, k);
}

void AllocationSweep::expectWorkingAfterwards(const Scenario& s, std::uint64_t k) {
  // A window whose start-up failed keeps what it lacks (an etalon table, a list) for its life and refuses
  // processing with its own message; the program works again once started anew.
  if (!host->isCreated() || s.beforeCreation) {
    run.reset();
    expectNothingLeaked(s, k);
    startProgram(true);
  }
  host->clearMessageBoxes();
  // The scenario may have left a task that runs no search here (the repeat commands): joint detection does.
  host->command(IDM_TASK_JOINT);
  host->command(IDM_PROCESS_NEXT);
  host->paint();
  if (!host->messageBoxes().empty()) ++pointsFailedAfterwards_;
  EXPECT_TRUE(host->messageBoxes().empty())
      << s.name << " k " << k << ": processing afterwards failed with \"" << host->messageBoxes()[0].text
      << "\"";
  ASSERT_NE(shell().document.lpSeriesHeader, nullptr) << s.name << " k " << k;
  EXPECT_GT(shell().document.lpSeriesHeader->wEstQuantity, 0) << s.name << " k " << k;
  EXPECT_EQ(testing_support::shellFaults(shell()), "") << s.name << " k " << k;
  run.reset();
  expectNothingLeaked(s, k);
}

std::vector<std::int64_t> errorRecordImage(const simulation::RestoreErrorHeader& r) {
  std::vector<std::int64_t> v{r.wVariousPulses, r.wNoiseLevels, r.repeats, r.ifComplete};
  for (std::int32_t* const* m : {r.lpErrors, r.lpDetectionErrors, r.lpRecognitionErrors})
    for (int k = 0; k < r.wNoiseLevels; ++k) v.insert(v.end(), m[k], m[k] + r.wVariousPulses);
  return v;
}

// Joint detection on a fixed number of whole pulses, a grid of 2 pulse counts x 2 noise levels x 2 repeats,
// the summary and the closing dialog answered with OK. A cut run must not claim a complete record; a
// complete one must hold what an unfailed run from the same generator states measures.
Scenario smallSimulation() {
  auto seeds = std::make_shared<engine::GeneratorStates>();
  Scenario s{" Statistical Simulation", false,
             [](Stage& st) { st.host.command(IDM_STATISTICAL_SIMULATION); }};
  s.prepare = [seeds](Stage& st) {
    st.shell.simulation.threads = 1;
    st.host.command(IDM_SERIES_FIXED_WHOLE);
    *seeds = engine::engineState().seeds;
  };
  s.verify = [seeds](Stage& st, const std::string& at) {
    const simulation::RestoreErrorHeader* failed = st.shell.lpRestErrorHeader;
    std::vector<std::int64_t> failedImage;
    if (failed != nullptr) {
      EXPECT_LE(failed->ifComplete, 1) << at;
      if (failed->ifComplete == 1) failedImage = errorRecordImage(*failed);
    }
    st.host.clearMessageBoxes();
    engine::engineState().seeds = *seeds;
    st.host.command(IDM_STATISTICAL_SIMULATION);
    ASSERT_EQ(st.host.messageBoxes().size(), 1u)
        << at << ": a second simulation showed more than its summary";
    EXPECT_EQ(st.host.messageBoxCaption(0), "getPulseEstAsRepeats") << at;
    ASSERT_NE(st.shell.lpRestErrorHeader, nullptr) << at;
    EXPECT_EQ(st.shell.lpRestErrorHeader->ifComplete, 1) << at << ": a second simulation did not complete";
    if (!failedImage.empty()) {
      EXPECT_EQ(failedImage, errorRecordImage(*st.shell.lpRestErrorHeader)) << at << ": claimed complete";
    }
    EXPECT_EQ(testing_support::shellFaults(st.shell), "") << at;
  };
  return s;
}

// A snapshot saved over an existing file through a file layer of the tests' own: a failed save leaves the
// file as it was and nothing beside it; a save afterwards replaces it.
Scenario snapshotThroughFileLayer(const char* name, const char* fileName) {
  static const snapshot_testing::Bytes kOld{'o', 'l', 'd', ' ', 'f', 'i', 'l', 'e'};
  const std::string file = fileName;
  // A folder of the scenario's own, so that what other scenarios saved is not taken for a leftover.
  auto place = [file](const Stage& st) { return st.folder / ("layer-" + file); };
  auto target = [place, file](const Stage& st) { return (place(st) / file).string(); };
  Scenario s{name, false, [target](Stage& st) {
               snapshot_testing::FailingFileLayer files(snapshot_testing::FailingFileLayer::Operation::kNone,
                                                        0);
               st.host.expectSaveDialog(target(st));
               snapshot::MakeSnapshot(st.host, files);
             }};
  s.prepare = [place, target](Stage& st) {
    std::filesystem::create_directories(place(st));
    snapshot_testing::writeFile(target(st), kOld, 0644);
  };
  s.verify = [place, target, file](Stage& st, const std::string& at) {
    EXPECT_TRUE(st.host.scriptDone()) << at;
    EXPECT_EQ(snapshot_testing::readFile(target(st)), kOld) << at << ": the existing file changed";
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(place(st))) {
      names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{file}) << at << ": a file was left beside the target";
    st.host.clearMessageBoxes();
    snapshot_testing::FailingFileLayer files(snapshot_testing::FailingFileLayer::Operation::kNone, 0);
    st.host.expectSaveDialog(target(st));
    snapshot::MakeSnapshot(st.host, files);
    EXPECT_TRUE(st.host.messageBoxes().empty()) << at << ": a save afterwards failed";
    const snapshot_testing::Bytes saved = snapshot_testing::readFile(target(st));
    ASSERT_GT(saved.size(), 2u) << at;
    const bool bitmap = file.ends_with(".bmp");
    EXPECT_EQ(saved[0], bitmap ? 'B' : 0x0A) << at;
    EXPECT_EQ(saved[1], bitmap ? 'M' : 5) << at;
  };
  return s;
}

std::vector<Scenario> scenarios() {
  std::vector<Scenario> list{
      {"start-up", true, [](Stage& st) { st.host.create(); }},
      {" Create series... ", false, [](Stage& st) { st.host.command(IDM_CREATE_SERIES); }},
      {" Save image as...", false, [](Stage& st) { st.host.command(IDM_SAVE_IMAGE); }},
  };
  const std::pair<const char*, int> entries[] = {
      {" Processing Next Data ", IDM_PROCESS_NEXT},
      {" Processing Same Data", IDM_PROCESS_SAME},
      {" Repeat Detection", IDM_REPEAT_DETECTION},
      {" Repeat Recognition", IDM_REPEAT_RECOGNITION},
      {" Repeat Joint Detection and Discrimination", IDM_REPEAT_JOINT},
      {" Repeat Series Processing", IDM_REPEAT_SERIES_PROCESSING},
      {" View series parameters...", IDM_VIEW_SERIES_PARAMETERS},
  };
  for (const auto& [name, id] : entries) {
    list.push_back({name, false, [id](Stage& st) { st.host.command(id); }});
  }
  list.push_back(smallSimulation());
  list.push_back(snapshotThroughFileLayer("snapshot BMP through a file layer", "through.bmp"));
  list.push_back(snapshotThroughFileLayer("snapshot PCX through a file layer", "through.pcx"));
  return list;
}

TEST_F(AllocationSweep, EveryFailedAllocationIsReportedLeaksNothingAndTheProgramGoesOn) {
  std::string figures;
  std::uint64_t points = 0;
  for (const Scenario& s : scenarios()) {
    const std::uint64_t calls = countCalls(s);
    run.reset();
    ASSERT_EQ(platform::liveAllocations(), live) << s.name;
    EXPECT_GT(calls, 0u) << s.name;
    for (std::uint64_t k = 1; k <= calls; ++k) {
      failOnce(s, k);
      if (HasFatalFailure()) return;
      ++points;
    }
    figures += std::string(s.name) + ": " + std::to_string(calls) + "; ";
  }
  // Counted by the checks above, so a failing sweep cannot print a clean line.
  std::printf(
      "allocation sweep, allocation points failed per scenario: %s%llu points run to the end, %llu without a "
      "message about memory, %llu leaking, %llu where the run afterwards failed\n",
      figures.c_str(), static_cast<unsigned long long>(points),
      static_cast<unsigned long long>(unreportedPoints_), static_cast<unsigned long long>(leakingPoints_),
      static_cast<unsigned long long>(pointsFailedAfterwards_));
}

}  // namespace

namespace {

// Start-up used to leave a sequence it could not allocate missing without a word.
TEST_F(AllocationSweep, StartUpNamesEachSequenceItCannotMake) {
  const Scenario startUp{"start-up", true, [](Stage& st) { st.host.create(); }};
  const std::uint64_t calls = countCalls(startUp);
  run.reset();
  std::vector<std::string> named;
  for (std::uint64_t k = 1; k <= calls; ++k) {
    startProgram(false);
    {
      testing_support::AllocationFailure failure(k);
      host->create();
    }
    for (const platform::MessageBoxRequest& box : host->messageBoxes()) {
      if (box.text != "Нет памяти для etalonSequence!" && box.text != "Нет памяти для pendingSequence!")
        continue;
      named.push_back(box.text);
      const app::EtalonSequences& q = shell().document.sequences;
      const bool etalon = box.text == "Нет памяти для etalonSequence!";
      EXPECT_EQ(etalon ? q.etalonSequence : q.pendingSequence, nullptr);
      EXPECT_EQ(etalon ? q.etalonSequenceSize : q.pendingSequenceSize, 0);
      EXPECT_NE(etalon ? q.pendingSequence : q.etalonSequence, nullptr);
    }
    run.reset();
  }
  EXPECT_EQ(named,
            (std::vector<std::string>{"Нет памяти для etalonSequence!", "Нет памяти для pendingSequence!"}));
}

}  // namespace
