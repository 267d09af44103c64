// The five button pictures of the main window's button column, 144 x 32 pixels each: the button's name in
// black letters on a grey ground inside a black frame.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/surface.h"

namespace resources {

// Bitmap resource ids.
constexpr std::uint16_t IDB_BITMAP1 = 101;  // Next
constexpr std::uint16_t ButtonExit = 102;   // Exit
constexpr std::uint16_t ButtonStart = 103;  // Restart
constexpr std::uint16_t IDB_BITMAP4 = 108;  // Unselect All
constexpr std::uint16_t IDB_BITMAP5 = 109;  // Select All

constexpr int kButtonPictureWidth = 144;
constexpr int kButtonPictureHeight = 32;

// Colours of the pictures.
constexpr platform::Color kButtonGround = platform::rgb(192, 192, 192);
constexpr platform::Color kButtonInk = platform::kBlack;

// The picture of a bitmap resource id, or none for an id without a picture.
std::optional<platform::Surface> buttonPicture(int id);

// The caption a picture shows ("Next", "Exit", "Restart", "Select All", "Unselect All"), or none.
const char* buttonPictureCaption(int id);

// Every bitmap resource id that has a picture.
std::span<const std::uint16_t> buttonPictureIds();

}  // namespace resources
