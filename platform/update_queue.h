// The pending invalidations of a window, each rectangle with its own erase flag.
//
// Both hosts paint the same way: take every pending rectangle, fill those that asked for erase with
// white, and paint once with the clip set to their union.
#pragma once

#include <vector>

#include "platform/geometry.h"
#include "platform/surface.h"

namespace platform {

class UpdateQueue {
 public:
  // Only the part inside the client area counts; an invalidation outside it asks for no paint.
  void add(const Rect& rect, bool erase, const Rect& client);
  bool isEmpty() const { return pending_.empty(); }
  void clear() { pending_.clear(); }
  // Empties the queue, erases the rectangles that asked for it on the surface and returns the union of
  // all of them: the update region of the paint. When erased is given, it receives the erased part.
  Region takeErasing(Surface& surface, Region* erased = nullptr);

 private:
  struct Pending {
    Rect rect;
    bool erase;
  };
  std::vector<Pending> pending_;
};

}  // namespace platform
