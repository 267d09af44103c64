// The ranked list of best pulse chains (pretenders) of the last search, with the run description.
#pragma once

#include <cstddef>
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

// Name texts of the run description: fixed texts of the program, pointed at and never copied. Null for the
// codes that have no name (series types 16 and 32; tasks 8, 16 and 64).
const char* seriesTypeName(std::uint16_t seriesType);
const char* taskName(std::uint16_t task);

// The record emptied of pretenders, with room for at least the given pretenders of the given pulses each;
// when either capacity must grow, both become the requested ones. The run description is kept. On a failed
// allocation it shows which block failed (caption " getChainsHeader ") while the given record is still whole,
// then frees the record with everything it owns and returns null; the caller stores the result back.
ChainsHeader* getChainsHeader(platform::Window* owner, std::uint16_t pretenders, std::uint16_t pulses,
                              ChainsHeader* record);
// Empties the record of its pretenders in place: the counts 0 and every row zeroed; the capacities and the
// run description stay.
void clearPretenders(ChainsHeader& record);
// Makes `to` hold the pretenders of `from` and its two pulse counts, with every entry past them zero; the
// capacities and the run description of `to` stay. False, leaving `to` emptied, when it is too small for
// them.
bool copyPretenders(const ChainsHeader& from, ChainsHeader& to);
// Frees the record and its blocks; null is accepted. Returns 1; the caller forgets its pointer.
int freeChainsHeader(platform::Window* owner, ChainsHeader* record);
// Fills the run description of a record that keeps it under the chains record's field names (the chains and
// the restoration-error records): the state 2 of a described run, the codes with their name texts, and the
// making and processing saved-energy levels. The task name comes from the record's own naming of tasks.
template <class Record>
void fillRunDescription(Record& record, std::uint16_t seriesType, std::uint16_t task,
                        const char* taskNameText, std::uint16_t createEnergyLevel,
                        std::uint16_t processEnergyLevel) {
  record.wHeaderState = 2;
  record.wSeriesType = seriesType;
  record.lpSeriesTypeName = seriesTypeName(seriesType);
  record.wTaskType = task;
  record.lpTaskName = taskNameText;
  record.wCreateEnergyLevel = createEnergyLevel;
  record.wProcessEnergyLevel = processEnergyLevel;
}

// Records the run description (codes, their name texts, the making and processing saved-energy levels) and
// leaves the pretenders alone. 0, after a message, when there is no record.
int addToChainsHeader(platform::Window* owner, std::uint16_t seriesType, std::uint16_t task,
                      std::uint16_t createEnergyLevel, std::uint16_t processEnergyLevel,
                      ChainsHeader* record);

// Longest text the debug dump shows; a longer dump ends after its last whole pretender line that fits, with
// a line that says how many pretenders were left out.
constexpr std::size_t kChainsDumpLimit = 2500;
// Shows the debug dump of the record in an OK box captioned "aboutChainsHeader Info".
void aboutChainsHeader(platform::Window* owner, const ChainsHeader* record);

}  // namespace engine
