// A series record as the panel reads it, without samples of its own, and the panel record built from it
// and laid out as a paint of an 800 x 600 window lays it out.
#pragma once

#include <array>
#include <cstdint>

#include "app/model/params_header.h"
#include "app/views/series_params/series_params_layout.h"
#include "engine/series_header.h"

namespace series_params_testing {

// The start-up series: N 1200, w 20, Tmin 40, Tmax 181, with the given pulse count.
inline engine::SeriesHeader defaultSeries(std::uint16_t pulses) {
  static std::array<std::int16_t, 1> samples{};
  engine::SeriesHeader s;
  s.dwSeriesSize = 1200;
  s.wImpulseSize = 20;
  s.wMinInterval = 40;
  s.wMaxInterval = 181;
  s.wImpulseQuantity = pulses;
  s.lpPureData = samples.data();
  return s;
}

// The graph area of an 800 x 600 window and the texts of the fixed-metric font (6 x 13, lines 12 apart).
inline constexpr app::ScreenRect kGraphArea{10, 10, 634, 587};
inline constexpr app::SeriesParamsMetrics kMetrics{12, 6, 48, 13, 24, 36, 13, 30, 13};

// A record of the start-up series with the plot and the draggable lines of a paint in that area.
struct PlacedRecord {
  explicit PlacedRecord(std::uint16_t pulses) : series(defaultSeries(pulses)) {
    app::ParamsHeader* built = app::getParamsHeader(nullptr, &series, nullptr, nullptr);
    header = *built;
    header.pulsesSelectedAreas = nullptr;
    app::freeParamsHeader(nullptr, built);
    header.dwAreasCount = header.dwAreasCapacity = 0;
    place();
  }
  // Lays the plot and the lines out again for the record's current values.
  void place() {
    header.rcPlot = app::layoutSeriesParams(kGraphArea, kMetrics).plot;
    lines = app::constraintLines(header, app::ParamsPlotScale(header, header.rcPlot));
    header.tmaxLine = app::ParamsDragLine{lines[app::kTmaxFromStart], 3};
    header.tminLine = app::ParamsDragLine{lines[app::kTminFromEnd], 3};
  }
  engine::SeriesHeader series;
  app::ParamsHeader header;
  std::array<app::ParamsLine, 4> lines{};
};

}  // namespace series_params_testing
