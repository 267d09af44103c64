/*
 * Builds the etalon table and single pulse records, and provides the sample generators and the
 * linear resampler they use. makeEtalons first gives every entry a block and only then fills them
 * in index order, because each odd entry is a negated copy of the even entry before it. Entry 0 is
 * flat, entries 2, 4, 6 and 8 are a half sine, a sine period, a damped oscillation and an
 * exponential pulse, and entries from 10 on are Gaussian noise. The noise draws from the
 * process-wide seedEtalonNoise, so every call continues the same sequence.
 */
#include "engine/etalons.h"

#include <cmath>

#include "engine/engine_state.h"
#include "engine/random_generator.h"
#include "platform/allocation.h"
#include "platform/message_box.h"

namespace engine {
namespace {

// The shapes are defined with these decimal values, not with the exact pi and 2 pi.
constexpr double kPi = 3.141592654;
constexpr double kTwoPi = 6.283185308;

// The cast through int32 truncates toward zero before narrowing: -3.7 becomes -3 and 3.7 becomes
// 3.
std::int16_t truncated(double value) {
  return static_cast<std::int16_t>(static_cast<std::int32_t>(value));
}

// Rise 1 - exp(-8 i / d) over the first d samples, then decay exp(-4 (i - d) / (n - d)). Each factor is
// computed once, and only when a sample needs it, so short pulses never divide by zero.
class Envelope {
 public:
  // With riseLength 4 and n 12, at(0) is 0, at(4) is 1 and the decay reaches exp(-3.5) at i = 11.
  // A zero factor is only stored for a branch that no sample within n reaches.
  Envelope(std::int16_t riseLength, std::int16_t n)
      : rise_(riseLength),
        riseFactor_(riseLength > 0 ? -8.0 / riseLength : 0.0),
        decayFactor_(n != riseLength ? 4.0 / (n - riseLength) : 0.0) {}

  double at(int i) const {
    if (i < rise_) return 1.0 - std::exp(i * riseFactor_);
    return std::exp(-decayFactor_ * (i - rise_));
  }

 private:
  int rise_;
  double riseFactor_;
  double decayFactor_;
};

// The phase is advanced before each sample, so neither end is zero: with step pi / (n + 1) the
// samples sit strictly inside (0, pi).
void fillSine(double amplitude, double step, std::int16_t n, std::int16_t* samples) {
  double phase = 0.0;
  for (int i = 0; i < n; ++i) {
    phase += step;
    samples[i] = truncated(std::sin(phase) * amplitude);
  }
}

void fillFlat(std::int16_t level, std::int16_t n, std::int16_t* samples) {
  for (int i = 0; i < n; ++i) samples[i] = level;
}

// Noise etalon: Gaussian samples of sigma A / 2, limited to the amplitude range [-A, A - 1].
void fillNoise(std::int16_t amplitude, std::int16_t n, std::int16_t* samples) {
  // A reference, so each drawn sample advances the shared state itself.
  std::uint16_t& state = engineState().seeds.seedEtalonNoise;
  const std::int32_t high = amplitude - 1;
  const std::int32_t low = -amplitude;
  for (int i = 0; i < n; ++i) {
    std::int32_t value = getGaussRandom(state, 0, static_cast<std::int16_t>(amplitude / 2));
    if (value > high) value = high;
    if (value < low) value = low;
    samples[i] = static_cast<std::int16_t>(value);
  }
}

// Shape of etalon number index + 1. Odd entries negate the entry before them, which is always made first.
void fillEtalon(int index, std::int16_t amplitude, std::uint16_t length, PulseHeader* table) {
  const auto n = static_cast<std::int16_t>(length);
  std::int16_t* samples = table[index].lpData;
  // Rounds a quarter of the length: a length of 64 gives 16, a length of 10 gives 3.
  const auto riseLength = static_cast<std::int16_t>((2u * length + 4u) / 8u);
  switch (index) {
    case 0:
      fillFlat(rectangleLevel, n, samples);
      break;
    case 2:
      makeHalfSine(static_cast<std::int16_t>(2 * amplitude / 3 - 1), n, samples);
      break;
    case 4:
      // Always 60 * 1414 / 1000 = 84 in integer arithmetic, whatever amplitude is passed.
      makeSinePeriod(static_cast<std::int16_t>(static_cast<std::uint32_t>(rectangleLevel) * 1414u / 1000u), n,
                     samples);
      break;
    case 6:
      makeDampedOscillation(static_cast<std::int16_t>(6 * amplitude / 5 + 2), riseLength, 4, n, samples);
      break;
    case 8:
      makeExpPulse(static_cast<std::int16_t>((7 * amplitude + 4) / 8 + 6),
                   static_cast<std::int16_t>(riseLength - 1), n, samples);
      break;
    case 1:
    case 3:
    case 5:
    case 7:
    case 9:
      // Source and destination have the same length, so the resampler copies exactly and the entry
      // is the pure negation of the entry before it.
      makeInvertedPulse(n, table[index - 1].lpData, n, samples);
      break;
    default:
      fillNoise(amplitude, n, samples);
      break;
  }
}

// Gives entry i a block of at least length samples. On failure the entries before it lose their samples.
bool allocateEtalon(platform::Window* owner, int i, std::uint16_t length, PulseHeader* table) {
  PulseHeader& entry = table[i];
  // A block that is already large enough is kept, so wMaxSize holds the capacity while wSize holds
  // the length in use.
  if (entry.lpData != nullptr && entry.wMaxSize < length) {
    if (i == 0) {
      platform::messageBox(owner, "Предварительное освобождение памяти!", "Отладка",
                           platform::kMessageOk | platform::kMessageIconWarning);
    }
    platform::release(entry.lpData);
    entry.lpData = nullptr;
  }
  if (entry.lpData == nullptr) {
    std::int16_t* block = platform::allocateArray<std::int16_t>(length);
    if (block == nullptr) {
      platform::messageBox(owner, "Не могу выделить память!", nullptr,
                           platform::kMessageOk | platform::kMessageIconWarning);
      // Only the entries before i are released; entry i has no block and the entries after it keep
      // theirs.
      for (int k = i - 1; k >= 0; --k) {
        platform::release(table[k].lpData);
        table[k].lpData = nullptr;
      }
      return false;
    }
    entry.wMaxSize = length;
    entry.lpData = block;
  }
  entry.wSize = length;
  entry.wNumber = static_cast<std::uint16_t>(i + 1);
  return true;
}

}  // namespace

int makeEtalons(platform::Window* owner, std::int16_t amplitude, std::uint16_t count, std::uint16_t length,
                PulseHeader* table) {
  // Returns 0 as soon as any allocation fails, and no entry is filled in that case.
  for (int i = 0; i < count; ++i) {
    if (!allocateEtalon(owner, i, length, table)) return 0;
  }
  for (int i = 0; i < count; ++i) fillEtalon(i, amplitude, length, table);
  return 1;
}

void makeHalfSine(std::int16_t amplitude, std::int16_t n, std::int16_t* samples) {
  fillSine(amplitude, kPi / (n + 1), n, samples);
}

void makeSinePeriod(std::int16_t amplitude, std::int16_t n, std::int16_t* samples) {
  fillSine(amplitude, kTwoPi / (n + 1), n, samples);
}

void makeHalfSineFromZero(std::int16_t amplitude, std::int16_t n, std::int16_t* samples) {
  // Starts at phase 0, so sample 0 is 0 and the last sample sits at (n - 1) pi / n, just short of
  // pi.
  const double step = kPi / n;
  double phase = 0.0;
  for (int i = 0; i < n; ++i) {
    samples[i] = truncated(std::sin(phase) * amplitude);
    phase += step;
  }
}

void makeDampedOscillation(std::int16_t amplitude, std::int16_t riseLength, std::int16_t periods,
                           std::int16_t n, std::int16_t* samples) {
  const Envelope envelope(riseLength, n);
  // Makes periods full cycles over the n samples, and the envelope scales each sample's amplitude.
  const double step = periods * kTwoPi / n;
  double phase = 0.0;
  for (int i = 0; i < n; ++i) {
    samples[i] = truncated(std::sin(phase) * (amplitude * envelope.at(i)));
    phase += step;
  }
}

void makeExpPulse(std::int16_t amplitude, std::int16_t riseLength, std::int16_t n, std::int16_t* samples) {
  const Envelope envelope(riseLength, n);
  for (int i = 0; i < n; ++i) samples[i] = truncated(amplitude * envelope.at(i));
}

void resamplePulse(std::int16_t sourceLength, const std::int16_t* source, std::int16_t destinationLength,
                   std::int16_t* destination) {
  // The source index range [0, m] is mapped linearly onto the destination range [0, k], and both
  // end samples are copied exactly. With source {0, 10, 20} and five destination samples, the
  // upsampling branch gives 0, 5, 10, 15, 20.
  if (sourceLength < 1 || destinationLength < 1) return;
  // The fraction f of the way from source[j] to source[j + 1] counts in units of 1/k.
  const std::int32_t m = sourceLength - 1;
  const std::int32_t k = destinationLength - 1;
  if (m == 0) {
    for (std::int32_t i = 0; i <= k; ++i) destination[i] = source[0];
    return;
  }
  std::int32_t f = 0;
  // Downsampling: for each destination step, f advances by m and j moves forward by whole source
  // steps. With source {0, 5, 10, 15, 20} and three destination samples, the middle value is
  // source[2] = 10.
  if (destinationLength < sourceLength) {
    destination[0] = source[0];
    std::int32_t j = 0;
    for (std::int32_t i = 1; i < k; ++i) {
      f += m;
      while (f >= k) {
        f -= k;
        ++j;
      }
      destination[i] = static_cast<std::int16_t>(source[j] + (source[j + 1] - source[j]) * f / k);
    }
  } else {
    // Also covers equal lengths: f reaches k on every step, so each source sample is copied
    // unchanged.
    std::int32_t v = source[0];
    std::int32_t s = 1;
    for (std::int32_t i = 0; i < k; ++i) {
      destination[i] = static_cast<std::int16_t>(v + (source[s] - v) * f / k);
      f += m;
      if (f >= k) {
        f -= k;
        v = source[s];
        ++s;
      }
    }
  }
  destination[k] = source[m];
}

void makeInvertedPulse(std::int16_t sourceLength, const std::int16_t* source, std::int16_t destinationLength,
                       std::int16_t* destination) {
  resamplePulse(sourceLength, source, destinationLength, destination);
  for (int i = 0; i < destinationLength; ++i) destination[i] = static_cast<std::int16_t>(-destination[i]);
}

PulseHeader* getPulseHeader(platform::Window* owner, std::uint16_t n, std::uint16_t number,
                            const std::int16_t* samples) {
  auto* record = platform::allocateRecord<PulseHeader>();
  if (record == nullptr) {
    platform::messageBox(owner, "Нет памяти для newPulseHeader!", nullptr, platform::kMessageOk);
    return nullptr;
  }
  record->lpData = platform::allocateArray<std::int16_t>(n, samples == nullptr);
  if (record->lpData == nullptr) {
    platform::release(record);
    platform::messageBox(owner, "Нет памяти для newPulseHeader->lpData!", nullptr, platform::kMessageOk);
    return nullptr;
  }
  // Samples, when given, are copied one by one, with n taken as their count.
  if (samples != nullptr) {
    for (int i = 0; i < n; ++i) record->lpData[i] = samples[i];
  }
  record->wMaxSize = n;
  record->wSize = n;
  record->wNumber = number;
  return record;
}

// Returns null so that the caller can store the result back over its pointer.
PulseHeader* freePulseHeader(platform::Window* /*owner*/, PulseHeader* record) {
  if (record != nullptr) {
    platform::release(record->lpData);
    platform::release(record);
  }
  return nullptr;
}

}  // namespace engine
