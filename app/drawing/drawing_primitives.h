// Drawing primitives shared by the painters of the main window: the caption button with raised edges, the
// etalon thumbnail, and the small helpers for the stored (inclusive) rectangles.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app/drawing/paint_context.h"
#include "app/layout/screen_rect.h"
#include "engine/pulse_header.h"
#include "platform/device_context.h"

namespace app {

// Highlight modes of drawPulseSymbol; any non-zero value other than SYMBOL_RED draws as SYMBOL_GREY.
constexpr int SYMBOL_PLAIN = 0;
constexpr int SYMBOL_GREY = 1;
constexpr int SYMBOL_RED = 2;

// The ground of the subset panel and of the series parameters view.
constexpr platform::Color kPanelGround = platform::rgb(235, 240, 225);

// The device rectangle (right and bottom excluded) that covers a stored rectangle.
constexpr platform::Rect deviceRect(const ScreenRect& r) {
  return platform::Rect{r.left, r.top, r.right + 1, r.bottom + 1};
}

// Selects a pen or a brush for one drawing step and puts the previous one back when it ends.
class ScopedPen {
 public:
  ScopedPen(platform::DeviceContext& dc, platform::Color color)
      : dc_(dc), old_(dc.selectPen(platform::Pen::solid(color))) {}
  ~ScopedPen() { dc_.selectPen(old_); }
  ScopedPen(const ScopedPen&) = delete;
  ScopedPen& operator=(const ScopedPen&) = delete;

 private:
  platform::DeviceContext& dc_;
  platform::Pen old_;
};

class ScopedBrush {
 public:
  ScopedBrush(platform::DeviceContext& dc, platform::Color color)
      : dc_(dc), old_(dc.selectBrush(platform::Brush::solid(color))) {}
  ~ScopedBrush() { dc_.selectBrush(old_); }
  ScopedBrush(const ScopedBrush&) = delete;
  ScopedBrush& operator=(const ScopedBrush&) = delete;

 private:
  platform::DeviceContext& dc_;
  platform::Brush old_;
};

// Draws only inside the rectangle for one drawing step and puts the previous clip back when it ends.
class ScopedClip {
 public:
  ScopedClip(platform::DeviceContext& dc, const platform::Rect& inside)
      : dc_(dc), old_(dc.intersectClip(inside)) {}
  ~ScopedClip() { dc_.selectClip(old_); }
  ScopedClip(const ScopedClip&) = delete;
  ScopedClip& operator=(const ScopedClip&) = delete;

 private:
  platform::DeviceContext& dc_;
  platform::Region old_;
};

// A closed line with the current pen through (left, top), (left, top + height), (left + width, top + height)
// and (left + width, top): the right and bottom lines fall at left + width and top + height.
void drawOutline(platform::DeviceContext& dc, std::int32_t left, std::int32_t top, std::int32_t width,
                 std::int32_t height);
// One pass of an etalon's curve with the current pen, from the zero line at (x0, y0 + height / 2) through the
// samples, sample i at x0 + i * span / (n - 1) and +-amplitude at y0 and y0 + height, back to the zero line
// at x0 + span. Needs samples, n >= 2 and a positive amplitude.
void drawEtalonCurve(platform::DeviceContext& dc, const engine::PulseHeader& etalon, std::int32_t amplitude,
                     std::int32_t x0, std::int32_t y0, std::int32_t span, std::int32_t height);
// The same curve three times, at (x0, y0), one pixel right and one pixel up, so that it shows bold.
void drawBoldEtalonCurve(platform::DeviceContext& dc, const engine::PulseHeader& etalon,
                         std::int32_t amplitude, std::int32_t x0, std::int32_t y0, std::int32_t span,
                         std::int32_t height);
// The axes of a plot with the current pen: the vertical axis at x from y to y + height, the zero line at
// y + height / 2 from x to xEnd.
void drawPlotAxes(platform::DeviceContext& dc, std::int32_t x, std::int32_t y, std::int32_t height,
                  std::int32_t xEnd);
// A line with the current pen that includes both end points.
void drawLineInclusive(platform::DeviceContext& dc, platform::Point from, platform::Point to);

// The caption button in the rectangle (right and bottom belong to it), filled with the current brush and
// outlined with the current pen; the caption in the current text colour and background mode, centred
// across and set (lineHeight - 2) / 2 below the top.
void drawTextButton(PaintContext& paint, const ScreenRect& rect, std::string_view caption);

// The thumbnail's label: a blank, the letter of etalon k (code 96 + k), a blank.
std::string pulseSymbolLabel(std::uint16_t number);

// The etalon thumbnail in the box: its letter over a plot of its samples scaled so that +-amplitude fills
// the plot, plain or on a grey or red background. The plot reaches 1 + lineHeight + lineHeight / 4 pixels
// below the box. A thumbnail with no room, no samples, fewer than two samples or no positive amplitude draws
// only what it can: the letter, and the axes when the plot has room.
void drawPulseSymbol(PaintContext& paint, const engine::PulseHeader& etalon, std::int16_t amplitude,
                     int highlight, const ScreenRect& box);

// Older thumbnails with the same axes and curve in the current pen, their plot and label 10 pixels into the
// box. Plain: the label " a" (no trailing blank) at (box left + 10, box top + 1). Framed: as plain, but any
// non-zero highlight draws a grey ground from (x - 3, y - 3) to (x + w + 8, y + h + 3), right and bottom
// excluded, with white axes and a bold white curve. With samples: the title " pulse 7:" where the label
// stands, the plot one and a half lines below the box top, and up to seven samples "1. -12" listed from the
// box top down, lineHeight - 2 apart, 10 pixels right of the plot's end.
void drawPulseSymbolPlain(PaintContext& paint, const engine::PulseHeader& etalon, std::int16_t amplitude,
                          const ScreenRect& box);
void drawPulseSymbolFramed(PaintContext& paint, const engine::PulseHeader& etalon, std::int16_t amplitude,
                           int highlight, const ScreenRect& box);
void drawPulseWithSamples(PaintContext& paint, const engine::PulseHeader& etalon, std::int16_t amplitude,
                          const ScreenRect& box);

}  // namespace app
