/*
 * Collects invalidations clipped to the client area; a take erases those flagged for it and
 * returns their union as the paint's update region.
 */
#include "platform/update_queue.h"

#include <utility>

namespace platform {

void UpdateQueue::add(const Rect& rect, bool erase, const Rect& client) {
  const Rect inside = intersection(rect, client);
  if (!inside.isEmpty()) pending_.push_back(Pending{inside, erase});
}

Region UpdateQueue::takeErasing(Surface& surface, Region* erased) {
  Region region;
  if (erased != nullptr) *erased = Region();
  // The exchange empties the queue before the loop runs, so it is left empty.
  for (const Pending& pending : std::exchange(pending_, {})) {
    if (pending.erase) {
      surface.fill(pending.rect, kWhite);
      if (erased != nullptr) erased->add(pending.rect);
    }
    region.add(pending.rect);
  }
  return region;
}

}  // namespace platform
