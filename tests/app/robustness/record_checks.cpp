/*
 * Checks the shell's settings and records against fixed rules and gives one text line per broken
 * rule. A Faults object collects the lines, and each section function adds to it through need,
 * within or oneOf, so one call reports every broken rule it reaches. settingsFaults covers the
 * series settings and the task and view settings. recordFaults covers the series record, the
 * chains record, the required etalons, the pattern tuples and, in the results view, the agreement
 * of the chains with the shown series. shellFaults joins both lists into one string, which is
 * empty when everything holds.
 */
#include "tests/app/robustness/record_checks.h"

#include <initializer_list>

namespace testing_support {
namespace {

using app::etalonsCount;

// "[k]", built by appending: GCC 12 at -O2 and above takes "[" + std::to_string(k) (an insert at the front of
// the number's string) for an overlapping copy and stops a -Werror build with a false -Wrestrict.
template <class Index>
std::string subscript(Index k) {
  // Built in three appends, so subscript(12) gives "[12]".
  std::string text(1, '[');
  text += std::to_string(k);
  text += ']';
  return text;
}

// Collects the text of each broken rule; a failed check adds a line and does not stop the caller.
class Faults {
 public:
  void need(bool holds, const std::string& rule) {
    if (!holds) lines.push_back(rule);
  }
  // Both bounds are inclusive; within(120, 0, 100, "lostDataLevel") adds "lostDataLevel = 120
  // outside 0..100".
  template <class T>
  void within(T value, long long low, long long high, const std::string& name) {
    need(value >= low && value <= high, name + " = " + std::to_string(value) + " outside " +
                                            std::to_string(low) + ".." + std::to_string(high));
  }
  // Passes only when the value equals one of the listed values, so an empty list always adds a
  // line.
  template <class T>
  void oneOf(T value, std::initializer_list<long long> allowed, const std::string& name) {
    bool found = false;
    for (const long long a : allowed) found = found || value == a;
    need(found, name + " = " + std::to_string(value) + " is no allowed value");
  }
  std::vector<std::string> lines;
};

// The upper bound of wTmin is the current wTmax, so wTmin above wTmax is reported even when each
// lies in its own range.
void seriesSettings(Faults& f, const app::SeriesParameters& s) {
  f.within(s.seriesLength, app::etalonLength, 32767, "seriesLength");
  f.within(s.wTmin, 1, s.wTmax, "wTmin");
  f.within(s.wTmax, app::etalonLength, 65535, "wTmax");
  f.within(s.etalonNumber, 1, etalonsCount, "etalonNumber");
  f.within(s.savedEnergyCreate, 0, 100, "savedEnergyCreate");
  f.within(s.savedEnergyProcess, 0, 100, "savedEnergyProcess");
  f.within(s.noiseLevel, 0, 32767, "noiseLevel");
  f.within(s.lostDataLevel, 0, 100, "lostDataLevel");
}

void viewSettings(Faults& f, const app::Settings& s) {
  // The task type also admits 36 and 40, which the selected task does not.
  f.oneOf(s.task.taskType, {1, 2, 4, 36, 40, 64}, "taskType");
  f.oneOf(s.task.selectedTask, {1, 2, 4, 64}, "selectedTask");
  f.oneOf(s.task.seriesType, {1, 2, 4, 8, 16, 32, 36, 40}, "seriesType");
  f.need(s.task.chainsMaxSize > 0, "chainsMaxSize is 0");
  f.oneOf(s.view.viewMode, {app::VIEW_ETALONS, app::VIEW_RESULTS, app::VIEW_SUBSETS, app::VIEW_SERIES_PARAMS},
          "viewMode");
  f.oneOf(s.view.resultsView, {app::RESULTS_PROCESSING, app::RESULTS_STATISTICS}, "resultsView");
  f.within(s.drawing.tuplesHighlight, 0, 2, "tuplesHighlight");
  f.within(s.patternTuple.subsetEmployment, 1, 5, "subsetEmployment");
  f.within(s.patternTuple.subsetProceeding, 1, 2, "subsetProceeding");
  // The list indexes count from 1 up to their list's dwCount.
  f.within(s.lists.seriesLengthIndex, 1, app::seriesLengthValues.dwCount, "seriesLengthIndex");
  f.within(s.lists.noiseLevelIndex, 1, app::noiseLevelValues.dwCount, "noiseLevelIndex");
  f.within(s.lists.lostDataIndex, 1, app::lostDataValues.dwCount, "lostDataIndex");
}

void truePulses(Faults& f, const engine::SeriesHeader& h) {
  // Signed, so a pulse longer than the series gives a negative bound and every position fails
  // instead of the bound wrapping; 1200 samples and a pulse of 20 give 1180.
  const std::int32_t lastStart = static_cast<std::int32_t>(h.dwSeriesSize) - h.wImpulseSize;
  for (std::uint16_t k = 0; k < h.wImpulseQuantity; ++k) {
    const std::string at = subscript(k);
    f.within(h.lpEtalonNumbers[k], 1, etalonsCount, "lpEtalonNumbers" + at);
    f.within(h.lpPositions[k], 0, lastStart, "lpPositions" + at);
    // Begin and end are offsets inside one pulse: 0 <= begin <= end <= pulse size - 1.
    f.within(h.lpBegins[k], 0, h.lpEnds[k], "lpBegins" + at);
    f.within(h.lpEnds[k], h.lpBegins[k], h.wImpulseSize - 1, "lpEnds" + at);
  }
}

// The detected fields belong to the last search, which may have run on a longer series of the same record:
// they stay within the record's capacity, not necessarily within the current series.
void detectedPulses(Faults& f, const engine::SeriesHeader& h) {
  const std::int32_t lastStart = static_cast<std::int32_t>(h.dwMaxSeriesSize) - h.wImpulseSize;
  for (std::uint16_t k = 0; k < h.wEstQuantity; ++k) {
    const std::string at = subscript(k);
    // Detected etalon numbers may be 0, while true pulses start at 1.
    f.within(h.lpEstEtalonNumbers[k], 0, etalonsCount, "lpEstEtalonNumbers" + at);
    // Making a series marks every slot -1 until a search detects a pulse there.
    f.within(h.lpEstPositions[k], -1, lastStart, "lpEstPositions" + at);
  }
}

void seriesRecord(Faults& f, const engine::SeriesHeader& h) {
  // The counts are checked first, each against its capacity.
  f.within(h.dwSeriesSize, 0, h.dwMaxSeriesSize, "dwSeriesSize");
  f.within(h.wMaxPulses, 0, h.wMaxPulsesAlloc, "wMaxPulses");
  f.within(h.wImpulseQuantity, 0, h.wMaxPulsesAlloc, "wImpulseQuantity");
  f.within(h.wEstQuantity, 0, h.wMaxPulsesAlloc, "wEstQuantity");
  f.within(h.wTuplesQuantity, 0, h.wMaxPulsesAlloc, "wTuplesQuantity");
  f.within(h.wSelectedSubsetSize, 0, h.wMaxPulsesAlloc, "wSelectedSubsetSize");
  f.within(h.wSubsetsQuantity, 0, h.wMaxSubsets, "wSubsetsQuantity");
  f.within(h.wPulsesListSize, 0, h.wMaxPulsesList, "wPulsesListSize");
  // The arrays are walked only when every count fit and the data exists, so the loops below
  // indexed by those counts stay within the capacities; recordFaults calls this first, so the
  // lines can only be these count faults.
  if (!f.lines.empty() || h.lpPureData == nullptr) return;
  truePulses(f, h);
  detectedPulses(f, h);
  for (std::uint16_t k = 0; k < h.wSelectedSubsetSize; ++k) {
    f.within(h.lpSelectedSubset[k], 1, etalonsCount, "lpSelectedSubset[" + std::to_string(k) + "]");
  }
}

void chainsRecord(Faults& f, const engine::ChainsHeader& c) {
  f.within(c.wPretenders, 0, c.wMaxSize, "wPretenders");
  // When the pretender count is over its maximum, or there is no distance table, only that count
  // is checked.
  if (c.wPretenders > c.wMaxSize || c.distance == nullptr) return;
  for (std::uint16_t i = 0; i < c.wPretenders; ++i) {
    const std::string at = subscript(i);
    f.within(c.pulsesQuantity[i], 0, c.wMaxPulses, "pulsesQuantity" + at);
    // Bounded by both the stored count and wMaxPulses, so a count already reported as too large is
    // not followed past the list.
    for (std::int32_t k = 0; k < c.pulsesQuantity[i] && k < c.wMaxPulses; ++k) {
      f.within(c.pulsesList[i][k], 0, etalonsCount, "pulsesList" + at + subscript(k));
    }
  }
}

void documentRecords(Faults& f, const app::Document& d) {
  const app::RequiredEtalons& r = d.required;
  f.within(r.requiredCount, 0, r.requiredCapacity, "requiredCount");
  // Walks the list only when it exists, and never past the count or the capacity.
  for (std::uint16_t k = 0; r.requiredList != nullptr && k < r.requiredCount && k < r.requiredCapacity; ++k) {
    f.within(r.requiredList[k], 1, etalonsCount, "requiredList[" + std::to_string(k) + "]");
  }
  // Each flag must be 0 or 1.
  for (const std::uint16_t flag : r.requiredFlags) f.within(flag, 0, 1, "requiredFlags");
}

void patternTuples(Faults& f, const app::PatternTuples& p) {
  f.within(p.selectedSubsetCount, 0, p.subsetCapacity, "selectedSubsetCount");
  f.within(p.reservedSubsetsCount, 0, p.reservedSubsetsCapacity, "reservedSubsetsCount");
  // " Clear All " keeps the current number; the store of the tuples takes the last one for a number beyond.
  f.within(p.currentReservedSubset, 0, p.reservedSubsetsCapacity, "currentReservedSubset");
  for (std::int32_t k = 0; p.selectedSubset != nullptr && k < p.selectedSubsetCount; ++k) {
    f.within(p.selectedSubset[k], 1, etalonsCount, "selectedSubset[" + std::to_string(k) + "]");
  }
  // Each reserved subset's size must fit the subset capacity; skipped when there is no array of
  // sizes.
  for (std::int32_t i = 0; p.selectedSubsetArraySize != nullptr && i < p.reservedSubsetsCount; ++i) {
    f.within(p.selectedSubsetArraySize[i], 0, p.subsetCapacity, "selectedSubsetArraySize");
  }
}

// The results view shows one run: chains it shows were searched on the series it shows, so their best
// pretender is the series' detected pulses.
void chainsOfTheShownSeries(Faults& f, const app::Shell& shell) {
  const app::Document& d = shell.document;
  const app::ViewSettings& v = shell.settings.view;
  // Adds nothing unless both records exist and the results view shows processing rather than
  // statistics.
  if (d.lpSeriesHeader == nullptr || d.lpChainsHeader == nullptr) return;
  if (v.viewMode != app::VIEW_RESULTS || v.resultsView == app::RESULTS_STATISTICS) return;
  const engine::ChainsHeader& c = *d.lpChainsHeader;
  const engine::SeriesHeader& s = *d.lpSeriesHeader;
  // Pretender 0, the best, is the one compared; with no pretender there is nothing to compare.
  if (c.wPretenders == 0 || c.wMaxSize == 0 || c.distance == nullptr || c.pulsesList == nullptr) return;
  const std::int32_t k = c.pulsesQuantity[0];
  // The counts must match before the pulses are compared; a mismatch gives one line.
  if (k != s.wEstQuantity) {
    f.lines.push_back("the best pretender has " + std::to_string(k) + " pulses, the shown series " +
                      std::to_string(s.wEstQuantity) + " detected");
    return;
  }
  // Compares positions and etalon numbers pair by pair and reports only the first pulse that
  // differs.
  for (std::int32_t i = 0; i < k && i < c.wMaxPulses && i < s.wMaxPulsesAlloc; ++i) {
    if (c.positionsList[0][i] != s.lpEstPositions[i] || c.pulsesList[0][i] != s.lpEstEtalonNumbers[i]) {
      f.lines.push_back("pulse " + std::to_string(i) + " of the best pretender is not the shown series' " +
                        "detected pulse");
      return;
    }
  }
}

}  // namespace

std::vector<std::string> settingsFaults(const app::Settings& settings) {
  Faults f;
  seriesSettings(f, settings.series);
  viewSettings(f, settings);
  return f.lines;
}

std::vector<std::string> recordFaults(const app::Shell& shell) {
  Faults f;
  if (shell.document.lpSeriesHeader != nullptr) seriesRecord(f, *shell.document.lpSeriesHeader);
  if (shell.document.lpChainsHeader != nullptr) chainsRecord(f, *shell.document.lpChainsHeader);
  documentRecords(f, shell.document);
  patternTuples(f, shell.document.patternTuples);
  chainsOfTheShownSeries(f, shell);
  return f.lines;
}

std::string shellFaults(const app::Shell& shell) {
  std::string text;
  // Settings lines come before record lines, each ending in a newline.
  for (const std::vector<std::string>& lines : {settingsFaults(shell.settings), recordFaults(shell)}) {
    for (const std::string& line : lines) text += line + "\n";
  }
  return text;
}

}  // namespace testing_support
