/*
 * Pins down the text conversions behind dialog fields. These cover reading integers and floating
 * values from field text, wrapping values to the width of a setting, formatting floating values
 * and comma lists, reading a fixed count of list entries, and wording the out-of-range message.
 * Each table-driven test streams the input text on failure, so the failing case shows in the
 * output.
 */
#include "app/dialogs/dialog_fields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

struct IntegerCase {
  const char* text;
  std::int32_t value;
};

// Leading blanks are skipped and reading stops at the first non-digit, and text without digits
// gives 0. A sign must touch the digits ("- 7" gives 0), and values past 32 bits clamp to the
// int32 limits.
TEST(DialogFields, IntegersReadLikeTheCLibraryAndSaturateTo32Bits) {
  const std::vector<IntegerCase> cases{
      {"", 0},
      {"abc", 0},
      {"  42x", 42},
      {"\t 12", 12},
      {"1 2", 1},
      {"-5", -5},
      {"+7", 7},
      {"- 7", 0},
      {"65576", 65576},
      {"2147483647", 2147483647},
      {"2147483648", std::numeric_limits<std::int32_t>::max()},
      {"99999999999999999999999", std::numeric_limits<std::int32_t>::max()},
      {"-2147483648", std::numeric_limits<std::int32_t>::min()},
      {"-99999999999", std::numeric_limits<std::int32_t>::min()},
  };
  for (const IntegerCase& c : cases) EXPECT_EQ(app::textToInteger(c.text), c.value) << '"' << c.text << '"';
}

TEST(DialogFields, NarrowingKeepsTheLowBitsOfTheSettingsWidth) {
  std::uint16_t unsigned16 = 0;
  std::int16_t signed16 = 0;
  std::uint32_t unsigned32 = 0;
  std::int32_t signed32 = 0;
  // The value wraps to the target width: 65576 is 65536 + 40, so 40 is kept.
  app::storeSetting(&unsigned16, 65576);
  // 40000 does not fit a signed 16-bit value and reads back as 40000 - 65536 = -25536.
  app::storeSetting(&signed16, 40000);
  app::storeSetting(&unsigned32, -1);
  app::storeSetting(&signed32, -7);
  EXPECT_EQ(unsigned16, 40);
  EXPECT_EQ(signed16, -25536);
  EXPECT_EQ(unsigned32, 4294967295u);
  EXPECT_EQ(signed32, -7);
  // -5 wraps to 65536 - 5 = 65531, and settingValue reads the stored 65531 back as it is.
  app::storeSetting(&unsigned16, -5);
  EXPECT_EQ(unsigned16, 65531);
  EXPECT_EQ(app::settingValue(&unsigned16), 65531);
}

struct FloatingCase {
  const char* text;
  double value;
};

TEST(DialogFields, FloatingTextsReadWithAPointWhateverTheLocale) {
  // "0,5" gives 0.0, so a comma never acts as the decimal point. Underflow such as 1e-400 gives 0,
  // and overflow gives ±HUGE_VAL.
  const std::vector<FloatingCase> cases{
      {"0.5", 0.5},     {" +2.5e-1", 0.25}, {"-3", -3.0}, {"abc", 0.0},    {"0,5", 0.0},
      {"12.5kg", 12.5}, {"1e-400", 0.0},    {"", 0.0},    {".125", 0.125},
  };
  for (const FloatingCase& c : cases) EXPECT_EQ(app::textToFloating(c.text), c.value) << '"' << c.text << '"';
  EXPECT_EQ(app::textToFloating("1e400"), HUGE_VAL);
  EXPECT_EQ(app::textToFloating("-1e400"), -HUGE_VAL);
  EXPECT_TRUE(std::isinf(app::textToFloating("inf")));
  EXPECT_TRUE(std::isnan(app::textToFloating("nan")));
}

TEST(DialogFields, FloatingTextsTakeOneSignAtMost) {
  // Any doubled sign, in either order or after leading blanks, makes the whole text read as 0.
  EXPECT_EQ(app::textToFloating("+-1"), 0.0);
  EXPECT_EQ(app::textToFloating("  +-0.5"), 0.0);
  EXPECT_EQ(app::textToFloating("-+1"), 0.0);
  EXPECT_EQ(app::textToFloating("--1"), 0.0);
  EXPECT_EQ(app::textToFloating("++1"), 0.0);
  EXPECT_EQ(app::textToFloating("+1"), 1.0);
}

TEST(DialogFields, FloatingTextsHaveFiveSignificantDigitsInThePercentGStyle) {
  EXPECT_EQ(app::floatingText(0.25), "0.25");
  EXPECT_EQ(app::floatingText(0.5), "0.5");
  EXPECT_EQ(app::floatingText(1000.0), "1000");
  EXPECT_EQ(app::floatingText(0.001), "0.001");
  // With five significant digits 123456 rounds to 1.2346e+05. An exponent below -4 also switches
  // to exponent form, as 0.00001 shows.
  EXPECT_EQ(app::floatingText(123456.0), "1.2346e+05");
  EXPECT_EQ(app::floatingText(1.0 / 3.0), "0.33333");
  EXPECT_EQ(app::floatingText(0.00001), "1e-05");
}

TEST(DialogFields, ListTextsSeparateTheNumbersByCommas) {
  const std::vector<std::uint16_t> values{3, 7, 12};
  EXPECT_EQ(app::listText(values), "3,7,12");
  // An empty list gives an empty string, with no stray comma.
  EXPECT_EQ(app::listText({}), "");
  const std::vector<std::uint16_t> one{65535};
  EXPECT_EQ(app::listText(one), "65535");
}

struct ListCase {
  const char* text;
  std::size_t count;
  std::vector<std::int32_t> values;
};

TEST(DialogFields, ListTextsReadAFixedCountWithTheCursorRule) {
  // Exactly count values come back: missing entries are padded with 0, extras are dropped, and an
  // entry that is not a number reads as 0, as "x,2" shows.
  const std::vector<ListCase> cases{
      {"3,40,7,1,9", 5, {3, 40, 7, 1, 9}},
      {"5 6 7", 3, {5, 6, 7}},
      {"5,6,7", 3, {5, 6, 7}},
      // A blank after a comma is a separator of its own.
      {"5, 6, 7", 3, {5, 6, 6}},
      {"1, 2, 3,", 3, {1, 2, 2}},
      {"1,2", 4, {1, 2, 0, 0}},
      {"1,2,3", 2, {1, 2}},
      {"", 0, {}},
      {"4,5", 0, {}},
      {"x,2", 2, {0, 2}},
      {"-3,99999999999", 2, {-3, std::numeric_limits<std::int32_t>::max()}},
  };
  for (const ListCase& c : cases) {
    EXPECT_EQ(app::readListText(c.text, c.count), c.values) << '"' << c.text << "\" n = " << c.count;
  }
}

TEST(DialogFields, RangeRefusalsNameTheFieldTheValueAndTheRange) {
  // Value and bounds may be numbers or texts. The message is the common first line, a newline,
  // then the field name with its value and the allowed range.
  EXPECT_EQ(app::rangeRefusal("Samples Length", 19, 20, 32767),
            "Недопустимое значение поля!\nSamples Length: 19, допустимо от 20 до 32767");
  EXPECT_EQ(app::rangeRefusal("upper bound", "abc", "0.001", "1000"),
            "Недопустимое значение поля!\nupper bound: abc, допустимо от 0.001 до 1000");
}

}  // namespace
