// Keeping the window's chain record wide enough for the searches that write into it.
#pragma once

#include <cstdint>

#include "engine/chains_header.h"

namespace platform {
class Window;
}

namespace app {

struct TaskSettings;

// A search writes up to its series' wMaxPulses entries into each pretender row, while the record keeps the
// width it was made with; a Tmin lowered since raises that count above it. Widens a record narrower than
// `pulses` to that width, which chainsMaxPulses takes too; a record that cannot be re-made has shown its
// message and is none afterwards. Returns whether there is a record.
bool widenChainRecordToHold(platform::Window& window, TaskSettings& task, engine::ChainsHeader*& chains,
                            std::uint16_t pulses);

}  // namespace app
