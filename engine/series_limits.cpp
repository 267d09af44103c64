/*
 * Checks series parameters and derives the limits that series making works within. seriesSizeFault
 * and seriesMakingFault return an empty string when the inputs pass, otherwise the text for the
 * first failing check, a shared title followed by an outOfRangeLine. pulseCountLimits gives the
 * smallest and largest pulse counts that fit N samples, and startBounds gives the window in which
 * pulse r of M may start. The limit functions divide by Tmin and Tmax and subtract L from N, so
 * they expect inputs that passed seriesSizeFault.
 */
#include "engine/series_limits.h"

#include <algorithm>
#include <string>

#include "engine/series_header.h"
#include "platform/text_format.h"

namespace engine {
namespace {

constexpr const char* kFaultTitle = "Недопустимые параметры ряда!\n";

std::string outOfRange(const char* field, long long value, long long low, long long high) {
  return kFaultTitle + outOfRangeLine(field, value, low, high);
}

bool outside(long long value, long long low, long long high) {
  return value < low || value > high;
}

// Samples an etalon can supply: none without data, otherwise the smaller of its size and capacity.
std::uint16_t usableSamples(const PulseHeader& etalon) {
  if (etalon.lpData == nullptr) return 0;
  return etalon.wSize < etalon.wMaxSize ? etalon.wSize : etalon.wMaxSize;
}

// A tuple counts as inserted only when it has members and its mode is 1 to 5.
bool insertsTuple(const SeriesHeader& record) {
  return record.wSelectedSubsetSize != 0 && record.wSubsetEmployment >= 1 && record.wSubsetEmployment <= 5;
}

}  // namespace

// The longest line a caller composes, a 25-byte field with three numbers, takes 75 bytes: the bound never
// cuts one, so the refusals that end with it keep their full text.
std::string outOfRangeLine(const char* field, long long value, long long low, long long high) {
  return platform::formatted<159>("%s: %lld, допустимо от %lld до %lld\n", field, value, low, high);
}

PulseCountLimits pulseCountLimits(std::uint16_t L, std::uint16_t Tmin, std::uint16_t Tmax, std::uint32_t N,
                                  SmallestPulseCount smallest) {
  PulseCountLimits limits;
  // Rounds down: N=100, L=10, Tmax=30 gives 109/30 = 3.
  limits.wMinPulses = static_cast<std::uint16_t>((N + L - 1u) / Tmax);
  // A minimum of zero becomes one, so a short series still asks for a pulse.
  if (smallest == SmallestPulseCount::kAtLeastOne && limits.wMinPulses == 0) limits.wMinPulses = 1;
  // Starts at least Tmin apart, with the last pulse ending by N: N=100, L=10, Tmin=20 gives 110/20
  // = 5.
  limits.wMaxPulses = static_cast<std::uint16_t>((N - L + Tmin) / Tmin);
  return limits;
}

PulseCountLimits pulseCountLimits(std::uint16_t L, std::uint16_t Tmin, std::uint16_t Tmax, std::uint32_t N) {
  return pulseCountLimits(L, Tmin, Tmax, N, SmallestPulseCount::kAtLeastOne);
}

StartBounds startBounds(std::uint32_t N, std::uint16_t L, std::uint16_t Tmin, std::uint16_t Tmax,
                        std::int64_t M, std::int64_t r) {
  const std::int64_t n = N;
  StartBounds bounds;
  // Pulse r (0-based) starts after r minimum gaps, yet late enough for M-r gaps of at most Tmax to
  // reach N. For example, N=100, L=10, Tmin=20, Tmax=30, M=4, r=1 gives low max(20,10)=20 and high
  // min(50,50)=50. The 64-bit arithmetic keeps negative bounds from wrapping.
  bounds.low = std::max<std::int64_t>(Tmin * r, n - Tmax * (M - r));
  bounds.high = std::min<std::int64_t>(Tmax * (r + 1) - L, n - L - Tmin * (M - 1 - r));
  return bounds;
}

std::string seriesSizeFault(std::uint16_t L, std::uint16_t Tmin, std::uint16_t Tmax, std::uint32_t N) {
  // Zero intervals are refused first because pulseCountLimits divides by them.
  if (Tmin == 0) return outOfRange("wMinInterval", Tmin, 1, 65535);
  if (Tmax == 0) return outOfRange("wMaxInterval", Tmax, 1, 65535);
  if (L > kLongestSeries) return outOfRange("wImpulseSize", L, 0, kLongestSeries);
  if (outside(N, L, kLongestSeries)) return outOfRange("dwSeriesSize", N, L, kLongestSeries);
  return {};
}

std::string seriesMakingFault(std::uint16_t a, const PulseHeader* etalons, std::uint16_t L,
                              std::uint16_t Tmin, std::uint16_t Tmax, std::uint32_t N,
                              const std::uint16_t* sequence, const SeriesHeader* record) {
  // These checks are stricter than seriesSizeFault: a pulse needs a sample, Tmax must be at least
  // L, and Tmin must lie between 1 and Tmax.
  if (outside(L, 1, kLongestSeries)) return outOfRange("wImpulseSize", L, 1, kLongestSeries);
  if (outside(N, L, kLongestSeries)) return outOfRange("dwSeriesSize", N, L, kLongestSeries);
  if (Tmax < L) return outOfRange("wMaxInterval", Tmax, L, 65535);
  if (outside(Tmin, 1, Tmax)) return outOfRange("wMinInterval", Tmin, 1, Tmax);
  if (a == 0) return outOfRange("wPulsesListSize", a, 1, 65535);
  for (std::uint16_t i = 0; i < a; ++i) {
    // Without an etalon table every count is 0, so etalon 1 is refused; messages number etalons
    // from 1.
    const std::uint16_t samples = etalons == nullptr ? 0 : usableSamples(etalons[i]);
    if (samples < L) {
      const std::string field = platform::formatted<47>("эталон %u, wSize", static_cast<unsigned>(i + 1));
      return outOfRange(field.c_str(), samples, L, 65535);
    }
  }
  if (sequence == nullptr) return std::string(kFaultTitle) + "нет последовательности эталонов\n";
  // An inserted tuple needs a 1-based start position.
  if (record != nullptr && insertsTuple(*record) && record->wSubsetInitPosition == 0) {
    return outOfRange("wSubsetInitPosition", 0, 1, 65535);
  }
  return {};
}

}  // namespace engine
