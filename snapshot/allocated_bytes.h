// A zero-filled block from the allocation helper that gives itself back, so that every early return of
// a writer frees what it took.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

#include "platform/allocation.h"

namespace snapshot {

class AllocatedBytes {
 public:
  AllocatedBytes() = default;
  // Null (see valid()) when the helper refuses the block.
  explicit AllocatedBytes(std::size_t size)
      : data_(platform::allocateArray<std::uint8_t>(size, true)), size_(data_ != nullptr ? size : 0) {}
  ~AllocatedBytes() { platform::release(data_); }
  AllocatedBytes(AllocatedBytes&& other) noexcept
      : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}
  AllocatedBytes& operator=(AllocatedBytes&& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    return *this;
  }

  bool valid() const { return data_ != nullptr; }
  std::span<std::uint8_t> bytes() { return {data_, size_}; }
  std::span<const std::uint8_t> bytes() const { return {data_, size_}; }

 private:
  std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace snapshot
