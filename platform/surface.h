// The window's persistent picture: 32-bit pixels (0x00RRGGBB), row by row, top row first.
//
// It lives between paints, so a paint that does not erase draws over what the last one left. Button
// pictures and snapshot captures are surfaces too.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/geometry.h"

namespace platform {

// Colour depth of every surface, as a captured picture reports it.
constexpr int kSurfaceBitsPerPixel = 32;

class Surface {
 public:
  Surface() = default;
  // A surface of the given size filled with one colour; negative sizes give an empty surface.
  Surface(int width, int height, Color fill = kWhite);

  int width() const { return width_; }
  int height() const { return height_; }
  Size size() const { return Size{width_, height_}; }
  Rect bounds() const { return Rect{0, 0, width_, height_}; }
  bool isEmpty() const { return width_ == 0 || height_ == 0; }

  // Reading outside the surface gives black; writing outside does nothing.
  Color pixel(int x, int y) const;
  void setPixel(int x, int y, Color color);
  void fill(const Rect& rect, Color color);

  const std::uint32_t* row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
  std::uint32_t* row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
  const std::vector<std::uint32_t>& pixels() const { return pixels_; }

  friend bool operator==(const Surface&, const Surface&) = default;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> pixels_;
};

}  // namespace platform
