/*
 * Makes, hands over and releases the arrays of the subset panel and of the pattern tuples.
 * initSubsetSelection clears what an earlier set-up left and picks the reserved capacity.
 * allocatePanelArrays then makes every array into a PanelArrays, and only once all of them exist
 * does adoptPanelArrays point the panel and the tuples into them; a failure releases the lot
 * instead. Each row table is backed by one block whose start row 0 holds, so releaseRowTable frees
 * the block through row 0. releaseSubsetPanel undoes all of it but keeps the reserved capacity.
 */
#include "app/model/subset_panel.h"

#include <algorithm>

#include "platform/allocation.h"
#include "platform/message_box.h"

namespace app {
namespace {

// The arrays of one set-up, made together and handed to the panel only when all of them exist.
struct PanelArrays {
  ScreenRect* possibleSubsetRect = nullptr;
  std::int32_t* selectedSubset = nullptr;
  std::int32_t* selectedSubsetArraySize = nullptr;
  ScreenRect** rectTable = nullptr;
  // Holds every row of rectTable at a stride of kSubsetCapacity + 1, then reservedCapacity more
  // rectangles for tupleSubsetRect; rowBlock is sized the same way.
  ScreenRect* rectBlock = nullptr;
  std::int32_t** rowTable = nullptr;
  std::int32_t* rowBlock = nullptr;

  // Releases in the reverse of allocation order; arrays that a failed allocation never reached are
  // still null.
  void releaseAll() {
    platform::releaseAndClear(rowBlock);
    platform::releaseAndClear(rowTable);
    platform::releaseAndClear(rectBlock);
    platform::releaseAndClear(rectTable);
    platform::releaseAndClear(selectedSubsetArraySize);
    platform::releaseAndClear(selectedSubset);
    platform::releaseAndClear(possibleSubsetRect);
  }
};

// Allocates one array; on failure shows its message (no caption) and returns false.
template <class T>
bool allocateOrReport(platform::Window* window, T*& block, std::size_t count, const char* message) {
  block = platform::allocateArray<T>(count, true);
  if (block != nullptr) return true;
  platform::messageBox(window, message, nullptr, platform::kMessageOk);
  return false;
}

bool allocatePanelArrays(platform::Window* window, PanelArrays& a, std::int32_t reservedCapacity,
                         bool needSizes) {
  // With 10 reserved slots this is 10 * 12 = 120 entries: 10 rows of 11, plus 10 for
  // tupleSubsetRect.
  const std::size_t rowsBlock = static_cast<std::size_t>(reservedCapacity) * (kSubsetCapacity + 2);
  const std::size_t rows = static_cast<std::size_t>(reservedCapacity);
  // The && chain stops at the first failure, so only one message shows; the size table is made
  // only when none survives.
  return allocateOrReport(window, a.possibleSubsetRect, kSubsetCapacity,
                          "Нет памяти для possibleSubsetRect!") &&
         allocateOrReport(window, a.selectedSubset, 2 * kSubsetCapacity, "Нет памяти для selectedSubset!") &&
         (!needSizes || allocateOrReport(window, a.selectedSubsetArraySize, rows,
                                         "Нет памяти для selectedSubsetArraySize!")) &&
         allocateOrReport(window, a.rectTable, rows, "Нет памяти для possibleSubsetArrayRect!") &&
         allocateOrReport(window, a.rectBlock, rowsBlock, "Нет памяти для possibleSubsetRect!") &&
         allocateOrReport(window, a.rowTable, rows, "Нет памяти для selectedSubset!") &&
         allocateOrReport(window, a.rowBlock, rowsBlock, "Нет памяти для selectedSubset!");
}

void adoptPanelArrays(SubsetPanel& panel, PatternTuples& tuples, const PanelArrays& a) {
  panel.possibleSubsetRect = a.possibleSubsetRect;
  tuples.selectedSubset = a.selectedSubset;
  // The marks share the selectedSubset block, so releasing selectedSubset frees them too.
  panel.selectedSubsetMarks = a.selectedSubset + kSubsetCapacity;
  tuples.selectedSubsetCount = 0;
  if (a.selectedSubsetArraySize != nullptr) tuples.selectedSubsetArraySize = a.selectedSubsetArraySize;
  // Zeroes the counts of a kept size table as well as those of a new one.
  std::fill_n(tuples.selectedSubsetArraySize, tuples.reservedSubsetsCapacity, 0);
  panel.possibleSubsetArrayRect = a.rectTable;
  tuples.selectedSubsetArray = a.rowTable;
  constexpr std::size_t stride = kSubsetCapacity + 1;
  for (std::int32_t i = 0; i < tuples.reservedSubsetsCapacity; ++i) {
    panel.possibleSubsetArrayRect[i] = a.rectBlock + static_cast<std::size_t>(i) * stride;
    tuples.selectedSubsetArray[i] = a.rowBlock + static_cast<std::size_t>(i) * stride;
  }
  // Lies past the last row: 10 * 11 = 110 for 10 slots, leaving the block's last 10 entries.
  panel.tupleSubsetRect = a.rectBlock + static_cast<std::size_t>(tuples.reservedSubsetsCapacity) * stride;
  tuples.subsetCapacity = kSubsetCapacity;
}

// Each table's row 0 owns the block of all its rows.
template <class T>
void releaseRowTable(T**& table) {
  // Row 0 is the start of the block, as adoptPanelArrays set it.
  if (table == nullptr) return;
  platform::release(table[0]);
  platform::releaseAndClear(table);
}

}  // namespace

int initSubsetSelection(platform::Window* window, SubsetPanel& panel, PatternTuples& tuples) {
  // Already set up, since subsetCapacity is set only after every array was adopted.
  if (tuples.subsetCapacity >= kSubsetCapacity) return 1;
  // Releases what an earlier set-up left, so the arrays made below replace them.
  if (panel.possibleSubsetRect != nullptr) {
    platform::releaseAndClear(panel.possibleSubsetRect);
    platform::releaseAndClear(tuples.selectedSubset);
    panel.selectedSubsetMarks = nullptr;
    tuples.selectedSubsetCount = 0;
  }
  releaseRowTable(panel.possibleSubsetArrayRect);
  releaseRowTable(tuples.selectedSubsetArray);
  panel.tupleSubsetRect = nullptr;
  // A capacity of 0 means none has been chosen yet; a capacity kept by releaseSubsetPanel is used
  // as it stands.
  if (tuples.reservedSubsetsCapacity == 0) {
    tuples.reservedSubsetsCount = 0;
    tuples.reservedSubsetsCapacity = defaultReservedSubsets;
  }
  // The size table survives a set-up only together with the capacity it was made for.
  PanelArrays arrays;
  if (!allocatePanelArrays(window, arrays, tuples.reservedSubsetsCapacity,
                           tuples.selectedSubsetArraySize == nullptr)) {
    // The panel holds none of these arrays yet, so subsetCapacity stays 0.
    arrays.releaseAll();
    return 0;
  }
  adoptPanelArrays(panel, tuples, arrays);
  return 1;
}

std::int32_t addReservedSubset(platform::Window* /*window*/, const std::int32_t* source, std::int32_t count,
                               std::int32_t* sizes, std::int32_t** rows, std::int32_t index,
                               std::int32_t capacity) {
  // When the table is full, the caller's count stays as it was.
  if (index >= capacity || index < 0) return index;
  for (std::int32_t j = 0; j < count; ++j) rows[index][j] = source[j];
  sizes[index] = count;
  return index + 1;
}

void releaseSubsetPanel(SubsetPanel& panel, PatternTuples& tuples) {
  platform::releaseAndClear(panel.ButtonsWhileSelectedSubsetRect);
  platform::releaseAndClear(panel.possibleSubsetRect);
  platform::releaseAndClear(tuples.selectedSubset);
  panel.selectedSubsetMarks = nullptr;
  releaseRowTable(tuples.selectedSubsetArray);
  releaseRowTable(panel.possibleSubsetArrayRect);
  panel.tupleSubsetRect = nullptr;
  // With the sizes gone, the next set-up makes a new table for the capacity kept.
  platform::releaseAndClear(tuples.selectedSubsetArraySize);
  tuples.subsetCapacity = 0;
  tuples.selectedSubsetCount = 0;
  tuples.reservedSubsetsCount = 0;
}

}  // namespace app
