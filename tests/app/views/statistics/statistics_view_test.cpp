#include "app/views/statistics/statistics_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "app/views/statistics/statistics_texts.h"
#include "platform/allocation.h"
#include "platform/device_context.h"
#include "platform/surface.h"
#include "tests/app/views/results/results_fixture.h"
#include "tests/support/message_recorder.h"
#include "tests/support/recording_font_engine.h"

namespace {

using app::ScreenRect;

// A complete error record of P counts and K levels, every cell set to `cell`.
struct RecordFixture {
  RecordFixture(std::uint16_t P, std::uint16_t K, std::int32_t cell, std::int16_t firstLevel = 0)
      : counts(P), levels(K), cells(3u * P * K, cell), rows(3u * K) {
    record.wVariousPulses = P;
    record.wNoiseLevels = K;
    record.repeats = 4;
    record.wPulseValues = counts.data();
    record.lpNoiseLevels = levels.data();
    for (std::size_t k = 0; k < 3u * K; ++k) rows[k] = cells.data() + k * P;
    record.lpErrors = rows.data();
    record.lpDetectionErrors = rows.data() + K;
    record.lpRecognitionErrors = rows.data() + 2 * K;
    for (std::uint16_t j = 0; j < P; ++j) counts[j] = static_cast<std::int16_t>(6 + j);
    for (std::uint16_t k = 0; k < K; ++k) levels[k] = static_cast<std::int16_t>(firstLevel + 5 * k);
    record.wSeriesType = 1;
    record.wTaskType = 4;
    record.wCreateEnergyLevel = 100;
    record.ifComplete = 1;
    // The run's series: those of the view's series fixture, with every etalon required.
    record.dwRunSeriesSize = 1200;
    record.wRunImpulseSize = 20;
    record.wRunMinInterval = 40;
    record.wRunMaxInterval = 181;
    record.wRunMinPulses = 6;
    record.wRunMaxPulses = 30;
    record.wRunNoiseLevel = 20;
    record.wRunFirstEtalon = 1;
    record.wRunRequiredCount = 20;
    for (std::uint16_t k = 0; k < 20; ++k) record.runRequiredList[k] = static_cast<std::uint16_t>(k + 1);
  }
  simulation::RestoreErrorHeader record;
  std::vector<std::int16_t> counts;
  std::vector<std::int16_t> levels;
  std::vector<std::int32_t> cells;
  std::vector<std::int32_t*> rows;
};

class StatisticsViewPaint : public ::testing::Test {
 protected:
  StatisticsViewPaint() : surface(800, 600), dc(surface, fonts) {
    content.graphArea = ScreenRect{10, 10, 634, 587};
    content.amplitude = 128;
    content.times = simulation::SimulationTimes{1000, 4725};
  }
  int draw(const simulation::RestoreErrorHeader& record, std::span<ScreenRect> rects = {}) {
    app::PaintContext paint{dc, 12, 6};
    return app::DrawDetectionArrayZ(nullptr, paint, content, record, s.series, hFont, rects, &painted);
  }
  bool drew(const std::string& text) const {
    return std::find(fonts.texts.begin(), fonts.texts.end(), text) != fonts.texts.end();
  }

  results_testing::SeriesFixture s{1200};  // the etalon table
  platform::Surface surface;
  testing_support::RecordingFontEngine fonts;
  platform::DeviceContext dc;
  app::StatisticsContent content;
  std::optional<platform::Font> hFont = platform::windowFont();
  app::StatisticsPaint painted;
  testing_support::MessageRecorder messages;
};

TEST_F(StatisticsViewPaint, TheDefaultLayoutTextsAndFonts) {
  RecordFixture r(25, 29, 10);
  content.statViewMode = app::STATVIEW_RESTORED_COMPONENTWISE;
  ASSERT_EQ(draw(r.record), 1);
  EXPECT_EQ(painted.layout.x0, 214);
  EXPECT_EQ(painted.layout.y0, 29);
  EXPECT_EQ(painted.formulaFontHeight, 23);
  EXPECT_EQ(hFont, platform::windowFont());
  EXPECT_TRUE(drew("e(s)=E||C-<C>||2/||C||2"));
  EXPECT_TRUE(drew(" 26 -> 26"));
  EXPECT_TRUE(drew("elapsed time 1:02:05"));
  EXPECT_TRUE(drew(" Alph: 20 "));  // the box is 93 pixels wide
  EXPECT_TRUE(drew(" restored error, componentwise case"));
  EXPECT_TRUE(drew("etEnergy=2870, Rmin=0, Rmax=0"));
  EXPECT_TRUE(drew("  0"));  // the first noise level, "%3d"
  EXPECT_TRUE(drew("s"));    // sigma after the levels
  EXPECT_TRUE(drew("30"));   // the label of the last pulse count
  // Normaliser 2 * 30 * 2870; cells of 10 give far below 50 per mille.
  EXPECT_EQ(painted.normalizers.restoring, 2 * 30 * 2870);
  EXPECT_EQ(painted.axisTop, 50);
  EXPECT_EQ(painted.roundedTop, 50);
  EXPECT_TRUE(drew("0.05"));
  EXPECT_TRUE(messages.messages().empty());
}

TEST_F(StatisticsViewPaint, NoWorkMemoryShowsTheMessageAndDrawsNothing) {
  RecordFixture r(2, 3, 1);
  const platform::Surface before = surface;
  {
    testing_support::AllocationFailure fail(1);
    EXPECT_EQ(draw(r.record), 0);
  }
  ASSERT_EQ(messages.messages().size(), 1u);
  EXPECT_EQ(messages.messages()[0].text, "No memory to RestoredErrorNormalizer");
  EXPECT_EQ(messages.caption(0), " ERROR in DrawDetectionArrayZ ");
  EXPECT_TRUE(fonts.texts.empty());
  EXPECT_TRUE(surface == before);
}

// Each guard in every mode: a single level, no required list, Tmax equal to the pulse length, a grid starting
// at noise 0 with bounds, a fixed bound below the per-mille step. Nothing may divide by zero or read past an
// array (the sanitizers watch), and every paint ends with the window font.
TEST_F(StatisticsViewPaint, GuardsHoldInEveryMode) {
  for (const std::int32_t mode : {0, 1, 2, 3, 4, 5, 12, 13, 7}) {
    for (int guard = 0; guard < 5; ++guard) {
      RecordFixture r(3, guard == 0 ? 1 : 4, 7, 0);
      r.record.wRunMaxInterval = guard == 2 ? 20 : 181;
      r.record.wRunRequiredCount = guard == 1 ? 0 : 20;
      content.fixedUpperBound = guard == 4;
      content.upperBound = 0.0004;
      content.statViewMode = mode;
      fonts.texts.clear();
      ASSERT_EQ(draw(r.record), 1) << mode << " " << guard;
      EXPECT_EQ(hFont, platform::windowFont());
      EXPECT_GE(painted.roundedTop, 1);
      if (guard == 0) {
        EXPECT_EQ(painted.layout.gw, 0);
      }
      if (guard == 2) {
        EXPECT_EQ(painted.normalizers.detection, 1);
      }
      if (guard == 4) {
        EXPECT_EQ(painted.roundedTop, 1);
        EXPECT_TRUE(drew("0.001")) << mode;  // a fifth of a per mille per tick, not 0
      }
    }
  }
  EXPECT_TRUE(messages.messages().empty());
}

TEST_F(StatisticsViewPaint, TupleRectanglesAreWrittenOnlyForTheRowsThatExist) {
  RecordFixture r(2, 3, 1);
  r.record.wSeriesType = 40;
  r.record.wTaskType = 40;
  r.record.runSubsets[0] = simulation::RunTuple{2, {2, 3}};
  r.record.runSubsets[1] = simulation::RunTuple{1, {5, 0}};
  r.record.runSubsets[2] = simulation::RunTuple{2, {1, 4}};
  r.record.wRunSubsetsQuantity = 3;
  std::array<ScreenRect, 3> rects{};
  rects.fill(app::kNoRect);
  ASSERT_EQ(draw(r.record, std::span<ScreenRect>(rects.data(), 2)), 1);
  EXPECT_EQ(painted.tupleRowsStored, 2);
  EXPECT_NE(rects[0], app::kNoRect);
  EXPECT_NE(rects[1], app::kNoRect);
  EXPECT_EQ(rects[2], app::kNoRect);
  EXPECT_TRUE(drew(" pattern tuples "));
  // Row 0 of the all-tuples form: padX = 7 / 8 + 1 = 1, padY = 9 / 8 + 1 = 2, at pl + padX and pt + padY / 2.
  const std::int32_t pt = 10 + 1 + 120 + 39 + 13 + 26 + 39;  // the energy line, three times lines, yN
  EXPECT_EQ(rects[0].left, 10 + 7 + 1);
  EXPECT_EQ(rects[0].top, pt + 1);
  // Without the arrays nothing is written.
  fonts.texts.clear();
  ASSERT_EQ(draw(r.record), 1);
  EXPECT_EQ(painted.tupleRowsStored, 0);
}

// The view takes only the etalon table from the series record: a series record that changed in every value
// describing a run (length, spacing, pulse length, counts, noise, first etalon, pattern tuples) leaves every
// text and every pixel of the run's picture, in both forms of the tuple panel and with an amplitude that
// follows the noise.
TEST_F(StatisticsViewPaint, TheSeriesRecordGivesOnlyTheEtalonTable) {
  for (const std::uint16_t task : {36, 40}) {
    RecordFixture r(3, 4, 9);
    r.record.wSeriesType = 36;
    r.record.wTaskType = task;
    r.record.runPatternTuple = simulation::RunTuple{3, {4, 6, 8}};
    r.record.runSubsets[0] = simulation::RunTuple{2, {2, 3}};
    r.record.runSubsets[1] = simulation::RunTuple{1, {5}};
    r.record.wRunSubsetsQuantity = 2;
    r.record.wRunRequiredCount = 3;
    content.amplitude = 0;
    content.statViewMode = app::STATVIEW_RESTORED_COMPONENTWISE;
    surface = platform::Surface(800, 600);
    fonts.texts.clear();
    ASSERT_EQ(draw(r.record), 1);
    const std::vector<std::string> texts = fonts.texts;
    const platform::Surface picture = surface;
    EXPECT_TRUE(drew(" series length 1200, "));
    EXPECT_TRUE(drew(task == 40 ? " pattern tuples " : " pattern tuple "));

    std::array<std::int16_t, 2> sizes{3, 3};
    std::array<std::int16_t, 3> t0{9, 10, 11};
    std::array<std::int16_t, 3> t1{12, 13, 14};
    std::array<std::int16_t*, 2> rows{t0.data(), t1.data()};
    engine::SeriesHeader& other = s.series;
    other.dwSeriesSize = 32767;
    other.wMinInterval = 50;
    other.wMaxInterval = 150;
    other.wImpulseSize = 15;
    other.wMinPulses = 218;
    other.wMaxPulses = 655;
    other.wNoiseLevel = 300;
    other.lpFirstPulse = other.lpPulsesList[7];
    other.lpSelectedSubset[0] = 17;
    other.wSelectedSubsetSize = 1;
    other.selectedSubsetSize = sizes.data();
    other.selectedSubsetList = rows.data();
    other.wMaxSubsets = 2;
    other.wSubsetsQuantity = 2;
    other.wMaxSubsetSize = 3;
    surface = platform::Surface(800, 600);
    fonts.texts.clear();
    ASSERT_EQ(draw(r.record), 1);
    EXPECT_EQ(fonts.texts, texts) << task;
    EXPECT_TRUE(surface == picture) << task;
    s.series.selectedSubsetSize = nullptr;
    s.series.selectedSubsetList = nullptr;
    s.series.wSubsetsQuantity = 0;
  }
}

}  // namespace
