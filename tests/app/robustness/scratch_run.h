// A shell run with a fresh folder under the system's temporary folder, removed at the end, for the files a
// run saves: nothing it writes lands in the working tree.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/support/shell_run.h"

namespace testing_support {

class ScratchRun : public ShellRun {
 protected:
  void SetUp() override {
    ShellRun::SetUp();
    folder_ = std::filesystem::temp_directory_path() / ("velmaric-run-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    ShellRun::TearDown();
    std::filesystem::remove_all(folder_);
  }

  std::filesystem::path folder_;
};

}  // namespace testing_support
