/*
 * Checks a software device context that draws into a Surface through a FixedFontEngine. It covers
 * the default paint state and the select calls, the rasterizing of lines, rectangles and ellipses,
 * text cells and metrics, clipping to an update region and to the surface, and bitBlt copies. Most
 * drawing tests compare a picture of the surface, one character per pixel, with the expected
 * image. Fresh surfaces start white, as the many '.' rows show. Coordinates far off the surface
 * check that clipping holds at extreme values.
 */
#include "platform/device_context.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fixed_font_engine.h"

namespace {

using platform::BackgroundMode;
using platform::Brush;
using platform::Color;
using platform::DeviceContext;
using platform::FixedFontEngine;
using platform::Pen;
using platform::Point;
using platform::Rect;
using platform::Region;
using platform::rgb;
using platform::Size;
using platform::Surface;

constexpr Color kRed = rgb(255, 0, 0);
constexpr Color kGrey = rgb(163, 163, 163);

// Rows of a surface as text: '#' black, '.' white, 'r' red, 'g' grey, '?' anything else.
std::vector<std::string> picture(const Surface& surface, const Rect& area) {
  std::vector<std::string> rows;
  for (int y = area.top; y < area.bottom; ++y) {
    std::string row;
    for (int x = area.left; x < area.right; ++x) {
      const Color c = surface.pixel(x, y);
      row += c == platform::kBlack   ? '#'
             : c == platform::kWhite ? '.'
             : c == kRed             ? 'r'
             : c == kGrey            ? 'g'
                                     : '?';
    }
    rows.push_back(row);
  }
  return rows;
}

class DeviceContextTest : public testing::Test {
 protected:
  // dc is built from surface and fonts, which are declared above it and so exist first.
  Surface surface{16, 16};
  FixedFontEngine fonts;
  DeviceContext dc{surface, fonts};
};

TEST_F(DeviceContextTest, PaintDefaultsAndEverySelectReturnsWhatItReplaced) {
  // The defaults are a solid black pen, a solid white brush, black text on an opaque white
  // background, and the window font.
  EXPECT_EQ(dc.pen(), Pen::solid(platform::kBlack));
  EXPECT_EQ(dc.brush(), Brush::solid(platform::kWhite));
  EXPECT_EQ(dc.textColor(), platform::kBlack);
  EXPECT_EQ(dc.backgroundColor(), platform::kWhite);
  EXPECT_EQ(dc.backgroundMode(), BackgroundMode::kOpaque);
  EXPECT_EQ(dc.font(), platform::windowFont());

  // Each select or set returns the value it replaced, so red comes back when the red pen is
  // replaced by none.
  EXPECT_EQ(dc.selectPen(Pen::solid(kRed)), Pen::solid(platform::kBlack));
  EXPECT_EQ(dc.selectPen(Pen::none()), Pen::solid(kRed));
  EXPECT_EQ(dc.selectBrush(Brush::none()), Brush::solid(platform::kWhite));
  EXPECT_EQ(dc.selectBrush(Brush::solid(kGrey)), Brush::none());
  const platform::Font symbol{"Symbol", 23, 408};
  EXPECT_EQ(dc.selectFont(symbol), platform::windowFont());
  EXPECT_EQ(dc.selectFont(platform::windowFont()), symbol);
  EXPECT_EQ(dc.setTextColor(kRed), platform::kBlack);
  EXPECT_EQ(dc.setBackgroundColor(kGrey), platform::kWhite);
  EXPECT_EQ(dc.setBackgroundMode(BackgroundMode::kTransparent), BackgroundMode::kOpaque);
  // The mode stays until it is set again.
  EXPECT_EQ(dc.backgroundMode(), BackgroundMode::kTransparent);
  EXPECT_EQ(dc.setBackgroundMode(BackgroundMode::kOpaque), BackgroundMode::kTransparent);
  // moveTo also returns the position it replaced, which starts at (0, 0).
  EXPECT_EQ(dc.moveTo(Point{3, 4}), (Point{0, 0}));
  EXPECT_EQ(dc.moveTo(Point{5, 6}), (Point{3, 4}));
}

struct LineCase {
  Point from;
  Point to;
  std::vector<Point> drawn;
  // notDrawn is the end point, which the line must leave untouched.
  Point notDrawn;
};

TEST_F(DeviceContextTest, LinesStopBeforeTheirEndPointInEveryDirection) {
  const std::vector<LineCase> cases = {
      {{2, 3}, {6, 3}, {{2, 3}, {3, 3}, {4, 3}, {5, 3}}, {6, 3}},
      {{6, 3}, {2, 3}, {{6, 3}, {5, 3}, {4, 3}, {3, 3}}, {2, 3}},
      {{4, 1}, {4, 4}, {{4, 1}, {4, 2}, {4, 3}}, {4, 4}},
      {{4, 4}, {4, 1}, {{4, 4}, {4, 3}, {4, 2}}, {4, 1}},
      {{0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}}, {3, 3}},
      {{3, 3}, {0, 6}, {{3, 3}, {2, 4}, {1, 5}}, {0, 6}},
  };
  for (const LineCase& c : cases) {
    Surface s(8, 8);
    DeviceContext d(s, fonts);
    d.moveTo(c.from);
    d.lineTo(c.to);
    int black = 0;
    // Black is counted as raw pixel value 0. The count must equal the length of the drawn list, so
    // no other pixel turns black.
    for (std::uint32_t p : s.pixels()) black += p == 0 ? 1 : 0;
    EXPECT_EQ(black, static_cast<int>(c.drawn.size())) << c.from.x << "," << c.from.y;
    for (Point p : c.drawn) EXPECT_EQ(s.pixel(p.x, p.y), platform::kBlack) << p.x << "," << p.y;
    EXPECT_EQ(s.pixel(c.notDrawn.x, c.notDrawn.y), platform::kWhite);
    // The end point becomes the current position even though it is not drawn.
    EXPECT_EQ(d.currentPosition(), c.to);
  }
}

TEST_F(DeviceContextTest, ShallowLineRoundsHalfStepsAwayFromItsStart) {
  dc.moveTo(Point{0, 0});
  // The slope is 2 / 8. At x 2 the exact y is 0.5 and the pixel goes to row 1; at x 6 it is 1.5
  // and goes to row 2. Both are rounded away from start row 0, and x 8, the end, stays white.
  dc.lineTo(Point{8, 2});
  EXPECT_EQ(picture(surface, Rect{0, 0, 9, 3}), (std::vector<std::string>{
                                                    "##.......",
                                                    "..####...",
                                                    "......##.",
                                                }));
}

TEST_F(DeviceContextTest, ClosedOutlineThroughFourCornersDrawsEachCornerOnce) {
  // The etalon grid's frame: lines to (left + w, top + h), so the right and bottom sides fall one pixel
  // outside the rectangle's last pixel.
  dc.moveTo(Point{1, 1});
  // Each line skips its end, and the next line starts there, so every corner is drawn once. The
  // last line ends at (1, 1), which the first line drew.
  dc.lineTo(Point{1, 4});
  dc.lineTo(Point{5, 4});
  dc.lineTo(Point{5, 1});
  dc.lineTo(Point{1, 1});
  EXPECT_EQ(picture(surface, Rect{0, 0, 7, 6}), (std::vector<std::string>{
                                                    ".......",
                                                    ".#####.",
                                                    ".#...#.",
                                                    ".#...#.",
                                                    ".#####.",
                                                    ".......",
                                                }));
}

TEST_F(DeviceContextTest, FarOffLineIsClippedWithoutWalkingItsLength) {
  // The line on row 5 spans the whole surface width, and row 4 stays white.
  dc.moveTo(Point{-2000000000, 5});
  dc.lineTo(Point{2000000000, 5});
  for (int x = 0; x < 16; ++x) EXPECT_EQ(surface.pixel(x, 5), platform::kBlack) << x;
  EXPECT_EQ(surface.pixel(0, 4), platform::kWhite);
  dc.moveTo(Point{-2000000000, -2000000000});
  // The diagonal crosses the surface through the points (x, x), so (7, 7) is drawn and its
  // neighbour (8, 7) is not.
  dc.lineTo(Point{2000000000, 2000000000});
  EXPECT_EQ(surface.pixel(7, 7), platform::kBlack);
  EXPECT_EQ(surface.pixel(8, 7), platform::kWhite);
}

TEST_F(DeviceContextTest, HugeShapesCostOnlyTheirVisiblePart) {
  constexpr int kFar = 2000000000;
  // The grey brush fills both shapes, and the default black pen draws their outlines.
  dc.selectBrush(Brush::solid(kGrey));
  dc.ellipse(Rect{-kFar, -kFar, kFar, kFar});  // the centre of a huge circle: all fill
  EXPECT_EQ(surface.pixel(0, 0), kGrey);
  EXPECT_EQ(surface.pixel(15, 15), kGrey);
  // The pen draws columns 3 and 8 of this rectangle, since the right edge 9 is excluded, and the
  // brush fills the columns between them.
  dc.rectangle(Rect{3, -kFar, 9, kFar});
  EXPECT_EQ(surface.pixel(3, 0), platform::kBlack);
  EXPECT_EQ(surface.pixel(8, 15), platform::kBlack);
  EXPECT_EQ(surface.pixel(5, 7), kGrey);
  // Text and a copy that both land far outside change nothing, so (15, 15) keeps the grey of the
  // ellipse.
  dc.textOut(Point{kFar, kFar}, "far");
  dc.bitBlt(Point{-kFar, 0}, Size{kFar, kFar}, surface, Point{kFar, 0});
  EXPECT_EQ(surface.pixel(15, 15), kGrey);
}

TEST_F(DeviceContextTest, RectangleExcludesRightAndBottomAndFillsWithTheBrush) {
  surface.fill(surface.bounds(), kRed);
  // With the default white brush, the outline covers columns 1..5 and rows 1..4, and the inside
  // turns white over the red.
  dc.rectangle(Rect{1, 1, 6, 5});
  dc.selectBrush(Brush::solid(kGrey));
  dc.rectangle(Rect{8, 1, 12, 5});
  dc.selectBrush(Brush::none());
  // With no brush only the outline is drawn, and the red inside shows through at (14, 2).
  dc.rectangle(Rect{13, 1, 16, 4});
  EXPECT_EQ(picture(surface, Rect{0, 0, 16, 6}), (std::vector<std::string>{
                                                     "rrrrrrrrrrrrrrrr",
                                                     "r#####rr####r###",
                                                     "r#...#rr#gg#r#r#",
                                                     "r#...#rr#gg#r###",
                                                     "r#####rr####rrrr",
                                                     "rrrrrrrrrrrrrrrr",
                                                 }));
}

TEST_F(DeviceContextTest, RectangleWithoutPenFillsOnePixelLessEachWay) {
  dc.selectPen(Pen::none());
  dc.selectBrush(Brush::solid(kGrey));
  // Without a pen the fill covers columns 1..3 and rows 1..2, one short each way of the 1..4 and
  // 1..3 an outlined rectangle would take.
  dc.rectangle(Rect{1, 1, 5, 4});
  EXPECT_EQ(picture(surface, Rect{0, 0, 6, 5}), (std::vector<std::string>{
                                                    "......",
                                                    ".ggg..",
                                                    ".ggg..",
                                                    "......",
                                                    "......",
                                                }));
}

TEST_F(DeviceContextTest, EllipseTouchesEveryInnerSideOfItsBoxAndIsSymmetric) {
  surface.fill(surface.bounds(), kRed);
  dc.selectBrush(Brush::solid(kGrey));
  dc.ellipse(Rect{1, 1, 13, 13});  // 12 × 12, as a value-list circle of a 12-pixel line
  // The curve touches row 1 and row 12 in columns 5..8, and columns 1 and 12 in rows 5..8. Each
  // row reads the same backwards, and the picture reads the same upside down.
  const auto rows = picture(surface, Rect{0, 0, 14, 14});
  EXPECT_EQ(rows, (std::vector<std::string>{
                      "rrrrrrrrrrrrrr",
                      "rrrrr####rrrrr",
                      "rrr##gggg##rrr",
                      "rr#gggggggg#rr",
                      "rr#gggggggg#rr",
                      "r#gggggggggg#r",
                      "r#gggggggggg#r",
                      "r#gggggggggg#r",
                      "r#gggggggggg#r",
                      "rr#gggggggg#rr",
                      "rr#gggggggg#rr",
                      "rrr##gggg##rrr",
                      "rrrrr####rrrrr",
                      "rrrrrrrrrrrrrr",
                  }));
}

TEST_F(DeviceContextTest, SmallEllipsesAndHollowEllipses) {
  dc.selectBrush(Brush::solid(platform::kBlack));
  dc.selectPen(Pen::solid(platform::kBlack));
  // The 2 × 2 box gives a solid 2 × 2 block. The hollow 5 × 5 box below draws a ring over rows
  // 1..5 and columns 5..9, and the 1 × 1 box draws its single pixel (12, 1).
  dc.ellipse(Rect{1, 1, 3, 3});  // the value-list dot of a tiny line height
  dc.selectBrush(Brush::none());
  dc.ellipse(Rect{5, 1, 10, 6});
  dc.ellipse(Rect{12, 1, 13, 2});
  dc.ellipse(Rect{14, 1, 14, 9});  // empty box: nothing
  EXPECT_EQ(picture(surface, Rect{0, 0, 16, 7}), (std::vector<std::string>{
                                                     "................",
                                                     ".##...###...#...",
                                                     ".##..#...#......",
                                                     ".....#...#......",
                                                     ".....#...#......",
                                                     "......###.......",
                                                     "................",
                                                 }));
}

TEST_F(DeviceContextTest, OpaqueTextFillsItsCellWithTheBackgroundTransparentTextDoesNot) {
  Surface s(40, 30, kRed);
  DeviceContext d(s, fonts);
  // Grey background, so the opaque cell can be told apart from the red surface.
  d.setBackgroundColor(kGrey);
  d.textOut(Point{2, 1}, "a b");
  d.setBackgroundMode(BackgroundMode::kTransparent);
  d.textOut(Point{2, 15}, "a b");
  // Opaque: the cell 18 × 13 at (2, 1) is grey where no glyph is; the glyph box of "a" is black.
  EXPECT_EQ(s.pixel(2, 1), kGrey);
  // Three characters 6 wide make the 18-pixel cell. Its last pixel is (19, 13), at 2 + 18 - 1 and
  // 1 + 13 - 1, and one step beyond, (20, 1) and (2, 14) stay red.
  EXPECT_EQ(s.pixel(19, 13), kGrey);
  EXPECT_EQ(s.pixel(20, 1), kRed);
  EXPECT_EQ(s.pixel(2, 14), kRed);
  EXPECT_EQ(s.pixel(3, 3), platform::kBlack);   // top-left of the box of "a": column 1, row 2 of its cell
  EXPECT_EQ(s.pixel(6, 10), platform::kBlack);  // bottom-right: column 4, row ascent - 1 = 9
  EXPECT_EQ(s.pixel(9, 3), kGrey);              // the blank draws nothing
  EXPECT_EQ(s.pixel(15, 3), platform::kBlack);  // "b" in the third cell
  // Transparent: only the glyph boxes.
  EXPECT_EQ(s.pixel(2, 15), kRed);
  EXPECT_EQ(s.pixel(4, 19), kRed);
  EXPECT_EQ(s.pixel(3, 17), platform::kBlack);
  // Neither textOut call moves the current position, which stays at (0, 0).
  EXPECT_EQ(d.currentPosition(), (Point{0, 0}));
}

TEST_F(DeviceContextTest, WindowFontMetricsGiveALineHeightOfTwelve) {
  const platform::TextMetrics m = dc.textMetrics();
  // Height 13 with no external leading, so the line height, height + externalLeading - 1, is 12.
  EXPECT_EQ(m.height, 13);
  EXPECT_EQ(m.externalLeading, 0);
  EXPECT_EQ(m.aveCharWidth, 6);
  EXPECT_EQ(m.ascent + m.descent, m.height);
  EXPECT_EQ(m.height + m.externalLeading - 1, 12);
  // Each character is 6 wide, so the 12 characters give 72.
  EXPECT_EQ(dc.textExtent(" pulse 1 [0]"), (platform::Size{72, 13}));
  // The 10 characters give 60, so each of these characters also counts as 6.
  EXPECT_EQ(dc.textExtent("Нет памяти"), (platform::Size{60, 13}));
  // Doubling the height to 26 doubles the average width to 12.
  dc.selectFont(platform::Font{"Symbol", 26, 408});
  EXPECT_EQ(dc.textMetrics().height, 26);
  EXPECT_EQ(dc.textMetrics().aveCharWidth, 12);
}

TEST(DeviceContextClip, DrawingStaysInsideTheUpdateRegion) {
  Surface s(10, 6);
  FixedFontEngine fonts;
  Region clip(Rect{1, 1, 3, 3});
  // The region reaches past the surface's 10 columns, but drawing stops at column 9.
  clip.add(Rect{6, 2, 12, 4});  // reaches past the surface
  DeviceContext d(s, fonts, clip);
  // The fill covers everything, so the picture shows the region itself: columns 1..2 of rows 1..2
  // and columns 6..9 of rows 2..3. The line on row 5 and the pixel at (0, 0) fall outside the
  // region and leave nothing.
  d.fillRect(Rect{-5, -5, 50, 50}, Brush::solid(platform::kBlack));
  d.moveTo(Point{0, 5});
  d.lineTo(Point{10, 5});
  d.setPixel(Point{0, 0}, platform::kBlack);
  EXPECT_EQ(picture(s, s.bounds()), (std::vector<std::string>{
                                        "..........",
                                        ".##.......",
                                        ".##...####",
                                        "......####",
                                        "..........",
                                        "..........",
                                    }));
  EXPECT_EQ(d.getPixel(Point{1, 1}), platform::kBlack);
  // getPixel returns nothing outside the region. It also returns nothing at (10, 2), outside the
  // surface, even though the region reaches there.
  EXPECT_EQ(d.getPixel(Point{0, 0}), std::nullopt);
  EXPECT_EQ(d.getPixel(Point{10, 2}), std::nullopt);
}

TEST(DeviceContextClip, OutsideTheSurfaceEverythingIsSilentlyDropped) {
  Surface s(4, 4);
  FixedFontEngine fonts;
  DeviceContext d(s, fonts);
  d.setPixel(Point{-1, 2}, platform::kBlack);
  d.setPixel(Point{4, 0}, platform::kBlack);
  // Only the outline's right side at column 1 and its bottom at row 1 fall on the surface, and the
  // white fill leaves (0, 0) white.
  d.rectangle(Rect{-10, -10, 2, 2});
  // This ellipse's box starts at the surface's last pixel (3, 3), which the curve does not reach,
  // so the surface stays blank there.
  d.ellipse(Rect{3, 3, 40, 40});
  d.textOut(Point{-100, -100}, "text");
  EXPECT_EQ(picture(s, s.bounds()), (std::vector<std::string>{
                                        ".#..",
                                        "##..",
                                        "....",
                                        "....",
                                    }));
  EXPECT_EQ(d.getPixel(Point{-1, 0}), std::nullopt);
}

TEST(DeviceContextCopy, BitBltCopiesPixelsUnchangedAndClips) {
  Surface picture144(6, 3, rgb(192, 192, 192));
  picture144.setPixel(0, 0, platform::kBlack);
  picture144.setPixel(5, 2, rgb(1, 2, 3));
  Surface s(8, 4);
  FixedFontEngine fonts;
  DeviceContext d(s, fonts);
  // The 6 × 3 copy placed at (3, 2) would reach (8, 4). Only columns 3..7 of rows 2..3 land, so
  // the source pixel (5, 2) is dropped.
  d.bitBlt(Point{3, 2}, Size{6, 3}, picture144, Point{0, 0});
  EXPECT_EQ(s.pixel(3, 2), platform::kBlack);
  EXPECT_EQ(s.pixel(4, 2), rgb(192, 192, 192));
  EXPECT_EQ(s.pixel(7, 3), rgb(192, 192, 192));
  EXPECT_EQ(s.pixel(2, 2), platform::kWhite);
  EXPECT_EQ(s.pixel(3, 1), platform::kWhite);
  // Within one surface, overlapping areas copy as they were before the copy.
  Surface strip(5, 1);
  for (int x = 0; x < 5; ++x) strip.setPixel(x, 0, rgb(x, 0, 0));
  DeviceContext ds(strip, fonts);
  // Source pixels 0..3 go to pixels 1..4 of the same strip. Pixel 1 receives old pixel 0 and pixel
  // 4 receives old pixel 3, so no pixel is read after it has been overwritten.
  ds.bitBlt(Point{1, 0}, Size{4, 1}, strip, Point{0, 0});
  EXPECT_EQ(strip.pixel(1, 0), rgb(0, 0, 0));
  EXPECT_EQ(strip.pixel(4, 0), rgb(3, 0, 0));
}

}  // namespace
