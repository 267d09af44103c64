// An estimate of the least a search on the benchmark's problem takes on this core, from a model: the
// multiply-adds of its kept parts (each candidate's whole etalon against the series at every start it
// measures) at the rate the core runs a plain dot product, plus the cells its passes fill, counted from the
// same windows and start sets the search uses, at the rate the core runs a plain range-minimum row. It is no
// measured bound: a search may beat a kernel's rate, or do less than the model counts.
#pragma once

#include <cstdint>

#include "reference/search_runs.h"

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
// cell per start of every window of every pulse of every recursion, or per start (and layer) of every
// working set a sweep passes over.
Work leastWork(search_runs::Search search, const search_runs::Problem& problem);

double milliseconds(const Work& work, const Rates& rates);

}  // namespace arithmetic_limit
