// The text block under the results graphs: the detected pulses or tuples, the restore error of the best
// chain, the ranked chains with their costs and a last row with the true configuration of the series and its
// own cost. The lines are composed by pure functions and drawn one text output each.
#pragma once

#include <cstdint>
#include <string>

#include "app/drawing/paint_context.h"
#include "app/readings/described_run.h"
#include "engine/chains_header.h"
#include "engine/series_header.h"

namespace app {

// Chain rows shown: at most this many pretenders.
constexpr std::int32_t kChainRowsShown = 6;
// Distance of the table's second column from its first.
constexpr std::int32_t kSecondColumnOffset = 100;

// "Detected 5 (6) pulses: " and the detected pulses, in tuples for a tuple run.
std::string detectedPulsesLine(const DescribedRun& run, bool showLetters, const engine::SeriesHeader& series);

// A line of the chains table: its first and its second column.
struct TableRow {
  std::string first;
  std::string second;
  bool operator==(const TableRow&) const = default;
};

// Positions in chain rows carry letters for a described joint detection, or, for a run not described, when
// the view shows letters.
bool chainRowsCarryLetters(const DescribedRun& run, bool showLetters);
TableRow chainsTableHeading(const DescribedRun& run, bool rowLetters);
TableRow chainRow(const DescribedRun& run, bool rowLetters, const engine::ChainsHeader& chains,
                  std::int32_t r);
TableRow trueSeriesRow(const DescribedRun& run, bool rowLetters, const engine::SeriesHeader& series);

// The squared distance between the noiseless series and the series restored from the best pretender's first
// wSeekingPulsesQuantity pulses (signed 32-bit, wrapping).
std::int32_t getChainRestoreError(const engine::ChainsHeader& chains, const engine::SeriesHeader& series);
// The least-squares cost of the true pulses' kept parts against the observed series, the measure by which
// the searches rank their chains (signed 32-bit, wrapping).
std::int32_t getTrueSeriesMeasure(const engine::SeriesHeader& series);

// The block with its first column at x and its first line at y.
void drawResultsTexts(PaintContext& paint, std::int32_t x, std::int32_t y, bool showLetters,
                      const engine::ChainsHeader& chains, const engine::SeriesHeader& series);

}  // namespace app
