#include "app/commands/create_series.h"

#include <algorithm>

#include "app/dialogs/dialogs.h"
#include "app/model/command_ids.h"
#include "app/pipeline/sequence_growth.h"
#include "app/settings/value_picks.h"
#include "engine/chains_header.h"
#include "resources/dialog_templates.h"

namespace app {
namespace {

// With no required etalon, etalon 1 becomes the only one, the current one and the sequence's first entry.
void requireSomeEtalon(Settings& s, Document& doc) {
  RequiredEtalons& r = doc.required;
  if (r.requiredCount != 0) return;
  if (r.requiredList != nullptr && r.requiredCapacity >= 1) {
    r.requiredCount = 1;
    r.requiredList[0] = 1;
  }
  if (doc.sequences.etalonSequence != nullptr && doc.sequences.etalonSequenceSize >= 1) {
    doc.sequences.etalonSequence[0] = 1;
  }
  s.series.etalonNumber = 1;
  r.requiredFlags[0] = 1;
}

// The current etalon must be a required one: the lowest required etalon takes its place.
void makeCurrentEtalonRequired(Settings& s, const RequiredEtalons& r) {
  const std::int32_t current = s.series.etalonNumber;
  if (current >= 1 && current <= etalonsCount && r.requiredFlags[current - 1] != 0) return;
  const auto lowest = std::find(r.requiredFlags.begin(), r.requiredFlags.end(), std::uint16_t{1});
  if (lowest != r.requiredFlags.end())
    s.series.etalonNumber = static_cast<std::int32_t>(lowest - r.requiredFlags.begin()) + 1;
}

// The pending sequence shows the current sequence, and past its end the pending etalon number. It is grown
// to hold what the structure dialog shows and reads and what the commit copies.
bool preparePendingSequence(platform::Window& window, const Settings& s, EtalonSequences& q) {
  const PulseCounts& c = s.pulses;
  const std::uint16_t needed = std::max({c.pendingMaxPulses, c.requestedPulses, q.etalonSequenceSize});
  if (!growPendingSequence(&window, q, needed, s.series.pendingEtalonNumber)) return false;
  for (std::uint16_t i = 0; i < q.pendingSequenceSize; ++i) {
    q.pendingSequence[i] = i < q.etalonSequenceSize
                               ? q.etalonSequence[i]
                               : static_cast<std::uint16_t>(s.series.pendingEtalonNumber);
  }
  return true;
}

void setPendingLimits(Settings& s) {
  PulseCounts& c = s.pulses;
  const SeriesParameters& p = s.series;
  // The structure dialog proposes counts a series can have: from 1.
  const engine::PulseCountLimits counts = possiblePulseCounts(
      p.pendingSeriesLength, p.pendingTmin, p.pendingTmax, engine::SmallestPulseCount::kAtLeastOne);
  c.pendingMinPulses = counts.wMinPulses;
  c.pendingMaxPulses = counts.wMaxPulses;
  c.requestedPulses = middlePulseCount(c.pendingMinPulses, c.pendingMaxPulses);
}

// The pending values become the requested and applied ones; the lost-data level and the requested saved
// energies stay.
void commitPendingValues(Settings& s) {
  SeriesParameters& p = s.series;
  PulseCounts& c = s.pulses;
  applyPendingLimits(p, c);
  p.etalonNumber = p.pendingEtalonNumber;
  c.requestedPulses = c.pendingPulses;
  p.requestedNoiseLevel = static_cast<std::int16_t>(p.pendingNoiseLevel);
}

void commitSequenceAndChains(platform::Window& window, Settings& s, Document& doc) {
  EtalonSequences& q = doc.sequences;
  std::copy_n(q.pendingSequence, q.etalonSequenceSize, q.etalonSequence);
  s.task.chainsMaxPulses = s.pulses.pendingMaxPulses;
  // A record that cannot be re-made has shown its message; the recording reports the missing record.
  doc.lpChainsHeader =
      engine::getChainsHeader(&window, s.task.chainsMaxSize, s.task.chainsMaxPulses, doc.lpChainsHeader);
}

void markForResults(Shell& shell) {
  FrameLayout& f = shell.frame;
  f.redrawSeriesLengthList = f.redrawNoiseLevelList = f.redrawLostDataList = 1;
  shell.settings.view.viewMode = VIEW_RESULTS;
  std::uint16_t& type = shell.settings.task.seriesType;
  if (type == SERIES_FIXED_WHOLE) type = SERIES_TYPED_FIXED_WHOLE;
  if (type == SERIES_UNFIXED_WHOLE) type = SERIES_TYPED_UNFIXED_WHOLE;
}

}  // namespace

void seriesParameters(Shell& shell, platform::Window& window) {
  Settings& s = shell.settings;
  requireSomeEtalon(s, shell.document);
  makeCurrentEtalonRequired(s, shell.document.required);
  // The etalon grid, the alphabet and the subset panel show the required etalons, and the dialog's loop
  // paints.
  repaintChangesSoFar(shell, window);
  s.view.dialogAccepted = 0;
  window.runDialog(resources::dialogTemplate(resources::IDD_CREATE_SERIES_PARAMS),
                   createSeriesParamsDlgProc(&window, s));
}

void createSeries(Shell& shell, platform::Window& window) {
  Settings& s = shell.settings;
  Document& doc = shell.document;
  PulseCounts& c = s.pulses;
  window.sendCommand(CM_SERIES_PARAMETERS);
  if (s.view.dialogAccepted == 0) return;
  c.savedRequestedPulses = c.requestedPulses;
  setPendingLimits(s);
  if (!preparePendingSequence(window, s, doc.sequences)) {
    c.requestedPulses = c.savedRequestedPulses;
    return;
  }
  s.view.dialogAccepted = 0;
  window.runDialog(resources::dialogTemplate(resources::IDD_CREATE_SERIES_STRUCTURE),
                   createSeriesStructureDlgProc(&window, s, doc.sequences));
  c.pendingPulses = pulseCountInLimits(c.pendingPulses, c.pendingMinPulses, c.pendingMaxPulses);
  // Cancel, or a sequence that cannot be grown for the commit, drops the values of both dialogs.
  if (s.view.dialogAccepted == 0 ||
      !growEtalonSequence(&window, doc.sequences, c.pendingMaxPulses, s.series.pendingEtalonNumber)) {
    c.requestedPulses = c.savedRequestedPulses;
    return;
  }
  commitPendingValues(s);
  commitSequenceAndChains(window, s, doc);
  markForResults(shell);
  window.sendCommand(CM_MAKE_SERIES);
}

}  // namespace app
