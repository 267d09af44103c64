/*
 * Grows a uint16 array to a requested count, keeping its entries and filling the new tail with one
 * value. The two wrappers apply this to the etalon and pending sequences, using the pending etalon
 * number as the fill.
 */
#include "app/pipeline/sequence_growth.h"

#include <algorithm>
#include <string>

#include "app/model/document.h"
#include "platform/allocation.h"
#include "platform/message_box.h"

namespace app {

bool growSequence(platform::Window* owner, std::uint16_t*& sequence, std::uint16_t& size, std::uint16_t count,
                  std::uint16_t fill, const char* name) {
  // An array that already holds count entries is left as it is, so this never shrinks an array.
  if (sequence != nullptr && size >= count) return true;
  std::uint16_t* grown = platform::allocateArray<std::uint16_t>(count);
  if (grown == nullptr) {
    platform::messageBox(owner, std::string("Нет памяти для ") + name + "!", nullptr, platform::kMessageOk);
    return false;
  }
  // A null array counts as holding nothing, whatever size says. copy_n then gets grown as its
  // source with length 0, so no null pointer is read. Example: size 3 and count 5 copy 3 entries
  // and fill 2.
  const std::uint16_t kept = sequence != nullptr ? size : 0;
  std::copy_n(sequence != nullptr ? sequence : grown, kept, grown);
  std::fill(grown + kept, grown + count, fill);
  platform::release(sequence);
  sequence = grown;
  size = count;
  return true;
}

bool growEtalonSequence(platform::Window* owner, EtalonSequences& sequences, std::uint16_t count,
                        std::int32_t pendingEtalonNumber) {
  // Casting the int32 number to uint16 turns a negative value into a large one; -1 becomes 65535.
  return growSequence(owner, sequences.etalonSequence, sequences.etalonSequenceSize, count,
                      static_cast<std::uint16_t>(pendingEtalonNumber), "etalonSequence");
}

bool growPendingSequence(platform::Window* owner, EtalonSequences& sequences, std::uint16_t count,
                         std::int32_t pendingEtalonNumber) {
  return growSequence(owner, sequences.pendingSequence, sequences.pendingSequenceSize, count,
                      static_cast<std::uint16_t>(pendingEtalonNumber), "pendingSequence");
}

}  // namespace app
