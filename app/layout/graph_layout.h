// Layout of the results view and of the alphabet box it shares with the statistics view: per-mille values of
// the graph-area size turned into pixels, as pure functions of the graph area, the line height and the
// number of required etalons.
#pragma once

#include <array>
#include <cstdint>

#include "app/layout/screen_rect.h"

namespace app {

// Per-mille layout values; both views take the first record of graphLayoutTable.
struct GraphLayout {
  std::uint16_t wMarginX = 0;      // horizontal margin, of the area width
  std::uint16_t wMarginY = 0;      // vertical margin, of the area height
  std::uint16_t wGraphWidth = 0;   // graph width, of the area width
  std::uint16_t wGraphHeight = 0;  // graph height, of the area height less 18 text lines
  std::uint16_t wSymbolWidth = 0;  // width of an etalon symbol, of the area width
};

inline constexpr std::array<GraphLayout, 1> graphLayoutTable{GraphLayout{12, 15, 800, 330, 50}};

// The margins and the alphabet box at the right edge of the area: one symbol per required etalon in two
// columns, the first filled top to bottom before the second.
struct AlphabetLayout {
  std::int32_t lineHeight = 0;
  std::int32_t areaWidth = 0;
  std::int32_t areaHeight = 0;
  std::int32_t marginX = 0;
  std::int32_t marginY = 0;
  std::int32_t halfMarginY = 0;
  std::int32_t lineGap = 0;
  std::int32_t symbolWidth = 0;
  std::int32_t alphabetRows = 0;
  std::int32_t alphabetWidth = 0;
  std::int32_t alphabetLeft = 0;
  std::int32_t alphabetTop = 0;
  std::int32_t alphabetSpace = 0;
  std::int32_t symbolHeight = 0;
  std::int32_t alphabetHeight = 0;
};

// Eight rows fill the alphabet space; more rows shrink the symbols so that the box takes the whole space.
AlphabetLayout layoutAlphabet(const ScreenRect& area, std::int32_t lineHeight, std::uint16_t requiredCount,
                              const GraphLayout& per = graphLayoutTable[0]);

// The box of entry k of the required list.
ScreenRect alphabetSymbolBox(const AlphabetLayout& a, std::int32_t k);

// Graphs of the special size, whatever the window.
constexpr std::int32_t kSpecialGraphWidth = 618;
constexpr std::int32_t kSpecialGraphHeight = 112;

// Everything the results view places on one paint.
struct ResultsLayout {
  AlphabetLayout alphabet;
  std::int32_t graphWidth = 0;
  std::int32_t graphHeight = 0;  // even; 0 when the area leaves no room for the graphs
  std::int32_t graphLeft = 0;
  std::int32_t graphTop1 = 0;
  std::int32_t graphTop2 = 0;
  std::int32_t graphTop3 = 0;
  std::int32_t textTop = 0;

  bool graphsFit() const { return graphWidth > 0 && graphHeight > 0; }
  // Graph 1 (true series), 2 (observed series) or 3 (restored series); right and bottom are the last
  // pixel of the graph's field.
  ScreenRect graphRect(int graph) const;
};

ResultsLayout layoutResults(const ScreenRect& area, std::int32_t lineHeight, std::uint16_t requiredCount,
                            bool specialGraphSize, const GraphLayout& per = graphLayoutTable[0]);

}  // namespace app
