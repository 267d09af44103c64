// The items of the " Processing" menu and " Debugging repeat ": each enters the pipeline at its stage.
#pragma once

#include <cstdint>

#include "app/model/shell.h"
#include "platform/window.h"

namespace app {

// " Processing Same Data": the current series again, with the noise it has.
void processSameData(Shell& shell, platform::Window& window);
// " Processing Next Data ": the whole pipeline.
void processNextData(Shell& shell, platform::Window& window);
// " More details": the current series again, in whichever results view is shown.
void moreDetails(Shell& shell, platform::Window& window);
// " Type more detales": the results drawn again over the old picture.
void typeMoreDetails(Shell& shell, platform::Window& window);
// " Fixed case" and " Unfixed case": a whole-pulse series of a given or a drawn count; neither moves a check
// mark nor resets the lost data.
void fixedCase(Shell& shell, platform::Window& window);
void unfixedCase(Shell& shell, platform::Window& window);
// " Debugging repeat ": the current series again with the tuple searches' traces shown.
void debuggingRepeat(Shell& shell, platform::Window& window);

// The Repeat items: the whole pipeline for another task, without moving the check mark and without reducing
// the required etalons.
void repeatWithTask(Shell& shell, platform::Window& window, std::uint16_t selectedTask);
template <std::uint16_t task>
void repeatTaskCommand(Shell& shell, platform::Window& window) {
  repeatWithTask(shell, window, task);
}

}  // namespace app
