// The location dialog of the statistical simulation: the range and step of the pulse counts, the noise
// levels and the number of repeats per grid point.
#include <algorithm>
#include <array>

#include "app/dialogs/dialog_fields.h"
#include "app/dialogs/dialog_handshake.h"
#include "app/dialogs/dialogs.h"
#include "engine/series_generation.h"
#include "resources/dialog_templates.h"

namespace app {
namespace {

using namespace resources;

enum FieldIndex : std::size_t { kFrom, kTo, kIncrement, kInitialLevel, kSteps, kNoiseIncrement, kRepeats };

// The pulse counts a series of the pending length and interval limits can hold, the ones the run accepts.
struct CountRange {
  std::int64_t low;
  std::int64_t high;
};

CountRange possibleCounts(const SeriesParameters& p) {
  const engine::PulseCountLimits counts = possiblePulseCounts(
      p.pendingSeriesLength, p.pendingTmin, p.pendingTmax, engine::SmallestPulseCount::kAtLeastOne);
  return {counts.wMinPulses, counts.wMaxPulses};
}

// The pulse range must not run backwards: "to" takes no count below lowestTo, the "from" typed with it.
std::array<NumberField, 7> gridFields(PulseCounts& pulses, SimulationGrid& grid, CountRange counts,
                                      std::int64_t lowestTo) {
  return {{
      {IDC_PULSES_FROM, "from", counts.low, counts.high, &pulses.pendingMinPulses, &pulses.pendingMinPulses},
      {IDC_PULSES_TO, "to", lowestTo, counts.high, &pulses.pendingMaxPulses, &pulses.pendingMaxPulses},
      {IDC_PULSES_INCREMENT, "incr.", 0, 65535, &grid.pulsesIncrement, &grid.pulsesIncrement},
      {IDC_NOISE_INITIAL_LEVEL, "Initial Level", 0, engine::kHighestNoiseLevel, &grid.noiseInitialLevel,
       &grid.noiseInitialLevel},
      {IDC_NOISE_STEPS, "Number of Steps in Simulation", 1, 65535, &grid.noiseSteps, &grid.noiseSteps},
      {IDC_NOISE_INCREMENT, "Noise Increment per Step", 0, engine::kHighestNoiseLevel, &grid.noiseIncrement,
       &grid.noiseIncrement},
      {IDC_REPEATS_NUMBER, "Number of Repeats", 1, 65535, &grid.repeatsNumber, &grid.repeatsNumber},
  }};
}

std::uint16_t within(std::uint16_t count, CountRange counts) {
  return static_cast<std::uint16_t>(std::min(std::max<std::int64_t>(count, counts.low), counts.high));
}

// The pending counts are shown as the series can hold them.
void setUp(platform::Dialog& dialog, Settings& s) {
  const CountRange counts = possibleCounts(s.series);
  std::uint16_t from = within(s.pulses.pendingMinPulses, counts);
  std::uint16_t to = within(s.pulses.pendingMaxPulses, counts);
  std::array<NumberField, 7> fields = gridFields(s.pulses, s.grid, counts, counts.low);
  fields[kFrom].shown = &from;
  fields[kTo].shown = &to;
  showFields(dialog, fields);
}

// The last noise level of the grid must still be a level. It names no field of its own; the increment is the
// step that carried it past the highest.
std::optional<Refusal> gridRefusal(const platform::Dialog&, std::span<const std::int32_t> values) {
  const std::int64_t lastLevel =
      values[kInitialLevel] + (std::int64_t{values[kSteps]} - 1) * values[kNoiseIncrement];
  if (lastLevel <= engine::kHighestNoiseLevel) return std::nullopt;
  return Refusal{IDC_NOISE_INCREMENT,
                 rangeRefusal("last noise level", lastLevel, 0, engine::kHighestNoiseLevel)};
}

}  // namespace

platform::DialogProcedure locationParamsDlgProc(platform::Window* owner, Settings& settings) {
  Settings* shell = &settings;
  const char* title = dialogTemplate(IDD_LOCATION_PARAMETERS).title.c_str();
  return handshakeProcedure(
      settings.view.dialogAccepted, [shell](platform::Dialog& dialog) { setUp(dialog, *shell); },
      [owner, title, shell](platform::Dialog& dialog) {
        const CountRange counts = possibleCounts(shell->series);
        // Fields are checked in table order, so a "from" outside the counts is refused before "to" is.
        const std::int64_t from = textToInteger(dialog.itemText(IDC_PULSES_FROM));
        return acceptFields(owner, title, dialog,
                            gridFields(shell->pulses, shell->grid, counts, std::max(counts.low, from)),
                            gridRefusal);
      });
}

}  // namespace app
