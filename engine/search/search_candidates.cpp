/*
 * Builds the candidate table of one etalon from its first L samples. The table holds the prefix
 * energies, the threshold a kept part's energy must pass, and two flags: whether any kept part can
 * pass that threshold, and whether the sums fed by these samples can never wrap. usableEtalon
 * decides which etalon numbers may get a table, and the carve functions take the table pointers
 * and prefix rows from work memory.
 */
#include "engine/search/search_candidates.h"

#include <limits>

#include "engine/wrapping.h"

namespace engine::search {

bool usableEtalon(const PulseHeader* etalons, std::int32_t number, std::uint16_t L) {
  // Etalon numbers are 1-based, so number n reads etalons[n - 1]. Zero, numbers past kEtalonCount
  // and etalons shorter than the pulse are refused.
  if (etalons == nullptr || number < 1 || number > kEtalonCount) return false;
  const PulseHeader& etalon = etalons[number - 1];
  return etalon.lpData != nullptr && etalon.wSize >= L;
}

std::int32_t partThreshold(std::int32_t energy, std::uint16_t level) {
  // The product is formed in 64 bits so energy times level cannot overflow; energy 1000 at level
  // 80 gives 800.
  return clampToInt32(static_cast<std::int64_t>(energy) * level / 100);
}

std::int32_t buildCandidateTable(const std::int16_t* samples, std::uint16_t L, std::uint16_t level,
                                 std::int32_t* prefix) {
  // prefix takes L + 1 entries: prefix[k] is the energy of samples 0..k-1, so samples b..L-1 hold
  // prefix[L] - prefix[b].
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
  bool energiesGrow = true;
  // Each term p (p - 2x) is at most |p| (|p| + 65536) in size, whatever x is.
  std::int64_t largestSum = 0;
  for (std::uint16_t b = 0; b < L; ++b) {
    // A kept part is possible when some suffix b..L-1 has energy above the threshold.
    if (wrapSub(prefix[L], prefix[b]) > candidate.threshold) candidate.partsPossible = true;
    // Squares are never negative, so a falling prefix means a sum wrapped.
    if (prefix[b + 1] < prefix[b]) energiesGrow = false;
    const std::int64_t size = samples[b] < 0 ? -std::int64_t{samples[b]} : samples[b];
    largestSum += size * (size + 65536);
  }
  // Set only when no prefix wrapped and the summed term sizes fit in int32_t.
  candidate.neverWraps = energiesGrow && largestSum <= std::numeric_limits<std::int32_t>::max();
  return candidate;
}

Candidate makeCandidate(const PulseHeader* etalons, std::int32_t number, std::uint16_t L, std::uint16_t level,
                        std::int32_t* prefix) {
  return candidateOf(etalons[number - 1].lpData, L, level, prefix, static_cast<std::int16_t>(number));
}

void CandidateTables::carveTable(WorkCarver& carver, std::uint64_t count) {
  prefixRows = carver.take<std::int32_t*>(count);
  candidates = carver.take<Candidate>(count);
}

void CandidateTables::carveRows(WorkCarver& carver, std::uint64_t count, std::uint16_t L) const {
  // Each candidate gets a row of L + 1 values, the size that buildCandidateTable writes.
  search::carveRows(carver, prefixRows, count, std::uint64_t{L} + 1);
}

}  // namespace engine::search
