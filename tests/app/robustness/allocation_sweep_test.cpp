// Every allocation of a scenario fails in turn (the k-th for every k the scenario makes): the failure is
// reported by a message about memory, nothing leaks, the settings and records stay consistent, and the
// program goes on working: a normal processing run afterwards succeeds without a message.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "resources/dialog_templates.h"
#include "resources/main_menu.h"
#include "tests/app/robustness/record_checks.h"
#include "tests/app/robustness/scratch_run.h"
#include "tests/support/message_recorder.h"

namespace {

using namespace resources;

bool aboutMemory(const std::string& text) {
  // The texts the program gives for a failed allocation: "Нет памяти для ...!", "Не могу выделить память!",
  // "Нет памяти для BITMAPINFO", "GlobalAlloc ERROR!".
  for (const char* word : {"памят", "BITMAPINFO", "Alloc"}) {
    if (text.find(word) != std::string::npos) return true;
  }
  return false;
}

// The scenario's step, run on a started and painted program, or on a program not yet created.
struct Scenario {
  const char* name;
  bool beforeCreation;
  std::function<void(platform::ScriptedHost&)> act;
};

class AllocationSweep : public testing_support::ScratchRun {
 protected:
  // A program whose dialogs are answered with OK as they stand and whose boxes with their first button.
  void startProgram(bool create) {
    engine::engineState() = engine::EngineState{};
    start();
    host->setFailureHandler([this](const std::string& what) { hostFailures_.push_back(what); });
    platform::GeneratedAnswers answers;
    answers.dialog = [](const platform::DialogTemplate& d) { return platform::DialogScript(d.id).ok(); };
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

  // Allocations the scenario makes when none fails.
  std::uint64_t countCalls(const Scenario& s) {
    startProgram(!s.beforeCreation);
    const std::uint64_t before = platform::allocationCalls();
    s.act(*host);
    if (host->isCreated()) host->paint();
    return platform::allocationCalls() - before;
  }

  void failOnce(const Scenario& s, std::uint64_t k);
  // After the failure: a fresh window if this one is gone, then a normal run must succeed quietly.
  void expectWorkingAfterwards(const Scenario& s, std::uint64_t k);

  std::vector<std::string> hostFailures_;
};

void AllocationSweep::failOnce(const Scenario& s, std::uint64_t k) {
  startProgram(!s.beforeCreation);
  const std::uint64_t failedBefore = platform::failedAllocations();
  const std::size_t boxesBefore = host->messageBoxes().size();
  {
    testing_support::AllocationFailure failure(k);
    s.act(*host);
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
  EXPECT_TRUE(reported) << s.name << " k " << k << ": no message about memory, only" << shown;
  EXPECT_EQ(testing_support::shellFaults(shell()), "") << s.name << " k " << k;
  EXPECT_TRUE(hostFailures_.empty()) << s.name << " k " << k;
  expectWorkingAfterwards(s, k);
}

void AllocationSweep::expectWorkingAfterwards(const Scenario& s, std::uint64_t k) {
  // A window whose start-up failed keeps what it lacks (an etalon table, a list) for its life and refuses
  // processing with its own message; the program works again once started anew.
  if (!host->isCreated() || s.beforeCreation) {
    run.reset();
    EXPECT_EQ(platform::liveAllocations(), live) << s.name << " k " << k << ": leaked";
    startProgram(true);
  }
  host->clearMessageBoxes();
  // The scenario may have left a task that runs no search here (the repeat commands): joint detection does.
  host->command(IDM_TASK_JOINT);
  host->command(IDM_PROCESS_NEXT);
  host->paint();
  EXPECT_TRUE(host->messageBoxes().empty())
      << s.name << " k " << k << ": processing afterwards failed with \"" << host->messageBoxes()[0].text
      << "\"";
  ASSERT_NE(shell().document.lpSeriesHeader, nullptr) << s.name << " k " << k;
  EXPECT_GT(shell().document.lpSeriesHeader->wEstQuantity, 0) << s.name << " k " << k;
  EXPECT_EQ(testing_support::shellFaults(shell()), "") << s.name << " k " << k;
  run.reset();
  EXPECT_EQ(platform::liveAllocations(), live) << s.name << " k " << k << ": leaked";
}

std::vector<Scenario> scenarios() {
  std::vector<Scenario> list{
      {"start-up", true, [](platform::ScriptedHost& h) { h.create(); }},
      {" Create series... ", false, [](platform::ScriptedHost& h) { h.command(IDM_CREATE_SERIES); }},
      {" Save image as...", false, [](platform::ScriptedHost& h) { h.command(IDM_SAVE_IMAGE); }},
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
    list.push_back({name, false, [id](platform::ScriptedHost& h) { h.command(id); }});
  }
  return list;
}

TEST_F(AllocationSweep, EveryFailedAllocationIsReportedLeaksNothingAndTheProgramGoesOn) {
  std::string figures;
  for (const Scenario& s : scenarios()) {
    const std::uint64_t calls = countCalls(s);
    run.reset();
    ASSERT_EQ(platform::liveAllocations(), live) << s.name;
    EXPECT_GT(calls, 0u) << s.name;
    for (std::uint64_t k = 1; k <= calls; ++k) {
      failOnce(s, k);
      if (HasFatalFailure()) return;
    }
    figures += std::string(s.name) + ": " + std::to_string(calls) + "; ";
  }
  std::printf("allocation sweep, allocation points failed per scenario: %s0 crashes, 0 leaks\n",
              figures.c_str());
}

}  // namespace

namespace {

// Start-up used to leave a sequence it could not allocate missing without a word.
TEST_F(AllocationSweep, StartUpNamesEachSequenceItCannotMake) {
  const Scenario startUp{"start-up", true, [](platform::ScriptedHost& h) { h.create(); }};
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
