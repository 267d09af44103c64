// What the results view shows of a search: the series' detected pulses and the chains they were read from,
// always of one search on the series on show.
#pragma once

#include "engine/chains_header.h"
#include "engine/series_header.h"

namespace app {

// No detection on show: the series' detected counts 0 and the chain record without pretenders. The run
// description stays.
void forgetDetection(engine::SeriesHeader& series, engine::ChainsHeader* chains);

// After a search: one that detected no pulse (a tuple recognition that recognised no tuple keeps the chains
// it offered) shows no chains either, so that the chain rows and the restore error agree with the detected
// pulses.
void keepChainsOnlyWithDetection(engine::SeriesHeader& series, engine::ChainsHeader* chains);

}  // namespace app
