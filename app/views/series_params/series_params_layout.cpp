/*
 * Lays out the series-parameters view and maps parameter values to plot pixels. layoutSeriesParams
 * measures everything in grid steps of a 170th of the width and a 131st of the height, plus text
 * metrics. ParamsPlotScale holds the plot origin, size and value ranges, computing in 64 bits and
 * saturating to 32. constraintLines uses the scale with the crossing indices to end the four
 * constraint lines where they meet.
 */
#include "app/views/series_params/series_params_layout.h"

#include <algorithm>
#include <limits>

namespace app {
namespace {

// Keeps the scale's divisors at 1 or more, so one pulse, or B not above A, divides by 1.
std::int64_t atLeastOne(std::int64_t value) {
  return std::max<std::int64_t>(value, 1);
}

// The crossing of two lines of slopes Tmin and Tmax, s being the gap between their starts plus dT; with no
// gap between the slopes the lines never cross within the pulses, and the crossing lies past pulse M.
std::int64_t crossing(std::int64_t s, std::int64_t dT) {
  // With s 10 and dT 3: 19 / 3 - 1 = 5.
  return (2 * s - 1) / dT - 1;
}

}  // namespace

SeriesParamsGeometry layoutSeriesParams(const ScreenRect& area, const SeriesParamsMetrics& m) {
  SeriesParamsGeometry g;
  // A width of 850 gives gx 5 and hgx 2.
  g.gx = area.width() / 170;
  g.gy = area.height() / 131;
  g.hgx = g.gx / 2;
  g.hgy = g.gy / 2;
  g.th = m.captionHeight;
  const std::int32_t bw = m.widestCaption + 4 * m.charWidth;
  const std::int32_t bh = 2 * m.lineHeight - 1;

  ScreenRect& in = g.inner;
  in = ScreenRect{area.left + g.gx, area.top + g.gy, area.right - g.gx, area.bottom - 3 * g.gy - bh + 1};
  const std::int32_t iw = in.right - in.left + 1;
  const std::int32_t ih = in.bottom - in.top;
  g.frame = ScreenRect{in.left + iw / 4, in.top + ih / 8, in.right - g.gx, in.bottom - g.gy};
  g.plot = ScreenRect{g.frame.left + m.bTextWidth + 2 * g.gx, g.frame.top + 5 * g.gy,
                      g.frame.right - 5 * g.gx, g.frame.bottom - 3 * g.th};

  g.tminLabel = platform::Point{in.left + g.gx, in.bottom - 3 * g.gy - m.tminLabelHeight};
  const std::int32_t editLeft = g.tminLabel.x + m.tminLabelWidth;
  const std::int32_t editTop = g.tminLabel.y - 1;
  g.editPlace = platform::Rect{editLeft, editTop, editLeft + m.editTextWidth, editTop + m.editTextHeight + 2};

  const std::int32_t buttonTop = in.bottom + m.lineHeight / 2;
  g.cancelRect = ScreenRect{in.left, buttonTop, in.left + bw, buttonTop + bh};
  const std::int32_t okLeft = in.left + bw + 2 * m.charWidth;
  g.okRect = ScreenRect{okLeft, buttonTop, okLeft + bw, buttonTop + bh};
  return g;
}

ParamsPlotScale::ParamsPlotScale(const ParamsHeader& h, const ScreenRect& plot)
    : x0_(plot.left),
      y0_(plot.bottom),
      pw_(plot.right - plot.left + 1),
      ph_(plot.bottom - plot.top + 1),
      k_(atLeastOne(std::int64_t{h.dwMaxPulses} - 1)),
      r_(atLeastOne(std::int64_t{h.dwB} - h.dwA)),
      a_(h.dwA) {}

// Pulse 1 sits at the left edge and pulse dwMaxPulses at x0_ + pw_: with pw_ 400 and five pulses,
// pulse 3 is 200 pixels in.
std::int32_t ParamsPlotScale::pulseX(std::int32_t m) const {
  return saturateToInt32(x0_ + ((std::int64_t{m} - 1) * pw_) / k_);
}

std::int32_t ParamsPlotScale::startY(std::int32_t v) const {
  return saturateToInt32(y0_ - ((std::int64_t{v} - a_) * ph_) / r_);
}

// j counts half pulse steps, with j 2 at pulse 1, and adding k_ rounds: pw_ 400, k_ 4 and j 3 give
// (400 + 4) / 8 = 50.
std::int32_t ParamsPlotScale::halfStepX(std::int64_t j) const {
  return saturateToInt32(x0_ + ((j - 2) * pw_ + k_) / (2 * k_));
}

// v2 is twice the value above dwA, rounded the same way.
std::int32_t ParamsPlotScale::halfStepY(std::int64_t v2) const {
  return saturateToInt32(y0_ - (v2 * ph_ + r_) / (2 * r_));
}

std::int32_t ParamsPlotScale::beforeFirstX() const {
  return saturateToInt32(x0_ - (pw_ + k_) / (2 * k_));
}

// Lies below the axis by half of tmin in value units.
std::int32_t ParamsPlotScale::belowAxisY(std::int64_t tmin) const {
  return saturateToInt32(y0_ + (tmin * ph_ + r_) / (2 * r_));
}

std::int32_t ParamsPlotScale::clickHalfWidth() const {
  // Half the pixel gap between pulses: 400 / 4 / 2 = 50.
  return saturateToInt32((pw_ / k_) / 2);
}

std::int64_t upperCrossing(const ParamsHeader& h) {
  const std::int64_t m = h.dwPulses;
  // Equal or crossed slopes put the crossing at 2m + 1, the last half step.
  if (h.dwTmax <= h.dwTmin) return 2 * m + 1;
  const std::int64_t dT = std::int64_t{h.dwTmax} - h.dwTmin;
  const std::int64_t s1 = std::int64_t{h.dwB} - m * h.dwTmin - h.dwAPlus + h.dwTmax + dT;
  return std::max<std::int64_t>(crossing(s1, dT), 1);
}

std::int64_t lowerCrossing(const ParamsHeader& h) {
  const std::int64_t m = h.dwPulses;
  if (h.dwTmax <= h.dwTmin) return 2 * m + 1;
  const std::int64_t dT = std::int64_t{h.dwTmax} - h.dwTmin;
  const std::int64_t s3 = std::int64_t{h.dwA} + m * h.dwTmax - h.dwTmin - h.dwBMinus + dT;
  // Clamped to the half steps 1..2m+1.
  return std::clamp<std::int64_t>(crossing(s3, dT), 1, std::max<std::int64_t>(2 * m + 1, 1));
}

std::array<ParamsLine, 4> constraintLines(const ParamsHeader& h, const ParamsPlotScale& s) {
  const std::int64_t m = h.dwPulses;
  const std::int64_t tmin = h.dwTmin;
  const std::int64_t tmax = h.dwTmax;
  const std::int64_t a = h.dwA;
  const std::int64_t aPlus = h.dwAPlus;
  const std::int64_t bMinus = h.dwBMinus;
  const std::int64_t r2 = 2 * (std::int64_t{h.dwB} - a);
  const std::int64_t j1 = upperCrossing(h);
  // The lines from the end start one half step before their crossings; j2 stays at least 1, while
  // j4 can be 0.
  const std::int64_t j2 = std::max<std::int64_t>(j1 - 1, 1);
  const std::int64_t j3 = lowerCrossing(h);
  const std::int64_t j4 = j3 - 1;
  const std::int64_t last = 2 * m + 1;
  std::array<ParamsLine, 4> lines{};
  // The Y arguments are doubled offsets from dwA, as halfStepY expects.
  lines[kTmaxFromStart] = ParamsLine{s.beforeFirstX(), s.halfStepY(2 * (aPlus - a) - tmax), s.halfStepX(j1),
                                     s.halfStepY(j1 * tmax + 2 * (aPlus - a - tmax))};
  lines[kTminFromEnd] = ParamsLine{s.halfStepX(j2), s.halfStepY(r2 + (j2 - 2 * m) * tmin), s.halfStepX(last),
                                   s.halfStepY(r2 + tmin)};
  lines[kTminFromStart] =
      ParamsLine{s.beforeFirstX(), s.belowAxisY(tmin), s.halfStepX(j3), s.halfStepY((j3 - 2) * tmin)};
  lines[kTmaxFromEnd] = ParamsLine{s.halfStepX(j4), s.halfStepY(j4 * tmax + 2 * (bMinus - m * tmax - a)),
                                   s.halfStepX(last), s.halfStepY(tmax + 2 * (bMinus - a))};
  return lines;
}

}  // namespace app
