// The parts of the picture that a change of state alters although the command that made the change asks for
// no repaint of them: which painter fills the graph area, the pictures in the button slots above Next, the
// set of value lists and the mark of each list. The window takes a reading before every message from outside
// and one after it; whatever differs is invalidated, so a click always does what the picture shows.
#pragma once

#include <array>
#include <cstdint>

#include "app/model/pattern_tuples.h"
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

// What the painters of the graph area read besides the series and chain records and the panel records: the
// settings the dialogs write, the required etalons and the pattern tuples. A menu command can change them
// without a repaint of its own (a dialog's OK, a task that reworks the required list), while the clicks of
// the panels that edit them repaint what they change.
struct GraphInputs {
  DrawingSettings drawing;
  StatisticsViewSettings statistics;
  PatternTupleSettings patternTuple;
  std::uint16_t requiredCount = 0;
  std::array<std::uint16_t, etalonsCount> required{};  // the used entries of the list, the rest 0
  std::array<std::uint16_t, etalonsCount> requiredFlags{};
  std::int32_t currentReservedSubset = 0;
  std::int32_t selectedSubsetCount = 0;
  std::array<std::int32_t, kSubsetCapacity> selectedSubset{};
  std::int32_t reservedSubsetsCount = 0;
  std::array<std::array<std::int32_t, kSubsetCapacity + 1>, defaultReservedSubsets>
      reserved{};  // size, members
  // The pattern tuples stored in the series record, which the results view's tuple panel shows (a digest).
  std::uint64_t seriesTuples = 0;
  friend bool operator==(const GraphInputs&, const GraphInputs&) = default;
};

struct ShownParts {
  // The painter of the graph area; the subset panel of tuple recognition and the results of a run that shows
  // none count as painters of their own, since they draw other buttons or nothing.
  std::int32_t view = 0;
  std::array<SlotPicture, 3> slots{};  // from the slot just above Next upwards
  bool lostDataList = false;
  std::array<ListMark, 3> marks{};  // series length, noise level, lost data
  GraphInputs graph;
  friend bool operator==(const ShownParts&, const ShownParts&) = default;
};

// Series processing shows its results only for the series types of single pulses.
bool processingResultsShown(const TaskSettings& task);

// What the paint would draw of those parts from the state as it stands.
ShownParts shownParts(const Shell& shell);

// Invalidates, with erase, what differs between two readings: the whole window when the painter of the graph
// area changed (a view leaves its outline and its texts beyond the graph area), else the graph area when a
// menu command changed what its painter reads, the button column, the value-list column when a list comes or
// goes, and each list whose mark moved. Nothing before the first paint, whose rectangles are the only ones
// that describe the screen, nor after a command that repainted it all.
void repaintChangedParts(const ShownParts& before, const ShownParts& after, const Shell& shell,
                         platform::Window& window, bool byMenuCommand);

}  // namespace app
