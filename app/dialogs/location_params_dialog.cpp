// The location dialog of the statistical simulation: the range and step of the pulse counts, the noise
// levels and the number of repeats per grid point.
#include <array>

#include "app/dialogs/dialog_fields.h"
#include "app/dialogs/dialog_handshake.h"
#include "app/dialogs/dialogs.h"
#include "resources/dialog_templates.h"

namespace app {
namespace {

using namespace resources;

// Noise levels are signed 16-bit standard deviations.
constexpr std::int64_t kHighestNoiseLevel = 32767;

enum FieldIndex : std::size_t { kFrom, kTo, kIncrement, kInitialLevel, kSteps, kNoiseIncrement, kRepeats };

std::array<NumberField, 7> gridFields(PulseCounts& pulses, SimulationGrid& grid) {
  return {{
      {IDC_PULSES_FROM, "from", 1, 65535, &pulses.pendingMinPulses, &pulses.pendingMinPulses},
      {IDC_PULSES_TO, "to", 1, 65535, &pulses.pendingMaxPulses, &pulses.pendingMaxPulses},
      {IDC_PULSES_INCREMENT, "incr.", 0, 65535, &grid.pulsesIncrement, &grid.pulsesIncrement},
      {IDC_NOISE_INITIAL_LEVEL, "Initial Level", 0, kHighestNoiseLevel, &grid.noiseInitialLevel,
       &grid.noiseInitialLevel},
      {IDC_NOISE_STEPS, "Number of Steps in Simulation", 1, 65535, &grid.noiseSteps, &grid.noiseSteps},
      {IDC_NOISE_INCREMENT, "Noise Increment per Step", 0, kHighestNoiseLevel, &grid.noiseIncrement,
       &grid.noiseIncrement},
      {IDC_REPEATS_NUMBER, "Number of Repeats", 1, 65535, &grid.repeatsNumber, &grid.repeatsNumber},
  }};
}

// The pulse range must not run backwards, and the last noise level of the grid must still be a level.
bool gridRefused(platform::Window* owner, const char* title, std::span<const std::int32_t> values) {
  if (values[kTo] < values[kFrom]) {
    refuse(owner, title, rangeRefusal("to", values[kTo], values[kFrom], 65535));
    return true;
  }
  const std::int64_t lastLevel =
      values[kInitialLevel] + (std::int64_t{values[kSteps]} - 1) * values[kNoiseIncrement];
  if (lastLevel <= kHighestNoiseLevel) return false;
  refuse(owner, title, rangeRefusal("last noise level", lastLevel, 0, kHighestNoiseLevel));
  return true;
}

}  // namespace

platform::DialogProcedure locationParamsDlgProc(platform::Window* owner, Settings& settings) {
  Settings* shell = &settings;
  const char* title = dialogTemplate(IDD_LOCATION_PARAMETERS).title.c_str();
  return handshakeProcedure(
      settings.view.dialogAccepted,
      [shell](platform::Dialog& dialog) { showFields(dialog, gridFields(shell->pulses, shell->grid)); },
      [owner, title, shell](platform::Dialog& dialog) {
        return acceptFields(owner, title, dialog, gridFields(shell->pulses, shell->grid),
                            [owner, title](std::span<const std::int32_t> values) {
                              return gridRefused(owner, title, values);
                            });
      });
}

}  // namespace app
