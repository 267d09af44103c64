// Seeded sequences of generated input against the whole program, under the sanitizers of the test build:
// after every step the settings lie in their ranges and the records are consistent, no step goes long
// without a sign of progress, and every window closed on the way gave back all it held; after every fifth
// step (VELMARIC_FRESH_PAINT_EVERY sets another k) the screen equals a fresh paint of the whole window, and
// so does the window's picture at every k-th of the paints inside dialogs, message boxes, save dialogs and
// busy runs.
//
// The bounded run of the test suite: VELMARIC_RANDOM_SEEDS seeds (default 3) of VELMARIC_RANDOM_STEPS
// steps each (default 2000), seeds 1, 2, 3, ... A long run sets both, e.g.
//   VELMARIC_RANDOM_SEEDS=50 VELMARIC_RANDOM_STEPS=20000 build-test/tests/app/app_tests
//   --gtest_filter='RandomInput*'
// and VELMARIC_FIRST_SEED starts it past the seeds already tried (seeds first, first + 1, ...), so that a
// long run can be split over several processes.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <thread>

#include "tests/app/robustness/random_input.h"
#include "tests/app/robustness/record_checks.h"
#include "tests/app/robustness/scratch_run.h"
#include "tests/support/fresh_paint.h"
#include "tests/support/generator_states.h"
#include "tests/support/watchdog.h"

namespace {

using testing_support::RandomInput;
using testing_support::RandomRunFigures;

std::uint64_t fromEnvironment(const char* name, std::uint64_t fallback) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return fallback;
  return std::strtoull(value, nullptr, 10);
}

// A step that goes this long without a sign of progress fails the run. A statistical simulation paints
// between its batches, each a sign: however large its grid, a slow machine meets this only by a hang.
constexpr double kLongestStepSeconds = 20.0;

class RandomInputTest : public testing_support::ScratchRun {
 protected:
  // A fresh program whose modal requests the generator answers; the host's failures are collected.
  void startProgram(RandomInput& input, RandomRunFigures& figures) {
    endFreshPaint();
    start();
    host->setFailureHandler([this](const std::string& what) { hostFailures_.push_back(what); });
    host->answerUnexpectedWith(input.answers(figures));
    host->observeBusyPaints([this] {
      if (watchdog_ != nullptr) watchdog_->progress();
    });
    ASSERT_TRUE(host->create());
    freshPaint_ = std::make_unique<testing_support::FreshPaintCheck>(*host, shell());
    freshPaint_->checkInnerPaints(freshPaintEvery_);
    host->paint();
  }
  // The check watches the host, which a program's end destroys; its count of inner paints is kept.
  void endFreshPaint() {
    if (freshPaint_) innerPaintsCompared_ += freshPaint_->innerCompared();
    freshPaint_.reset();
  }

  void noteView(RandomRunFigures& figures) {
    switch (shell().settings.view.viewMode) {
      case app::VIEW_ETALONS:
        figures.viewsSeen |= 1;
        break;
      case app::VIEW_RESULTS:
        figures.viewsSeen |= 2;
        break;
      case app::VIEW_SUBSETS:
        figures.viewsSeen |= 4;
        break;
      case app::VIEW_SERIES_PARAMS:
        figures.viewsSeen |= 8;
        break;
      default:
        break;
    }
  }

  void runSeed(std::uint32_t seed, std::uint64_t steps, RandomRunFigures& figures);

  void TearDown() override {
    endFreshPaint();
    ScratchRun::TearDown();
  }

  std::vector<std::string> hostFailures_;
  std::unique_ptr<testing_support::FreshPaintCheck> freshPaint_;
  std::uint64_t freshPaintsCompared_ = 0;
  std::uint64_t innerPaintsCompared_ = 0;  // by the checks of the programs that have ended
  // The screen is compared with a fresh paint of the whole window after every k-th step, and the window's
  // picture at every k-th paint inside a nested loop.
  const std::uint64_t freshPaintEvery_ =
      std::max<std::uint64_t>(fromEnvironment("VELMARIC_FRESH_PAINT_EVERY", 5), 1);
  // The check after each step sees only steps that return; the watchdog ends the process when a step has
  // gone twice this without a sign of progress. A step that comes back late thus fails that check, naming
  // itself, before the watchdog could end the run.
  std::chrono::milliseconds stretchLimit_{static_cast<int>(kLongestStepSeconds * 1000)};
  // For the watchdog's own test: the step of this index sleeps far past the limit before it goes on.
  std::uint64_t hangAtStep_ = std::numeric_limits<std::uint64_t>::max();
  // For the check's own test: the step of this index sleeps one and a half times the limit before it goes on.
  std::uint64_t stallAtStep_ = std::numeric_limits<std::uint64_t>::max();
  // And the step of this index runs for three times the limit before it goes on, as a long run does,
  // painting while busy every fifth of the limit.
  std::uint64_t slowAtStep_ = std::numeric_limits<std::uint64_t>::max();
  testing_support::StepWatchdog* watchdog_ = nullptr;  // the one of the seed under way
};

void RandomInputTest::runSeed(std::uint32_t seed, std::uint64_t steps, RandomRunFigures& figures) {
  testing_support::resetEngineState();
  RandomInput input(seed, folder_);
  startProgram(input, figures);
  testing_support::StepWatchdog watchdog(2 * stretchLimit_);
  const double stretchLimitSeconds = std::chrono::duration<double>(stretchLimit_).count();
  watchdog_ = &watchdog;
  struct Forget {
    RandomInputTest* test;
    ~Forget() { test->watchdog_ = nullptr; }
  } const forget{this};
  for (std::uint64_t i = 0; i < steps; ++i) {
    const auto begin = std::chrono::steady_clock::now();
    {
      const testing_support::StepWatchdog::Step guard(
          watchdog, "seed " + std::to_string(seed) + " step " + std::to_string(i));
      if (i == hangAtStep_) std::this_thread::sleep_for(30 * stretchLimit_);
      if (i == stallAtStep_) std::this_thread::sleep_for(stretchLimit_ * 3 / 2);
      for (int piece = 0; i == slowAtStep_ && piece < 15; ++piece) {
        std::this_thread::sleep_for(stretchLimit_ / 5);
        host->paintWhileBusy();
      }
      input.step(*host, shell(), figures);
      if (host->isCreated()) host->paint();
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - begin;
    figures.slowestStepSeconds = std::max(figures.slowestStepSeconds, took.count());
    ASSERT_LT(watchdog.longestStretchSeconds(), stretchLimitSeconds)
        << "seed " << seed << " step " << i << " went past the limit without a sign of progress";
    ASSERT_EQ(testing_support::shellFaults(shell()), "") << "seed " << seed << " step " << i;
    ASSERT_TRUE(hostFailures_.empty()) << "seed " << seed << " step " << i << ": " << hostFailures_[0];
    ASSERT_EQ(freshPaint_->innerDifference(), "")
        << "seed " << seed << " step " << i << ": " << input.lastStep();
    noteView(figures);
    if (host->isCreated() && i % freshPaintEvery_ == 0) {
      ASSERT_EQ(freshPaint_->difference(), "")
          << "seed " << seed << " step " << i << ": " << input.lastStep();
      ++freshPaintsCompared_;
    }
    if (!host->isCreated()) {
      // The window was closed: everything it held must be back before the next program starts.
      endFreshPaint();
      run.reset();
      ASSERT_EQ(platform::liveAllocations(), live) << "seed " << seed << " step " << i;
      ++figures.restarts;
      startProgram(input, figures);
    }
  }
}

TEST_F(RandomInputTest, NoSequenceCrashesHangsOrBreaksASettingOrARecord) {
  const std::uint64_t seeds = fromEnvironment("VELMARIC_RANDOM_SEEDS", 3);
  const std::uint64_t steps = fromEnvironment("VELMARIC_RANDOM_STEPS", 2000);
  const auto first =
      static_cast<std::uint32_t>(std::max<std::uint64_t>(fromEnvironment("VELMARIC_FIRST_SEED", 1), 1));
  RandomRunFigures figures;
  for (std::uint32_t seed = first; seed < first + seeds; ++seed) {
    runSeed(seed, steps, figures);
    if (HasFatalFailure()) return;
  }
  // Every view was reached, so the checks ran in each of them.
  EXPECT_EQ(figures.viewsSeen, 15u);
  EXPECT_GT(figures.dialogs, 0u);
  EXPECT_GT(figures.saveDialogs, 0u);
  // The last program's blocks, counted here so that the line below reports what this check found.
  endFreshPaint();
  run.reset();
  const std::int64_t leaked = platform::liveAllocations() - live;
  EXPECT_EQ(leaked, 0);
  EXPECT_GT(innerPaintsCompared_, 0u);
  std::printf(
      "random input: seeds %u to %llu x %llu steps = %llu steps (%llu clicks, %llu drags, %llu releases, "
      "%llu "
      "moves, "
      "%llu commands), %llu dialogs, %llu message boxes, %llu save dialogs, %llu restarts, slowest step %.3f "
      "s; "
      "%llu screens equal to a fresh paint (every %llu steps), %llu paints inside nested loops equal to one "
      "(every %llu-th); settings and records checked after every step, %lld blocks left at the end\n",
      first, static_cast<unsigned long long>(first + seeds - 1), static_cast<unsigned long long>(steps),
      static_cast<unsigned long long>(figures.steps), static_cast<unsigned long long>(figures.clicks),
      static_cast<unsigned long long>(figures.drags), static_cast<unsigned long long>(figures.releases),
      static_cast<unsigned long long>(figures.moves), static_cast<unsigned long long>(figures.commands),
      static_cast<unsigned long long>(figures.dialogs), static_cast<unsigned long long>(figures.messageBoxes),
      static_cast<unsigned long long>(figures.saveDialogs), static_cast<unsigned long long>(figures.restarts),
      figures.slowestStepSeconds, static_cast<unsigned long long>(freshPaintsCompared_),
      static_cast<unsigned long long>(freshPaintEvery_),
      static_cast<unsigned long long>(innerPaintsCompared_),
      static_cast<unsigned long long>(freshPaintEvery_), static_cast<long long>(leaked));
}

// A step that goes on longer than the limit while it paints as a busy window does is no hang.
TEST_F(RandomInputTest, AStepThatTellsOfItsProgressMayRunPastTheLimit) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  stretchLimit_ = std::chrono::milliseconds(1000);
  slowAtStep_ = 7;
  EXPECT_EXIT(
      {
        RandomRunFigures figures;
        runSeed(2, 10, figures);
        std::exit(HasFailure() || figures.slowestStepSeconds < 3.0 ? 1 : 0);
      },
      testing::ExitedWithCode(0), "");
}

// A step that goes past the limit without a sign of progress and then returns fails the run with its seed
// and step, the watchdog leaving it be. What the run reports is printed where the death test reads it.
TEST_F(RandomInputTest, AStepThatComesBackPastTheLimitFailsNamingItsSeedAndStep) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  stretchLimit_ = std::chrono::milliseconds(1000);
  stallAtStep_ = 7;
  EXPECT_EXIT(
      {
        testing::TestPartResultArray failures;
        {
          const testing::ScopedFakeTestPartResultReporter reporter(
              testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
          RandomRunFigures figures;
          runSeed(2, 10, figures);
        }
        for (int k = 0; k < failures.size(); ++k) {
          std::fprintf(stderr, "%s\n", failures.GetTestPartResult(k).message());
        }
        std::exit(failures.size() == 1 && failures.GetTestPartResult(0).fatally_failed() ? 1 : 0);
      },
      testing::ExitedWithCode(1), "seed 2 step 7 went past the limit without a sign of progress");
}

// A step that never comes back is a hang too: the watchdog ends the run and names the seed and the step.
TEST_F(RandomInputTest, AStepThatDoesNotReturnEndsTheRunNamingItsSeedAndStep) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  stretchLimit_ = std::chrono::milliseconds(250);
  hangAtStep_ = 7;
  EXPECT_EXIT(
      {
        RandomRunFigures figures;
        runSeed(2, 10, figures);
        std::exit(0);
      },
      testing::ExitedWithCode(testing_support::StepWatchdog::kExitCode),
      "HANG: seed 2 step 7 ran past its limit of 0.5 s");
}

}  // namespace
