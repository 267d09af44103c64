/*
 * Checks engine::chooseSearch against a full expected table: for each listed task type and each of
 * the eight series types in kSeriesTypes, the chosen Search must equal the cell in the same
 * column, and a failure names both types.
 */
#include "engine/search_table.h"

#include <gtest/gtest.h>

namespace {

using engine::Search;

// Rows: the effective tasks; columns: the series types 1, 2, 4, 8, 16, 32, 36, 40.
constexpr std::uint16_t kSeriesTypes[] = {1, 2, 4, 8, 16, 32, 36, 40};

struct Row {
  std::uint16_t taskType;
  Search cells[8];
};

constexpr Search K = Search::kPulseEstKnownCount;
constexpr Search U = Search::kPulseEstUnknownCount;
constexpr Search EK = Search::kRecognizeEtalonKnownCount;
constexpr Search EU = Search::kRecognizeEtalonUnknownCount;
constexpr Search TK = Search::kTuplesEstKnownCount;
constexpr Search TD = Search::kTuplesDetection;
constexpr Search RK = Search::kRecognizeTupleKnownCount;
constexpr Search RU = Search::kRecognizeTupleUnknownCount;

TEST(SearchChoice, EveryCellOfTheTable) {
  // Tasks 1, 4 and 64 expect one shared row; series types 4 and 8 switch every row to its
  // unknown-count or detection choice, and series type 40 does so for tasks 36 and 40.
  const Row rows[] = {
      {2, {EK, EK, EU, EU, EK, EK, EK, EK}},  {36, {TK, TK, TD, TD, TK, TK, TK, TD}},
      {40, {RK, RK, RU, RU, RK, RK, RK, RU}}, {1, {K, K, U, U, K, K, K, K}},
      {4, {K, K, U, U, K, K, K, K}},          {64, {K, K, U, U, K, K, K, K}},
  };
  for (const Row& row : rows) {
    for (int c = 0; c < 8; ++c) {
      EXPECT_EQ(engine::chooseSearch(row.taskType, kSeriesTypes[c]), row.cells[c])
          << "task " << row.taskType << " series type " << kSeriesTypes[c];
    }
  }
}

}  // namespace
