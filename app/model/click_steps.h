// Steps that several clicks share: they change the settings, the required etalons, the pattern tuples and the
// subset panel's marks the way every click that names them does.
#pragma once

#include <cstdint>

#include "app/model/shell.h"
#include "platform/window.h"

namespace app {

// Writes the required list from the flags and returns how many etalons it wrote; requiredCount is left to
// the caller. Without a list nothing is written and the answer is 0.
std::uint16_t rebuildRequired(Shell& shell);

// A tuple series without a selected pattern tuple cannot be made: the click shows the subset panel instead.
// Returns true when it did, and the click ends there.
bool tupleGuardStops(Shell& shell, platform::Window& window);

// In the subset panel, the composed tuple (tuple recognition: the reserved subsets) becomes the series'
// pattern tuple. Returns false when there is none to store; the panel's frames and row are then repainted
// and the click ends. Outside the panel it stores nothing and returns true.
bool storePatternTuple(Shell& shell, platform::Window& window);

// The reserved subsets become the series' pattern tuples, the current one the tuple series are made from.
void storeReservedSubsets(Shell& shell, platform::Window& window);

// The tuples the task makes its series from become the series' pattern tuples: the reserved subsets for
// tuple recognition, the selected subset otherwise. Nothing is checked; callers that need a tuple look first.
void storeTaskTuples(Shell& shell, platform::Window& window);

// The value lists need no repaint of their own.
void clearListFlags(FrameLayout& frame);

// Removes every marked entry of the selected subset; the later entries close up in order.
void deleteMarkedEntries(PatternTuples& tuples, SubsetPanel& panel);

// Empties the selected subset, and with it the panel's marks, which share its block.
void clearSelectedSubset(PatternTuples& tuples);

}  // namespace app
