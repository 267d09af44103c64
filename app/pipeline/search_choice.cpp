/*
 * Turns the processing stage's required etalons and pattern tuples into the engine's candidate
 * shapes and passes them to engine::candidatesOfForm together with the search. Only counts and
 * pointers are handed over.
 */
#include "app/pipeline/search_choice.h"

#include "app/model/document.h"

namespace app {

engine::Candidates candidatesFor(engine::Search search, const RequiredEtalons& required,
                                 const PatternTuples& tuples, std::uint16_t subsetProceeding) {
  const engine::CandidateTuple selected{static_cast<std::uint32_t>(tuples.selectedSubsetCount),
                                        tuples.selectedSubset};
  // The reserved tuples are given as the array's size, the array, and how many of its rows are
  // reserved, in that order.
  const engine::CandidateTuples reserved{tuples.selectedSubsetArraySize, tuples.selectedSubsetArray,
                                         static_cast<std::uint32_t>(tuples.reservedSubsetsCount)};
  return engine::candidatesOfForm(search, {required.requiredCount, required.requiredList}, selected, reserved,
                                  subsetProceeding);
}

}  // namespace app
