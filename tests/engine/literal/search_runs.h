// One search run on plain inputs, with everything it wrote read back into plain values. Compiled once with
// the engine and once with the engine built on the literal best kept part (in the namespace literal_engine),
// so that a test can hold the two field for field against each other and the benchmark can time both.
#pragma once

#include <cstdint>
#include <vector>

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

}  // namespace search_runs

namespace engine::runs {

search_runs::Outcome run(search_runs::Search search, const search_runs::Problem& problem);
// Milliseconds per run, the fastest of `rounds` rounds of `repeats` runs on records made once.
double milliseconds(search_runs::Search search, const search_runs::Problem& problem, int rounds, int repeats);

}  // namespace engine::runs

namespace literal_engine::runs {

search_runs::Outcome run(search_runs::Search search, const search_runs::Problem& problem);
double milliseconds(search_runs::Search search, const search_runs::Problem& problem, int rounds, int repeats);

}  // namespace literal_engine::runs
