/*
 * Keeps the required etalon list in step with its flags; only a flag of exactly 1 marks an etalon
 * as required.
 */
#include "app/shell/document.h"

namespace app {

void rebuildRequiredList(RequiredEtalons& required) {
  required.requiredCount = 0;
  if (required.requiredList == nullptr) return;
  for (std::uint16_t i = 0; i < etalonsCount; ++i) {
    // Past the capacity, further set flags are skipped and not counted.
    if (required.requiredFlags[i] != 1 || required.requiredCount >= required.requiredCapacity) continue;
    // Numbers are 1-based: with flags 0 and 2 set, the list is 1, 3.
    required.requiredList[required.requiredCount++] = static_cast<std::uint16_t>(i + 1);
  }
}

std::uint16_t requiredFlagCount(const RequiredEtalons& required) {
  std::uint16_t count = 0;
  for (std::uint16_t flag : required.requiredFlags)
    count = static_cast<std::uint16_t>(count + (flag == 1 ? 1 : 0));
  return count;
}

}  // namespace app
