/*
 * Checks a simulation grid record and its series settings before a run, giving back the first
 * fault as a refusal text with its caption, or an empty text when every check passes.
 * simulationGridFault calls the private checks in a fixed order and stops at the first non-empty
 * refusal: series presence, repeats, required list, series making, pulse counts and then tuples.
 * The required list must pass before the series check, because that check and the pulse-count
 * limits both index the etalons by the first required number. followsPatternTuple and
 * recognisesStoredTuples decide which tuple checks apply for a series type and task.
 */
#include "simulation/simulation_grid.h"

#include <string>

#include "engine/kinds.h"
#include "engine/series_limits.h"
#include "platform/text_format.h"

namespace simulation {
namespace {

constexpr const char* kGridCaption = "statCutoffQuarnel";
constexpr const char* kGridFaultTitle = "Недопустимая сетка моделирования!\n";
constexpr const char* kSubsetCaption = " About selectedSubset ";
constexpr std::uint32_t kMostRepeats = 65535;  // the per-grid-point count is kept to 16 bits

// The refusal text is the grid fault title followed by the engine's out-of-range line for the
// field, shown under the grid caption.
GridRefusal outOfRange(const char* field, long long value, long long low, long long high) {
  return {kGridFaultTitle + engine::outOfRangeLine(field, value, low, high), kGridCaption};
}

// Both bounds are inclusive: outside(1, 1, 65535) is false, while outside(0, 1, 65535) is true.
bool outside(long long value, long long low, long long high) {
  return value < low || value > high;
}

// Entries are 1-based etalon numbers. With etalonCount 5 and list {2, 6}, entry 1 fails and the
// refusal names requiredList[1] against 1..5. An empty or null list is reported as requiredCount
// out of 1..etalonCount.
GridRefusal listFault(std::uint16_t etalonCount, std::uint16_t n, const std::uint16_t* list) {
  if (n == 0 || list == nullptr) return outOfRange("requiredCount", n, 1, etalonCount);
  for (std::uint16_t i = 0; i < n; ++i) {
    if (outside(list[i], 1, etalonCount)) {
      const std::string field = platform::formatted<31>("requiredList[%u]", static_cast<unsigned>(i));
      return outOfRange(field.c_str(), list[i], 1, etalonCount);
    }
  }
  return {};
}

// The series are cut from the first required etalon's length with the series' own length and spacing; the
// run's etalon sequence does not exist yet, so the required list stands in for it. Recognition makes its
// series without the pattern tuple, so its start position is not asked for.
GridRefusal seriesFault(std::uint16_t etalonCount, const engine::PulseHeader* etalons,
                        const std::uint16_t* list, std::uint16_t task, const engine::SeriesHeader& series) {
  // Only the tasks other than detection and recognition pass the series as the inserting record,
  // so only they have the pattern placement checked.
  const engine::SeriesHeader* inserting =
      task == engine::TASK_DETECTION || task == engine::TASK_RECOGNITION ? nullptr : &series;
  // list[0] is read only after listFault has passed. With no etalons, length 0 goes to the maker,
  // which judges it.
  const std::uint16_t L = etalons == nullptr ? 0 : etalons[list[0] - 1].wSize;
  std::string text = engine::seriesMakingFault(etalonCount, etalons, L, series.wMinInterval,
                                               series.wMaxInterval, series.dwSeriesSize, list, inserting);
  return {std::move(text), kGridCaption};
}

GridRefusal countsFault(const RestoreErrorHeader& record, const engine::PulseCountLimits& limits) {
  // Zero counts are refused before the loop, so the loop reads wPulseValues only up to
  // wVariousPulses entries.
  if (record.wVariousPulses == 0) return outOfRange("wVariousPulses", 0, 1, 65535);
  if (record.wNoiseLevels == 0) return outOfRange("wNoiseLevels", 0, 1, 65535);
  for (std::uint16_t j = 0; j < record.wVariousPulses; ++j) {
    // Each pulse count must lie within the limits the engine derives for the series as sized.
    // Noise levels are only required to be non-zero, not range-checked.
    if (outside(record.wPulseValues[j], limits.wMinPulses, limits.wMaxPulses)) {
      const std::string field = platform::formatted<31>("wPulseValues[%u]", static_cast<unsigned>(j));
      return outOfRange(field.c_str(), record.wPulseValues[j], limits.wMinPulses, limits.wMaxPulses);
    }
  }
  return {};
}

GridRefusal tuplesFault(std::uint16_t seriesType, std::uint16_t task, const engine::SeriesHeader& series) {
  // A tuple series or tuple detection needs a non-empty pattern tuple. Its refusal has its own
  // text and caption, without the grid title.
  if (followsPatternTuple(seriesType, task) && series.wSelectedSubsetSize == 0) {
    return {"Error: selected Subset is absence!", kSubsetCaption};
  }
  if (recognisesStoredTuples(task)) {
    // Without both stored arrays the upper bound drops to 0, so any wSubsetsQuantity, even 1, is
    // refused as outside 1..0.
    const bool stored = series.selectedSubsetSize != nullptr && series.selectedSubsetList != nullptr;
    const std::uint16_t most = stored ? series.wMaxSubsets : 0;
    if (outside(series.wSubsetsQuantity, 1, most)) {
      return outOfRange("wSubsetsQuantity", series.wSubsetsQuantity, 1, most);
    }
  }
  return {};
}

}  // namespace

bool followsPatternTuple(std::uint16_t seriesType, std::uint16_t task) {
  return engine::isTupleSeries(seriesType) || task == engine::TASK_TUPLE_DETECTION;
}

bool recognisesStoredTuples(std::uint16_t task) {
  return task == engine::TASK_TUPLE_RECOGNITION;
}

GridRefusal simulationGridFault(const RestoreErrorHeader& record, std::uint16_t etalonCount,
                                const engine::PulseHeader* etalons, std::uint16_t n,
                                const std::uint16_t* requiredList, std::uint16_t seriesType,
                                std::uint16_t task, const engine::SeriesHeader* series) {
  if (series == nullptr) return {kGridFaultTitle + std::string("нет записи ряда\n"), kGridCaption};
  if (outside(record.repeats, 1, kMostRepeats)) return outOfRange("repeats", record.repeats, 1, kMostRepeats);
  GridRefusal refusal = listFault(etalonCount, n, requiredList);
  // The series check runs only when the list passed, since it reads requiredList[0].
  if (refusal.text.empty()) refusal = seriesFault(etalonCount, etalons, requiredList, task, *series);
  if (!refusal.text.empty()) return refusal;
  // The limits are computed only after the list and series checks pass, from the first required
  // etalon's length and the series spacing and size.
  const engine::PulseCountLimits limits = engine::pulseCountLimits(
      etalons[requiredList[0] - 1].wSize, series->wMinInterval, series->wMaxInterval, series->dwSeriesSize);
  refusal = countsFault(record, limits);
  if (refusal.text.empty()) refusal = tuplesFault(seriesType, task, *series);
  return refusal;
}

}  // namespace simulation
