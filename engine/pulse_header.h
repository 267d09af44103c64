// One etalon (reference pulse) and the etalon table.
#pragma once

#include <cstdint>

namespace platform {
class Window;
}

namespace engine {

struct PulseHeader {
  std::uint16_t wMaxSize = 0;      // samples allocated in lpData
  std::uint16_t wSize = 0;         // samples in use: the etalon length
  std::uint16_t wNumber = 0;       // 1-based etalon number
  std::int16_t* lpData = nullptr;  // the samples; none before the first fill
};

// Number of entries of the etalon table and the length of every etalon.
constexpr std::uint16_t kEtalonCount = 20;
constexpr std::uint16_t kEtalonLength = 20;
constexpr std::int16_t kEtalonAmplitude = 128;

}  // namespace engine
