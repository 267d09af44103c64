// The searches: each explains the observed series of a SeriesHeader as a chain of pulses of the etalon
// table, fills the ranked chains of a ChainsHeader and writes the detected pulses into the series.
//
// Every search takes the owner window of its message boxes, the etalon table (kEtalonCount entries), its
// candidates, Tmin and Tmax, the processing saved-energy level (percent), the chain record and the series.
// Candidate etalon numbers outside 1..kEtalonCount (or naming an etalon shorter than the series' pulse
// length) are passed over. A run whose records cannot hold what it would write is refused with a message
// before either record is touched.
#pragma once

#include <cstdint>

#include "engine/chains_header.h"
#include "engine/pulse_header.h"
#include "engine/series_header.h"

namespace platform {
class Window;
}

namespace engine {

// Known pulse count (the series' wImpulseQuantity), every pulse any etalon of the list, inside the windows
// stored with the series. 1 after a run, 0 after a refusal or the work-memory failure.
std::int32_t getPulseEstKnownCount(platform::Window* owner, const PulseHeader* etalons,
                                   std::uint16_t listCount, const std::uint16_t* list, std::uint16_t Tmin,
                                   std::uint16_t Tmax, std::uint16_t level, ChainsHeader* chains,
                                   SeriesHeader* series);

// Known pulse count, the etalons following the tuple cyclically; proceeding mode 1 tries only entry shift 0,
// any other value every shift. 1 after a run, 0 after a refusal or the work-memory failure. The chain
// record may be none.
std::int32_t getTuplesEstKnownCount(platform::Window* owner, const PulseHeader* etalons,
                                    std::uint32_t tupleLength, const std::int32_t* tuple,
                                    std::uint16_t proceedingMode, std::uint16_t Tmin, std::uint16_t Tmax,
                                    std::uint16_t level, ChainsHeader* chains, SeriesHeader* series);

// As getPulseEstKnownCount with the candidates of pulse r the tuple rotated to member r mod a; shows its
// candidate lists first. Not called by the program.
std::int32_t getPulseEstAsRepeats(platform::Window* owner, const PulseHeader* etalons,
                                  std::uint16_t listCount, const std::uint16_t* list,
                                  std::uint32_t tupleLength, const std::int32_t* tuple, std::uint16_t Tmin,
                                  std::uint16_t Tmax, std::uint16_t level, ChainsHeader* chains,
                                  SeriesHeader* series);

// getTuplesEstKnownCount over every pulse count wMinPulses..wMaxPulses with computed windows. Not called by
// the program.
std::int32_t getTuplesEstEachCount(platform::Window* owner, const PulseHeader* etalons,
                                   std::uint32_t tupleLength, const std::int32_t* tuple,
                                   std::uint16_t proceedingMode, std::uint16_t Tmin, std::uint16_t Tmax,
                                   std::uint16_t level, ChainsHeader* chains, SeriesHeader* series);

// Pulse count to be found (wMinPulses..wMaxPulses): the three-pass sweep over start positions, one chain
// offered per end position. 1 after a run, 0 after a refusal or the work-memory failure.
std::int32_t getPulseEstUnknownCount(platform::Window* owner, const PulseHeader* etalons,
                                     std::uint16_t listCount, const std::uint16_t* list, std::uint16_t Tmin,
                                     std::uint16_t Tmax, std::uint16_t level, ChainsHeader* chains,
                                     SeriesHeader* series);

// Which single etalon of the list makes a series whose pulse count is to be found: the recognised etalon
// number, 0xFFFF when no entry gives a chain below 9999999, 0 after a refusal or the work-memory failure.
std::uint16_t recognizeEtalonUnknownCount(platform::Window* owner, const PulseHeader* etalons,
                                          std::uint16_t listCount, const std::uint16_t* list,
                                          std::uint16_t Tmin, std::uint16_t Tmax, std::uint16_t level,
                                          ChainsHeader* chains, SeriesHeader* series);

// The same for the series' own pulse count: the recognised etalon number, -1 when none (also after a refusal
// and after the work-memory failure). The chain record may be none.
std::int32_t recognizeEtalonKnownCount(platform::Window* owner, const PulseHeader* etalons,
                                       std::uint16_t listCount, const std::uint16_t* list, std::uint16_t Tmin,
                                       std::uint16_t Tmax, std::uint16_t level, ChainsHeader* chains,
                                       SeriesHeader* series);

}  // namespace engine
