/*
 * Measures each candidate etalon once into a prefix-energy table, with two flags that spare work
 * later. Start windows, whether from formulas or stored positions, are clipped to the starts 0..N
 * - L. The chain record stays sorted by ascending cost: reserveChainPlace shifts later pretenders
 * down and stores cost and count, then insertChain fills the four rows. runRefusal checks a run's
 * sizes against the series and chains records.
 */
#include "engine/search_machinery.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <limits>

#include "engine/series_limits.h"
#include "engine/wrapping.h"
#include "platform/allocation.h"
#include "platform/message_box.h"

namespace engine::search {
namespace {

// Saturates rather than truncating: 3,000,000,000 becomes 2,147,483,647.
std::int32_t clampToInt32(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

// Example: N = 100, L = 10, lo = -5, hi = 120 gives 0..90. An inverted result becomes the default
// empty window 0..-1.
StartWindow clippedWindow(std::int64_t lo, std::int64_t hi, std::uint32_t N, std::uint16_t L) {
  lo = std::max<std::int64_t>(lo, 0);
  hi = std::min<std::int64_t>(hi, static_cast<std::int64_t>(N) - L);
  if (hi < lo) return StartWindow{};
  return StartWindow{clampToInt32(lo), clampToInt32(hi)};
}

// The number of row entries copied is held to 0..wMaxPulses, so a stored count out of range never
// runs past a row.
void copyPretender(ChainsHeader& chains, std::uint16_t from, std::uint16_t to) {
  chains.distance[to] = chains.distance[from];
  chains.pulsesQuantity[to] = chains.pulsesQuantity[from];
  const std::int32_t count = std::clamp<std::int32_t>(chains.pulsesQuantity[from], 0, chains.wMaxPulses);
  std::int16_t** tables[] = {chains.pulsesList, chains.positionsList, chains.beginsList, chains.endsList};
  for (std::int16_t** rows : tables) std::copy_n(rows[from], count, rows[to]);
}

std::string format(const char* pattern, unsigned a, unsigned b = 0, unsigned c = 0, unsigned d = 0) {
  char text[256];
  std::snprintf(text, sizeof text, pattern, a, b, c, d);
  return text;
}

}  // namespace

bool usableEtalon(const PulseHeader* etalons, std::int32_t number, std::uint16_t L) {
  // Numbers are 1-based, and the entry needs sample data and at least L samples so that a cost
  // over L samples stays inside it.
  if (etalons == nullptr || number < 1 || number > kEtalonCount) return false;
  const PulseHeader& etalon = etalons[number - 1];
  return etalon.lpData != nullptr && etalon.wSize >= L;
}

std::int32_t partThreshold(std::int32_t energy, std::uint16_t level) {
  // The product is taken in 64 bits. Energy 2,000,000,000 at level 150 gives 3,000,000,000, which
  // saturates, while a negative wrapped energy gives a negative threshold.
  return clampToInt32(static_cast<std::int64_t>(energy) * level / 100);
}

std::int32_t buildCandidateTable(const std::int16_t* samples, std::uint16_t L, std::uint16_t level,
                                 std::int32_t* prefix) {
  // prefix[0] = 0 makes prefix[f + 1] - prefix[b] the energy of samples b..f. Each square is at
  // most 2^30, so two full-scale samples already wrap the running sum.
  prefix[0] = 0;
  for (std::uint16_t k = 0; k < L; ++k) {
    prefix[k + 1] = wrapAdd(prefix[k], static_cast<std::int32_t>(samples[k]) * samples[k]);
  }
  return partThreshold(prefix[L], level);
}

Candidate candidateOf(const std::int16_t* samples, std::uint16_t L, std::uint16_t level, std::int32_t* prefix,
                      std::int16_t number) {
  Candidate candidate;
  candidate.samples = samples;
  candidate.prefix = prefix;
  candidate.threshold = buildCandidateTable(samples, L, level, prefix);
  candidate.number = number;
  candidate.partsPossible = false;
  // Stays true only while the prefix energies never decrease. Since each square is at most 2^30,
  // any wrap shows up as a decrease.
  bool energiesGrow = true;
  // Each term p (p - 2x) is at most |p| (|p| + 65536) in size, whatever x is.
  std::int64_t largestSum = 0;
  for (std::uint16_t b = 0; b < L; ++b) {
    // The tail energy from b to the end is compared with wrapped subtraction, and a single b above
    // the threshold is enough.
    if (wrapSub(prefix[L], prefix[b]) > candidate.threshold) candidate.partsPossible = true;
    if (prefix[b + 1] < prefix[b]) energiesGrow = false;
    const std::int64_t size = samples[b] < 0 ? -std::int64_t{samples[b]} : samples[b];
    largestSum += size * (size + 65536);
  }
  // Example: samples 100 and -200 give 100 * 65636 + 200 * 65736 = 19,710,800, below 2^31 - 1,
  // with prefixes 0, 10000, 50000; so neverWraps holds.
  candidate.neverWraps = energiesGrow && largestSum <= std::numeric_limits<std::int32_t>::max();
  return candidate;
}

Candidate makeCandidate(const PulseHeader* etalons, std::int32_t number, std::uint16_t L, std::uint16_t level,
                        std::int32_t* prefix) {
  // Etalon numbers are 1-based, and the caller must have checked the number with usableEtalon.
  return candidateOf(etalons[number - 1].lpData, L, level, prefix, static_cast<std::int16_t>(number));
}

std::int32_t leastSquaresCost(const std::int16_t* p, const std::int16_t* x, std::int32_t t, std::int32_t b,
                              std::int32_t f) {
  // Sums the closed range b..f, giving 0 when f < b. Since (x - p)^2 - x^2 = p(p - 2x), the sum is
  // the squared error less the series energy over samples t + b..t + f.
  std::int32_t cost = 0;
  for (std::int32_t k = b; k <= f; ++k) cost = wrapAdd(cost, costTerm(p[k], x[t + k]));
  return cost;
}

StartWindow computedWindow(std::uint32_t N, std::uint16_t L, std::uint16_t Tmin, std::uint16_t Tmax,
                           std::int32_t M, std::int32_t r) {
  const StartBounds bounds = startBounds(N, L, Tmin, Tmax, M, r);
  return clippedWindow(bounds.low, bounds.high, N, L);
}

StartWindow storedWindow(const SeriesHeader& series, std::int32_t r) {
  return clippedWindow(series.lpMinPositions[r], series.lpMaxPositions[r], series.dwSeriesSize,
                       series.wImpulseSize);
}

void resetChains(ChainsHeader& chains, std::uint16_t askedPulses, std::uint16_t foundPulses,
                 std::uint16_t width, bool clearRows) {
  // The counts are set on every reset, and pulsesQuantity is left untouched. Rows are cleared only
  // on request, over at most min(width, wMaxPulses) entries, so a wide run cannot write past a
  // row.
  chains.wPretenders = 0;
  chains.wQuanPulses = askedPulses;
  chains.wSeekingPulsesQuantity = foundPulses;
  if (!clearRows) return;
  const std::uint16_t entries = std::min(width, chains.wMaxPulses);
  for (std::uint16_t i = 0; i < chains.wMaxSize; ++i) {
    chains.distance[i] = 0;
    std::fill_n(chains.pulsesList[i], entries, std::int16_t{0});
    std::fill_n(chains.positionsList[i], entries, std::int16_t{0});
    std::fill_n(chains.beginsList[i], entries, std::int16_t{0});
    std::fill_n(chains.endsList[i], entries, std::int16_t{0});
  }
}

std::uint16_t reserveChainPlace(ChainsHeader& chains, std::int32_t cost, std::int32_t K) {
  const std::uint16_t stored = chains.wPretenders;
  // place stops at the first pretender of strictly larger cost, so a new chain goes behind every
  // equal cost: costs 5, 7, 7, 9 and a new cost of 7 give place 3.
  std::uint16_t place = 0;
  while (place < stored && !(chains.distance[place] > cost)) ++place;
  if (place < stored) {
    // A full record overwrites its last pretender, which drops out.
    const std::uint16_t last = stored < chains.wMaxSize ? stored : static_cast<std::uint16_t>(stored - 1);
    for (std::uint16_t to = last; to > place; --to)
      copyPretender(chains, static_cast<std::uint16_t>(to - 1), to);
  }
  // A cost not below any pretender of a full record, such as 10 against a full 5, 7, 7, 9, lands
  // at wMaxSize and is dropped.
  if (place >= chains.wMaxSize) return chains.wMaxSize;
  chains.distance[place] = cost;
  chains.pulsesQuantity[place] = K;
  if (chains.wPretenders < chains.wMaxSize) ++chains.wPretenders;
  return place;
}

std::uint16_t insertChain(ChainsHeader& chains, std::int32_t cost, std::int32_t K,
                          const std::int16_t* etalons, const std::int16_t* starts, const std::int16_t* begins,
                          const std::int16_t* ends) {
  const std::uint16_t place = reserveChainPlace(chains, cost, K);
  // Only the pulse rows are left to fill, since reserveChainPlace has already stored the cost and
  // K.
  if (place < chains.wMaxSize && K > 0) {
    std::copy_n(etalons, K, chains.pulsesList[place]);
    std::copy_n(starts, K, chains.positionsList[place]);
    std::copy_n(begins, K, chains.beginsList[place]);
    std::copy_n(ends, K, chains.endsList[place]);
  }
  return place;
}

void writeDetectedFields(SeriesHeader& series, std::int32_t K, const std::int16_t* etalons,
                         const std::int16_t* starts, const std::int16_t* begins, const std::int16_t* ends) {
  // The count is stored even when K ≤ 0, but the four arrays are written only for a positive K.
  series.wEstQuantity = static_cast<std::uint16_t>(K);
  if (K <= 0) return;
  std::copy_n(starts, K, series.lpEstPositions);
  std::copy_n(etalons, K, series.lpEstEtalonNumbers);
  std::copy_n(begins, K, series.lpEstBegins);
  std::copy_n(ends, K, series.lpEstEnds);
}

void writeDetectedFromPretender(SeriesHeader& series, const ChainsHeader& chains, std::uint16_t pretender,
                                std::int32_t K) {
  writeDetectedFields(series, K, chains.pulsesList[pretender], chains.positionsList[pretender],
                      chains.beginsList[pretender], chains.endsList[pretender]);
}

std::int32_t tupleBoundaries(std::int32_t K, std::int32_t a, std::int32_t s, std::int16_t* first,
                             std::int16_t* last) {
  if (K < 1 || a < 1) return 0;
  std::int32_t count = 0;
  // The first tuple is shortened by the entry member s. K = 5, a = 2, s = 0 gives 1..2, 3..4,
  // 5..5; with s = 1 it gives 1..1, 2..3, 4..5.
  std::int32_t m = std::min(a - s, K);
  first[count] = 1;
  last[count++] = static_cast<std::int16_t>(m);
  while (m < K) {
    first[count] = static_cast<std::int16_t>(m + 1);
    m = std::min(m + a, K);
    last[count++] = static_cast<std::int16_t>(m);
  }
  return count;
}

void reportWorkMemoryFailure(platform::Window* owner, const char* name) {
  const std::string text = std::string("Нет памяти для ") + name + "!";
  platform::messageBox(owner, text, nullptr, platform::kMessageOk);
}

void carveRows(WorkCarver& carver, std::int32_t** rows, std::uint64_t count, std::uint64_t length) {
  // A null row from the measuring carver is not stored, because in that pass the pointer table
  // itself was carved as null.
  for (std::uint64_t r = 0; r < count; ++r) {
    std::int32_t* row = carver.take<std::int32_t>(length);
    if (row != nullptr) rows[r] = row;
  }
}

void CandidateTables::carveTable(WorkCarver& carver, std::uint64_t count) {
  prefixRows = carver.take<std::int32_t*>(count);
  candidates = carver.take<Candidate>(count);
}

void CandidateTables::carveRows(WorkCarver& carver, std::uint64_t count, std::uint16_t L) const {
  search::carveRows(carver, prefixRows, count, std::uint64_t{L} + 1);
}

void* allocateWork(std::uint64_t bytes, bool zeroed) {
  // Blocks of max_align_t keep every carved array aligned.
  const std::uint64_t units = (bytes + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t);
  const std::uint64_t limit = platform::kAllocationCap / sizeof(std::max_align_t) + 1;
  return platform::allocateArray<std::max_align_t>(static_cast<std::size_t>(std::min(units, limit)), zeroed);
}

void releaseWork(void* block) {
  platform::release(static_cast<std::max_align_t*>(block));
}

std::int32_t longestChain(std::uint32_t N, std::uint16_t L, std::uint16_t Tmin) {
  // Example: N = 100, L = 10, Tmin = 30 allow starts 0, 30, 60, 90, so 90 / 30 + 1 = 4 pulses.
  if (Tmin == 0 || N < L) return 0;
  return static_cast<std::int32_t>(std::min<std::uint32_t>((N - L) / Tmin + 1, 0x7FFFFFFF));
}

std::uint64_t eachCountCells(const SeriesHeader& series, std::uint16_t Tmin, std::uint16_t Tmax,
                             std::uint64_t recursions, std::uint64_t bound) {
  std::uint64_t cells = 0;
  // Counts start at 1 even when wMinPulses is 0.
  for (std::int32_t M = std::max<std::int32_t>(series.wMinPulses, 1); M <= series.wMaxPulses; ++M) {
    for (std::int32_t r = 0; r < M; ++r) {
      const StartWindow window = computedWindow(series.dwSeriesSize, series.wImpulseSize, Tmin, Tmax, M, r);
      // An empty window still counts one cell per recursion.
      const std::uint64_t width = window.empty() ? 1 : static_cast<std::uint64_t>(window.hi - window.lo) + 1;
      cells += width * recursions;
      // Returning as soon as the bound is passed keeps this sweep short for exactly the runs it
      // refuses.
      if (cells > bound) return cells;
    }
  }
  return cells;
}

std::string runRefusal(const SeriesHeader* series, const ChainsHeader* chains, const RunLimits& limits) {
  if (series == nullptr) return "No series is given to the search.";
  const std::uint32_t N = series->dwSeriesSize;
  const std::uint16_t L = series->wImpulseSize;
  // N - L at most 32767 keeps every start inside the 16-bit position arrays.
  if (L == 0 || N < L || N - L > 32767 || series->lpNoisyData == nullptr) {
    return format("The pulse length %u does not fit the series of %u samples.", L, N);
  }
  if (limits.Tmin == 0) return "Tmin must be at least 1.";
  if (limits.Tmax < L) return format("Tmax %u is below the pulse length %u.", limits.Tmax, L);
  // With Tmin above Tmax no pulse has a predecessor, and the sweep would end every chain in sentinel-laden
  // pulses; the recursions simply find no chain.
  if (limits.kind == RunKind::kUnknownCount && limits.Tmin > limits.Tmax) {
    return format("Tmin %u is above Tmax %u.", limits.Tmin, limits.Tmax);
  }
  // width is the longest chain the run writes: wMaxPulses, or the series' own pulse count for a
  // known-count run.
  std::uint32_t width = series->wMaxPulses;
  if (limits.kind == RunKind::kKnownCount) {
    width = series->wImpulseQuantity;
    if (width == 0) return "The series holds no pulse to search for.";
  }
  if (width > series->wMaxPulsesAlloc) {
    return format("The series has room for %u pulses; this run needs %u.", series->wMaxPulsesAlloc, width);
  }
  if (limits.kind == RunKind::kUnknownCount) {
    // Example: N = 1000, L = 10 and Tmin = 5 allow 199 pulses, which is refused when wMaxPulses is
    // 150.
    const auto longest = static_cast<std::uint32_t>(longestChain(N, L, limits.Tmin));
    if (longest > series->wMaxPulses) {
      return format(
          "With Tmin %u a chain may hold %u pulses, more than the %u the series has room for (its Tmin "
          "is %u).",
          limits.Tmin, longest, series->wMaxPulses, series->wMinInterval);
    }
  }
  // The work bound is checked only for an every-count run that states its recursions.
  if (limits.kind == RunKind::kEachCount && limits.recursionsPerCount > 0 &&
      eachCountCells(*series, limits.Tmin, limits.Tmax, limits.recursionsPerCount, kEachCountWorkLimit) >
          kEachCountWorkLimit) {
    return format(
        "At every count from %u to %u this run would fill more than %u cells, past the work a search "
        "may take.",
        std::max<unsigned>(series->wMinPulses, 1), series->wMaxPulses,
        static_cast<unsigned>(kEachCountWorkLimit));
  }
  if (chains == nullptr) {
    if (limits.needsChains) return "No chains record is given to the search.";
    return {};
  }
  // Record rows shorter than width would be overrun by insertion.
  if (chains->wMaxPulses < width) {
    return format("The chains record holds chains of %u pulses; this run needs %u.", chains->wMaxPulses,
                  width);
  }
  return {};
}

bool refuseRun(platform::Window* owner, const char* searchName, const SeriesHeader* series,
               const ChainsHeader* chains, const RunLimits& limits) {
  const std::string refusal = runRefusal(series, chains, limits);
  if (refusal.empty()) return false;
  // The caption is the search name padded with a space on each side.
  const std::string caption = std::string(" ") + searchName + " ";
  platform::messageBox(owner, refusal, caption.c_str(), platform::kMessageOk | platform::kMessageIconWarning);
  return true;
}

}  // namespace engine::search
