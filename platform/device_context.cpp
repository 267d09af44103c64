#include "platform/device_context.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace platform {
namespace {

// Products of two coordinate differences need more than 64 bits.
__extension__ typedef __int128 Wide;

// Text and copies that start this far out cannot reach a surface; skipping them keeps the arithmetic of
// their cells within range.
constexpr int kFarAway = 1 << 29;

bool farAway(Point point) {
  return point.x < -kFarAway || point.x > kFarAway || point.y < -kFarAway || point.y > kFarAway;
}

Rect normalised(const Rect& rect) {
  return Rect{std::min(rect.left, rect.right), std::min(rect.top, rect.bottom),
              std::max(rect.left, rect.right), std::max(rect.top, rect.bottom)};
}

// Horizontal extent [first, last] of an ellipse on one row; first > last when the row misses it.
struct Span {
  std::int64_t first = 0;
  std::int64_t last = -1;
  bool covers(std::int64_t x) const { return x >= first && x <= last; }
};

// The ellipse of a box of w × h pixels is the set of pixel centres within the radii w/2 and h/2 of the
// box's centre, so it touches all four sides of the box. Computed row by row, so that a huge box costs
// only the rows that are drawn.
class EllipseRows {
 public:
  explicit EllipseRows(const Rect& box)
      : box_(box),
        width_(std::int64_t{box.right} - box.left),
        height_(std::int64_t{box.bottom} - box.top),
        cx_((static_cast<double>(width_) - 1) / 2.0),
        cy_((static_cast<double>(height_) - 1) / 2.0) {}

  Span at(std::int64_t y) const {
    const std::int64_t row = y - box_.top;
    if (row < 0 || row >= height_) return Span{};
    const double dy = (static_cast<double>(row) - cy_) / (static_cast<double>(height_) / 2.0);
    const double rest = 1.0 - dy * dy;
    if (rest < -kSlack) return Span{};
    const double half = static_cast<double>(width_) / 2.0 * std::sqrt(std::max(0.0, rest));
    const auto first = static_cast<std::int64_t>(std::ceil(cx_ - half - kSlack));
    const auto last = static_cast<std::int64_t>(std::floor(cx_ + half + kSlack));
    return Span{box_.left + std::max<std::int64_t>(0, first), box_.left + std::min(width_ - 1, last)};
  }

 private:
  static constexpr double kSlack = 1e-9;
  Rect box_;
  std::int64_t width_;
  std::int64_t height_;
  double cx_;
  double cy_;
};

}  // namespace

DeviceContext::DeviceContext(Surface& surface, FontEngine& fonts, const Region& clip)
    : surface_(&surface), fonts_(&fonts), clip_(clip.clippedTo(surface.bounds())), font_(windowFont()) {}

DeviceContext::DeviceContext(Surface& surface, FontEngine& fonts)
    : DeviceContext(surface, fonts, Region(surface.bounds())) {}

Pen DeviceContext::selectPen(const Pen& pen) {
  return std::exchange(pen_, pen);
}

Brush DeviceContext::selectBrush(const Brush& brush) {
  return std::exchange(brush_, brush);
}

Font DeviceContext::selectFont(const Font& font) {
  return std::exchange(font_, font);
}

Color DeviceContext::setTextColor(Color color) {
  return std::exchange(textColor_, color);
}

Color DeviceContext::setBackgroundColor(Color color) {
  return std::exchange(backgroundColor_, color);
}

BackgroundMode DeviceContext::setBackgroundMode(BackgroundMode mode) {
  return std::exchange(backgroundMode_, mode);
}

void DeviceContext::plot(int x, int y, Color color) {
  if (clip_.contains(x, y)) surface_->setPixel(x, y, color);
}

void DeviceContext::fillSpan(int y, int left, int right, Color color) {
  for (const Rect& r : clip_.rects()) {
    if (y < r.top || y >= r.bottom) continue;
    const int from = std::max(left, r.left);
    const int to = std::min(right, r.right);
    if (from < to) std::fill(surface_->row(y) + from, surface_->row(y) + to, color.packed());
  }
}

Region DeviceContext::intersectClip(const Rect& rect) {
  Region old = clip_;
  clip_ = clip_.clippedTo(rect);
  return old;
}

void DeviceContext::selectClip(const Region& clip) {
  clip_ = clip.clippedTo(surface_->bounds());
}

Point DeviceContext::moveTo(Point point) {
  return std::exchange(position_, point);
}

// Step i of a line runs along its major axis; the minor coordinate is the exact position rounded half
// away from the start. Only the steps inside the clip's bounds are visited, so far-off end points cost
// nothing.
void DeviceContext::lineTo(Point point) {
  const Point from = std::exchange(position_, point);
  if (!pen_.visible) return;
  const std::int64_t dx = std::llabs(std::int64_t{point.x} - from.x);
  const std::int64_t dy = std::llabs(std::int64_t{point.y} - from.y);
  const int sx = point.x < from.x ? -1 : 1;
  const int sy = point.y < from.y ? -1 : 1;
  const bool xMajor = dx >= dy;
  const std::int64_t steps = xMajor ? dx : dy;
  const std::int64_t minor = xMajor ? dy : dx;
  if (steps == 0) return;
  const Rect bounds = clip_.bounds();
  if (bounds.isEmpty()) return;
  // Steps whose major coordinate lies inside the bounds.
  const std::int64_t start = xMajor ? from.x : from.y;
  const int sign = xMajor ? sx : sy;
  const std::int64_t low = xMajor ? bounds.left : bounds.top;
  const std::int64_t high = xMajor ? bounds.right - 1 : bounds.bottom - 1;
  std::int64_t first = sign > 0 ? low - start : start - high;
  std::int64_t last = sign > 0 ? high - start : start - low;
  first = std::max<std::int64_t>(first, 0);
  last = std::min<std::int64_t>(last, steps - 1);
  for (std::int64_t i = first; i <= last; ++i) {
    const std::int64_t along = start + sign * i;
    const auto across = static_cast<std::int64_t>((Wide{2} * i * minor + steps) / (Wide{2} * steps));
    const std::int64_t x = xMajor ? along : from.x + sx * across;
    const std::int64_t y = xMajor ? from.y + sy * across : along;
    if (x < bounds.left || x >= bounds.right || y < bounds.top || y >= bounds.bottom) continue;
    plot(static_cast<int>(x), static_cast<int>(y), pen_.color);
  }
}

void DeviceContext::rectangle(const Rect& rect) {
  const Rect r = normalised(rect);
  if (r.isEmpty()) return;
  if (!pen_.visible) {
    if (!brush_.hollow) fillRect(Rect{r.left, r.top, r.right - 1, r.bottom - 1}, brush_);
    return;
  }
  if (!brush_.hollow) fillRect(Rect{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, brush_);
  fillSpan(r.top, r.left, r.right, pen_.color);
  fillSpan(r.bottom - 1, r.left, r.right, pen_.color);
  const Rect rows = intersection(r, clip_.bounds());
  for (int y = rows.top; y < rows.bottom; ++y) {
    plot(r.left, y, pen_.color);
    plot(r.right - 1, y, pen_.color);
  }
}

void DeviceContext::ellipse(const Rect& rect) {
  const Rect box = normalised(rect);
  if (box.isEmpty()) return;
  const Rect visible = intersection(box, clip_.bounds());
  if (visible.isEmpty()) return;
  const EllipseRows rows(box);
  // Each row's span is computed once and slides from below to current to above.
  Span above = rows.at(std::int64_t{visible.top} - 1);
  Span span = rows.at(visible.top);
  for (int y = visible.top; y < visible.bottom; ++y) {
    const Span below = rows.at(std::int64_t{y} + 1);
    const std::int64_t from = std::max<std::int64_t>(span.first, visible.left);
    const std::int64_t to = std::min<std::int64_t>(span.last, visible.right - 1);
    for (std::int64_t x = from; x <= to; ++x) {
      // A pixel of the ellipse with a side neighbour outside it lies on the outline.
      const bool edge = x == span.first || x == span.last || !above.covers(x) || !below.covers(x);
      if (edge && pen_.visible) {
        plot(static_cast<int>(x), y, pen_.color);
      } else if (!brush_.hollow) {
        plot(static_cast<int>(x), y, brush_.color);
      }
    }
    above = span;
    span = below;
  }
}

void DeviceContext::fillRect(const Rect& rect, const Brush& brush) {
  if (brush.hollow) return;
  const Rect r = intersection(normalised(rect), clip_.bounds());
  for (int y = r.top; y < r.bottom; ++y) fillSpan(y, r.left, r.right, brush.color);
}

Color DeviceContext::setPixel(Point point, Color color) {
  plot(point.x, point.y, color);
  return color;
}

std::optional<Color> DeviceContext::getPixel(Point point) const {
  if (!clip_.contains(point.x, point.y)) return std::nullopt;
  return surface_->pixel(point.x, point.y);
}

void DeviceContext::textOut(Point point, std::string_view text) {
  if (farAway(point)) return;
  if (backgroundMode_ == BackgroundMode::kOpaque) {
    // The extent is the text's cell: its width and the font's cell height.
    const Size cell = fonts_->extent(font_, text);
    fillRect(Rect{point.x, point.y, point.x + cell.width, point.y + cell.height},
             Brush::solid(backgroundColor_));
  }
  const GlyphMask mask = fonts_->render(font_, text);
  for (int y = 0; y < mask.height; ++y) {
    for (int x = 0; x < mask.width; ++x) {
      if (mask.at(x, y)) plot(point.x + mask.originX + x, point.y + y, textColor_);
    }
  }
}

Size DeviceContext::textExtent(std::string_view text) {
  return fonts_->extent(font_, text);
}

TextMetrics DeviceContext::textMetrics() {
  return fonts_->metrics(font_);
}

void DeviceContext::bitBlt(Point destination, Size size, const Surface& source, Point sourceOrigin) {
  if (farAway(destination) || farAway(sourceOrigin)) return;
  size = Size{std::clamp(size.width, 0, kFarAway), std::clamp(size.height, 0, kFarAway)};
  // Copying within one surface reads from a snapshot, so overlapping areas come out unchanged.
  const Surface copy = &source == surface_ ? source : Surface();
  const Surface& from = &source == surface_ ? copy : source;
  const Rect target = intersection(
      Rect{destination.x, destination.y, destination.x + size.width, destination.y + size.height},
      clip_.bounds());
  for (int y = target.top; y < target.bottom; ++y) {
    const int sy = sourceOrigin.y + (y - destination.y);
    for (int x = target.left; x < target.right; ++x) {
      const int sx = sourceOrigin.x + (x - destination.x);
      if (from.bounds().contains(sx, sy)) plot(x, y, from.pixel(sx, sy));
    }
  }
}

}  // namespace platform
