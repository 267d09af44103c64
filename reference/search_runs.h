// One search run on plain inputs, with everything it wrote read back into plain values, on the engine's own
// kept-part search or on another (reference/literal_kept_part.h), so that a test can hold the two field for
// field against each other and the benchmark can time both.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/search/kept_part_search.h"

namespace search_runs {

enum class Search {
  kPulseEstKnownCount,
  kTuplesEstKnownCount,
  kTuplesEstEachCount,
  kPulseEstUnknownCount,
  kRecognizeEtalonKnownCount,
  kRecognizeEtalonUnknownCount,
  kTuplesDetection,
  kRecognizeTupleKnownCount,
  kRecognizeTupleUnknownCount,
  kRecognizeTupleEachCount,
};
constexpr int kSearchCount = 10;

struct Problem {
  std::vector<std::vector<std::int16_t>> etalons;  // etalon numbers 1.., each at least L samples
  std::vector<std::int16_t> x;                     // observed samples
  std::uint16_t L = 0;
  std::uint16_t Tmin = 0;  // given to the searches
  std::uint16_t Tmax = 0;
  std::uint16_t seriesTmin = 0;  // the spacing the series record is sized for
  std::uint16_t seriesTmax = 0;
  std::uint16_t level = 100;
  std::uint16_t pulses = 1;  // the given count; its windows are stored from the formulas with the series'
                             // spacing
  std::uint16_t proceedingMode = 1;
  std::vector<std::uint16_t> list;                // candidates of the list searches
  std::vector<std::vector<std::int32_t>> tuples;  // candidates of the tuple searches (the first for one)
};

inline const char* searchName(Search search) {
  static const char* const names[kSearchCount] = {
      "getPulseEstKnownCount",   "getTuplesEstKnownCount",    "getTuplesEstEachCount",
      "getPulseEstUnknownCount", "recognizeEtalonKnownCount", "recognizeEtalonUnknownCount",
      "TuplesDetection",         "recognizeTupleKnownCount",  "recognizeTupleUnknownCount",
      "recognizeTupleEachCount"};
  return names[static_cast<int>(search)];
}

// The result, the chain record and the detected fields of the series, flattened.
struct Outcome {
  std::int32_t result = 0;
  std::vector<std::int32_t> fields;
};

// The search run once on records made from the problem, with `parts` as its kept-part search.
Outcome run(Search search, const Problem& problem,
            const engine::search::KeptPartSearch& parts = engine::search::kEngineKeptParts);

// Milliseconds per run, the fastest of `rounds` rounds of `repeats` runs on records made once.
double milliseconds(Search search, const Problem& problem, int rounds, int repeats,
                    const engine::search::KeptPartSearch& parts = engine::search::kEngineKeptParts);

}  // namespace search_runs
