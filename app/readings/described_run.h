// The kind of the run the results view shows, as the run description of the chain record states it; the
// current task and series-type settings play no part.
#pragma once

#include <cstdint>

#include "app/settings/kinds.h"
#include "engine/chains_header.h"

namespace app {

struct DescribedRun {
  bool described = false;  // the run description was recorded (state above 1)
  std::uint16_t task = 0;
  std::uint16_t seriesType = 0;

  // Detected pulses are listed in tuples for a tuple task on a tuple series type.
  bool tupleForm() const { return isTupleTask(task) && isTupleSeries(seriesType); }
  // Kept ranges follow the positions on the series types of cut pulses.
  bool keptRanges() const { return seriesTypeHasLostData(seriesType); }
  bool describedRecognition() const { return described && task == TASK_RECOGNITION; }
};

inline DescribedRun describedRun(const engine::ChainsHeader& chains) {
  return DescribedRun{chains.wHeaderState > 1, chains.wTaskType, chains.wSeriesType};
}

}  // namespace app
