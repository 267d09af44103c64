// Module-level state of the engine: the generator states, with the flat-etalon level, a constant, beside
// them. The debugging-repeat flag is not kept here: its owner passes it to the searches
// (engine/debug_repeat.h).
//
// The generator states start at fixed values and are only ever advanced by their own uses, so that every run
// of the program makes the same etalons and the same sequence of series, and the interactive runs and the
// simulation continue each other's sequences.
#pragma once

#include <cstdint>

namespace engine {

struct GeneratorStates {
  std::uint16_t seedCutBegin = 7737;
  std::uint16_t seedCutEnd = 3373;
  std::uint16_t seedPositions = 12345;
  std::uint16_t seedPulsesNumber = 13579;
  std::uint16_t seedSubset = 11357;
  std::uint16_t seedSubsetMultiple = 11357;
  std::uint16_t seedEtalonNoise = 123;
  std::uint16_t seedNoise = 10597;
};

// Level of the flat etalon and base of the amplitude of the single-period sine etalon.
constexpr std::int16_t rectangleLevel = 60;

struct EngineState {
  GeneratorStates seeds;
};

// The one engine state of the process.
EngineState& engineState();

}  // namespace engine
