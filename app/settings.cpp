/*
 * Holds the shared settings and the rules derived from them. initialSettings reads the picked
 * value-list items into the requested copies and mirrors them into the applied ones. settings()
 * builds that object once, on its first call, and hands every caller the same object. The
 * pulse-count limits, the task remapping and the required-etalon list are computed only from the
 * values passed in.
 */
#include "app/settings.h"

namespace app {

std::uint32_t ValueList::valueAt(std::int32_t index) const {
  return dwValues[markedItem(index)];
}

// An index of 0 or 4 on a three-value list marks item 0, so valueAt stays within dwValues.
std::uint32_t ValueList::markedItem(std::int32_t index) const {
  if (index < 1 || static_cast<std::uint32_t>(index) > dwCount ||
      static_cast<std::size_t>(index) > dwValues.size()) {
    return 0;
  }
  return static_cast<std::uint32_t>(index - 1);
}

std::uint16_t SequenceRandom::next() {
  // Unsigned arithmetic wraps mod 2^32. Example: from state 1 the first call gives 2745024 >> 16 =
  // 41.
  state = state * 214013u + 2531011u;
  return static_cast<std::uint16_t>((state >> 16) & 0x7FFFu);
}

Settings initialSettings() {
  Settings s;
  SeriesParameters& p = s.series;
  p.requestedSeriesLength = seriesLengthValues.valueAt(s.lists.seriesLengthIndex);
  p.seriesLength = p.requestedSeriesLength;
  p.requestedNoiseLevel = static_cast<std::int16_t>(noiseLevelValues.valueAt(s.lists.noiseLevelIndex));
  p.noiseLevel = p.requestedNoiseLevel;
  p.requestedLostDataLevel = static_cast<std::int16_t>(lostDataValues.valueAt(s.lists.lostDataIndex));
  p.lostDataLevel = p.requestedLostDataLevel;
  p.requestedSavedEnergyCreate = savedEnergyFor(p.lostDataLevel);
  p.savedEnergyCreate = p.requestedSavedEnergyCreate;
  p.requestedSavedEnergyProcess = savedEnergyFor(p.lostDataLevel);
  p.savedEnergyProcess = p.requestedSavedEnergyProcess;
  p.etalonNumber = p.pendingEtalonNumber;
  return s;
}

Settings& settings() {
  static Settings value = initialSettings();
  return value;
}

std::uint16_t smallestPulseCount(std::uint32_t length, std::uint16_t tmax) {
  // A zero limit returns 0 instead of dividing by zero.
  if (tmax == 0) return 0;
  return static_cast<std::uint16_t>((length + etalonLength - 1u) / tmax);
}

std::uint16_t largestPulseCount(std::uint32_t length, std::uint16_t tmin) {
  if (tmin == 0) return 0;
  return static_cast<std::uint16_t>((length - etalonLength + tmin) / tmin);
}

std::uint16_t effectiveTask(std::uint16_t selectedTask, std::uint16_t seriesType) {
  const bool tupleSeries = seriesType == 36 || seriesType == 40;
  if (tupleSeries && selectedTask == 1) return 36;
  if (tupleSeries && selectedTask == 2) return 40;
  return selectedTask;
}

void rebuildRequiredList(RequiredEtalons& required) {
  required.requiredCount = 0;
  if (required.requiredList == nullptr) return;
  for (std::uint16_t i = 0; i < etalonsCount; ++i) {
    // Each flag equal to 1 adds its 1-based etalon number while capacity remains. Example: flags
    // 0, 1, 1 give the list 2, 3 and a count of 2.
    if (required.requiredFlags[i] != 1 || required.requiredCount >= required.requiredCapacity) continue;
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
