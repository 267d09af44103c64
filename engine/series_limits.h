// Limits of a series: the possible pulse counts and the checks that keep divisions and windows well defined.
#pragma once

#include <cstdint>
#include <string>

#include "engine/pulse_header.h"

namespace engine {

struct SeriesHeader;

// The longest series and the widest span of pulse starts a record takes: starts are signed 16-bit positions.
inline constexpr std::uint32_t kLongestSeries = 32767;

// Possible pulse counts of a series of N samples with pulses of L samples whose starts lie Tmin to Tmax
// apart: wMinPulses = (N + L - 1) / Tmax and wMaxPulses = (N - L + Tmin) / Tmin, in unsigned 32-bit
// arithmetic kept to 16 bits. Tmin and Tmax must not be 0.
struct PulseCountLimits {
  std::uint16_t wMinPulses = 0;
  std::uint16_t wMaxPulses = 0;
};
// The division gives a smallest count of 0 where Tmax outruns the series. A series record raises it to 1,
// since it holds at least one pulse; the shell's derived counts keep it as divided.
enum class SmallestPulseCount : std::uint8_t { kAsDivided, kAtLeastOne };
PulseCountLimits pulseCountLimits(std::uint16_t L, std::uint16_t Tmin, std::uint16_t Tmax, std::uint32_t N,
                                  SmallestPulseCount smallest);
// The limits a series record takes: the smallest at least 1.
PulseCountLimits pulseCountLimits(std::uint16_t L, std::uint16_t Tmin, std::uint16_t Tmax, std::uint32_t N);

// Where pulse r of M may start in a series of N samples: far enough from the series start for r earlier
// pulses and close enough to it for the later ones to reach the end, and the reverse. Computed wide and not
// clipped: for a count the spacing does not allow, either bound may lie outside the series.
struct StartBounds {
  std::int64_t low = 0;
  std::int64_t high = 0;
};
StartBounds startBounds(std::uint32_t N, std::uint16_t L, std::uint16_t Tmin, std::uint16_t Tmax,
                        std::int64_t M, std::int64_t r);

// The line that names a field whose value lies outside low..high, for a refusal to put after its own title.
std::string outOfRangeLine(const char* field, long long value, long long low, long long high);

// The refusal text for sizes a series record cannot take (Tmin or Tmax 0, N outside L..32767), or an
// empty text when they are fine.
std::string seriesSizeFault(std::uint16_t L, std::uint16_t Tmin, std::uint16_t Tmax, std::uint32_t N);

// The refusal text for a series making whose inputs break what placing the pulses requires, or an empty text:
// 1 <= L <= N <= 32767, L <= Tmax, 1 <= Tmin <= Tmax, at least one etalon, every etalon with at least L
// samples, an etalon sequence, and a pattern-tuple start position of at least 1 when the record inserts a
// tuple.
std::string seriesMakingFault(std::uint16_t a, const PulseHeader* etalons, std::uint16_t L,
                              std::uint16_t Tmin, std::uint16_t Tmax, std::uint32_t N,
                              const std::uint16_t* sequence, const SeriesHeader* record);

}  // namespace engine
