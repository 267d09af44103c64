// The BMP and PCX writers on arbitrary pictures: each file is decoded again by the small readers below and
// compared with the picture it was written from, header field by header field and pixel by pixel. The run
// coder also takes arbitrary packed rows, which must decode to themselves within the stated code budget.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "platform/geometry.h"
#include "platform/surface.h"
#include "snapshot/bitmap_format.h"
#include "snapshot/captured_picture.h"
#include "snapshot/pcx_format.h"

namespace {

using snapshot::CapturedPicture;

// Little-endian: the low byte comes first, as in both file formats checked here.
std::uint32_t read16(std::span<const std::uint8_t> file, std::size_t at) {
  return file[at] | (std::uint32_t{file[at + 1]} << 8);
}

std::uint32_t read32(std::span<const std::uint8_t> file, std::size_t at) {
  return read16(file, at) | (read16(file, at + 2) << 16);
}

platform::Color colourOf(FuzzedDataProvider& data) {
  // The mask keeps 24 bits, so the packed value carries only the three colour channels.
  return platform::Color::fromPacked(data.ConsumeIntegral<std::uint32_t>() & 0xFFFFFF);
}

// A picture drawn from a few colours, so that runs and background pixels are common.
CapturedPicture makePicture(FuzzedDataProvider& data) {
  // About one picture in 32 is 60000 to 70000 pixels wide and at most two rows high, which reaches
  // the PCX limit of a 16-bit last column: width 65536 still fits as 65535, and 65537 does not.
  const bool wide = data.ConsumeIntegralInRange<int>(0, 31) == 31;
  const int width =
      wide ? data.ConsumeIntegralInRange<int>(60000, 70000) : data.ConsumeIntegralInRange<int>(1, 300);
  const int height = wide ? data.ConsumeIntegralInRange<int>(1, 2) : data.ConsumeIntegralInRange<int>(1, 80);
  std::vector<platform::Color> palette(data.ConsumeIntegralInRange<std::size_t>(1, 4));
  for (platform::Color& colour : palette) colour = colourOf(data);
  CapturedPicture picture;
  picture.pixels = platform::Surface(width, height, palette[0]);
  // The loops stop when the input runs out, so the remaining pixels keep palette[0].
  for (int y = 0; y < height && data.remaining_bytes() > 0; ++y) {
    for (int x = 0; x < width && data.remaining_bytes() > 0; ++x)
      picture.pixels.setPixel(x, y, palette[data.ConsumeIntegralInRange<std::size_t>(0, palette.size() - 1)]);
  }
  // Half the time the background is one of the drawn colours, so PCX bits are also set inside the
  // picture and not only past its width.
  picture.background = data.ConsumeBool()
                           ? palette[data.ConsumeIntegralInRange<std::size_t>(0, palette.size() - 1)]
                           : colourOf(data);
  // One picture in four gets any plane count and depth, to check that the bitmap writer refuses
  // everything except one plane at 24 or 32 bits.
  if (data.ConsumeIntegralInRange<int>(0, 3) == 0) {
    picture.planes = data.ConsumeIntegralInRange<int>(1, 4);
    picture.bitsPerPixel = data.ConsumeIntegralInRange<int>(0, 64);
  } else {
    picture.bitsPerPixel = data.ConsumeBool() ? 32 : 24;
  }
  return picture;
}

void checkBitmapHeader(std::span<const std::uint8_t> file, const CapturedPicture& picture) {
  const auto w = static_cast<std::uint32_t>(picture.width());
  const auto h = static_cast<std::uint32_t>(picture.height());
  const std::uint32_t depth = static_cast<std::uint32_t>(picture.bitsPerPixel);
  // The image size the header must state, in bytes: for w=10, h=2 and depth 24 it is 2*2*24 = 96,
  // while the two padded rows take 64, so 32 trailing bytes must be zero.
  const std::uint32_t image = (w + 7) / 8 * h * depth;
  // The fixed header is 54 bytes, a 14-byte file header and a 40-byte info header, as offsets 10
  // and 14 state.
  FUZZ_CHECK(file.size() >= 54);
  FUZZ_CHECK(read16(file, 0) == 0x4D42);
  FUZZ_CHECK(read32(file, 2) == file.size());
  FUZZ_CHECK(read32(file, 6) == 0);
  FUZZ_CHECK(read32(file, 10) == 54);
  FUZZ_CHECK(read32(file, 14) == 40);
  FUZZ_CHECK(read32(file, 18) == w);
  FUZZ_CHECK(read32(file, 22) == h);
  FUZZ_CHECK(read16(file, 26) == 1);
  FUZZ_CHECK(read16(file, 28) == depth);
  FUZZ_CHECK(read32(file, 30) == 0);
  FUZZ_CHECK(read32(file, 34) == image);
  // The remaining four 32-bit header fields must be zero.
  for (std::size_t at = 38; at < 54; at += 4) FUZZ_CHECK(read32(file, at) == 0);
  FUZZ_CHECK(file.size() == 54 + std::size_t{image});
}

// Rows bottom row first, blue, green, red (and a zero byte at 32 bits), each padded with zeros to a multiple
// of four bytes, then zeros up to the image size.
void checkBitmap(std::span<const std::uint8_t> file, const CapturedPicture& picture) {
  checkBitmapHeader(file, picture);
  const int bytesPerPixel = picture.bitsPerPixel / 8;
  // Rows are rounded up to four bytes: width 5 at 3 bytes per pixel gives 15, padded to 16.
  const std::size_t rowBytes = (static_cast<std::size_t>(picture.width()) * bytesPerPixel + 3) / 4 * 4;
  std::size_t at = 54;
  for (int r = 0; r < picture.height(); ++r) {
    // r counts file rows, so the first row read is the picture's last.
    const int y = picture.height() - 1 - r;
    for (int x = 0; x < picture.width(); ++x) {
      const platform::Color colour = picture.pixels.pixel(x, y);
      const std::uint8_t* pixel = &file[at + static_cast<std::size_t>(x) * bytesPerPixel];
      FUZZ_CHECK(pixel[0] == colour.blue && pixel[1] == colour.green && pixel[2] == colour.red);
      if (bytesPerPixel == 4) FUZZ_CHECK(pixel[3] == 0);
    }
    for (std::size_t pad = static_cast<std::size_t>(picture.width()) * bytesPerPixel; pad < rowBytes; ++pad)
      FUZZ_CHECK(file[at + pad] == 0);
    at += rowBytes;
  }
  // Past the last row, up to the stated image size, only zeros are allowed.
  for (; at < file.size(); ++at) FUZZ_CHECK(file[at] == 0);
}

// Decodes one row of run codes starting at `at` into bytesPerLine bytes; runs never cross rows.
std::vector<std::uint8_t> decodePcxRow(std::span<const std::uint8_t> codes, std::size_t& at,
                                       std::size_t bytesPerLine) {
  std::vector<std::uint8_t> row;
  // A code at or above kPcxCodeMark is a run whose length is its low six bits, followed by the
  // repeated byte; any other byte stands for itself once. The row must end exactly at
  // bytesPerLine, so a run that spills past it fails the check after the loop.
  while (row.size() < bytesPerLine) {
    FUZZ_CHECK(at < codes.size());
    std::uint8_t code = codes[at++];
    std::size_t count = 1;
    if (code >= snapshot::kPcxCodeMark) {
      count = code & 0x3F;
      // A run must repeat its byte at least once.
      FUZZ_CHECK(count >= 1);
      FUZZ_CHECK(at < codes.size());
      code = codes[at++];
    }
    row.insert(row.end(), count, code);
  }
  FUZZ_CHECK(row.size() == bytesPerLine);
  return row;
}

void checkPcxHeader(std::span<const std::uint8_t> file, const CapturedPicture& picture,
                    std::size_t bytesPerLine) {
  FUZZ_CHECK(file.size() >= snapshot::kPcxHeaderSize);
  // Bytes 0 to 3 hold 10, 5, 1 and 1, and the next check requires the window's left and top to be
  // zero.
  FUZZ_CHECK(file[0] == 10 && file[1] == 5 && file[2] == 1 && file[3] == 1);
  FUZZ_CHECK(read32(file, 4) == 0);
  FUZZ_CHECK(read16(file, 8) == static_cast<std::uint32_t>(picture.width() - 1));
  FUZZ_CHECK(read16(file, 10) == static_cast<std::uint32_t>(picture.height() - 1));
  // The two resolution fields are fixed at 640 and 480.
  FUZZ_CHECK(read16(file, 12) == 640 && read16(file, 14) == 480);
  // The palette area starts with black at 16 and the background colour at 19, red first; the rest
  // up to 64 is zero.
  FUZZ_CHECK(file[16] == 0 && file[17] == 0 && file[18] == 0);
  FUZZ_CHECK(file[19] == picture.background.red && file[20] == picture.background.green &&
             file[21] == picture.background.blue);
  for (std::size_t at = 22; at < 64; ++at) FUZZ_CHECK(file[at] == 0);
  // One plane, at offset 65, after a zero byte.
  FUZZ_CHECK(file[64] == 0 && file[65] == 1);
  FUZZ_CHECK(read16(file, 66) == bytesPerLine);
  FUZZ_CHECK(read16(file, 68) == 1);
  for (std::size_t at = 70; at < snapshot::kPcxHeaderSize; ++at) FUZZ_CHECK(file[at] == 0);
}

// Top row first; a set bit is a background pixel, and every bit beyond the width is set.
void checkPcx(std::span<const std::uint8_t> file, const CapturedPicture& picture) {
  // Each row holds whole 32-bit groups of one-bit pixels: width 10 gives 4 bytes, so bits 10 to 31
  // of every row must be set.
  const std::size_t bytesPerLine = (static_cast<std::size_t>(picture.width()) + 31) / 32 * 4;
  checkPcxHeader(file, picture, bytesPerLine);
  std::size_t at = snapshot::kPcxHeaderSize;
  for (int y = 0; y < picture.height(); ++y) {
    const std::size_t rowStart = at;
    const std::vector<std::uint8_t> row = decodePcxRow(file, at, bytesPerLine);
    // A row's codes take at most two bytes per unpacked byte.
    FUZZ_CHECK(at - rowStart <= 2 * bytesPerLine);
    for (std::size_t x = 0; x < 8 * bytesPerLine; ++x) {
      // Bit 7 of each byte is its leftmost pixel.
      const bool set = (row[x / 8] >> (7 - x % 8)) & 1;
      const bool background = static_cast<int>(x) >= picture.width() ||
                              picture.pixels.pixel(static_cast<int>(x), y) == picture.background;
      FUZZ_CHECK(set == background);
    }
  }
  // The file ends right after the last row, with nothing appended.
  FUZZ_CHECK(at == file.size());
}

void checkRunCoder(FuzzedDataProvider& data) {
  std::vector<std::uint8_t> packed =
      data.ConsumeBytes<std::uint8_t>(data.ConsumeIntegralInRange<std::size_t>(0, 300));
  std::vector<std::uint8_t> codes;
  snapshot::encodePcxRow(packed, codes);
  // Each input byte may cost at most two code bytes.
  FUZZ_CHECK(codes.size() <= 2 * packed.size());
  std::size_t at = 0;
  // The codes must decode back to the input as one row, with no codes left over.
  FUZZ_CHECK(decodePcxRow(codes, at, packed.size()) == packed);
  FUZZ_CHECK(at == codes.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  FuzzedDataProvider data(bytes, size);
  checkRunCoder(data);
  const CapturedPicture picture = makePicture(data);

  const std::optional<std::vector<std::uint8_t>> bitmap = snapshot::bitmapFileBytes(picture);
  // Only a single plane at 24 or 32 bits gives a bitmap; every other combination from makePicture
  // must be refused.
  const bool deliverable = picture.planes == 1 && (picture.bitsPerPixel == 24 || picture.bitsPerPixel == 32);
  FUZZ_CHECK(bitmap.has_value() == deliverable);
  if (bitmap) checkBitmap(*bitmap, picture);

  const std::optional<std::vector<std::uint8_t>> pcx = snapshot::pcxFileBytes(picture);
  // PCX stores the last column in 16 bits, so a picture is refused exactly when width minus one
  // exceeds 0xFFFF.
  FUZZ_CHECK(pcx.has_value() == (picture.width() - 1 <= 0xFFFF));
  if (pcx) checkPcx(*pcx, picture);
  return 0;
}
