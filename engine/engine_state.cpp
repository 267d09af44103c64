/*
 * Holds the one engine state of the process, made on first use.
 */
#include "engine/engine_state.h"

namespace engine {

EngineState& engineState() {
  static EngineState state;
  return state;
}

}  // namespace engine
