/*
 * Draws single layers of a results graph. Each layer builds a GraphMapping from the field R, a
 * half range and readableSamples(series), and draws nothing when that mapping is not usable. Pulse
 * layers walk the true or detected pulse rows and look up each pulse's etalon with listedEtalon.
 * drawPulses serves both the whole curves and the kept parts, and the shading carries one dot
 * phase through every sample it shades.
 */
#include "app/views/results/graph_painters.h"

#include <string>

#include "app/drawing/drawing_primitives.h"
#include "app/readings/record_bounds.h"
#include "app/settings/kinds.h"
#include "app/views/results/graph_mapping.h"
#include "platform/text_format.h"

namespace app {
namespace {

using platform::Point;

constexpr platform::Color kSeriesBlue = platform::rgb(0, 0, 255);

// Samples b..c of an etalon placed at start: from the mid line through the samples and back to it.
void drawPulseCurve(platform::DeviceContext& dc, const GraphMapping& map, std::int32_t start,
                    const engine::PulseHeader& etalon, KeptRange range) {
  // An empty kept range draws nothing. Otherwise the pen starts and ends on the mid line, so a cut
  // pulse gets vertical strokes at its first and last kept sample.
  if (range.b > range.c) return;
  dc.moveTo(Point{map.x(start + range.b), map.mid()});
  for (std::int32_t j = range.b; j <= range.c; ++j)
    dc.lineTo(Point{map.x(start + j), map.y(etalon.lpData[j])});
  dc.lineTo(Point{map.x(start + range.c), map.mid()});
}

void drawPulses(platform::DeviceContext& dc, const GraphMapping& map, const engine::SeriesHeader& series,
                const PulseRows& pulses, bool keptPartOnly) {
  // relX and relY divide by samples - 1 and by 2 * halfRange, so an unusable mapping has to stop
  // here, before any pixel is computed.
  if (!map.usable()) return;
  for (std::int32_t i = 0; i < pulses.count; ++i) {
    const engine::PulseHeader* etalon = listedEtalon(series, pulses.etalons[i]);
    if (etalon == nullptr) continue;
    // With wSize 0 this range is 0..-1, which drawPulseCurve skips.
    const KeptRange whole{0, etalon->wSize - 1};
    const KeptRange range = keptPartOnly ? keptSamples(pulses.begins[i], pulses.ends[i], *etalon) : whole;
    drawPulseCurve(dc, map, pulses.positions[i], *etalon, range);
  }
}

// The dots of one pixel column between the mid line and the curve at relative height yc.
void shadeColumn(platform::DeviceContext& dc, const GraphMapping& map, std::int32_t x, std::int32_t yc,
                 std::int32_t phase) {
  // half is the mid line measured from the top. When yc > half the curve lies below the mid line
  // and the dots run down to it; otherwise they run up. The phase shifts the first dot by one row.
  // With h 100, phase 1 and yc 60, the dots fall at rows 51, 53, … 59.
  const std::int32_t half = map.height() / 2;
  if (yc > half) {
    for (std::int32_t k = half + phase; k < yc; k += 2)
      dc.setPixel(Point{map.left() + x, map.top() + k}, platform::kBlack);
  } else {
    for (std::int32_t k = half - phase; k > yc; k -= 2)
      dc.setPixel(Point{map.left() + x, map.top() + k}, platform::kBlack);
  }
}

// The columns of kept sample j, from its x up to the next sample's, with the curve height stepping toward
// the next sample. Returns the phase after them.
std::int32_t shadeSample(platform::DeviceContext& dc, const GraphMapping& map, std::int32_t start,
                         const engine::PulseHeader& etalon, std::int32_t j, std::int32_t lastKept,
                         std::int32_t phase) {
  std::int32_t yc = map.relY(etalon.lpData[j]);
  const std::int32_t xa = map.relX(start + j);
  // The last kept sample gets xb == xa, so it shades no columns and leaves the phase unchanged.
  const std::int32_t xb = j < lastKept ? map.relX(start + j + 1) : xa;
  // The step aims at the next sample even when that sample is not kept. Past the etalon's end it
  // aims at value 0, the mid line.
  const std::int32_t next = j + 1 < etalon.wSize ? etalon.lpData[j + 1] : 0;
  const std::int32_t dy = map.relY(next) - yc;
  const std::int32_t dx = xb - xa;
  for (std::int32_t x = xa; x < xb; ++x) {
    shadeColumn(dc, map, x, yc, phase);
    phase ^= 1;
    // dx is positive whenever this runs. The integer division moves yc by about dy / dx per
    // column: with yc 40, dy 6 and dx 3 the heights run 42, 44, 46.
    yc = (yc * dx + dy) / dx;
  }
  return phase;
}

// A label takes at most 39 characters, so the pieces' own bounds never cut one.
std::string pulseLabel(std::int32_t start, bool letters, std::int32_t number, bool keptRanges,
                       std::int32_t begin, std::int32_t end) {
  std::string text = platform::formatted("%d", start);
  if (letters) platform::appendFormatted(text, "%c", etalonLetter(number));
  if (keptRanges) platform::appendFormatted(text, "[%d..%d] ", begin, end);
  return text;
}

}  // namespace

void drawGraphAxes(platform::DeviceContext& dc, const ScreenRect& R) {
  // One value of half range and two samples make a mapping that is usable for any series. Only its
  // bottom, mid line and width are read.
  const GraphMapping map(R, 1, 2);
  dc.moveTo(Point{R.left, R.top});
  dc.lineTo(Point{R.left, map.bottom()});
  dc.moveTo(Point{R.left, map.mid()});
  dc.lineTo(Point{R.left + map.width(), map.mid()});
}

void drawNoisySeries(platform::DeviceContext& dc, const ScreenRect& R, std::int16_t halfRange,
                     const engine::SeriesHeader& series) {
  const std::int32_t n = readableSamples(series);
  const GraphMapping map(R, halfRange, n);
  if (!map.usable()) return;
  ScopedPen pen(dc, kSeriesBlue);
  // x(0) is R.left, so the first segment rises straight from the mid line to sample 0.
  dc.moveTo(Point{R.left, map.mid()});
  for (std::int32_t t = 0; t < n; ++t) dc.lineTo(Point{map.x(t), map.y(series.lpNoisyData[t])});
}

void drawTruePulses(platform::DeviceContext& dc, const ScreenRect& R, std::int16_t halfRange,
                    const engine::SeriesHeader& series) {
  drawPulses(dc, GraphMapping(R, halfRange, readableSamples(series)), series, truePulses(series), false);
}

void drawTruePulseParts(platform::DeviceContext& dc, const ScreenRect& R, std::int16_t halfRange,
                        const engine::SeriesHeader& series) {
  // true selects the range keptSamples derives from each pulse's begin and end.
  drawPulses(dc, GraphMapping(R, halfRange, readableSamples(series)), series, truePulses(series), true);
}

void drawDetectedPulses(platform::DeviceContext& dc, const ScreenRect& R, std::int16_t halfRange,
                        const engine::SeriesHeader& series) {
  drawPulses(dc, GraphMapping(R, halfRange, readableSamples(series)), series, detectedPulses(series), false);
}

void drawTruePulseShading(platform::DeviceContext& dc, const ScreenRect& R, std::int16_t halfRange,
                          const engine::SeriesHeader& series) {
  const GraphMapping map(R, halfRange, readableSamples(series));
  if (!map.usable()) return;
  const PulseRows pulses = truePulses(series);
  // The phase lives outside both loops, so the checkerboard runs on unbroken from one pulse to the
  // next.
  std::int32_t phase = 0;
  for (std::int32_t i = 0; i < pulses.count; ++i) {
    const engine::PulseHeader* etalon = listedEtalon(series, pulses.etalons[i]);
    if (etalon == nullptr) continue;
    const KeptRange kept = keptSamples(pulses.begins[i], pulses.ends[i], *etalon);
    for (std::int32_t j = kept.b; j <= kept.c; ++j) {
      phase = shadeSample(dc, map, pulses.positions[i], *etalon, j, kept.c, phase);
    }
  }
}

void drawPulseLabels(platform::DeviceContext& dc, const ScreenRect& R, std::uint16_t seriesType,
                     std::uint16_t kind, bool letters, const engine::SeriesHeader& series) {
  // Labels need only x positions, so a half range of 1 is enough.
  const GraphMapping map(R, 1, readableSamples(series));
  if (!map.usable()) return;
  const PulseRows pulses = kind == LABELS_TRUE_PULSES ? truePulses(series) : detectedPulses(series);
  // The [begin..end] range is added only for series types that have lost data.
  const bool keptRanges = seriesTypeHasLostData(seriesType);
  for (std::int32_t i = 0; i < pulses.count; ++i) {
    const std::int32_t start = pulses.positions[i];
    // Each text starts 5 pixels left of its pulse's start, on the last pixel row of the field.
    dc.textOut(Point{map.x(start) - 5, R.bottom - 1},
               pulseLabel(start, letters, pulses.etalons[i], keptRanges, pulses.begins[i], pulses.ends[i]));
  }
}

}  // namespace app
