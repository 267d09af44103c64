// Generated input for the whole program on the scripted host: presses, drags, releases and moves anywhere
// in the window (most of them on the rectangles the last paint stored), menu commands, and answers to every
// dialog, message box and save dialog, all drawn from one seeded generator so that a seed replays exactly.
#pragma once

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "app/model/shell.h"
#include "tests/support/scripted_host.h"

namespace testing_support {

// What a run of generated input did, for the figures the test prints.
struct RandomRunFigures {
  std::uint64_t steps = 0;
  std::uint64_t clicks = 0;
  std::uint64_t drags = 0;
  std::uint64_t releases = 0;
  std::uint64_t moves = 0;
  std::uint64_t commands = 0;
  std::uint64_t dialogs = 0;
  std::uint64_t messageBoxes = 0;
  std::uint64_t saveDialogs = 0;
  std::uint64_t restarts = 0;
  std::uint32_t viewsSeen = 0;  // bit per view: etalons, results, subsets, series parameters
  double slowestStepSeconds = 0;
};

class RandomInput {
 public:
  // Saved snapshots go into folder, and nowhere else.
  RandomInput(std::uint32_t seed, std::filesystem::path folder) : random_(seed), folder_(std::move(folder)) {}

  // The answers to hand to the host; they draw from this generator.
  platform::GeneratedAnswers answers(RandomRunFigures& figures);
  // One step of input to the window of the shell.
  void step(platform::ScriptedHost& host, const app::Shell& shell, RandomRunFigures& figures);

  // A text of one of the kinds a user can type: empty, letters, signs, blanks, numbers small, huge and
  // negative, 100 and more characters, lists with separators.
  std::string text();

  // What the last step gave the window, for the reports of a failed check.
  const std::string& lastStep() const { return lastStep_; }

 private:
  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  bool chance(int percent) { return below(100) < percent; }
  platform::Point point(platform::ScriptedHost& host, const app::Shell& shell);
  platform::DialogScript dialogAnswer(const platform::DialogTemplate& dialog);
  int boxAnswer(unsigned flags);
  std::optional<std::string> saveAnswer();
  void drag(platform::ScriptedHost& host, const app::Shell& shell);

  std::mt19937 random_;
  std::filesystem::path folder_;
  std::string lastStep_;
};

// The rectangles the last paint stored for the mouse (Exit's aside), in window coordinates; empty ones left
// out.
std::vector<app::ScreenRect> storedRectangles(const app::Shell& shell);

}  // namespace testing_support
