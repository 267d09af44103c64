/*
 * Checks how the engine builds, reshapes and frees a series record, and how it stores tuples in
 * it. getCutOffSeriesHeader makes a record, or reshapes the one passed in. It keeps the single
 * data block when the new length and pulse capacity fit, and otherwise replaces it.
 * addSelectedSubsetToSeriesHeader writes the pattern tuple, addSomeSelectedSubsetToSeriesHeader
 * writes the stored tuple rows, and getRequiredList makes a numbered list. Each fixture test
 * starts from the default record and must end with freeSeriesHeader returning 1 and the live
 * allocation count back at its start. Failures are forced with AllocationFailure, and the message
 * boxes they raise are captured.
 */
#include "engine/series_header.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/allocation.h"
#include "tests/support/message_recorder.h"

namespace {

using engine::SeriesHeader;
using testing::ElementsAre;
using testing_support::AllocationFailure;
using testing_support::MessageRecorder;

// Copies the pattern tuple, which has wSelectedSubsetSize members at lpSelectedSubset, so it can
// be compared whole with gmock matchers.
std::vector<std::int16_t> tupleOf(const SeriesHeader& r) {
  return std::vector<std::int16_t>(r.lpSelectedSubset, r.lpSelectedSubset + r.wSelectedSubsetSize);
}

// A record of the default series (N 1200, L 20, Tmin 40, Tmax 181, 20 etalons) that the test frees.
class SeriesRecord : public testing::Test {
 protected:
  // Takes the live allocation count before the record exists, so TearDown can tell that every
  // block made during the test, the record's own included, was freed again.
  void SetUp() override {
    live_ = platform::liveAllocations();
    // The null last argument asks for a new record rather than reshaping an existing one.
    record = engine::getCutOffSeriesHeader(nullptr, 20, 20, 40, 181, 1200, nullptr);
    ASSERT_NE(record, nullptr);
  }
  void TearDown() override {
    // Tests whose resize fails leave record null and then build a fresh one, so this frees a live
    // record and the count check catches any block a path forgot.
    EXPECT_EQ(engine::freeSeriesHeader(nullptr, record), 1);
    EXPECT_EQ(platform::liveAllocations(), live_);
  }
  // Reshapes the current record and stores whatever comes back, which is null after a refused or
  // failed resize; callers assert on the result before touching record.
  SeriesHeader* resize(std::uint16_t a, std::uint16_t L, std::uint16_t Tmin, std::uint16_t Tmax,
                       std::uint32_t N) {
    record = engine::getCutOffSeriesHeader(nullptr, a, L, Tmin, Tmax, N, record);
    return record;
  }
  // Stores a pattern tuple of 32-bit members; mode and position land in wSubsetEmployment and
  // wSubsetInitPosition, as later tests check.
  void storeTuple(std::vector<std::int32_t> members, std::uint16_t mode = 3, std::uint16_t position = 2) {
    EXPECT_EQ(
        engine::addSelectedSubsetToSeriesHeader(
            nullptr, members.data(), static_cast<std::uint16_t>(members.size()), mode, position, record),
        1);
  }

  SeriesHeader* record = nullptr;

 private:
  std::int64_t live_ = 0;
};

// Worked limits: wMinPulses 6 is (1200 + 20 - 1) / 181 rounded down, and wMaxPulses 30 is (1200 -
// 20 + 40) / 40 rounded down, the same divisions the later tests' comments use; wMaxPulsesAlloc
// records 30 as the capacity the block was sized for.
TEST_F(SeriesRecord, FreshRecordHasTheLimitsAndOneZeroedBlockInRecordOrder) {
  EXPECT_EQ(record->dwMaxSeriesSize, 1200u);
  EXPECT_EQ(record->dwSeriesSize, 1200u);
  EXPECT_EQ(record->wMinPulses, 6);
  EXPECT_EQ(record->wMaxPulses, 30);
  EXPECT_EQ(record->wMaxPulsesAlloc, 30);
  EXPECT_EQ(record->wMinInterval, 40);
  EXPECT_EQ(record->wMaxInterval, 181);
  EXPECT_EQ(record->wMaxPulsesList, 20);
  EXPECT_EQ(record->wPulsesListSize, 20);
  // All arrays live in one block that starts at lpPureData, so each array's offset from it shows
  // the layout.
  const std::int16_t* block = record->lpPureData;
  const std::int16_t* const arrays[] = {
      record->lpNoisyData,    record->lpEtalonNumbers, record->lpEstEtalonNumbers, record->lpPositions,
      record->lpEstPositions, record->lpMinPositions,  record->lpMaxPositions,     record->lpBegins,
      record->lpEnds,         record->lpEstBegins,     record->lpEstEnds,          record->lpSelectedSubset,
      record->lpTupleFirst,   record->lpTupleLast};
  std::vector<std::ptrdiff_t> offsets;
  for (const std::int16_t* array : arrays) offsets.push_back(array - block);
  // Two arrays of N = 1200 samples come first, then 13 arrays of wMaxPulsesAlloc = 30 entries
  // each, from lpEtalonNumbers to lpTupleLast.
  EXPECT_THAT(offsets, ElementsAre(1200, 2400, 2430, 2460, 2490, 2520, 2550, 2580, 2610, 2640, 2670, 2700,
                                   2730, 2760));
  // 2790 = 2 * 1200 + 13 * 30, the whole block; a fresh block is zero from end to end.
  for (int i = 0; i < 2790; ++i) ASSERT_EQ(block[i], 0) << i;
  // The etalon pointer list has wMaxPulsesList = 20 entries, all null until filled.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(record->lpPulsesList[i], nullptr);
  EXPECT_EQ(record->wSelectedSubsetSize, 0);
  // No stored tuple rows exist until addSomeSelectedSubsetToSeriesHeader makes them.
  EXPECT_EQ(record->selectedSubsetSize, nullptr);
}

TEST_F(SeriesRecord, ShortSeriesHasAtLeastOnePulse) {
  // A series of 100 samples is shorter than one Tmax of 181, so the division for the minimum gives
  // 0 and the record raises it to 1.
  ASSERT_NE(resize(20, 20, 40, 181, 100), nullptr);
  EXPECT_EQ(record->wMinPulses, 1);  // 119 / 181 = 0
  // (100 - 20 + 40) / 40 = 3.
  EXPECT_EQ(record->wMaxPulses, 3);
}

TEST_F(SeriesRecord, ShorterSeriesKeepsTheBlockAndClearsOnlyTheEtalonPointers) {
  // Remembered to show that the block is kept: a length of 600 fits in the 1200 already allocated,
  // and 15 pulses fit in the 30.
  const std::int16_t* block = record->lpPureData;
  record->lpPureData[5] = 77;
  record->lpPositions[29] = 1111;
  record->wEstQuantity = 9;
  engine::PulseHeader etalon;
  // A stack PulseHeader placed in the list; the resize is expected to clear this pointer, so the
  // list does not hold a stack address after the test.
  record->lpPulsesList[19] = &etalon;
  ASSERT_NE(resize(20, 20, 40, 181, 600), nullptr);
  EXPECT_EQ(record->lpPureData, block);
  // dwMaxSeriesSize stays the capacity, 1200, while dwSeriesSize takes the new length.
  EXPECT_EQ(record->dwMaxSeriesSize, 1200u);
  EXPECT_EQ(record->dwSeriesSize, 600u);
  // (600 - 20 + 40) / 40 = 15.5, rounded down; wMaxPulsesAlloc keeps the block's capacity of 30.
  EXPECT_EQ(record->wMaxPulses, 15);
  EXPECT_EQ(record->wMaxPulsesAlloc, 30);
  // Samples, positions and detected counts survive a resize that keeps the block; only the etalon
  // pointers are reset.
  EXPECT_EQ(record->lpPureData[5], 77);
  EXPECT_EQ(record->lpPositions[29], 1111);
  EXPECT_EQ(record->wEstQuantity, 9);
  EXPECT_EQ(record->lpPulsesList[19], nullptr);
}

TEST_F(SeriesRecord, MoreEtalonsGrowThePointerList) {
  const std::int16_t* block = record->lpPureData;
  // a = 25 is above the list's 20 entries, so only the pointer list is replaced and the data block
  // stays.
  ASSERT_NE(resize(25, 20, 40, 181, 1200), nullptr);
  EXPECT_EQ(record->lpPureData, block);
  EXPECT_EQ(record->wMaxPulsesList, 25);
  for (int i = 0; i < 25; ++i) EXPECT_EQ(record->lpPulsesList[i], nullptr);
  // Asking for 12 afterwards keeps the 25-entry list as capacity and sets only wPulsesListSize.
  ASSERT_NE(resize(12, 20, 40, 181, 1200), nullptr);
  EXPECT_EQ(record->wMaxPulsesList, 25);
  EXPECT_EQ(record->wPulsesListSize, 12);
}

TEST_F(SeriesRecord, GrowingKeepsThePatternTupleAndTheDetectedCounts) {
  storeTuple({4, 9, 1, 2}, 5, 3);
  record->lpPureData[0] = 5;
  record->wEstQuantity = 7;
  record->wTuplesQuantity = 2;
  record->wImpulseQuantity = 8;
  // Tmin 20 raises the pulse capacity to (1200 - 20 + 20) / 20 = 60, above 30, so a new zeroed
  // block replaces the old one.
  ASSERT_NE(resize(20, 20, 20, 181, 1200), nullptr);  // u 60
  EXPECT_EQ(record->wMaxPulsesAlloc, 60);
  // The sample written before is gone, because the new block starts at zero.
  EXPECT_EQ(record->lpPureData[0], 0);
  // The pattern tuple, its mode and position, and the counts 7, 2 and 8 are carried into the new
  // block, since all fit in 60.
  EXPECT_THAT(tupleOf(*record), ElementsAre(4, 9, 1, 2));
  EXPECT_EQ(record->wSubsetEmployment, 5);
  EXPECT_EQ(record->wSubsetInitPosition, 3);
  EXPECT_EQ(record->wEstQuantity, 7);
  EXPECT_EQ(record->wTuplesQuantity, 2);
  EXPECT_EQ(record->wImpulseQuantity, 8);
}

TEST_F(SeriesRecord, ShrinkingCapacityKeepsWhatFitsAndResetsTheCounts) {
  // Twenty members, more than the 13 that the resize below allows.
  storeTuple({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}, 4, 1);
  // All three counts set here exceed 13.
  record->wEstQuantity = 25;
  record->wTuplesQuantity = 21;
  record->wImpulseQuantity = 24;
  // A longer series with fewer possible pulses: u = (1300 - 20 + 100) / 100 = 13.
  ASSERT_NE(resize(20, 20, 100, 181, 1300), nullptr);
  // 1300 exceeds the block's 1200, so a new block is made even though the pulse capacity shrinks.
  EXPECT_EQ(record->dwMaxSeriesSize, 1300u);
  EXPECT_EQ(record->wMaxPulsesAlloc, 13);
  EXPECT_EQ(record->wMaxPulses, 13);
  // The block ends right after lpTupleLast: 2 * 1300 samples plus 13 arrays of 13 entries.
  EXPECT_EQ(record->lpTupleLast + 13 - record->lpPureData, 2 * 1300 + 13 * 13);
  // The tuple is cut to its first 13 members.
  EXPECT_THAT(tupleOf(*record), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13));
  EXPECT_EQ(record->wSubsetEmployment, 4);
  EXPECT_EQ(record->wSubsetInitPosition, 1);
  // These counts, all above the new capacity, come back as 0, unlike the smaller counts the
  // growing test kept.
  EXPECT_EQ(record->wEstQuantity, 0);
  EXPECT_EQ(record->wTuplesQuantity, 0);
  EXPECT_EQ(record->wImpulseQuantity, 0);
}

// Failed allocations of a resize: the message is shown while the old record is still whole (a paint of the
// open box may read it), then the record is freed and none returned.
TEST_F(SeriesRecord, FailedResizeReportsWhileTheRecordIsWholeThenFreesIt) {
  struct Case {
    std::uint16_t a;
    std::uint32_t N;
    std::uint64_t failing;  // 2: the pointer list after a new data block was obtained
    const char* text;
  };
  // First case: N 2000 needs a new data block, and that allocation fails first. Second case: only
  // a = 30 outgrows the 20-entry list, so the list is the first allocation. Third case: both grow;
  // the block is obtained and the list fails.
  const Case cases[] = {
      {20, 2000, 1, "Нет памяти для newSeriesHeader->lpPureData!"},
      {30, 1200, 1, "Нет памяти для newSeriesHeader->lpPulsesList!"},
      {30, 2000, 2, "Нет памяти для newSeriesHeader->lpPulsesList!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A marker in the old record's last sample, read back from inside the handler.
    record->lpPureData[1199] = 42;
    std::vector<std::string> texts;
    std::vector<std::string> captions;
    std::vector<int> seen;
    // Kept because record itself is overwritten by the call's result.
    SeriesHeader* const old = record;
    const std::int16_t* const oldBlock = record->lpPureData;
    // The handler captures locals by reference, so it is swapped back right after the call; it
    // checks that the old record's block and capacities are unchanged while the message is up.
    auto previous = platform::setMessageBoxHandler([&](const platform::MessageBoxRequest& request) {
      texts.push_back(request.text);
      captions.push_back(request.caption.value_or("<none>"));
      EXPECT_EQ(old->lpPureData, oldBlock);
      EXPECT_EQ(old->dwMaxSeriesSize, 1200u);
      EXPECT_EQ(old->wMaxPulsesAlloc, 30);
      // dwSeriesSize - 1 = 1199 is where the marker was written.
      seen.push_back(old->lpPureData[old->dwSeriesSize - 1]);
      return platform::kAnswerOk;
    });
    {
      // Fails the c.failing-th allocation, counted from 1, only inside this scope.
      AllocationFailure failure(c.failing);
      record = engine::getCutOffSeriesHeader(nullptr, c.a, 20, 40, 181, c.N, record);
    }
    platform::setMessageBoxHandler(previous);
    // On failure the record passed in is freed and null is returned, so record is rebuilt before
    // the next case and before TearDown.
    EXPECT_EQ(record, nullptr);
    EXPECT_EQ(texts, std::vector<std::string>{c.text});
    // These allocations are reported under the caption getExtSeriesHeader, not
    // getCutOffSeriesHeader.
    EXPECT_EQ(captions, std::vector<std::string>{" getExtSeriesHeader "});
    EXPECT_EQ(seen, std::vector<int>{42});
    record = engine::getCutOffSeriesHeader(nullptr, 20, 20, 40, 181, 1200, nullptr);
    ASSERT_NE(record, nullptr);
  }
}

TEST(SeriesRecordMaking, EachFailedAllocationOfANewRecordIsReported) {
  const std::int64_t live = platform::liveAllocations();
  const char* const texts[] = {"Нет памяти для newSeriesHeader!",
                               "Нет памяти для newSeriesHeader->lpPureData!",
                               "Нет памяти для newSeriesHeader->lpPulsesList!"};
  const char* const captions[] = {" getCutOffSeriesHeader ", " getExtSeriesHeader ", " getExtSeriesHeader "};
  // Allocation 1 is the record itself, 2 its data block and 3 its pointer list; each failure is
  // reported once, with its own caption.
  for (std::uint64_t k = 1; k <= 3; ++k) {
    MessageRecorder messages;
    AllocationFailure failure(k);
    EXPECT_EQ(engine::getCutOffSeriesHeader(nullptr, 20, 20, 40, 181, 1200, nullptr), nullptr);
    ASSERT_EQ(messages.texts(), std::vector<std::string>{texts[k - 1]});
    EXPECT_EQ(messages.caption(0), captions[k - 1]);
    EXPECT_EQ(messages.messages()[0].flags, platform::kMessageOk);
    // Whatever was obtained before the failing allocation is freed again.
    EXPECT_EQ(platform::liveAllocations(), live);
  }
}

TEST(SeriesRecordMaking, SizesOutsideTheLimitsAreRefusedWithoutDividing) {
  struct Case {
    std::uint16_t L, Tmin, Tmax;
    std::uint32_t N;
    const char* text;
  };
  // Tmin or Tmax of 0 would be divisors in the pulse limits, so they are refused before any
  // division. N 19 and 32768 sit just outside the range the message reports, and L 40000 is beyond
  // 32767.
  const Case cases[] = {
      {20, 0, 181, 1200, "Недопустимые параметры ряда!\nwMinInterval: 0, допустимо от 1 до 65535\n"},
      {20, 40, 0, 1200, "Недопустимые параметры ряда!\nwMaxInterval: 0, допустимо от 1 до 65535\n"},
      {20, 40, 181, 19, "Недопустимые параметры ряда!\ndwSeriesSize: 19, допустимо от 20 до 32767\n"},
      {20, 40, 181, 32768, "Недопустимые параметры ряда!\ndwSeriesSize: 32768, допустимо от 20 до 32767\n"},
      {40000, 40, 181, 50000, "Недопустимые параметры ряда!\nwImpulseSize: 40000, допустимо от 0 до 32767\n"},
  };
  const std::int64_t live = platform::liveAllocations();
  for (const Case& c : cases) {
    MessageRecorder messages;
    // A live record is passed each time to show that a refusal also frees it: the allocation count
    // ends at its start.
    SeriesHeader* given = engine::getCutOffSeriesHeader(nullptr, 20, 20, 40, 181, 1200, nullptr);
    ASSERT_NE(given, nullptr);
    EXPECT_EQ(engine::getCutOffSeriesHeader(nullptr, 20, c.L, c.Tmin, c.Tmax, c.N, given), nullptr);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{c.text});
    EXPECT_EQ(messages.caption(0), " getCutOffSeriesHeader ");
    EXPECT_EQ(platform::liveAllocations(), live);
    // A refusal without a record also gives null.
    EXPECT_EQ(engine::getCutOffSeriesHeader(nullptr, 20, c.L, c.Tmin, c.Tmax, c.N, nullptr), nullptr);
  }
}

TEST(SeriesRecordMaking, FreeingNoneSucceeds) {
  // A null record frees with success, 1.
  EXPECT_EQ(engine::freeSeriesHeader(nullptr, nullptr), 1);
}

TEST_F(SeriesRecord, PatternTupleIsCutToThePossiblePulses) {
  ASSERT_NE(resize(20, 20, 40, 181, 380), nullptr);  // u = 10
  // 12 members against a capacity of 10: the last two, 65541 among them, are dropped.
  storeTuple({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 65541}, 2, 6);
  EXPECT_THAT(tupleOf(*record), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10));
  EXPECT_EQ(record->wSubsetEmployment, 2);
  EXPECT_EQ(record->wSubsetInitPosition, 6);
  storeTuple({65539, -2}, 1, 1);  // low 16 bits
  // 65539 keeps its low 16 bits, 3, and -2 is unchanged; the new tuple replaces the old one whole.
  EXPECT_THAT(tupleOf(*record), ElementsAre(3, -2));
  const std::int32_t one = 1;
  // A null record is accepted and reported as success.
  EXPECT_EQ(engine::addSelectedSubsetToSeriesHeader(nullptr, &one, 1, 1, 1, nullptr), 1);
}

// Tuples as the subset panel keeps them: rows of 32-bit members with their lengths.
struct StoredTuples {
  // 10 rows of up to 10 members, zero-initialised, so unused members and lengths read 0.
  std::array<std::array<std::int32_t, 10>, 10> members{};
  std::array<std::int32_t, 10> lengths{};
  // Points at every one of the 10 rows, so a count up to 10 never reaches a null row.
  std::array<const std::int32_t*, 10> rows{};
  StoredTuples(std::initializer_list<std::vector<std::int32_t>> tuples) {
    std::size_t i = 0;
    for (const auto& t : tuples) {
      // Expects at most 10 tuples of at most 10 members each, matching the fixed rows.
      std::copy(t.begin(), t.end(), members[i].begin());
      lengths[i] = static_cast<std::int32_t>(t.size());
      ++i;
    }
    for (std::size_t r = 0; r < 10; ++r) rows[r] = members[r].data();
  }
  // n and m are the row and member capacities passed to the engine; count is how many tuples to
  // store, current picks the pattern tuple, and mode 4 and position 2 are fixed.
  int store(SeriesHeader* record, std::int32_t count, std::int32_t current, std::int32_t n = 10,
            std::int32_t m = 10) const {
    return engine::addSomeSelectedSubsetToSeriesHeader(nullptr, lengths.data(), rows.data(), count, n, m,
                                                       current, 4, 2, record);
  }
};

// Row i of the stored tuples, as long as its stored length selectedSubsetSize[i].
std::vector<std::int16_t> storedRow(const SeriesHeader& r, int i) {
  return std::vector<std::int16_t>(r.selectedSubsetList[i],
                                   r.selectedSubsetList[i] + r.selectedSubsetSize[i]);
}

TEST_F(SeriesRecord, StoredTuplesFillOneBlockAndChooseThePatternTuple) {
  const StoredTuples tuples{{3, 5, 7}, {1}, {2, 4}};
  // current 2 makes the second tuple, {1}, the pattern tuple; tuples are numbered from 1.
  ASSERT_EQ(tuples.store(record, 3, 2), 1);
  EXPECT_EQ(record->wMaxSubsets, 10);
  EXPECT_EQ(record->wMaxSubsetSize, 10);
  EXPECT_EQ(record->wSubsetsQuantity, 3);
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(record->selectedSubsetList[i], record->selectedSubsetSize + 10 + 10 * i);
  EXPECT_THAT(storedRow(*record, 0), ElementsAre(3, 5, 7));
  EXPECT_THAT(storedRow(*record, 1), ElementsAre(1));
  EXPECT_THAT(storedRow(*record, 2), ElementsAre(2, 4));
  // Rows past count keep length 0.
  EXPECT_EQ(record->selectedSubsetSize[3], 0);
  EXPECT_THAT(tupleOf(*record), ElementsAre(1));
  EXPECT_EQ(record->wSubsetEmployment, 4);
  EXPECT_EQ(record->wSubsetInitPosition, 2);

  // 0, 4 and -1 lie outside 1..3, and each falls back to the last stored tuple, {2, 4}.
  for (std::int32_t current : {0, 4, -1}) {
    ASSERT_EQ(tuples.store(record, 3, current), 1);
    EXPECT_THAT(tupleOf(*record), ElementsAre(2, 4)) << current;
  }
}

TEST_F(SeriesRecord, StoredTuplesReuseLargerBlocksAndGrowForLargerOnes) {
  const StoredTuples tuples{{3, 5, 7}, {1, 2, 3, 4, 5, 6, 7, 8}};
  ASSERT_EQ(tuples.store(record, 2, 1), 1);
  // The block from the 10 by 10 store, to compare against after smaller capacities.
  const std::int16_t* block = record->selectedSubsetSize;
  ASSERT_EQ(tuples.store(record, 1, 1, 4, 3), 1);  // smaller capacities: old blocks and stride
  EXPECT_EQ(record->selectedSubsetSize, block);
  EXPECT_EQ(record->wMaxSubsets, 10);
  EXPECT_EQ(record->wMaxSubsetSize, 10);
  EXPECT_EQ(record->wSubsetsQuantity, 1);
  // Only the count changed, to 1; row 1 and its length still hold the earlier store.
  EXPECT_THAT(storedRow(*record, 1), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8));  // old contents stay

  const StoredTuples wide{{9, 8, 7, 6, 5, 4, 3, 2, 1, 1}};
  // A row of 10 members fits the kept 10-member stride.
  ASSERT_EQ(wide.store(record, 1, 1, 2, 10), 1);
  ASSERT_EQ(wide.store(record, 1, 1, 12, 10), 1);  // more rows than before: new blocks
  EXPECT_EQ(record->wMaxSubsets, 12);
  // Offset 12 + 11 * 10 = 122: 12 lengths come first, then rows of 10.
  EXPECT_EQ(record->selectedSubsetList[11], record->selectedSubsetSize + 12 + 110);
  EXPECT_THAT(storedRow(*record, 0), ElementsAre(9, 8, 7, 6, 5, 4, 3, 2, 1, 1));
}

TEST_F(SeriesRecord, StoredTuplesNeverWriteBeyondTheirBlocks) {
  StoredTuples tuples{{1, 2, 3, 4, 5, 6}, {7, 8}};
  // Capacity of 10 rows of 4 members, so the 6-member tuple is cut to 4.
  ASSERT_EQ(tuples.store(record, 2, 1, 10, 4), 1);
  tuples.lengths[0] = 6;  // longer than the member capacity 4
  // n = 1 is below the kept rows, so both tuples still go into the old rows, and row 0 is again
  // cut to the member capacity 4.
  ASSERT_EQ(tuples.store(record, 2, 1, 1, 4), 1);
  EXPECT_THAT(storedRow(*record, 0), ElementsAre(1, 2, 3, 4));
  EXPECT_THAT(storedRow(*record, 1), ElementsAre(7, 8));
  // Capacities of 0 rows, -1 members, or 70000 rows (which does not fit 16 bits) are refused with
  // 0, and the stored count stays 2.
  EXPECT_EQ(tuples.store(record, 2, 1, 0, 4), 0);
  EXPECT_EQ(tuples.store(record, 2, 1, 10, -1), 0);
  EXPECT_EQ(tuples.store(record, 2, 1, 70000, 4), 0);
  EXPECT_EQ(record->wSubsetsQuantity, 2);
}

TEST_F(SeriesRecord, NoStoredTuplesWithoutCountOrRecord) {
  storeTuple({6, 6}, 1, 1);
  const StoredTuples tuples{{3, 5, 7}};
  // A count of 0 or below stores nothing, makes no block and leaves the pattern tuple set by
  // storeTuple.
  EXPECT_EQ(tuples.store(record, 0, 1), 0);
  EXPECT_EQ(tuples.store(record, -2, 1), 0);
  EXPECT_EQ(record->selectedSubsetSize, nullptr);
  EXPECT_EQ(record->wSubsetsQuantity, 0);
  EXPECT_THAT(tupleOf(*record), ElementsAre(6, 6));
  // With no record, a positive count is accepted as success.
  EXPECT_EQ(tuples.store(nullptr, 1, 1), 1);
}

TEST_F(SeriesRecord, FailedTupleBlocksAreForgottenWithTheirCounts) {
  const StoredTuples tuples{{3, 5, 7}, {1}};
  ASSERT_EQ(tuples.store(record, 2, 1), 1);
  storeTuple({6, 6}, 1, 1);
  const char* const texts[] = {"Нет памяти для lpSeriesHeader->selectedSubsetSize!",
                               "Нет памяти для lpSeriesHeader->selectedSubsetList!"};
  for (std::uint64_t k = 1; k <= 2; ++k) {
    // Rebuilds 10 by 10 blocks each round, since a failure drops them, and sets the pattern tuple
    // to tuple 1, {3, 5, 7}.
    ASSERT_EQ(tuples.store(record, 2, 1, 10, 10), 1);
    MessageRecorder messages;
    {
      AllocationFailure failure(k);
      // n = 11 exceeds the 10 rows, so new blocks are needed: allocation 1 is the block of lengths
      // and rows, allocation 2 the row pointer list.
      EXPECT_EQ(tuples.store(record, 2, 1, 11, 10), 0);
    }
    ASSERT_EQ(messages.texts(), std::vector<std::string>{texts[k - 1]});
    EXPECT_EQ(messages.caption(0), " addSomeSelectedSubsetToSeriesHeader ");
    EXPECT_EQ(messages.messages()[0].flags, platform::kMessageOk);
    // On failure the old blocks are dropped and every subset count is zeroed, so no field points
    // into a freed block; TearDown's allocation check shows nothing leaked.
    EXPECT_EQ(record->selectedSubsetSize, nullptr);
    EXPECT_EQ(record->selectedSubsetList, nullptr);
    EXPECT_EQ(record->wSubsetsQuantity, 0);
    EXPECT_EQ(record->wMaxSubsets, 0);
    EXPECT_EQ(record->wMaxSubsetSize, 0);
    // The pattern tuple lives apart from these blocks and keeps tuple 1.
    EXPECT_THAT(tupleOf(*record), ElementsAre(3, 5, 7));
  }
}

TEST(RequiredList, HoldsOneToNAndFreesTheOldList) {
  const std::int64_t live = platform::liveAllocations();
  // A null old list asks for a fresh list numbered 1 to 20.
  std::uint16_t* list = engine::getRequiredList(nullptr, 20, nullptr);
  ASSERT_NE(list, nullptr);
  EXPECT_THAT(std::vector<std::uint16_t>(list, list + 20),
              ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20));
  // Passing the old list gives a new one of length 3 and frees the old one; the final allocation
  // check shows it is not leaked.
  list = engine::getRequiredList(nullptr, 3, list);
  ASSERT_NE(list, nullptr);
  EXPECT_THAT(std::vector<std::uint16_t>(list, list + 3), ElementsAre(1, 2, 3));
  // A paint while the failure message is open still reads the old list through the caller's pointer; it is
  // gone only once the call returns.
  std::vector<std::string> texts;
  std::vector<std::string> captions;
  std::vector<std::int64_t> liveWhileShown;
  std::vector<std::uint16_t> oldWhileShown;
  auto previous = platform::setMessageBoxHandler([&](const platform::MessageBoxRequest& request) {
    texts.push_back(request.text);
    captions.push_back(request.caption.value_or("<none>"));
    // Allocations beyond the start while the box is up: 1 means only the old list of 3 is alive.
    liveWhileShown.push_back(platform::liveAllocations() - live);
    // Reads the old list only while it is still allocated.
    if (liveWhileShown.back() == 1) oldWhileShown.assign(list, list + 3);
    return platform::kAnswerOk;
  });
  {
    AllocationFailure failure(1);
    EXPECT_EQ(engine::getRequiredList(nullptr, 20, list), nullptr);
  }
  platform::setMessageBoxHandler(previous);
  EXPECT_EQ(texts, std::vector<std::string>{"Нет памяти для newList!"});
  EXPECT_EQ(captions, std::vector<std::string>{" getRequiredList "});
  // Exactly one block is alive during the message: the new list was never obtained and the old one
  // is not yet freed.
  EXPECT_EQ(liveWhileShown, std::vector<std::int64_t>{1});
  EXPECT_THAT(oldWhileShown, ElementsAre(1, 2, 3));
  // After the failed call the old list is freed too, so the caller does not use list again.
  EXPECT_EQ(platform::liveAllocations(), live);
}

}  // namespace
