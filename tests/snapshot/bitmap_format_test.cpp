// Exact bytes of the bitmap file, and the header of the depths that the formula sizes.
#include "snapshot/bitmap_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using platform::rgb;
using snapshot::BitmapInfoHeader;
using snapshot::CapturedPicture;

// Top row: red, green, blue; bottom row: white, black, and a colour whose three channels differ.
CapturedPicture threeByTwo() {
  CapturedPicture picture;
  picture.pixels = platform::Surface(3, 2);
  picture.pixels.setPixel(0, 0, rgb(255, 0, 0));
  picture.pixels.setPixel(1, 0, rgb(0, 255, 0));
  picture.pixels.setPixel(2, 0, rgb(0, 0, 255));
  picture.pixels.setPixel(0, 1, rgb(255, 255, 255));
  picture.pixels.setPixel(1, 1, rgb(0, 0, 0));
  picture.pixels.setPixel(2, 1, rgb(0x12, 0x34, 0x56));
  return picture;
}

std::vector<std::uint8_t> withZeros(std::vector<std::uint8_t> bytes, std::size_t zeros) {
  bytes.insert(bytes.end(), zeros, 0);
  return bytes;
}

TEST(BitmapFormat, ThreeByTwoPictureAtThirtyTwoBitsGivesTheExactFile) {
  // Image size ((3 + 7) / 8) × 2 × 32 = 64: two delivered rows of 12 bytes, then 40 zero bytes.
  const std::vector<std::uint8_t> expected = withZeros(
      {
          0x42, 0x4D, 118,  0, 0,  0,    0, 0, 0,    0,    54,   0, 0, 0,  // file header
          40,   0,    0,    0, 3,  0,    0, 0, 2,    0,    0,    0, 1, 0,
          32,   0,                              // size, width, height, planes, bits
          0,    0,    0,    0, 64, 0,    0, 0,  // uncompressed, image size
          0,    0,    0,    0, 0,  0,    0, 0, 0,    0,    0,    0, 0, 0,
          0,    0,  // resolutions, colours used and important
          0xFF, 0xFF, 0xFF, 0, 0,  0,    0, 0, 0x56, 0x34, 0x12, 0,  // bottom row first, blue green red 0
          0,    0,    0xFF, 0, 0,  0xFF, 0, 0, 0xFF, 0,    0,    0,  // top row
      },
      40);
  EXPECT_EQ(snapshot::bitmapFileBytes(threeByTwo()), expected);
}

TEST(BitmapFormat, TwentyFourBitRowsArePaddedToWholeWords) {
  CapturedPicture picture = threeByTwo();
  picture.bitsPerPixel = 24;
  const std::optional<std::vector<std::uint8_t>> file = snapshot::bitmapFileBytes(picture);
  ASSERT_TRUE(file.has_value());
  // Image size 1 × 2 × 24 = 48; rows of 9 bytes padded to 12.
  ASSERT_EQ(file->size(), 54u + 48u);
  EXPECT_EQ((*file)[28], 24);
  EXPECT_EQ((*file)[34], 48);
  const std::vector<std::uint8_t> rows(file->begin() + 54, file->begin() + 54 + 24);
  EXPECT_EQ(rows, (std::vector<std::uint8_t>{0xFF, 0xFF, 0xFF, 0, 0,    0, 0x56, 0x34, 0x12, 0, 0, 0,  //
                                             0,    0,    0xFF, 0, 0xFF, 0, 0xFF, 0,    0,    0, 0, 0}));
  EXPECT_EQ(std::vector<std::uint8_t>(file->begin() + 78, file->end()), std::vector<std::uint8_t>(24, 0));
}

TEST(BitmapFormat, ColourDepthRoundsUpToTheDepthsOfTheFormat) {
  const int cases[][2] = {{1, 1},   {2, 4},   {4, 4},   {5, 8},   {8, 8},   {9, 16},
                          {16, 16}, {17, 24}, {24, 24}, {25, 32}, {32, 32}, {48, 32}};
  for (const auto& [bits, depth] : cases) EXPECT_EQ(snapshot::colourDepth(1, bits), depth) << bits;
  EXPECT_EQ(snapshot::colourDepth(3, 8), 24);  // planes count too
}

TEST(BitmapFormat, HeaderOfThirtyTwoAndEightBitDisplays) {
  const BitmapInfoHeader deep = snapshot::makeBitmapInfoHeader(640, 480, 1, 32);
  EXPECT_EQ(deep.biBitCount, 32);
  EXPECT_EQ(deep.biClrUsed, 0u);
  EXPECT_EQ(deep.biSizeImage, 4u * 640 * 480);
  EXPECT_EQ(snapshot::bitmapPixelOffset(deep), 54u);

  const BitmapInfoHeader palette = snapshot::makeBitmapInfoHeader(100, 10, 1, 8);
  EXPECT_EQ(palette.biClrUsed, 256u);
  EXPECT_EQ(palette.biSizeImage, 13u * 10 * 8);
  EXPECT_EQ(snapshot::bitmapInfoRecordSize(palette), 40u + 1024u);
  EXPECT_EQ(snapshot::bitmapPixelOffset(palette), 1078u);
  EXPECT_EQ(snapshot::bitmapFileSize(palette), 1078u + 1040u);

  EXPECT_EQ(snapshot::makeBitmapInfoHeader(3, 2, 1, 16).biClrUsed, 0u);
  EXPECT_EQ(snapshot::makeBitmapInfoHeader(3, 2, 1, 4).biClrUsed, 16u);
}

TEST(BitmapFormat, PicturesThatCannotBeDeliveredGiveNoFile) {
  CapturedPicture palette = threeByTwo();
  palette.bitsPerPixel = 8;
  EXPECT_EQ(snapshot::bitmapFileBytes(palette), std::nullopt);
  CapturedPicture empty;
  empty.pixels = platform::Surface(0, 5);
  EXPECT_EQ(snapshot::bitmapFileBytes(empty), std::nullopt);
}

}  // namespace
