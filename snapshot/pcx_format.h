// The two-colour PCX file: a 128-byte header, then every row as one bit per pixel, run-length coded.
//
// A bit is 1 where the pixel has the background colour and 0 for every other colour, so the file keeps
// the window's drawing in black on its background. Pure functions, tested without a window.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/geometry.h"
#include "platform/surface.h"
#include "snapshot/captured_picture.h"

namespace snapshot {

constexpr std::size_t kPcxHeaderSize = 128;
// The longest run one code can hold: the count lives in the six low bits of the code byte.
constexpr int kPcxLongestRun = 63;
// Bytes with both top bits set are codes, so such a byte is always written as a run, even alone.
constexpr std::uint8_t kPcxCodeMark = 0xC0;

// Whether the header can describe a picture of this size: at least one pixel, and the last column and
// row within its 16-bit fields.
bool pcxCanHold(int width, int height);

// The row rounded up to whole 32-bit words, in bytes.
int pcxBytesPerLine(int width);

std::array<std::uint8_t, kPcxHeaderSize> encodePcxHeader(int width, int height, platform::Color background);

// Work buffers of one row: one flag per bit (8 × bytes per line) and the packed bits (bytes per line).
struct PcxRowBuffers {
  std::span<std::uint8_t> flags;
  std::span<std::uint8_t> packed;
};

// Appends the codes of row y: flags set where the pixel is the background and in the padding beyond the
// width, packed eight to a byte with the leftmost pixel in the top bit, then run-length coded.
void encodePcxPictureRow(const platform::Surface& pixels, int y, platform::Color background,
                         const PcxRowBuffers& buffers, std::vector<std::uint8_t>& codes);

// Appends the codes of one packed row. Runs end with the row, and a run reaching 63 bytes is written at
// once; a run longer than one byte, or holding a byte of 0xC0 or above, becomes the pair (0xC0 | length,
// byte), any other byte stands alone.
void encodePcxRow(std::span<const std::uint8_t> packed, std::vector<std::uint8_t>& codes);

// The file bytes of a captured picture; none when the header cannot describe it.
std::optional<std::vector<std::uint8_t>> pcxFileBytes(const CapturedPicture& picture);

}  // namespace snapshot
