// The curves of the statistics graph: the values of each curve at the noise levels, how it is stroked and
// labelled, and the upper and lower bounds of the recognition error.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/readings/etalon_correlation.h"
#include "app/readings/statistics_scale.h"
#include "platform/device_context.h"
#include "platform/geometry.h"

namespace app {

struct ErrorCurve {
  std::vector<double> values;            // at the noise levels firstLevel, firstLevel + 1, ...
  std::int32_t firstLevel = 0;           // 1 for the bounds, which skip the first level
  bool boundScale = false;               // drawn against an axis top of 0.5, whatever p is
  std::vector<platform::Point> strokes;  // the offset of each stroke
  std::string label;                     // empty: none
  std::int32_t labelLift = 0;            // the label stands this much above the last point
};

// What the bounds are computed from.
struct BoundInputs {
  EtalonEnergies energies;
  bool tupleRun = false;  // the run's series type is 36 or its task is 40
  std::uint16_t wCreateEnergyLevel = 0;
  std::uint16_t wMinPulses = 0;
  std::uint16_t wMaxPulses = 0;
};

// The curves of a view mode other than the componentwise detection error (drawErrorCurves draws those), d
// being the label lift of the componentwise restoring curves. A value that is no mode has none.
std::vector<ErrorCurve> errorCurves(std::int32_t statViewMode, const ErrorGrid& grid,
                                    const ErrorNormalizers& norm, std::int32_t d, const BoundInputs& bounds);

// The upper and lower bound at noise level s: 0.5 - 0.5 sqrt(1 - exp(-a1 wMaxPulses / s^2)) and
// 0.5 exp(-a2 wMinPulses / s^2). At a level of 0 the exponential is taken at its limit (0 for a positive
// product), so that the first level of a grid that starts at 0 has a point.
double upperBound(std::int64_t a1, std::uint16_t wMaxPulses, std::int32_t s);
double lowerBound(std::int64_t a2, std::uint16_t wMinPulses, std::int32_t s);
// a1 and a2 of the bounds.
std::int64_t upperBoundFactor(const EtalonEnergies& e);
std::int64_t lowerBoundFactor(const BoundInputs& b);

// The graph rectangle {x0, y0, gw, gh}: left, top, width and height; gx: the horizontal step of the curves.
struct CurveFrame {
  std::int32_t x0 = 0;
  std::int32_t y0 = 0;
  std::int32_t gw = 0;
  std::int32_t gh = 0;
  std::int32_t gx = 0;
  std::int64_t p = 1;  // the rounded axis top
};

// The y of a curve's point k, and the point where its label stands (right of the graph, one step beyond the
// last level).
std::int32_t curvePointY(const CurveFrame& f, const ErrorCurve& curve, std::size_t i);
platform::Point curveLabelPoint(const CurveFrame& f, const ErrorCurve& curve, std::int32_t K);

// Each stroke from the graph's bottom-left corner through the curve's points, in the current pen, then the
// label in the current font.
void drawCurve(platform::DeviceContext& dc, const CurveFrame& f, const ErrorCurve& curve, std::int32_t K);

// The componentwise detection error: a curve per pulse count of sqrt((det / R) / detection normaliser),
// stroked three times and labelled with its pulse count d above its last point. Returns 1.
int drawErrorCurves(platform::DeviceContext& dc, std::int64_t R, std::int32_t P,
                    const std::int16_t* pulseValues, const std::int32_t* detectionNormalizers, std::int32_t K,
                    std::int32_t* const* detection, const CurveFrame& frame, std::int32_t d);

}  // namespace app
