// The settings of a run: series parameters in their requested, pending and applied copies, pulse counts,
// task and series type, views, drawing, pattern-tuple and simulation settings, and the picked indexes of the
// value lists.
//
// The shell owns one set of settings. The structs start at the compiled-in values; the static
// initialisation derives the first requested and applied values from the value lists, window creation sets
// them again, and from then on commands, dialogs and clicks change them. The required etalons and the etalon
// sequences are arrays of the document (app/model/document.h).
#pragma once

#include <array>
#include <cstdint>

#include "app/settings/kinds.h"
#include "app/settings/value_lists.h"
#include "engine/debug_repeat.h"
#include "engine/pulse_header.h"
#include "engine/series_limits.h"

namespace app {

// Fixed values of the etalon table, never written.
constexpr std::uint16_t etalonsCount = engine::kEtalonCount;
constexpr std::uint16_t etalonLength = engine::kEtalonLength;
constexpr std::int16_t etalonAmplitude = engine::kEtalonAmplitude;

// Series parameters in their requested, pending and applied copies.
struct SeriesParameters {
  std::uint32_t requestedSeriesLength = 0;
  std::uint32_t pendingSeriesLength = 0;
  std::uint32_t seriesLength = 0;
  std::int16_t requestedNoiseLevel = 0;
  std::uint16_t pendingNoiseLevel = 0;
  std::int16_t noiseLevel = 0;
  std::int16_t requestedLostDataLevel = 0;
  std::int16_t lostDataLevel = 0;
  std::uint16_t requestedSavedEnergyCreate = 0;
  std::uint16_t pendingSavedEnergyCreate = 0;
  std::uint16_t savedEnergyCreate = 0;
  std::uint16_t requestedSavedEnergyProcess = 0;
  std::uint16_t pendingSavedEnergyProcess = 0;
  std::uint16_t savedEnergyProcess = 0;
  std::uint16_t wTmin = 40;
  std::uint16_t pendingTmin = 0;
  std::uint16_t wTmax = 181;
  std::uint16_t pendingTmax = 0;
  std::int32_t etalonNumber = 0;
  std::int32_t pendingEtalonNumber = 1;

  friend bool operator==(const SeriesParameters&, const SeriesParameters&) = default;
};

// Pulse counts; the etalon sequences they size are the document's.
struct PulseCounts {
  std::uint16_t requestedPulses = 40;
  std::uint16_t pendingPulses = 40;
  std::uint16_t savedRequestedPulses = 0;
  std::uint16_t seriesPulses = 40;
  std::uint16_t minPulses = 0;
  std::uint16_t maxPulses = 0;
  std::uint16_t pendingMinPulses = 0;
  std::uint16_t pendingMaxPulses = 0;

  friend bool operator==(const PulseCounts&, const PulseCounts&) = default;
};

// Task, series type and the size of the main chain record.
struct TaskSettings {
  std::uint16_t selectedTask = TASK_JOINT_DETECTION;
  std::uint16_t taskType = TASK_JOINT_DETECTION;
  std::uint16_t seriesType = SERIES_UNFIXED_CUTOFFS;
  std::uint16_t chainsMaxSize = 10;
  std::uint16_t chainsMaxPulses = 0;
};

// View modes of the main window.
constexpr std::int32_t VIEW_ETALONS = 5;
constexpr std::int32_t VIEW_RESULTS = 6;
constexpr std::int32_t VIEW_SUBSETS = 9;
constexpr std::int32_t VIEW_SERIES_PARAMS = 10;
// Values of resultsView.
constexpr std::uint16_t RESULTS_PROCESSING = 1;
constexpr std::uint16_t RESULTS_STATISTICS = 2;

// What the window shows, the run flags and the dialog handshake. debugRepeat is handed to the tuple
// searches, which show their traces while it is set and clear it.
struct ViewSettings {
  std::int32_t viewMode = VIEW_ETALONS;
  std::uint16_t resultsView = RESULTS_PROCESSING;
  std::int32_t typeMoreDetails = 0;
  engine::DebugRepeat debugRepeat;
  std::int32_t dialogAccepted = 0;
  std::int32_t previousEtalonNumber = 0;
};

// Values of tuplesHighlight.
constexpr std::uint16_t TUPLES_HIGHLIGHT_NONE = 0;
constexpr std::uint16_t TUPLES_HIGHLIGHT_FRAME = 1;
constexpr std::uint16_t TUPLES_HIGHLIGHT_BACKGROUND = 2;

struct DrawingSettings {
  std::int32_t highlightDetectedPulses = 0;
  std::int32_t shadedOriginalPulses = 1;
  std::uint16_t tuplesHighlight = TUPLES_HIGHLIGHT_BACKGROUND;
  std::int32_t specialGraphSize = 0;
  std::int32_t frameGraphFields = 1;

  friend bool operator==(const DrawingSettings&, const DrawingSettings&) = default;
};

// Values of handlingCase: the error measure the statistics view shows.
constexpr std::int32_t HANDLING_RESTORING_ERROR = 1;
constexpr std::int32_t HANDLING_DETECTION_ERROR = 2;
constexpr std::int32_t HANDLING_RECOGNITION_ERROR = 3;
// Values of viewCase; any value but componentwise shows the summary.
constexpr std::int32_t VIEWCASE_COMPONENTWISE = 1;
constexpr std::int32_t VIEWCASE_SUMMARY = 2;

struct StatisticsViewSettings {
  std::int32_t statViewMode = 2;
  std::int32_t handlingCase = HANDLING_RESTORING_ERROR;
  std::int32_t viewCase = VIEWCASE_COMPONENTWISE;
  std::int32_t boundsIncluded = 1;
  std::int32_t fixedUpperBound = 0;
  double upperBound = 0.25;

  friend bool operator==(const StatisticsViewSettings&, const StatisticsViewSettings&) = default;
};

// Values of subsetEmployment: how the pattern tuple is inserted into a series.
constexpr std::uint16_t EMPLOYMENT_SINGLE_RANDOM = 1;
constexpr std::uint16_t EMPLOYMENT_SINGLE_FIXED = 2;
constexpr std::uint16_t EMPLOYMENT_MULTIPLE_RANDOM = 3;
constexpr std::uint16_t EMPLOYMENT_COMPLETE = 4;
constexpr std::uint16_t EMPLOYMENT_SHIFTED_COMPLETE = 5;
// Values of subsetProceeding.
constexpr std::uint16_t PROCEEDING_COMPLETE = 1;
constexpr std::uint16_t PROCEEDING_SHIFTED = 2;

// How pattern tuples are inserted into series and proceeded by the tuple searches.
struct PatternTupleSettings {
  std::uint16_t subsetEmployment = EMPLOYMENT_COMPLETE;
  std::uint16_t subsetInitPosition = 1;
  std::uint16_t subsetProceeding = PROCEEDING_COMPLETE;

  friend bool operator==(const PatternTupleSettings&, const PatternTupleSettings&) = default;
};

// The grid of the statistical simulation.
struct SimulationGrid {
  std::uint16_t repeatsNumber = 100;
  std::uint16_t pulsesIncrement = 1;
  std::uint16_t noiseSteps = 29;
  std::uint16_t noiseInitialLevel = 0;
  std::uint16_t noiseIncrement = 5;
  std::uint16_t pulseValuesCount = 0;
  std::int32_t firstStatSimulation = 1;

  friend bool operator==(const SimulationGrid&, const SimulationGrid&) = default;
};

// The generator that draws new etalon sequences: a 15-bit linear congruential generator that is never
// seeded, so that every run draws the same sequences on every platform.
struct SequenceRandom {
  std::uint32_t state = 1;

  // The next number, 0 to 32767.
  std::uint16_t next();
};

struct Settings {
  ValueListIndexes lists;
  SeriesParameters series;
  PulseCounts pulses;
  TaskSettings task;
  ViewSettings view;
  DrawingSettings drawing;
  StatisticsViewSettings statistics;
  PatternTupleSettings patternTuple;
  SimulationGrid grid;
  SequenceRandom sequenceRandom;
};

// The compiled-in values followed by the static initialisation that derives the first requested and applied
// series length, noise level, lost-data level, saved energies and etalon number from them.
Settings initialSettings();

// Derived values. The pulse counts a series of the length can hold with etalons of etalonLength samples
// whose starts lie tmin to tmax apart, by the rule the series record is made with; the smallest count is
// the caller's choice: as divided, 0 where tmax outruns the series (the shell's derived minPulses and the
// simulation's pending one), or at least 1 (what a series, and so a dialog's range, can have). A limit of
// 0, which the dialogs refuse, would divide by zero and leaves no count instead: 1 to 0.
engine::PulseCountLimits possiblePulseCounts(std::uint32_t length, std::uint16_t tmin, std::uint16_t tmax,
                                             engine::SmallestPulseCount smallest);
constexpr std::uint16_t middlePulseCount(std::uint16_t minPulses, std::uint16_t maxPulses) {
  return static_cast<std::uint16_t>((minPulses + maxPulses) / 2);
}
// The requested pulse count, or the middle count when it lies outside the limits.
constexpr std::uint16_t pulseCountInLimits(std::uint16_t requested, std::uint16_t minPulses,
                                           std::uint16_t maxPulses) {
  return requested < minPulses || requested > maxPulses ? middlePulseCount(minPulses, maxPulses) : requested;
}
// Saved energy in percent for a lost-data level.
constexpr std::uint16_t savedEnergyFor(std::int16_t lostDataLevel) {
  return static_cast<std::uint16_t>(100 - lostDataLevel);
}

}  // namespace app
