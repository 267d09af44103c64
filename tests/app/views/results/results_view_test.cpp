/*
 * Checks the whole results picture. drawSeriesResults paints header texts, up to three graphs, the
 * alphabet boxes and the tuple panel from a series record and a chain record, and returns the
 * values it chose in a ResultsPaint. The picture fixture builds true and detected pulses of
 * etalons 2 and 5 at 100 and 300 with one tuple over both, and it records every text drawn.
 * describe() on the chain record then switches the series type and task the view reacts to. The
 * shell tests run the application's own processing and repaint, and inspect pixels of the finished
 * window.
 */
#include "app/views/results/results_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "app/views/results/pulse_frames.h"
#include "engine/searches.h"
#include "tests/app/views/results/results_fixture.h"
#include "tests/support/recording_font_engine.h"
#include "tests/support/shell_run.h"

namespace {

using app::ScreenRect;
using platform::Color;
using results_testing::ChainsFixture;
using results_testing::SeriesFixture;

const ScreenRect kArea{10, 10, 634, 587};
// The tuple highlight band drawn behind tuple spans when tuplesHighlight asks for a background.
constexpr Color kBand = platform::rgb(192, 191, 178);
// The ground of the recognised alphabet box.
constexpr Color kGrey = platform::rgb(163, 163, 163);

// The view drawn from fixture records into an 800 by 600 picture; graphs 500 by 120 at x 17 with tops 59,
// 191 and 323.
class ResultsPicture : public ::testing::Test {
 protected:
  ResultsPicture() {
    // By default the required etalons are 1..20; draw's count says how many of them the view
    // reads.
    for (std::uint16_t i = 0; i < 20; ++i) required[i] = static_cast<std::uint16_t>(i + 1);
    f.addTrue(100, 2);
    f.addTrue(300, 5);
    f.addDetected(100, 2);
    f.addDetected(300, 5);
    f.addTuple(1, 2);
    f.placeTruePulses();
  }
  app::ResultsPaint draw(app::DrawingSettings drawing = {}, std::uint16_t count = 20) {
    // Clearing the picture and the text record before each draw lets every call be checked on its
    // own.
    surface.fill(surface.bounds(), platform::kWhite);
    fonts.texts.clear();
    const app::ResultsContent content{kArea, drawing, count, required.data(), 0};
    return app::drawSeriesResults(paint, content, c.chains, f.series, rects);
  }
  bool textShown(const std::string& text) const {
    return std::find(fonts.texts.begin(), fonts.texts.end(), text) != fonts.texts.end();
  }
  // Both bounds are inclusive, matching how the graph rectangles are given.
  int countIn(const ScreenRect& r, Color color) const {
    int n = 0;
    for (int y = r.top; y <= r.bottom; ++y)
      for (int x = r.left; x <= r.right; ++x) n += surface.pixel(x, y) == color ? 1 : 0;
    return n;
  }

  std::array<std::uint16_t, 20> required{};
  std::array<ScreenRect, 10> rects{};
  SeriesFixture f;
  ChainsFixture c;
  platform::Surface surface{800, 600};
  testing_support::RecordingFontEngine fonts;
  platform::DeviceContext dc{surface, fonts};
  app::PaintContext paint{dc, 12, 6};
};

TEST_F(ResultsPicture, RunDescriptionDecidesTheHeaderAndTheLetters) {
  app::ResultsPaint values = draw();
  EXPECT_FALSE(textShown(" detection for series with unknown number of whole pulses "));
  // With no description, letters depend on the first detected pulse naming an etalon.
  EXPECT_TRUE(values.showLetters);  // not described: the first detected pulse has an etalon
  EXPECT_EQ(values.halfRange, 144);
  EXPECT_EQ(fonts.texts[0].rfind(" series length 1200, ", 0), 0u);
  c.describe(4, 1);
  values = draw();
  EXPECT_TRUE(textShown(" detection for series with unknown number of whole pulses "));
  EXPECT_FALSE(values.showLetters);  // detection shows no letters
  EXPECT_TRUE(textShown(" pulses: 100 300"));
  // The bracket shows wMinPulses 6 and the pulse capacity 30, and length 20 is wImpulseSize.
  c.describe(2, 2, 90, 80);
  values = draw();
  EXPECT_TRUE(values.showLetters);
  EXPECT_TRUE(
      textShown(" pulses number 2 [6-30], length 20, saved energy level for making/processing 90/80"));
  EXPECT_TRUE(textShown(" pulses: 100b[0..19]  300e[0..19] "));
  EXPECT_TRUE(textShown(" Alph: 20 "));
}

TEST_F(ResultsPicture, TupleHighlightsByTaskAndSeriesType) {
  app::DrawingSettings drawing;
  drawing.tuplesHighlight = app::TUPLES_HIGHLIGHT_BACKGROUND;
  const ScreenRect g1{17, 59, 517, 179}, g2{17, 191, 517, 311}, g3{17, 323, 517, 443};
  // On single pulses the tuple band appears only in graph 1, and the text list stays plain.
  c.describe(1, 40);  // tuple recognition on single pulses: graph 1 only, plain list, no panel
  draw(drawing);
  EXPECT_GT(countIn(g1, kBand), 0);
  EXPECT_EQ(countIn(g2, kBand), 0);
  EXPECT_EQ(countIn(g3, kBand), 0);
  EXPECT_TRUE(textShown("Detected 2 pulses:  100b 300e"));
  // A tuple series type with a tuple task bands graphs 2 and 3 and prints the tuple in braces.
  c.describe(40, 40);
  draw(drawing);
  EXPECT_GT(countIn(g2, kBand), 0);
  EXPECT_GT(countIn(g3, kBand), 0);
  EXPECT_TRUE(textShown("Detected 2 pulses:  {100b 300e} "));
  // A non-tuple task draws no band in any graph, even though the highlight setting is on.
  c.describe(40, 4);
  draw(drawing);
  EXPECT_EQ(countIn(g1, kBand) + countIn(g2, kBand) + countIn(g3, kBand), 0);
}

TEST_F(ResultsPicture, GraphThreeNeedsAnEtalonForEveryDetectedPulse) {
  app::ResultsPaint values = draw();
  EXPECT_TRUE(values.graph3Drawn);
  EXPECT_EQ(surface.pixel(17, 340), platform::kBlack);  // its axis
  // A single detected pulse without an etalon suppresses graph 3 as a whole, not only that pulse.
  f.series.lpEstEtalonNumbers[1] = 0;
  values = draw();
  EXPECT_FALSE(values.graph3Drawn);
  EXPECT_EQ(surface.pixel(17, 340), platform::kWhite);
  EXPECT_EQ(surface.pixel(17, 200), platform::kBlack);  // graph 2 still there
}

TEST_F(ResultsPicture, FramesShadingAndTheRecognisedEtalon) {
  app::DrawingSettings drawing;
  drawing.frameGraphFields = 0;
  drawing.shadedOriginalPulses = 0;
  draw(drawing);
  EXPECT_EQ(surface.pixel(517, 100), platform::kWhite);  // no frame at the right edge of graph 1
  drawing.frameGraphFields = 1;
  // The special size widens the graph to 618 and draws no frame.
  drawing.specialGraphSize = 1;
  const app::ResultsPaint special = draw(drawing);
  EXPECT_EQ(special.layout.graphWidth, 618);
  EXPECT_EQ(surface.pixel(300, 59 + 112), platform::kWhite);  // the special size draws no frame
  drawing.specialGraphSize = 0;
  draw(drawing);
  EXPECT_EQ(surface.pixel(517, 100), platform::kBlack);
  // A recognition run that chose etalon 7, required {3, 7, 12}: the second box is grey, no other.
  c.describe(1, 2);
  // The best chain's pulse carries etalon 7, which marks the recognised etalon.
  c.addPretender(10, {{100, 7}});
  required[0] = 3;
  required[1] = 7;
  required[2] = 12;
  draw(drawing, 3);
  // Pixels are sampled 4 in and 17 down inside each alphabet box, which lands on its ground rather
  // than its edge.
  const app::AlphabetLayout a = app::layoutAlphabet(kArea, 12, 3);
  const auto groundAt = [&](int k) {
    const ScreenRect box = app::alphabetSymbolBox(a, k);
    return surface.pixel(box.left + 4, box.top + 17);
  };
  EXPECT_EQ(groundAt(1), kGrey);
  EXPECT_EQ(groundAt(0), platform::kWhite);
  EXPECT_EQ(groundAt(2), platform::kWhite);
}

TEST_F(ResultsPicture, BadRecordsDrawOnlyWhatTheyHold) {
  // Counts far beyond the fixture's capacity, a zero amplitude and a huge noise level; the draw
  // must read only the storage that exists. The amplitude and half range come out at the 16-bit
  // limits.
  f.series.wEstQuantity = 60000;
  f.series.wImpulseQuantity = 60000;
  f.series.wTuplesQuantity = 60000;
  f.series.lpTupleFirst[0] = 0;
  f.series.lpEtalonNumbers[0] = 33;
  f.series.wAmplitude = 0;
  f.series.wNoiseLevel = 50000;
  c.describe(40, 40);
  c.chains.wPretenders = 60000;
  c.chains.pulsesQuantity[0] = -5;
  c.chains.wSeekingPulsesQuantity = 60000;
  required[4] = 0;
  required[5] = 200;
  const app::ResultsPaint values = draw();
  EXPECT_EQ(values.displayAmplitude, 32768);
  EXPECT_EQ(values.halfRange, 32767);
  // A graph area lower than the texts need: no graphs, the rest as far as it goes.
  surface.fill(surface.bounds(), platform::kWhite);
  // An area 140 pixels high is too low for the texts plus the graphs.
  const app::ResultsContent low{ScreenRect{10, 10, 634, 150}, {}, 20, required.data(), 0};
  EXPECT_FALSE(app::drawSeriesResults(paint, low, c.chains, f.series, rects).layout.graphsFit());
}

class ResultsShell : public testing_support::ShellRun {};

TEST_F(ResultsShell, ProcessedSeriesShowsItsGraphsAndDetectedFrames) {
  startAndPaint();
  app::Shell& s = shell();
  app::Document& doc = s.document;
  ASSERT_NE(doc.lpSeriesHeader, nullptr);
  ASSERT_NE(doc.lpChainsHeader, nullptr);
  // Runs detection on the document's series, then describes the chain record as joint detection on
  // an unfixed whole series.
  engine::getPulseEstUnknownCount(host, doc.etalons.data(), doc.required.requiredCount,
                                  doc.required.requiredList, 40, 181, 0, doc.lpChainsHeader,
                                  doc.lpSeriesHeader);
  engine::addToChainsHeader(host, app::SERIES_UNFIXED_WHOLE, app::TASK_JOINT_DETECTION, 0, 0,
                            doc.lpChainsHeader);
  s.settings.view.viewMode = app::VIEW_RESULTS;
  s.settings.drawing.highlightDetectedPulses = 1;
  repaint();
  ASSERT_TRUE(s.results.drawn);
  const app::ResultsLayout& layout = s.results.last.layout;
  EXPECT_EQ(layout.graphRect(2), (ScreenRect{17, 191, 517, 311}));
  // Graph 2 holds the blue observed series.
  int blue = 0;
  for (int y = 191; y <= 311; ++y)
    for (int x = 18; x <= 517; ++x) blue += at(x, y) == platform::rgb(0, 0, 255) ? 1 : 0;
  EXPECT_GT(blue, 400);
  // The frame of the first detected pulse stands where the series says: its side reaches 30 pixels from the
  // mid line.
  const engine::SeriesHeader& series = *doc.lpSeriesHeader;
  ASSERT_GT(series.wEstQuantity, 0);
  // Positions map onto the 500-pixel graph as position * 500 / (N - 1) from x 17. With N = 1200,
  // position 600 gives 17 + 300000 / 1199 = 17 + 250 = 267.
  const int xs = 17 + series.lpEstPositions[0] * 500 / (static_cast<int>(series.dwSeriesSize) - 1);
  // 251 is the mid line of graph 2, (191 + 311) / 2.
  EXPECT_EQ(at(xs, 251 - 30), platform::kBlack);
  EXPECT_EQ(at(xs, 251 + 30), platform::kBlack);
  EXPECT_EQ(at(xs, 251 - 40), platform::kBlack);  // the top edge, 2 * 20 steps above
  EXPECT_EQ(at(535, 100), platform::kBlack);      // the alphabet box's left edge
}

TEST_F(ResultsShell, MissingRecordLeavesTheGraphAreaEmpty) {
  startAndPaint();
  app::Shell& s = shell();
  // Without a chain record the view draws nothing in the graph area, but the frame's buttons are
  // still drawn.
  engine::freeChainsHeader(host, s.document.lpChainsHeader);
  s.document.lpChainsHeader = nullptr;
  s.settings.view.viewMode = app::VIEW_RESULTS;
  repaint();
  EXPECT_FALSE(s.results.drawn);
  int ink = 0;
  for (int y = 12; y < 585; ++y)
    for (int x = 12; x < 632; ++x) ink += at(x, y) != platform::kWhite ? 1 : 0;
  EXPECT_EQ(ink, 0);
  EXPECT_NE(at(700, 575), platform::kWhite);  // the buttons are drawn
}

TEST_F(ResultsShell, SeriesProcessingShowsResultsOnlyForSinglePulseSeries) {
  startAndPaint();
  app::Shell& s = shell();
  s.settings.view.viewMode = app::VIEW_RESULTS;
  s.settings.task.taskType = app::TASK_SERIES_PROCESSING;
  s.settings.task.seriesType = app::SERIES_FIXED_TUPLES;
  // With series processing, fixed tuples leave the view undrawn while unfixed cutoffs draw it.
  repaint();
  EXPECT_FALSE(s.results.drawn);
  s.settings.task.seriesType = app::SERIES_UNFIXED_CUTOFFS;
  repaint();
  EXPECT_TRUE(s.results.drawn);
}

}  // namespace
