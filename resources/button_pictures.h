// The five button pictures of the main window's button column, 144 x 32 pixels each: the button's name in
// black letters on a grey ground inside a black frame.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace resources {

// Bitmap resource ids.
constexpr std::uint16_t IDB_BITMAP1 = 101;  // Next
constexpr std::uint16_t ButtonExit = 102;   // Exit
constexpr std::uint16_t ButtonStart = 103;  // Restart
constexpr std::uint16_t IDB_BITMAP4 = 108;  // Unselect All
constexpr std::uint16_t IDB_BITMAP5 = 109;  // Select All

constexpr int kButtonPictureWidth = 144;
constexpr int kButtonPictureHeight = 32;

// Colours of the pictures, as 0xRRGGBB.
constexpr std::uint32_t kButtonGround = 0xC0C0C0;
constexpr std::uint32_t kButtonInk = 0x000000;

// A picture: rows from the top, each pixel 0xRRGGBB.
struct ButtonPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// The picture of a bitmap resource id, or none for an id without a picture.
std::optional<ButtonPicture> buttonPicture(std::uint16_t id);

// The caption a picture shows ("Next", "Exit", "Restart", "Select All", "Unselect All"), or none.
const char* buttonPictureCaption(std::uint16_t id);

// Every bitmap resource id that has a picture.
std::span<const std::uint16_t> buttonPictureIds();

}  // namespace resources
