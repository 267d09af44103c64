/*
 * Computes the rotation block for a task and steps the per-pulse digits that pick each pulse's
 * etalon from the required list. start resets digits, sequence and tuple and sets the first
 * rotation one block ahead. advance is then called before each repeat; once the repeat index
 * (times C for joint detection) reaches next_, it rotates by the task's rule and moves next_ one
 * block on. Each change of digits rewrites the sequence through applyDigits, so the two agree.
 */
#include "simulation/etalon_rotation.h"

#include <algorithm>

#include "engine/kinds.h"
#include "engine/wrapping.h"

namespace simulation {

std::int32_t rotationBlock(std::uint16_t task, std::uint32_t R, std::uint16_t C, std::uint16_t n,
                           std::uint16_t T) {
  const std::int64_t repeats = R;
  switch (task) {
    case engine::TASK_DETECTION:
      return 0;
    case engine::TASK_RECOGNITION:
      // Example: R = 10 and n = 3 give (3 + 20) / 6 = 3, so each etalon gets about three repeats.
      return static_cast<std::int32_t>((n + 2 * repeats) / (2 * std::int64_t{n}));
    case engine::TASK_TUPLE_DETECTION:
      return static_cast<std::int32_t>(repeats);
    case engine::TASK_TUPLE_RECOGNITION:
      return static_cast<std::int32_t>((T + 2 * repeats) / (2 * std::int64_t{T}));
    default:
      // Example: R = 100 and C = 4 give 400 >> 4 = 25.
      return engine::wrapMul(static_cast<std::int32_t>(R), C) >> (C % 32);
  }
}

void EtalonRotation::start(std::uint32_t R, std::uint16_t C) {
  C_ = C;
  block_ = rotationBlock(task_, R, C, n_, T_);
  next_ = block_;
  tuple_ = 1;
  std::fill_n(work_.digits, C, std::uint16_t{1});
  std::fill_n(work_.sequence, C, list_[0]);
}

bool EtalonRotation::advance(std::uint32_t l) {
  switch (task_) {
    case engine::TASK_RECOGNITION:
      if (l < next_) return false;
      stepAllDigits();
      next_ += block_;
      return false;
    case engine::TASK_JOINT_DETECTION:
      // Here next_ counts in units of repeat times C. With a block of 25 and C = 4, 4l first
      // reaches 25 at l = 7 and 50 at l = 13.
      if (std::int64_t{l} * C_ < next_) return false;
      next_ += block_;
      stepOdometer();
      return false;
    case engine::TASK_TUPLE_RECOGNITION:
      if (l < next_) return false;
      // Tuples run from 1 to T and wrap: with T = 3 the order is 1, 2, 3, 1.
      tuple_ = static_cast<std::uint16_t>(tuple_ % T_ + 1);
      next_ += block_;
      return true;
    default:
      return false;
  }
}

// All digits move together, so every pulse of a series carries the same etalon.
void EtalonRotation::stepAllDigits() {
  for (std::uint16_t r = 0; r < C_; ++r)
    work_.digits[r] = static_cast<std::uint16_t>(work_.digits[r] % n_ + 1);
  applyDigits();
}

// Pulse 0 is the lowest digit; a digit that passes n becomes 1 and carries into the next one.
void EtalonRotation::stepOdometer() {
  for (std::uint16_t r = 0; r < C_; ++r) {
    // Example with n = 2: digits 2, 2, 1 become 1, 1, 2. When every digit is n, all of them return
    // to 1.
    if (work_.digits[r] < n_) {
      ++work_.digits[r];
      break;
    }
    work_.digits[r] = 1;
  }
  applyDigits();
}

void EtalonRotation::applyDigits() {
  // Digits are 1-based, hence the minus one; each digit must stay within 1..n to index the list.
  for (std::uint16_t r = 0; r < C_; ++r) work_.sequence[r] = list_[work_.digits[r] - 1];
}

}  // namespace simulation
