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

std::uint16_t smallestPulseCount(std::uint32_t length, std::uint16_t tmax) {
  if (tmax == 0) return 0;
  return static_cast<std::uint16_t>((length + etalonLength - 1u) / tmax);
}

std::uint16_t largestPulseCount(std::uint32_t length, std::uint16_t tmin) {
  if (tmin == 0) return 0;
  return static_cast<std::uint16_t>((length - etalonLength + tmin) / tmin);
}

}  // namespace app
