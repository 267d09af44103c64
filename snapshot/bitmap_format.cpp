/*
 * Lays out a bitmap file in memory from a captured picture. It computes the header fields and
 * sizes, then fills a buffer with the file header, the information record and the pixel rows,
 * stored bottom-up. fillBitmapFile checks the buffer sizes against the header first, and writes
 * the pixels before either header, so a rejected picture leaves the headers unwritten.
 * bitmapFileBytes does the same work into zero-filled vectors instead of allocated blocks.
 */
#include "snapshot/bitmap_format.h"

#include <algorithm>
#include <cstring>

#include "snapshot/little_endian.h"

namespace snapshot {

namespace {

void putBitmapFileHeader(const BitmapInfoHeader& header, std::uint8_t* out) {
  // Both sizes are 32-bit fields on disk; a picture too large for them never gets this far (the block of
  // that size cannot be had), so the truncation only names what the format stores.
  putLittleEndian16(out, kBitmapFileType);
  putLittleEndian32(out + 2, static_cast<std::uint32_t>(bitmapFileSize(header)));
  putLittleEndian16(out + 6, 0);
  putLittleEndian16(out + 8, 0);
  putLittleEndian32(out + 10, static_cast<std::uint32_t>(bitmapPixelOffset(header)));
}

// One picture row in the display's byte order: blue, green, red (and a zero byte at 32 bits).
void putPixelRow(const std::uint32_t* row, int width, int bitCount, std::uint8_t* out) {
  // Only 24 and 32 bits get here, because deliverRows checks first, which gives 3 or 4 bytes per
  // pixel.
  const int bytesPerPixel = bitCount / 8;
  for (int x = 0; x < width; ++x) {
    const platform::Color colour = platform::Color::fromPacked(row[x]);
    std::uint8_t* pixel = out + static_cast<std::size_t>(x) * bytesPerPixel;
    pixel[0] = colour.blue;
    pixel[1] = colour.green;
    pixel[2] = colour.red;
    if (bytesPerPixel == 4) pixel[3] = 0;
  }
}

bool deliverRows(const BitmapInfoHeader& header, const platform::Surface& pixels,
                 std::span<std::uint8_t> out) {
  // Only one plane at 24 or 32 bits is converted. Any other layout returns false, and
  // fillBitmapFile then fails.
  if (header.biPlanes != 1 || (header.biBitCount != 24 && header.biBitCount != 32)) return false;
  if (header.biWidth != pixels.width() || header.biHeight != pixels.height()) return false;
  const std::uint64_t rowBytes = bitmapRowBytes(pixels.width(), header.biBitCount);
  // The rows use rowBytes times height bytes. Any bytes of out beyond that keep what they held.
  if (rowBytes * static_cast<std::uint64_t>(pixels.height()) > out.size()) return false;
  for (int r = 0; r < pixels.height(); ++r) {
    std::uint8_t* row = out.data() + static_cast<std::size_t>(r * rowBytes);
    // Zeroing the row first clears the padding bytes at its end.
    std::memset(row, 0, static_cast<std::size_t>(rowBytes));
    // File row 0 is the picture's last row, since a positive height means the rows are stored
    // bottom-up.
    putPixelRow(pixels.row(pixels.height() - 1 - r), pixels.width(), header.biBitCount, row);
  }
  return true;
}

}  // namespace

// Rounds the total bits up to the next of 1, 4, 8, 16 and 24, and gives 32 otherwise. For example,
// one plane of 15 bits gives 16, and three planes of 8 bits give 24.
int colourDepth(int planes, int bitsPerPixel) {
  const int bits = planes * bitsPerPixel;
  for (const int depth : {1, 4, 8, 16, 24}) {
    if (bits <= depth) return depth;
  }
  return 32;
}

BitmapInfoHeader makeBitmapInfoHeader(int width, int height, int planes, int bitsPerPixel) {
  const int depth = colourDepth(planes, bitsPerPixel);
  BitmapInfoHeader header;
  header.biWidth = width;
  header.biHeight = height;
  header.biPlanes = static_cast<std::uint16_t>(planes);
  header.biBitCount = static_cast<std::uint16_t>(bitsPerPixel);
  // The image size is taken from the depth. For example, width 100, height 10 and depth 24 give 13
  // × 10 × 24 = 3120. The result is clamped to fit the 32-bit field.
  const std::uint64_t image = static_cast<std::uint64_t>((width + 7) / 8) *
                              static_cast<std::uint64_t>(height) * static_cast<std::uint64_t>(depth);
  header.biSizeImage = static_cast<std::uint32_t>(std::min<std::uint64_t>(image, UINT32_MAX));
  // Depths below 16 get a colour table of 2^depth entries; for example, depth 8 gives 256 entries.
  // Depths of 16 and above get none.
  header.biClrUsed = depth < 16 ? std::uint32_t{1} << depth : 0;
  return header;
}

BitmapInfoHeader bitmapInfoHeaderOf(const CapturedPicture& picture) {
  return makeBitmapInfoHeader(picture.width(), picture.height(), picture.planes, picture.bitsPerPixel);
}

std::size_t bitmapInfoRecordSize(const BitmapInfoHeader& header) {
  // Each colour-table entry takes 4 bytes, so depth 8 adds 1024 bytes to the record.
  return kBitmapInfoHeaderSize + 4 * static_cast<std::size_t>(header.biClrUsed);
}

std::uint64_t bitmapPixelOffset(const BitmapInfoHeader& header) {
  return kBitmapFileHeaderSize + bitmapInfoRecordSize(header);
}

std::uint64_t bitmapFileSize(const BitmapInfoHeader& header) {
  return bitmapPixelOffset(header) + header.biSizeImage;
}

void putBitmapInfoHeader(const BitmapInfoHeader& header, std::span<std::uint8_t, kBitmapInfoHeaderSize> out) {
  std::uint8_t* at = out.data();
  putLittleEndian32(at, header.biSize);
  putLittleEndian32(at + 4, static_cast<std::uint32_t>(header.biWidth));
  putLittleEndian32(at + 8, static_cast<std::uint32_t>(header.biHeight));
  putLittleEndian16(at + 12, header.biPlanes);
  putLittleEndian16(at + 14, header.biBitCount);
  putLittleEndian32(at + 16, header.biCompression);
  putLittleEndian32(at + 20, header.biSizeImage);
  putLittleEndian32(at + 24, static_cast<std::uint32_t>(header.biXPelsPerMeter));
  putLittleEndian32(at + 28, static_cast<std::uint32_t>(header.biYPelsPerMeter));
  putLittleEndian32(at + 32, header.biClrUsed);
  putLittleEndian32(at + 36, header.biClrImportant);
}

std::uint64_t bitmapRowBytes(int width, int bitCount) {
  // Rows are padded to a multiple of 4 bytes. For example, width 3 at 24 bits is 72 bits, and (72
  // + 31) / 32 × 4 gives 12 bytes.
  return (static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(bitCount) + 31) / 32 * 4;
}

bool fillBitmapFile(const BitmapInfoHeader& header, std::span<const std::uint8_t> infoRecord,
                    const platform::Surface& pixels, std::span<std::uint8_t> file) {
  if (file.size() != bitmapFileSize(header) || infoRecord.size() != bitmapInfoRecordSize(header))
    return false;
  const std::size_t offset = static_cast<std::size_t>(bitmapPixelOffset(header));
  if (!deliverRows(header, pixels, file.subspan(offset))) return false;
  putBitmapFileHeader(header, file.data());
  // The record, including its zero colour table, goes right after the file header.
  std::copy(infoRecord.begin(), infoRecord.end(), file.begin() + kBitmapFileHeaderSize);
  return true;
}

std::optional<std::vector<std::uint8_t>> bitmapFileBytes(const CapturedPicture& picture) {
  if (picture.pixels.isEmpty()) return std::nullopt;
  const BitmapInfoHeader header = bitmapInfoHeaderOf(picture);
  std::vector<std::uint8_t> record(bitmapInfoRecordSize(header), 0);
  putBitmapInfoHeader(header,
                      std::span<std::uint8_t, kBitmapInfoHeaderSize>(record.data(), kBitmapInfoHeaderSize));
  std::vector<std::uint8_t> file(static_cast<std::size_t>(bitmapFileSize(header)), 0);
  if (!fillBitmapFile(header, record, picture.pixels, file)) return std::nullopt;
  return file;
}

}  // namespace snapshot
