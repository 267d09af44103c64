// The mapping of a results graph from samples to pixels: sample position s at left + s * w / (N - 1), value
// v at top + h - (v + halfRange) * h / (2 * halfRange), so that -halfRange falls on the bottom edge and
// +halfRange on the top edge. Nothing is clipped; values beyond the range lie outside the graph.
#pragma once

#include <cstdint>

#include "app/layout/screen_rect.h"

namespace app {

class GraphMapping {
 public:
  GraphMapping(const ScreenRect& graph, std::int32_t halfRange, std::int32_t samples)
      : left_(graph.left),
        top_(graph.top),
        w_(graph.right - graph.left),
        h_(graph.bottom - graph.top),
        halfRange_(halfRange),
        samples_(samples) {}

  // The mapping divides by N - 1 and by 2 * halfRange: a series of fewer than two samples or a scale without
  // range has no picture.
  bool usable() const { return samples_ >= 2 && halfRange_ > 0; }

  std::int32_t left() const { return left_; }
  std::int32_t top() const { return top_; }
  std::int32_t width() const { return w_; }
  std::int32_t height() const { return h_; }
  std::int32_t bottom() const { return top_ + h_; }
  std::int32_t mid() const { return top_ + h_ / 2; }

  // Offsets from the graph's left and top edges.
  std::int32_t relX(std::int32_t s) const {
    return static_cast<std::int32_t>(static_cast<std::int64_t>(s) * w_ / (samples_ - 1));
  }
  std::int32_t relY(std::int32_t v) const {
    return h_ - static_cast<std::int32_t>(static_cast<std::int64_t>(v + halfRange_) * h_ / (2 * halfRange_));
  }
  std::int32_t x(std::int32_t s) const { return left_ + relX(s); }
  std::int32_t y(std::int32_t v) const { return top_ + relY(v); }

 private:
  std::int32_t left_;
  std::int32_t top_;
  std::int32_t w_;
  std::int32_t h_;
  std::int32_t halfRange_;
  std::int32_t samples_;
};

}  // namespace app
