// What a search at the benchmark's defaults cannot go below on this core: the multiply-adds of its kept parts
// (each candidate's whole etalon against the series at every start it measures) at the rate the core runs a
// plain dot product, plus its cells of the pulse rows at the rate the core runs a plain range-minimum row.
#pragma once

#include <cstdint>

#include "tests/engine/literal/search_runs.h"

namespace arithmetic_limit {

struct Rates {
  double nanosecondsPerMultiplyAdd = 0;
  double nanosecondsPerCell = 0;
};

// The rates measured here and now, each the fastest of several rounds.
Rates measureRates();

struct Work {
  std::uint64_t multiplyAdds = 0;
  std::uint64_t cells = 0;
};

// The least work of the search on the problem: kept parts measured once per candidate and start, and one
// cell per start of every window of every pulse of every recursion or pass the search makes.
Work leastWork(search_runs::Search search, const search_runs::Problem& problem);

double milliseconds(const Work& work, const Rates& rates);

}  // namespace arithmetic_limit
