/*
 * Formats doubles with std::to_chars, which ignores the locale: either three significant digits in
 * general form, or a fixed count of decimals in a buffer wide enough for any double.
 */
#include "app/readings/text_format.h"

#include <charconv>

namespace app {

std::string threeDigits(double value) {
  char text[32];
  const std::to_chars_result result =
      std::to_chars(text, text + sizeof text, value, std::chars_format::general, 3);
  return std::string(text, result.ptr);
}

std::string fixedDecimals(double value, int decimals) {
  char text[352];  // the widest double in fixed form
  const std::to_chars_result result =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  return std::string(text, result.ptr);
}

}  // namespace app
