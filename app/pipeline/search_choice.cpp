#include "app/pipeline/search_choice.h"

#include "app/model/document.h"
#include "app/model/subset_panel.h"

namespace app {

engine::Candidates candidatesFor(engine::Search search, const RequiredEtalons& required,
                                 const SubsetPanel& subsets, std::uint16_t subsetProceeding) {
  const engine::CandidateTuple selected{static_cast<std::uint32_t>(subsets.selectedSubsetCount),
                                        subsets.selectedSubset};
  const engine::CandidateTuples reserved{subsets.selectedSubsetArraySize, subsets.selectedSubsetArray,
                                         static_cast<std::uint32_t>(subsets.reservedSubsetsCount)};
  return engine::candidatesOfForm(search, {required.requiredCount, required.requiredList}, selected, reserved,
                                  subsetProceeding);
}

}  // namespace app
