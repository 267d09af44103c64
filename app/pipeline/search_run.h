// Running the chosen search on the current series.
#pragma once

#include "app/pipeline/search_choice.h"
#include "engine/chains_header.h"
#include "engine/debug_repeat.h"
#include "engine/pulse_header.h"
#include "engine/series_header.h"

namespace platform {
class Window;
}

namespace app {

// What every search takes besides its candidates.
struct SearchInputs {
  platform::Window* owner = nullptr;
  const engine::PulseHeader* etalons = nullptr;
  std::uint16_t Tmin = 0;
  std::uint16_t Tmax = 0;
  std::uint16_t savedEnergyProcess = 0;
  engine::ChainsHeader* chains = nullptr;
  engine::SeriesHeader* series = nullptr;
};

// Runs the search with its candidates. The processing stage does not look at what a search returns: a search
// that fails has shown its own message.
void runSearch(Search search, const Candidates& candidates, const SearchInputs& in,
               engine::DebugRepeat& debugRepeat);

}  // namespace app
