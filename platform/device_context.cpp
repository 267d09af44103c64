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

Rect normalised(const Rect& rect) {
  return Rect{std::min(rect.left, rect.right), std::min(rect.top, rect.bottom),
              std::max(rect.left, rect.right), std::max(rect.top, rect.bottom)};
}

// Horizontal extent [first, last] of the ellipse inscribed in a box on one row; first > last when the row
// misses it.
struct Span {
  int first = 0;
  int last = -1;
  bool covers(int x) const { return x >= first && x <= last; }
};

// The ellipse of a box of w × h pixels is the set of pixel centres within the radii w/2 and h/2 of the
// box's centre, so it touches all four sides of the box.
std::vector<Span> ellipseSpans(const Rect& box) {
  const int w = box.width();
  const int h = box.height();
  std::vector<Span> spans(static_cast<std::size_t>(h));
  const double cx = (w - 1) / 2.0;
  const double cy = (h - 1) / 2.0;
  const double ra = w / 2.0;
  const double rb = h / 2.0;
  constexpr double kSlack = 1e-9;
  for (int row = 0; row < h; ++row) {
    const double dy = (row - cy) / rb;
    const double rest = 1.0 - dy * dy;
    if (rest < -kSlack) continue;
    const double half = ra * std::sqrt(std::max(0.0, rest));
    const int first = static_cast<int>(std::ceil(cx - half - kSlack));
    const int last = static_cast<int>(std::floor(cx + half + kSlack));
    spans[static_cast<std::size_t>(row)] =
        Span{box.left + std::max(0, first), box.left + std::min(w - 1, last)};
  }
  return spans;
}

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
  for (int y = r.top; y < r.bottom; ++y) {
    plot(r.left, y, pen_.color);
    plot(r.right - 1, y, pen_.color);
  }
}

void DeviceContext::ellipse(const Rect& rect) {
  const Rect box = normalised(rect);
  if (box.isEmpty()) return;
  const Rect bounds = clip_.bounds();
  if (intersection(box, bounds).isEmpty()) return;
  const std::vector<Span> spans = ellipseSpans(box);
  const int h = box.height();
  for (int row = std::max(0, bounds.top - box.top); row < std::min(h, bounds.bottom - box.top); ++row) {
    const Span& span = spans[static_cast<std::size_t>(row)];
    const Span above = row > 0 ? spans[static_cast<std::size_t>(row - 1)] : Span{};
    const Span below = row + 1 < h ? spans[static_cast<std::size_t>(row + 1)] : Span{};
    const int y = box.top + row;
    for (int x = std::max(span.first, bounds.left); x <= std::min(span.last, bounds.right - 1); ++x) {
      // A pixel of the ellipse with a side neighbour outside it lies on the outline.
      const bool edge = x == span.first || x == span.last || !above.covers(x) || !below.covers(x);
      if (edge && pen_.visible) {
        plot(x, y, pen_.color);
      } else if (!brush_.hollow) {
        plot(x, y, brush_.color);
      }
    }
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
  const TextMetrics metrics = fonts_->metrics(font_);
  if (backgroundMode_ == BackgroundMode::kOpaque) {
    const Size size = fonts_->extent(font_, text);
    fillRect(Rect{point.x, point.y, point.x + size.width, point.y + metrics.height},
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
