/*
 * These tests check the text builders of the statistics view: the header lines built from an error
 * record, the caption and formula for each view mode, the elapsed and calendar time texts and the
 * energy line. RecordFixture fills a record whose count and level pointers refer to its own
 * vectors, and keepSeries copies a series' run values into it before a builder reads it.
 */
#include "app/views/statistics/statistics_texts.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/app/views/results/results_fixture.h"

namespace {

struct RecordFixture {
  // Three noise levels 0, 5 and 10 are the default; a test passes its own levels when it needs a
  // different range or step.
  explicit RecordFixture(std::vector<std::int16_t> pulseCounts, std::vector<std::int16_t> noise = {0, 5, 10})
      : counts(std::move(pulseCounts)), levels(std::move(noise)) {
    record.wVariousPulses = static_cast<std::uint16_t>(counts.size());
    record.wNoiseLevels = static_cast<std::uint16_t>(levels.size());
    // These pointers refer to this fixture's own vectors, so the record can only be used while the
    // fixture is alive.
    record.wPulseValues = counts.data();
    record.lpNoiseLevels = levels.data();
    record.repeats = 100;
    record.lpTaskName = "joint detection and discrimination";
    record.lpSeriesTypeName = "known number of whole pulses";
  }
  // The run's series as the record keeps them: those of `series`.
  void keepSeries(const engine::SeriesHeader& series) {
    record.dwRunSeriesSize = series.dwSeriesSize;
    record.wRunImpulseSize = series.wImpulseSize;
    record.wRunMinInterval = series.wMinInterval;
    record.wRunMaxInterval = series.wMaxInterval;
    record.wRunMinPulses = series.wMinPulses;
    record.wRunMaxPulses = series.wMaxPulses;
  }
  simulation::RestoreErrorHeader record;
  std::vector<std::int16_t> counts;
  std::vector<std::int16_t> levels;
};

// Up to three counts are listed in full; from four on only the first two, an ellipsis and the last
// are shown. The bracket gives the series' wMinPulses and wMaxPulses.
TEST(StatisticsHeader, PulseCountsFewAndMany) {
  results_testing::SeriesFixture s;
  s.series.wMinPulses = 1;
  s.series.wMaxPulses = 30;
  struct Case {
    std::vector<std::int16_t> counts;
    const char* line;
  };
  const Case cases[] = {
      {{6, 7, 8}, " involves  6, 7, 8 pulses from [1-30],"},
      {{6}, " involves  6 pulses from [1-30],"},
      {{6, 7, 8, 9}, " involves  6, 7,..., 9 pulses from [1-30],"},
      {{6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30},
       " involves  6, 7,..., 30 pulses from [1-30],"},
  };
  for (const Case& c : cases) {
    RecordFixture r(c.counts);
    r.keepSeries(s.series);
    EXPECT_EQ(app::pulseCountsHeaderLine(r.record), c.line);
  }
}

TEST(StatisticsHeader, TheNineLines) {
  // The fixture sets the series length to 1000; the lowest count 6 in the bracket also comes from
  // it.
  results_testing::SeriesFixture s(1000);
  s.series.wMaxPulses = 25;
  RecordFixture r({6, 7}, {0, 5, 10, 15});
  r.keepSeries(s.series);
  // 128 is the amplitude on the fourth line, and mode 3 picks the caption "detection error,
  // agregate form" for the eighth.
  const auto lines = app::statisticsHeaderLines(r.record, 128, 3);
  EXPECT_EQ(
      lines[0],
      " statistical simulation for joint detection and discrimination in series with known number of whole "
      "pulses ");
  EXPECT_EQ(lines[1], " series length 1000, ");
  EXPECT_EQ(lines[2], " involves  6, 7 pulses from [6-25],");
  EXPECT_EQ(lines[3], " with length 20, amplitude 128");
  EXPECT_EQ(lines[4], " Tmin=40, Tmax=181,");
  EXPECT_EQ(lines[5], " number of 4 noise levels");
  EXPECT_EQ(lines[6], " from 0 to 15 with step 5");
  EXPECT_EQ(lines[7], " detection error, agregate form");
  EXPECT_EQ(lines[8], " for volume of  100 repeats");
}

// Null task and series names become empty text, a single level gives a step of 0, and mode 7 gives
// an empty caption line.
TEST(StatisticsHeader, MissingNamesASingleLevelAndNoMode) {
  results_testing::SeriesFixture s;
  RecordFixture r({6}, {25});
  r.record.lpTaskName = nullptr;
  r.record.lpSeriesTypeName = nullptr;
  r.keepSeries(s.series);
  const auto lines = app::statisticsHeaderLines(r.record, 0, 7);
  EXPECT_EQ(lines[0], " statistical simulation for  in series with  ");
  EXPECT_EQ(lines[6], " from 25 to 25 with step 0");  // no second level to read
  EXPECT_EQ(lines[7], "");
}

TEST(StatisticsHeader, CaptionsAndFormulas) {
  struct Case {
    std::int32_t mode;
    const char* caption;
    const char* formula;
  };
  // Modes 12 and 13 share the captions of 4 and 5. Only modes 0 to 3 have a formula, and mode 6
  // has neither text.
  const Case cases[] = {
      {0, " restored error, componentwise case", "e(s)=E||C-<C>||2/||C||2"},
      {1, " restored error, agregate form", "e(s)=E||C-<C>||2/||C||2"},
      {2, " detection error, componentwise case", "e(s)=E||h-<h>||2/||h||2"},
      {3, " detection error, agregate form", "e(s)=E||h-<h>||2/||h||2"},
      {4, " recognition error, componentwise case", ""},
      {5, " recognition error, agregate form", ""},
      {12, " recognition error, componentwise case", ""},
      {13, " recognition error, agregate form", ""},
      {6, "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(app::statViewCaption(c.mode), c.caption) << c.mode;
    EXPECT_EQ(app::statViewFormula(c.mode), c.formula) << c.mode;
  }
}

TEST(StatisticsTimes, ElapsedTimeAndCalendarText) {
  // 3725 seconds give 1 h, 2 min, 5 s. Hours are not padded, while minutes and seconds use two
  // digits.
  EXPECT_EQ(app::elapsedTimeText(1000, 1000 + 3600 + 125), "elapsed time 1:02:05");
  EXPECT_EQ(app::elapsedTimeText(0, 59), "elapsed time 0:00:59");
  EXPECT_EQ(app::elapsedTimeText(0, 36000 + 59 * 60 + 1), "elapsed time 10:59:01");
  // An end before the start gives zero.
  EXPECT_EQ(app::elapsedTimeText(100, 40), "elapsed time 0:00:00");  // a clock that went back
  std::tm t{};
  t.tm_wday = 3;
  t.tm_mon = 5;
  t.tm_mday = 30;
  t.tm_hour = 21;
  t.tm_min = 49;
  t.tm_sec = 8;
  t.tm_year = 93;
  EXPECT_EQ(app::calendarText(t), "Wed Jun 30 21:49:08 1993");
  t.tm_mday = 1;
  t.tm_hour = 1;
  // A one-digit day is padded with a blank, and hours keep a leading zero.
  EXPECT_EQ(app::calendarText(t), "Wed Jun  1 01:49:08 1993");
  EXPECT_EQ(app::energyLine(327680, -120, 0), "etEnergy=327680, Rmin=-120, Rmax=0");
}

}  // namespace
