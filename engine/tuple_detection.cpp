// Tuple detection: the three-pass sweep over start positions kept on one layer per tuple member, so that the
// etalon of every pulse follows from the layer it lies on and the chain follows the tuple cyclically.
#include <algorithm>
#include <array>
#include <cstdarg>
#include <new>
#include <string>

#include "engine/search/best_kept_part.h"
#include "engine/search/chain_insertion.h"
#include "engine/search/kept_part_search.h"
#include "engine/search/run_refusal.h"
#include "engine/search/search_candidates.h"
#include "engine/search/search_costs.h"
#include "engine/search/sliding_predecessor.h"
#include "engine/search/start_sets.h"
#include "engine/search/start_windows.h"
#include "engine/search/tuple_chain.h"
#include "engine/search/work_memory.h"
#include "engine/tuple_searches.h"
#include "engine/wrapping.h"
#include "platform/message_box.h"
#include "platform/text_format.h"

namespace engine {
namespace {

using search::Candidate;
using search::TupleChain;
using search::WorkCarver;

constexpr const char* kTraceCaption = " About TuplesDetection ";

// Per layer and start: the accumulated cost, the back pointer, the etalon index, the kept range.
struct Layers {
  std::int32_t** cost = nullptr;
  std::int32_t** back = nullptr;
  std::int32_t** etalon = nullptr;
  std::int32_t** first = nullptr;
  std::int32_t** last = nullptr;
};

struct LayerCell {
  std::int32_t cost = search::kSweepSentinel;
  std::int32_t layer = -1;
  std::int32_t start = -1;
};

// The three blocks of a run: the member table, the layer table and the data block they point into; given
// back, the data block first, when the run ends.
class DetectionWork {
 public:
  DetectionWork(std::uint32_t a, std::uint32_t layers, std::uint32_t starts, std::uint16_t L,
                std::uint16_t chainCapacity)
      : a_(a), D_(layers), S_(starts), L_(L), chainCapacity_(chainCapacity) {}

  bool allocate(platform::Window* owner) {
    return blocks_.add(owner, "EtalonsPartialEnergy", false, [this](WorkCarver& c) {
      members.carveTable(c, a_);
    }) && blocks_.add(owner, "G_on_layers", false, [this](WorkCarver& c) {
      for (std::int32_t*** table : tables()) *table = c.take<std::int32_t*>(D_);
    }) && blocks_.add(owner, "G_on_layers", true, [this](WorkCarver& c) {
      members.carveRows(c, a_, L_);
      for (std::int32_t*** table : tables()) search::carveRows(c, *table, D_, S_);
      traced.carve(c, chainCapacity_);
      predecessors = c.take<search::SlidingPredecessor>(D_);
    });
  }
  search::CandidateTables members;
  Layers layers;
  TupleChain traced;
  search::SlidingPredecessor* predecessors = nullptr;  // one per layer, for the pass under way

 private:
  std::array<std::int32_t***, 5> tables() {
    return {&layers.cost, &layers.back, &layers.etalon, &layers.first, &layers.last};
  }

  std::uint32_t a_;
  std::uint32_t D_;
  std::uint32_t S_;
  std::uint16_t L_;
  std::uint16_t chainCapacity_;
  search::WorkBlocks blocks_;
};

// A text that keeps at most kTuplesTraceLimit - 1 characters; what does not fit is cut off.
class BoundedText {
 public:
  void append(const std::string& piece) {
    const std::size_t room = kTuplesTraceLimit - 1 - text_.size();
    text_.append(piece, 0, std::min(room, piece.size()));
  }
  // Variadic so that the compiler checks every caller's pattern against its numbers.
  [[gnu::format(printf, 2, 3)]] void appendNumber(const char* pattern, ...) {
    std::string piece;
    std::va_list values;
    va_start(values, pattern);
    platform::appendFormattedList<31>(piece, pattern, values);
    va_end(values);
    append(piece);
  }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

class Detection {
 public:
  Detection(const SeriesHeader& series, const Candidate* members, const Layers& layers,
            search::SlidingPredecessor* predecessors, std::uint32_t D, std::uint16_t Tmin, std::uint16_t Tmax)
      : x_(series.lpNoisyData),
        L_(series.wImpulseSize),
        S_(static_cast<std::int32_t>(series.dwSeriesSize - series.wImpulseSize + 1)),
        D_(static_cast<std::int32_t>(D)),
        Tmin_(Tmin),
        Tmax_(Tmax),
        members_(members),
        layers_(layers),
        predecessors_(predecessors) {}

  void initLayers() const {
    for (std::int32_t l = 0; l < D_; ++l) {
      std::fill_n(layers_.cost[l], S_, search::kSweepSentinel);
      std::fill_n(layers_.back[l], S_, search::kSweepSentinel);
      std::fill_n(layers_.etalon[l], S_, 0);
      std::fill_n(layers_.first[l], S_, 0);
      std::fill_n(layers_.last[l], S_, L_ - 1);
    }
  }

  // Starts that only a first pulse can take begin a chain on layer 0.
  void firstPass(const IntervalSet* set) const {
    measureParts(set, 1);
    search::forEachStart(set, [&](std::int32_t t) {
      const std::int32_t cost = measure(0, t);
      layers_.cost[0][t] = cost;
      layers_.back[0][t] = search::kChainBegins;
    });
  }

  // Starts that a first and a later pulse can both take: a chain is extended only by a predecessor of
  // negative cost; otherwise one begins here on layer 0 and the other layers are unreachable.
  void sharedPass(const IntervalSet* set) const {
    measureParts(set, D_);
    startPredecessors(search::kSharedPredecessorStart);
    search::forEachStart(set, [&](std::int32_t t) {
      for (std::int32_t l = 0; l < D_; ++l) {
        const std::int32_t cost = measure(l, t);
        const LayerCell predecessor = bestPredecessor(l, t);
        if (predecessor.cost < 0) {
          setCell(l, t, wrapAdd(predecessor.cost, cost), predecessor.start);
        } else if (l == 0) {
          setCell(l, t, cost, search::kChainBegins);
        } else {
          setCell(l, t, search::kSweepSentinel, search::kNoPredecessor);
        }
      }
    });
  }

  // Starts that only a later pulse can take; a cell without predecessor keeps the sentinel in its cost.
  void laterPass(const IntervalSet* set) const {
    measureParts(set, D_);
    startPredecessors(search::kSweepSentinel);
    search::forEachStart(set, [&](std::int32_t t) {
      for (std::int32_t l = 0; l < D_; ++l) {
        const std::int32_t cost = measure(l, t);
        const LayerCell predecessor = bestPredecessor(l, t);
        setCell(l, t, wrapAdd(predecessor.cost, cost), predecessor.start);
      }
    });
  }

  // The cheapest cell over the ends on any layer: the smallest start, then the lowest layer, wins ties.
  LayerCell chooseEnd(const IntervalSet* ends) const {
    LayerCell end;
    search::forEachStart(ends, [&](std::int32_t t) {
      for (std::int32_t l = 0; l < D_; ++l) {
        if (layers_.cost[l][t] < end.cost) end = LayerCell{layers_.cost[l][t], l, t};
      }
    });
    return end;
  }

  // Follows the back pointers from the end, each step onto the predecessor layer, and fills the chain from
  // its last pulse to its first.
  void traceBack(const LayerCell& end, TupleChain& chain, std::int32_t capacity) const {
    chain.K = 0;
    if (end.start < 0) return;
    std::int32_t K = 1;
    for (LayerCell cell = end; layers_.back[cell.layer][cell.start] >= 0 && K < capacity; ++K) {
      cell = LayerCell{0, predecessorLayer(cell.layer), layers_.back[cell.layer][cell.start]};
    }
    chain.K = K;
    LayerCell cell = end;
    for (std::int32_t k = K - 1; k >= 0; --k) {
      const std::int32_t l = cell.layer;
      const std::int32_t t = cell.start;
      // Only the chain's cells need a kept range, so the part is measured again here rather than at every
      // start of every pass; each of these cells was measured for its layer before a pass wrote it.
      const search::KeptPart part = search::keptPartSearch().atStart(
          members_, static_cast<std::size_t>(D_), static_cast<std::size_t>(l), 1, x_, t, L_);
      chain.starts[k] = static_cast<std::int16_t>(t);
      chain.etalons[k] = members_[l].number;
      chain.begins[k] = part.b;
      chain.ends[k] = part.f;
      cell = LayerCell{0, predecessorLayer(l), layers_.back[l][t]};
    }
  }

  // The symbols of one layer over a set: " +" for a cost of 0 or more, the cost itself at the cheapest start,
  // " -" elsewhere, each followed by its back pointer when that names a start.
  void appendSymbols(BoundedText& text, const IntervalSet* set, std::int32_t l) const {
    const std::int32_t* cost = layers_.cost[l];
    const std::int32_t* back = layers_.back[l];
    std::int32_t least = search::kSweepSentinel;
    std::int32_t cheapest = -1;
    search::forEachStart(set, [&](std::int32_t t) {
      if (cost[t] < least) {
        least = cost[t];
        cheapest = t;
      }
    });
    search::forEachStart(set, [&](std::int32_t t) {
      if (cost[t] >= 0) {
        text.append(" +");
      } else if (t == cheapest) {
        text.appendNumber(" %d", cost[t]);
      } else {
        text.append(" -");
      }
      if (back[t] >= 0) text.appendNumber("[%d]", back[t]);
    });
  }

  std::int32_t layerCount() const { return D_; }

 private:
  std::int32_t predecessorLayer(std::int32_t l) const { return l == 0 ? D_ - 1 : l - 1; }

  // The cost of the best kept part of member l + 1 at every start of the set, for the layers below
  // `layers`, stored in the cells before a pass: it waits in the cell's cost until the pass visits the cell
  // and replaces it. A pass reads a predecessor only at a start it has already visited (Tmin >= 1), so it
  // never meets a waiting part.
  void measureParts(const IntervalSet* set, std::int32_t layers) const {
    search::forEachInterval(set, [&](search::StartWindow starts) {
      for (std::int32_t l = 0; l < layers; ++l) {
        const search::KeptPartRows rows{layers_.cost[l], nullptr, nullptr, nullptr};
        search::keptPartSearch().overStarts(members_, static_cast<std::size_t>(D_),
                                            static_cast<std::size_t>(l), 1, x_, starts, L_, rows);
      }
    });
  }

  // The cost of the part of member l + 1 at t that measureParts left in the cell.
  std::int32_t measure(std::int32_t l, std::int32_t t) const { return layers_.cost[l][t]; }

  // A pass visits its starts in ascending order and writes only the cells of the start it visits, so the
  // predecessor search of each layer slides along with it.
  void startPredecessors(std::int32_t startValue) const {
    for (std::int32_t l = 0; l < D_; ++l) {
      new (&predecessors_[l]) search::SlidingPredecessor(layers_.cost[predecessorLayer(l)],
                                                         search::kEveryStart, startValue, Tmin_, Tmax_);
    }
  }

  // The cheapest start s >= 0 of the predecessor range of t on the predecessor layer, strictly below the
  // pass's start value; the smallest s wins ties, and kNoPredecessor stands when none is taken.
  LayerCell bestPredecessor(std::int32_t l, std::int32_t t) const {
    const search::Predecessor best = predecessors_[l].at(t);
    return LayerCell{best.value, predecessorLayer(l), best.start >= 0 ? best.start : search::kNoPredecessor};
  }

  void setCell(std::int32_t l, std::int32_t t, std::int32_t cost, std::int32_t back) const {
    layers_.cost[l][t] = cost;
    layers_.back[l][t] = back;
  }

  const std::int16_t* x_;
  std::uint16_t L_;
  std::int32_t S_;
  std::int32_t D_;
  std::int32_t Tmin_;
  std::int32_t Tmax_;
  const Candidate* members_;
  Layers layers_;
  search::SlidingPredecessor* predecessors_;
};

void appendIntervals(BoundedText& text, const IntervalSet* set) {
  for (std::uint16_t i = 0; set != nullptr && i < set->wSize; ++i) {
    text.append(platform::formatted<47>(" [%d..%d] ", set->lpLow[i], set->lpHigh[i]));
  }
  text.append("\n");
}

void showFirstTrace(platform::Window* owner, const Detection& detection, const IntervalSet* firstOnly) {
  BoundedText text;
  text.append("omega_minus - omega_tilda: ");
  appendIntervals(text, firstOnly);
  detection.appendSymbols(text, firstOnly, 0);
  text.append("\n ");
  platform::messageBox(owner, text.text(), kTraceCaption, platform::kMessageOk);
}

void showSecondTrace(platform::Window* owner, const Detection& detection, const IntervalSet* shared) {
  BoundedText text;
  text.append("omega_minus x omega_tilda: ");
  appendIntervals(text, shared);
  for (std::int32_t l = 0; l < detection.layerCount(); ++l) {
    text.appendNumber("l=%d\n ", l + 1);
    detection.appendSymbols(text, shared, l);
    text.append("\n ");
  }
  platform::messageBox(owner, text.text(), kTraceCaption, platform::kMessageOk);
}

void resetDetectionChains(ChainsHeader* chains, const SeriesHeader& series) {
  if (chains != nullptr) search::resetChains(*chains, 0, 0, series.wMaxPulses, true);
}

// The passes over the layers and the end choice; fills work.traced and returns the cost of its end.
std::int32_t sweepLayers(platform::Window* owner, const Detection& detection, search::StartSets& sets,
                         DetectionWork& work, std::int32_t capacity, const DebugRepeat& debugRepeat) {
  detection.initLayers();
  const IntervalSet* firstOnly = search::makeWorkingSet(owner, sets, search::WorkingSet::kFirstOnly);
  detection.firstPass(firstOnly);
  if (debugRepeat.set) showFirstTrace(owner, detection, firstOnly);
  const IntervalSet* shared = search::makeWorkingSet(owner, sets, search::WorkingSet::kShared);
  detection.sharedPass(shared);
  if (debugRepeat.set) showSecondTrace(owner, detection, shared);
  detection.laterPass(search::makeWorkingSet(owner, sets, search::WorkingSet::kLaterOnly));
  const LayerCell end = detection.chooseEnd(search::makeWorkingSet(owner, sets, search::WorkingSet::kEnds));
  detection.traceBack(end, work.traced, capacity);
  return end.cost;
}

// Offers the traced chain and, when it has an end, writes it into the detected fields.
void reportTracedChain(const TupleChain& traced, bool detected, std::int32_t cost, ChainsHeader* chains,
                       SeriesHeader& series) {
  if (chains != nullptr) traced.offerTo(*chains, cost);
  if (!detected) {
    search::reportNoDetectedChain(series, chains);
    return;
  }
  traced.writeDetected(series);
  if (chains != nullptr) chains->wSeekingPulsesQuantity = static_cast<std::uint16_t>(traced.K);
}

std::int32_t detectTuples(platform::Window* owner, const char* name, bool resetFirst,
                          const PulseHeader* etalons, std::uint32_t a, const std::int32_t* tuple,
                          std::uint16_t Tmin, std::uint16_t Tmax, std::uint16_t level, ChainsHeader* chains,
                          SeriesHeader* series, DebugRepeat& debugRepeat) {
  if (search::refuseRun(owner, name, series, chains,
                        search::SearchLimits{search::ChainCountKind::kUnknownCount, Tmin, Tmax, false})) {
    return 0;
  }
  if (resetFirst) resetDetectionChains(chains, *series);
  const std::uint16_t L = series->wImpulseSize;
  if (!search::tupleFollowable(etalons, a, tuple, L)) {
    // Nothing to follow: the run needs no work memory and ends as a run without an end, clearing the flag as
    // every completed run does.
    if (!resetFirst) resetDetectionChains(chains, *series);
    reportTracedChain(TupleChain{}, false, search::kSweepSentinel, chains, *series);
    debugRepeat.set = false;
    return 1;
  }
  const std::uint32_t D = std::min<std::uint32_t>(a, series->wMaxPulses);
  const std::uint32_t starts = series->dwSeriesSize - L + 1;
  // The start sets go first and the blocks after them, on every way out.
  DetectionWork work(a, D, starts, L, series->wMaxPulses);
  if (!work.allocate(owner)) return 0;
  work.members.addUsable(etalons, tuple, a, a, L, level);
  search::StartSets sets;
  if (!search::buildStartSets(owner, *series, Tmin, Tmax, sets)) return 0;
  // The start sets are work memory too: a run that lacks any of it leaves the record of the copy untouched.
  if (!resetFirst) resetDetectionChains(chains, *series);
  const Detection detection(*series, work.members.candidates, work.layers, work.predecessors, D, Tmin, Tmax);
  const std::int32_t cost = sweepLayers(owner, detection, sets, work, series->wMaxPulses, debugRepeat);
  work.traced.formTuples(a, 0);
  reportTracedChain(work.traced, cost < search::kSweepSentinel, cost, chains, *series);
  debugRepeat.set = false;
  return 1;
}

}  // namespace

std::int32_t TuplesDetection(platform::Window* owner, const PulseHeader* etalons, std::uint32_t tupleLength,
                             const std::int32_t* tuple, std::uint16_t /*proceedingMode*/, std::uint16_t Tmin,
                             std::uint16_t Tmax, std::uint16_t level, ChainsHeader* chains,
                             SeriesHeader* series, DebugRepeat& debugRepeat) {
  return detectTuples(owner, "TuplesDetection", true, etalons, tupleLength, tuple, Tmin, Tmax, level, chains,
                      series, debugRepeat);
}

std::int32_t TuplesDetectionCopy(platform::Window* owner, const PulseHeader* etalons,
                                 std::uint32_t tupleLength, const std::int32_t* tuple,
                                 std::uint16_t /*proceedingMode*/, std::uint16_t Tmin, std::uint16_t Tmax,
                                 std::uint16_t level, ChainsHeader* chains, SeriesHeader* series,
                                 DebugRepeat& debugRepeat) {
  return detectTuples(owner, "TuplesDetectionCopy", false, etalons, tupleLength, tuple, Tmin, Tmax, level,
                      chains, series, debugRepeat);
}

}  // namespace engine
