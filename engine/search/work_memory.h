// The work memory of a run: blocks carved into typed arrays, obtained through the allocation helper, given
// back together whichever way the run ends, and the message when one cannot be had.
#pragma once

#include <cstdint>

namespace platform {
class Window;
}

namespace engine::search {

// Shows the work-memory failure for the named array: "Нет памяти для <name>!", no caption, OK button.
void reportWorkMemoryFailure(platform::Window* owner, const char* name);

// Carves one work block into typed arrays. A layout function takes its arrays in order from a carver twice:
// first from a measuring carver (no block) to learn the size, then from the allocated block.
class WorkCarver {
 public:
  explicit WorkCarver(void* block = nullptr) : block_(static_cast<unsigned char*>(block)) {}

  template <class T>
  T* take(std::uint64_t count) {
    offset_ = (offset_ + alignof(T) - 1) / alignof(T) * alignof(T);
    T* array = block_ != nullptr ? reinterpret_cast<T*>(block_ + offset_) : nullptr;
    offset_ += count * sizeof(T);
    return array;
  }
  std::uint64_t size() const { return offset_; }

 private:
  unsigned char* block_;
  std::uint64_t offset_ = 0;
};

// Carves `count` rows of `length` values; the measuring pass (no block) leaves the row pointers alone.
void carveRows(WorkCarver& carver, std::int32_t** rows, std::uint64_t count, std::uint64_t length);

// A work block of the given size through the allocation helper (null on failure or past the size cap),
// cleared when asked.
void* allocateWork(std::uint64_t bytes, bool zeroed);
void releaseWork(void* block);

// Allocates the block that `layout` (a callable taking a WorkCarver&) describes and lets it carve the arrays;
// returns the block or null after reporting the work-memory failure for `name`.
template <class Layout>
void* allocateCarved(platform::Window* owner, const char* name, bool zeroed, Layout&& layout) {
  WorkCarver measure;
  layout(measure);
  void* block = allocateWork(measure.size(), zeroed);
  if (block == nullptr) {
    reportWorkMemoryFailure(owner, name);
    return nullptr;
  }
  WorkCarver carve(block);
  layout(carve);
  return block;
}

// One work block, given back when its owner goes, whichever way the run ends.
class WorkBlock {
 public:
  WorkBlock() = default;
  explicit WorkBlock(void* block) : block_(block) {}
  ~WorkBlock() { reset(); }
  WorkBlock(const WorkBlock&) = delete;
  WorkBlock& operator=(const WorkBlock&) = delete;

  void* get() const { return block_; }
  void reset(void* block = nullptr) {
    releaseWork(block_);
    block_ = block;
  }

 private:
  void* block_ = nullptr;
};

// The work memory of a run: blocks allocated in order and given back together, the last one first, when the
// owner goes or release() is called.
class WorkBlocks {
 public:
  // The block that `layout` describes; false after the work-memory failure for `name` has been reported, with
  // every block released.
  template <class Layout>
  bool add(platform::Window* owner, const char* name, bool zeroed, Layout&& layout) {
    void* block = allocateCarved(owner, name, zeroed, layout);
    if (block == nullptr) {
      release();
      return false;
    }
    blocks_[count_++].reset(block);
    return true;
  }
  void release() {
    while (count_ > 0) blocks_[--count_].reset();
  }

 private:
  WorkBlock blocks_[3];
  int count_ = 0;
};

}  // namespace engine::search
