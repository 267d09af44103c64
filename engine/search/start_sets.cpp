#include "engine/search/start_sets.h"

#include <algorithm>

#include "engine/search/start_windows.h"
#include "engine/search/work_memory.h"
#include "engine/series_limits.h"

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

// Where the window of pulse r of count M begins and ends, before an empty window is recognised: the bounds
// of startBounds held to the starts 0..N - L, as computedWindow holds them.
struct PulseWindows {
  std::uint32_t N;
  std::uint16_t L, Tmin, Tmax;
  std::int64_t M;
  std::int64_t lo(std::int64_t r) const {
    return std::max<std::int64_t>(startBounds(N, L, Tmin, Tmax, M, r).low, 0);
  }
  std::int64_t hi(std::int64_t r) const {
    return std::min<std::int64_t>(startBounds(N, L, Tmin, Tmax, M, r).high, std::int64_t{N} - L);
  }
  // lo is a maximum and hi a minimum of lines in r, so both of these are convex in r.
  std::int64_t emptiness(std::int64_t r) const { return lo(r) - hi(r); }       // > 0: window r is empty
  std::int64_t separation(std::int64_t r) const { return lo(r + 1) - hi(r); }  // > 0: r and r + 1 apart
};

struct IndexRange {
  std::int64_t first = 0;
  std::int64_t last = -1;
  bool empty() const { return last < first; }
};

// The indexes a..b where a convex function is at most 0: one range, found around the function's least value.
template <class F>
IndexRange whereNotPositive(F f, std::int64_t a, std::int64_t b) {
  if (b < a) return {};
  std::int64_t low = a, high = b;  // the least value lies at the first index whose next one is not smaller
  while (low < high) {
    const std::int64_t mid = low + (high - low) / 2;
    if (f(mid + 1) >= f(mid))
      high = mid;
    else
      low = mid + 1;
  }
  const std::int64_t least = low;
  if (f(least) > 0) return {};
  std::int64_t left = a, right = least;  // f falls up to the least value ...
  while (left < right) {
    const std::int64_t mid = left + (right - left) / 2;
    if (f(mid) <= 0)
      right = mid;
    else
      left = mid + 1;
  }
  IndexRange range{left, least};
  std::int64_t from = least, to = b;  // ... and rises after it
  while (from < to) {
    const std::int64_t mid = from + (to - from + 1) / 2;
    if (f(mid) <= 0)
      from = mid;
    else
      to = mid - 1;
  }
  range.last = from;
  return range;
}

// Adds windows in ascending order of r, joining those that share a position into one interval before it goes
// into the set.
class WindowJoiner {
 public:
  WindowJoiner(platform::Window* owner, IntervalSet* set) : owner_(owner), set_(set) {}
  void add(StartWindow window) {
    if (!run_.empty() && window.lo <= run_.hi && window.hi >= run_.lo) {
      run_ = StartWindow{std::min(run_.lo, window.lo), std::max(run_.hi, window.hi)};
      return;
    }
    addWindowToSet(owner_, set_, run_);
    run_ = window;
  }
  void finish() { addWindowToSet(owner_, set_, run_); }

 private:
  platform::Window* owner_;
  IntervalSet* set_;
  StartWindow run_;
};

// The windows of pulses 1..M - 1 of every count M. A set joins intervals that share a position, whatever the
// order they come in, and no set can fill up (its capacity covers every start), so it ends the same when the
// windows that overlap are joined first. Both ends of a window grow with r, so the non-empty windows of a
// count are one range of r, and so are the r whose window overlaps the next one: such a stretch is one
// interval, from the first window's start to the last one's end, found without visiting its pulses — a
// visit per pulse would cost the square of the count on series with room for many pulses.
void addLaterPulseWindows(platform::Window* owner, IntervalSet* set, const SeriesHeader& series,
                          std::uint16_t Tmin, std::uint16_t Tmax) {
  WindowJoiner run(owner, set);
  for (std::int64_t M = series.wMinPulses; M <= series.wMaxPulses; ++M) {
    const PulseWindows w{series.dwSeriesSize, series.wImpulseSize, Tmin, Tmax, M};
    const IndexRange shown = whereNotPositive([&](std::int64_t r) { return w.emptiness(r); }, 1, M - 1);
    if (shown.empty()) continue;
    const IndexRange joined =
        whereNotPositive([&](std::int64_t r) { return w.separation(r); }, shown.first, shown.last - 1);
    std::int64_t r = shown.first;
    while (r <= shown.last) {
      if (!joined.empty() && r >= joined.first && r <= joined.last) {
        run.add(StartWindow{static_cast<std::int32_t>(w.lo(r)),
                            static_cast<std::int32_t>(w.hi(joined.last + 1))});
        r = joined.last + 2;
      } else {
        run.add(StartWindow{static_cast<std::int32_t>(w.lo(r)), static_cast<std::int32_t>(w.hi(r))});
        ++r;
      }
    }
  }
  run.finish();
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
