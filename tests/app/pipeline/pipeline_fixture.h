// A started and painted shell at 800 x 600 for the pipeline's tests, with what a search leaves behind.
#pragma once

#include <vector>

#include "app/model/command_ids.h"
#include "engine/chains_header.h"
#include "engine/series_header.h"
#include "tests/support/shell_run.h"

namespace testing_support {

// What a search leaves in the records: the ranked costs and the detected pulses.
struct SearchOutcome {
  std::vector<std::int32_t> distances;
  std::vector<std::int16_t> estPositions;
  std::vector<std::int16_t> estNumbers;
  bool operator==(const SearchOutcome&) const = default;
};

inline SearchOutcome outcomeOf(const engine::ChainsHeader& chains, const engine::SeriesHeader& series) {
  SearchOutcome o;
  o.distances.assign(chains.distance, chains.distance + chains.wPretenders);
  o.estPositions.assign(series.lpEstPositions, series.lpEstPositions + series.wEstQuantity);
  o.estNumbers.assign(series.lpEstEtalonNumbers, series.lpEstEtalonNumbers + series.wEstQuantity);
  return o;
}

class PipelineRunTest : public ShellRun {
 protected:
  void startPainted() {
    startAndPaint();
    host->clearInvalidations();
    host->clearMessageBoxes();
  }
  engine::SeriesHeader& series() { return *shell().document.lpSeriesHeader; }
  engine::ChainsHeader& chains() { return *shell().document.lpChainsHeader; }
  // The outcome of the search run anew on the current series with a fresh chain record.
  template <class Run>
  SearchOutcome rerun(Run run) {
    engine::ChainsHeader* fresh = engine::getChainsHeader(nullptr, 10, series().wMaxPulses, nullptr);
    run(fresh);
    SearchOutcome o = outcomeOf(*fresh, series());
    engine::freeChainsHeader(nullptr, fresh);
    return o;
  }
};

}  // namespace testing_support
