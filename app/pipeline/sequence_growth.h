// Growing the etalon sequences before a command fills or reads more entries than they hold.
#pragma once

#include <cstdint>

namespace platform {
class Window;
}

namespace app {

struct EtalonSequences;

// Makes sequence hold at least count entries: the old entries are kept and the new ones take fill. When the
// larger array cannot be allocated, the old array and size stay, a message names the array, and the result
// is false; the command that asked ends there.
bool growSequence(platform::Window* owner, std::uint16_t*& sequence, std::uint16_t& size, std::uint16_t count,
                  std::uint16_t fill, const char* name);

bool growEtalonSequence(platform::Window* owner, EtalonSequences& sequences, std::uint16_t count,
                        std::int32_t pendingEtalonNumber);
bool growPendingSequence(platform::Window* owner, EtalonSequences& sequences, std::uint16_t count,
                         std::int32_t pendingEtalonNumber);

}  // namespace app
