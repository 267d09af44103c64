#include "app/views/results/pulse_frames.h"

#include "app/drawing/drawing_primitives.h"
#include "app/readings/record_bounds.h"
#include "app/views/results/graph_mapping.h"

namespace app {
namespace {

using platform::Point;

constexpr platform::Color kTupleBand = platform::rgb(192, 191, 178);

void dot(platform::DeviceContext& dc, std::int32_t x, std::int32_t y) {
  dc.setPixel(Point{x, y}, platform::kBlack);
}

// Dots every second pixel from the mid line up and down while below reach, at relative column x; returns
// how many steps it took.
std::int32_t dottedSide(platform::DeviceContext& dc, const GraphMapping& map, std::int32_t x,
                        std::int32_t reach) {
  std::int32_t steps = 0;
  for (std::int32_t k = 0; k < reach; k += 2, ++steps) {
    dot(dc, map.left() + x, map.mid() - k);
    dot(dc, map.left() + x, map.mid() + k);
  }
  return steps;
}

// Both sides at xs and xe and the edges 2 * steps above and below the mid line between them.
void dottedFrame(platform::DeviceContext& dc, const GraphMapping& map, std::int32_t xs, std::int32_t xe,
                 std::int32_t reach) {
  dottedSide(dc, map, xs, reach);
  const std::int32_t steps = dottedSide(dc, map, xe, reach);
  for (std::int32_t x = xs; x <= xe; x += 2) {
    dot(dc, map.left() + x, map.mid() - 2 * steps);
    dot(dc, map.left() + x, map.mid() + 2 * steps);
  }
}

struct Span {
  std::int32_t xs = 0;
  std::int32_t xe = 0;
};

// The columns of a tuple: from its first pulse's start to its last pulse's end, each side moved out by up
// to two pixels while it stays inside the graph.
Span tupleSpan(const GraphMapping& map, const PulseRows& pulses, TupleMembers tuple, std::int32_t L) {
  Span s{map.relX(pulses.positions[tuple.first]), map.relX(pulses.positions[tuple.last] + L - 1)};
  for (int i = 0; i < 2 && s.xs > 0; ++i) --s.xs;
  for (int i = 0; i < 2 && s.xe < map.width() - 1; ++i) ++s.xe;
  return s;
}

// Calls draw(span) with the columns of every detected tuple whose members lie among the detected pulses.
template <typename Draw>
void forEachTupleSpan(const GraphMapping& map, const engine::SeriesHeader& series, Draw draw) {
  const PulseRows pulses = detectedPulses(series);
  const std::int32_t tuples = detectedTupleCount(series);
  for (std::int32_t i = 0; i < tuples; ++i) {
    const std::optional<TupleMembers> tuple = detectedTuple(series, i);
    if (tuple) draw(tupleSpan(map, pulses, *tuple, series.wImpulseSize));
  }
}

GraphMapping mappingOf(const engine::SeriesHeader& series, const ScreenRect& R) {
  return GraphMapping(R, 1, readableSamples(series));
}

}  // namespace

void drawDetectedPulseFrames(platform::DeviceContext& dc, const engine::SeriesHeader& series,
                             const ScreenRect& R) {
  const GraphMapping map = mappingOf(series, R);
  if (!map.usable()) return;
  const std::int32_t reach = map.height() / 3;
  const std::int32_t L = series.wImpulseSize;
  const PulseRows pulses = detectedPulses(series);
  for (std::int32_t i = 0; i < pulses.count; ++i) {
    const std::int32_t s = pulses.positions[i];
    dottedFrame(dc, map, map.relX(s), map.relX(s + L - 1), reach);
    dottedSide(dc, map, map.relX(s + pulses.begins[i]), reach);
    dottedSide(dc, map, map.relX(s + pulses.ends[i]), reach);
  }
}

void drawTupleFrames(platform::DeviceContext& dc, const engine::SeriesHeader& series, const ScreenRect& R) {
  const GraphMapping map = mappingOf(series, R);
  if (!map.usable()) return;
  forEachTupleSpan(map, series,
                   [&](const Span& span) { dottedFrame(dc, map, span.xs, span.xe, map.height() * 3 / 8); });
}

void drawTupleBackground(platform::DeviceContext& dc, const engine::SeriesHeader& series,
                         const ScreenRect& R) {
  const GraphMapping map = mappingOf(series, R);
  if (!map.usable()) return;
  const std::int32_t t = map.height() * 3 / 8;
  forEachTupleSpan(map, series, [&](const Span& span) {
    ScopedPen pen(dc, kTupleBand);
    ScopedBrush brush(dc, kTupleBand);
    dc.rectangle(platform::Rect{map.left() + span.xs, map.mid() - t, map.left() + span.xe, map.mid() + t});
  });
}

void drawDetectedPulseBrackets(platform::DeviceContext& dc, const engine::SeriesHeader& series,
                               const ScreenRect& R) {
  const GraphMapping map = mappingOf(series, R);
  if (!map.usable()) return;
  const std::int32_t h = map.height();
  const std::int32_t g = h / 8;
  const std::int32_t L = series.wImpulseSize;
  const PulseRows pulses = detectedPulses(series);
  for (std::int32_t i = 0; i < pulses.count; ++i) {
    const std::int32_t xs = map.left() + map.relX(pulses.positions[i]);
    const std::int32_t xe = map.left() + map.relX(pulses.positions[i] + L - 1);
    for (std::int32_t k = g; k < h * 7 / 8; k += 2) {
      dot(dc, xs, map.bottom() - k);
      dot(dc, xe, map.bottom() - k);
    }
    for (std::int32_t x = xs; x < xe; x += 2) {
      dot(dc, x, map.top() + g);
      dot(dc, x, map.bottom() - g);
    }
  }
}

}  // namespace app
