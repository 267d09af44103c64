/*
 * Builds the text block under the results graphs and the two measures it prints. Detected pulses
 * are listed plainly or in tuples, and each list is cut off with " ... " after a fixed count.
 * Chain rows and the true-series row share rowHead and rowPositions, so their columns line up.
 * getChainRestoreError feeds samples in ascending order through ChainRestorer, which keeps its
 * place between calls. drawResultsTexts stacks the lines one lineHeight apart.
 */
#include "app/views/results/results_texts.h"

#include "app/readings/record_bounds.h"
#include "app/readings/text_format.h"
#include "engine/wrapping.h"
#include "platform/text_format.h"

namespace app {
namespace {

using platform::Point;

// Entries listed before " ... ": nine detected pulses, nineteen positions of a row, tuples starting within
// the first nineteen pulses.
constexpr std::int32_t kDetectedListed = 9;
constexpr std::int32_t kRowPositionsListed = 19;
constexpr std::int32_t kTupleStartsListed = 19;

// Writes the position, then the etalon letter, then the kept range, so position 120 with range
// 3..40 and no letter gives "120[3..40]".
void appendDetectedPulse(std::string& line, const PulseRows& pulses, std::int32_t k, bool letters,
                         bool keptRanges) {
  platform::appendFormatted(line, "%d", pulses.positions[k]);
  if (letters) platform::appendFormatted(line, "%c", etalonLetter(pulses.etalons[k]));
  if (keptRanges) platform::appendFormatted(line, "[%d..%d]", pulses.begins[k], pulses.ends[k]);
}

// Tuples that detectedTuple cannot give are skipped. Listing stops at the first tuple whose first
// pulse index is 19 or more, so every later tuple is dropped with it. A two-pulse tuple adds " {a
// b} ", where a and b are the pulses' entries.
void appendTuples(std::string& line, bool letters, bool keptRanges, const engine::SeriesHeader& series) {
  const PulseRows pulses = detectedPulses(series);
  const std::int32_t tuples = detectedTupleCount(series);
  for (std::int32_t i = 0; i < tuples; ++i) {
    const std::optional<TupleMembers> tuple = detectedTuple(series, i);
    if (!tuple) continue;
    if (tuple->first >= kTupleStartsListed) {
      line += " ... ";
      return;
    }
    line += " {";
    for (std::int32_t k = tuple->first; k <= tuple->last; ++k) {
      appendDetectedPulse(line, pulses, k, letters, keptRanges);
      line += ' ';
    }
    // The closing brace takes the place of the blank after the last member (of the brace of an empty tuple).
    line.pop_back();
    line += "} ";
  }
}

void appendPlainPulses(std::string& line, bool letters, bool keptRanges, const engine::SeriesHeader& series) {
  const PulseRows pulses = detectedPulses(series);
  // Each entry is preceded by one blank, and " ... " replaces the tenth and later entries, so
  // exactly nine pulses end without it.
  for (std::int32_t i = 0; i < pulses.count; ++i) {
    if (i >= kDetectedListed) {
      line += " ... ";
      return;
    }
    line += ' ';
    appendDetectedPulse(line, pulses, i, letters, keptRanges);
  }
}

// Up to nineteen entries, each led by two blanks and with a blank after its kept range.
std::string rowPositions(const PulseRows& pulses, bool letters, bool keptRanges) {
  std::string text;
  for (std::int32_t k = 0; k < pulses.count; ++k) {
    if (k >= kRowPositionsListed) {
      text += " ... ";
      break;
    }
    platform::appendFormatted(text, "  %d", pulses.positions[k]);
    if (letters) platform::appendFormatted(text, "%c", etalonLetter(pulses.etalons[k]));
    if (keptRanges) platform::appendFormatted(text, " [%d..%d] ", pulses.begins[k], pulses.ends[k]);
  }
  return text;
}

// The row number fills two columns and the cost seven, so number 3 and cost 1500 give " 3. ", then
// two blanks, then "   1500". The letter sits between them only for a described recognition.
std::string rowHead(const DescribedRun& run, std::int32_t number, std::int32_t firstEtalon,
                    std::int32_t cost) {
  std::string text;
  platform::appendFormatted(text, "%2d. ", number);
  if (run.describedRecognition()) platform::appendFormatted(text, " %c ", etalonLetter(firstEtalon));
  platform::appendFormatted(text, "  %7d", cost);
  return text;
}

// Sample t of the series restored from a chain: each pulse fills the span of a whole etalon from its start,
// with its etalon's samples inside its kept range and 0 outside; the next pulse becomes current when the
// span ends. A pulse whose span the walk has passed before reaching it stops the restoring there.
class ChainRestorer {
 public:
  ChainRestorer(const engine::ChainsHeader& chains, const engine::SeriesHeader& series)
      : series_(series), L_(series.wImpulseSize) {
    if (!hasChainRows(chains)) return;
    rows_ = pretenderRows(chains, 0);
    // Only the first wSeekingPulsesQuantity pulses of the best pretender are restored, and never
    // more than wMaxPulses.
    rows_.count = std::min<std::int32_t>(chains.wSeekingPulsesQuantity, chains.wMaxPulses);
  }

  // t must rise by one per call, since j_ and current_ carry over. With start 10 and L_ 4, t
  // 10..13 return samples 0..3, and t 13 moves on to the next pulse. If that pulse starts at 5,
  // every later t exceeds 5+3 and returns 0.
  std::int32_t next(std::int32_t t) {
    if (current_ >= rows_.count) return 0;
    const std::int32_t start = rows_.positions[current_];
    if (t < start || t > start + L_ - 1) return 0;
    const std::int32_t value = keptSample(j_);
    ++j_;
    if (t == start + L_ - 1) {
      ++current_;
      j_ = 0;
    }
    return value;
  }

 private:
  std::int32_t keptSample(std::int32_t j) const {
    const engine::PulseHeader* etalon = listedEtalon(series_, rows_.etalons[current_]);
    // An etalon number that listedEtalon cannot resolve restores zeros over the whole span.
    if (etalon == nullptr) return 0;
    const KeptRange kept = keptSamples(rows_.begins[current_], rows_.ends[current_], *etalon);
    return j >= kept.b && j <= kept.c ? etalon->lpData[j] : 0;
  }

  const engine::SeriesHeader& series_;
  PulseRows rows_;
  std::int32_t L_;
  std::int32_t current_ = 0;
  std::int32_t j_ = 0;
};

}  // namespace

std::string detectedPulsesLine(const DescribedRun& run, bool showLetters,
                               const engine::SeriesHeader& series) {
  std::string line;
  const std::int32_t detected = detectedPulses(series).count;
  platform::appendFormatted(line, "Detected %d", detected);
  // The count in parentheses appears only when wEstQuantity and wImpulseQuantity differ.
  if (series.wEstQuantity != series.wImpulseQuantity)
    platform::appendFormatted(line, " (%d)", series.wImpulseQuantity);
  line += detected == 1 ? " pulse: " : " pulses: ";
  if (run.tupleForm()) {
    appendTuples(line, showLetters, run.keptRanges(), series);
  } else {
    appendPlainPulses(line, showLetters, run.keptRanges(), series);
  }
  return line;
}

bool chainRowsCarryLetters(const DescribedRun& run, bool showLetters) {
  return run.described ? run.task == TASK_JOINT_DETECTION : showLetters;
}

TableRow chainsTableHeading(const DescribedRun& run, bool rowLetters) {
  TableRow row{" n ", "  positions"};
  // For a described recognition the first column reads " n et  measure ".
  if (run.describedRecognition()) row.first += "et ";
  row.first += " measure ";
  if (rowLetters) row.second += " and names";
  row.second += " of etalons in series";
  return row;
}

TableRow chainRow(const DescribedRun& run, bool rowLetters, const engine::ChainsHeader& chains,
                  std::int32_t r) {
  const PulseRows pulses = pretenderRows(chains, r);
  // Rows are numbered from 1, and pretender r's first etalon and its distance fill the head.
  return TableRow{rowHead(run, r + 1, chains.pulsesList[r][0], chains.distance[r]),
                  rowPositions(pulses, rowLetters, run.keptRanges())};
}

TableRow trueSeriesRow(const DescribedRun& run, bool rowLetters, const engine::SeriesHeader& series) {
  const PulseRows pulses = truePulses(series);
  const bool hasFirst = series.lpEtalonNumbers != nullptr && series.wMaxPulsesAlloc > 0;
  // The first etalon is 0 when no etalon numbers are allocated, and this row is numbered 0.
  const std::int32_t firstEtalon = hasFirst ? series.lpEtalonNumbers[0] : 0;
  return TableRow{rowHead(run, 0, firstEtalon, getTrueSeriesMeasure(series)),
                  rowPositions(pulses, rowLetters, run.keptRanges())};
}

std::int32_t getChainRestoreError(const engine::ChainsHeader& chains, const engine::SeriesHeader& series) {
  const std::int32_t n = readableSamples(series);
  std::int32_t error = 0;
  // next is called for every t from 0 upward, as ChainRestorer requires.
  ChainRestorer restorer(chains, series);
  for (std::int32_t t = 0; t < n; ++t) {
    const std::int32_t d = series.lpPureData[t] - restorer.next(t);
    error = engine::wrapAdd(error, engine::wrapMul(d, d));
  }
  return error;
}

std::int32_t getTrueSeriesMeasure(const engine::SeriesHeader& series) {
  const std::int32_t n = readableSamples(series);
  const PulseRows pulses = truePulses(series);
  std::int32_t cost = 0;
  for (std::int32_t p = 0; p < pulses.count; ++p) {
    const engine::PulseHeader* etalon = listedEtalon(series, pulses.etalons[p]);
    if (etalon == nullptr) continue;
    const KeptRange kept = keptSamples(pulses.begins[p], pulses.ends[p], *etalon);
    for (std::int32_t j = kept.b; j <= kept.c; ++j) {
      const std::int32_t t = pulses.positions[p] + j;
      if (t < 0 || t >= n) continue;
      const std::int32_t e = etalon->lpData[j];
      // e·(e - 2y) equals (y - e)² - y², so the cost is the squared residual of the kept samples
      // less their squared observed values; e 3 and y 2 add -3. Samples outside 0..n-1 are
      // skipped.
      cost = engine::wrapAdd(cost, engine::wrapMul(e, e - 2 * series.lpNoisyData[t]));
    }
  }
  return cost;
}

void drawResultsTexts(PaintContext& paint, std::int32_t x, std::int32_t y, bool showLetters,
                      const engine::ChainsHeader& chains, const engine::SeriesHeader& series) {
  platform::DeviceContext& dc = paint.dc;
  const std::int32_t lh = paint.lineHeight;
  const DescribedRun run = describedRun(chains);
  const bool rowLetters = chainRowsCarryLetters(run, showLetters);
  const auto drawRow = [&](const TableRow& row, std::int32_t top) {
    dc.textOut(Point{x, top}, row.first);
    dc.textOut(Point{x + kSecondColumnOffset, top}, row.second);
  };
  std::int32_t dy = 0;
  dc.textOut(Point{x, y + dy}, detectedPulsesLine(run, showLetters, series));
  dy += lh;
  std::string restore;
  platform::appendFormatted(restore, "Restore Error %d. ", getChainRestoreError(chains, series));
  dc.textOut(Point{x, y + dy}, restore);
  dy += lh;
  drawRow(chainsTableHeading(run, rowLetters), y + dy);
  // One spare pixel below the heading.
  dy += lh + 1;
  // At most kChainRowsShown rows, and none without chain rows.
  const std::int32_t rows = hasChainRows(chains) ? std::min(readablePretenders(chains), kChainRowsShown) : 0;
  for (std::int32_t r = 0; r < rows; ++r, dy += lh) drawRow(chainRow(run, rowLetters, chains, r), y + dy);
  // A gap of a quarter line, rounded up, before the true row: lh 14 gives 4.
  dy += (lh + 3) / 4;
  drawRow(trueSeriesRow(run, rowLetters, series), y + dy);
}

}  // namespace app
