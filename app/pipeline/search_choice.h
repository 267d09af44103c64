// Which search the processing stage runs, and with which candidates: a pure function of the effective task
// and the series type, so that every cell of the table can be checked on its own.
#pragma once

#include <cstdint>

#include "app/settings/kinds.h"

namespace app {

struct RequiredEtalons;
struct PatternTuples;

enum class Search {
  kPulseEstKnownCount,
  kPulseEstUnknownCount,
  kRecognizeEtalonKnownCount,
  kRecognizeEtalonUnknownCount,
  kTuplesEstKnownCount,
  kTuplesDetection,
  kRecognizeTupleKnownCount,
  kRecognizeTupleUnknownCount,
};

// The three forms in which a search takes its candidates.
enum class CandidateForm {
  kList,           // the required etalons
  kOneTuple,       // the selected pattern tuple
  kSeveralTuples,  // every reserved pattern tuple
};

// The search for an effective task and a series type. A count is to be found for the series types 4 and 8,
// and for the tuple tasks also for 40; every other type takes the search for the series' own count.
Search chooseSearch(std::uint16_t taskType, std::uint16_t seriesType);
CandidateForm candidateForm(Search search);

// The candidates as the chosen search takes them; only the members of its form are set.
struct Candidates {
  CandidateForm form = CandidateForm::kList;
  std::uint16_t listCount = 0;
  const std::uint16_t* list = nullptr;
  std::uint32_t tupleLength = 0;
  const std::int32_t* tuple = nullptr;
  const std::int32_t* lengths = nullptr;
  const std::int32_t* const* tuples = nullptr;
  std::uint32_t tupleCount = 0;
  std::uint16_t proceedingMode = 0;
};

Candidates candidatesFor(Search search, const RequiredEtalons& required, const PatternTuples& tuples,
                         std::uint16_t subsetProceeding);

}  // namespace app
