// The tuple searches: chains whose etalons follow a pattern tuple cyclically. Tuple detection finds the pulse
// count itself; tuple recognition decides which of several candidate tuples makes the series.
//
// Arguments follow the other searches: the owner window of every message box, the etalon table, the tuple or
// tuples, the proceeding mode (1: only the unshifted tuple; any other value: every entry shift, honoured by
// the searches for a given count), Tmin, Tmax, the processing saved-energy level, the chain record (may be
// none: its steps are then passed over) and the series. A tuple that is empty, or that names a member outside
// 1..kEtalonCount (or an etalon shorter than the series' pulse length), cannot be followed: it gives no
// chain. A run whose records cannot hold what it would write is refused with a message before either is
// touched.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/chains_header.h"
#include "engine/debug_repeat.h"
#include "engine/pulse_header.h"
#include "engine/series_header.h"

namespace platform {
class Window;
}

namespace engine {

// Longest text of one debug trace of tuple detection, the terminating zero included; a longer trace is cut.
constexpr std::size_t kTuplesTraceLimit = 5000;

// A chain of any possible count (wMinPulses..wMaxPulses) entering the tuple at its first member; exactly one
// chain is offered. While the caller's debugRepeat is set it shows the costs of its first-only and shared
// passes (caption " About TuplesDetection "), and it clears the flag after every completed run; a refused
// run or one that lacks work memory leaves it set. 1 after a run, 0 after a refusal or the work-memory
// failure.
std::int32_t TuplesDetection(platform::Window* owner, const PulseHeader* etalons, std::uint32_t tupleLength,
                             const std::int32_t* tuple, std::uint16_t proceedingMode, std::uint16_t Tmin,
                             std::uint16_t Tmax, std::uint16_t level, ChainsHeader* chains,
                             SeriesHeader* series, DebugRepeat& debugRepeat);

// The same search with the chains reset after its work memory has been obtained, so that a failed run leaves
// the chain record as it was. Not called by the program.
std::int32_t TuplesDetectionCopy(platform::Window* owner, const PulseHeader* etalons,
                                 std::uint32_t tupleLength, const std::int32_t* tuple,
                                 std::uint16_t proceedingMode, std::uint16_t Tmin, std::uint16_t Tmax,
                                 std::uint16_t level, ChainsHeader* chains, SeriesHeader* series,
                                 DebugRepeat& debugRepeat);

// Tuple k (1-based) of the candidates has lengths[k - 1] members tuples[k - 1][0..]. Each returns the 1-based
// number of the recognised tuple, also stored in wRecognizedSubset, or 0 when none is recognised (and after a
// refusal or the work-memory failure).

// The series' own pulse count within the windows stored with its true pulses: one chain per tuple and entry
// shift; the cheapest below 9999999 is recognised.
std::int32_t recognizeTupleKnownCount(platform::Window* owner, const PulseHeader* etalons,
                                      const std::int32_t* lengths, const std::int32_t* const* tuples,
                                      std::uint32_t tupleCount, std::uint16_t proceedingMode,
                                      std::uint16_t Tmin, std::uint16_t Tmax, std::uint16_t level,
                                      ChainsHeader* chains, SeriesHeader* series);

// A count to be found: one chain per tuple and possible count, each entering its tuple at member 1 (the
// proceeding mode has no effect); only a chain of negative cost can be recognised. Clears the caller's
// debugRepeat after every run that obtained its work memory.
std::int32_t recognizeTupleUnknownCount(platform::Window* owner, const PulseHeader* etalons,
                                        const std::int32_t* lengths, const std::int32_t* const* tuples,
                                        std::uint32_t tupleCount, std::uint16_t proceedingMode,
                                        std::uint16_t Tmin, std::uint16_t Tmax, std::uint16_t level,
                                        ChainsHeader* chains, SeriesHeader* series, DebugRepeat& debugRepeat);

// The known-count scheme over every possible count wMinPulses..wMaxPulses with windows computed from the Tmin
// and Tmax given: one chain per tuple, count and entry shift. Not called by the program.
std::int32_t recognizeTupleEachCount(platform::Window* owner, const PulseHeader* etalons,
                                     const std::int32_t* lengths, const std::int32_t* const* tuples,
                                     std::uint32_t tupleCount, std::uint16_t proceedingMode,
                                     std::uint16_t Tmin, std::uint16_t Tmax, std::uint16_t level,
                                     ChainsHeader* chains, SeriesHeader* series);

}  // namespace engine
