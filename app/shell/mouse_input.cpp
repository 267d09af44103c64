#include "app/shell/mouse_input.h"

#include <array>

#include "app/model/command_ids.h"
#include "app/views/etalons/etalons_mouse.h"
#include "app/views/frame/button_column_mouse.h"
#include "app/views/frame/value_lists_mouse.h"
#include "app/views/results/results_mouse.h"
#include "app/views/series_params/series_params_mouse.h"
#include "app/views/subsets/subsets_mouse.h"

namespace app {
namespace {

constexpr std::array etalonsOrder{etalonCellTest,   nextFromEtalonsTest, exitTest,    selectAllInEtalonsTest,
                                  seriesLengthTest, noiseLevelTest,      lostDataTest};

// The results view's order; the subset panel tests it after its own elements (its first test acts only in
// the results view), and the series-parameter panel after its own without the pattern tuples.
constexpr std::array resultsOrder{patternTupleTest,       restartTest,      nextToResultsTest, exitTest,
                                  selectAllElsewhereTest, seriesLengthTest, noiseLevelTest,    lostDataTest};

constexpr std::array subsetsOrder{subsetCellTest,    subsetRowTest,    subsetButtonTest,
                                  reservedFrameTest, patternTupleTest, restartTest,
                                  nextToResultsTest, exitTest,         selectAllElsewhereTest,
                                  seriesLengthTest,  noiseLevelTest,   lostDataTest};

}  // namespace

std::span<const ClickTarget> clickOrder(std::int32_t viewMode) {
  switch (viewMode) {
    case VIEW_ETALONS:
      return etalonsOrder;
    case VIEW_RESULTS:
      return resultsOrder;
    case VIEW_SUBSETS:
      return subsetsOrder;
    case VIEW_SERIES_PARAMS:
      return std::span<const ClickTarget>(resultsOrder).subspan(1);
    default:
      return {};
  }
}

namespace {

// The first element hit in the view's order acts; false when none was hit. Before the first paint nothing
// is on the screen and every stored rectangle is still zero, so nothing can be hit.
bool pressTaken(Shell& shell, platform::Window& window, std::int32_t x, std::int32_t y) {
  const std::int32_t view = shell.settings.view.viewMode;
  if (shell.frame.painted == 0) return false;
  if (view == VIEW_SERIES_PARAMS && onLButtonDownSeriesParams(shell, window, x, y)) return true;
  for (const ClickTarget& test : clickOrder(view)) {
    const std::int32_t element = test.hit(shell, x, y);
    if (element == kMissed) continue;
    test.act(shell, window, element);
    return true;
  }
  return false;
}

}  // namespace

void onLButtonDown(Shell& shell, platform::Window& window, std::int32_t x, std::int32_t y) {
  if (!pressTaken(shell, window, x, y)) window.sendCommand(CM_NOTHING);
}

void onMouseMove(Shell& shell, platform::Window& window, std::int32_t x, std::int32_t y) {
  if (shell.settings.view.viewMode == VIEW_SERIES_PARAMS) onMouseMoveSeriesParams(shell, window, x, y);
}

void onLButtonUp(Shell& shell, platform::Window& window, std::int32_t x, std::int32_t y) {
  if (shell.settings.view.viewMode == VIEW_SERIES_PARAMS) onLButtonUpSeriesParams(shell, window, x, y);
}

void onKeyDown(Shell& /*shell*/, platform::Window& /*window*/, int /*key*/) {}

}  // namespace app
