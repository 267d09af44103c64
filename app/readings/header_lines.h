// The texts at the top of the results view: the run's names, the series parameters with the noise-to-signal
// ratios, the pulse counts and the true pulses.
#pragma once

#include <cstdint>
#include <string>

#include "app/readings/described_run.h"
#include "app/readings/series_measures.h"
#include "engine/chains_header.h"
#include "engine/series_header.h"

namespace app {

// True pulses listed in the pulses line before "...".
constexpr std::int32_t kTruePulsesListed = 19;

// " detection for series with known number of whole pulses "; a code without a name text leaves its place
// empty.
std::string runNamesLine(const engine::ChainsHeader& chains);
std::string seriesParametersLine(const engine::SeriesHeader& series, std::uint16_t displayAmplitude,
                                 const SeriesMeasures& measures);
std::string pulseCountsLine(const engine::SeriesHeader& series, const DescribedRun& run,
                            const engine::ChainsHeader& chains);
std::string truePulsesLine(const engine::SeriesHeader& series, const DescribedRun& run, bool showLetters);

// " Alphabet, 20 items " (" Alphabet, 1 item " for one), or " Alph: 20 " in a box narrower than 100.
std::string alphabetTitle(std::uint16_t requiredCount, std::int32_t alphabetWidth);

}  // namespace app
