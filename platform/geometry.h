// Points, sizes, rectangles, regions and colours of the window-and-graphics layer.
//
// Rectangles given to drawing and invalidation calls exclude their right and bottom edges: a Rect
// {0, 0, 10, 5} covers the columns 0..9 and the rows 0..4.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
  int width = 0;
  int height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool isEmpty() const { return right <= left || bottom <= top; }
  bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// The common part of two rectangles; empty (and then all zero) when they do not meet.
Rect intersection(const Rect& a, const Rect& b);
// The smallest rectangle holding both; an empty rectangle adds nothing.
Rect boundingUnion(const Rect& a, const Rect& b);

// A 24-bit colour. Stored in surfaces as 0x00RRGGBB.
struct Color {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;

  std::uint32_t packed() const { return (std::uint32_t{red} << 16) | (std::uint32_t{green} << 8) | blue; }
  static Color fromPacked(std::uint32_t value) {
    return Color{static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
                 static_cast<std::uint8_t>(value)};
  }
  friend bool operator==(const Color&, const Color&) = default;
};

constexpr Color rgb(int red, int green, int blue) {
  return Color{static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green),
               static_cast<std::uint8_t>(blue)};
}
constexpr Color kBlack = rgb(0, 0, 0);
constexpr Color kWhite = rgb(255, 255, 255);

// A union of rectangles, as the update region of a paint. The rectangles may overlap.
class Region {
 public:
  Region() = default;
  explicit Region(const Rect& rect) { add(rect); }

  void add(const Rect& rect);
  bool isEmpty() const { return rects_.empty(); }
  bool contains(int x, int y) const;
  Rect bounds() const;
  const std::vector<Rect>& rects() const { return rects_; }
  // The region cut down to what lies inside limit.
  Region clippedTo(const Rect& limit) const;

 private:
  std::vector<Rect> rects_;
};

}  // namespace platform
