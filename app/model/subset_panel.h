// State of the subset-selection panel: the selected subset being composed, the reserved subsets among which
// tuple recognition chooses, and the rectangles the last paint of the panel stored for the mouse handler.
#pragma once

#include <array>
#include <cstdint>

#include "app/settings/settings.h"
#include "app/views/common/screen_rect.h"

namespace platform {
class Window;
}

namespace app {

constexpr std::int32_t kSubsetCapacity = 10;
constexpr std::int32_t defaultReservedSubsets = 10;

// Positions of the panel's buttons in their caption lists.
constexpr std::int32_t SUBSETBTN_DELETE_ALL = 0;
constexpr std::int32_t SUBSETBTN_DELETE = 1;
constexpr std::int32_t SUBSETBTN_CANCEL = 2;
constexpr std::int32_t SUBSETBTN_OK = 3;
constexpr std::int32_t SUBSETBTN_ACCEPT = 4;
constexpr std::int32_t SUBSETBTN_CLEAR_ALL = 5;

struct SubsetPanel {
  // Entries a subset can hold: kSubsetCapacity once every array of the panel exists, 0 before.
  std::int32_t subsetCapacity = 0;
  std::int32_t* selectedSubset = nullptr;       // owns one block of 2 * subsetCapacity ints
  std::int32_t* selectedSubsetMarks = nullptr;  // second half of the selectedSubset block
  std::int32_t selectedSubsetCount = 0;
  ScreenRect* possibleSubsetRect = nullptr;  // subsetCapacity row boxes

  std::int32_t reservedSubsetsCapacity = 0;
  std::int32_t reservedSubsetsCount = 0;
  std::int32_t* selectedSubsetArraySize = nullptr;  // members of each reserved subset
  // Row i: the members of reserved subset i; all rows lie in one block owned by row 0.
  std::int32_t** selectedSubsetArray = nullptr;
  // Row i: subsetCapacity member boxes, then the frame of reserved subset i; one block owned by row 0, whose
  // tail holds tupleSubsetRect.
  ScreenRect** possibleSubsetArrayRect = nullptr;
  ScreenRect* tupleSubsetRect = nullptr;  // reservedSubsetsCapacity click rectangles of the results views
  // What the last paint drew of the rectangles above, so that old ones hit nothing: the frames of reserved
  // subsets the panel drew (0 for the panel of the other tasks), and the pattern tuples of tupleSubsetRect
  // that the results or statistics view placed. Every paint starts them at 0; the painter that draws sets
  // them.
  std::int32_t reservedFramesDrawn = 0;
  std::int32_t tupleSubsetRectsPlaced = 0;
  std::int32_t currentReservedSubset = 0;  // 1-based, 0 for none
  std::int32_t ifSubsetAccepted = 0;

  ScreenRect* ButtonsWhileSelectedSubsetRect = nullptr;
  std::int32_t subsetButtonsCount = 0;
  ScreenRect selectedSubsetRowRect;
  std::array<ScreenRect, etalonsCount> subsetEtalonRect{};
};

// Makes the panel's arrays unless they exist; 1 when they exist (made now or earlier), 0 after a failure
// message. A failed set-up releases what it had made and leaves the panel not set up, so the next paint tries
// again.
int initSubsetSelection(platform::Window* window, SubsetPanel& panel);

// Appends a reserved subset: copies count entries into row index and stores the count, returning index + 1;
// with index at or above the capacity it changes nothing and returns index.
std::int32_t addReservedSubset(platform::Window* window, const std::int32_t* source, std::int32_t count,
                               std::int32_t* sizes, std::int32_t** rows, std::int32_t index,
                               std::int32_t capacity);

// Releases every array of the panel, in window-destruction order, and empties the subsets. The number of
// reserved-subset slots is kept.
void releaseSubsetPanel(SubsetPanel& panel);

}  // namespace app
