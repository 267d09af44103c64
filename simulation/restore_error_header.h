// The error record of a statistical simulation: the grid of pulse counts and noise levels, the repeats per
// grid point, the three error matrices over the grid, the run description and the completion flag.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {
class Window;
}

namespace simulation {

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

// Frees the record with its blocks; null is accepted. Returns 1; the caller forgets its pointer.
int freeRestErrHeader(platform::Window* owner, RestoreErrorHeader* record);

// Longest text of the debug dump; a longer dump ends after its last whole line that fits, with a line "...".
constexpr std::size_t kRestErrDumpLimit = 1500;
// The debug dump of the record as aboutRestErrHeader shows it.
std::string restErrDumpText(const RestoreErrorHeader& record);
// Shows the debug dump in an OK box captioned "aboutRestErrHeader Info" and returns the box's answer.
int aboutRestErrHeader(platform::Window* owner, const RestoreErrorHeader* record);

}  // namespace simulation
