// The dotted marks of the results graphs: frames of the detected pulses, frames and background bands of the
// detected tuples, and the bracket form of the pulse frames. All are drawn in single black pixels, except the
// band, which is filled in one colour and drawn before the axes and curves so that they lie on top of it.
#pragma once

#include <cstdint>

#include "app/layout/screen_rect.h"
#include "app/settings/settings.h"
#include "engine/series_header.h"
#include "platform/device_context.h"

namespace app {

// Over the span of a whole etalon from each detected start: dotted sides a third of the height above and
// below the mid line, dotted top and bottom edges, and dotted lines where the detected kept part begins and
// ends.
void drawDetectedPulseFrames(platform::DeviceContext& dc, const engine::SeriesHeader& series,
                             const ScreenRect& R);
// A dotted frame around each detected tuple, from its first pulse's start to its last pulse's end, widened
// by up to two pixels on each side without leaving the graph.
void drawTupleFrames(platform::DeviceContext& dc, const engine::SeriesHeader& series, const ScreenRect& R);
// A band of RGB(192, 191, 178) behind each detected tuple, over the columns of its frame.
void drawTupleBackground(platform::DeviceContext& dc, const engine::SeriesHeader& series,
                         const ScreenRect& R);
// Dotted brackets over the span of each detected pulse: sides from an eighth to seven eighths of the height,
// edges an eighth inside the top and the bottom; no kept-part lines.
void drawDetectedPulseBrackets(platform::DeviceContext& dc, const engine::SeriesHeader& series,
                               const ScreenRect& R);

}  // namespace app
