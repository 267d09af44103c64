#include "simulation/restore_error_header.h"

#include <algorithm>
#include <string_view>

#include "engine/chains_header.h"
#include "engine/kinds.h"
#include "engine/series_header.h"
#include "engine/series_limits.h"
#include "platform/allocation.h"
#include "platform/message_box.h"
#include "platform/text_format.h"

namespace simulation {
namespace {

constexpr const char* kGetCaption = " getRestErrHeader ";
constexpr const char* kInitCaption = " initRestErrHeader ";
constexpr const char* kMissingRecord = "Не определен lpErrorHeader!";
constexpr int kMatrices = 3;

// The three blocks of a record. Sizes are computed in 64 bits, so no grid can wrap them.
struct ErrorBlocks {
  std::int16_t* axis = nullptr;
  std::int32_t** rows = nullptr;
  std::int32_t* cells = nullptr;
};

std::uint64_t axisCount(std::uint16_t P, std::uint16_t K) {
  return std::uint64_t{P} + K;
}

// A grid without noise levels still has one row slot per matrix, so that the cell block always has the
// first row of lpErrors to own it.
std::uint64_t rowCount(std::uint16_t K) {
  return std::uint64_t{kMatrices} * std::max<std::uint16_t>(K, 1);
}

std::uint64_t cellsPerMatrix(std::uint16_t P, std::uint16_t K) {
  return std::uint64_t{P} * K;
}

ErrorBlocks blocksOf(const RestoreErrorHeader& record) {
  return {record.lpNoiseLevels, record.lpErrors, record.lpErrors != nullptr ? record.lpErrors[0] : nullptr};
}

void releaseBlocks(const ErrorBlocks& blocks) {
  platform::release(blocks.cells);
  platform::release(blocks.rows);
  platform::release(blocks.axis);
}

// Which blocks a grid of P counts and K levels needs anew. The cell block is outgrown when P * K exceeds the
// capacities' product (it was sized for at least that), every block when K exceeds the level capacity, and
// the axis block when P or P + K exceeds what it was sized for.
struct Renewal {
  bool axis = false;
  bool rows = false;
  bool cells = false;
};

Renewal renewalFor(const RestoreErrorHeader& record, std::uint16_t P, std::uint16_t K) {
  const std::uint16_t capP = record.wReservedPulses;
  const std::uint16_t capK = record.wReservedLevels;
  Renewal renewal;
  renewal.rows = record.lpErrors == nullptr || K > capK;
  renewal.cells = renewal.rows || cellsPerMatrix(P, K) > cellsPerMatrix(capP, capK);
  renewal.axis =
      record.lpNoiseLevels == nullptr || renewal.rows || axisCount(P, K) > axisCount(capP, capK) || P > capP;
  return renewal;
}

template <class T>
bool allocateIf(bool wanted, T*& block, std::uint64_t count, bool zeroed) {
  if (!wanted) return true;
  block = platform::allocateArray<T>(static_cast<std::size_t>(count), zeroed);
  return block != nullptr;
}

// Allocates the renewed blocks in the record's order. Null on success, else the text naming the failed
// block, with whatever was obtained given back.
const char* allocateRenewed(ErrorBlocks& fresh, const Renewal& renewal, std::uint16_t P, std::uint16_t K) {
  const char* failure = nullptr;
  if (!allocateIf(renewal.axis, fresh.axis, axisCount(P, K), false)) {
    failure = "Нет памяти для newRestErrorHeader->lpNoiseLevel!";
  } else if (!allocateIf(renewal.rows, fresh.rows, rowCount(K), true)) {
    failure = "Нет памяти для newRestErrorHeader->lpErrors!";
  } else if (!allocateIf(renewal.cells, fresh.cells, kMatrices * cellsPerMatrix(P, K), false)) {
    failure = "Нет памяти для newRestErrorHeader->lpErrors[]!";
  }
  if (failure != nullptr) {
    releaseBlocks(fresh);
    fresh = {};
  }
  return failure;
}

// Puts the renewed blocks in place of the old ones; a new axis block sets the capacities.
void installRenewed(RestoreErrorHeader& record, const ErrorBlocks& fresh, std::uint16_t P, std::uint16_t K) {
  std::int32_t* cells = fresh.cells != nullptr ? fresh.cells : blocksOf(record).cells;
  if (fresh.cells != nullptr) platform::release(blocksOf(record).cells);
  if (fresh.rows != nullptr) {
    platform::release(record.lpErrors);
    record.lpErrors = fresh.rows;
  }
  record.lpErrors[0] = cells;
  if (fresh.axis != nullptr) {
    platform::release(record.lpNoiseLevels);
    record.lpNoiseLevels = fresh.axis;
    record.wReservedPulses = P;
    record.wReservedLevels = K;
  }
}

// Lays the matrices out for the grid: matrix m starts m * P * K cells into the cell block and its row k
// k * P cells after that, so no two grid points share a cell.
void layOutRows(RestoreErrorHeader& record, std::uint16_t P, std::uint16_t K) {
  std::int32_t* cells = record.lpErrors[0];
  record.wPulseValues = record.lpNoiseLevels + K;
  record.lpDetectionErrors = record.lpErrors + K;
  record.lpRecognitionErrors = record.lpErrors + std::size_t{2} * K;
  for (std::size_t row = 0; row < std::size_t{kMatrices} * K; ++row) {
    record.lpErrors[row] = cells + row * P;
  }
}

void clearGrid(RestoreErrorHeader& record, std::uint16_t P, std::uint16_t K) {
  std::fill_n(record.lpNoiseLevels, axisCount(P, K), std::int16_t{0});
  std::fill_n(record.lpErrors[0], kMatrices * cellsPerMatrix(P, K), std::int32_t{0});
}

// Every piece of the dump is a few numbers long.
constexpr std::size_t kDumpPieceLimit = 63;

// The dump within kRestErrDumpLimit characters: a line is taken only when the closing "...\n" would still
// fit after it, so the text is always cut at a whole line.
class BoundedDump {
 public:
  bool add(const std::string& line) {
    if (full_) return false;
    if (text_.size() + line.size() + kEllipsis.size() > kRestErrDumpLimit) {
      text_ += kEllipsis;
      full_ = true;
      return false;
    }
    text_ += line;
    return true;
  }
  const std::string& text() const { return text_; }

 private:
  static constexpr std::string_view kEllipsis = "...\n";
  std::string text_;
  bool full_ = false;
};

std::string valuesLine(const char* title, const std::int16_t* values, std::uint16_t count) {
  std::string line = title;
  for (std::uint16_t i = 0; i < count && line.size() <= kRestErrDumpLimit; ++i)
    platform::appendFormatted<kDumpPieceLimit>(line, " %d", values[i]);
  return line + "\n";
}

// One line per pulse count: its 1-based index, the count, then the cell of every noise level.
void addMatrix(BoundedDump& dump, const char* title, const RestoreErrorHeader& record,
               std::int32_t* const* matrix) {
  dump.add(title);
  for (std::uint16_t j = 0; j < record.wVariousPulses; ++j) {
    std::string line;
    platform::appendFormatted<kDumpPieceLimit>(line, " %d [%d]: ", j + 1, record.wPulseValues[j]);
    for (std::uint16_t k = 0; k < record.wNoiseLevels && line.size() <= kRestErrDumpLimit; ++k)
      platform::appendFormatted<kDumpPieceLimit>(line, " %d", matrix[k][j]);
    if (!dump.add(line + "\n")) return;
  }
  dump.add("\n");
}

// Copies at most `room` members of a tuple into the record's own.
template <class Member>
RunTuple runTuple(const Member* members, std::int32_t size, std::int32_t room) {
  RunTuple tuple;
  const std::int32_t kept = members != nullptr ? std::clamp<std::int32_t>(size, 0, room) : 0;
  tuple.size = static_cast<std::uint16_t>(kept);
  std::copy_n(members, kept, tuple.members.begin());
  return tuple;
}

}  // namespace

const char* restErrTaskName(std::uint16_t task) {
  switch (task) {
    case engine::TASK_DETECTION:
    case engine::TASK_TUPLE_DETECTION:
      return "detection";
    case engine::TASK_RECOGNITION:
    case engine::TASK_TUPLE_RECOGNITION:
      return "recognition";
    case engine::TASK_JOINT_DETECTION:
      return "joint detection and identification";
    case engine::TASK_JOINT_ESTIMATION_8:
    case engine::TASK_JOINT_ESTIMATION_16:
      return "joint detection and estimation";
    case engine::TASK_BLIND_DETECTION:
      return "blind detection";
    default:
      return nullptr;
  }
}

RestoreErrorHeader* getRestErrHeader(platform::Window* owner, std::uint16_t P, std::uint16_t K,
                                     std::uint32_t R, RestoreErrorHeader* record) {
  if (record == nullptr) {
    record = platform::allocateRecord<RestoreErrorHeader>();
    if (record == nullptr) {
      platform::messageBox(owner, "Нет памяти для newRestErrorHeader!", kGetCaption, platform::kMessageOk);
      return nullptr;
    }
  }
  // The new blocks are made before the old ones go: a paint that runs while a failure message is open
  // still reads the record as it was.
  ErrorBlocks fresh;
  if (const char* failure = allocateRenewed(fresh, renewalFor(*record, P, K), P, K)) {
    platform::messageBox(owner, failure, kGetCaption, platform::kMessageOk);
    freeRestErrHeader(owner, record);
    return nullptr;
  }
  installRenewed(*record, fresh, P, K);
  layOutRows(*record, P, K);
  record->wNoiseLevels = K;
  record->wVariousPulses = P;
  record->repeats = R;
  clearGrid(*record, P, K);
  return record;
}

int initRestErrHeader(platform::Window* owner, std::uint16_t P, std::uint16_t a, std::uint16_t s,
                      std::uint16_t K, std::uint16_t b, std::uint16_t t, std::uint32_t R,
                      RestoreErrorHeader* record) {
  const char* failure = nullptr;
  if (record == nullptr) {
    failure = kMissingRecord;
  } else if (P > record->wReservedPulses) {
    failure = "Неверно задан wVariousPulsesNumber!";
  } else if (K > record->wReservedLevels) {
    failure = "Неверно задан wNoiseLevels!";
  }
  if (failure != nullptr) {
    platform::messageBox(owner, failure, kInitCaption, platform::kMessageOk);
    return 0;
  }
  // The rows follow this grid even when it differs from the one the record was last sized for, so that its
  // grid points never share a cell; the capacities checked above keep it inside the blocks.
  layOutRows(*record, P, K);
  record->wVariousPulses = P;
  record->wNoiseLevels = K;
  record->repeats = R;
  record->ifComplete = 0;
  for (std::uint16_t j = 0; j < P; ++j)
    record->wPulseValues[j] = static_cast<std::int16_t>(std::int64_t{a} + std::int64_t{j} * s);
  for (std::uint16_t k = 0; k < K; ++k)
    record->lpNoiseLevels[k] = static_cast<std::int16_t>(std::int64_t{b} + std::int64_t{k} * t);
  std::fill_n(record->lpErrors[0], cellsPerMatrix(P, K), std::int32_t{0});
  return 1;
}

int addInitRestErrHeader(platform::Window* owner, std::uint16_t seriesType, std::uint16_t task,
                         std::uint16_t createEnergyLevel, std::uint16_t processEnergyLevel,
                         RestoreErrorHeader* record) {
  if (record == nullptr) {
    platform::messageBox(owner, kMissingRecord, " addInitRestErrHeader ", platform::kMessageOk);
    return 0;
  }
  engine::fillRunDescription(*record, seriesType, task, restErrTaskName(task), createEnergyLevel,
                             processEnergyLevel);
  return 1;
}

void keepRunSeries(RestoreErrorHeader& record, const engine::SeriesHeader& series, std::uint16_t L,
                   std::uint16_t n, const std::uint16_t* requiredList) {
  record.dwRunSeriesSize = series.dwSeriesSize;
  record.wRunImpulseSize = L;
  record.wRunMinInterval = series.wMinInterval;
  record.wRunMaxInterval = series.wMaxInterval;
  // Every series of the run is made with these constants, and the maker gives it these limits (spacings
  // of 0, which no run accepts, give none).
  const bool spaced = series.wMinInterval != 0 && series.wMaxInterval != 0;
  const engine::PulseCountLimits limits =
      spaced ? engine::pulseCountLimits(L, series.wMinInterval, series.wMaxInterval, series.dwSeriesSize)
             : engine::PulseCountLimits{};
  record.wRunMinPulses = limits.wMinPulses;
  record.wRunMaxPulses = limits.wMaxPulses;
  // Pulse counts outside and noise levels inside: the last series is noised with the last level.
  const bool levels = record.lpNoiseLevels != nullptr && record.wNoiseLevels > 0;
  record.wRunNoiseLevel =
      levels ? static_cast<std::uint16_t>(record.lpNoiseLevels[record.wNoiseLevels - 1]) : series.wNoiseLevel;
  record.wRunRequiredCount = requiredList != nullptr ? std::min(n, kRunRequiredCapacity) : 0;
  record.runRequiredList = {};
  std::copy_n(requiredList, record.wRunRequiredCount, record.runRequiredList.begin());
  // The run puts the pattern tuple back at its end into a series of its own limits, which keeps at most
  // that many members.
  const std::int32_t patternRoom =
      std::min({std::int32_t{series.wMaxPulsesAlloc}, std::int32_t{limits.wMaxPulses},
                std::int32_t{kRunTupleCapacity}});
  record.runPatternTuple = runTuple(series.lpSelectedSubset, series.wSelectedSubsetSize, patternRoom);
  const bool stored = series.selectedSubsetSize != nullptr && series.selectedSubsetList != nullptr;
  const std::uint16_t subsets =
      stored ? std::min({series.wSubsetsQuantity, series.wMaxSubsets, kRunTuplesCapacity}) : 0;
  const std::int32_t memberRoom = std::min(series.wMaxSubsetSize, kRunTupleCapacity);
  record.wRunSubsetsQuantity = subsets;
  record.runSubsets = {};
  for (std::uint16_t i = 0; i < subsets; ++i)
    record.runSubsets[i] = runTuple(series.selectedSubsetList[i], series.selectedSubsetSize[i], memberRoom);
  record.wRunFirstEtalon = 0;
}

void keepLastSeriesEtalon(RestoreErrorHeader& record, const engine::SeriesHeader& series) {
  record.wRunFirstEtalon = 0;
  if (series.lpPulsesList == nullptr || series.lpFirstPulse == nullptr) return;
  const std::uint16_t listed = std::min(series.wPulsesListSize, series.wMaxPulsesList);
  for (std::uint16_t i = 0; i < listed; ++i) {
    if (series.lpPulsesList[i] == series.lpFirstPulse) {
      record.wRunFirstEtalon = static_cast<std::uint16_t>(i + 1);
      return;
    }
  }
}

int freeRestErrHeader(platform::Window* /*owner*/, RestoreErrorHeader* record) {
  if (record == nullptr) return 1;
  releaseBlocks(blocksOf(*record));
  platform::release(record);
  return 1;
}

std::string restErrDumpText(const RestoreErrorHeader& record) {
  BoundedDump dump;
  std::string head = "lpRestErrorHeader:\n";
  platform::appendFormatted<kDumpPieceLimit>(head, "wReservedPulses: %d\n", record.wReservedPulses);
  platform::appendFormatted<kDumpPieceLimit>(head, "wVariousPulses: %d\n", record.wVariousPulses);
  platform::appendFormatted<kDumpPieceLimit>(head, "wReservedLevels: %d\n", record.wReservedLevels);
  platform::appendFormatted<kDumpPieceLimit>(head, "wNoiseLevels: %d\n", record.wNoiseLevels);
  platform::appendFormatted<kDumpPieceLimit>(head, "repeats: %u\n", static_cast<unsigned>(record.repeats));
  platform::appendFormatted<kDumpPieceLimit>(head, "ifComplete: %d\n", record.ifComplete);
  dump.add(head);
  dump.add(valuesLine("lpNoiseLevels: ", record.lpNoiseLevels, record.wNoiseLevels));
  dump.add(valuesLine("wPulseValues: ", record.wPulseValues, record.wVariousPulses));
  addMatrix(dump, "Restoring Errors: \n", record, record.lpErrors);
  addMatrix(dump, "Detection Errors: \n", record, record.lpDetectionErrors);
  return dump.text();
}

int aboutRestErrHeader(platform::Window* owner, const RestoreErrorHeader* record) {
  constexpr const char* kCaption = "aboutRestErrHeader Info";
  if (record == nullptr) return platform::messageBox(owner, kMissingRecord, kCaption, platform::kMessageOk);
  return platform::messageBox(owner, restErrDumpText(*record), kCaption, platform::kMessageOk);
}

}  // namespace simulation
