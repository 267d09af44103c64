// The panel's maths on the record: whether the pointer is on a draggable line, the Tmin, Tmax or level the
// pointer implies, and whether a dragged limit keeps the chosen pulse count possible.
//
// Products are taken in 64 bits and results saturate to 32 bits, so that no pointer position, however far
// it is dragged outside the plot, wraps into an acceptable value. Nothing here divides by zero: a line
// without width is hit only straight above or below its points, and a pointer that gives no slope implies
// no value (0).
#pragma once

#include <cstdint>

#include "app/model/params_header.h"

namespace app {

// 1 when (x, y) lies on the stored line within its tolerance, else 0.
int isOnLine(const ParamsDragLine& line, std::int32_t x, std::int32_t y);
int isOnTmaxLine(std::int32_t x, std::int32_t y, const ParamsHeader& h);
int isOnTminLine(std::int32_t x, std::int32_t y, const ParamsHeader& h);

// The Tmax through the first pulse's latest start and the pointer, to the nearest integer; 0 unless the
// pointer is on the Tmax line, or when it gives no slope.
std::int32_t getTmaxFromPoint(std::int32_t x, std::int32_t y, const ParamsHeader& h);
// The Tmin through the last pulse's latest start and the pointer; 0 unless the pointer is on the Tmin line.
std::int32_t getTminFromPoint(std::int32_t x, std::int32_t y, const ParamsHeader& h);

// The start position at the pointer's height, not bounded by the plot; a plot without height gives a.
std::int32_t levelAtPoint(std::int32_t y, const ParamsHeader& h);

// 1 when t may become the record's Tmin (w <= t <= Tmax) or Tmax (Tmin < t <= b-) and the chosen pulse
// count stays possible with it.
int isTminAcceptable(std::int32_t t, const ParamsHeader& h);
int isTmaxAcceptable(std::int32_t t, const ParamsHeader& h);

// 1 when the count lies within the record's pulse limits.
int isPulsesInRange(std::int32_t count, const ParamsHeader& h);

}  // namespace app
