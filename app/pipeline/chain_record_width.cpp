/*
 * Re-makes a chain record that is narrower than the pulses a series can hold.
 */
#include "app/pipeline/chain_record_width.h"

#include "app/settings/settings.h"

namespace app {

bool widenChainRecordToHold(platform::Window& window, TaskSettings& task, engine::ChainsHeader*& chains,
                            std::uint16_t pulses) {
  // A record 40 wide with pulses 55 is re-made 55 wide; a null record stays null, giving false.
  if (chains != nullptr && chains->wMaxPulses < pulses) {
    task.chainsMaxPulses = pulses;
    chains = engine::getChainsHeader(&window, task.chainsMaxSize, task.chainsMaxPulses, chains);
  }
  return chains != nullptr;
}

}  // namespace app
