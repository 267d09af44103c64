// State of the subset-selection panel: the marks of the selected subset's entries and the rectangles the last
// paint of the panel stored for the mouse handler. The tuples it composes are the document's (PatternTuples).
#pragma once

#include <array>
#include <cstdint>

#include "app/layout/screen_rect.h"
#include "app/model/pattern_tuples.h"
#include "app/settings/settings.h"

namespace platform {
class Window;
}

namespace app {

// Positions of the panel's buttons in their caption lists.
constexpr std::int32_t SUBSETBTN_DELETE_ALL = 0;
constexpr std::int32_t SUBSETBTN_DELETE = 1;
constexpr std::int32_t SUBSETBTN_CANCEL = 2;
constexpr std::int32_t SUBSETBTN_OK = 3;
constexpr std::int32_t SUBSETBTN_ACCEPT = 4;
constexpr std::int32_t SUBSETBTN_CLEAR_ALL = 5;

struct SubsetPanel {
  std::int32_t* selectedSubsetMarks = nullptr;  // second half of the tuples' selectedSubset block
  ScreenRect* possibleSubsetRect = nullptr;     // subsetCapacity row boxes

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
  std::int32_t ifSubsetAccepted = 0;

  ScreenRect* ButtonsWhileSelectedSubsetRect = nullptr;
  std::int32_t subsetButtonsCount = 0;
  ScreenRect selectedSubsetRowRect;
  std::array<ScreenRect, etalonsCount> subsetEtalonRect{};
};

// Makes the arrays of the panel and of the tuples unless they exist; 1 when they exist (made now or earlier),
// 0 after a failure message. A failed set-up releases what it had made and leaves the panel not set up, so
// the next paint tries again.
int initSubsetSelection(platform::Window* window, SubsetPanel& panel, PatternTuples& tuples);

// Appends a reserved subset: copies count entries into row index and stores the count, returning index + 1;
// with index at or above the capacity it changes nothing and returns index.
std::int32_t addReservedSubset(platform::Window* window, const std::int32_t* source, std::int32_t count,
                               std::int32_t* sizes, std::int32_t** rows, std::int32_t index,
                               std::int32_t capacity);

// Releases every array of the panel and of the tuples, in window-destruction order, and empties the subsets.
// The number of reserved-subset slots is kept.
void releaseSubsetPanel(SubsetPanel& panel, PatternTuples& tuples);

}  // namespace app
