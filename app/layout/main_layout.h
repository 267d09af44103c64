// Layout of the main window, computed again on every paint from the client rectangle and the font: the
// button column, the graph area with the etalon grid, and the value-list column.
//
// The functions are pure: each takes what the layout depends on (and, where a rectangle keeps its last value
// while it is not placed, the previous layout) and returns the rectangles.
#pragma once

#include <array>
#include <cstdint>

#include "app/layout/screen_rect.h"
#include "app/settings/settings.h"
#include "platform/geometry.h"

namespace app {

constexpr std::int32_t kButtonWidth = 144;
constexpr std::int32_t kButtonHeight = 32;

struct ButtonColumnLayout {
  ScreenRect exitButtonRect;
  ScreenRect nextButtonRect;
  ScreenRect selectAllButtonRect;    // keeps its last value while the task has no Select All button
  ScreenRect unselectAllButtonRect;  // a copy of selectAllButtonRect
  ScreenRect restartButtonRect;
  ScreenRect buttonColumnRect;  // the slots above Next that change with the task
};

struct EtalonGridLayout {
  ScreenRect graphAreaRect;
  std::uint16_t cellWidth = 0;
  std::uint16_t cellHeight = 0;
  std::uint16_t cellGraphWidth = 0;
  std::uint16_t cellGraphHeight = 0;
  std::array<ScreenRect, etalonsCount> etalonCellRect{};
};

struct ValueListFrames {
  ScreenRect seriesLengthFrameRect;
  ScreenRect noiseLevelFrameRect;
  ScreenRect lostDataFrameRect;  // keeps its last value unless the series type is 2 or 8
};

// The client rectangle is the window's (0, 0, width, height): right and bottom lie one past the last pixel.
ButtonColumnLayout layoutButtonColumn(const platform::Rect& client, std::uint16_t taskType,
                                      const ButtonColumnLayout& previous);

// Cells of a grid too small for them get the size 0 instead of a negative or wrapped one; the painters skip
// what does not fit.
EtalonGridLayout layoutEtalonGrid(const platform::Rect& client, std::int32_t exitLeft, std::uint16_t count);

ValueListFrames layoutValueListFrames(const platform::Rect& client, const ScreenRect& graphArea,
                                      std::int32_t lineHeight, std::uint16_t seriesType,
                                      const ValueListFrames& previous);

}  // namespace app
