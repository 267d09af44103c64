/*
 * Answers the panel's pointer and limit questions from the record alone. The getters turn a
 * pointer pixel into diagram units through the stored plot rectangle and the record's limits. The
 * acceptance tests check a candidate limit against the other limit and the pulse counts it leaves
 * possible.
 */
#include "app/views/series_params/series_params_maths.h"

#include "app/views/series_params/series_params_layout.h"

#include <algorithm>
#include <limits>

namespace app {
namespace {

// Both edges of the plot rectangle are pixels of the plot, hence the added 1.
std::int64_t plotWidth(const ParamsHeader& h) {
  return std::int64_t{h.rcPlot.right} - h.rcPlot.left + 1;
}
std::int64_t plotHeight(const ParamsHeader& h) {
  return std::int64_t{h.rcPlot.bottom} - h.rcPlot.top + 1;
}

// The rounded quotient n / d for a positive d, else 0.
std::int32_t slope(std::int64_t d, std::int64_t n) {
  if (d <= 0) return 0;
  // Adding half of d before dividing rounds the quotient: n = 7 and d = 4 give 18 / 8 = 2.
  return saturateToInt32((d + 2 * n) / (2 * d));
}

// The least pulse count the levels allow with the limit t (positive).
std::int64_t impliedMinPulses(const ParamsHeader& h, std::int64_t t) {
  const std::int64_t gap = std::int64_t{h.dwBMinus} - h.dwAPlus;
  if (gap <= 0) return 1;
  // Rounds gap / t up, then adds the first pulse: gap 10 and t 4 give 3 + 1 = 4 pulses.
  return (gap + t - 1) / t + 1;
}

bool pulsesFit(const ParamsHeader& h, std::int64_t least, std::int64_t tmin) {
  // tmin must be positive; both callers test that first. With b - a = 100 and tmin 30, most is 3 +
  // 1 = 4.
  const std::int64_t most = (std::int64_t{h.dwB} - h.dwA) / tmin + 1;
  return least <= h.dwPulses && h.dwPulses <= most;
}

}  // namespace

int isOnLine(const ParamsDragLine& stored, std::int32_t x, std::int32_t y) {
  const ParamsLine& l = stored.line;
  const std::int64_t width = std::int64_t{l.x2} - l.x1;
  // Only an x from x1 to x2 can hit the line.
  if (x < l.x1 || std::int64_t{x} - l.x1 > width) return 0;
  const std::int64_t t = stored.tolerance;
  if (width == 0) {
    // A line that is one point wide (or one point) is hit straight above or below it.
    return y >= std::min(l.y1, l.y2) - t && y <= std::max(l.y1, l.y2) + t ? 1 : 0;
  }
  // e is the line's height above y2 at x, rounded: 0 at x2 and y1 - y2 at x1.
  const std::int64_t e = (width + 2 * (std::int64_t{l.x2} - x) * (std::int64_t{l.y1} - l.y2)) / (2 * width);
  const std::int64_t dy = std::int64_t{y} - l.y2;
  return e - t <= dy && dy <= e + t ? 1 : 0;
}

int isOnTmaxLine(std::int32_t x, std::int32_t y, const ParamsHeader& h) {
  return isOnLine(h.tmaxLine, x, y);
}
int isOnTminLine(std::int32_t x, std::int32_t y, const ParamsHeader& h) {
  return isOnLine(h.tminLine, x, y);
}

std::int32_t getTmaxFromPoint(std::int32_t x, std::int32_t y, const ParamsHeader& h) {
  if (h.ifOverTmaxLine == 0) return 0;
  const std::int64_t ph = plotHeight(h);
  // Tmax is the rise from a+ to the pointer's start position, over the pointer's pulse index. Both
  // stay as products with pw and ph, so one division remains. A pointer at or left of the plot's
  // left edge gives d <= 0, so 0.
  const std::int64_t d = (std::int64_t{x} - h.rcPlot.left) * (std::int64_t{h.dwMaxPulses} - 1) * ph;
  const std::int64_t n = ((std::int64_t{h.dwB} - h.dwA) * (std::int64_t{h.rcPlot.bottom} - y + 1) -
                          (std::int64_t{h.dwAPlus} - h.dwA) * ph) *
                         plotWidth(h);
  return slope(d, n);
}

std::int32_t getTminFromPoint(std::int32_t x, std::int32_t y, const ParamsHeader& h) {
  if (h.ifOverTminLine == 0) return 0;
  const std::int64_t pw = plotWidth(h);
  // Tmin is the drop from b at the plot's top to the pointer, over the pulses between the pointer
  // and the chosen last pulse. A pointer at or past that pulse gives 0.
  const std::int64_t d = ((std::int64_t{h.dwPulses} - 1) * pw -
                          (std::int64_t{x} - h.rcPlot.left) * (std::int64_t{h.dwMaxPulses} - 1)) *
                         plotHeight(h);
  const std::int64_t n = (std::int64_t{h.dwB} - h.dwA) * (std::int64_t{y} - h.rcPlot.top) * pw;
  return slope(d, n);
}

std::int32_t levelAtPoint(std::int32_t y, const ParamsHeader& h) {
  const std::int64_t ph = plotHeight(h);
  if (ph <= 0) return h.dwA;
  return saturateToInt32(h.dwA + ((std::int64_t{h.rcPlot.bottom} - y) * (std::int64_t{h.dwB} - h.dwA)) / ph);
}

int isTminAcceptable(std::int32_t t, const ParamsHeader& h) {
  if (t <= 0 || t < h.dwImpulseSize || t > h.dwTmax) return 0;
  // The least count uses the current Tmax; the most uses the candidate Tmin.
  return pulsesFit(h, impliedMinPulses(h, h.dwTmax), t) ? 1 : 0;
}

int isTmaxAcceptable(std::int32_t t, const ParamsHeader& h) {
  // Tmin is tested positive before pulsesFit divides by it; the least count uses the candidate
  // Tmax.
  if (t > h.dwBMinus || t <= h.dwTmin || h.dwTmin <= 0) return 0;
  return pulsesFit(h, impliedMinPulses(h, t), h.dwTmin) ? 1 : 0;
}

int isPulsesInRange(std::int32_t count, const ParamsHeader& h) {
  return h.dwMinPulses <= count && count <= h.dwMaxPulses ? 1 : 0;
}

}  // namespace app
