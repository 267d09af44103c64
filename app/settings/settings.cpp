/*
 * Steps the etalon-sequence generator and builds the first settings by taking the list picks and
 * applying them. It also derives pulse-count limits, returning the empty range 1 to 0 when a
 * duration limit is zero.
 */
#include "app/settings/settings.h"

#include "app/settings/value_picks.h"

namespace app {

std::uint16_t SequenceRandom::next() {
  state = state * 214013u + 2531011u;
  return static_cast<std::uint16_t>((state >> 16) & 0x7FFFu);
}

Settings initialSettings() {
  Settings s;
  takeListPicks(s.lists, s.series);
  applyRequestedParameters(s.series);
  s.series.etalonNumber = s.series.pendingEtalonNumber;
  return s;
}

engine::PulseCountLimits possiblePulseCounts(std::uint32_t length, std::uint16_t tmin, std::uint16_t tmax,
                                             engine::SmallestPulseCount smallest) {
  if (tmin == 0 || tmax == 0) return engine::PulseCountLimits{1, 0};
  return engine::pulseCountLimits(etalonLength, tmin, tmax, length, smallest);
}

}  // namespace app
