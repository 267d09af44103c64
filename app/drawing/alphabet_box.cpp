/*
 * Draws the alphabet box: a frame one pixel wider and taller than the layout size, the title
 * marginY above its top, then one symbol for each listed etalon in slot k of the box. A number
 * that listedEtalon cannot resolve is skipped but keeps its slot, and the marked etalon is drawn
 * grey.
 */
#include "app/drawing/alphabet_box.h"

#include <algorithm>

#include "app/drawing/drawing_primitives.h"
#include "app/readings/header_lines.h"
#include "app/readings/record_bounds.h"
#include "app/settings/kinds.h"

namespace app {

std::int16_t symbolAmplitude(std::uint16_t amplitude) {
  // Larger scales are clamped to the top of the signed range: 40000 gives 32767.
  return static_cast<std::int16_t>(std::min<std::int32_t>(amplitude, 32767));
}

void drawAlphabetBox(PaintContext& paint, const AlphabetLayout& a, AlphabetEntries entries,
                     std::uint16_t displayAmplitude, std::int32_t marked,
                     const engine::SeriesHeader& series) {
  platform::DeviceContext& dc = paint.dc;
  dc.rectangle(platform::Rect{a.alphabetLeft, a.alphabetTop, a.alphabetLeft + a.alphabetWidth + 1,
                              a.alphabetTop + a.alphabetHeight + 1});
  dc.textOut(platform::Point{a.alphabetLeft + 7, a.alphabetTop - a.marginY},
             alphabetTitle(entries.count, a.alphabetWidth));
  if (entries.list == nullptr) return;
  for (std::int32_t k = 0; k < entries.count; ++k) {
    const std::int32_t number = entries.list[k];
    const engine::PulseHeader* etalon = listedEtalon(series, number);
    if (etalon == nullptr) continue;
    const int mode = number == marked ? SYMBOL_GREY : SYMBOL_PLAIN;
    drawPulseSymbol(paint, *etalon, symbolAmplitude(displayAmplitude), mode, alphabetSymbolBox(a, k));
  }
}

}  // namespace app
