/*
 * Draws the small pieces that the main-window painters share: a bevelled caption button, etalon
 * thumbnails with their letter and curve, and line helpers. Every thumbnail goes through
 * drawSymbolPlot, which draws the axes and, when the etalon has enough samples and a positive
 * scale, the curve through drawEtalonCurve. Highlighted thumbnails first fill a coloured ground
 * and then redraw the plot bold in white. Pens and brushes change only through the scoped helpers,
 * which put the caller's back afterwards.
 */
#include "app/drawing/drawing_primitives.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace app {
namespace {

using platform::Point;

// Bevel colours of the caption button, and the two highlight grounds of a thumbnail.
constexpr platform::Color kEdgeDark = platform::rgb(125, 125, 125);
constexpr platform::Color kEdgeShadow = platform::rgb(165, 170, 165);
constexpr platform::Color kHighlightGrey = platform::rgb(163, 163, 163);
constexpr platform::Color kHighlightRed = platform::rgb(255, 0, 0);

// The older thumbnails set their plot and label this far into the box; the sample list starts this far
// right of the plot and shows at most this many samples.
constexpr std::int32_t kOldThumbnailIndent = 10;
constexpr std::int32_t kSampleListGap = 10;
constexpr std::int32_t kListedSamples = 7;

// Holds the etalon by reference, so a plot lives only for the draw call that makes it.
struct SymbolPlot {
  const engine::PulseHeader& etalon;
  std::int16_t amplitude;
  std::int32_t x, y, w, h;
};

// The axes, the middle line 5 pixels longer than the plot, and the curve when the etalon has one to show,
// in the current pen; bold draws the curve three times.
void drawSymbolPlot(platform::DeviceContext& dc, const SymbolPlot& p, bool bold);

// The plot in white on a ground of the colour.
void drawHighlightedPlot(platform::DeviceContext& dc, const SymbolPlot& p, platform::Color ground,
                         const platform::Rect& groundRect);

}  // namespace

std::string pulseSymbolLabel(std::uint16_t number) {
  // Numbers that give no lower-case letter show none.
  const char letter = number >= 1 && number <= 26 ? static_cast<char>(96 + number) : ' ';
  return std::string{' ', letter, ' '};
}

void drawOutline(platform::DeviceContext& dc, std::int32_t left, std::int32_t top, std::int32_t width,
                 std::int32_t height) {
  dc.moveTo(Point{left, top});
  dc.lineTo(Point{left, top + height});
  dc.lineTo(Point{left + width, top + height});
  dc.lineTo(Point{left + width, top});
  dc.lineTo(Point{left, top});
}

void drawEtalonCurve(platform::DeviceContext& dc, const engine::PulseHeader& etalon, std::int32_t amplitude,
                     std::int32_t x0, std::int32_t y0, std::int32_t span, std::int32_t height) {
  const std::int32_t n = etalon.wSize;
  dc.moveTo(Point{x0, y0 + height / 2});
  for (std::int32_t i = 0; i < n; ++i) {
    const std::int32_t s = etalon.lpData[i];
    // Worked example: height 40 and amplitude 100 put sample 100 at y0, 0 at y0 + 20 and -100 at
    // y0 + 40. With n 4 and span 60, the samples fall at x0, x0 + 20, x0 + 40 and x0 + 60. Integer
    // division truncates, and n must be at least 2 because the step divides by n - 1.
    dc.lineTo(Point{x0 + i * span / (n - 1), y0 + height - ((s + amplitude) * height) / (2 * amplitude)});
  }
  dc.lineTo(Point{x0 + span, y0 + height / 2});
}

void drawBoldEtalonCurve(platform::DeviceContext& dc, const engine::PulseHeader& etalon,
                         std::int32_t amplitude, std::int32_t x0, std::int32_t y0, std::int32_t span,
                         std::int32_t height) {
  drawEtalonCurve(dc, etalon, amplitude, x0, y0, span, height);
  drawEtalonCurve(dc, etalon, amplitude, x0 + 1, y0, span, height);
  drawEtalonCurve(dc, etalon, amplitude, x0, y0 - 1, span, height);
}

void drawPlotAxes(platform::DeviceContext& dc, std::int32_t x, std::int32_t y, std::int32_t height,
                  std::int32_t xEnd) {
  dc.moveTo(Point{x, y});
  dc.lineTo(Point{x, y + height});
  dc.moveTo(Point{x, y + height / 2});
  dc.lineTo(Point{xEnd, y + height / 2});
}

void drawLineInclusive(platform::DeviceContext& dc, Point from, Point to) {
  dc.moveTo(from);
  dc.lineTo(to);
  // The end pixel is set separately in the pen's colour so that the end point is covered; an
  // invisible pen sets nothing.
  if (dc.pen().visible) dc.setPixel(to, dc.pen().color);
}

void drawTextButton(PaintContext& paint, const ScreenRect& rect, std::string_view caption) {
  platform::DeviceContext& dc = paint.dc;
  const std::int32_t l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
  // The body is drawn first with the current brush and pen, and the bevel lines are drawn over its
  // edge.
  dc.rectangle(deviceRect(rect));
  {
    ScopedPen pen(dc, kEdgeDark);
    // Bevel for a rect from (0, 0) to (50, 20): dark top and left edges, with the inner right and
    // bottom lines at 49 and 19, shadow lines at 48 and 18, and white along row and column 1.
    drawLineInclusive(dc, Point{l, t}, Point{r, t});
    drawLineInclusive(dc, Point{l, t}, Point{l, b});
    drawLineInclusive(dc, Point{r - 1, t + 1}, Point{r - 1, b - 1});
    drawLineInclusive(dc, Point{l + 1, b - 1}, Point{r - 1, b - 1});
  }
  {
    ScopedPen pen(dc, kEdgeShadow);
    drawLineInclusive(dc, Point{r - 2, t + 2}, Point{r - 2, b - 2});
    drawLineInclusive(dc, Point{l + 2, b - 2}, Point{r - 2, b - 2});
  }
  {
    ScopedPen pen(dc, platform::kWhite);
    drawLineInclusive(dc, Point{l + 1, t + 1}, Point{r - 2, t + 1});
    drawLineInclusive(dc, Point{l + 1, t + 1}, Point{l + 1, b - 2});
  }
  const std::int32_t cx = dc.textExtent(caption).width;
  // Centred across: a width of 50 and a caption of 30 put the text at l + 10.
  dc.textOut(Point{l + (r - l - cx) / 2, t + (paint.lineHeight - 2) / 2}, caption);
}

namespace {

void drawSymbolPlot(platform::DeviceContext& dc, const SymbolPlot& p, bool bold) {
  drawPlotAxes(dc, p.x, p.y, p.h, p.x + p.w + 5);
  // Skipping the curve here keeps drawEtalonCurve from dividing by n - 1 when n is below 2, or by
  // a zero amplitude; negative scales are skipped too.
  if (p.etalon.lpData == nullptr || p.etalon.wSize < 2 || p.amplitude <= 0) return;
  if (bold) {
    drawBoldEtalonCurve(dc, p.etalon, p.amplitude, p.x, p.y, p.w, p.h);
  } else {
    drawEtalonCurve(dc, p.etalon, p.amplitude, p.x, p.y, p.w, p.h);
  }
}

void drawHighlightedPlot(platform::DeviceContext& dc, const SymbolPlot& p, platform::Color ground,
                         const platform::Rect& groundRect) {
  {
    // Pen and brush share the ground colour, so the rectangle has no outline in a different
    // colour; both are put back before the white pen is selected.
    ScopedPen pen(dc, ground);
    ScopedBrush brush(dc, ground);
    dc.rectangle(groundRect);
  }
  ScopedPen white(dc, platform::kWhite);
  drawSymbolPlot(dc, p, true);
}

}  // namespace

void drawPulseSymbol(PaintContext& paint, const engine::PulseHeader& etalon, std::int16_t amplitude,
                     int highlight, const ScreenRect& box) {
  platform::DeviceContext& dc = paint.dc;
  const std::int32_t x = box.left;
  const std::int32_t w = box.right - box.left;
  const std::int32_t h = box.bottom - box.top;
  // The label is drawn even when the box has no room for a plot.
  dc.textOut(Point{x, box.top + 2}, pulseSymbolLabel(etalon.wNumber));
  if (w <= 0 || h <= 0) return;

  // The plot starts below the label: a lineHeight of 16 puts it at top + 21.
  const std::int32_t y = box.top + 1 + paint.lineHeight + (paint.lineHeight >> 2);
  const SymbolPlot plot{etalon, amplitude, x, y, w, h};
  if (highlight == SYMBOL_PLAIN) {
    drawSymbolPlot(dc, plot, false);
    return;
  }
  // Any highlight other than red gets the grey ground.
  const platform::Color ground = highlight == SYMBOL_RED ? kHighlightRed : kHighlightGrey;
  // With the right edge excluded, the ground covers up to x + w + 5, where the zero line ends.
  drawHighlightedPlot(dc, plot, ground, platform::Rect{x - 3, y - 1, x + w + 6, y + h + 1});
}

void drawPulseSymbolPlain(PaintContext& paint, const engine::PulseHeader& etalon, std::int16_t amplitude,
                          const ScreenRect& box) {
  drawPulseSymbolFramed(paint, etalon, amplitude, SYMBOL_PLAIN, box);
}

void drawPulseSymbolFramed(PaintContext& paint, const engine::PulseHeader& etalon, std::int16_t amplitude,
                           int highlight, const ScreenRect& box) {
  platform::DeviceContext& dc = paint.dc;
  const std::int32_t x = box.left + kOldThumbnailIndent;
  const std::int32_t w = box.right - box.left;
  const std::int32_t h = box.bottom - box.top;
  // Taking the first two characters drops the trailing blank: etalon 1 shows " a".
  dc.textOut(Point{x, box.top + 1}, pulseSymbolLabel(etalon.wNumber).substr(0, 2));
  if (w <= 0 || h <= 0) return;

  const std::int32_t y = box.top + 1 + paint.lineHeight + (paint.lineHeight >> 2);
  const SymbolPlot plot{etalon, amplitude, x, y, w, h};
  if (highlight == SYMBOL_PLAIN) {
    drawSymbolPlot(dc, plot, false);
  } else {
    drawHighlightedPlot(dc, plot, kHighlightGrey, platform::Rect{x - 3, y - 3, x + w + 8, y + h + 3});
  }
}

void drawPulseWithSamples(PaintContext& paint, const engine::PulseHeader& etalon, std::int16_t amplitude,
                          const ScreenRect& box) {
  platform::DeviceContext& dc = paint.dc;
  const std::int32_t x = box.left + kOldThumbnailIndent;
  const std::int32_t w = box.right - box.left;
  const std::int32_t h = box.bottom - box.top;
  char text[32];
  // snprintf cuts the text to fit the 32-byte buffer.
  std::snprintf(text, sizeof text, " pulse %d:", etalon.wNumber);
  dc.textOut(Point{x, box.top + 1}, text);
  if (w <= 0 || h <= 0) return;

  const std::int32_t y = box.top + 1 + paint.lineHeight + paint.lineHeight / 2;
  drawSymbolPlot(dc, SymbolPlot{etalon, amplitude, x, y, w, h}, false);
  if (etalon.lpData == nullptr) return;
  // At most seven samples are listed, fewer when the etalon has fewer.
  const std::int32_t listed = std::min<std::int32_t>(etalon.wSize, kListedSamples);
  for (std::int32_t i = 0; i < listed; ++i) {
    std::snprintf(text, sizeof text, "%d. %d", i + 1, etalon.lpData[i]);
    // Each sample line sits lineHeight - 2 below the one before: a lineHeight of 16 gives 14
    // pixels.
    dc.textOut(Point{x + w + kSampleListGap, box.top + 1 + i * (paint.lineHeight - 2)}, text);
  }
}

}  // namespace app
