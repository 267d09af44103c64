/*
 * Pins the series-type and task classification functions with tables, one row per code and one
 * column per predicate's expected answer. Each failing expectation streams the code or pair of
 * codes, so the message names its row.
 */
#include "app/settings/kinds.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(Kinds, EverySeriesTypeInOneTable) {
  struct Row {
    std::uint16_t type;
    bool tuple, lostData, drawsCount;
  };
  // Only 36 and 40 are tuple series; 2 and 8 have lost data; 4, 8 and 40 draw a pulse count.
  const Row rows[] = {
      {1, false, false, false},  {2, false, true, false},   {4, false, false, true},  {8, false, true, true},
      {16, false, false, false}, {32, false, false, false}, {36, true, false, false}, {40, true, false, true},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(app::isTupleSeries(r.type), r.tuple) << r.type;
    EXPECT_EQ(app::seriesTypeHasLostData(r.type), r.lostData) << r.type;
    EXPECT_EQ(app::seriesTypeDrawsPulseCount(r.type), r.drawsCount) << r.type;
  }
}

TEST(Kinds, EveryTaskInOneTable) {
  struct Row {
    std::uint16_t task;
    bool tuple, selectAll;
  };
  // Tuple tasks are 36 and 40; tasks 2, 4 and 64 have Select All.
  const Row rows[] = {{1, false, false}, {2, false, true},  {4, false, true},
                      {36, true, false}, {40, true, false}, {64, false, true}};
  for (const Row& r : rows) {
    EXPECT_EQ(app::isTupleTask(r.task), r.tuple) << r.task;
    EXPECT_EQ(app::taskHasSelectAll(r.task), r.selectAll) << r.task;
  }
}

TEST(Kinds, EffectiveTaskAndTheSearchForACountToBeFound) {
  struct Row {
    std::uint16_t selected, series, effective;
    bool countToBeFound;  // for the effective task on that series type
  };
  // Task 1 on series 36 or 40 becomes 36, and task 2 on them becomes 40; tasks 4 and 64 stay as
  // they are, e.g. {1, 40, 36, true}.
  const Row rows[] = {
      {1, 1, 1, false},  {1, 2, 1, false},    {1, 4, 1, true},     {1, 8, 1, true},   {1, 36, 36, false},
      {1, 40, 36, true}, {2, 36, 40, false},  {2, 40, 40, true},   {2, 8, 2, true},   {4, 40, 4, false},
      {4, 36, 4, false}, {64, 36, 64, false}, {64, 40, 64, false}, {64, 4, 64, true}, {2, 16, 2, false},
  };
  for (const Row& r : rows) {
    const std::uint16_t task = app::effectiveTask(r.selected, r.series);
    EXPECT_EQ(task, r.effective) << r.selected << " " << r.series;
    // Takes the task effectiveTask returned, so a wrong effective task can also change this
    // column.
    EXPECT_EQ(app::pulseCountToBeFound(task, r.series), r.countToBeFound) << r.selected << " " << r.series;
  }
}

}  // namespace
