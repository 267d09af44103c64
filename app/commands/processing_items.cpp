/*
 * Processing-menu handlers that set a settings field and then send a pipeline command back to the
 * window. Most go through runForProcessingResults, which selects the processing results view
 * first; moreDetails sends CM_PROCESS directly and leaves the shown results view as it is.
 */
#include "app/commands/processing_items.h"

#include "app/model/command_ids.h"

namespace app {
namespace {

void runForProcessingResults(Shell& shell, platform::Window& window, int command) {
  shell.settings.view.resultsView = RESULTS_PROCESSING;
  window.sendCommand(command);
}

// The series type is stored before CM_PROCESS_NEXT, so the whole pipeline runs with it.
void runWithSeriesType(Shell& shell, platform::Window& window, std::uint16_t seriesType) {
  shell.settings.task.seriesType = seriesType;
  runForProcessingResults(shell, window, CM_PROCESS_NEXT);
}

}  // namespace

void processSameData(Shell& shell, platform::Window& window) {
  runForProcessingResults(shell, window, CM_PROCESS);
}

void processNextData(Shell& shell, platform::Window& window) {
  runForProcessingResults(shell, window, CM_PROCESS_NEXT);
}

void moreDetails(Shell& /*shell*/, platform::Window& window) {
  window.sendCommand(CM_PROCESS);
}

// Only a redraw is sent, so nothing is processed again.
void typeMoreDetails(Shell& shell, platform::Window& window) {
  shell.settings.view.typeMoreDetails = 1;
  window.sendCommand(CM_REDRAW_RESULTS);
}

void fixedCase(Shell& shell, platform::Window& window) {
  runWithSeriesType(shell, window, SERIES_FIXED_WHOLE);
}

void unfixedCase(Shell& shell, platform::Window& window) {
  runWithSeriesType(shell, window, SERIES_UNFIXED_WHOLE);
}

void debuggingRepeat(Shell& shell, platform::Window& window) {
  // Set before CM_PROCESS, so the rerun sees the flag.
  shell.settings.view.debugRepeat.set = true;
  runForProcessingResults(shell, window, CM_PROCESS);
}

void repeatWithTask(Shell& shell, platform::Window& window, std::uint16_t selectedTask) {
  shell.settings.task.selectedTask = selectedTask;
  runForProcessingResults(shell, window, CM_PROCESS_NEXT);
}

}  // namespace app
