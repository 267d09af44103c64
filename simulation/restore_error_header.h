// The error record of a statistical simulation: the grid of pulse counts and noise levels, the repeats per
// grid point, the three error matrices over the grid, the run description, the completion flag and what the
// statistics view prints of the run's series.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/pulse_header.h"

namespace engine {
struct SeriesHeader;
}

namespace platform {
class Window;
}

namespace simulation {

// What the record keeps of its run's required etalons and pattern tuples, in arrays of its own: as many
// etalons as the table holds, and as many tuples of as many members as the subset panel composes (10 and
// 10, app/model/pattern_tuples.h). A series that holds more keeps the first ones.
constexpr std::uint16_t kRunRequiredCapacity = engine::kEtalonCount;
constexpr std::uint16_t kRunTuplesCapacity = 10;
constexpr std::uint16_t kRunTupleCapacity = 10;

// A pattern tuple of the run: the etalon numbers of its members.
struct RunTuple {
  std::uint16_t size = 0;  // members, at most kRunTupleCapacity
  std::array<std::int16_t, kRunTupleCapacity> members{};
};

// Memory: the axis block (lpNoiseLevels owns K levels followed by the P pulse counts wPulseValues points
// at), the row-table block (lpErrors owns the row tables of the three matrices, K row pointers each, in the
// order lpErrors, lpDetectionErrors, lpRecognitionErrors) and the cell block (lpErrors[0] owns the cells of
// the three matrices in the same order, P * K each, row after row). Every matrix is [noise level][pulse
// count].
struct RestoreErrorHeader {
  std::uint16_t wReservedPulses = 0;
  std::uint16_t wVariousPulses = 0;
  std::uint16_t wReservedLevels = 0;
  std::uint16_t wNoiseLevels = 0;
  std::uint32_t repeats = 0;
  std::int16_t* wPulseValues = nullptr;
  std::int16_t* lpNoiseLevels = nullptr;
  std::int32_t** lpErrors = nullptr;
  std::int32_t** lpDetectionErrors = nullptr;
  std::int32_t** lpRecognitionErrors = nullptr;
  // Run description.
  std::uint16_t wHeaderState = 0;
  std::uint16_t wSeriesType = 0;
  std::uint16_t wTaskType = 0;
  const char* lpTaskName = nullptr;
  const char* lpSeriesTypeName = nullptr;
  std::uint16_t wCreateEnergyLevel = 0;
  std::uint16_t wProcessEnergyLevel = 0;
  std::uint16_t ifComplete = 0;
  // The run's series as the statistics view prints them, kept by keepRunSeries when the run starts (before
  // its grid), so that a later series, setting or tuple leaves the picture of this run alone. The view takes
  // only the etalon table from the current series record.
  std::uint32_t dwRunSeriesSize = 0;    // N, the length of the run's series
  std::uint16_t wRunImpulseSize = 0;    // L, the pulse length: that of the first required etalon
  std::uint16_t wRunMinInterval = 0;    // Tmin
  std::uint16_t wRunMaxInterval = 0;    // Tmax
  std::uint16_t wRunMinPulses = 0;      // the fewest pulses a series of N, L, Tmin and Tmax holds
  std::uint16_t wRunMaxPulses = 0;      // the most pulses such a series holds
  std::uint16_t wRunNoiseLevel = 0;     // the noise of the run's last series: the grid's last level
  std::uint16_t wRunRequiredCount = 0;  // n, the required etalons kept
  std::array<std::uint16_t, kRunRequiredCapacity> runRequiredList{};  // their numbers, in the run's order
  RunTuple runPatternTuple;                               // the series' pattern tuple at the start
  std::uint16_t wRunSubsetsQuantity = 0;                  // the stored pattern tuples kept
  std::array<RunTuple, kRunTuplesCapacity> runSubsets{};  // them, in their order
  // The etalon number of the first pulse of the run's last series, whose energy the view prints; only that
  // series knows it, so keepLastSeriesEtalon writes it when the grid has run. 0 for none.
  std::uint16_t wRunFirstEtalon = 0;
};

// Name of a task code in the error record; it differs from the chain record's name for the codes 8, 16 and
// 32. Null for the codes without a name.
const char* restErrTaskName(std::uint16_t task);

// The record (made when none is given) sized for P pulse counts, K noise levels and R repeats, every axis
// value and cell 0. A block is re-allocated only when the grid outgrows what it holds; the capacities follow
// the axis block. The run description and ifComplete are kept. On a failed allocation it shows which block
// failed (caption " getRestErrHeader ") while the given record is still whole, then frees the record with
// everything it owns and returns null; the caller stores the result back.
RestoreErrorHeader* getRestErrHeader(platform::Window* owner, std::uint16_t P, std::uint16_t K,
                                     std::uint32_t R, RestoreErrorHeader* record);

// Fills the grid: pulse count j = a + j * s, noise level k = b + k * t, each kept to 16 bits, R repeats,
// ifComplete 0 and the restoring errors cleared. Returns 1, or 0 after a message and with the record
// unchanged when there is none or the grid exceeds its capacities.
int initRestErrHeader(platform::Window* owner, std::uint16_t P, std::uint16_t a, std::uint16_t s,
                      std::uint16_t K, std::uint16_t b, std::uint16_t t, std::uint32_t R,
                      RestoreErrorHeader* record);

// Records the run description (wHeaderState 2, the codes with their names, both saved-energy levels).
// Returns 1, or 0 after a message when there is no record.
int addInitRestErrHeader(platform::Window* owner, std::uint16_t seriesType, std::uint16_t task,
                         std::uint16_t createEnergyLevel, std::uint16_t processEnergyLevel,
                         RestoreErrorHeader* record);

// Keeps what the statistics view prints of the run's series (the fields after ifComplete): N, Tmin, Tmax,
// the pattern tuple and the stored tuples from the series record as the run finds it, L as the run takes
// it, the count range of those constants, the grid's last noise level, and the first n entries of the
// required list; each list up to its capacity, the pattern tuple also up to what a series of the run holds.
// wRunFirstEtalon becomes 0. It allocates nothing and cannot fail.
void keepRunSeries(RestoreErrorHeader& record, const engine::SeriesHeader& series, std::uint16_t L,
                   std::uint16_t n, const std::uint16_t* requiredList);

// Keeps the etalon number of the first pulse of the run's last series (0 when it names no etalon of the
// series' list).
void keepLastSeriesEtalon(RestoreErrorHeader& record, const engine::SeriesHeader& series);

// Frees the record with its blocks; null is accepted. Returns 1; the caller forgets its pointer.
int freeRestErrHeader(platform::Window* owner, RestoreErrorHeader* record);

// Longest text of the debug dump; a longer dump ends after its last whole line that fits, with a line "...".
constexpr std::size_t kRestErrDumpLimit = 1500;
// The debug dump of the record as aboutRestErrHeader shows it.
std::string restErrDumpText(const RestoreErrorHeader& record);
// Shows the debug dump in an OK box captioned "aboutRestErrHeader Info" and returns the box's answer.
int aboutRestErrHeader(platform::Window* owner, const RestoreErrorHeader* record);

}  // namespace simulation
