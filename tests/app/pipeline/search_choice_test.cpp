#include "app/pipeline/search_choice.h"

#include <gtest/gtest.h>

#include "app/model/document.h"
#include "app/model/pattern_tuples.h"

namespace {

using app::Search;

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
  const Row rows[] = {
      {2, {EK, EK, EU, EU, EK, EK, EK, EK}},  {36, {TK, TK, TD, TD, TK, TK, TK, TD}},
      {40, {RK, RK, RU, RU, RK, RK, RK, RU}}, {1, {K, K, U, U, K, K, K, K}},
      {4, {K, K, U, U, K, K, K, K}},          {64, {K, K, U, U, K, K, K, K}},
  };
  for (const Row& row : rows) {
    for (int c = 0; c < 8; ++c) {
      EXPECT_EQ(app::chooseSearch(row.taskType, kSeriesTypes[c]), row.cells[c])
          << "task " << row.taskType << " series type " << kSeriesTypes[c];
    }
  }
}

class Candidates : public testing::Test {
 protected:
  void SetUp() override {
    required.requiredList = list;
    required.requiredCount = 3;
    tuples.selectedSubset = tuple;
    tuples.selectedSubsetCount = 2;
    tuples.selectedSubsetArraySize = lengths;
    tuples.selectedSubsetArray = rows;
    tuples.reservedSubsetsCount = 2;
  }
  std::uint16_t list[3] = {3, 7, 9};
  std::int32_t tuple[2] = {4, 5};
  std::int32_t row0[2] = {1, 2};
  std::int32_t row1[3] = {6, 7, 8};
  std::int32_t lengths[2] = {2, 3};
  std::int32_t* rows[2] = {row0, row1};
  app::RequiredEtalons required;
  app::PatternTuples tuples;
};

TEST_F(Candidates, EachFormTakesItsOwnArrays) {
  for (Search s : {K, U, EK, EU}) {
    const app::Candidates c = app::candidatesFor(s, required, tuples, 2);
    EXPECT_EQ(c.form, app::CandidateForm::kList);
    EXPECT_EQ(c.listCount, 3);
    EXPECT_EQ(c.list, list);
    EXPECT_EQ(c.tuple, nullptr);
    EXPECT_EQ(c.tuples, nullptr);
  }
  for (Search s : {TK, TD}) {
    const app::Candidates c = app::candidatesFor(s, required, tuples, 2);
    EXPECT_EQ(c.form, app::CandidateForm::kOneTuple);
    EXPECT_EQ(c.tupleLength, 2u);
    EXPECT_EQ(c.tuple, tuple);
    EXPECT_EQ(c.proceedingMode, 2);
    EXPECT_EQ(c.list, nullptr);
  }
  for (Search s : {RK, RU}) {
    const app::Candidates c = app::candidatesFor(s, required, tuples, 1);
    EXPECT_EQ(c.form, app::CandidateForm::kSeveralTuples);
    EXPECT_EQ(c.lengths, lengths);
    EXPECT_EQ(c.tuples, rows);
    EXPECT_EQ(c.tupleCount, 2u);
    EXPECT_EQ(c.proceedingMode, 1);
    EXPECT_EQ(c.tuple, nullptr);
  }
}

}  // namespace
