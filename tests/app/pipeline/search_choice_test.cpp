/*
 * Tests that candidatesFor picks the engine's candidate form by search kind and fills it from the
 * caller's arrays by pointer, leaving the fields of the other forms null. The list searches take
 * the required etalon list and its count. The one-tuple searches take the selected subset and the
 * proceeding mode. The several-tuple searches take the row pointers, their lengths and the
 * proceeding mode.
 */
#include "app/pipeline/search_choice.h"

#include <gtest/gtest.h>

#include "app/model/document.h"
#include "app/model/pattern_tuples.h"

namespace {

using engine::Search;

// The arrays are members, so equality of pointers shows that the candidates refer to these same
// arrays.
class Candidates : public testing::Test {
 protected:
  void SetUp() override {
    // The counts match the array sizes: 3 required etalons, a selected subset of 2, and 2 reserved
    // rows of lengths 2 and 3.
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
  for (Search s : {Search::kPulseEstKnownCount, Search::kPulseEstUnknownCount,
                   Search::kRecognizeEtalonKnownCount, Search::kRecognizeEtalonUnknownCount}) {
    // The last argument is the proceeding mode; 2 here and 1 below show it is passed through.
    const engine::Candidates c = app::candidatesFor(s, required, tuples, 2);
    EXPECT_EQ(c.form, engine::CandidateForm::kList);
    EXPECT_EQ(c.listCount, 3);
    EXPECT_EQ(c.list, list);
    EXPECT_EQ(c.tuple, nullptr);
    EXPECT_EQ(c.tuples, nullptr);
  }
  for (Search s : {Search::kTuplesEstKnownCount, Search::kTuplesDetection}) {
    const engine::Candidates c = app::candidatesFor(s, required, tuples, 2);
    EXPECT_EQ(c.form, engine::CandidateForm::kOneTuple);
    EXPECT_EQ(c.tupleLength, 2u);
    EXPECT_EQ(c.tuple, tuple);
    EXPECT_EQ(c.proceedingMode, 2);
    EXPECT_EQ(c.list, nullptr);
  }
  for (Search s : {Search::kRecognizeTupleKnownCount, Search::kRecognizeTupleUnknownCount}) {
    const engine::Candidates c = app::candidatesFor(s, required, tuples, 1);
    EXPECT_EQ(c.form, engine::CandidateForm::kSeveralTuples);
    EXPECT_EQ(c.lengths, lengths);
    EXPECT_EQ(c.tuples, rows);
    EXPECT_EQ(c.tupleCount, 2u);
    EXPECT_EQ(c.proceedingMode, 1);
    EXPECT_EQ(c.tuple, nullptr);
  }
}

}  // namespace
