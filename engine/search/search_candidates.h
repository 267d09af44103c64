// The candidate etalons as the searches measure them: their prefix energies and the saved-energy rule's
// part threshold, and the tables a run keeps them in.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/pulse_header.h"
#include "engine/search/work_memory.h"

namespace engine::search {

// One candidate etalon as the searches measure it: its first L samples, the prefix energies PE[0..L] and the
// part threshold. prefix and threshold live in the search's work memory.
// The two facts about the candidate that spare work at every start; their defaults are the ones that hold
// for any candidate.
struct Candidate {
  const std::int16_t* samples = nullptr;
  const std::int32_t* prefix = nullptr;
  std::int32_t threshold = 0;
  std::int16_t number = 0;    // 1-based etalon number
  bool partsPossible = true;  // some b passes the tail test, so a part may be tried
  bool neverWraps = false;    // no cost sum of its samples against any series leaves 32 bits
};

// The candidate over samples[0..L) with its table in prefix[0..L] and both facts found.
Candidate candidateOf(const std::int16_t* samples, std::uint16_t L, std::uint16_t level, std::int32_t* prefix,
                      std::int16_t number);

// True when number names an entry of the etalon table that holds at least L samples. Other numbers are passed
// over by the searches instead of being read out of the table.
bool usableEtalon(const PulseHeader* etalons, std::int32_t number, std::uint16_t L);

// (energy * level) / 100, computed without overflow. Where the value fits 32 bits it is the signed 32-bit
// quotient; a level so large that it does not fit saturates, which keeps "threshold at least E" for levels
// of 100 and more.
std::int32_t partThreshold(std::int32_t energy, std::uint16_t level);

// Fills prefix[0..L] with the wrapped prefix energies of the first L samples and returns the part threshold.
std::int32_t buildCandidateTable(const std::int16_t* samples, std::uint16_t L, std::uint16_t level,
                                 std::int32_t* prefix);

// Builds the candidate of etalon number into prefix[0..L] (the number must be usable).
Candidate makeCandidate(const PulseHeader* etalons, std::int32_t number, std::uint16_t L, std::uint16_t level,
                        std::int32_t* prefix);

// The candidate tables of a run: row pointers and candidates in a row table, the prefix energies (L + 1
// values per candidate) in a data block.
struct CandidateTables {
  std::int32_t** prefixRows = nullptr;
  Candidate* candidates = nullptr;

  void carveTable(WorkCarver& carver, std::uint64_t count);
  void carveRows(WorkCarver& carver, std::uint64_t count, std::uint16_t L) const;

  // Builds candidate i from the i-th usable number among list[0..count), in list order, at most `capacity`
  // of them, and returns how many there are.
  template <class Number>
  std::size_t addUsable(const PulseHeader* etalons, const Number* list, std::size_t count,
                        std::size_t capacity, std::uint16_t L, std::uint16_t level) const {
    std::size_t usable = 0;
    for (std::size_t e = 0; e < count && usable < capacity; ++e) {
      const std::int32_t number = static_cast<std::int32_t>(list[e]);
      if (!usableEtalon(etalons, number, L)) continue;
      candidates[usable] = makeCandidate(etalons, number, L, level, prefixRows[usable]);
      ++usable;
    }
    return usable;
  }
};

}  // namespace engine::search
