// The layers of the results graphs: each draws one layer into one graph field R (right and bottom the last
// pixel of the field) from the series record and the etalons it points to. None keeps state or changes a
// record; pulses whose etalon number names no etalon of the series' list are left out.
#pragma once

#include <cstdint>

#include "app/layout/screen_rect.h"
#include "engine/series_header.h"
#include "platform/device_context.h"

namespace app {

// Which pulses drawPulseLabels labels.
constexpr std::uint16_t LABELS_TRUE_PULSES = 0;
constexpr std::uint16_t LABELS_DETECTED_PULSES = 1;
constexpr std::uint16_t LABELS_RESTORED_PULSES = 2;

// The vertical axis at the left edge and the mid line, in the current pen.
void drawGraphAxes(platform::DeviceContext& dc, const ScreenRect& R);
// The observed series as one blue polyline that starts on the mid line at the left edge.
void drawNoisySeries(platform::DeviceContext& dc, const ScreenRect& R, std::int16_t halfRange,
                     const engine::SeriesHeader& series);
// Every true pulse whole, standing on the mid line, in the current pen.
void drawTruePulses(platform::DeviceContext& dc, const ScreenRect& R, std::int16_t halfRange,
                    const engine::SeriesHeader& series);
// The kept part of every true pulse, with strokes from the mid line where a cut pulse begins and ends.
void drawTruePulseParts(platform::DeviceContext& dc, const ScreenRect& R, std::int16_t halfRange,
                        const engine::SeriesHeader& series);
// A checkerboard of black dots between the mid line and the kept parts of the true pulses; its phase runs on
// across samples and pulses.
void drawTruePulseShading(platform::DeviceContext& dc, const ScreenRect& R, std::int16_t halfRange,
                          const engine::SeriesHeader& series);
// Every detected pulse whole, whatever part of it was detected.
void drawDetectedPulses(platform::DeviceContext& dc, const ScreenRect& R, std::int16_t halfRange,
                        const engine::SeriesHeader& series);
// One text under the graph per pulse of the kind: its start, its etalon letter when letters is set, its kept
// range for the series types of cut pulses.
void drawPulseLabels(platform::DeviceContext& dc, const ScreenRect& R, std::uint16_t seriesType,
                     std::uint16_t kind, bool letters, const engine::SeriesHeader& series);

}  // namespace app
