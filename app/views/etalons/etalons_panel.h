// The etalon grid of view 5: one cell per etalon with its number, energy and curve; the required etalons
// are drawn blue in a triple grey frame.
#pragma once

#include <array>

#include "app/drawing/paint_context.h"
#include "app/layout/main_layout.h"
#include "app/model/document.h"
#include "engine/pulse_header.h"
#include "platform/device_context.h"

namespace app {

// Sum of the squares of the etalon's samples in signed 32-bit arithmetic (wrapping); 0 without samples.
std::int32_t etalonEnergy(const engine::PulseHeader& etalon);

// Draws the grid of the paint's layout for the document's etalon table and required flags. A cell too small
// for its text and curve gets only its frame.
void drawEtalonsPanel(PaintContext& paint, const EtalonGridLayout& grid, const Document& document);

// The same with everything it reads given explicitly.
void drawEtalonsGrid(platform::DeviceContext& dc, const EtalonGridLayout& grid, std::int32_t lineHeight,
                     const engine::PulseHeader* etalons, const std::uint16_t* requiredFlags,
                     std::uint16_t count, std::int16_t amplitude);

}  // namespace app
