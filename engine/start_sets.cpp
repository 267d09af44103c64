#include "engine/start_sets.h"

#include <algorithm>

namespace engine::search {
namespace {

IntervalSet* makeSet(platform::Window* owner, std::uint16_t capacity, const char* name) {
  IntervalSet* set = getIntervalSet(owner, nullptr, capacity);
  if (set == nullptr) reportWorkMemoryFailure(owner, name);
  return set;
}

}  // namespace

std::uint16_t startSetCapacity(const SeriesHeader& series) {
  // Every window of every count may stand apart, but no set can hold more separate intervals than there are
  // starts 0..N - L.
  std::uint64_t windows = 0;
  for (std::uint32_t M = series.wMinPulses; M <= series.wMaxPulses; ++M) windows += M;
  const std::uint64_t starts = series.dwSeriesSize >= series.wImpulseSize
                                   ? std::uint64_t{series.dwSeriesSize} - series.wImpulseSize + 1
                                   : 0;
  const std::uint64_t needed = std::max<std::uint64_t>(std::min(windows, starts), series.wMaxPulses);
  return static_cast<std::uint16_t>(std::min<std::uint64_t>(needed, 0xFFFF));
}

void addWindowToSet(platform::Window* owner, IntervalSet* set, StartWindow window) {
  if (window.empty()) return;
  addIntervalToSet(owner, set, static_cast<std::uint16_t>(window.lo), static_cast<std::uint16_t>(window.hi));
}

// The windows of pulses 1..M - 1 of every count M. A set joins intervals that share a position, whatever the
// order they come in, and no set can fill up (its capacity covers every start), so the windows of one count
// that overlap one another can be joined first and added as one interval: the set ends the same, without a
// set operation per pulse, which would cost the square of the count on series with room for many pulses.
void addLaterPulseWindows(platform::Window* owner, IntervalSet* set, const SeriesHeader& series,
                          std::uint16_t Tmin, std::uint16_t Tmax) {
  const std::uint32_t N = series.dwSeriesSize;
  const std::uint16_t L = series.wImpulseSize;
  for (std::int32_t M = series.wMinPulses; M <= series.wMaxPulses; ++M) {
    StartWindow run;
    for (std::int32_t r = 1; r < M; ++r) {
      const StartWindow window = computedWindow(N, L, Tmin, Tmax, M, r);
      if (window.empty()) continue;
      if (!run.empty() && window.lo <= run.hi && window.hi >= run.lo) {
        run = StartWindow{std::min(run.lo, window.lo), std::max(run.hi, window.hi)};
        continue;
      }
      addWindowToSet(owner, set, run);
      run = window;
    }
    addWindowToSet(owner, set, run);
  }
}

bool buildStartSets(platform::Window* owner, const SeriesHeader& series, std::uint16_t Tmin,
                    std::uint16_t Tmax, StartSets& sets) {
  const std::uint16_t capacity = startSetCapacity(series);
  sets.minus = makeSet(owner, capacity, "omega_minus");
  if (sets.minus != nullptr) sets.tilda = makeSet(owner, capacity, "omega_tilda");
  if (sets.tilda != nullptr) sets.plus = makeSet(owner, capacity, "omega_plus");
  if (sets.plus != nullptr) sets.work = makeSet(owner, capacity, "omega");
  if (sets.work == nullptr) {
    freeStartSets(sets);
    return false;
  }
  const std::uint32_t N = series.dwSeriesSize;
  const std::uint16_t L = series.wImpulseSize;
  for (std::int32_t M = series.wMinPulses; M <= series.wMaxPulses; ++M) {
    addWindowToSet(owner, sets.minus, computedWindow(N, L, Tmin, Tmax, M, 0));
  }
  addLaterPulseWindows(owner, sets.tilda, series, Tmin, Tmax);
  for (std::int32_t M = series.wMinPulses; M <= series.wMaxPulses; ++M) {
    if (M >= 1) addWindowToSet(owner, sets.plus, computedWindow(N, L, Tmin, Tmax, M, M - 1));
  }
  return true;
}

void freeStartSets(StartSets& sets) {
  sets.work = freeIntervalSet(sets.work);
  sets.plus = freeIntervalSet(sets.plus);
  sets.tilda = freeIntervalSet(sets.tilda);
  sets.minus = freeIntervalSet(sets.minus);
}

const IntervalSet* makeWorkingSet(platform::Window* owner, StartSets& sets, WorkingSet which) {
  if (which == WorkingSet::kEnds) return sets.plus;
  IntervalSet* from = which == WorkingSet::kLaterOnly ? sets.tilda : sets.minus;
  IntervalSet* other = which == WorkingSet::kLaterOnly ? sets.minus : sets.tilda;
  // Made straight from both start sets: an intersection in place would need a copy, whose failure would
  // leave the pass a smaller set to run over.
  if (which == WorkingSet::kShared) {
    intersectionOfSets(owner, sets.work, from, other);
    return sets.work;
  }
  // Every set has the same capacity, so the copy keeps the record's block and cannot fail.
  sets.work = copyIntervalSet(owner, sets.work, from);
  if (which == WorkingSet::kAllStarts) {
    addSetToSet(owner, sets.work, other);
  } else {
    removeSetFromSet(owner, sets.work, other);
  }
  return sets.work;
}

}  // namespace engine::search
