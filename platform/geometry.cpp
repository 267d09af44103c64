/*
 * Rectangle intersection and bounding union, plus a region kept as a list of non-empty rectangles
 * that are neither merged nor split. Empty results collapse to a default Rect, so clippedTo drops
 * rectangles that fall outside the limit.
 */
#include "platform/geometry.h"

#include <algorithm>

namespace platform {

Rect intersection(const Rect& a, const Rect& b) {
  Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
         std::min(a.bottom, b.bottom)};
  return r.isEmpty() ? Rect{} : r;
}

Rect boundingUnion(const Rect& a, const Rect& b) {
  // Empty rectangles add nothing, so the bounds of an empty region stay a default Rect.
  if (a.isEmpty()) return b.isEmpty() ? Rect{} : b;
  if (b.isEmpty()) return a;
  return Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

void Region::add(const Rect& rect) {
  if (!rect.isEmpty()) rects_.push_back(rect);
}

bool Region::contains(int x, int y) const {
  return std::any_of(rects_.begin(), rects_.end(), [x, y](const Rect& r) { return r.contains(x, y); });
}

Rect Region::bounds() const {
  Rect result;
  for (const Rect& r : rects_) result = boundingUnion(result, r);
  return result;
}

Region Region::clippedTo(const Rect& limit) const {
  Region result;
  for (const Rect& r : rects_) result.add(intersection(r, limit));
  return result;
}

}  // namespace platform
