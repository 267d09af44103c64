// The document of the main window: the etalon table, the current series and chain records, the etalon
// sequences, the required etalons, the pattern tuples and the times of the last simulation. Made at window
// creation, changed by the pipeline, the dialogs and the clicks, and released at window destruction.
#pragma once

#include <array>
#include <cstdint>

#include "app/model/pattern_tuples.h"
#include "app/settings/settings.h"
#include "engine/chains_header.h"
#include "engine/pulse_header.h"
#include "engine/series_header.h"
#include "simulation/simulation_times.h"

namespace app {

// The two etalon sequences (heap arrays through the allocation helper), with their allocated sizes.
struct EtalonSequences {
  std::uint16_t* etalonSequence = nullptr;
  std::uint16_t etalonSequenceSize = 0;
  std::uint16_t* pendingSequence = nullptr;
  std::uint16_t pendingSequenceSize = 0;
};

// The required etalons: the alphabet of the processing, as a list and as one flag per etalon.
struct RequiredEtalons {
  std::uint16_t* requiredList = nullptr;
  std::uint16_t requiredCount = 20;
  std::uint16_t requiredCapacity = 20;
  std::array<std::uint16_t, etalonsCount> requiredFlags{};
};

struct Document {
  std::array<engine::PulseHeader, etalonsCount> etalons{};  // index = etalon number - 1
  engine::SeriesHeader* lpSeriesHeader = nullptr;
  engine::ChainsHeader* lpChainsHeader = nullptr;
  EtalonSequences sequences;
  RequiredEtalons required;
  PatternTuples patternTuples;
  simulation::SimulationTimes simulationTimes;
};

// Rebuilds the required list from the flags, in ascending etalon order.
void rebuildRequiredList(RequiredEtalons& required);
// Writes the list from the flags as the rebuild does and returns how many etalons it wrote, leaving
// requiredCount alone; without a list it writes nothing and returns 0.
std::uint16_t writeRequiredList(RequiredEtalons& required);
// Number of required etalons by the flags.
std::uint16_t requiredFlagCount(const RequiredEtalons& required);

}  // namespace app
