// The alphabet box that the results and the statistics views draw alike: the frame, the title and the symbol
// of each required etalon.
#pragma once

#include <cstdint>

#include "app/drawing/paint_context.h"
#include "app/layout/graph_layout.h"
#include "engine/series_header.h"

namespace app {

// The symbols take the scale as a signed 16-bit value.
std::int16_t symbolAmplitude(std::uint16_t amplitude);

// The etalons the run was asked for, as the box lists them; a missing list leaves the box without symbols.
struct AlphabetEntries {
  std::uint16_t count = 0;
  const std::uint16_t* list = nullptr;
};

// The etalon numbered `marked` is drawn grey; 0 marks none, as no etalon has that number.
void drawAlphabetBox(PaintContext& paint, const AlphabetLayout& a, AlphabetEntries entries,
                     std::uint16_t displayAmplitude, std::int32_t marked, const engine::SeriesHeader& series);

}  // namespace app
