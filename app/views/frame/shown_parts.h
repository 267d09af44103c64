// The parts of the picture that a change of state alters although the command that made the change asks for
// no repaint of them: which painter fills the graph area, the pictures in the button slots above Next, the
// set of value lists and the mark of each list. The window takes a reading before every message from outside
// and one after it; whatever differs is invalidated, so a click always does what the picture shows.
#pragma once

#include <array>
#include <cstdint>

#include "app/model/shell.h"
#include "platform/window.h"

namespace app {

// The picture in a button slot.
enum class SlotPicture : std::int32_t { kBlank, kRestart, kSelectAll, kUnselectAll };

struct ListMark {
  std::int32_t pickedIndex = 0;
  std::int32_t appliedValue = 0;
  friend bool operator==(const ListMark&, const ListMark&) = default;
};

struct ShownParts {
  // The painter of the graph area; the subset panel of tuple recognition and the results of a run that shows
  // none count as painters of their own, since they draw other buttons or nothing.
  std::int32_t view = 0;
  std::array<SlotPicture, 3> slots{};  // from the slot just above Next upwards
  bool lostDataList = false;
  std::array<ListMark, 3> marks{};  // series length, noise level, lost data
  friend bool operator==(const ShownParts&, const ShownParts&) = default;
};

// Series processing shows its results only for the series types of single pulses.
bool processingResultsShown(const TaskSettings& task);

// What the paint would draw of those parts from the state as it stands.
ShownParts shownParts(const Shell& shell);

// Invalidates, with erase, what differs between two readings: the whole window when the painter of the graph
// area changed (a view leaves its outline and its texts beyond the graph area), else the button column, the
// value-list column when a list comes or goes, and each list whose mark moved. Nothing before the first
// paint, whose rectangles are the only ones that describe the screen, nor after a command that repainted it
// all.
void repaintChangedParts(const ShownParts& before, const ShownParts& after, const Shell& shell,
                         platform::Window& window);

}  // namespace app
