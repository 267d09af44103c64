// The engine's generator states are one state of the process, which every test of the binary shares. A test
// that makes etalons or series starts them where a fresh program has them, or puts them back where it found
// them for the tests after it.
#pragma once

#include "engine/engine_state.h"

namespace testing_support {

// The engine state of a program that has just started.
inline void resetEngineState() {
  engine::engineState() = engine::EngineState{};
}

// Keeps the generator states as they are at its making and puts them back at its end.
class KeptGeneratorStates {
 public:
  KeptGeneratorStates() : saved_(engine::engineState().seeds) {}
  ~KeptGeneratorStates() { engine::engineState().seeds = saved_; }
  KeptGeneratorStates(const KeptGeneratorStates&) = delete;
  KeptGeneratorStates& operator=(const KeptGeneratorStates&) = delete;

 private:
  engine::GeneratorStates saved_;
};

}  // namespace testing_support
