// Clicks on the pattern tuples that the results view (and the statistics view) show for tuple recognition.
#pragma once

#include "app/model/click_target.h"

namespace app {

// Tuple i of tupleSubsetRect, tested only in the results view of a tuple series under tuple recognition and
// only for the tuples the last paint placed.
std::int32_t hitPatternTuple(const Shell& shell, std::int32_t x, std::int32_t y);

// The tuple becomes the current one and a new series is made from it.
void clickPatternTuple(Shell& shell, platform::Window& window, std::int32_t i);

inline constexpr ClickTarget patternTupleTest{"pattern tuple", hitPatternTuple, clickPatternTuple};

}  // namespace app
