// The restoring error: how far the series restored from a chain of detected pulses lies from the noiseless
// series.
#pragma once

#include <cstdint>

#include "engine/chains_header.h"
#include "engine/series_header.h"

namespace platform {
class Window;
}

namespace simulation {

// One chain of pulses to restore, in walk order: etalon numbers (1-based, into the series' lpPulsesList),
// starts and kept ranges.
struct RestoredPulses {
  std::int32_t count = 0;
  const std::int16_t* etalons = nullptr;
  const std::int16_t* starts = nullptr;
  const std::int16_t* begins = nullptr;
  const std::int16_t* ends = nullptr;
};

// The sum over the series of (noiseless sample - restored sample)^2. The walk holds one current pulse: before
// its start nothing is restored, over its L samples its kept part, counted from the span's first sample, and
// at the span's last sample the next pulse becomes current. Pulses at least L apart are thus restored
// exactly at their starts. A pulse without an etalon (number 0, beyond the list, or an entry without
// samples) restores nothing over its span. Summed in 64 bits and saturated to 32.
std::int32_t restoreErrorOf(const engine::SeriesHeader& series, const RestoredPulses& pulses);

// The restoring error of the series' detected pulses (at most as many as its arrays hold). 0 without a
// series.
std::int32_t getSeriesRestoreError(platform::Window* owner, const engine::SeriesHeader* series);

// The same measure for pretender 0 of the chain record: its first wSeekingPulsesQuantity pulses, at most a
// row's length. 0 without either record.
std::int32_t getChainRestoreErrorCopy(platform::Window* owner, const engine::ChainsHeader* chains,
                                      const engine::SeriesHeader* series);

}  // namespace simulation
