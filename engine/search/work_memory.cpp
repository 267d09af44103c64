/*
 * Backs the carving scheme with the failure message, a row carver, and allocation of a block
 * rounded up to whole max_align_t units.
 */
#include "engine/search/work_memory.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "platform/allocation.h"
#include "platform/message_box.h"

namespace engine::search {

void reportWorkMemoryFailure(platform::Window* owner, const char* name) {
  const std::string text = std::string("Нет памяти для ") + name + "!";
  platform::messageBox(owner, text, nullptr, platform::kMessageOk);
}

void carveRows(WorkCarver& carver, std::int32_t** rows, std::uint64_t count, std::uint64_t length) {
  for (std::uint64_t r = 0; r < count; ++r) {
    std::int32_t* row = carver.take<std::int32_t>(length);
    if (row != nullptr) rows[r] = row;
  }
}

void* allocateWork(std::uint64_t bytes, bool zeroed) {
  // Blocks of max_align_t keep every carved array aligned.
  const std::uint64_t units = (bytes + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t);
  // Clamping to one unit past the cap keeps the count within size_t, while a request above the cap
  // still asks for more than the cap.
  const std::uint64_t limit = platform::kAllocationCap / sizeof(std::max_align_t) + 1;
  return platform::allocateArray<std::max_align_t>(static_cast<std::size_t>(std::min(units, limit)), zeroed);
}

void releaseWork(void* block) {
  platform::release(static_cast<std::max_align_t*>(block));
}

}  // namespace engine::search
