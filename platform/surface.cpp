/*
 * Holds a picture as packed pixels, row by row; each access is checked or clipped against
 * bounds(), so coordinates outside read as black and write nothing.
 */
#include "platform/surface.h"

#include <algorithm>

namespace platform {

Surface::Surface(int width, int height, Color fill) {
  // A zero or negative side leaves the surface empty, with no pixels.
  if (width <= 0 || height <= 0) return;
  width_ = width;
  height_ = height;
  pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill.packed());
}

Color Surface::pixel(int x, int y) const {
  if (!bounds().contains(x, y)) return kBlack;
  return Color::fromPacked(row(y)[x]);
}

void Surface::setPixel(int x, int y, Color color) {
  if (bounds().contains(x, y)) row(y)[x] = color.packed();
}

void Surface::fill(const Rect& rect, Color color) {
  const Rect r = intersection(rect, bounds());
  for (int y = r.top; y < r.bottom; ++y) std::fill(row(y) + r.left, row(y) + r.right, color.packed());
}

}  // namespace platform
