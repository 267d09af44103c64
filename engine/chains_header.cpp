#include "engine/chains_header.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/kinds.h"
#include "platform/allocation.h"
#include "platform/message_box.h"
#include "platform/text_format.h"

namespace engine {
namespace {

constexpr const char* kGetCaption = " getChainsHeader ";

// The three blocks a record of m pretenders of p pulses owns.
struct ChainBlocks {
  std::int32_t* costs = nullptr;
  std::int16_t** rows = nullptr;
  std::int16_t* data = nullptr;
};

std::size_t costCount(std::uint16_t pretenders) {
  return std::size_t{2} * pretenders;
}

std::size_t dataCount(std::uint16_t pretenders, std::uint16_t pulses) {
  return std::size_t{4} * pretenders * pulses;
}

void releaseBlocks(const ChainBlocks& blocks) {
  platform::release(blocks.data);
  platform::release(blocks.rows);
  platform::release(blocks.costs);
}

// Gives back what a failed allocateBlocks had already obtained.
const char* abandonBlocks(ChainBlocks& blocks, const char* failure) {
  releaseBlocks(blocks);
  blocks = {};
  return failure;
}

// Allocates the blocks in their fixed order. Null on success, else the text that names the failed block,
// with whatever was already allocated given back. Without pretenders there are no rows to own a data block,
// and it would hold nothing, so none is made.
const char* allocateBlocks(ChainBlocks& blocks, std::uint16_t m, std::uint16_t p) {
  blocks.costs = platform::allocateArray<std::int32_t>(costCount(m));
  if (blocks.costs == nullptr) return "Нет памяти для newChainsHeader->distance!";
  blocks.rows = platform::allocateArray<std::int16_t*>(std::size_t{4} * m);
  if (blocks.rows == nullptr) return abandonBlocks(blocks, "Нет памяти для newChainsHeader->pulsesList!");
  if (m == 0) return nullptr;
  blocks.data = platform::allocateArray<std::int16_t>(dataCount(m, p));
  if (blocks.data == nullptr) return abandonBlocks(blocks, "Нет памяти для newChainsHeader->pulsesList[0]!");
  return nullptr;
}

ChainBlocks blocksOf(const ChainsHeader& record) {
  ChainBlocks blocks{record.distance, record.pulsesList, nullptr};
  if (record.pulsesList != nullptr && record.wMaxSize > 0) blocks.data = record.pulsesList[0];
  return blocks;
}

// Points the record at new blocks: the four row tables follow each other in the row-pointer table and in the
// data block, each made of m consecutive rows of p values.
void installBlocks(ChainsHeader& record, const ChainBlocks& blocks, std::uint16_t m, std::uint16_t p) {
  record.distance = blocks.costs;
  record.pulsesQuantity = blocks.costs + m;
  for (std::size_t row = 0; blocks.data != nullptr && row < std::size_t{4} * m; ++row) {
    blocks.rows[row] = blocks.data + row * p;
  }
  record.pulsesList = blocks.rows;
  record.positionsList = blocks.rows + m;
  record.beginsList = blocks.rows + std::size_t{2} * m;
  record.endsList = blocks.rows + std::size_t{3} * m;
  record.wMaxSize = m;
  record.wMaxPulses = p;
}

// Every piece of the dump is a few numbers long.
constexpr std::size_t kDumpPieceLimit = 63;

std::string pretenderLine(const ChainsHeader& record, std::uint16_t i) {
  std::string line;
  platform::appendFormatted<kDumpPieceLimit>(line, " %d.", i + 1);
  platform::appendFormatted<kDumpPieceLimit>(line, " %d", record.distance[i]);
  // A count the rows cannot hold is shown only as far as the rows go.
  const std::int32_t pulses = std::clamp<std::int32_t>(record.pulsesQuantity[i], 0, record.wMaxPulses);
  for (std::int32_t k = 0; k < pulses; ++k) {
    platform::appendFormatted<kDumpPieceLimit>(line, " %d (%d) [%d %d]", record.positionsList[i][k],
                                               record.pulsesList[i][k], record.beginsList[i][k],
                                               record.endsList[i][k]);
  }
  line += "\n";
  return line;
}

std::string omittedLine(std::size_t omitted) {
  if (omitted == 0) return {};
  std::string line;
  platform::appendFormatted<kDumpPieceLimit>(line, "... %d more pretenders not shown\n",
                                             static_cast<int>(omitted));
  return line;
}

// The dump within kChainsDumpLimit characters. Every pretender line taken leaves room for the line that
// would tell how many were left out after it, so the text is always cut at a whole line.
std::string chainsDumpText(const ChainsHeader& record) {
  std::string text = "ChainsHeader:\n";
  platform::appendFormatted<kDumpPieceLimit>(text, "wMaxSize: %d\n", record.wMaxSize);
  platform::appendFormatted<kDumpPieceLimit>(text, "wPretenders: %d\n", record.wPretenders);
  platform::appendFormatted<kDumpPieceLimit>(text, "wMaxPulses: %d\n", record.wMaxPulses);
  platform::appendFormatted<kDumpPieceLimit>(text, "wQuanPulses: %d\n", record.wQuanPulses);
  platform::appendFormatted<kDumpPieceLimit>(text, "wSeekingPulsesQuantity: %d\n",
                                             record.wSeekingPulsesQuantity);
  const std::uint16_t pretenders = std::min(record.wPretenders, record.wMaxSize);
  for (std::uint16_t i = 0; i < pretenders; ++i) {
    const std::string line = pretenderLine(record, i);
    if (text.size() + line.size() + omittedLine(pretenders - i - 1u).size() > kChainsDumpLimit) {
      text += omittedLine(pretenders - i);
      break;
    }
    text += line;
  }
  return text;
}

}  // namespace

void clearPretenders(ChainsHeader& record) {
  record.wPretenders = 0;
  record.wQuanPulses = 0;
  record.wSeekingPulsesQuantity = 0;
  const ChainBlocks blocks = blocksOf(record);
  if (blocks.costs != nullptr)
    std::memset(blocks.costs, 0, costCount(record.wMaxSize) * sizeof(std::int32_t));
  if (blocks.data != nullptr) {
    std::memset(blocks.data, 0, dataCount(record.wMaxSize, record.wMaxPulses) * sizeof(std::int16_t));
  }
}

bool copyPretenders(const ChainsHeader& from, ChainsHeader& to) {
  clearPretenders(to);
  const std::uint16_t pretenders = std::min(from.wPretenders, from.wMaxSize);
  if (pretenders > to.wMaxSize) return false;
  for (std::uint16_t i = 0; i < pretenders; ++i) {
    if (from.pulsesQuantity[i] < 0 || from.pulsesQuantity[i] > std::min(from.wMaxPulses, to.wMaxPulses))
      return false;
  }
  to.wPretenders = pretenders;
  to.wQuanPulses = from.wQuanPulses;
  to.wSeekingPulsesQuantity = from.wSeekingPulsesQuantity;
  for (std::uint16_t i = 0; i < pretenders; ++i) {
    to.distance[i] = from.distance[i];
    const std::int32_t pulses = to.pulsesQuantity[i] = from.pulsesQuantity[i];
    std::copy_n(from.pulsesList[i], pulses, to.pulsesList[i]);
    std::copy_n(from.positionsList[i], pulses, to.positionsList[i]);
    std::copy_n(from.beginsList[i], pulses, to.beginsList[i]);
    std::copy_n(from.endsList[i], pulses, to.endsList[i]);
  }
  return true;
}

const char* seriesTypeName(std::uint16_t seriesType) {
  switch (seriesType) {
    case SERIES_FIXED_WHOLE:
      return "known number of whole pulses";
    case SERIES_FIXED_CUTOFFS:
      return "known number of cut-off pulses";
    case SERIES_UNFIXED_WHOLE:
      return "unknown number of whole pulses";
    case SERIES_UNFIXED_CUTOFFS:
      return "unknown number of cut-off pulses";
    case SERIES_FIXED_TUPLES:
      return "known number of whole pulses tuples";
    case SERIES_UNFIXED_TUPLES:
      return "unknown number of whole pulses tuples";
    default:
      return nullptr;
  }
}

const char* taskName(std::uint16_t task) {
  switch (task) {
    case TASK_DETECTION:
    case TASK_BLIND_DETECTION:
    case TASK_TUPLE_DETECTION:
      return "detection";
    case TASK_RECOGNITION:
    case TASK_TUPLE_RECOGNITION:
      return "recognition";
    case TASK_JOINT_DETECTION:
      return "joint detection and identification";
    default:
      return nullptr;
  }
}

ChainsHeader* getChainsHeader(platform::Window* owner, std::uint16_t pretenders, std::uint16_t pulses,
                              ChainsHeader* record) {
  if (record == nullptr) {
    record = platform::allocateRecord<ChainsHeader>();
    if (record == nullptr) {
      platform::messageBox(owner, "Нет памяти для newChainsHeader!", kGetCaption, platform::kMessageOk);
      return nullptr;
    }
  }
  if (pretenders > record->wMaxSize || pulses > record->wMaxPulses) {
    // The new blocks are made before the old ones go: a paint that runs while the failure message is open
    // still reads the record as it was.
    ChainBlocks fresh;
    if (const char* failure = allocateBlocks(fresh, pretenders, pulses)) {
      platform::messageBox(owner, failure, kGetCaption, platform::kMessageOk);
      freeChainsHeader(owner, record);
      return nullptr;
    }
    releaseBlocks(blocksOf(*record));
    installBlocks(*record, fresh, pretenders, pulses);
  }
  clearPretenders(*record);
  return record;
}

int freeChainsHeader(platform::Window* /*owner*/, ChainsHeader* record) {
  if (record == nullptr) return 1;
  releaseBlocks(blocksOf(*record));
  platform::release(record);
  return 1;
}

int addToChainsHeader(platform::Window* owner, std::uint16_t seriesType, std::uint16_t task,
                      std::uint16_t createEnergyLevel, std::uint16_t processEnergyLevel,
                      ChainsHeader* record) {
  if (record == nullptr) {
    platform::messageBox(owner, "Не определен lpChainsHeader!", " addToChainsHeader ", platform::kMessageOk);
    return 0;
  }
  fillRunDescription(*record, seriesType, task, taskName(task), createEnergyLevel, processEnergyLevel);
  return 1;
}

void aboutChainsHeader(platform::Window* owner, const ChainsHeader* record) {
  constexpr const char* kCaption = "aboutChainsHeader Info";
  if (record == nullptr) {
    platform::messageBox(owner, "Не определен lpChainsHeader!", kCaption, platform::kMessageOk);
    return;
  }
  platform::messageBox(owner, chainsDumpText(*record), kCaption, platform::kMessageOk);
}

}  // namespace engine
