/*
 * Keeps the required-etalon list in step with the per-etalon flags: the list holds the 1-based
 * numbers of flagged etalons in ascending order up to the capacity, and the count is either stored
 * or returned.
 */
#include "app/model/document.h"

namespace app {

void rebuildRequiredList(RequiredEtalons& required) {
  required.requiredCount = writeRequiredList(required);
}

std::uint16_t writeRequiredList(RequiredEtalons& required) {
  std::uint16_t n = 0;
  if (required.requiredList == nullptr) return n;
  for (std::uint16_t i = 0; i < etalonsCount; ++i) {
    // Only a flag of exactly 1 counts, and etalons past the capacity are skipped: capacity 2 with
    // etalons 1, 4 and 7 flagged gives 1, 4.
    if (required.requiredFlags[i] != 1 || n >= required.requiredCapacity) continue;
    required.requiredList[n++] = static_cast<std::uint16_t>(i + 1);
  }
  return n;
}

std::uint16_t requiredFlagCount(const RequiredEtalons& required) {
  std::uint16_t count = 0;
  for (std::uint16_t flag : required.requiredFlags)
    count = static_cast<std::uint16_t>(count + (flag == 1 ? 1 : 0));
  return count;
}

}  // namespace app
