// The owner of everything the shell keeps while the program runs: the settings, the document, the handles
// of the main window, the frame layout the last paint stored, and the state and stored rectangles of each
// view. main() makes one; each test makes its own. The handlers get it by reference; nothing of it lives in
// module-level storage.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "app/layout/frame_layout.h"
#include "app/model/document.h"
#include "app/model/params_header.h"
#include "app/model/subset_panel.h"
#include "app/model/view_records.h"
#include "app/settings/settings.h"
#include "engine/engine_state.h"
#include "platform/font.h"
#include "platform/surface.h"
#include "platform/window.h"
#include "simulation/restore_error_header.h"
#include "simulation/simulation_driver.h"

namespace app {

// The handles the main window holds for its whole life.
struct MainWindow {
  platform::Window* hMainWnd = nullptr;
  std::optional<platform::Font> hFont;  // the window font, set at creation
  std::optional<platform::Surface> hRestartBitmap;
  std::optional<platform::Surface> hExitBitmap;
  std::optional<platform::Surface> hNextBitmap;
  std::optional<platform::Surface> hSelectAllBitmap;
  std::optional<platform::Surface> hUnselectAllBitmap;
  platform::EditControl* hTminEdit = nullptr;  // owned by the window
};

// The state of a statistical simulation run. While it runs the window is busy: it shows the wait cursor and
// takes no command, key or click, so nothing re-enters the pipeline or frees a record the run works on.
struct SimulationState {
  bool busy = false;
  simulation::CalendarClock clock = nullptr;  // none: the calendar clock
  // Searching threads of the run, as SimulationInputs takes them: a test that fails allocations one by one
  // needs the single thread's fixed order.
  unsigned threads = 0;
};

struct Shell {
  Settings settings = initialSettings();
  Document document;
  // The generator states are one state of the process, which every shell's runs continue; the shell's code
  // reaches them only through this reference, which it hands to the pipeline; the simulation's makings
  // advance them as they stand, and it is handed only the noise state.
  engine::GeneratorStates& generatorStates = engine::engineState().seeds;
  MainWindow window;
  FrameLayout frame;
  SubsetPanel subsetPanel;
  ResultsView results;
  // The series-parameter panel's record, from the first " View series parameters..." until destruction.
  ParamsHeader* lpParamsHeader = nullptr;
  // The error record, from the first statistical simulation until destruction.
  simulation::RestoreErrorHeader* lpRestErrorHeader = nullptr;
  StatisticsView statistics;
  SimulationState simulation;
  SeriesParamsButtons paramsButtons;
  // The cursor a hover cursor of the panel replaced.
  platform::Cursor savedCursor = platform::Cursor::kArrow;
  // Messages being handled, nested sends included: the picture is checked against the state once the
  // outermost one has returned.
  std::int32_t messageDepth = 0;
  // While an outermost message from the user is handled: invalidates what the picture shows differently
  // since the message began (or since the last call), as the window does once the message has returned. A
  // command calls it (through repaintChangesSoFar) before it opens a box or a dialog, or starts a run, whose
  // loop paints meanwhile.
  std::function<void(platform::Window&)> repaintChanges;
};

// Runs a repaint of the changes so far where one is set (inside an outermost message from the user).
inline void repaintChangesSoFar(const std::function<void(platform::Window&)>& repaintChanges,
                                platform::Window& window) {
  if (repaintChanges) repaintChanges(window);
}
inline void repaintChangesSoFar(Shell& shell, platform::Window& window) {
  repaintChangesSoFar(shell.repaintChanges, window);
}

}  // namespace app
