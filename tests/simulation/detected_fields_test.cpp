#include "simulation/detected_fields.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/series_header.h"
#include "simulation/simulation_run.h"

namespace {

using engine::SeriesHeader;
using simulation::kUnwrittenCount;
using simulation::kUnwrittenEntry;

// A record of N 300, L 20, Tmin 40, Tmax 60: per-pulse arrays of 8 entries.
struct Record {
  SeriesHeader* series = engine::getCutOffSeriesHeader(nullptr, 20, 20, 40, 60, 300, nullptr);
  ~Record() { engine::freeSeriesHeader(nullptr, series); }
  Record() = default;
  Record(const Record&) = delete;
  Record& operator=(const Record&) = delete;
};

std::vector<std::int16_t> entries(const std::int16_t* a, std::uint16_t count) {
  return {a, a + count};
}

TEST(DetectedFields, UnwrittenFieldsTakeThePreviousValuesAndWrittenOnesStay) {
  Record previous, current;
  SeriesHeader& p = *previous.series;
  SeriesHeader& s = *current.series;
  ASSERT_EQ(p.wMaxPulsesAlloc, 8);
  for (std::int16_t j = 0; j < 8; ++j) {
    p.lpEstPositions[j] = static_cast<std::int16_t>(100 + j);
    p.lpEstEtalonNumbers[j] = static_cast<std::int16_t>(j + 1);
    p.lpEstBegins[j] = j;
    p.lpEstEnds[j] = static_cast<std::int16_t>(19 - j);
    p.lpTupleFirst[j] = static_cast<std::int16_t>(2 * j);
    p.lpTupleLast[j] = static_cast<std::int16_t>(2 * j + 1);
  }
  p.wEstQuantity = 6;
  p.wTuplesQuantity = 3;
  p.wRecognizedSubset = 2;
  // Kept apart, the previous fields survive a change of the record itself.
  simulation::DetectedFields kept;
  kept.keep(p);
  p.lpEstPositions[5] = 0;
  p.wTuplesQuantity = 0;

  simulation::markUnwritten(s);
  EXPECT_EQ(s.wEstQuantity, kUnwrittenCount);
  EXPECT_EQ(entries(s.lpTupleLast, 8), std::vector<std::int16_t>(8, kUnwrittenEntry));
  // What this repeat's making and search wrote: two detected pulses, a zero among them, and the count.
  s.lpEstPositions[0] = 0;
  s.lpEstPositions[1] = 41;
  s.lpEstEtalonNumbers[0] = 0;
  s.wEstQuantity = 2;
  simulation::takeUnwrittenFrom(s, kept.view());

  EXPECT_EQ(s.wEstQuantity, 2);
  EXPECT_EQ(s.wTuplesQuantity, 3);
  EXPECT_EQ(s.wRecognizedSubset, 2);
  EXPECT_EQ(entries(s.lpEstPositions, 8), (std::vector<std::int16_t>{0, 41, 102, 103, 104, 105, 106, 107}));
  EXPECT_EQ(entries(s.lpEstEtalonNumbers, 8), (std::vector<std::int16_t>{0, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(entries(s.lpEstEnds, 8), (std::vector<std::int16_t>{19, 18, 17, 16, 15, 14, 13, 12}));
  EXPECT_EQ(entries(s.lpTupleFirst, 8), (std::vector<std::int16_t>{0, 2, 4, 6, 8, 10, 12, 14}));

  // From a record itself, the values it holds now.
  simulation::markUnwritten(s);
  simulation::takeUnwrittenFrom(s, simulation::detectedFieldsOf(p));
  EXPECT_EQ(s.lpEstPositions[5], 0);
  EXPECT_EQ(s.wTuplesQuantity, 0);
}

TEST(DetectedFields, TheMeasuresWaitOnlyWhereTheyWouldReadAnUnwrittenField) {
  Record record;
  SeriesHeader& s = *record.series;
  simulation::markUnwritten(s);
  const auto write = [&s](std::uint16_t count) {
    for (std::uint16_t j = 0; j < count; ++j) {
      for (std::int16_t* a : {s.lpEstPositions, s.lpEstEtalonNumbers, s.lpEstBegins, s.lpEstEnds}) a[j] = 1;
    }
  };
  const simulation::SearchOutcome seekingFour{0, 4};
  EXPECT_FALSE(simulation::measuresReadWrittenFields(s, seekingFour, 4));  // the count is unwritten
  s.wEstQuantity = 3;
  write(3);
  // The start errors read four detected starts, the fourth never written.
  EXPECT_FALSE(simulation::measuresReadWrittenFields(s, seekingFour, 4));
  EXPECT_TRUE(simulation::measuresReadWrittenFields(s, seekingFour, 3));
  EXPECT_TRUE(simulation::measuresReadWrittenFields(s, {0, 3}, 5));
  EXPECT_FALSE(simulation::measuresReadWrittenFields(s, {0, kUnwrittenCount}, 3));
  s.lpEstEnds[2] = kUnwrittenEntry;  // read by the restoring error
  EXPECT_FALSE(simulation::measuresReadWrittenFields(s, {0, 3}, 3));
}

}  // namespace
