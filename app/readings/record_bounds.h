// What the results view may read of the series and chain records. Counts stored in a record can outlast the
// arrays they count (a re-allocation that lowers the capacity keeps them, a failed search leaves them), so
// every reader takes its counts, indexes and etalons from here and never more than the arrays hold.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/chains_header.h"
#include "engine/pulse_header.h"
#include "engine/series_header.h"

namespace app {

// Samples of the series that can be read: its length, 0 without sample arrays.
std::int32_t readableSamples(const engine::SeriesHeader& series);

// One kind of pulse of the series (true or detected), with its count held to the per-pulse capacity.
struct PulseRows {
  std::int32_t count = 0;
  const std::int16_t* positions = nullptr;
  const std::int16_t* etalons = nullptr;
  const std::int16_t* begins = nullptr;
  const std::int16_t* ends = nullptr;
};
PulseRows truePulses(const engine::SeriesHeader& series);
PulseRows detectedPulses(const engine::SeriesHeader& series);

// Detected tuples, held to the per-pulse capacity.
std::int32_t detectedTupleCount(const engine::SeriesHeader& series);

// Stored pattern tuples that can be read (at most the rows the tuple block holds), 0 without the block; and
// the members of stored tuple i that its row holds.
std::int32_t storedTupleCount(const engine::SeriesHeader& series);
std::int32_t storedTupleLength(const engine::SeriesHeader& series, std::int32_t i);

// Members of the one pattern tuple inserted into the series, held to the per-pulse capacity.
std::int32_t patternTupleLength(const engine::SeriesHeader& series);

// 0-based first and last detected pulse of tuple i; none when either lies outside the detected pulses.
// A tuple whose last member comes before its first has no member.
struct TupleMembers {
  std::int32_t first = 0;
  std::int32_t last = 0;
};
std::optional<TupleMembers> detectedTuple(const engine::SeriesHeader& series, std::int32_t i);

// The etalon that number names in the series' etalon list, with samples; none for 0, for numbers beyond the
// list and for entries without samples.
const engine::PulseHeader* listedEtalon(const engine::SeriesHeader& series, std::int32_t number);

// The etalon with the 1-based number in the series' etalon list, or none.
const engine::PulseHeader* seriesEtalon(const engine::SeriesHeader* series, std::int32_t number);

// The letter shown for an etalon number: code 96 + number, so 1 is "a" and 0 "`"; numbers that give no
// printable character show "?".
char etalonLetter(std::int32_t number);

// Pretenders that can be read (at most the record's capacity), and the pulses of pretender r that its rows
// hold.
std::int32_t readablePretenders(const engine::ChainsHeader& chains);
std::int32_t pretenderPulses(const engine::ChainsHeader& chains, std::int32_t r);

// The pulses of pretender r as rows of etalon numbers, starts and kept ranges.
PulseRows pretenderRows(const engine::ChainsHeader& chains, std::int32_t r);

// Whether the chain record has a first row to read.
bool hasChainRows(const engine::ChainsHeader& chains);

// Kept range [b, c] of a pulse limited to the samples of its etalon; empty (b > c) when nothing is left.
struct KeptRange {
  std::int32_t b = 0;
  std::int32_t c = -1;
};
KeptRange keptSamples(std::int32_t begin, std::int32_t end, const engine::PulseHeader& etalon);

}  // namespace app
