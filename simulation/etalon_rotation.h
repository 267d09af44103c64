// Which etalons the series of one grid point are made of, repeat after repeat: recognition cycles all pulses
// through the required list together, joint detection and identification counts through every combination
// like an odometer, tuple recognition cycles through the stored tuples. Every grid point starts afresh.
#pragma once

#include <cstdint>

namespace simulation {

// Repeats between two rotations. Recognition and tuple recognition give each etalon or tuple an equal share
// of the R repeats, rounded half up; tuple detection never rotates; for joint detection and the other tasks
// it is the 32-bit product R * C shifted right by C mod 32 bits, so that the odometer advances about 2^C
// times over the grid point (at every repeat once that reaches 0).
std::int32_t rotationBlock(std::uint16_t task, std::uint32_t R, std::uint16_t C, std::uint16_t n,
                           std::uint16_t T);

// The per-pulse digits (1-based positions in the required list) and the etalon sequence the series maker
// reads; both hold at least C entries.
struct EtalonDigits {
  std::uint16_t* digits = nullptr;
  std::uint16_t* sequence = nullptr;
};

class EtalonRotation {
 public:
  EtalonRotation(std::uint16_t task, std::uint16_t n, const std::uint16_t* list, std::uint16_t T,
                 EtalonDigits work)
      : task_(task), n_(n), list_(list), T_(T), work_(work) {}

  // Start of a grid point of C pulses and R repeats: every digit 1, every pulse the first required etalon,
  // tuple 1, the first rotation one block away.
  void start(std::uint32_t R, std::uint16_t C);

  // Rotation before repeat l. Returns true when the current tuple changed (tuple recognition only), so that
  // the caller makes it the series' pattern tuple.
  bool advance(std::uint32_t l);

  std::uint16_t tuple() const { return tuple_; }
  std::int32_t block() const { return block_; }
  std::int64_t nextRotation() const { return next_; }

 private:
  void stepAllDigits();
  void stepOdometer();
  void applyDigits();

  std::uint16_t task_;
  std::uint16_t n_;
  const std::uint16_t* list_;
  std::uint16_t T_;
  EtalonDigits work_;
  std::uint16_t C_ = 0;
  std::int32_t block_ = 0;
  std::int64_t next_ = 0;  // wide, so that adding blocks never wraps
  std::uint16_t tuple_ = 1;
};

}  // namespace simulation
