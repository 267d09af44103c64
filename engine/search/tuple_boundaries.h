// Where the tuples of a chain that follows a pattern tuple begin and end.
#pragma once

#include <cstdint>

namespace engine::search {

// The tuple boundaries of a chain of K pulses following a tuple of length a entered at member s: writes the
// 1-based first and last pulse of each tuple and returns the tuple count.
std::int32_t tupleBoundaries(std::int32_t K, std::int32_t a, std::int32_t s, std::int16_t* first,
                             std::int16_t* last);

}  // namespace engine::search
