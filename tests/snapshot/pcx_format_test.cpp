// Exact bytes of the PCX header and rows, and the run-length coding of one row.
#include "snapshot/pcx_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using platform::rgb;
using snapshot::CapturedPicture;
using Bytes = std::vector<std::uint8_t>;

Bytes header3x2(platform::Color background) {
  Bytes header(128, 0);
  const Bytes start = {0x0A, 5, 1, 1, 0, 0, 0, 0, 2, 0, 1, 0, 0x80, 0x02, 0xE0, 0x01};
  std::copy(start.begin(), start.end(), header.begin());
  header[19] = background.red;
  header[20] = background.green;
  header[21] = background.blue;
  header[65] = 1;
  header[66] = 4;  // bytes per line: 3 pixels rounded up to one 32-bit word
  header[68] = 1;
  return header;
}

CapturedPicture picture(int width, int height, platform::Color background = platform::kWhite) {
  CapturedPicture p;
  p.pixels = platform::Surface(width, height, background);
  p.background = background;
  return p;
}

Bytes join(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(PcxFormat, AllWhiteThreeByTwoPicture) {
  // Every bit is set (background and padding alike): each row is one run of four 0xFF bytes, and the
  // second row starts its own run instead of lengthening the first.
  EXPECT_EQ(snapshot::pcxFileBytes(picture(3, 2)),
            join(header3x2(platform::kWhite), {0xC4, 0xFF, 0xC4, 0xFF}));
}

TEST(PcxFormat, OneNonBackgroundPixelClearsItsBit) {
  CapturedPicture p = picture(3, 2);
  p.pixels.setPixel(1, 0, rgb(255, 0, 0));  // any colour but the background is black in the file
  // Top row 1011 1111 = 0xBF, below 0xC0 so it stands alone, then three 0xFF bytes.
  EXPECT_EQ(snapshot::pcxFileBytes(p), join(header3x2(platform::kWhite), {0xBF, 0xC3, 0xFF, 0xC4, 0xFF}));
}

TEST(PcxFormat, PaletteEntryOneIsTheBackgroundColour) {
  const platform::Color background = rgb(235, 240, 225);
  CapturedPicture p = picture(3, 2, background);
  // White is not this background: bits 1101 1111 = 0xDF, a lone byte above 0xC0 coded as a run.
  p.pixels.setPixel(2, 1, platform::kWhite);
  EXPECT_EQ(snapshot::pcxFileBytes(p), join(header3x2(background), {0xC4, 0xFF, 0xC1, 0xDF, 0xC3, 0xFF}));
}

TEST(PcxFormat, AHundredPixelWideBackgroundRowIsOneRunOfSixteenBytes) {
  EXPECT_EQ(snapshot::pcxBytesPerLine(100), 16);
  const auto file = snapshot::pcxFileBytes(picture(100, 2));
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ((*file)[66], 16);
  EXPECT_EQ(Bytes(file->begin() + 128, file->end()), (Bytes{0xD0, 0xFF, 0xD0, 0xFF}));
}

TEST(PcxFormat, AWideRowWithoutBackgroundSplitsAtSixtyThree) {
  CapturedPicture black = picture(512, 1);
  black.pixels.fill(black.pixels.bounds(), platform::kBlack);
  const auto blackFile = snapshot::pcxFileBytes(black);
  ASSERT_TRUE(blackFile.has_value());
  EXPECT_EQ(Bytes(blackFile->begin() + 128, blackFile->end()), (Bytes{0xFF, 0x00, 0x00}));
}

TEST(PcxFormat, RunLengthCodingOfOneRow) {
  struct Case {
    const char* name;
    Bytes packed;
    Bytes codes;
  };
  const Case cases[] = {
      {"whole background row", Bytes(16, 0xFF), {0xD0, 0xFF}},
      {"row with no background", Bytes(64, 0x00), {0xFF, 0x00, 0x00}},
      {"lone byte of 0xC0 or above", {0x01, 0xC5, 0x02}, {0x01, 0xC1, 0xC5, 0x02}},
      {"lone 0xC0 at the end", {0x3F, 0xC0}, {0x3F, 0xC1, 0xC0}},
      {"lone byte below 0xC0", {0xBF}, {0xBF}},
      {"short run of a low byte", {0x05, 0x05, 0x07}, {0xC2, 0x05, 0x07}},
      {"exactly the longest run", Bytes(63, 0xAA), {0xFF, 0xAA}},
      {"two longest runs", Bytes(126, 0xAA), {0xFF, 0xAA, 0xFF, 0xAA}},
      {"two longest runs and one", Bytes(127, 0x11), {0xFF, 0x11, 0xFF, 0x11, 0x11}},
      {"empty row", {}, {}},
  };
  for (const Case& c : cases) {
    Bytes codes;
    snapshot::encodePcxRow(c.packed, codes);
    EXPECT_EQ(codes, c.codes) << c.name;
  }
}

TEST(PcxFormat, CodesOfTwoRowsAreAppendedSeparately) {
  Bytes codes;
  snapshot::encodePcxRow(Bytes(40, 0xFF), codes);
  snapshot::encodePcxRow(Bytes(40, 0xFF), codes);
  // Runs never cross rows: not a run of 63 and one of 17.
  EXPECT_EQ(codes, (Bytes{0xE8, 0xFF, 0xE8, 0xFF}));
}

TEST(PcxFormat, HeaderHoldsOnlyPicturesWithPixelsWithinItsFields) {
  EXPECT_TRUE(snapshot::pcxCanHold(1, 1));
  EXPECT_TRUE(snapshot::pcxCanHold(65536, 65536));
  EXPECT_FALSE(snapshot::pcxCanHold(0, 10));
  EXPECT_FALSE(snapshot::pcxCanHold(10, 0));
  EXPECT_FALSE(snapshot::pcxCanHold(65537, 1));
  EXPECT_EQ(snapshot::pcxFileBytes(picture(0, 3)), std::nullopt);
}

}  // namespace
