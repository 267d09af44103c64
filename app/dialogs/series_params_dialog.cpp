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

// Tmin may not pass Tmax, and the length with both limits must leave at least one possible pulse count.
// The second refusal names the length first, and the length is what sets how many pulses fit.
std::optional<Refusal> limitsRefusal(const platform::Dialog& dialog, std::span<const std::int32_t> values) {
  if (values[kTmin] > values[kTmax])
    return fieldRefusal(dialog, IDC_MIN_INTERVAL, "Min Length of Interval", 1, values[kTmax]);
  const auto length = static_cast<std::uint32_t>(values[kLength]);
  const auto tmin = static_cast<std::uint16_t>(values[kTmin]);
  const auto tmax = static_cast<std::uint16_t>(values[kTmax]);
  const engine::PulseCountLimits counts = possiblePulseCounts(length, tmin, tmax);
  const std::uint16_t smallest = counts.wMinPulses;
  const std::uint16_t largest = counts.wMaxPulses;
  if (smallest <= largest) return std::nullopt;
  return Refusal{IDC_SAMPLES_LENGTH, "Недопустимые параметры ряда!\nпри длине " + integerText(length) +
                                         ", wTmin " + integerText(tmin) + " и wTmax " + integerText(tmax) +
                                         " число импульсов должно быть от " + integerText(smallest) + " до " +
                                         integerText(largest)};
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
