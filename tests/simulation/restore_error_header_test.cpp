/*
 * Tests the record that collects a simulation grid's errors. getRestErrHeader sizes or resizes it,
 * initRestErrHeader lays out its pulse-count and noise-level axes, and addInitRestErrHeader
 * describes the run. keepRunSeries and keepLastSeriesEtalon copy a series' constants into it,
 * aboutRestErrHeader and restErrDumpText print it, and freeRestErrHeader releases it. The record
 * holds an axis block (noise levels, then pulse counts), a row-pointer block (lpErrors) and a cell
 * block that the three [level][count] matrices share. The resizing tests check that only outgrown
 * blocks are replaced and that every cell of the new grid stays distinct; failures are observed
 * through the message recorder and the allocation counters.
 */
#include "simulation/restore_error_header.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>
#include <string>

#include "engine/chains_header.h"
#include "engine/series_header.h"
#include "platform/allocation.h"
#include "tests/support/message_recorder.h"

namespace {

using simulation::RestoreErrorHeader;
using testing_support::AllocationFailure;
using testing_support::MessageRecorder;

// Owns a record for one test and frees it at the end.
struct Record {
  // freeRestErrHeader accepts a null record, so a test that stops before assigning one still tears
  // down without error.
  ~Record() { simulation::freeRestErrHeader(nullptr, record); }
  RestoreErrorHeader* record = nullptr;
};

// The three separately allocated blocks of a record; comparing them before and after a resize
// shows which ones were replaced.
struct BlockAddresses {
  const void* axis;
  const void* rows;
  const void* cells;
};

BlockAddresses addresses(const RestoreErrorHeader& r) {
  // The cell block is reached through the first row pointer, so this address follows whichever
  // block the rows point into.
  return {r.lpNoiseLevels, r.lpErrors, r.lpErrors[0]};
}

// Every grid point of every matrix has its own cell inside the cell block.
void expectOwnCells(const RestoreErrorHeader& r) {
  const std::int32_t* first = r.lpErrors[0];
  // Only the current grid has to fit, not the reserved capacity: after a shrink to 10 counts by 29
  // levels this is 3 * 10 * 29 = 870 cells.
  const std::size_t total = std::size_t{3} * r.wVariousPulses * r.wNoiseLevels;
  std::set<const std::int32_t*> seen;
  for (std::int32_t* const* matrix : {r.lpErrors, r.lpDetectionErrors, r.lpRecognitionErrors}) {
    for (std::uint16_t k = 0; k < r.wNoiseLevels; ++k) {
      for (std::uint16_t j = 0; j < r.wVariousPulses; ++j) {
        const std::int32_t* cell = &matrix[k][j];
        EXPECT_GE(cell, first);
        EXPECT_LT(cell, first + total);
        seen.insert(cell);
      }
    }
  }
  // All addresses inside the block and exactly total distinct ones together mean no two grid
  // points share a cell.
  EXPECT_EQ(seen.size(), total);
}

// One resize: a first grid P1 x K1, a second grid P2 x K2, which blocks the second call is
// expected to replace, and the capacities expected afterwards.
struct Resizing {
  std::uint16_t P1, K1, P2, K2;
  bool axisRenewed, rowsRenewed, cellsRenewed;
  std::uint16_t capacityP, capacityK;
};

class RestErrCapacity : public testing::TestWithParam<Resizing> {};

TEST_P(RestErrCapacity, RenewsOnlyOutgrownBlocksAndLaysOutTheNewGrid) {
  const Resizing c = GetParam();
  Record holder;
  holder.record = simulation::getRestErrHeader(nullptr, c.P1, c.K1, 100, nullptr);
  ASSERT_NE(holder.record, nullptr);
  const BlockAddresses before = addresses(*holder.record);
  // Counted only across the second call, so the difference is the number of renewed blocks; the
  // record itself is reused, not reallocated.
  const std::uint64_t calls = platform::allocationCalls();
  holder.record = simulation::getRestErrHeader(nullptr, c.P2, c.K2, 50, holder.record);
  ASSERT_NE(holder.record, nullptr);
  const RestoreErrorHeader& r = *holder.record;
  const BlockAddresses after = addresses(r);
  // New blocks are obtained while the old ones live, so a renewed block never shows the old address.
  EXPECT_EQ(after.axis != before.axis, c.axisRenewed);
  EXPECT_EQ(after.rows != before.rows, c.rowsRenewed);
  EXPECT_EQ(after.cells != before.cells, c.cellsRenewed);
  EXPECT_EQ(platform::allocationCalls() - calls,
            static_cast<std::uint64_t>(c.axisRenewed + c.rowsRenewed + c.cellsRenewed));
  // The capacities follow the new grid when the axis block is renewed (30 x 20 in the first case)
  // and stay as they were when nothing is renewed (25 x 29 for a 10 x 29 grid).
  EXPECT_EQ(r.wReservedPulses, c.capacityP);
  EXPECT_EQ(r.wReservedLevels, c.capacityK);
  EXPECT_EQ(r.wVariousPulses, c.P2);
  EXPECT_EQ(r.wNoiseLevels, c.K2);
  EXPECT_EQ(r.repeats, 50u);
  // Pulse counts follow the noise levels inside the axis block, so they start K2 entries after
  // lpNoiseLevels.
  EXPECT_EQ(r.wPulseValues, r.lpNoiseLevels + c.K2);
  MessageRecorder messages;
  // Initialising the resized grid must pass its checks against the capacities without a message
  // before the cells are checked for overlap.
  EXPECT_EQ(simulation::initRestErrHeader(nullptr, c.P2, 6, 1, c.K2, 0, 5, 50, holder.record), 1);
  EXPECT_TRUE(messages.messages().empty());
  expectOwnCells(r);
}

// Each case starts from 25 x 29 (product 725). Rows are replaced only when the levels exceed 29,
// cells only when the product exceeds 725, and the axis when either count exceeds its capacity; 26
// x 28 = 728 therefore renews cells and axis but keeps the rows.
INSTANTIATE_TEST_SUITE_P(
    Sequences, RestErrCapacity,
    testing::Values(
        // More counts, fewer levels, product and sum not above the first: only the axis block.
        Resizing{25, 29, 30, 20, true, false, false, 30, 20},
        // Fewer counts, same levels: every block kept, rows 10 cells long.
        Resizing{25, 29, 10, 29, false, false, false, 25, 29},
        // More levels than the capacity: every block.
        Resizing{25, 29, 25, 30, true, true, true, 25, 30},
        // A larger product always means more counts or more levels than the capacity.
        Resizing{25, 29, 26, 28, true, false, true, 26, 28},
        Resizing{25, 29, 25, 29, false, false, false, 25, 29}));

// After 30 x 20 the capacities are 30 x 20, so 31 counts outgrow them. The row block, still sized
// for 29 levels, is expected to stay.
TEST(RestErrCapacity, ThirdGridLargerThanTheNewCapacitiesRenewsTheKeptCellBlock) {
  Record holder;
  holder.record = simulation::getRestErrHeader(nullptr, 25, 29, 100, nullptr);
  holder.record = simulation::getRestErrHeader(nullptr, 30, 20, 100, holder.record);
  const BlockAddresses second = addresses(*holder.record);
  // 31 * 20 = 620 exceeds the capacities' 600 though the cell block still holds 725 per matrix.
  holder.record = simulation::getRestErrHeader(nullptr, 31, 20, 100, holder.record);
  ASSERT_NE(holder.record, nullptr);
  EXPECT_NE(addresses(*holder.record).cells, second.cells);
  EXPECT_EQ(addresses(*holder.record).rows, second.rows);
  expectOwnCells(*holder.record);
}

TEST(RestErrHeader, ClearsEveryCellAndAxisValueAndKeepsTheRunDescription) {
  Record holder;
  holder.record = simulation::getRestErrHeader(nullptr, 3, 2, 7, nullptr);
  RestoreErrorHeader& r = *holder.record;
  // A fresh record starts undescribed and incomplete; addInitRestErrHeader moves the state to 2.
  EXPECT_EQ(r.wHeaderState, 0);
  EXPECT_EQ(r.ifComplete, 0);
  // Series type 40, task 40 and energy levels 75 and 50 set the description checked at the end.
  ASSERT_EQ(simulation::addInitRestErrHeader(nullptr, 40, 40, 75, 50, holder.record), 1);
  for (std::int32_t* const* matrix : {r.lpErrors, r.lpDetectionErrors, r.lpRecognitionErrors})
    for (int k = 0; k < 2; ++k)
      for (int j = 0; j < 3; ++j) matrix[k][j] = 9;
  // The axis block of a 3-count, 2-level grid holds 2 + 3 = 5 entries.
  for (int i = 0; i < 5; ++i) r.lpNoiseLevels[i] = 4;
  r.ifComplete = 1;
  // The same 3 x 2 sizes renew no block, so r still refers to the live record. The call zeroes
  // every cell and axis entry but keeps ifComplete and the run description.
  holder.record = simulation::getRestErrHeader(nullptr, 3, 2, 7, holder.record);
  for (std::int32_t* const* matrix : {r.lpErrors, r.lpDetectionErrors, r.lpRecognitionErrors})
    for (int k = 0; k < 2; ++k)
      for (int j = 0; j < 3; ++j) EXPECT_EQ(matrix[k][j], 0);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(r.lpNoiseLevels[i], 0);
  EXPECT_EQ(r.ifComplete, 1);
  EXPECT_EQ(r.wHeaderState, 2);
  EXPECT_EQ(r.wSeriesType, 40);
  EXPECT_STREQ(r.lpSeriesTypeName, "unknown number of whole pulses tuples");
  EXPECT_STREQ(r.lpTaskName, "recognition");
  EXPECT_EQ(r.wCreateEnergyLevel, 75);
  EXPECT_EQ(r.wProcessEnergyLevel, 50);
}

TEST(RestErrHeader, InitFillsTheGridAsSixteenBitValues) {
  Record holder;
  holder.record = simulation::getRestErrHeader(nullptr, 25, 3, 100, nullptr);
  RestoreErrorHeader& r = *holder.record;
  r.ifComplete = 1;
  r.lpErrors[1][4] = 5;
  r.lpDetectionErrors[1][4] = 6;
  // First count 6 with step 1 and first level 0 with step 5. The call also clears ifComplete and
  // the restoring-error matrix.
  ASSERT_EQ(simulation::initRestErrHeader(nullptr, 25, 6, 1, 3, 0, 5, 100, holder.record), 1);
  for (int j = 0; j < 25; ++j) EXPECT_EQ(r.wPulseValues[j], 6 + j);
  EXPECT_THAT(std::vector<std::int16_t>(r.lpNoiseLevels, r.lpNoiseLevels + 3),
              testing::ElementsAre(0, 5, 10));
  EXPECT_EQ(r.ifComplete, 0);
  EXPECT_EQ(r.lpErrors[1][4], 0);
  // Only the restoring errors are cleared here.
  EXPECT_EQ(r.lpDetectionErrors[1][4], 6);
  // Values are stored as signed 16-bit. Counts 30000 and 30000 + 20000 = 50000 wrap to 50000 -
  // 65536 = -15536, and level 65535 reads as -1. Two counts and one level fit the 25 x 3 capacity.
  ASSERT_EQ(simulation::initRestErrHeader(nullptr, 2, 30000, 20000, 1, 65535, 0, 1, holder.record), 1);
  EXPECT_EQ(r.wPulseValues[0], 30000);
  EXPECT_EQ(r.wPulseValues[1], -15536);
  EXPECT_EQ(r.lpNoiseLevels[0], -1);
}

TEST(RestErrHeader, InitOnASmallerGridThanTheLastSizingKeepsCellsApart) {
  Record holder;
  holder.record = simulation::getRestErrHeader(nullptr, 25, 29, 100, nullptr);
  // Shrinking to 10 counts leaves rows 10 cells apart. Initialising 20 counts, still within the
  // capacity of 25, must lay them 20 apart so that neighbouring rows do not overlap.
  holder.record = simulation::getRestErrHeader(nullptr, 10, 29, 100, holder.record);
  ASSERT_EQ(simulation::initRestErrHeader(nullptr, 20, 1, 1, 29, 0, 1, 100, holder.record), 1);
  EXPECT_EQ(holder.record->lpErrors[1] - holder.record->lpErrors[0], 20);
  expectOwnCells(*holder.record);
}

// Whether a record is passed, the grid sizes given to initRestErrHeader, and the one message
// expected.
struct Refusal {
  bool withRecord;
  std::uint16_t P, K;
  const char* text;
};

class RestErrInitRefusal : public testing::TestWithParam<Refusal> {};

TEST_P(RestErrInitRefusal, ShowsItsMessageAndChangesNothing) {
  const Refusal c = GetParam();
  Record holder;
  holder.record = simulation::getRestErrHeader(nullptr, 25, 29, 100, nullptr);
  holder.record->wPulseValues[3] = 17;
  // The copy keeps the pointer fields, so wPulseValues is compared by address, while
  // wPulseValues[3] checks the contents.
  const RestoreErrorHeader before = *holder.record;
  MessageRecorder messages;
  EXPECT_EQ(
      simulation::initRestErrHeader(nullptr, c.P, 6, 1, c.K, 0, 1, 5, c.withRecord ? holder.record : nullptr),
      0);
  EXPECT_THAT(messages.texts(), testing::ElementsAre(c.text));
  EXPECT_EQ(messages.caption(0), " initRestErrHeader ");
  const RestoreErrorHeader& r = *holder.record;
  EXPECT_EQ(r.wVariousPulses, before.wVariousPulses);
  EXPECT_EQ(r.wNoiseLevels, before.wNoiseLevels);
  EXPECT_EQ(r.repeats, before.repeats);
  EXPECT_EQ(r.wPulseValues, before.wPulseValues);
  EXPECT_EQ(r.lpErrors[1], before.lpErrors[1]);
  EXPECT_EQ(r.wPulseValues[3], 17);
}

INSTANTIATE_TEST_SUITE_P(Cases, RestErrInitRefusal,
                         testing::Values(Refusal{false, 25, 29, "Не определен lpErrorHeader!"},
                                         Refusal{true, 26, 29, "Неверно задан wVariousPulsesNumber!"},
                                         Refusal{true, 25, 30, "Неверно задан wNoiseLevels!"}));

struct AllocationCase {
  // The 1-based number of the allocation made to fail.
  std::uint64_t failingCall;
  const char* text;
};

class RestErrAllocation : public testing::TestWithParam<AllocationCase> {};

TEST_P(RestErrAllocation, NamesTheFailedBlockAndFreesTheRecord) {
  const AllocationCase c = GetParam();
  // The live count returning to this value means every block obtained before the failure was
  // released.
  const std::int64_t live = platform::liveAllocations();
  MessageRecorder messages;
  {
    AllocationFailure failure(c.failingCall);
    EXPECT_EQ(simulation::getRestErrHeader(nullptr, 25, 29, 100, nullptr), nullptr);
  }
  EXPECT_THAT(messages.texts(), testing::ElementsAre(c.text));
  EXPECT_EQ(messages.caption(0), " getRestErrHeader ");
  EXPECT_EQ(platform::liveAllocations(), live);
}

// Blocks are requested in this order: the record, the noise-level axis, the row pointers, then the
// cells. The n-th failing call therefore names the n-th block.
INSTANTIATE_TEST_SUITE_P(
    Blocks, RestErrAllocation,
    testing::Values(AllocationCase{1, "Нет памяти для newRestErrorHeader!"},
                    AllocationCase{2, "Нет памяти для newRestErrorHeader->lpNoiseLevel!"},
                    AllocationCase{3, "Нет памяти для newRestErrorHeader->lpErrors!"},
                    AllocationCase{4, "Нет памяти для newRestErrorHeader->lpErrors[]!"}));

// 40 x 20 outgrows the 25-count capacity and the 725-cell product (800), so the axis and then the
// cell block are requested; rows for 20 levels fit the 29 kept.
TEST(RestErrAllocation, AFailedResizingFreesTheOldRecordAfterItsMessage) {
  const std::int64_t live = platform::liveAllocations();
  RestoreErrorHeader* old = simulation::getRestErrHeader(nullptr, 25, 29, 100, nullptr);
  // The last cell of the 25 x 29 grid, marked to see whether the old cells are still readable
  // while the message is shown.
  old->lpErrors[28][24] = 7;
  std::string text;
  std::int32_t lastCellWhileShown = -1;
  // The record is still whole while the message is open.
  platform::MessageBoxHandler previous =
      platform::setMessageBoxHandler([&](const platform::MessageBoxRequest& request) {
        text = request.text;
        lastCellWhileShown = old->lpErrors[28][24];
        return platform::kAnswerOk;
      });
  {
    AllocationFailure failure(2);  // the axis block first, then the cell block of the larger grid
    EXPECT_EQ(simulation::getRestErrHeader(nullptr, 40, 20, 100, old), nullptr);
  }
  platform::setMessageBoxHandler(previous);
  EXPECT_EQ(text, "Нет памяти для newRestErrorHeader->lpErrors[]!");
  EXPECT_EQ(lastCellWhileShown, 7);
  // Counted from before the old record existed, so equality means both the old record and the axis
  // block just obtained were freed.
  EXPECT_EQ(platform::liveAllocations(), live);
}

TEST(RestErrHeader, FreeAcceptsNone) {
  // A null record is accepted and reported as success.
  EXPECT_EQ(simulation::freeRestErrHeader(nullptr, nullptr), 1);
}

TEST(RestErrHeader, AddInitWithoutRecordShowsItsMessage) {
  MessageRecorder messages;
  // Without a record the call returns 0 and shows its message under its own caption.
  EXPECT_EQ(simulation::addInitRestErrHeader(nullptr, 1, 1, 100, 100, nullptr), 0);
  EXPECT_THAT(messages.texts(), testing::ElementsAre("Не определен lpErrorHeader!"));
  EXPECT_EQ(messages.caption(0), " addInitRestErrHeader ");
}

// A series record held by hand for keepRunSeries: 1000 samples, Tmin 40, Tmax 181, noise 25, a pattern
// tuple and stored tuples longer than the record keeps.
struct KeptSeries {
  // The pattern and each of the 12 stored tuples are 12 long, beyond what the record keeps.
  // members[i][k] = i + k + 1, so tuple 9's tenth member is 19, and pattern entry 9 is 20 - 9 =
  // 11.
  KeptSeries() {
    series.dwSeriesSize = 1000;
    series.wMinInterval = 40;
    series.wMaxInterval = 181;
    series.wNoiseLevel = 25;
    series.wMaxPulsesAlloc = 30;
    for (int i = 0; i < 12; ++i) {
      pattern[i] = static_cast<std::int16_t>(20 - i);
      sizes[i] = 12;
      for (int k = 0; k < 12; ++k) members[i][k] = static_cast<std::int16_t>(i + k + 1);
      rows[i] = members[i].data();
    }
    series.lpSelectedSubset = pattern.data();
    series.wSelectedSubsetSize = 12;
    series.selectedSubsetSize = sizes.data();
    series.selectedSubsetList = rows.data();
    series.wMaxSubsets = 12;
    series.wMaxSubsetSize = 12;
    series.wSubsetsQuantity = 12;
  }
  engine::SeriesHeader series;
  std::array<std::int16_t, 12> pattern{};
  std::array<std::int16_t, 12> sizes{};
  std::array<std::array<std::int16_t, 12>, 12> members{};
  // Pointers into this object's own members arrays.
  std::array<std::int16_t*, 12> rows{};
};

TEST(RestErrRunSeries, KeepsTheRunsConstantsItsLastLevelAndItsListsWithinTheirCapacities) {
  Record holder;
  holder.record = simulation::getRestErrHeader(nullptr, 2, 3, 4, nullptr);
  // Levels 10, 30 and 50 (first 10, step 20), so the grid's last level is 50.
  ASSERT_EQ(simulation::initRestErrHeader(nullptr, 2, 6, 1, 3, 10, 20, 4, holder.record), 1);
  RestoreErrorHeader& r = *holder.record;
  // Set so the test can see keepRunSeries reset it.
  r.wRunFirstEtalon = 7;
  KeptSeries kept;
  std::array<std::uint16_t, 25> list{};
  // 25 required numbers (1 to 20, then 1 to 5), of which the record keeps 20.
  for (int i = 0; i < 25; ++i) list[i] = static_cast<std::uint16_t>(i % 20 + 1);
  simulation::keepRunSeries(r, kept.series, 20, 25, list.data());
  EXPECT_EQ(r.dwRunSeriesSize, 1000u);
  EXPECT_EQ(r.wRunImpulseSize, 20);
  EXPECT_EQ(r.wRunMinInterval, 40);
  EXPECT_EQ(r.wRunMaxInterval, 181);
  EXPECT_EQ(r.wRunMinPulses, 5);    // (1000 + 19) / 181
  EXPECT_EQ(r.wRunMaxPulses, 25);   // (1000 - 20 + 40) / 40
  EXPECT_EQ(r.wRunNoiseLevel, 50);  // the last of 10, 30, 50, not the series' 25
  EXPECT_EQ(r.wRunRequiredCount, 20);
  EXPECT_EQ(r.runRequiredList[19], 20);
  // The pattern tuple and each stored tuple are cut to 10 members, and at most 10 tuples are kept.
  EXPECT_EQ(r.runPatternTuple.size, 10);
  EXPECT_EQ(r.runPatternTuple.members[9], 11);
  EXPECT_EQ(r.wRunSubsetsQuantity, 10);
  EXPECT_EQ(r.runSubsets[9].size, 10);
  EXPECT_EQ(r.runSubsets[9].members[9], 19);
  EXPECT_EQ(r.wRunFirstEtalon, 0);  // until the grid has run

  // A pattern tuple longer than a series of the run holds keeps what the series keeps; no list, no tuple
  // block and no grid keep nothing.
  kept.series.wSelectedSubsetSize = 4;
  kept.series.wMaxPulsesAlloc = 3;
  kept.series.selectedSubsetList = nullptr;
  // With no grid level left, the series' own noise 25 is kept instead.
  r.wNoiseLevels = 0;
  simulation::keepRunSeries(r, kept.series, 20, 5, nullptr);
  EXPECT_EQ(r.runPatternTuple.size, 3);
  EXPECT_EQ(r.wRunSubsetsQuantity, 0);
  // A tuple kept by the first call is cleared rather than left behind when none is kept now.
  EXPECT_EQ(r.runSubsets[0].size, 0);
  EXPECT_EQ(r.wRunRequiredCount, 0);
  EXPECT_EQ(r.runRequiredList[0], 0);
  EXPECT_EQ(r.wRunNoiseLevel, 25);
  // A spacing of 0, which no run accepts, gives no count range, and so no room for a pattern tuple.
  kept.series.wMaxInterval = 0;
  simulation::keepRunSeries(r, kept.series, 20, 5, nullptr);
  EXPECT_EQ(r.wRunMinPulses, 0);
  EXPECT_EQ(r.wRunMaxPulses, 0);
  EXPECT_EQ(r.runPatternTuple.size, 0);
}

TEST(RestErrRunSeries, KeepsTheNumberOfTheLastSeriesFirstEtalon) {
  // A default record; only wRunFirstEtalon is read.
  RestoreErrorHeader r;
  std::array<engine::PulseHeader, 20> etalons{};
  std::array<engine::PulseHeader*, 20> list{};
  for (int i = 0; i < 20; ++i) list[i] = &etalons[i];
  engine::SeriesHeader series;
  series.lpPulsesList = list.data();
  series.wMaxPulsesList = series.wPulsesListSize = 20;
  // The seventh entry of the pulses list, reported 1-based as 7.
  series.lpFirstPulse = &etalons[6];
  simulation::keepLastSeriesEtalon(r, series);
  EXPECT_EQ(r.wRunFirstEtalon, 7);
  engine::PulseHeader stranger{};
  // A pulse not found in the list gives 0.
  series.lpFirstPulse = &stranger;
  simulation::keepLastSeriesEtalon(r, series);
  EXPECT_EQ(r.wRunFirstEtalon, 0);
}

struct Naming {
  std::uint16_t task;
  const char* errorRecordName;  // null: none
  const char* chainsName;
};

class RestErrTaskNames : public testing::TestWithParam<Naming> {};

TEST_P(RestErrTaskNames, DifferFromTheChainRecordsWhereTheyMust) {
  const Naming c = GetParam();
  Record holder;
  holder.record = simulation::getRestErrHeader(nullptr, 1, 1, 1, nullptr);
  // Series type 16 leaves lpSeriesTypeName null, whereas type 40 gave a name in the clearing test.
  ASSERT_EQ(simulation::addInitRestErrHeader(nullptr, 16, c.task, 100, 100, holder.record), 1);
  const auto text = [](const char* name) { return name == nullptr ? std::string("<none>") : name; };
  EXPECT_EQ(text(holder.record->lpTaskName), text(c.errorRecordName));
  // The chain record's naming, which differs for codes 8, 16 and 32.
  EXPECT_EQ(text(engine::taskName(c.task)), text(c.chainsName));
  EXPECT_EQ(holder.record->lpSeriesTypeName, nullptr);
  EXPECT_EQ(holder.record->wTaskType, c.task);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, RestErrTaskNames,
    testing::Values(Naming{1, "detection", "detection"}, Naming{36, "detection", "detection"},
                    Naming{2, "recognition", "recognition"}, Naming{40, "recognition", "recognition"},
                    Naming{4, "joint detection and identification", "joint detection and identification"},
                    Naming{8, "joint detection and estimation", nullptr},
                    Naming{16, "joint detection and estimation", nullptr},
                    Naming{32, "blind detection", "detection"}, Naming{64, nullptr, nullptr}));

TEST(RestErrDump, ListsTheGridAndBothMatricesByPulseCount) {
  Record holder;
  holder.record = simulation::getRestErrHeader(nullptr, 2, 3, 4, nullptr);
  // Counts 6 and 8 (first 6, step 2) by levels 0, 10 and 20. Each dump line lists one count's
  // cells across the levels, and the recognition matrix is not printed.
  simulation::initRestErrHeader(nullptr, 2, 6, 2, 3, 0, 10, 4, holder.record);
  RestoreErrorHeader& r = *holder.record;
  for (int k = 0; k < 3; ++k) {
    for (int j = 0; j < 2; ++j) {
      // Restoring cell 100k + j and detection cell -(10k + j), so the line for the second count
      // reads 1 101 201 and -1 -11 -21.
      r.lpErrors[k][j] = 100 * k + j;
      r.lpDetectionErrors[k][j] = -(10 * k + j);
    }
  }
  MessageRecorder messages;
  simulation::aboutRestErrHeader(nullptr, holder.record);
  EXPECT_THAT(messages.texts(), testing::ElementsAre("lpRestErrorHeader:\n"
                                                     "wReservedPulses: 2\n"
                                                     "wVariousPulses: 2\n"
                                                     "wReservedLevels: 3\n"
                                                     "wNoiseLevels: 3\n"
                                                     "repeats: 4\n"
                                                     "ifComplete: 0\n"
                                                     "lpNoiseLevels:  0 10 20\n"
                                                     "wPulseValues:  6 8\n"
                                                     "Restoring Errors: \n"
                                                     " 1 [6]:  0 100 200\n"
                                                     " 2 [8]:  1 101 201\n"
                                                     "\n"
                                                     "Detection Errors: \n"
                                                     " 1 [6]:  0 -10 -20\n"
                                                     " 2 [8]:  -1 -11 -21\n"
                                                     "\n"));
  EXPECT_EQ(messages.caption(0), "aboutRestErrHeader Info");
}

TEST(RestErrDump, ALongDumpEndsAtAWholeLineWithinItsLimit) {
  Record holder;
  holder.record = simulation::getRestErrHeader(nullptr, 25, 29, 100, nullptr);
  simulation::initRestErrHeader(nullptr, 25, 6, 1, 29, 0, 1, 100, holder.record);
  // The full dump of 25 counts by 29 levels exceeds kRestErrDumpLimit. It is expected to be cut
  // after a whole line and marked with "...".
  const std::string text = simulation::restErrDumpText(*holder.record);
  EXPECT_LE(text.size(), simulation::kRestErrDumpLimit);
  EXPECT_THAT(text, testing::EndsWith("\n...\n"));
  EXPECT_THAT(text, testing::HasSubstr("Restoring Errors: \n 1 [6]: "));
}

}  // namespace
