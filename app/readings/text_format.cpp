#include "app/readings/text_format.h"

#include <charconv>
#include <cstdarg>
#include <cstdio>

namespace app {

void appendFormat(std::string& line, const char* format, ...) {
  char text[256];
  std::va_list args;
  va_start(args, format);
  const int length = std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  if (length > 0) line.append(text, std::min<std::size_t>(static_cast<std::size_t>(length), sizeof text - 1));
}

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
