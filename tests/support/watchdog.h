// A deadline for one step of a long test: a step that never returns cannot be timed by the step itself, so a
// thread of its own watches the clock and ends the process, naming the step and its limit, once a step runs
// past it. A step that tells of its progress (a long run between its batches) gets the limit anew each
// time: what counts as a hang is the limit passing without a sign of progress, not a long step.
#pragma once

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace testing_support {

class StepWatchdog {
 public:
  // The exit code of a process the watchdog ended.
  static constexpr int kExitCode = 86;

  explicit StepWatchdog(std::chrono::milliseconds limit) : limit_(limit), thread_([this] { watch(); }) {}
  // The thread is joined here, so a test that ends normally leaves no watcher running into the exit (and
  // into the sanitizers' leak check there).
  ~StepWatchdog() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    changed_.notify_all();
    thread_.join();
  }
  StepWatchdog(const StepWatchdog&) = delete;
  StepWatchdog& operator=(const StepWatchdog&) = delete;

  // The step named by what starts now and must end (disarm) within the limit.
  void arm(std::string what) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      what_ = std::move(what);
      mark_ = std::chrono::steady_clock::now();
      deadline_ = mark_ + limit_;
      longest_ = {};
      armed_ = true;
    }
    changed_.notify_all();
  }
  // The step under way goes on: its limit starts again from now.
  void progress() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (!armed_) return;
      markProgress();
      deadline_ = mark_ + limit_;
    }
    changed_.notify_all();
  }
  void disarm() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (armed_) markProgress();
      armed_ = false;
    }
    changed_.notify_all();
  }
  // The longest the last step went without a sign of progress: from its start to the first, between two,
  // or from the last to its end.
  double longestStretchSeconds() {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::chrono::duration<double>(longest_).count();
  }

  // Arms the watchdog for the life of the guard.
  class Step {
   public:
    Step(StepWatchdog& watchdog, std::string what) : watchdog_(watchdog) { watchdog_.arm(std::move(what)); }
    ~Step() { watchdog_.disarm(); }
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;

   private:
    StepWatchdog& watchdog_;
  };

 private:
  void watch() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stop_) {
      if (!armed_) {
        changed_.wait(lock);
        continue;
      }
      if (std::chrono::steady_clock::now() >= deadline_) expire();
      changed_.wait_until(lock, deadline_);
    }
  }

  // A sign of progress, with the mutex held: the stretch since the last mark ends here, and the next one
  // starts.
  void markProgress() {
    const std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now();
    longest_ = std::max(longest_, now - mark_);
    mark_ = now;
  }

  // The hung step still holds what it holds: no destructor or exit handler may run after this (they would
  // wait for it or report its blocks as leaks), so the process ends at once.
  [[noreturn]] void expire() {
    std::fprintf(stderr, "HANG: %s ran past its limit of %.1f s; the watchdog ended the test\n",
                 what_.c_str(), std::chrono::duration<double>(limit_).count());
    std::fflush(stderr);
    std::fflush(stdout);
    std::_Exit(kExitCode);
  }

  const std::chrono::milliseconds limit_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool armed_ = false;
  bool stop_ = false;
  std::string what_;
  std::chrono::steady_clock::time_point deadline_;
  std::chrono::steady_clock::time_point mark_;  // the step's start or its last sign of progress
  std::chrono::steady_clock::duration longest_{};
  std::thread thread_;  // last: it starts once everything it reads is made
};

}  // namespace testing_support
