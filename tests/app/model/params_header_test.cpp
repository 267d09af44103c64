/*
 * Checks how getParamsHeader builds, refreshes or gives up a parameter record for a series, and
 * how freeParamsHeader hands every allocation back. Each test starts from defaultSeries and
 * compares the derived values, the click-area array and the messages caught by the
 * MessageRecorder. The fixture counts live allocations in SetUp, frees whatever record is left in
 * header at teardown, and then expects the count to be back where it started. AllocationFailure
 * makes a numbered allocation inside its scope fail, which drives the error paths.
 */
#include "app/model/params_header.h"

#include <gtest/gtest.h>

#include "platform/allocation.h"
#include "tests/app/views/series_params/params_fixture.h"
#include "tests/support/message_recorder.h"

namespace {

using app::ParamsHeader;
using series_params_testing::defaultSeries;
using testing_support::AllocationFailure;
using testing_support::MessageRecorder;

class ParamsRecord : public ::testing::Test {
 protected:
  // This is the baseline of live allocations, so any record or area array a test leaves unreleased
  // shows up at teardown.
  void SetUp() override { live = platform::liveAllocations(); }
  void TearDown() override {
    // header stays null in the tests that keep no record, so teardown then passes null. Records
    // made in local variables are freed by the test itself.
    app::freeParamsHeader(nullptr, header);
    EXPECT_EQ(platform::liveAllocations(), live);
  }
  ParamsHeader* header = nullptr;
  std::int64_t live = 0;
  MessageRecorder messages;
};

// By the formulas in the comments further down, Mmax = (1200 - 20 + 40) / 40 = 30 and Mmin = (1200
// + 20 - 1) / 181 = 6. Counts 6 to 30 give 25 click areas, and the array is sized to exactly that
// many.
TEST_F(ParamsRecord, BuildsTheDiagramValuesOfTheStartUpSeries) {
  const engine::SeriesHeader series = defaultSeries(18);
  header = app::getParamsHeader(nullptr, &series, nullptr, nullptr);
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->dwSeriesSize, 1200);
  EXPECT_EQ(header->dwImpulseSize, 20);
  EXPECT_EQ(header->dwTmin, 40);
  EXPECT_EQ(header->dwTmax, 181);
  EXPECT_EQ(header->dwPulses, 18);
  EXPECT_EQ(header->dwMaxPulses, 30);
  EXPECT_EQ(header->dwMinPulses, 6);
  EXPECT_EQ(header->dwA, 0);
  EXPECT_EQ(header->dwAPlus, 161);
  EXPECT_EQ(header->dwBMinus, 1019);
  EXPECT_EQ(header->dwB, 1180);
  EXPECT_EQ(header->dwAreasCount, 25);
  EXPECT_EQ(header->dwAreasCapacity, 25);
  ASSERT_NE(header->pulsesSelectedAreas, nullptr);
  // The last area is still an empty rectangle: building the record sizes the array but places no
  // area in it.
  EXPECT_EQ(header->pulsesSelectedAreas[24], app::ScreenRect{});
  EXPECT_EQ(header->dwOldPulses, 18);
  EXPECT_EQ(header->dwOldAPlus, 161);
  EXPECT_EQ(header->dwOldBMinus, 1019);
  EXPECT_EQ(header->dwOldTmin, 40);
  // The dwOld fields repeat the current values, and ifRepaint starts cleared.
  EXPECT_EQ(header->ifRepaint, 0);
  EXPECT_TRUE(messages.messages().empty());
}

TEST_F(ParamsRecord, RefreshKeepsTheFlagsAndTheLargerAreas) {
  engine::SeriesHeader series = defaultSeries(18);
  header = app::getParamsHeader(nullptr, &series, nullptr, nullptr);
  ASSERT_NE(header, nullptr);
  header->dwAPlus = 300;
  header->ifOverTminLine = 1;
  header->ifDragAPlus = 1;
  header->ifRepaint = 1;
  const app::ScreenRect* areas = header->pulsesSelectedAreas;
  series.dwSeriesSize = 600;  // Mmin 3, Mmax 15: 13 counts fit the 25 areas
  series.wImpulseQuantity = 9;
  // Allocations are counted around the refresh only. The 13 areas needed fit in the existing 25,
  // so the array is reused and nothing is allocated.
  const std::int64_t before = platform::allocationCalls();
  EXPECT_EQ(app::getParamsHeader(nullptr, &series, header, nullptr), header);
  EXPECT_EQ(platform::allocationCalls(), before);
  EXPECT_EQ(header->pulsesSelectedAreas, areas);
  EXPECT_EQ(header->dwAreasCapacity, 25);
  EXPECT_EQ(header->dwAreasCount, 13);
  EXPECT_EQ(header->dwMinPulses, 3);
  EXPECT_EQ(header->dwMaxPulses, 15);
  // dwAPlus is recomputed from the series and overwrites the 300 set above, while the if flags set
  // above survive the refresh.
  EXPECT_EQ(header->dwAPlus, 161);
  EXPECT_EQ(header->dwOldAPlus, 161);
  EXPECT_EQ(header->dwOldPulses, 9);
  EXPECT_EQ(header->ifOverTminLine, 1);
  EXPECT_EQ(header->ifDragAPlus, 1);
  EXPECT_EQ(header->ifRepaint, 1);
}

TEST_F(ParamsRecord, WithoutSeriesTheGivenRecordComesBack) {
  // With no series and no record, null comes back. With a record, that record comes back
  // untouched, as dwPulses 7 shows.
  EXPECT_EQ(app::getParamsHeader(nullptr, nullptr, nullptr, nullptr), nullptr);
  const engine::SeriesHeader series = defaultSeries(18);
  header = app::getParamsHeader(nullptr, &series, nullptr, nullptr);
  header->dwPulses = 7;
  EXPECT_EQ(app::getParamsHeader(nullptr, nullptr, header, nullptr), header);
  EXPECT_EQ(header->dwPulses, 7);
}

// A sized record the maker has not filled, and limits with no possible count, give no click areas.
TEST_F(ParamsRecord, SeriesWithoutPossibleCountsGetsNoClickAreas) {
  // The record is sized but not filled: it has no impulse size and no pure data.
  engine::SeriesHeader unmade = defaultSeries(0);
  unmade.wImpulseSize = 0;
  unmade.lpPureData = nullptr;
  engine::SeriesHeader noCount = defaultSeries(1);
  noCount.dwSeriesSize = 100;
  noCount.wMinInterval = 90;  // Mmax (80 + 90) / 90 = 1
  noCount.wMaxInterval = 20;  // Mmin 119 / 20 = 5
  engine::SeriesHeader noLimits = defaultSeries(1);
  // Interval limits of zero leave no count that can be derived.
  noLimits.wMinInterval = 0;
  noLimits.wMaxInterval = 0;
  for (const engine::SeriesHeader* series : {&unmade, &noCount, &noLimits}) {
    ParamsHeader* h = app::getParamsHeader(nullptr, series, nullptr, nullptr);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->dwAreasCount, 0);
    EXPECT_EQ(h->dwAreasCapacity, 0);
    EXPECT_EQ(h->pulsesSelectedAreas, nullptr);
    // Only the record itself is live, because no area array was allocated.
    EXPECT_EQ(platform::liveAllocations(), live + 1);  // the record alone
    app::freeParamsHeader(nullptr, h);
  }
  // The input series keeps the limit it was given.
  EXPECT_EQ(noCount.wMinInterval, 90);
  EXPECT_TRUE(messages.messages().empty());
}

TEST_F(ParamsRecord, FailedRecordIsReported) {
  const engine::SeriesHeader series = defaultSeries(18);
  {
    // The first allocation is the record's own. When it fails, the call returns null and reports
    // once, with the caption checked below.
    AllocationFailure fail(1);
    EXPECT_EQ(app::getParamsHeader(nullptr, &series, nullptr, nullptr), nullptr);
  }
  ASSERT_EQ(messages.texts(), (std::vector<std::string>{"Нет памяти для newParamsHeader!"}));
  EXPECT_EQ(messages.caption(0), " getParamsHeader ");
}

TEST_F(ParamsRecord, FailedAreasReleaseTheNewOrTheGivenRecord) {
  const engine::SeriesHeader series = defaultSeries(18);
  {
    // The second allocation is the area array. The new record is released along with it, so the
    // count returns to the baseline.
    AllocationFailure fail(2);
    EXPECT_EQ(app::getParamsHeader(nullptr, &series, nullptr, nullptr), nullptr);
  }
  EXPECT_EQ(platform::liveAllocations(), live);
  // A record for a 600-long series holds 13 areas, fewer than the 25 the 1200-long series needs,
  // so passing it below forces a new area array.
  engine::SeriesHeader smaller = defaultSeries(9);
  smaller.dwSeriesSize = 600;
  ParamsHeader* given = app::getParamsHeader(nullptr, &smaller, nullptr, nullptr);
  ASSERT_NE(given, nullptr);
  {
    // The record already exists, so the first allocation is now the area array. Its failure
    // releases the given record too, which leaves only the baseline.
    AllocationFailure fail(1);
    EXPECT_EQ(app::getParamsHeader(nullptr, &series, given, nullptr), nullptr);
  }
  EXPECT_EQ(platform::liveAllocations(), live);
  const std::string areas = "Нет памяти для newParamsHeader->pulsesSelectedAreas!";
  // Both failures report the same area message.
  EXPECT_EQ(messages.texts(), (std::vector<std::string>{areas, areas}));
  EXPECT_EQ(messages.caption(1), " getParamsHeader ");
}

}  // namespace
