/*
 * Maps an effective task and a series type to one of the eight searches, decides which candidate
 * members that search reads, and makes its call. chooseSearch picks the Search, candidatesOfForm
 * copies the matching part of what the caller holds into a Candidates of that search's form, and
 * runSearch dispatches first on that form and then on the search. The Candidates passed to
 * runSearch should come from candidatesOfForm for the same search, because the branch is chosen by
 * the stored form and the search only selects within it. Only the several-tuple searches pass a
 * value back.
 */
#include "engine/search_table.h"

#include "engine/kinds.h"
#include "engine/searches.h"
#include "engine/tuple_searches.h"

namespace engine {
namespace {

// The list searches' own results are dropped here. The default branch serves kPulseEstKnownCount
// and any other Search that reaches this function.
void runListSearch(Search search, const Candidates& c, const SearchInputs& in) {
  switch (search) {
    case Search::kRecognizeEtalonUnknownCount:
      recognizeEtalonUnknownCount(in.owner, in.etalons, c.listCount, c.list, in.Tmin, in.Tmax,
                                  in.savedEnergyProcess, in.chains, in.series);
      break;
    case Search::kRecognizeEtalonKnownCount:
      recognizeEtalonKnownCount(in.owner, in.etalons, c.listCount, c.list, in.Tmin, in.Tmax,
                                in.savedEnergyProcess, in.chains, in.series);
      break;
    case Search::kPulseEstUnknownCount:
      getPulseEstUnknownCount(in.owner, in.etalons, c.listCount, c.list, in.Tmin, in.Tmax,
                              in.savedEnergyProcess, in.chains, in.series);
      break;
    default:
      getPulseEstKnownCount(in.owner, in.etalons, c.listCount, c.list, in.Tmin, in.Tmax,
                            in.savedEnergyProcess, in.chains, in.series);
      break;
  }
}

void runOneTupleSearch(Search search, const Candidates& c, const SearchInputs& in, DebugRepeat& debugRepeat) {
  // Every search other than kTuplesDetection that arrives with one tuple runs
  // getTuplesEstKnownCount, and its result is dropped.
  if (search == Search::kTuplesDetection) {
    TuplesDetection(in.owner, in.etalons, c.tupleLength, c.tuple, c.proceedingMode, in.Tmin, in.Tmax,
                    in.savedEnergyProcess, in.chains, in.series, debugRepeat);
  } else {
    getTuplesEstKnownCount(in.owner, in.etalons, c.tupleLength, c.tuple, c.proceedingMode, in.Tmin, in.Tmax,
                           in.savedEnergyProcess, in.chains, in.series);
  }
}

std::int32_t runSeveralTuplesSearch(Search search, const Candidates& c, const SearchInputs& in,
                                    DebugRepeat& debugRepeat) {
  // Every other search reaching this branch runs recognizeTupleKnownCount. Either result goes back
  // unchanged as the recognised tuple number.
  if (search == Search::kRecognizeTupleUnknownCount) {
    return recognizeTupleUnknownCount(in.owner, in.etalons, c.lengths, c.tuples, c.tupleCount,
                                      c.proceedingMode, in.Tmin, in.Tmax, in.savedEnergyProcess, in.chains,
                                      in.series, debugRepeat);
  }
  return recognizeTupleKnownCount(in.owner, in.etalons, c.lengths, c.tuples, c.tupleCount, c.proceedingMode,
                                  in.Tmin, in.Tmax, in.savedEnergyProcess, in.chains, in.series);
}

}  // namespace

Search chooseSearch(std::uint16_t taskType, std::uint16_t seriesType) {
  // toBeFound only chooses between the unknown-count and known-count variant of each task. For
  // example, TASK_RECOGNITION with a series type whose count is to be found gives
  // kRecognizeEtalonUnknownCount. Every task code not named below falls to pulse estimation.
  const bool toBeFound = pulseCountToBeFound(taskType, seriesType);
  switch (taskType) {
    case TASK_RECOGNITION:
      return toBeFound ? Search::kRecognizeEtalonUnknownCount : Search::kRecognizeEtalonKnownCount;
    case TASK_TUPLE_DETECTION:
      return toBeFound ? Search::kTuplesDetection : Search::kTuplesEstKnownCount;
    case TASK_TUPLE_RECOGNITION:
      return toBeFound ? Search::kRecognizeTupleUnknownCount : Search::kRecognizeTupleKnownCount;
    default:
      return toBeFound ? Search::kPulseEstUnknownCount : Search::kPulseEstKnownCount;
  }
}

CandidateForm candidateForm(Search search) {
  switch (search) {
    case Search::kTuplesEstKnownCount:
    case Search::kTuplesDetection:
      return CandidateForm::kOneTuple;
    case Search::kRecognizeTupleKnownCount:
    case Search::kRecognizeTupleUnknownCount:
      return CandidateForm::kSeveralTuples;
    default:
      return CandidateForm::kList;
  }
}

const char* searchName(Search search) {
  // In the order of Search.
  static constexpr const char* kNames[] = {
      "getPulseEstKnownCount",       "getPulseEstUnknownCount",    "recognizeEtalonKnownCount",
      "recognizeEtalonUnknownCount", "getTuplesEstKnownCount",     "TuplesDetection",
      "recognizeTupleKnownCount",    "recognizeTupleUnknownCount",
  };
  // Indexed by the enumerator's value, which starts at 0 in declaration order; kTuplesDetection
  // (5) gives "TuplesDetection". A new enumerator needs its name at the same position here.
  return kNames[static_cast<int>(search)];
}

Candidates candidatesOfForm(Search search, const CandidateList& list, const CandidateTuple& tuple,
                            const CandidateTuples& tuples, std::uint16_t proceedingMode) {
  // Members outside the chosen form keep their defaults of 0 and null.
  Candidates c;
  c.form = candidateForm(search);
  switch (c.form) {
    case CandidateForm::kList:
      c.listCount = list.count;
      c.list = list.list;
      break;
    case CandidateForm::kOneTuple:
      c.tupleLength = tuple.length;
      c.tuple = tuple.tuple;
      // The list form takes no proceeding mode, so it is copied only for the two tuple forms.
      c.proceedingMode = proceedingMode;
      break;
    case CandidateForm::kSeveralTuples:
      c.lengths = tuples.lengths;
      c.tuples = tuples.tuples;
      c.tupleCount = tuples.count;
      c.proceedingMode = proceedingMode;
      break;
  }
  return c;
}

std::int32_t runSearch(Search search, const Candidates& candidates, const SearchInputs& in,
                       DebugRepeat& debugRepeat) {
  // The branch follows the stored form, not the search argument.
  switch (candidates.form) {
    case CandidateForm::kList:
      runListSearch(search, candidates, in);
      return 0;
    case CandidateForm::kOneTuple:
      runOneTupleSearch(search, candidates, in, debugRepeat);
      return 0;
    case CandidateForm::kSeveralTuples:
      return runSeveralTuplesSearch(search, candidates, in, debugRepeat);
  }
  // Reached only when form holds a value outside the three enumerators.
  return 0;
}

}  // namespace engine
