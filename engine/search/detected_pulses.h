// Writing a run's detected pulses into the series record, from a chain or from a pretender of the record.
#pragma once

#include <cstdint>

#include "engine/chains_header.h"
#include "engine/series_header.h"

namespace engine::search {

// Writing the detected fields from a chain of K pulses held in four arrays.
void writeDetectedFields(SeriesHeader& series, std::int32_t K, const std::int16_t* etalons,
                         const std::int16_t* starts, const std::int16_t* begins, const std::int16_t* ends);

// Writing the detected fields from pretender `pretender` of the record, K pulses.
void writeDetectedFromPretender(SeriesHeader& series, const ChainsHeader& chains, std::uint16_t pretender,
                                std::int32_t K);

}  // namespace engine::search
