// The series-parameters dialog: series length, the interval limits Tmin and Tmax, the etalon number and the
// two saved-energy levels, shown from the applied values and left in the pending copies on OK.
#include <array>

#include "app/dialogs/dialog_fields.h"
#include "app/dialogs/dialog_handshake.h"
#include "app/dialogs/dialogs.h"
#include "engine/series_limits.h"
#include "resources/dialog_templates.h"

namespace app {
namespace {

using namespace resources;

enum FieldIndex : std::size_t { kLength, kTmin, kTmax, kEtalon, kCreateEnergy, kProcessEnergy };

std::array<NumberField, 6> seriesFields(SeriesParameters& p) {
  return {{
      {IDC_SAMPLES_LENGTH, "Samples Length", etalonLength, engine::kLongestSeries, &p.seriesLength,
       &p.pendingSeriesLength},
      {IDC_MIN_INTERVAL, "Min Length of Interval", 1, 65535, &p.wTmin, &p.pendingTmin},
      {IDC_MAX_INTERVAL, "Max Length of Interval", etalonLength, 65535, &p.wTmax, &p.pendingTmax},
      {IDC_ETALON_NUMBER, "Etalon Number", 1, etalonsCount, &p.etalonNumber, &p.pendingEtalonNumber},
      {IDC_CREATE_ENERGY, "Saved Energy Level for creating series", 0, 100, &p.savedEnergyCreate,
       &p.pendingSavedEnergyCreate},
      {IDC_PROCESS_ENERGY, "Saved Energy Level for processing series", 0, 100, &p.savedEnergyProcess,
       &p.pendingSavedEnergyProcess},
  }};
}

bool leavesAPulseCount(std::uint32_t length, std::uint16_t tmin, std::uint16_t tmax) {
  const engine::PulseCountLimits counts =
      possiblePulseCounts(length, tmin, tmax, engine::SmallestPulseCount::kAtLeastOne);
  return counts.wMinPulses <= counts.wMaxPulses;
}

struct LengthRun {
  std::uint32_t low;
  std::uint32_t high;
};

// The lengths that leave a pulse count come in runs, one per count, joined where they meet; the shortest
// length, one etalon, always leaves one pulse. A refused length lies between two runs: the refusal names
// the run above it, where longer series go on to fit, or the one below when none above is short enough.
LengthRun acceptedLengthsNear(std::uint32_t refused, std::uint16_t tmin, std::uint16_t tmax) {
  const auto fits = [tmin, tmax](std::uint32_t length) { return leavesAPulseCount(length, tmin, tmax); };
  std::uint32_t low = refused + 1;
  while (low <= engine::kLongestSeries && !fits(low)) ++low;
  if (low <= engine::kLongestSeries) {
    std::uint32_t high = low;
    while (high < engine::kLongestSeries && fits(high + 1)) ++high;
    return {low, high};
  }
  std::uint32_t high = refused - 1;
  while (high > etalonLength && !fits(high)) --high;
  low = high;
  while (low > etalonLength && fits(low - 1)) --low;
  return {low, high};
}

// Tmin may not pass Tmax, and the length with both limits must leave at least one possible pulse count
// (the smallest raised to 1, as a series is made). The second refusal names the length, which is what sets
// how many pulses fit.
std::optional<Refusal> limitsRefusal(const platform::Dialog& dialog, std::span<const std::int32_t> values) {
  if (values[kTmin] > values[kTmax])
    return fieldRefusal(dialog, IDC_MIN_INTERVAL, "Min Length of Interval", 1, values[kTmax]);
  const auto length = static_cast<std::uint32_t>(values[kLength]);
  const auto tmin = static_cast<std::uint16_t>(values[kTmin]);
  const auto tmax = static_cast<std::uint16_t>(values[kTmax]);
  if (leavesAPulseCount(length, tmin, tmax)) return std::nullopt;
  const LengthRun accepted = acceptedLengthsNear(length, tmin, tmax);
  return fieldRefusal(dialog, IDC_SAMPLES_LENGTH, "Samples Length", accepted.low, accepted.high);
}

}  // namespace

platform::DialogProcedure createSeriesParamsDlgProc(platform::Window* owner, Settings& settings) {
  SeriesParameters* series = &settings.series;
  const char* title = dialogTemplate(IDD_CREATE_SERIES_PARAMS).title.c_str();
  return handshakeProcedure(
      settings.view.dialogAccepted,
      [series](platform::Dialog& dialog) { showFields(dialog, seriesFields(*series)); },
      [owner, title, series](platform::Dialog& dialog) {
        return acceptFields(owner, title, dialog, seriesFields(*series), limitsRefusal);
      });
}

}  // namespace app
