#include "app/views/series_params/series_params_view.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "app/drawing/drawing_primitives.h"
#include "app/views/series_params/series_params_layout.h"
#include "platform/text_format.h"
#include "platform/window.h"

namespace app {
namespace {

using platform::Point;

constexpr platform::Color kErase = platform::rgb(250, 250, 250);
constexpr const char* kCancelCaption = " Cancel ";
constexpr const char* kOkCaption = " OK ";
constexpr const char* kTminLabel = " Tmin ";
constexpr const char* kWidestLabel = " pulses = ";

// The longest text of this view, four numbers and their marks, takes at most 55 characters, so the bound
// never cuts one.
constexpr std::size_t kTextLimit = 95;

SeriesParamsMetrics measure(PaintContext& paint, std::int32_t b) {
  platform::DeviceContext& dc = paint.dc;
  const platform::Size cancel = dc.textExtent(kCancelCaption);
  const platform::Size label = dc.textExtent(kTminLabel);
  const platform::Size edit = dc.textExtent(" 9999");
  SeriesParamsMetrics m;
  m.lineHeight = paint.lineHeight;
  m.charWidth = paint.charWidth;
  m.widestCaption = std::max(cancel.width, dc.textExtent(kOkCaption).width);
  m.captionHeight = cancel.height;
  m.bTextWidth = dc.textExtent(platform::formatted<kTextLimit>("%d", b)).width;
  m.tminLabelWidth = label.width;
  m.tminLabelHeight = label.height;
  m.editTextWidth = edit.width;
  m.editTextHeight = edit.height;
  return m;
}

void line(platform::DeviceContext& dc, const ParamsLine& l) {
  dc.moveTo(Point{l.x1, l.y1});
  dc.lineTo(Point{l.x2, l.y2});
}

void dottedLevel(platform::DeviceContext& dc, const ParamsLine& level, std::int32_t from, platform::Color c) {
  for (std::int32_t x = level.x1; x < level.x2; x += 2) {
    if (x >= from) dc.setPixel(Point{x, level.y1}, c);
  }
}

// Text that ends at x.
void textEndingAt(platform::DeviceContext& dc, std::int32_t x, std::int32_t y, const std::string& text) {
  dc.textOut(Point{x - dc.textExtent(text).width, y}, text);
}

// What an opaque text drawn so fills, in the erase colour: an outline of the erase pen around white.
void eraseTextEndingAt(platform::DeviceContext& dc, std::int32_t x, std::int32_t y, const std::string& text) {
  const platform::Size size = dc.textExtent(text);
  dc.rectangle(platform::Rect{x - size.width, y, x, y + size.height});
}

// The row under the axis where pulse m's number ends.
std::int32_t pulseNumberEnd(const PaintContext& paint, const ParamsPlotScale& s, std::int32_t m) {
  return s.pulseX(m) + paint.charWidth / 2;
}

std::int32_t pulseNumberRow(const ParamsPlotScale& s, const SeriesParamsGeometry& g) {
  return s.y0() + g.th / 2;
}

std::string tminLineText(const ParamsLine& t) {
  return platform::formatted<kTextLimit>(" (%d,%d) - (%d,%d) ", t.x1, t.y1, t.x2, t.y2);
}

// The first of the geometry texts.
Point geometryTextsStart(const SeriesParamsGeometry& g) {
  return Point{g.inner.left + g.gx, g.inner.top + 3 * g.gy};
}

// Inside the outline of a rectangle drawn both ends included.
platform::Rect insideOf(const ScreenRect& r) {
  return platform::Rect{r.left + 1, r.top + 1, r.right, r.bottom};
}

void drawGround(platform::DeviceContext& dc, const ScreenRect& area, const SeriesParamsGeometry& g) {
  {
    ScopedBrush ground(dc, kPanelGround);
    dc.rectangle(deviceRect(area));
  }
  dc.rectangle(deviceRect(g.inner));
  dc.rectangle(deviceRect(g.frame));
}

// What the last paint drew and this one moves, in the colour c.
void eraseLevel(platform::DeviceContext& dc, std::int32_t oldValue, std::int32_t value, const ParamsLine& old,
                const ScreenRect& label, std::int32_t newEnd, platform::Color c) {
  if (oldValue == value) {
    dottedLevel(dc, old, newEnd, c);
    return;
  }
  dottedLevel(dc, old, old.x1, c);
  dc.rectangle(platform::Rect{label.left, label.top, label.right, label.bottom});
}

// Draws over what the last paint drew and this one moves or no longer draws, with a pen of the colour c
// and the brush selected: the elements the erase steps name, and the texts that the new values draw
// shorter or not at all, since an opaque text covers only its own cell.
void eraseMoved(PaintContext& paint, const ParamsHeader& h, const ParamsPlotScale& s,
                const SeriesParamsGeometry& g, const std::array<ParamsLine, 4>& lines, platform::Color c) {
  platform::DeviceContext& dc = paint.dc;
  ScopedPen pen(dc, c);
  const std::int32_t row = pulseNumberRow(s, g);
  for (std::int32_t m = h.dwPulses + 1; m <= h.dwOldPulses; ++m)
    eraseTextEndingAt(dc, pulseNumberEnd(paint, s, m), row, platform::formatted<kTextLimit>("%d", m));
  const ParamsLine& oldTminLine = h.oldLines[kTminFromEnd];
  if (oldTminLine != lines[kTminFromEnd]) {
    const Point at = geometryTextsStart(g);
    const std::string text = tminLineText(oldTminLine);
    eraseTextEndingAt(dc, at.x + dc.textExtent(text).width, at.y, text);
  }
  const std::int32_t xm = s.pulseX(h.dwPulses);
  if (h.dwPulses != h.dwOldPulses) line(dc, h.mLine);
  if (h.dwPulses < h.dwOldPulses) line(dc, ParamsLine{xm, h.bLevelEnd.y, h.bLevelEnd.x, h.bLevelEnd.y});
  eraseLevel(dc, h.dwOldAPlus, h.dwAPlus, h.aPlusLevelLine, h.rcAPlusLabel, xm + g.gx, c);
  eraseLevel(dc, h.dwOldBMinus, h.dwBMinus, h.bMinusLevelLine, h.rcBMinusLabel, xm + g.gx, c);
  for (std::int32_t m = h.dwPulses + 1; m <= h.dwOldPulses; ++m) {
    line(dc, ParamsLine{s.pulseX(m), s.y0(), s.pulseX(m), s.y0() - 2});
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (h.oldLines[i] != lines[i]) line(dc, h.oldLines[i]);
  }
}

// The near-white pen marks only the white inside of the inner panel. A level or line dragged out of it
// was drawn over the ground too, which is given back its own colour; the outlines that either erase
// crossed are drawn again, without their fillings.
void eraseIncrementally(PaintContext& paint, const ParamsHeader& h, const ParamsPlotScale& s,
                        const SeriesParamsGeometry& g, const std::array<ParamsLine, 4>& lines) {
  platform::DeviceContext& dc = paint.dc;
  {
    ScopedBrush ground(dc, kPanelGround);
    eraseMoved(paint, h, s, g, lines, kPanelGround);
  }
  {
    ScopedClip inside(dc, insideOf(g.inner));
    eraseMoved(paint, h, s, g, lines, kErase);
  }
  const platform::Brush filling = dc.selectBrush(platform::Brush::none());
  dc.rectangle(deviceRect(g.inner));
  dc.rectangle(deviceRect(g.frame));
  dc.selectBrush(filling);
}

void drawAxesAndTicks(platform::DeviceContext& dc, ParamsHeader& h, const ParamsPlotScale& s,
                      const SeriesParamsGeometry& g) {
  line(dc, ParamsLine{s.x0(), s.y0(), s.x0(), s.y0() - s.height()});
  line(dc, ParamsLine{s.x0(), s.y0(), s.x0() + s.width() + g.gx, s.y0()});
  for (std::int32_t m = 1; m <= h.dwPulses; ++m)
    line(dc, ParamsLine{s.pulseX(m), s.y0(), s.pulseX(m), s.y0() - 2});
  const std::int32_t half = s.clickHalfWidth();
  for (std::int32_t i = 0; i < h.dwAreasCount; ++i) {
    const std::int32_t x = s.pulseX(h.dwMinPulses + i);
    line(dc, ParamsLine{x, s.y0(), x, s.y0() + 2});
    h.pulsesSelectedAreas[i] = ScreenRect{x - half, s.y0() - g.th / 2, x + half, s.y0() + g.th / 2};
  }
}

// The dotted level at a start position and its hit area.
ParamsLine drawLevel(platform::DeviceContext& dc, const ParamsPlotScale& s, const SeriesParamsGeometry& g,
                     std::int32_t value, std::int32_t end, ScreenRect& hitArea) {
  const std::int32_t y = s.startY(value);
  const ParamsLine level{s.x0() - g.hgx, y, end, y};
  dottedLevel(dc, level, level.x1, platform::kBlack);
  hitArea = ScreenRect{level.x1, y - (g.hgy + 1), end, y + (g.hgy + 1)};
  return level;
}

void drawLevels(platform::DeviceContext& dc, ParamsHeader& h, const ParamsPlotScale& s,
                const SeriesParamsGeometry& g) {
  const std::int32_t xm = s.pulseX(h.dwPulses);
  const std::int32_t yb = s.startY(h.dwB);
  line(dc, ParamsLine{s.x0(), yb, xm, yb});
  h.bLevelEnd = ParamsPoint{xm, yb};
  h.mLine = ParamsLine{xm, s.y0(), xm, yb};
  line(dc, h.mLine);
  h.aPlusLevelLine = drawLevel(dc, s, g, h.dwAPlus, xm + g.gx, h.rcAPlus);
  h.bMinusLevelLine = drawLevel(dc, s, g, h.dwBMinus, xm + g.gx, h.rcBMinus);
}

// The value of a start position left of the vertical axis; returns the label's erase rectangle.
ScreenRect drawStartLabel(platform::DeviceContext& dc, const ParamsPlotScale& s,
                          const SeriesParamsGeometry& g, std::int32_t value) {
  const std::string text = platform::formatted<kTextLimit>("%d", value);
  const std::int32_t left = s.x0() - g.gx - dc.textExtent(text).width;
  const std::int32_t top = s.startY(value) - g.th / 2;
  dc.textOut(Point{left, top}, text);
  return ScreenRect{left, top, s.x0() + 1, top + g.th + 1};
}

void drawAxisNumbers(PaintContext& paint, ParamsHeader& h, const ParamsPlotScale& s,
                     const SeriesParamsGeometry& g) {
  platform::DeviceContext& dc = paint.dc;
  const std::int32_t row = pulseNumberRow(s, g);
  for (std::int32_t m = 1; m <= h.dwPulses; ++m)
    textEndingAt(dc, pulseNumberEnd(paint, s, m), row, platform::formatted<kTextLimit>("%d", m));
  for (std::int32_t i = 0; i < h.dwAreasCount; ++i) {
    const std::int32_t m = h.dwMinPulses + i;
    textEndingAt(dc, pulseNumberEnd(paint, s, m), row + g.th, platform::formatted<kTextLimit>("%d", m));
  }
  drawStartLabel(dc, s, g, h.dwA);
  h.rcAPlusLabel = drawStartLabel(dc, s, g, h.dwAPlus);
  h.rcBMinusLabel = drawStartLabel(dc, s, g, h.dwBMinus);
  drawStartLabel(dc, s, g, h.dwB);
}

void drawConstraintLines(platform::DeviceContext& dc, ParamsHeader& h, const std::array<ParamsLine, 4>& lines,
                         const SeriesParamsGeometry& g) {
  for (const ParamsLine& l : lines) line(dc, l);
  h.oldLines = lines;
  h.tmaxLine = ParamsDragLine{lines[kTmaxFromStart], g.hgy + 1};
  h.tminLine = ParamsDragLine{lines[kTminFromEnd], g.hgy + 1};
}

// The geometry the panel works with, for whoever checks the diagram by eye.
std::int32_t drawGeometryTexts(PaintContext& paint, const ParamsHeader& h, const ParamsPlotScale& s,
                               const SeriesParamsGeometry& g) {
  platform::DeviceContext& dc = paint.dc;
  const auto [x, top] = geometryTextsStart(g);
  std::int32_t y = top;
  const ScreenRect& p = h.rcPlot;
  for (const std::string& text :
       {tminLineText(h.tminLine.line), platform::formatted<kTextLimit>(" h = %d", h.tminLine.tolerance),
        platform::formatted<kTextLimit>(" (%d,%d) - (%d,%d) ", p.left, p.top, p.right, p.bottom),
        platform::formatted<kTextLimit>(" w %d, h %d", s.width(), s.height())}) {
    dc.textOut(Point{x, y}, text);
    y += paint.lineHeight;
  }
  return y - paint.lineHeight;
}

std::int32_t impliedMinText(const ParamsHeader& h) {
  if (h.dwTmax <= 0) return h.dwMinPulses;
  return (h.dwBMinus - h.dwAPlus - 1 + h.dwTmax) / h.dwTmax + 1;
}

std::int32_t impliedMaxText(const ParamsHeader& h) {
  if (h.dwTmin <= 0) return h.dwMaxPulses;
  return (h.dwB - h.dwA) / h.dwTmin + 1;
}

// Every label ends where " pulses = " ends; the trailing blanks cover a longer value of an earlier paint.
void drawValueColumn(PaintContext& paint, const ParamsHeader& h, const SeriesParamsGeometry& g,
                     std::int32_t lastTextTop) {
  platform::DeviceContext& dc = paint.dc;
  const std::int32_t labelEnd = g.inner.left + g.gx + dc.textExtent(kWidestLabel).width;
  std::int32_t y = lastTextTop + 2 * paint.lineHeight;
  const auto row = [&](const char* label, const std::string& value) {
    dc.textOut(Point{labelEnd - dc.textExtent(label).width, y}, std::string(label) + value);
    y += paint.lineHeight;
  };
  row(" a   = ", platform::formatted<kTextLimit>("%d     ", h.dwA));
  row(" a+ = ", platform::formatted<kTextLimit>("%d     ", h.dwAPlus));
  row(" b-  = ", platform::formatted<kTextLimit>("%d     ", h.dwBMinus));
  row(" b   = ", platform::formatted<kTextLimit>("%d     ", h.dwB));
  y += paint.lineHeight;
  row(" Tmin = ", platform::formatted<kTextLimit>("%d [%d]    ", h.dwTmin, h.dwOldTmin));
  row(" Tmax = ", platform::formatted<kTextLimit>("%d     ", h.dwTmax));
  row(" pulses = ", platform::formatted<kTextLimit>("%d     ", h.dwPulses));
  row(" Mmin = ", platform::formatted<kTextLimit>("%d [%d]     ", h.dwMinPulses, impliedMinText(h)));
  row(" Mmax = ", platform::formatted<kTextLimit>("%d [%d]     ", h.dwMaxPulses, impliedMaxText(h)));
}

void drawButtons(PaintContext& paint, const SeriesParamsGeometry& g, SeriesParamsButtons& buttons) {
  platform::DeviceContext& dc = paint.dc;
  ScopedBrush ground(dc, kPanelGround);
  const platform::BackgroundMode oldMode = dc.setBackgroundMode(platform::BackgroundMode::kTransparent);
  drawTextButton(paint, g.cancelRect, kCancelCaption);
  drawTextButton(paint, g.okRect, kOkCaption);
  dc.setBackgroundMode(oldMode);
  buttons.paramsCancelRect = g.cancelRect;
  buttons.paramsOkRect = g.okRect;
}

void rememberPaint(ParamsHeader& h) {
  rememberShownValues(h);
  h.ifRepaint = 0;
}

}  // namespace

void drawSeriesParams(PaintContext& paint, const ScreenRect& graphArea, ParamsHeader& h,
                      platform::EditControl* tminEdit, SeriesParamsButtons& buttons) {
  platform::DeviceContext& dc = paint.dc;
  const SeriesParamsGeometry g = layoutSeriesParams(graphArea, measure(paint, h.dwB));
  if (h.ifRepaint == 0) drawGround(dc, graphArea, g);
  // A level or line dragged beyond the graph area stays inside its outline, as the panel's repaint does.
  ScopedClip inside(dc, insideOf(graphArea));
  h.rcPlot = g.plot;
  const ParamsPlotScale scale(h, g.plot);
  const std::array<ParamsLine, 4> lines = constraintLines(h, scale);
  if (h.ifRepaint != 0) eraseIncrementally(paint, h, scale, g, lines);
  drawAxesAndTicks(dc, h, scale, g);
  drawLevels(dc, h, scale, g);
  drawAxisNumbers(paint, h, scale, g);
  drawConstraintLines(dc, h, lines, g);
  drawValueColumn(paint, h, g, drawGeometryTexts(paint, h, scale, g));
  dc.textOut(g.tminLabel, kTminLabel);
  if (tminEdit != nullptr) tminEdit->move(g.editPlace);
  drawButtons(paint, g, buttons);
  rememberPaint(h);
}

}  // namespace app
