/*
 * Checks the engine's pretender-chain record: how it is allocated and reused, what an
 * out-of-memory path reports and frees, how a run description is attached, how pretenders are
 * copied between records and how a record is dumped as text. The record keeps m costs followed by
 * m pulse counts in one int32 block. It also keeps four tables of m row pointers in one pointer
 * block, whose rows all lie in a single int16 block of 4·m·p cells; expectRowsCoverTheirBlocks
 * checks that layout. Each test makes records with getChainsHeader and gives them back with
 * freeChainsHeader, and the fixture fails any test that leaves an allocation behind. Failures are
 * forced with AllocationFailure, given the number of the allocation call that fails, and messages
 * are caught by MessageRecorder or by a handler set in the test.
 */
#include "engine/chains_header.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/allocation.h"
#include "platform/message_box.h"
#include "tests/support/message_recorder.h"

namespace {

using engine::ChainsHeader;
using testing_support::AllocationFailure;
using testing_support::MessageRecorder;

// Every test must give back what it allocated, also on the failure paths.
class ChainsHeaderTest : public ::testing::Test {
 protected:
  // Comparing live allocations at setup and teardown lets every test, the failure loops included,
  // prove that the engine freed each block it made.
  void SetUp() override { live_ = platform::liveAllocations(); }
  void TearDown() override { EXPECT_EQ(platform::liveAllocations(), live_); }

 private:
  std::int64_t live_ = 0;
};

// Writes a value into every cell the capacities promise (ASan catches a block that is too short) and reads
// them back through each table, so rows that overlap show up as wrong values.
void expectRowsCoverTheirBlocks(const ChainsHeader& record) {
  // m is the pretender capacity and p the pulse capacity; each of the four tables has m rows of p
  // cells.
  const int m = record.wMaxSize;
  const int p = record.wMaxPulses;
  // The pulse counts share the cost block and start right after the m costs.
  EXPECT_EQ(record.pulsesQuantity, record.distance + m);
  std::int16_t** tables[] = {record.pulsesList, record.positionsList, record.beginsList, record.endsList};
  for (int t = 0; t < 4; ++t) {
    // The tables are consecutive slices of one pointer array: positionsList starts m pointers
    // after pulsesList, beginsList 2·m after, endsList 3·m after.
    EXPECT_EQ(tables[t], record.pulsesList + t * m);
    for (int i = 0; i < m; ++i) {
      // Row i of table t starts (t·m+i)·p cells into the data block; for m=10 and p=30, the last
      // ends row (t=3, i=9) starts at 39·30 = 1170.
      EXPECT_EQ(tables[t][i], record.pulsesList[0] + (t * m + i) * p) << "table " << t << " row " << i;
      // Each cell gets its own flat index, so two rows sharing cells would have the earlier value
      // overwritten and fail the read-back below.
      for (int k = 0; k < p; ++k) tables[t][i][k] = static_cast<std::int16_t>((t * m + i) * p + k);
    }
  }
  for (int t = 0; t < 4; ++t) {
    for (int i = 0; i < m; ++i) {
      for (int k = 0; k < p; ++k) ASSERT_EQ(tables[t][i][k], (t * m + i) * p + k);
    }
  }
  // Fills both the costs and the pulse counts, 2·m int32 values, with their indexes, so a later
  // reuse can show that emptying zeroes them.
  for (int i = 0; i < 2 * m; ++i) record.distance[i] = i;
}

// An emptied record has no pretenders or pulses, and every cost, every count and every cell of the
// whole 4·m·p data block is zero.
void expectEmptied(const ChainsHeader& record) {
  EXPECT_EQ(record.wPretenders, 0);
  EXPECT_EQ(record.wQuanPulses, 0);
  EXPECT_EQ(record.wSeekingPulsesQuantity, 0);
  for (int i = 0; i < 2 * record.wMaxSize; ++i) ASSERT_EQ(record.distance[i], 0) << i;
  for (int v = 0; v < 4 * record.wMaxSize * record.wMaxPulses; ++v)
    ASSERT_EQ(record.pulsesList[0][v], 0) << v;
}

TEST_F(ChainsHeaderTest, NewRecordHasBothCapacitiesAndNoRunDescription) {
  const std::uint64_t calls = platform::allocationCalls();
  // A null last argument asks for a new record instead of reusing one.
  ChainsHeader* record = engine::getChainsHeader(nullptr, 10, 30, nullptr);
  ASSERT_NE(record, nullptr);
  // The record, the cost block, the row-pointer table and the data block.
  EXPECT_EQ(platform::allocationCalls() - calls, 4u);
  EXPECT_EQ(record->wMaxSize, 10);
  EXPECT_EQ(record->wMaxPulses, 30);
  // The data block ends right after the last ends row: that row starts at 1170, and 1170 + 30 =
  // 1200 = 4·10·30.
  EXPECT_EQ(record->endsList[9] + 30, record->pulsesList[0] + 1200);
  expectEmptied(*record);
  // A new record has no run description: state 0 and no name texts.
  EXPECT_EQ(record->wHeaderState, 0);
  EXPECT_EQ(record->lpTaskName, nullptr);
  EXPECT_EQ(record->lpSeriesTypeName, nullptr);
  expectRowsCoverTheirBlocks(*record);
  EXPECT_EQ(engine::freeChainsHeader(nullptr, record), 1);
  // Freeing null also returns 1.
  EXPECT_EQ(engine::freeChainsHeader(nullptr, nullptr), 1);
}

TEST_F(ChainsHeaderTest, AgainWithRoomKeepsBlocksAndRunDescriptionAndEmptiesThePretenders) {
  ChainsHeader* record = engine::getChainsHeader(nullptr, 10, 30, nullptr);
  ASSERT_NE(record, nullptr);
  // Series type 4 and task 4 give a described record in state 2, so the reuse below can be shown
  // to keep the description.
  ASSERT_EQ(engine::addToChainsHeader(nullptr, 4, 4, 90, 80, record), 1);
  expectRowsCoverTheirBlocks(*record);
  record->wPretenders = 3;
  record->wQuanPulses = 5;
  record->wSeekingPulsesQuantity = 4;
  const std::int32_t* costs = record->distance;
  std::int16_t** rows = record->pulsesList;
  const std::int16_t* data = record->pulsesList[0];

  const std::uint64_t calls = platform::allocationCalls();
  // A smaller request that fits reuses the record in place: no allocation, the larger capacities
  // 10 and 30 stay, the blocks keep their addresses, and only the pretender data is emptied.
  EXPECT_EQ(engine::getChainsHeader(nullptr, 10, 20, record), record);
  EXPECT_EQ(platform::allocationCalls(), calls);
  EXPECT_EQ(record->wMaxSize, 10);
  EXPECT_EQ(record->wMaxPulses, 30);
  EXPECT_EQ(record->distance, costs);
  EXPECT_EQ(record->pulsesList, rows);
  EXPECT_EQ(record->pulsesList[0], data);
  expectEmptied(*record);
  EXPECT_EQ(record->wHeaderState, 2);
  EXPECT_EQ(record->wSeriesType, 4);
  EXPECT_EQ(record->wTaskType, 4);
  EXPECT_STREQ(record->lpSeriesTypeName, "unknown number of whole pulses");
  EXPECT_STREQ(record->lpTaskName, "joint detection and identification");
  EXPECT_EQ(record->wCreateEnergyLevel, 90);
  EXPECT_EQ(record->wProcessEnergyLevel, 80);
  engine::freeChainsHeader(nullptr, record);
}

TEST_F(ChainsHeaderTest, GrowingEitherCapacityTakesBothRequestedOnesAndKeepsTheRunDescription) {
  // Each request is measured against the capacities left by the one before. 12 > 10 pretenders,
  // then 40 > 20 pulses, then 6 > 5 pretenders: each grows and takes exactly what was asked, even
  // when that is smaller in the other dimension. 6 and 0 fit into 6 and 40 and change nothing. 7 >
  // 6 grows again, to 7 and 0.
  const struct { std::uint16_t m, p; } requests[] = {{12, 20}, {5, 40}, {6, 40}, {6, 0}, {7, 0}};
  const std::uint16_t expected[][2] = {{12, 20}, {5, 40}, {6, 40}, {6, 40}, {7, 0}};
  ChainsHeader* record = engine::getChainsHeader(nullptr, 10, 30, nullptr);
  ASSERT_NE(record, nullptr);
  // Task 40 is named "recognition"; checking that name after every growth proves that the
  // description survives reallocation.
  ASSERT_EQ(engine::addToChainsHeader(nullptr, 40, 40, 100, 95, record), 1);
  for (std::size_t r = 0; r < std::size(requests); ++r) {
    SCOPED_TRACE(r);
    // Set before each request so that expectEmptied proves this very request emptied the record.
    record->wPretenders = 2;
    EXPECT_EQ(engine::getChainsHeader(nullptr, requests[r].m, requests[r].p, record), record);
    EXPECT_EQ(record->wMaxSize, expected[r][0]);
    EXPECT_EQ(record->wMaxPulses, expected[r][1]);
    expectEmptied(*record);
    expectRowsCoverTheirBlocks(*record);
    EXPECT_EQ(record->wHeaderState, 2);
    EXPECT_STREQ(record->lpTaskName, "recognition");
  }
  engine::freeChainsHeader(nullptr, record);

  // Without pretenders there is nothing to hold pulses, and nothing is lost when it is freed.
  ChainsHeader* bare = engine::getChainsHeader(nullptr, 0, 5, nullptr);
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->wMaxSize, 0);
  EXPECT_EQ(bare->wMaxPulses, 5);
  engine::freeChainsHeader(nullptr, bare);
}

// Pairs the number of the allocation call made to fail with the message text expected for it.
struct FailureCase {
  std::uint64_t failing;
  const char* text;
};

// A copy takes the pretenders and both pulse counts, zeroes every entry past them in the wider record, keeps
// its run description, and refuses a record too small for them, leaving it emptied.
TEST_F(ChainsHeaderTest, CopyingPretendersTakesOnlyWhatTheyHold) {
  // from holds 3 pretenders of 4 pulses, to is wider in both dimensions, and narrow has room for
  // 10 pretenders but only 2 pulses each.
  ChainsHeader* from = engine::getChainsHeader(nullptr, 3, 4, nullptr);
  ChainsHeader* to = engine::getChainsHeader(nullptr, 10, 6, nullptr);
  ChainsHeader* narrow = engine::getChainsHeader(nullptr, 10, 2, nullptr);
  ASSERT_NE(from, nullptr);
  ASSERT_NE(to, nullptr);
  ASSERT_NE(narrow, nullptr);
  expectRowsCoverTheirBlocks(*from);  // every entry of from non-zero past the first
  expectRowsCoverTheirBlocks(*to);
  // Only to gets a run description, task 1, so the copy can be shown to keep the target's
  // description.
  ASSERT_EQ(engine::addToChainsHeader(nullptr, 1, 1, 100, 100, to), 1);
  from->wPretenders = 2;
  from->wQuanPulses = 3;
  from->wSeekingPulsesQuantity = 3;
  // After the fill, from's pulse counts are 3, 4 and 5; these lines leave pretender 0 with 3
  // pulses and give pretender 1 a single pulse.
  from->pulsesQuantity[0] = 3;
  from->pulsesQuantity[1] = 1;
  ASSERT_TRUE(engine::copyPretenders(*from, *to));
  EXPECT_EQ(to->wPretenders, 2);
  EXPECT_EQ(to->wQuanPulses, 3);
  EXPECT_EQ(to->wSeekingPulsesQuantity, 3);
  // Costs 0 and 1 of the two pretenders, then zeros up to entry 10, where to's pulse counts begin
  // because to has m=10; there stand 3 and 1.
  EXPECT_EQ(std::vector<int>(to->distance, to->distance + 20),
            (std::vector<int>{0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 3, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
  // pulsesList rows of from start at 0 and 4, positionsList rows at 12 and 16; begins 24, 28; ends 36, 40.
  EXPECT_EQ(std::vector<int>(to->pulsesList[0], to->pulsesList[0] + 6), (std::vector<int>{0, 1, 2, 0, 0, 0}));
  EXPECT_EQ(std::vector<int>(to->pulsesList[1], to->pulsesList[1] + 6), (std::vector<int>{4, 0, 0, 0, 0, 0}));
  EXPECT_EQ(std::vector<int>(to->positionsList[0], to->positionsList[0] + 3), (std::vector<int>{12, 13, 14}));
  EXPECT_EQ(to->beginsList[1][0], 28);
  EXPECT_EQ(std::vector<int>(to->endsList[1], to->endsList[1] + 2), (std::vector<int>{40, 0}));
  // from's pretender 2 lies past wPretenders, so its row in to stays zero although from filled it.
  EXPECT_EQ(to->pulsesList[2][0], 0);
  EXPECT_EQ(to->wHeaderState, 2);
  EXPECT_EQ(to->wTaskType, 1);
  // Three pulses do not fit rows of two.
  EXPECT_FALSE(engine::copyPretenders(*from, *narrow));
  expectEmptied(*narrow);
  for (ChainsHeader* record : {from, to, narrow}) engine::freeChainsHeader(nullptr, record);
}

TEST_F(ChainsHeaderTest, NewRecordWithoutMemoryNamesTheFailedBlockAndLeavesNothing) {
  // Allocations come in the order record, cost block, row-pointer table, data block. Failing the
  // n-th call gives the n-th message, and the fixture's teardown checks that the blocks made
  // before it were freed.
  const FailureCase cases[] = {
      {1, "Нет памяти для newChainsHeader!"},
      {2, "Нет памяти для newChainsHeader->distance!"},
      {3, "Нет памяти для newChainsHeader->pulsesList!"},
      {4, "Нет памяти для newChainsHeader->pulsesList[0]!"},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.failing);
    MessageRecorder messages;
    AllocationFailure failure(c.failing);
    EXPECT_EQ(engine::getChainsHeader(nullptr, 10, 30, nullptr), nullptr);
    ASSERT_EQ(messages.texts(), std::vector<std::string>{c.text});
    EXPECT_EQ(messages.caption(0), " getChainsHeader ");
    EXPECT_EQ(messages.messages()[0].flags, platform::kMessageOk);
  }
}

// While the failure message is open, a paint may read the record that the caller still holds: every block
// of it must still be there with its old contents. Afterwards the record is gone.
TEST_F(ChainsHeaderTest, FailedReallocationShowsItsMessageWhileTheOldRecordIsWhole) {
  // Growing an existing record makes no new record, so the first allocation is already the cost
  // block; calls 1, 2 and 3 hit the cost block, the pointer table and the data block.
  const FailureCase cases[] = {
      {1, "Нет памяти для newChainsHeader->distance!"},
      {2, "Нет памяти для newChainsHeader->pulsesList!"},
      {3, "Нет памяти для newChainsHeader->pulsesList[0]!"},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.failing);
    ChainsHeader* record = engine::getChainsHeader(nullptr, 3, 4, nullptr);
    ASSERT_NE(record, nullptr);
    record->wPretenders = 3;
    // Three full pretenders of four pulses, filled so that the sum the handler reads is known in
    // advance.
    for (int i = 0; i < 3; ++i) {
      record->distance[i] = 100 + i;
      record->pulsesQuantity[i] = 4;
      for (int k = 0; k < 4; ++k) {
        record->pulsesList[i][k] = static_cast<std::int16_t>(i + 1);
        record->positionsList[i][k] = static_cast<std::int16_t>(10 * k);
        record->beginsList[i][k] = 0;
        record->endsList[i][k] = 19;
      }
    }
    std::vector<platform::MessageBoxRequest> shown;
    std::int32_t paintedSum = 0;
    const platform::MessageBoxHandler previous =
        platform::setMessageBoxHandler([&](const platform::MessageBoxRequest& request) {
          shown.push_back(request);
          for (int i = 0; i < record->wPretenders; ++i) {
            paintedSum += record->distance[i];
            for (int k = 0; k < record->pulsesQuantity[i]; ++k) {
              paintedSum += record->pulsesList[i][k] + record->positionsList[i][k] +
                            record->beginsList[i][k] + record->endsList[i][k];
            }
          }
          return platform::kAnswerOk;
        });
    {
      AllocationFailure failure(c.failing);
      // 6 pretenders do not fit in 3, so new blocks are requested and one of them fails; the call
      // returns null, and the fixture's teardown shows it also freed the old record.
      EXPECT_EQ(engine::getChainsHeader(nullptr, 6, 4, record), nullptr);
    }
    // Restored before any assertion can end the test, so no later message reaches a lambda whose
    // captured locals are gone.
    platform::setMessageBoxHandler(previous);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, c.text);
    EXPECT_EQ(shown[0].caption, std::optional<std::string>(" getChainsHeader "));
    // 303 for the costs, 4 * (1 + 2 + 3) etalons, 3 * 60 starts and 12 * 19 ends.
    EXPECT_EQ(paintedSum, 303 + 24 + 180 + 228);
  }
}

TEST_F(ChainsHeaderTest, RunDescriptionTakesTheCodesAndTheirNameTexts) {
  // Codes 16, 32 and 0 have no series-type name, and tasks 8, 16 and 64 have no task name. Tasks
  // 1, 32 and 36 share "detection", and 2 and 40 share "recognition". Every code is stored as
  // given.
  const struct {
    std::uint16_t code;
    const char* name;
  } seriesTypes[] = {{1, "known number of whole pulses"},
                     {2, "known number of cut-off pulses"},
                     {4, "unknown number of whole pulses"},
                     {8, "unknown number of cut-off pulses"},
                     {36, "known number of whole pulses tuples"},
                     {40, "unknown number of whole pulses tuples"},
                     {16, nullptr},
                     {32, nullptr},
                     {0, nullptr}},
    tasks[] = {{1, "detection"},   {32, "detection"},   {36, "detection"},
               {2, "recognition"}, {40, "recognition"}, {4, "joint detection and identification"},
               {8, nullptr},       {16, nullptr},       {64, nullptr}};
  ChainsHeader* record = engine::getChainsHeader(nullptr, 2, 2, nullptr);
  ASSERT_NE(record, nullptr);
  // One pretender with a cost, to show that attaching a description never touches the pretenders.
  record->wPretenders = 1;
  record->distance[0] = 77;
  for (const auto& s : seriesTypes) {
    for (const auto& t : tasks) {
      SCOPED_TRACE(std::to_string(s.code) + " " + std::to_string(t.code));
      EXPECT_EQ(engine::addToChainsHeader(nullptr, s.code, t.code, 70, 60, record), 1);
      EXPECT_EQ(record->wHeaderState, 2);
      EXPECT_EQ(record->wSeriesType, s.code);
      EXPECT_EQ(record->wTaskType, t.code);
      if (s.name == nullptr) {
        EXPECT_EQ(record->lpSeriesTypeName, nullptr);
      } else {
        EXPECT_STREQ(record->lpSeriesTypeName, s.name);
      }
      if (t.name == nullptr) {
        EXPECT_EQ(record->lpTaskName, nullptr);
      } else {
        EXPECT_STREQ(record->lpTaskName, t.name);
      }
      // The record points at the program's own texts, the same ones the lookups give.
      EXPECT_EQ(record->lpSeriesTypeName, engine::seriesTypeName(s.code));
      EXPECT_EQ(record->lpTaskName, engine::taskName(t.code));
      EXPECT_EQ(record->wCreateEnergyLevel, 70);
      EXPECT_EQ(record->wProcessEnergyLevel, 60);
      EXPECT_EQ(record->wPretenders, 1);
      EXPECT_EQ(record->distance[0], 77);
    }
  }
  engine::freeChainsHeader(nullptr, record);
}

TEST_F(ChainsHeaderTest, RunDescriptionWithoutRecordIsReported) {
  MessageRecorder messages;
  // A null record is reported in a message and gives 0.
  EXPECT_EQ(engine::addToChainsHeader(nullptr, 1, 1, 100, 100, nullptr), 0);
  ASSERT_EQ(messages.texts(), std::vector<std::string>{"Не определен lpChainsHeader!"});
  EXPECT_EQ(messages.caption(0), " addToChainsHeader ");
  EXPECT_EQ(messages.messages()[0].flags, platform::kMessageOk);
}

// Pretender i with the given cost and pulses of (start, etalon, begin, end).
struct Pulse {
  // Same order as the dump prints a pulse: start, then (etalon), then [begin end].
  std::int16_t start, etalon, begin, end;
};

// The count is stored as given even when it exceeds a row, but only the first wMaxPulses pulses
// are written, so dumps can be tried with counts the record cannot hold.
void setPretender(ChainsHeader& record, int i, std::int32_t cost, const std::vector<Pulse>& pulses) {
  record.distance[i] = cost;
  record.pulsesQuantity[i] = static_cast<std::int32_t>(pulses.size());
  for (std::size_t k = 0; k < pulses.size() && k < record.wMaxPulses; ++k) {
    record.positionsList[i][k] = pulses[k].start;
    record.pulsesList[i][k] = pulses[k].etalon;
    record.beginsList[i][k] = pulses[k].begin;
    record.endsList[i][k] = pulses[k].end;
  }
}

// A record of m pretenders of p pulses that claims the given counts; the test fills the pretenders.
ChainsHeader* recordClaiming(std::uint16_t m, std::uint16_t p, std::uint16_t pretenders,
                             std::uint16_t pulses) {
  // getChainsHeader empties the record, so the claimed counts are set after it.
  ChainsHeader* record = engine::getChainsHeader(nullptr, m, p, nullptr);
  if (record != nullptr) {
    record->wPretenders = pretenders;
    record->wQuanPulses = pulses;
    record->wSeekingPulsesQuantity = pulses;
  }
  return record;
}

// Runs the dump under a recorder and returns its single message text, or an empty string if no
// message was shown.
std::string shownDump(const ChainsHeader* record) {
  MessageRecorder messages;
  engine::aboutChainsHeader(nullptr, record);
  EXPECT_EQ(messages.messages().size(), 1u);
  EXPECT_EQ(messages.caption(0), "aboutChainsHeader Info");
  EXPECT_EQ(messages.messages()[0].flags, platform::kMessageOk);
  return messages.messages().empty() ? std::string() : messages.messages()[0].text;
}

TEST_F(ChainsHeaderTest, DumpListsEachPretenderWithItsCostAndPulses) {
  // Capacities 10 and 3 with 2 pretenders of 2 pulses claimed; only the first two rows get filled.
  ChainsHeader* record = recordClaiming(10, 3, 2, 2);
  ASSERT_NE(record, nullptr);
  setPretender(*record, 0, 150, {{5, 3, 0, 19}, {30, 1, 2, 17}});
  setPretender(*record, 1, -275, {{12, 2, 0, 19}});
  EXPECT_EQ(shownDump(record),
            "ChainsHeader:\nwMaxSize: 10\nwPretenders: 2\nwMaxPulses: 3\nwQuanPulses: 2\n"
            "wSeekingPulsesQuantity: 2\n 1. 150 5 (3) [0 19] 30 (1) [2 17]\n 2. -275 12 (2) [0 19]\n");

  // Counts the record cannot hold are shown only as far as its rows and pretenders go.
  record->wPretenders = 12;
  // A count of 1000 is cut at the 3 pulses a row holds, so the never-set third pulse shows as 0
  // (0) [0 0]. A count of -1 shows no pulses. The 12 pretenders are cut at the 10 rows, and the
  // unfilled ones show cost 0.
  record->pulsesQuantity[0] = 1000;
  record->pulsesQuantity[1] = -1;
  EXPECT_EQ(
      shownDump(record),
      "ChainsHeader:\nwMaxSize: 10\nwPretenders: 12\nwMaxPulses: 3\nwQuanPulses: 2\n"
      "wSeekingPulsesQuantity: 2\n 1. 150 5 (3) [0 19] 30 (1) [2 17] 0 (0) [0 0]\n 2. -275\n 3. 0\n 4. 0\n"
      " 5. 0\n 6. 0\n 7. 0\n 8. 0\n 9. 0\n 10. 0\n");
  engine::freeChainsHeader(nullptr, record);

  // With no record, the dump shows the same missing-record text that addToChainsHeader reports.
  EXPECT_EQ(shownDump(nullptr), "Не определен lpChainsHeader!");
}

std::string expectedHeader(const ChainsHeader& record) {
  // The header lines in the dump's order, each value in decimal.
  return "ChainsHeader:\nwMaxSize: " + std::to_string(record.wMaxSize) +
         "\nwPretenders: " + std::to_string(record.wPretenders) +
         "\nwMaxPulses: " + std::to_string(record.wMaxPulses) +
         "\nwQuanPulses: " + std::to_string(record.wQuanPulses) +
         "\nwSeekingPulsesQuantity: " + std::to_string(record.wSeekingPulsesQuantity) + "\n";
}

// Line i of a pretender of the given number of pulses, all alike, with an eight-digit cost.
std::string expectedLongLine(int i, int pulses) {
  // With 30 pulses, " 1. 99999999" is 12 characters, each pulse adds 17 and the newline 1, giving
  // 523; from the tenth line on, the number takes one more character.
  std::string line = " ";
  line += std::to_string(i + 1);
  line += ". 99999999";
  for (int k = 0; k < pulses; ++k) line += " 1000 (20) [0 19]";
  return line + "\n";
}

// The marker gives the number of pretenders left out, so its length grows with the digits of that
// number.
std::string omittedMarker(int omitted) {
  return "... " + std::to_string(omitted) + " more pretenders not shown\n";
}

TEST_F(ChainsHeaderTest, FullRecordDumpEndsAfterTheLastWholeLineThatFitsWithAMarker) {
  // Full capacity: 10 pretenders of 30 pulses, so the header values are 10, 10, 30, 30 and 30.
  ChainsHeader* record = recordClaiming(10, 30, 10, 30);
  ASSERT_NE(record, nullptr);
  for (int i = 0; i < 10; ++i) setPretender(*record, i, 99999999, std::vector<Pulse>(30, {1000, 20, 0, 19}));
  // 101 characters of header and 523 for each line: four lines and the marker fit, a fifth line does not.
  std::string expected = expectedHeader(*record);
  for (int i = 0; i < 4; ++i) expected += expectedLongLine(i, 30);
  // Four lines are shown, so the marker counts the other 6 of the 10 pretenders.
  expected += omittedMarker(6);
  EXPECT_EQ(shownDump(record), expected);
  // Keeps the expected text itself within the limit, so the test cannot demand a dump that is too
  // long.
  EXPECT_LE(expected.size(), engine::kChainsDumpLimit);
  engine::freeChainsHeader(nullptr, record);
}

// Around the limit: the dump is the whole text when that fits, otherwise the longest run of whole lines that
// leaves room for the marker, then the marker; never longer than the limit.
TEST_F(ChainsHeaderTest, DumpNearTheLimitCutsOnlyWhereItMust) {
  // Five rows of 40 pulses. Pretenders 0 to 2 are full, pretender 3 sweeps from 0 to 40 pulses,
  // and pretender 4, when present, has 2, so the total length runs through many sizes near the
  // limit.
  ChainsHeader* record = engine::getChainsHeader(nullptr, 5, 40, nullptr);
  ASSERT_NE(record, nullptr);
  for (int pretenders = 4; pretenders <= 5; ++pretenders) {
    for (int pulses = 0; pulses <= 40; ++pulses) {
      SCOPED_TRACE(std::to_string(pretenders) + " pretenders, " + std::to_string(pulses) + " pulses");
      // Only wPretenders is set, so wQuanPulses and wSeekingPulsesQuantity keep the zeros left by
      // getChainsHeader, and the header shows 0 for them.
      record->wPretenders = static_cast<std::uint16_t>(pretenders);
      std::vector<std::string> lines;
      for (int i = 0; i < pretenders; ++i) {
        const int count = i == 3 ? pulses : i == 4 ? 2 : 40;
        setPretender(*record, i, 99999999,
                     std::vector<Pulse>(static_cast<std::size_t>(count), {1000, 20, 0, 19}));
        lines.push_back(expectedLongLine(i, count));
      }
      std::string whole = expectedHeader(*record);
      for (const std::string& line : lines) whole += line;
      const std::string text = shownDump(record);
      ASSERT_LE(text.size(), engine::kChainsDumpLimit);
      // When everything fits, the dump must not be cut at all.
      if (whole.size() <= engine::kChainsDumpLimit) {
        EXPECT_EQ(text, whole);
        continue;
      }
      std::string kept = expectedHeader(*record);
      int shown = 0;
      // A line is kept only if the marker for the pretenders still left after it fits too. That
      // marker's length depends on the count, so the check is made for each line.
      while (kept.size() + lines[shown].size() + omittedMarker(pretenders - shown - 1).size() <=
             engine::kChainsDumpLimit) {
        kept += lines[shown++];
      }
      // The marker counts every pretender not shown, including the one whose line stopped the
      // loop.
      EXPECT_EQ(text, kept + omittedMarker(pretenders - shown));
    }
  }
  engine::freeChainsHeader(nullptr, record);
}

}  // namespace
