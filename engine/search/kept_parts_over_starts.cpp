// The best kept part at every start of a range, eight or sixteen neighbouring starts at a time.
//
// Which parts of a candidate are admissible depends on the candidate alone, not on the start, so the work
// for neighbouring starts is the same sequence of steps in as many lanes, with no branch that depends on the
// series.
// Per candidate and start, P[e] is the wrapped sum of the cost terms 0..e - 1, so the whole etalon costs P[L]
// and the part [b, f] costs P[f + 1] - P[b]. The admissible ends of b are the suffix f >= fmin(b) (see
// engine/search/best_kept_part.cpp for when that holds), so the cheapest part from b ends where P is least
// over e = fmin(b) + 1..L, the smallest e among equal values; the cheapest over the admissible b, in
// ascending b with a strictly smaller cost replacing, then meets the whole etalon and the best of the earlier
// candidates in the order of bestKeptPart's plain scan (scanEveryPart in engine/search/best_kept_part.cpp).
//
// That equals the plain scan's wrapped sums exactly when nothing wraps, which a candidate's neverWraps
// promises for every series. A candidate with only its whole etalon to measure needs no promise: its cost at
// t is E - 2 D(t) with D(t) the dot product of its samples with the covered ones, which modulo 2^32 is the
// plain scan's wrapped sum of its terms whatever the order of the sums. A list holding a candidate with parts
// and no promise, a pulse length beyond the lanes' tables, or fewer than eight starts go to the search at one
// start, which gives the same parts.
//
// The products come from the processor's multiply-and-add of 16-bit pairs: the covered samples are laid out
// once per stretch of starts as pairs of neighbours, x[j] and x[j + 1] in one 32-bit word, so that one
// instruction gives a product p[k] x[t + k] in every lane (against the word p[k], 0) or a sum of two
// neighbouring products (against p[k], p[k + 1]), the dot products of the whole etalons taking two samples a
// step.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/search/best_kept_part.h"
#include "engine/search/search_candidates.h"
#include "engine/search/start_windows.h"
#include "engine/wrapping.h"

// The lane loops are built for the base x86-64 instruction set and, with GCC, for AVX2 and AVX-512 as well;
// the first search asks the processor which ones it runs, and each stretch takes the widest whose group of
// lanes it fills. All are the same integer arithmetic, so all give the same values.
#if defined(__x86_64__)
#include <immintrin.h>
#define VELMARIC_LANES 1
// The base build's vectors are wider than its registers; they pass only between its own functions.
#pragma GCC diagnostic ignored "-Wpsabi"
#else
#define VELMARIC_LANES 0
#endif
#if VELMARIC_LANES && defined(__GNUC__) && !defined(__clang__)
#define VELMARIC_WIDER_BUILDS 1
#else
#define VELMARIC_WIDER_BUILDS 0
#endif

namespace engine::search {
namespace {

// Starts measured at once by each build: 8 in the base and AVX2 builds, 16 in the AVX-512 build.
constexpr std::int32_t kFewestLanes = 8;
constexpr std::int32_t kMostLanes = 16;
constexpr std::int32_t kLongestPulse = 64;
// Starts laid out at once as pairs of neighbouring samples; a last stretch shorter than the widest group of
// lanes joins the one before.
constexpr std::int32_t kStretch = 512;
constexpr std::int32_t kLongestStretch = kStretch + kMostLanes - 1;

// The admissible b of a candidate, always b = 0..count - 1 (the energies left from b only fall), each with
// the first end e = fmin(b) + 1 of its parts; admitted[e] is how many of them have a part ending before e.
struct AdmissibleBegins {
  std::int32_t count = 0;
  std::int32_t firstEnd[kLongestPulse];
  std::int32_t admitted[kLongestPulse + 1];
};

AdmissibleBegins admissibleBegins(const Candidate& candidate, std::int32_t L) {
  AdmissibleBegins begins;
  if (!candidate.partsPossible) return begins;
  const std::int32_t* PE = candidate.prefix;
  std::int32_t e = 1;
  for (std::int32_t b = 0; b < L; ++b) {
    e = std::max(e, b + 1);
    while (e <= L && !(wrapSub(PE[e], PE[b]) > candidate.threshold)) ++e;
    if (e > L) break;  // the energies grow, so no later b has an admissible end either
    begins.firstEnd[begins.count] = e;
    ++begins.count;
  }
  std::int32_t admitted = 0;
  for (e = 0; e <= L; ++e) {
    while (admitted < begins.count && begins.firstEnd[admitted] <= e) ++admitted;
    begins.admitted[e] = admitted;
  }
  return begins;
}

// One candidate as the lanes take it: its samples as multiply-and-add words, p[k] alone and p[k], p[k + 1]
// together (0 past the last sample), and its admissible begins.
struct LaneCandidate {
  const Candidate* candidate = nullptr;
  std::int32_t index = 0;
  AdmissibleBegins begins;
  std::int32_t single[kLongestPulse];
  std::int32_t pair[kLongestPulse / 2];
};

std::int32_t word(std::int16_t low, std::int16_t high) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint16_t>(low)) |
                                   static_cast<std::uint32_t>(static_cast<std::uint16_t>(high)) << 16);
}

void prepare(const Candidate* list, std::size_t index, std::int32_t L, LaneCandidate& c) {
  const Candidate& candidate = list[index];
  c.candidate = &candidate;
  c.index = static_cast<std::int32_t>(index);
  c.begins = admissibleBegins(candidate, L);
  const std::int16_t* p = candidate.samples;
  for (std::int32_t k = 0; k < L; ++k) c.single[k] = word(p[k], 0);
  for (std::int32_t k = 0; k < L; k += 2) c.pair[k / 2] = word(p[k], k + 1 < L ? p[k + 1] : 0);
}

// A stretch of starts: paired[j] holds x[starts.lo + j] and, as its high half, x[starts.lo + j + 1] where
// some start of the stretch covers it (0 past that).
struct PairedStretch {
  std::int32_t paired[kLongestStretch + kLongestPulse];
  StartWindow starts;
};

void layOut(const std::int16_t* x, StartWindow stretch, std::int32_t L, PairedStretch& laid) {
  laid.starts = stretch;
  const std::int32_t covered = stretch.hi - stretch.lo + L;  // samples covered by the stretch's starts
  const std::int16_t* from = x + stretch.lo;
  for (std::int32_t j = 0; j + 1 < covered; ++j) laid.paired[j] = word(from[j], from[j + 1]);
  laid.paired[covered - 1] = word(from[covered - 1], 0);
}

#define VELMARIC_LANES_BASE 0
#define VELMARIC_LANES_AVX2 1
#define VELMARIC_LANES_AVX512 2

#if VELMARIC_LANES
namespace base_lanes {
constexpr std::int32_t kLanes = 8;
#define VELMARIC_LANES_BUILD VELMARIC_LANES_BASE
#include "engine/search/kept_part_lanes.inc"
#undef VELMARIC_LANES_BUILD
}  // namespace base_lanes
#endif

#if VELMARIC_WIDER_BUILDS
#pragma GCC push_options
#pragma GCC target("avx2")
namespace avx2_lanes {
constexpr std::int32_t kLanes = 8;
#define VELMARIC_LANES_BUILD VELMARIC_LANES_AVX2
#include "engine/search/kept_part_lanes.inc"
#undef VELMARIC_LANES_BUILD
}  // namespace avx2_lanes
#pragma GCC pop_options

#pragma GCC push_options
#pragma GCC target("avx512f,avx512bw")
namespace avx512_lanes {
constexpr std::int32_t kLanes = 16;
#define VELMARIC_LANES_BUILD VELMARIC_LANES_AVX512
#include "engine/search/kept_part_lanes.inc"
#undef VELMARIC_LANES_BUILD
}  // namespace avx512_lanes
#pragma GCC pop_options
#endif

using StretchLoops = void (*)(const LaneCandidate&, const PairedStretch&, std::int32_t, bool,
                              const KeptPartRows&);

// A build of the lane loops and the starts it measures at once.
struct LaneLoops {
  StretchLoops take = nullptr;
  std::int32_t lanes = 0;
};

// The builds the processor runs, widest first, from the widest allowed.
struct LaneBuilds {
  LaneLoops widestFirst[3];
  std::int32_t count = 0;

  explicit LaneBuilds([[maybe_unused]] LaneBuild widest) {
#if VELMARIC_WIDER_BUILDS
    if (widest >= LaneBuild::kAvx512 && __builtin_cpu_supports("avx512f") &&
        __builtin_cpu_supports("avx512bw")) {
      widestFirst[count++] = {avx512_lanes::takeCandidateInStretch, avx512_lanes::kLanes};
    }
    if (widest >= LaneBuild::kAvx2 && __builtin_cpu_supports("avx2")) {
      widestFirst[count++] = {avx2_lanes::takeCandidateInStretch, avx2_lanes::kLanes};
    }
#endif
#if VELMARIC_LANES
    widestFirst[count++] = {base_lanes::takeCandidateInStretch, base_lanes::kLanes};
#endif
  }

  // The widest build that fits a stretch of that many starts, or none.
  const LaneLoops* fitting(std::int32_t starts) const {
    for (std::int32_t i = 0; i < count; ++i) {
      if (widestFirst[i].lanes <= starts) return &widestFirst[i];
    }
    return nullptr;
  }
};

LaneBuilds& laneBuilds() {
  static LaneBuilds builds(LaneBuild::kAvx512);
  return builds;
}

bool lanesServe(const Candidate* list, std::size_t listSize, std::size_t first, std::size_t count,
                std::uint16_t L, StartWindow starts) {
  if (!VELMARIC_LANES || L > kLongestPulse || starts.hi - starts.lo + 1 < kFewestLanes) return false;
  for (std::size_t j = 0; j < count; ++j) {
    const Candidate& candidate = list[(first + j) % listSize];
    if (candidate.partsPossible && !candidate.neverWraps) return false;
  }
  return true;
}

// The next stretch of starts from lo: kStretch of them, or all that are left when fewer than a group would
// remain after.
StartWindow stretchFrom(std::int32_t lo, std::int32_t hi) {
  const std::int32_t last = hi - lo + 1 < kStretch + kMostLanes ? hi : lo + kStretch - 1;
  return {lo, last};
}

}  // namespace

void bestKeptParts(const Candidate* list, std::size_t listSize, std::size_t first, std::size_t count,
                   const std::int16_t* x, StartWindow starts, std::uint16_t L, const KeptPartRows& out) {
  if (starts.empty() || listSize == 0 || count == 0) return;
  if (!lanesServe(list, listSize, first, count, L, starts)) {
    for (std::int32_t t = starts.lo; t <= starts.hi; ++t) {
      out.put(t, bestKeptPart(list, listSize, first, count, x, t, L));
    }
    return;
  }
  // The candidates in the inner loop over a stretch: the best so far waits in the output rows between them.
  PairedStretch laid;
  LaneCandidate candidate;
  for (std::int32_t lo = starts.lo; lo <= starts.hi;) {
    const StartWindow stretch = stretchFrom(lo, starts.hi);
    const LaneLoops* loops = laneBuilds().fitting(stretch.hi - stretch.lo + 1);
    layOut(x, stretch, L, laid);
    for (std::size_t j = 0; j < count; ++j) {
      prepare(list, (first + j) % listSize, L, candidate);
      loops->take(candidate, laid, L, j == 0, out);
    }
    lo = stretch.hi + 1;
  }
}

void useLaneBuilds(LaneBuild widest) {
  laneBuilds() = LaneBuilds(widest);
}

}  // namespace engine::search
