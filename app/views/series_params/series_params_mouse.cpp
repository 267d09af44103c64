#include "app/views/series_params/series_params_mouse.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "app/dialogs/dialog_fields.h"
#include "app/model/click_steps.h"
#include "app/model/command_ids.h"
#include "app/views/series_params/series_params_maths.h"
#include "platform/message_box.h"
#include "resources/main_menu.h"

namespace app {
namespace {

constexpr const char* kRefusalCaption = " View series parameters...";

// A tuple series without a selected pattern tuple opens the subset panel instead of making a series.
void processNextOrSelectTuple(Shell& shell, platform::Window& window) {
  if (!tupleGuardStops(shell, window)) window.sendCommand(CM_PROCESS_NEXT);
}

void moveTminEdit(Shell& shell, const platform::Rect& place) {
  if (shell.window.hTminEdit != nullptr) shell.window.hTminEdit->move(place);
}

void pressCancel(Shell& shell, platform::Window& window) {
  leaveSeriesParams(shell, window);
  moveTminEdit(shell, platform::Rect{0, 0, 0, 0});
  shell.settings.view.viewMode = VIEW_RESULTS;
  clearListFlags(shell.frame);
  processNextOrSelectTuple(shell, window);
}

// The series and the searches need 1 <= Tmin <= Tmax; another text keeps the panel open and Tmin as it was.
bool takeTminText(Shell& shell, platform::Window& window) {
  const std::string text =
      shell.window.hTminEdit != nullptr ? shell.window.hTminEdit->text(platform::kControlTextLimit) : "";
  const std::int64_t value = textToInteger(text);
  const std::uint16_t tmax = shell.settings.series.wTmax;
  if (value >= 1 && value <= tmax) {
    shell.settings.series.wTmin = static_cast<std::uint16_t>(value);
    return true;
  }
  // The message echoes the text as typed: the number read from it may be one the user never typed.
  window.messageBox(rangeRefusal("Tmin", text, "1", integerText(tmax)), kRefusalCaption,
                    platform::kMessageOk | platform::kMessageIconWarning);
  return false;
}

void pressOk(Shell& shell, platform::Window& window) {
  if (!takeTminText(shell, window)) return;
  leaveSeriesParams(shell, window);
  moveTminEdit(shell, platform::Rect{0, 1000, 0, 1000});
  shell.frame.redrawButtonColumn = 1;
  shell.settings.view.viewMode = VIEW_RESULTS;
  shell.frame.redrawLostDataList = 0;
  processNextOrSelectTuple(shell, window);
}

void redrawOver(ParamsHeader& h, platform::Window& window) {
  h.ifRepaint = 1;
  window.sendCommand(CM_REDRAW_GRAPH_NOERASE);
}

bool pickPulseCount(ParamsHeader& h, platform::Window& window, int x, int y) {
  for (std::int32_t i = 0; i < h.dwAreasCount; ++i) {
    if (!h.pulsesSelectedAreas[i].contains(x, y)) continue;
    h.dwPulses = h.dwMinPulses + i;
    redrawOver(h, window);
    return true;
  }
  return false;
}

// Takes hold of the level or line under the pointer.
bool grab(ParamsHeader& h, int x, int y) {
  std::int32_t* flag = nullptr;
  if (h.rcAPlus.contains(x, y)) {
    flag = &h.ifDragAPlus;
  } else if (h.rcBMinus.contains(x, y)) {
    flag = &h.ifDragBMinus;
  } else if (isOnTminLine(x, y, h) != 0) {
    flag = &h.ifDragTminLine;
  } else if (isOnTmaxLine(x, y, h) != 0) {
    flag = &h.ifDragTmaxLine;
  }
  if (flag == nullptr) return false;
  *flag = 1;
  return true;
}

bool dragging(const ParamsHeader& h) {
  return h.ifDragAPlus != 0 || h.ifDragBMinus != 0 || h.ifDragTminLine != 0 || h.ifDragTmaxLine != 0;
}

// One step of the drag in progress; the release ends it. A line whose implied value is refused keeps its
// value; during a move the refusal also ends the drag.
void followDrag(ParamsHeader& h, int x, int y, bool release) {
  if (h.ifDragAPlus != 0) {
    h.dwAPlus = levelAtPoint(y, h);
    if (release) h.ifDragAPlus = 0;
  } else if (h.ifDragBMinus != 0) {
    h.dwBMinus = levelAtPoint(y, h);
    if (release) h.ifDragBMinus = 0;
  } else if (h.ifDragTminLine != 0) {
    const std::int32_t t = getTminFromPoint(x, y, h);
    const bool accepted = isTminAcceptable(t, h) != 0;
    if (accepted) h.dwTmin = t;
    if (release || !accepted) h.ifDragTminLine = 0;
  } else if (h.ifDragTmaxLine != 0) {
    const std::int32_t t = getTmaxFromPoint(x, y, h);
    const bool accepted = isTmaxAcceptable(t, h) != 0;
    if (accepted) h.dwTmax = t;
    if (release || !accepted) h.ifDragTmaxLine = 0;
  }
}

// The cursor the hovered elements ask for: a vertical size arrow over a level, a diagonal one over a line.
std::optional<platform::Cursor> hoverCursor(const ParamsHeader& h) {
  if (h.ifOverAPlus != 0 || h.ifOverBMinus != 0) return platform::Cursor::kSizeVertical;
  if (h.ifOverTminLine != 0 || h.ifOverTmaxLine != 0) return platform::Cursor::kSizeDiagonal;
  return std::nullopt;
}

// The cursor that was in force before the first hover is kept until the pointer leaves the last hovered
// element, so overlapping elements neither lose it nor give up the capture early.
void trackHover(Shell& shell, platform::Window& window, ParamsHeader& h, int x, int y) {
  const std::optional<platform::Cursor> before = hoverCursor(h);
  h.ifOverAPlus = h.rcAPlus.contains(x, y) ? 1 : 0;
  h.ifOverBMinus = h.rcBMinus.contains(x, y) ? 1 : 0;
  h.ifOverTminLine = isOnTminLine(x, y, h);
  h.ifOverTmaxLine = isOnTmaxLine(x, y, h);
  const std::optional<platform::Cursor> after = hoverCursor(h);
  if (!before && after) {
    window.setCapture();
    shell.savedCursor = window.setCursor(*after);
  } else if (before && after && *before != *after) {
    window.setCursor(*after);
  } else if (before && !after) {
    window.setCursor(shell.savedCursor);
    window.releaseCapture();
  }
}

}  // namespace

bool onLButtonDownSeriesParams(Shell& shell, platform::Window& window, int x, int y) {
  ParamsHeader* h = shell.lpParamsHeader;
  if (h == nullptr) return false;
  if (shell.paramsButtons.paramsCancelRect.contains(x, y)) {
    pressCancel(shell, window);
    return true;
  }
  if (shell.paramsButtons.paramsOkRect.contains(x, y)) {
    pressOk(shell, window);
    return true;
  }
  return pickPulseCount(*h, window, x, y) || grab(*h, x, y);
}

void onMouseMoveSeriesParams(Shell& shell, platform::Window& window, int x, int y) {
  ParamsHeader* h = shell.lpParamsHeader;
  if (h == nullptr) return;
  if (!dragging(*h)) {
    trackHover(shell, window, *h, x, y);
    return;
  }
  followDrag(*h, x, y, false);
  redrawOver(*h, window);
}

void onLButtonUpSeriesParams(Shell& shell, platform::Window& window, int x, int y) {
  ParamsHeader* h = shell.lpParamsHeader;
  if (h == nullptr || !dragging(*h)) return;
  followDrag(*h, x, y, true);
  redrawOver(*h, window);
}

void leaveSeriesParams(Shell& shell, platform::Window& window) {
  ParamsHeader* h = shell.lpParamsHeader;
  if (h == nullptr) return;
  h->ifDragAPlus = h->ifDragBMinus = h->ifDragTminLine = h->ifDragTmaxLine = 0;
  if (!hoverCursor(*h)) return;
  h->ifOverAPlus = h->ifOverBMinus = h->ifOverTminLine = h->ifOverTmaxLine = 0;
  window.setCursor(shell.savedCursor);
  window.releaseCapture();
}

void hideTminEdit(Shell& shell) {
  platform::EditControl* edit = shell.window.hTminEdit;
  if (edit != nullptr && !edit->place().isEmpty()) edit->move(platform::Rect{0, 0, 0, 0});
}

void viewSeriesParameters(Shell& shell, platform::Window& window) {
  leaveSeriesParams(shell, window);
  shell.settings.view.viewMode = VIEW_SERIES_PARAMS;
  shell.lpParamsHeader =
      getParamsHeader(&window, shell.document.lpSeriesHeader, shell.lpParamsHeader, shell.window.hTminEdit);
  // The graph area is erased, so the panel must be drawn whole, ground included.
  if (shell.lpParamsHeader != nullptr) shell.lpParamsHeader->ifRepaint = 0;
  window.sendCommand(CM_REDRAW_GRAPH);
}

}  // namespace app
