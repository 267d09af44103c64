// A program run on the scripted host, for the shell's tests: a fresh shell and a fresh engine state, as at
// program start, and every block the run allocates released by the end of it.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "app/model/shell.h"
#include "app/shell/main_window.h"
#include "engine/engine_state.h"
#include "platform/allocation.h"
#include "resources/button_pictures.h"
#include "resources/main_menu.h"
#include "tests/support/generator_states.h"
#include "tests/support/scripted_host.h"

namespace testing_support {

// A shell with its window on a scripted host whose bitmap source can leave pictures out.
class ScriptedShell {
 public:
  explicit ScriptedShell(platform::Size size = {800, 600}, std::set<int> missing = {})
      : shell(std::make_unique<app::Shell>()),
        host(std::make_unique<platform::ScriptedHost>(app::windowProcedure(*shell), size)) {
    host->setMenu(resources::mainMenu());
    host->setBitmaps([this, missing](int id) -> std::optional<platform::Surface> {
      requestedBitmaps.push_back(id);
      if (missing.count(id) != 0) return std::nullopt;
      return resources::buttonPicture(id);
    });
  }
  ~ScriptedShell() {
    if (host->isCreated()) host->close();
  }
  ScriptedShell(const ScriptedShell&) = delete;
  ScriptedShell& operator=(const ScriptedShell&) = delete;

  std::unique_ptr<app::Shell> shell;  // declared first: the window goes before its shell
  std::unique_ptr<platform::ScriptedHost> host;
  std::vector<int> requestedBitmaps;
};

class ShellRun : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::resetEngineState();
    live = platform::liveAllocations();
  }
  void TearDown() override {
    run.reset();
    EXPECT_EQ(platform::liveAllocations(), live);
  }

  platform::ScriptedHost& start(platform::Size size = {800, 600}, std::set<int> missing = {}) {
    run.reset();
    run = std::make_unique<ScriptedShell>(size, std::move(missing));
    host = run->host.get();
    return *host;
  }
  platform::ScriptedHost& startAndPaint(platform::Size size = {800, 600}) {
    start(size);
    EXPECT_TRUE(host->create());
    EXPECT_TRUE(host->paint());
    return *host;
  }
  void repaint() {
    host->invalidateAll(true);
    host->paint();
  }
  platform::Color at(int x, int y) const { return host->surface().pixel(x, y); }
  // The commands the window received from message `first` on, in order.
  std::vector<int> commandsSince(std::size_t first) const {
    std::vector<int> ids;
    const std::vector<platform::Message>& all = host->messages();
    for (std::size_t i = first; i < all.size(); ++i) {
      if (all[i].type == platform::Message::Type::kCommand) ids.push_back(all[i].command);
    }
    return ids;
  }

  app::Shell& shell() { return *run->shell; }
  const std::vector<int>& requestedBitmaps() const { return run->requestedBitmaps; }

  std::unique_ptr<ScriptedShell> run;
  platform::ScriptedHost* host = nullptr;
  std::int64_t live = 0;
};

}  // namespace testing_support
