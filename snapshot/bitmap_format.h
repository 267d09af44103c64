// The uncompressed device-independent bitmap file: 14-byte file header, 40-byte information header, the
// colour table of the shallow depths, then the pixel rows bottom row first.
//
// Everything here is a pure function of the picture, so the exact bytes are tested without a window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/surface.h"
#include "snapshot/captured_picture.h"

namespace snapshot {

constexpr std::size_t kBitmapFileHeaderSize = 14;
constexpr std::size_t kBitmapInfoHeaderSize = 40;
constexpr std::uint16_t kBitmapFileType = 0x4D42;  // "BM"

struct BitmapInfoHeader {
  std::uint32_t biSize = kBitmapInfoHeaderSize;
  std::int32_t biWidth = 0;
  std::int32_t biHeight = 0;  // positive: the rows are stored bottom row first
  std::uint16_t biPlanes = 1;
  std::uint16_t biBitCount = 0;
  std::uint32_t biCompression = 0;  // uncompressed
  std::uint32_t biSizeImage = 0;
  std::int32_t biXPelsPerMeter = 0;
  std::int32_t biYPelsPerMeter = 0;
  std::uint32_t biClrUsed = 0;
  std::uint32_t biClrImportant = 0;
  friend bool operator==(const BitmapInfoHeader&, const BitmapInfoHeader&) = default;
};

// planes × bits per pixel rounded up to the next of 1, 4, 8, 16, 24 and 32.
int colourDepth(int planes, int bitsPerPixel);

// The header for a picture of the given size and depth; the image size is ((w + 7) / 8) × h × depth.
BitmapInfoHeader makeBitmapInfoHeader(int width, int height, int planes, int bitsPerPixel);
// The header for a captured picture, at its own size and depth.
BitmapInfoHeader bitmapInfoHeaderOf(const CapturedPicture& picture);

// Bytes of the information header together with its colour table.
std::size_t bitmapInfoRecordSize(const BitmapInfoHeader& header);
// Where the pixels start, and the whole file: kept in 64 bits so that no size wraps unseen.
std::uint64_t bitmapPixelOffset(const BitmapInfoHeader& header);
std::uint64_t bitmapFileSize(const BitmapInfoHeader& header);

// The 40 header bytes, little-endian field by field.
void putBitmapInfoHeader(const BitmapInfoHeader& header, std::span<std::uint8_t, kBitmapInfoHeaderSize> out);

// Bytes of one delivered pixel row: the row padded to a multiple of 4 bytes.
std::uint64_t bitmapRowBytes(int width, int bitCount);

// Lays the whole file into the zero-filled block of bitmapFileSize bytes: file header, the information
// record (header and colour table), then the rows as the display delivers them for this header, bottom
// row first, with zero bytes after them up to the image size. False, with the pixels left unset, when the
// surface cannot be delivered at the header's depth (only 24 and 32 bits are) or its rows would not fit
// the image size.
bool fillBitmapFile(const BitmapInfoHeader& header, std::span<const std::uint8_t> infoRecord,
                    const platform::Surface& pixels, std::span<std::uint8_t> file);

// The file bytes of a captured picture; none when it cannot be written as a bitmap (empty picture, or a
// depth that cannot be delivered).
std::optional<std::vector<std::uint8_t>> bitmapFileBytes(const CapturedPicture& picture);

}  // namespace snapshot
