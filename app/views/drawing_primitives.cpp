/*
 * Draws the small building blocks of the views on a device context: outlined boxes, plot axes,
 * etalon curves, raised text buttons and labelled pulse symbols. The curve functions scale samples
 * from minus to plus amplitude into the given box, with zero on its middle line. drawPulseSymbol
 * saves its starting pen and selects it again at the end.
 */
#include "app/views/drawing_primitives.h"

#include <string>

namespace app {
namespace {

using platform::Point;

// The bevel of drawTextButton: dark grey on the outer edges, a lighter grey inside the
// bottom-right and white inside the top-left.
constexpr platform::Color kEdgeDark = platform::rgb(125, 125, 125);
constexpr platform::Color kEdgeShadow = platform::rgb(165, 170, 165);
// The ground of a highlighted symbol: red for SYMBOL_RED, grey for any other highlight that is not
// plain.
constexpr platform::Color kHighlightGrey = platform::rgb(163, 163, 163);
constexpr platform::Color kHighlightRed = platform::rgb(255, 0, 0);

}  // namespace

// 96 + number maps 1 to 'a' and 26 to 'z'; 0 or 27 gives a blank, so the label always has three
// characters.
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
    // Needs wSize of at least 2 and a positive amplitude. Example: 5 samples over span 100 fall at
    // x0 + 0, 25, 50, 75 and 100; +amplitude lands on y0 and -amplitude on y0 + height.
    dc.lineTo(Point{x0 + i * span / (n - 1), y0 + height - ((s + amplitude) * height) / (2 * amplitude)});
  }
  dc.lineTo(Point{x0 + span, y0 + height / 2});
}

void drawBoldEtalonCurve(platform::DeviceContext& dc, const engine::PulseHeader& etalon,
                         std::int32_t amplitude, std::int32_t x0, std::int32_t y0, std::int32_t span,
                         std::int32_t height) {
  // Drawing three times, shifted one pixel right and one pixel up, thickens the stroke.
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
  // The end pixel is set by hand in the pen's colour so that the line includes it; an invisible
  // pen sets none.
  if (dc.pen().visible) dc.setPixel(to, dc.pen().color);
}

void drawTextButton(PaintContext& paint, const ScreenRect& rect, std::string_view caption) {
  platform::DeviceContext& dc = paint.dc;
  const std::int32_t l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
  dc.rectangle(deviceRect(rect));
  {
    ScopedPen pen(dc, kEdgeDark);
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
  // Centred from the measured width: with left 10, right 110 and a caption 40 wide, the text
  // starts at x 40.
  dc.textOut(Point{l + (r - l - cx) / 2, t + (paint.lineHeight - 2) / 2}, caption);
}

void drawPulseSymbol(PaintContext& paint, const engine::PulseHeader& etalon, std::int16_t amplitude,
                     int highlight, const ScreenRect& box) {
  platform::DeviceContext& dc = paint.dc;
  const std::int32_t lineHeight = paint.lineHeight;
  const std::int32_t x = box.left;
  const std::int32_t w = box.right - box.left;
  const std::int32_t h = box.bottom - box.top;
  dc.textOut(Point{x, box.top + 2}, pulseSymbolLabel(etalon.wNumber));
  // The letter is drawn even for an empty box; only the plot needs a positive width and height.
  if (w <= 0 || h <= 0) return;

  // The plot starts a line and a quarter below the label: with lineHeight 16, that is top + 1 + 16
  // + 4.
  const std::int32_t y = box.top + 1 + lineHeight + (lineHeight >> 2);
  const platform::Pen oldPen = dc.pen();
  if (highlight != SYMBOL_PLAIN) {
    const platform::Color ground = highlight == SYMBOL_RED ? kHighlightRed : kHighlightGrey;
    {
      ScopedPen pen(dc, ground);
      ScopedBrush brush(dc, ground);
      // The ground reaches 3 pixels left of the box and past the axes' end at x + w + 5.
      dc.rectangle(platform::Rect{x - 3, y - 1, x + w + 6, y + h + 1});
    }
    dc.selectPen(platform::Pen::solid(platform::kWhite));
  }
  drawPlotAxes(dc, x, y, h, x + w + 5);

  // These guards keep drawEtalonCurve from dividing by zero through wSize - 1 or 2 * amplitude.
  const bool hasCurve = etalon.lpData != nullptr && etalon.wSize >= 2 && amplitude > 0;
  if (hasCurve && highlight != SYMBOL_PLAIN) {
    drawBoldEtalonCurve(dc, etalon, amplitude, x, y, w, h);
  } else if (hasCurve) {
    drawEtalonCurve(dc, etalon, amplitude, x, y, w, h);
  }
  dc.selectPen(oldPen);
}

}  // namespace app
