// The texts a user can type into the settings dialogs: every conversion takes any text, and each agrees
// with the C library (integers saturated to 32 bits, floating numbers in the C locale) or with literalList,
// the list reading done step by step; numbers and lists written by the dialogs read back as they were.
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

void checkList(const std::string& text, std::size_t count) {
  const std::vector<std::int32_t> values = app::readListText(text, count);
  FUZZ_CHECK(values.size() == count);
  if (!hasZeroByte(text)) FUZZ_CHECK(values == literalList(text, count));
}

void checkListRoundTrip(FuzzedDataProvider& data) {
  std::vector<std::uint16_t> numbers(data.ConsumeIntegralInRange<std::size_t>(0, 40));
  for (std::uint16_t& number : numbers) number = data.ConsumeIntegral<std::uint16_t>();
  const std::string text = app::listText(numbers);
  const std::vector<std::int32_t> read = app::readListText(text, numbers.size());
  for (std::size_t i = 0; i < numbers.size(); ++i) FUZZ_CHECK(read[i] == numbers[i]);
}

void checkStoredWidths(std::int64_t value) {
  std::uint16_t u16 = 0;
  std::int16_t s16 = 0;
  std::uint32_t u32 = 0;
  std::int32_t s32 = 0;
  for (const app::SettingRef& setting :
       {app::SettingRef{&u16}, app::SettingRef{&s16}, app::SettingRef{&u32}, app::SettingRef{&s32}}) {
    app::storeSetting(setting, value);
  }
  FUZZ_CHECK(u16 == static_cast<std::uint16_t>(static_cast<std::uint64_t>(value)));
  FUZZ_CHECK(static_cast<std::uint16_t>(s16) == u16);
  FUZZ_CHECK(u32 == static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
  FUZZ_CHECK(static_cast<std::uint32_t>(s32) == u32);
  FUZZ_CHECK(app::settingValue(app::SettingRef{&u32}) == u32);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  static const bool cLocale = std::setlocale(LC_ALL, "C") != nullptr;
  FUZZ_CHECK(cLocale);
  FuzzedDataProvider data(bytes, size);
  const std::size_t count = data.ConsumeIntegralInRange<std::size_t>(0, 64);
  const std::int64_t low = data.ConsumeIntegral<std::int32_t>();
  const std::int64_t high = data.ConsumeIntegral<std::int32_t>();
  const std::int64_t stored = data.ConsumeIntegral<std::int64_t>();
  checkListRoundTrip(data);
  const std::string text = data.ConsumeRemainingBytesAsString();

  checkInteger(text);
  checkFloating(text);
  checkList(text, count);
  checkStoredWidths(stored);
  const std::int32_t value = app::textToInteger(text);
  FUZZ_CHECK(!app::rangeRefusal("field", text, app::integerText(low), app::integerText(high)).empty());
  FUZZ_CHECK(app::rangeRefusal("field", value, low, high).find(app::integerText(value)) != std::string::npos);
  return 0;
}
