// Geometry of the series-parameter panel inside the graph area, and the scale of its diagram, as pure
// functions of the area, the text metrics and the record's values.
//
// The diagram has the pulse index along the horizontal axis and the start position along the vertical one.
// Its scale divides by the largest pulse count less one and by the span of start positions; a series too
// short for two pulses makes one of them 0 or less, and the scale then takes 1 in its place, so everything
// is drawn at the first pulse or on the axis instead of dividing by zero.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "app/layout/screen_rect.h"
#include "app/model/params_header.h"
#include "platform/geometry.h"

namespace app {

// The panel's products are taken in 64 bits; what leaves 32 bits stays at the nearest end instead of
// wrapping.
constexpr std::int32_t saturateToInt32(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

// The measured texts the geometry depends on.
struct SeriesParamsMetrics {
  std::int32_t lineHeight = 0;
  std::int32_t charWidth = 0;
  std::int32_t widestCaption = 0;  // the wider of " Cancel " and " OK "
  std::int32_t captionHeight = 0;  // th: the text height of the captions
  std::int32_t bTextWidth = 0;     // the latest start written as a number
  std::int32_t tminLabelWidth = 0;
  std::int32_t tminLabelHeight = 0;
  std::int32_t editTextWidth = 0;  // " 9999"
  std::int32_t editTextHeight = 0;
};

// gx and gy: the panel's gaps, 1/170 of the area's width and 1/131 of its height; hgx and hgy: half of
// each; th: the captions' text height, the unit under the plot.
struct SeriesParamsGeometry {
  std::int32_t gx = 0;
  std::int32_t gy = 0;
  std::int32_t hgx = 0;
  std::int32_t hgy = 0;
  std::int32_t th = 0;
  ScreenRect inner;  // IL, IT, IR, IB
  ScreenRect frame;  // FL, FT, FR, FB
  ScreenRect plot;   // X0, Ytop, Xr, Y0
  platform::Point tminLabel;
  platform::Rect editPlace;  // right and bottom excluded, as the control is moved
  ScreenRect cancelRect;
  ScreenRect okRect;
};

SeriesParamsGeometry layoutSeriesParams(const ScreenRect& graphArea, const SeriesParamsMetrics& m);

// Maps pulse indexes and start positions of the record to pixels of the plot.
class ParamsPlotScale {
 public:
  ParamsPlotScale(const ParamsHeader& h, const ScreenRect& plot);

  std::int32_t pulseX(std::int32_t m) const;         // x(m)
  std::int32_t startY(std::int32_t v) const;         // y(v)
  std::int32_t halfStepX(std::int64_t j) const;      // X(j): pulse index j / 2, to the nearest pixel
  std::int32_t halfStepY(std::int64_t v2) const;     // Y(V): start a + V / 2, to the nearest pixel
  std::int32_t beforeFirstX() const;                 // half a step before pulse 1
  std::int32_t belowAxisY(std::int64_t tmin) const;  // half of tmin below the earliest start
  // Half width of a pulse-count click area.
  std::int32_t clickHalfWidth() const;

  std::int32_t x0() const { return x0_; }
  std::int32_t y0() const { return y0_; }
  std::int32_t width() const { return pw_; }
  std::int32_t height() const { return ph_; }

 private:
  std::int32_t x0_;
  std::int32_t y0_;
  std::int32_t pw_;
  std::int32_t ph_;
  std::int64_t k_;  // largest pulse count less one, at least 1
  std::int64_t r_;  // span of start positions, at least 1
  std::int32_t a_;
};

// The four constraint lines in the order kTmaxFromStart, kTminFromEnd, kTminFromStart, kTmaxFromEnd.
std::array<ParamsLine, 4> constraintLines(const ParamsHeader& h, const ParamsPlotScale& scale);

// The doubled pulse indexes where the two upper lines and the two lower lines cross.
std::int64_t upperCrossing(const ParamsHeader& h);
std::int64_t lowerCrossing(const ParamsHeader& h);

}  // namespace app
