// The ranked list of best pulse chains (pretenders) of the last search, with the run description.
#pragma once

#include <cstdint>

namespace platform {
class Window;
}

namespace engine {

// Memory: the cost block (distance owns 2 * wMaxSize values: distance, then pulsesQuantity), the row-pointer
// table (pulsesList owns 4 * wMaxSize row pointers: the rows of pulsesList, positionsList, beginsList,
// endsList) and the data block (pulsesList[0] owns 4 * wMaxSize * wMaxPulses values cut into the four
// tables).
struct ChainsHeader {
  std::uint16_t wMaxSize = 0;
  std::uint16_t wPretenders = 0;
  std::uint16_t wMaxPulses = 0;
  std::uint16_t wQuanPulses = 0;
  std::uint16_t wSeekingPulsesQuantity = 0;
  std::int32_t* distance = nullptr;
  std::int32_t* pulsesQuantity = nullptr;
  std::int16_t** pulsesList = nullptr;
  std::int16_t** positionsList = nullptr;
  std::int16_t** beginsList = nullptr;
  std::int16_t** endsList = nullptr;
  // Run description.
  std::uint16_t wHeaderState = 0;
  std::uint16_t wSeriesType = 0;
  std::uint16_t wTaskType = 0;
  const char* lpTaskName = nullptr;
  const char* lpSeriesTypeName = nullptr;
  std::uint16_t wCreateEnergyLevel = 0;
  std::uint16_t wProcessEnergyLevel = 0;
};

}  // namespace engine
