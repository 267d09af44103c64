// Where the pulses of a chain whose count is to be found may start: the start sets over all possible counts
// and the working sets that the passes of a sweep run over.
#pragma once

#include <cstdint>

#include "engine/interval_set.h"
#include "engine/search/start_windows.h"
#include "engine/series_header.h"

namespace platform {
class Window;
}

namespace engine::search {

struct StartSets;
// Frees every set made and forgets it; the holder's end does the same.
void freeStartSets(StartSets& sets);

// omega_minus: where a first pulse can start; omega_tilda: where a second or later pulse can start;
// omega_plus: where a last pulse can start; work: the one record that holds each working set in turn. The
// sets are work memory of the run that holds them and go with it.
struct StartSets {
  StartSets() = default;
  ~StartSets() { freeStartSets(*this); }
  StartSets(const StartSets&) = delete;
  StartSets& operator=(const StartSets&) = delete;

  IntervalSet* minus = nullptr;
  IntervalSet* tilda = nullptr;
  IntervalSet* plus = nullptr;
  IntervalSet* work = nullptr;
};

// Interval capacity of every start set and working set: enough for each window of every count to stand as
// an interval of its own, so that no window is ever dropped (and at least the series' wMaxPulses).
std::uint16_t startSetCapacity(const SeriesHeader& series);

// Adds a window as a closed interval; an empty window adds nothing.
void addWindowToSet(platform::Window* owner, IntervalSet* set, StartWindow window);

// Makes and fills the three start sets and the working-set record over the counts wMinPulses..wMaxPulses. A
// set that cannot be made is reported as the work-memory failure for its name; everything made is freed and
// the result is false.
bool buildStartSets(platform::Window* owner, const SeriesHeader& series, std::uint16_t Tmin,
                    std::uint16_t Tmax, StartSets& sets);

enum class WorkingSet {
  kAllStarts,  // omega_minus united with omega_tilda
  kFirstOnly,  // omega_minus less omega_tilda
  kShared,     // omega_minus intersected with omega_tilda
  kLaterOnly,  // omega_tilda less omega_minus
  kEnds        // omega_plus itself
};

// Makes the working set (in sets.work, except the ends) and returns the set to pass over.
const IntervalSet* makeWorkingSet(platform::Window* owner, StartSets& sets, WorkingSet which);

// Visits the set's intervals in ascending order, each as a window of starts.
template <class Visit>
void forEachInterval(const IntervalSet* set, Visit&& visit) {
  if (set == nullptr) return;
  for (std::uint16_t i = 0; i < set->wSize; ++i) visit(StartWindow{set->lpLow[i], set->lpHigh[i]});
}

// Whether some interval of the set holds t.
inline bool holdsStart(const IntervalSet* set, std::int32_t t) {
  if (set == nullptr) return false;
  for (std::uint16_t i = 0; i < set->wSize; ++i) {
    if (set->lpLow[i] <= t && t <= set->lpHigh[i]) return true;
  }
  return false;
}

// Visits the set's intervals in ascending order and every start of each from its low to its high end.
template <class Visit>
void forEachStart(const IntervalSet* set, Visit&& visit) {
  if (set == nullptr) return;
  for (std::uint16_t i = 0; i < set->wSize; ++i) {
    for (std::int32_t t = set->lpLow[i]; t <= set->lpHigh[i]; ++t) visit(t);
  }
}

}  // namespace engine::search
