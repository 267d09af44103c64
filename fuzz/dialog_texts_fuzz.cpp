// The texts a user can type into the settings dialogs: every conversion takes any text, and each agrees
// with the C library (integers saturated to 32 bits, floating numbers in the C locale) or with literalList,
// the list reading done step by step; numbers and lists written by the dialogs read back as they were; a
// refusal shows the typed text whole, and a setting keeps the low bits of a number that fit its width.
#include <fuzzer/FuzzedDataProvider.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "app/dialogs/dialog_fields.h"
#include "fuzz/fuzz_check.h"

namespace {

// The C library's conversion with the 32-bit saturation the dialogs add. The text is cut at its first zero
// byte, as the C library sees it.
std::int32_t libraryInteger(const std::string& text) {
  const long long value = std::strtoll(text.c_str(), nullptr, 10);
  if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (value < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

// What app::readListText gives, done step by step over a zero-terminated copy: convert at the cursor, then
// step on one character at a time until a comma or a blank has been passed or the end is reached.
std::vector<std::int32_t> literalList(const std::string& text, std::size_t count) {
  std::vector<std::int32_t> values;
  const char* cursor = text.c_str();
  const char* end = cursor + text.size();
  for (std::size_t i = 0; i < count; ++i) {
    values.push_back(libraryInteger(std::string(cursor, end)));
    while (cursor != end) {
      const char c = *cursor++;
      if (c == ',' || c == ' ') break;
    }
  }
  return values;
}

bool hasZeroByte(const std::string& text) {
  return text.find('\0') != std::string::npos;
}

// Hexadecimal numbers are a C-library form that the dialogs do not read.
bool hasHexadecimalForm(const std::string& text) {
  return text.find('x') != std::string::npos || text.find('X') != std::string::npos;
}

void checkInteger(const std::string& text) {
  if (!hasZeroByte(text)) FUZZ_CHECK(app::textToInteger(text) == libraryInteger(text));
  const std::int32_t value = app::textToInteger(text);
  FUZZ_CHECK(app::textToInteger(app::integerText(value)) == value);
}

void checkFloating(const std::string& text) {
  const double value = app::textToFloating(text);
  if (!hasZeroByte(text) && !hasHexadecimalForm(text)) {
    const double library = std::strtod(text.c_str(), nullptr);
    FUZZ_CHECK((std::isnan(value) && std::isnan(library)) || value == library);
  }
  if (std::isnan(value)) return;
  // Five significant digits: the written text reads back within half a unit of the fifth digit.
  const double again = app::textToFloating(app::floatingText(value));
  if (std::isinf(value) || value == 0.0) {
    FUZZ_CHECK(again == value);
  } else {
    FUZZ_CHECK(std::fabs(again - value) <= std::fabs(value) * 5.1e-5);
  }
}

// Zero bytes included: the list reader takes the whole text, and each number ends at one as at any other
// character that is no digit.
void checkList(const std::string& text, std::size_t count) {
  FUZZ_CHECK(app::readListText(text, count) == literalList(text, count));
}

void checkListRoundTrip(FuzzedDataProvider& data) {
  std::vector<std::uint16_t> numbers(data.ConsumeIntegralInRange<std::size_t>(0, 40));
  for (std::uint16_t& number : numbers) number = data.ConsumeIntegral<std::uint16_t>();
  const std::string text = app::listText(numbers);
  const std::vector<std::int32_t> read = app::readListText(text, numbers.size());
  for (std::size_t i = 0; i < numbers.size(); ++i) FUZZ_CHECK(read[i] == numbers[i]);
}

// A setting keeps the low bits of a stored value that fit its width and reads back as a number of that
// width: within its range, equal to the value in those bits, and the value itself when it fits.
template <class Width>
void checkStoredWidth(std::int64_t value) {
  Width setting = 0;
  const app::SettingRef ref{&setting};
  app::storeSetting(ref, value);
  const std::int64_t read = app::settingValue(ref);
  FUZZ_CHECK(read >= std::numeric_limits<Width>::min() && read <= std::numeric_limits<Width>::max());
  constexpr std::uint64_t kBits = (std::uint64_t{1} << (8 * sizeof(Width))) - 1;
  FUZZ_CHECK(((static_cast<std::uint64_t>(read) ^ static_cast<std::uint64_t>(value)) & kBits) == 0);
  if (value >= std::numeric_limits<Width>::min() && value <= std::numeric_limits<Width>::max()) {
    FUZZ_CHECK(read == value);
  }
}

void checkStoredWidths(std::int64_t value) {
  checkStoredWidth<std::uint16_t>(value);
  checkStoredWidth<std::int16_t>(value);
  checkStoredWidth<std::uint32_t>(value);
  checkStoredWidth<std::int32_t>(value);
}

// A refusal shows what was typed as it was typed, whatever it holds, between the field's name and the range.
void checkRefusal(const std::string& text) {
  FUZZ_CHECK(app::rangeRefusal("field", text, "-7", "12") ==
             "Недопустимое значение поля!\nfield: " + text + ", допустимо от -7 до 12");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  static const bool cLocale = std::setlocale(LC_ALL, "C") != nullptr;
  FUZZ_CHECK(cLocale);
  FuzzedDataProvider data(bytes, size);
  const std::size_t count = data.ConsumeIntegralInRange<std::size_t>(0, 64);
  const std::int64_t stored = data.ConsumeIntegral<std::int64_t>();
  checkListRoundTrip(data);
  const std::string text = data.ConsumeRemainingBytesAsString();

  checkInteger(text);
  checkFloating(text);
  checkList(text, count);
  checkStoredWidths(stored);
  checkRefusal(text);
  return 0;
}
