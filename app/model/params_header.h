// The record of the series-parameter panel: the series' dimensions and limits the panel was built from, the
// values the user picks and drags, and the geometry the last paint of the panel drew, which the mouse
// handlers hit-test and the next incremental paint erases.
#pragma once

#include <array>
#include <cstdint>

#include "app/layout/screen_rect.h"
#include "engine/series_header.h"

namespace platform {
class Window;
class EditControl;
}  // namespace platform

namespace app {

// A segment from (x1, y1) to (x2, y2) as the panel drew it.
struct ParamsLine {
  std::int32_t x1 = 0;
  std::int32_t y1 = 0;
  std::int32_t x2 = 0;
  std::int32_t y2 = 0;
  bool operator==(const ParamsLine&) const = default;
};

// A draggable line with its vertical hit tolerance.
struct ParamsDragLine {
  ParamsLine line;
  std::int32_t tolerance = 0;
  bool operator==(const ParamsDragLine&) const = default;
};

struct ParamsPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
  bool operator==(const ParamsPoint&) const = default;
};

// Positions of the four constraint lines in oldLines.
constexpr std::size_t kTmaxFromStart = 0;
constexpr std::size_t kTminFromEnd = 1;
constexpr std::size_t kTminFromStart = 2;
constexpr std::size_t kTmaxFromEnd = 3;

struct ParamsHeader {
  std::int32_t dwSeriesSize = 0;   // N
  std::int32_t dwTmin = 0;         // shown and dragged in the panel
  std::int32_t dwTmax = 0;         // shown and dragged in the panel
  std::int32_t dwImpulseSize = 0;  // w
  std::int32_t dwPulses = 0;       // M, the chosen pulse count
  std::int32_t dwMaxPulses = 0;    // Mmax, fixed when the record is built
  std::int32_t dwMinPulses = 0;    // Mmin, fixed when the record is built
  std::int32_t dwA = 0;            // the earliest start
  std::int32_t dwAPlus = 0;        // the latest start of the first pulse; dragged
  std::int32_t dwBMinus = 0;       // the earliest start of the last pulse; dragged
  std::int32_t dwB = 0;            // the latest start
  std::int32_t dwAreasCapacity = 0;
  std::int32_t dwAreasCount = 0;
  ScreenRect* pulsesSelectedAreas = nullptr;  // click area of count dwMinPulses + i; owned by the record
  ScreenRect rcAPlus;
  ScreenRect rcBMinus;
  ScreenRect rcPlot;  // left X0, top Ytop, right Xr, bottom Y0 (the horizontal axis)
  std::int32_t ifOverAPlus = 0;
  std::int32_t ifOverBMinus = 0;
  std::int32_t ifDragAPlus = 0;
  std::int32_t ifDragBMinus = 0;
  std::int32_t ifRepaint = 0;  // 1: the next paint draws over the old picture, erasing what moved
  std::int32_t dwOldPulses = 0;
  std::int32_t dwOldAPlus = 0;
  std::int32_t dwOldBMinus = 0;
  std::int32_t dwOldTmin = 0;
  ParamsDragLine tmaxLine;
  std::int32_t ifOverTmaxLine = 0;
  std::int32_t ifDragTmaxLine = 0;
  ParamsDragLine tminLine;
  std::int32_t ifOverTminLine = 0;
  std::int32_t ifDragTminLine = 0;
  std::array<ParamsLine, 4> oldLines{};
  ParamsLine aPlusLevelLine;
  ScreenRect rcAPlusLabel;  // right and bottom one past the label, as the erase rectangle takes them
  ParamsLine bMinusLevelLine;
  ScreenRect rcBMinusLabel;
  ParamsPoint bLevelEnd;
  ParamsLine mLine;  // top x, top y, bottom x, bottom y
};

// Builds a new record from the series or refreshes the given one, and writes the series' Tmin into the edit
// control. Without a series the given record comes back unchanged. A series that holds no made pulses, or
// whose limits leave no possible pulse count, gives a record without click areas. After a failure message
// (owned by the window) no record is returned and the given one has been released.
ParamsHeader* getParamsHeader(platform::Window* window, const engine::SeriesHeader* series,
                              ParamsHeader* header, platform::EditControl* tminEdit);

// Keeps the values the picture now shows, so that the next repaint erases only what moved from them.
void rememberShownValues(ParamsHeader& h);

// Releases the click areas and the record; returns 1.
int freeParamsHeader(platform::Window* window, ParamsHeader* header);

}  // namespace app
