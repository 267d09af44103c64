// What the shell keeps of each view's last paint: the layouts and values the painters derived, which the
// mouse handlers, the statistics view and the tests read back, and the button rectangles of the
// series-parameter panel.
#pragma once

#include <cstdint>

#include "app/layout/graph_layout.h"
#include "app/layout/screen_rect.h"
#include "app/layout/statistics_layout.h"
#include "app/readings/etalon_correlation.h"
#include "app/readings/statistics_scale.h"

namespace app {

// The values one paint of the results view derived; the statistics view and the tests read them from the last
// paint.
struct ResultsPaint {
  ResultsLayout layout;
  std::uint16_t displayAmplitude = 0;
  std::int16_t halfRange = 0;
  bool showLetters = false;
  bool graph3Drawn = false;
  std::int32_t tupleRowsStored = 0;  // entries of tupleSubsetRect the pattern-tuple panel wrote
};

// What the results view keeps of its last paint, as the shell stores it.
struct ResultsView {
  bool drawn = false;  // the last paint of view 6 drew the results (both records existed)
  ResultsPaint last;
};

// What one paint of the statistics view placed and computed, for the tests and the stored click rectangles.
struct StatisticsPaint {
  StatisticsLayout layout;
  std::uint16_t displayAmplitude = 0;
  EtalonEnergies energies;
  ErrorNormalizers normalizers;
  std::int64_t axisTop = 0;
  std::int64_t roundedTop = 1;  // p
  std::int32_t formulaTop = 0;  // yN where the formula line stands
  std::int32_t formulaFontHeight = 0;
  std::int32_t tupleRowsStored = 0;
};

// What the statistics view's last paint drew.
struct StatisticsView {
  bool drawn = false;
  StatisticsPaint last;
};

// The button rectangles the last paint of the series-parameter panel stored for the mouse handler.
struct SeriesParamsButtons {
  ScreenRect paramsCancelRect;
  ScreenRect paramsOkRect;
};

}  // namespace app
