/*
 * Turns a captured picture into two-colour PCX bytes: the header is encoded once, then each row is
 * compared with the background colour into one flag per bit, packed eight flags to a byte, and
 * run-length coded. encodePcxPictureRow chains markBackground, packFlags and encodePcxRow through
 * buffers the caller owns, so the buffers must be sized from pcxBytesPerLine of the same width.
 */
#include "snapshot/pcx_format.h"

#include <algorithm>
#include <cstdint>

#include "snapshot/little_endian.h"

namespace snapshot {

namespace {

// pcxCanHold compares width - 1 with this, so a width of 65536 still fits, as last column 65535.
constexpr int kLargestCoordinate = 0xFFFF;

void putRun(std::uint8_t value, int length, std::vector<std::uint8_t>& codes) {
  // Length never exceeds 63 here, so OR-ing it into 0xC0 keeps the mark bits. For example, 0x3F
  // alone is one byte, while 0xC5 alone becomes 0xC1, 0xC5.
  if (length > 1 || value >= kPcxCodeMark) {
    codes.push_back(static_cast<std::uint8_t>(kPcxCodeMark | length));
  }
  codes.push_back(value);
}

void markBackground(const platform::Surface& pixels, int y, platform::Color background,
                    std::span<std::uint8_t> flags) {
  const std::uint32_t key = background.packed();
  const std::uint32_t* row = pixels.row(y);
  for (int x = 0; x < pixels.width(); ++x) flags[static_cast<std::size_t>(x)] = row[x] == key ? 1 : 0;
  // The padding columns up to 8 × bytes per line count as background, so they code as set bits.
  std::fill(flags.begin() + pixels.width(), flags.end(), std::uint8_t{1});
}

void packFlags(std::span<const std::uint8_t> flags, std::span<std::uint8_t> packed) {
  for (std::size_t i = 0; i < packed.size(); ++i) {
    std::uint8_t byte = 0;
    for (std::size_t bit = 0; bit < 8; ++bit)
      byte = static_cast<std::uint8_t>((byte << 1) | flags[i * 8 + bit]);
    packed[i] = byte;
  }
}

}  // namespace

bool pcxCanHold(int width, int height) {
  return width >= 1 && height >= 1 && width - 1 <= kLargestCoordinate && height - 1 <= kLargestCoordinate;
}

int pcxBytesPerLine(int width) {
  // For example, width 33 gives (33 + 31) >> 5 = 2 words, << 2 = 8 bytes.
  return ((width + 31) >> 5) << 2;
}

std::array<std::uint8_t, kPcxHeaderSize> encodePcxHeader(int width, int height, platform::Color background) {
  std::array<std::uint8_t, kPcxHeaderSize> header{};
  header[0] = 0x0A;  // manufacturer
  header[1] = 5;     // version
  header[2] = 1;     // run-length coding
  header[3] = 1;     // bits per pixel
  // The header holds the last column and row, not the size; pcxCanHold keeps both within 16 bits.
  putLittleEndian16(&header[8], static_cast<std::uint16_t>(width - 1));
  putLittleEndian16(&header[10], static_cast<std::uint16_t>(height - 1));
  putLittleEndian16(&header[12], 640);
  putLittleEndian16(&header[14], 480);
  // Palette entry 0 stays black; entry 1 is the background, the colour of the set bits.
  header[19] = background.red;
  header[20] = background.green;
  header[21] = background.blue;
  header[65] = 1;  // planes
  putLittleEndian16(&header[66], static_cast<std::uint16_t>(pcxBytesPerLine(width)));
  putLittleEndian16(&header[68], 1);  // palette info
  return header;
}

void encodePcxPictureRow(const platform::Surface& pixels, int y, platform::Color background,
                         const PcxRowBuffers& buffers, std::vector<std::uint8_t>& codes) {
  markBackground(pixels, y, background, buffers.flags);
  packFlags(buffers.flags, buffers.packed);
  encodePcxRow(buffers.packed, codes);
}

void encodePcxRow(std::span<const std::uint8_t> packed, std::vector<std::uint8_t>& codes) {
  std::uint8_t value = 0;
  int length = 0;  // 0: no run open
  for (const std::uint8_t byte : packed) {
    if (length > 0 && byte == value) {
      // After the flush, length 0 makes the next equal byte open a fresh run rather than extend
      // this one.
      if (++length == kPcxLongestRun) {
        putRun(value, length, codes);
        length = 0;
      }
      continue;
    }
    if (length > 0) putRun(value, length, codes);
    value = byte;
    length = 1;
  }
  if (length > 0) putRun(value, length, codes);
}

std::optional<std::vector<std::uint8_t>> pcxFileBytes(const CapturedPicture& picture) {
  if (!pcxCanHold(picture.width(), picture.height())) return std::nullopt;
  const auto header = encodePcxHeader(picture.width(), picture.height(), picture.background);
  std::vector<std::uint8_t> file(header.begin(), header.end());
  const std::size_t bytesPerLine = static_cast<std::size_t>(pcxBytesPerLine(picture.width()));
  std::vector<std::uint8_t> flags(8 * bytesPerLine);
  std::vector<std::uint8_t> packed(bytesPerLine);
  for (int y = 0; y < picture.height(); ++y) {
    // Each row's codes are appended directly after the header bytes in the same vector.
    encodePcxPictureRow(picture.pixels, y, picture.background, PcxRowBuffers{flags, packed}, file);
  }
  return file;
}

}  // namespace snapshot
