// The series-structure dialog: the pulse count, the etalon of each pulse and the noise level of a series of
// the user's own making, left in the pending copies on OK.
#include <algorithm>
#include <span>

#include "app/dialogs/dialog_fields.h"
#include "app/dialogs/dialog_handshake.h"
#include "app/dialogs/dialogs.h"
#include "engine/series_generation.h"
#include "resources/dialog_templates.h"

namespace app {
namespace {

using namespace resources;

// The count and the entries keep the low 16 bits of what was typed; the command's clamp into the shown
// range and the series maker's repair of etalon numbers then act on that value.
std::uint16_t low16(std::int32_t value) {
  return static_cast<std::uint16_t>(value);
}

// The entries the dialog shows and reads: the count shown at opening, never more than the array holds.
std::span<std::uint16_t> shownSequence(const EtalonSequences& sequences, std::uint16_t count) {
  if (sequences.pendingSequence == nullptr) return {};
  return {sequences.pendingSequence, std::min(count, sequences.pendingSequenceSize)};
}

void setUp(platform::Dialog& dialog, const Settings& settings, std::span<const std::uint16_t> sequence) {
  const PulseCounts& pulses = settings.pulses;
  dialog.setItemText(IDC_PULSES_RANGE_TEXT, "Number of Pulses in Series (from " +
                                                integerText(pulses.pendingMinPulses) + " to " +
                                                integerText(pulses.pendingMaxPulses) + ")");
  dialog.setItemText(IDC_PULSES_NUMBER, integerText(pulses.requestedPulses));
  dialog.setItemText(IDC_SEQUENCE_RANGE_TEXT,
                     "Sequence of Etalons in Series (values from 1 to " + integerText(etalonsCount) + ")");
  dialog.setItemText(IDC_ETALON_SEQUENCE, listText(sequence));
  dialog.setItemText(IDC_NOISE_LEVEL, integerText(settings.series.noiseLevel));
}

bool accept(platform::Window* owner, platform::Dialog& dialog, Settings& settings,
            std::span<std::uint16_t> sequence) {
  const std::int32_t noise = textToInteger(dialog.itemText(IDC_NOISE_LEVEL));
  if (noise < 0 || noise > engine::kHighestNoiseLevel) {
    refuse(owner, dialogTemplate(IDD_CREATE_SERIES_STRUCTURE).title.c_str(), dialog,
           fieldRefusal(dialog, IDC_NOISE_LEVEL, "Noise Level", 0, engine::kHighestNoiseLevel));
    return false;
  }
  settings.pulses.pendingPulses = low16(textToInteger(dialog.itemText(IDC_PULSES_NUMBER)));
  // The list is read whole: a long sequence must not lose its tail to the read limit.
  const std::vector<std::int32_t> entries =
      readListText(wholeText(dialog, IDC_ETALON_SEQUENCE), sequence.size());
  std::transform(entries.begin(), entries.end(), sequence.begin(), low16);
  settings.series.pendingNoiseLevel = static_cast<std::uint16_t>(noise);
  return true;
}

}  // namespace

platform::DialogProcedure createSeriesStructureDlgProc(platform::Window* owner, Settings& settings,
                                                       EtalonSequences& sequences) {
  Settings* shell = &settings;
  EtalonSequences* arrays = &sequences;
  // The dialog is modal and leaves requestedPulses alone, so OK reads the count that was shown at opening,
  // whatever count is typed.
  return handshakeProcedure(
      settings.view.dialogAccepted,
      [shell, arrays](platform::Dialog& dialog) {
        setUp(dialog, *shell, shownSequence(*arrays, shell->pulses.requestedPulses));
      },
      [owner, shell, arrays](platform::Dialog& dialog) {
        return accept(owner, dialog, *shell, shownSequence(*arrays, shell->pulses.requestedPulses));
      });
}

}  // namespace app
