// Which search runs for an effective task and a series type, with which form of candidates, and its call:
// one table for the processing stage and the simulation, so that the two cannot choose differently. A pure
// function of the two codes, so that every cell of the table can be checked on its own.
#pragma once

#include <cstdint>

#include "engine/chains_header.h"
#include "engine/debug_repeat.h"
#include "engine/pulse_header.h"
#include "engine/series_header.h"

namespace platform {
class Window;
}

namespace engine {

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
  kList,           // a list of etalons
  kOneTuple,       // one pattern tuple
  kSeveralTuples,  // several pattern tuples, one of which is recognised
};

// The search for an effective task and a series type. A count is to be found for the series types 4 and 8,
// and for the tuple tasks also for 40; every other type takes the search for the series' own count.
Search chooseSearch(std::uint16_t taskType, std::uint16_t seriesType);
CandidateForm candidateForm(Search search);
// The search's function name, for the messages that say which search failed.
const char* searchName(Search search);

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

// Where a caller holds the candidates of each form.
struct CandidateList {
  std::uint16_t count = 0;
  const std::uint16_t* list = nullptr;
};
struct CandidateTuple {
  std::uint32_t length = 0;
  const std::int32_t* tuple = nullptr;
};
struct CandidateTuples {
  const std::int32_t* lengths = nullptr;
  const std::int32_t* const* tuples = nullptr;
  std::uint32_t count = 0;
};

// The candidates of the search's form out of what the caller holds; the proceeding mode goes only to the
// tuple searches.
Candidates candidatesOfForm(Search search, const CandidateList& list, const CandidateTuple& tuple,
                            const CandidateTuples& tuples, std::uint16_t proceedingMode);

// What every search takes besides its candidates.
struct SearchInputs {
  platform::Window* owner = nullptr;
  const PulseHeader* etalons = nullptr;
  std::uint16_t Tmin = 0;
  std::uint16_t Tmax = 0;
  std::uint16_t savedEnergyProcess = 0;
  ChainsHeader* chains = nullptr;
  SeriesHeader* series = nullptr;
};

// Runs the search with its candidates. Returns the recognised tuple number (1-based, 0 for none) of the tuple
// recognitions and 0 for every other search, whose results no caller looks at: a search that fails has shown
// its own message.
std::int32_t runSearch(Search search, const Candidates& candidates, const SearchInputs& in,
                       DebugRepeat& debugRepeat);

}  // namespace engine
