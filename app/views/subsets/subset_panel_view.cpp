#include "app/views/subsets/subset_panel_view.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <span>

#include "app/drawing/drawing_primitives.h"
#include "app/readings/record_bounds.h"
#include "app/views/subsets/subset_panel_layout.h"
#include "platform/allocation.h"
#include "platform/message_box.h"

namespace app {
namespace {

using platform::Point;

constexpr platform::Color kRowBoxPen = platform::rgb(160, 160, 160);
constexpr platform::Color kReservedFramePen = platform::rgb(215, 220, 205);

constexpr std::array<const char*, 4> subsetButtonCaptions{" Delete All ", " Delete ", " Cancel ", " OK "};
constexpr std::array<const char*, 6> tupleButtonCaptions{" Delete All ", " Delete ", " Cancel ",
                                                         " OK ",         " Accept ", " Clear All "};
constexpr std::size_t kPlainButtonRoom = 8;
constexpr std::size_t kTupleButtonRoom = 6;

// The button rectangles live from the first paint of the panel until window destruction.
bool ensureButtonRects(platform::Window* window, SubsetPanel& panel, std::size_t room) {
  if (panel.ButtonsWhileSelectedSubsetRect != nullptr) return true;
  panel.ButtonsWhileSelectedSubsetRect = platform::allocateArray<ScreenRect>(room, true);
  if (panel.ButtonsWhileSelectedSubsetRect != nullptr) return true;
  platform::messageBox(window, "Нет памяти для ButtonsWhileSelectedSubsetRect!", nullptr,
                       platform::kMessageOk);
  return false;
}

void drawThumbnail(PaintContext& paint, const engine::SeriesHeader* series, std::int32_t number,
                   int highlight, const ScreenRect& box) {
  if (box.right <= box.left || box.bottom <= box.top) return;
  if (const engine::PulseHeader* etalon = seriesEtalon(series, number)) {
    drawPulseSymbol(paint, *etalon, etalonAmplitude, highlight, box);
  }
}

// The rectangles the mouse handler reads: the cells of the grid, the row and its boxes.
void storePanelRects(SubsetPanel& panel, const PatternTuples& tuples, const SubsetGridLayout& g) {
  panel.subsetEtalonRect.fill(kNoRect);
  std::copy_n(g.cells.begin(), g.cellCount, panel.subsetEtalonRect.begin());
  panel.selectedSubsetRowRect = g.rowRect;
  for (std::int32_t i = 0; i < tuples.subsetCapacity; ++i) {
    panel.possibleSubsetRect[i] = i < g.rowBoxCount ? g.rowBoxes[static_cast<std::size_t>(i)] : kNoRect;
  }
}

// The grid with one thumbnail per required etalon, as far as it has cells.
void drawRequiredGrid(PaintContext& paint, const SubsetGridLayout& g, const SubsetPanelContent& content) {
  paint.dc.rectangle(platform::Rect{g.innerLeft, g.gridTop, g.innerRight + 1, g.gridBottom + 1});
  const std::int32_t shown = std::min<std::int32_t>(content.requiredCount, g.cellCount);
  for (std::int32_t i = 0; i < shown; ++i) {
    const ScreenRect& cell = g.cells[static_cast<std::size_t>(i)];
    paint.dc.rectangle(deviceRect(cell));
    drawThumbnail(paint, content.series, content.requiredList[i], SYMBOL_PLAIN,
                  subsetThumbnailBox(cell, g.gx, g.gy, paint.lineHeight));
  }
}

// The row of the selected subset: its boxes, and a thumbnail per entry, grey while the entry is marked.
// With markAll every entry is marked first.
void drawSelectedRow(PaintContext& paint, SubsetPanel& panel, const SubsetGridLayout& g,
                     const SubsetPanelContent& content, bool markAll) {
  const PatternTuples& tuples = content.tuples;
  platform::DeviceContext& dc = paint.dc;
  dc.rectangle(deviceRect(g.rowRect));
  {
    ScopedPen pen(dc, kRowBoxPen);
    for (std::int32_t i = 0; i < g.rowBoxCount; ++i)
      dc.rectangle(deviceRect(g.rowBoxes[static_cast<std::size_t>(i)]));
  }
  const std::int32_t entries = std::min(tuples.selectedSubsetCount, g.rowBoxCount);
  for (std::int32_t i = 0; i < entries; ++i) {
    if (markAll) panel.selectedSubsetMarks[i] = 1;
    const ScreenRect& box = g.rowBoxes[static_cast<std::size_t>(i)];
    dc.rectangle(deviceRect(box));
    drawThumbnail(paint, content.series, tuples.selectedSubset[i],
                  panel.selectedSubsetMarks[i] != 0 ? SYMBOL_GREY : SYMBOL_PLAIN,
                  subsetThumbnailBox(box, g.gx, g.gy, paint.lineHeight));
  }
  // Entries without a box of their own are marked too, so that an accepted subset is marked whole.
  for (std::int32_t i = entries; markAll && i < tuples.selectedSubsetCount; ++i)
    panel.selectedSubsetMarks[i] = 1;
}

// Steps shared by both painters: the ground, the grid of the required etalons and the row with the selected
// subset. Returns the grid layout for the buttons and for what the tuple painter adds.
SubsetGridLayout drawPanelBody(PaintContext& paint, const SubsetPanelContent& content, SubsetPanel& panel,
                               std::int32_t rowBoxes, bool markAll) {
  const engine::SeriesHeader* series = content.series;
  const std::int32_t cells = series != nullptr ? series->wMaxPulsesList : etalonsCount;
  const SubsetGridLayout g = layoutSubsetGrid(content.graphArea, paint.lineHeight, cells, rowBoxes);
  storePanelRects(panel, content.tuples, g);
  {
    ScopedBrush ground(paint.dc, kPanelGround);
    paint.dc.rectangle(deviceRect(content.graphArea));
  }
  drawRequiredGrid(paint, g, content);
  drawSelectedRow(paint, panel, g, content, markAll);
  return g;
}

std::int32_t widestCaption(platform::DeviceContext& dc, std::span<const char* const> captions) {
  std::int32_t widest = 0;
  for (const char* caption : captions) widest = std::max(widest, dc.textExtent(caption).width);
  return widest;
}

// The buttons on the panel ground in transparent mode; the context's brush and background mode are put back
// so that later captions are drawn opaque.
SubsetButtonsLayout drawPanelButtons(PaintContext& paint, SubsetPanel& panel, const SubsetGridLayout& g,
                                     std::span<const char* const> captions, bool tupleLayout) {
  platform::DeviceContext& dc = paint.dc;
  const auto count = static_cast<std::int32_t>(captions.size());
  const SubsetButtonsLayout b = layoutSubsetButtons(g, widestCaption(dc, captions), paint.lineHeight,
                                                    paint.charWidth, count, tupleLayout);
  ScopedBrush ground(dc, kPanelGround);
  const platform::BackgroundMode oldMode = dc.setBackgroundMode(platform::BackgroundMode::kTransparent);
  for (std::int32_t i = 0; i < count; ++i) {
    panel.ButtonsWhileSelectedSubsetRect[i] = b.buttons[static_cast<std::size_t>(i)];
    drawTextButton(paint, b.buttons[static_cast<std::size_t>(i)], captions[static_cast<std::size_t>(i)]);
  }
  dc.setBackgroundMode(oldMode);
  return b;
}

// The title of the reserved subsets, transparent on the panel ground; returns where it stands, which the
// frames keep clear of.
ScreenRect drawReservedTitle(PaintContext& paint, const SubsetGridLayout& g, const SubsetButtonsLayout& b,
                             std::int32_t capacity) {
  platform::DeviceContext& dc = paint.dc;
  char title[48];
  std::snprintf(title, sizeof title, " reserved subsets %d ", capacity);
  const ScreenRect cell = layoutReservedTitle(g, b, dc.textExtent(title), paint.lineHeight, paint.charWidth);
  const platform::BackgroundMode oldMode = dc.setBackgroundMode(platform::BackgroundMode::kTransparent);
  dc.textOut(Point{cell.left, cell.top}, title);
  dc.setBackgroundMode(oldMode);
  return cell;
}

// A reserved subset's frame covers exactly the rectangle stored for it, which is what its repaint
// invalidates: its right and bottom lines fall on the last pixels inside that rectangle.
platform::Rect reservedFrameRect(const ScreenRect& frame) {
  return platform::Rect{frame.left, frame.top, frame.right, frame.bottom};
}

void drawReservedSubsets(PaintContext& paint, const SubsetPanelContent& content, SubsetPanel& panel,
                         const SubsetGridLayout& g, const SubsetButtonsLayout& b) {
  platform::DeviceContext& dc = paint.dc;
  const PatternTuples& tuples = content.tuples;
  const ScreenRect title = drawReservedTitle(paint, g, b, tuples.reservedSubsetsCapacity);
  const ReservedSubsetsLayout r =
      layoutReservedSubsets(content.graphArea, g, b, paint.lineHeight, tuples.reservedSubsetsCapacity, title);
  const std::int32_t slots = std::min(tuples.reservedSubsetsCapacity, defaultReservedSubsets);
  {
    ScopedPen pen(dc, kReservedFramePen);
    ScopedBrush ground(dc, kPanelGround);
    for (std::int32_t i = 0; i < slots; ++i) {
      const auto row = static_cast<std::size_t>(i);
      std::copy(r.members[row].begin(), r.members[row].end(), panel.possibleSubsetArrayRect[i]);
      panel.possibleSubsetArrayRect[i][kSubsetCapacity] = r.frames[row];
      dc.rectangle(reservedFrameRect(r.frames[row]));
    }
  }
  panel.reservedFramesDrawn = slots;
  const std::int32_t stored = std::min(tuples.reservedSubsetsCount, slots);
  for (std::int32_t i = 0; i < stored; ++i) {
    const auto row = static_cast<std::size_t>(i);
    const platform::Rect frame = reservedFrameRect(r.frames[row]);
    dc.rectangle(frame);
    // The members' thumbnails, the red highlight included, stay inside the frame's lines.
    ScopedClip inside(dc, platform::Rect{frame.left + 1, frame.top + 1, frame.right - 1, frame.bottom - 1});
    const int highlight = i + 1 == tuples.currentReservedSubset ? SYMBOL_RED : SYMBOL_PLAIN;
    const std::int32_t members = std::clamp(tuples.selectedSubsetArraySize[i], 0, kSubsetCapacity);
    for (std::int32_t j = 0; j < members; ++j) {
      drawThumbnail(paint, content.series, tuples.selectedSubsetArray[i][j], highlight,
                    r.members[row][static_cast<std::size_t>(j)]);
    }
  }
}

}  // namespace

void drawSubsetSelection(platform::Window* window, PaintContext& paint, const SubsetPanelContent& content,
                         SubsetPanel& panel) {
  panel.subsetButtonsCount = static_cast<std::int32_t>(subsetButtonCaptions.size());
  if (!ensureButtonRects(window, panel, kPlainButtonRoom)) return;
  const engine::SeriesHeader* series = content.series;
  const std::int32_t rowBoxes =
      series != nullptr ? std::min<std::int32_t>(series->wMaxPulses, kSubsetCapacity) : kSubsetCapacity;
  const SubsetGridLayout g = drawPanelBody(paint, content, panel, rowBoxes, false);
  drawPanelButtons(paint, panel, g, subsetButtonCaptions, false);
}

void drawTuplesSubsetSelection(platform::Window* window, PaintContext& paint,
                               const SubsetPanelContent& content, SubsetPanel& panel) {
  panel.subsetButtonsCount = static_cast<std::int32_t>(tupleButtonCaptions.size());
  if (!ensureButtonRects(window, panel, kTupleButtonRoom)) return;
  const SubsetGridLayout g =
      drawPanelBody(paint, content, panel, kSubsetCapacity, panel.ifSubsetAccepted != 0);
  const SubsetButtonsLayout b = drawPanelButtons(paint, panel, g, tupleButtonCaptions, true);
  drawReservedSubsets(paint, content, panel, g, b);
  panel.ifSubsetAccepted = 0;
}

}  // namespace app
