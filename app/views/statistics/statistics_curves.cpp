/*
 * Turns the error grid of a statistics run into curves and strokes them onto the graph.
 * errorCurves chooses the curves by view mode. It builds a curve per pulse count through perCount,
 * or summed curves through sumsOverCounts and aggregate, and for the two bound modes it appends
 * the upper and lower bound from appendBounds. drawCurve maps each value to a y through
 * curvePointY and repeats the polyline once per stroke offset. The componentwise detection error
 * does not use errorCurves: drawErrorCurves builds and draws those curves straight from the raw
 * detection array.
 */
#include "app/views/statistics/statistics_curves.h"

#include <algorithm>
#include <cmath>

#include "app/readings/text_format.h"
#include "app/views/statistics/statistics_texts.h"
#include "platform/text_format.h"

namespace app {
namespace {

using platform::Point;

// Each curve is drawn once per offset, so the shifted copies thicken it: {0, 1} repeats it one
// pixel lower and {1, 0} one pixel to the right.
const std::vector<Point> kTwoStrokes{{0, 0}, {0, 1}};
const std::vector<Point> kLowerThenRight{{0, 0}, {0, 1}, {1, 0}};
const std::vector<Point> kRightThenLower{{0, 0}, {1, 0}, {0, 1}};

std::string number(std::int32_t value) {
  std::string text;
  platform::appendFormatted(text, "%d", value);
  return text;
}

// exp(-product / s^2), its limit at s = 0.
double decay(std::int64_t product, std::int32_t s) {
  const std::int64_t s2 = std::int64_t{s} * s;
  // At s = 0 the quotient has no value, so the limit is used instead: a positive product gives 0,
  // and a zero or negative product gives 1.
  if (s2 == 0) return product > 0 ? 0.0 : 1.0;
  return std::exp(-static_cast<double>(product) / static_cast<double>(s2));
}

ErrorCurve perCount(const ErrorGrid& g, std::int32_t j, const std::vector<Point>& strokes, std::int32_t lift,
                    double (*value)(const ErrorGrid&, std::int32_t, std::int32_t, const ErrorNormalizers&),
                    const ErrorNormalizers& norm) {
  ErrorCurve c;
  // One value per noise level k for pulse count j, labelled with that count, so wPulseValues[j] =
  // 7 gives the label "7".
  for (std::int32_t k = 0; k < g.K; ++k) c.values.push_back(value(g, k, j, norm));
  c.strokes = strokes;
  c.label = number(g.record.wPulseValues[j]);
  c.labelLift = lift;
  return c;
}

double restoredValue(const ErrorGrid& g, std::int32_t k, std::int32_t j, const ErrorNormalizers& n) {
  return static_cast<double>(g.err(k, j)) / n.restoring;
}
double recognitionValue(const ErrorGrid& g, std::int32_t k, std::int32_t j, const ErrorNormalizers&) {
  // The recognition count of cell (k, j) as a share of the R repeats, so 30 of 200 gives 0.15.
  return static_cast<double>(g.rec(k, j)) / static_cast<double>(g.R);
}

ErrorCurve aggregate(const std::vector<Point>& strokes, std::string label, std::vector<double> values) {
  ErrorCurve c;
  c.values = std::move(values);
  c.strokes = strokes;
  c.label = std::move(label);
  return c;
}

// Per noise level: the sum over the pulse counts of cell(k, j).
template <class Cell>
std::vector<double> sumsOverCounts(const ErrorGrid& g, Cell cell) {
  std::vector<double> sums;
  for (std::int32_t k = 0; k < g.K; ++k) {
    double sum = 0.0;
    for (std::int32_t j = 0; j < g.P; ++j) sum += cell(k, j);
    sums.push_back(sum);
  }
  return sums;
}

void appendBounds(std::vector<ErrorCurve>& curves, const ErrorGrid& g, const BoundInputs& b) {
  const std::int64_t a1 = upperBoundFactor(b.energies);
  const std::int64_t a2 = lowerBoundFactor(b);
  ErrorCurve upper;
  ErrorCurve lower;
  // k starts at 1, so each bound has K - 1 values, and firstLevel = 1 places its first value at
  // level 1.
  for (std::int32_t k = 1; k < g.K; ++k) {
    upper.values.push_back(upperBound(a1, b.wMaxPulses, g.record.lpNoiseLevels[k]));
    lower.values.push_back(lowerBound(a2, b.wMinPulses, g.record.lpNoiseLevels[k]));
  }
  for (ErrorCurve* c : {&upper, &lower}) {
    c->firstLevel = 1;
    c->boundScale = true;
    c->strokes = kRightThenLower;
    curves.push_back(std::move(*c));
  }
}

}  // namespace

double upperBound(std::int64_t a1, std::uint16_t wMaxPulses, std::int32_t s) {
  // The clamp keeps the root real if decay rounds above 1. At a decay of 1 the bound is 0.5, and
  // it falls toward 0 as the exponential vanishes.
  const double root = std::sqrt(std::max(0.0, 1.0 - decay(a1 * wMaxPulses, s)));
  return 0.5 - 0.5 * root;
}

double lowerBound(std::int64_t a2, std::uint16_t wMinPulses, std::int32_t s) {
  return 0.5 * decay(a2 * wMinPulses, s);
}

std::int64_t upperBoundFactor(const EtalonEnergies& e) {
  // Half of E - Rmin, rounded to nearest: E - Rmin = 5 gives (20 + 4) / 8 = 3.
  return (4 * (std::int64_t{e.E} - e.Rmin) + 4) / 8;
}

std::int64_t lowerBoundFactor(const BoundInputs& b) {
  const EtalonEnergies& e = b.energies;
  // A tuple run uses a quarter of E - Rmax, rounded: E - Rmax = 6 gives (24 + 8) / 16 = 2.
  if (b.tupleRun) return (4 * (std::int64_t{e.E} - e.Rmax) + 8) / 16;
  // Otherwise B is wCreateEnergyLevel percent of E, rounded but never below m2: E = 200 at level
  // 30 gives (6000 + 50) / 100 = 60. a2 is then a quarter of B, rounded.
  const std::int64_t B = std::max<std::int64_t>((std::int64_t{e.E} * b.wCreateEnergyLevel + 50) / 100, e.m2);
  return (4 * B + 8) / 16;
}

std::vector<ErrorCurve> errorCurves(std::int32_t mode, const ErrorGrid& g, const ErrorNormalizers& norm,
                                    std::int32_t d, const BoundInputs& bounds) {
  std::vector<ErrorCurve> curves;
  // Componentwise curves stop at the smaller of the grid's and the record's count, so
  // wPulseValues[j] stays within the record's list.
  const std::int32_t P = std::min<std::int32_t>(g.P, g.record.wVariousPulses);
  const double R = static_cast<double>(g.R);
  for (std::int32_t j = 0; j < P; ++j) {
    if (mode == STATVIEW_RESTORED_COMPONENTWISE)
      curves.push_back(perCount(g, j, kTwoStrokes, d, restoredValue, norm));
    if (mode == STATVIEW_RECOGNITION_COMPONENTWISE || mode == STATVIEW_RECOGNITION_COMPONENTWISE_BOUNDS)
      curves.push_back(perCount(g, j, kRightThenLower, 0, recognitionValue, norm));
  }
  if (mode == STATVIEW_RESTORED_AGGREGATE) {
    std::vector<double> v =
        sumsOverCounts(g, [&](std::int32_t k, std::int32_t j) { return restoredValue(g, k, j, norm); });
    // The aggregate divides by the grid's full P, so it is the mean over every pulse count.
    for (double& x : v) x /= g.P;
    curves.push_back(aggregate(kTwoStrokes, "", std::move(v)));
  }
  if (mode == STATVIEW_DETECTION_AGGREGATE) {
    std::vector<double> v =
        sumsOverCounts(g, [&](std::int32_t k, std::int32_t j) { return static_cast<double>(g.det(k, j)); });
    // The detection sum over counts becomes a normalised mean over counts and repeats, and then
    // its root; the clamp keeps the root's argument non-negative.
    for (double& x : v) x = std::sqrt(std::max(0.0, x / (static_cast<double>(g.P) * norm.detection * R)));
    curves.push_back(aggregate(kTwoStrokes, number(g.P), std::move(v)));
  }
  if (mode == STATVIEW_RECOGNITION_AGGREGATE || mode == STATVIEW_RECOGNITION_AGGREGATE_BOUNDS) {
    std::vector<double> v =
        sumsOverCounts(g, [&](std::int32_t k, std::int32_t j) { return static_cast<double>(g.rec(k, j)); });
    for (double& x : v) x /= R * g.P;
    curves.push_back(aggregate(kRightThenLower, "S", std::move(v)));
  }
  if (mode == STATVIEW_RECOGNITION_COMPONENTWISE_BOUNDS || mode == STATVIEW_RECOGNITION_AGGREGATE_BOUNDS)
    appendBounds(curves, g, bounds);
  return curves;
}

std::int32_t curvePointY(const CurveFrame& f, const ErrorCurve& curve, std::size_t i) {
  const double v = curve.values[i];
  // Ordinary curves are scaled against the rounded axis top p and measured up from the bottom edge
  // y0 + gh.
  if (!curve.boundScale) return f.y0 + f.gh - valueHeight(v, f.gh, f.p);
  // Twice the height on an axis of 1000 per mille: the bounds reach the top at 0.5.
  return f.y0 + f.gh - 2 * valueHeight(v, f.gh, 1000);
}

Point curveLabelPoint(const CurveFrame& f, const ErrorCurve& curve, std::int32_t K) {
  // With no values the label sits on the bottom edge. Its x is K steps from the origin, one step
  // past level K - 1.
  const std::int32_t y = curve.values.empty() ? f.y0 + f.gh : curvePointY(f, curve, curve.values.size() - 1);
  return Point{f.x0 + K * f.gx, y - curve.labelLift};
}

void drawCurve(platform::DeviceContext& dc, const CurveFrame& f, const ErrorCurve& curve, std::int32_t K) {
  for (const Point& o : curve.strokes) {
    // Each stroke starts at the bottom-left corner plus its offset, so its first segment rises
    // from the corner to the first point.
    dc.moveTo(Point{f.x0 + o.x, f.y0 + f.gh + o.y});
    for (std::size_t i = 0; i < curve.values.size(); ++i) {
      const std::int32_t k = curve.firstLevel + static_cast<std::int32_t>(i);
      dc.lineTo(Point{f.x0 + k * f.gx + o.x, curvePointY(f, curve, i) + o.y});
    }
  }
  if (!curve.label.empty()) dc.textOut(curveLabelPoint(f, curve, K), curve.label);
}

int drawErrorCurves(platform::DeviceContext& dc, std::int64_t R, std::int32_t P,
                    const std::int16_t* pulseValues, const std::int32_t* detectionNormalizers, std::int32_t K,
                    std::int32_t* const* detection, const CurveFrame& frame, std::int32_t d) {
  // The repeats and each normaliser are raised to at least 1, so neither division is by zero.
  const std::int64_t repeats = std::max<std::int64_t>(R, 1);
  for (std::int32_t j = 0; j < P; ++j) {
    ErrorCurve c;
    const double norm = std::max(detectionNormalizers[j], 1);
    for (std::int32_t k = 0; k < K; ++k)
      c.values.push_back(std::sqrt(
          std::max(0.0, static_cast<double>(detection[k][j]) / static_cast<double>(repeats) / norm)));
    c.strokes = kLowerThenRight;
    c.label = number(pulseValues[j]);
    c.labelLift = d;
    drawCurve(dc, frame, c, K);
  }
  return 1;
}

}  // namespace app
