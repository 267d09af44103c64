#include "app/pipeline/search_choice.h"

#include "app/model/document.h"

namespace app {

Search chooseSearch(std::uint16_t taskType, std::uint16_t seriesType) {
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

Candidates candidatesFor(Search search, const RequiredEtalons& required, const PatternTuples& tuples,
                         std::uint16_t subsetProceeding) {
  Candidates c;
  c.form = candidateForm(search);
  switch (c.form) {
    case CandidateForm::kList:
      c.listCount = required.requiredCount;
      c.list = required.requiredList;
      break;
    case CandidateForm::kOneTuple:
      c.tupleLength = static_cast<std::uint32_t>(tuples.selectedSubsetCount);
      c.tuple = tuples.selectedSubset;
      c.proceedingMode = subsetProceeding;
      break;
    case CandidateForm::kSeveralTuples:
      c.lengths = tuples.selectedSubsetArraySize;
      c.tuples = tuples.selectedSubsetArray;
      c.tupleCount = static_cast<std::uint32_t>(tuples.reservedSubsetsCount);
      c.proceedingMode = subsetProceeding;
      break;
  }
  return c;
}

}  // namespace app
