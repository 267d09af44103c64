// The internal commands the program sends to its own window: one table holds each command's id, its name
// and what it runs. The dispatch and the tests walk the same table; an id of the internal range without an
// entry does nothing.
#pragma once

#include <array>

#include "app/model/command_ids.h"
#include "app/model/shell.h"
#include "app/pipeline/pipeline.h"
#include "platform/window.h"

namespace app {

struct InternalCommand {
  int id;
  const char* name;
  void (*run)(Shell& shell, platform::Window& window);
};

extern const std::array<InternalCommand, 17> internalCommands;

// The entry of the id, or null.
const InternalCommand* findInternalCommand(int id);

// The pipeline's view of the shell.
PipelineContext pipelineRun(Shell& shell, platform::Window& window);

}  // namespace app
