// What every settings dialog does with its texts: numbers written into controls and read back, list texts,
// the table of a dialog's number fields with the range each one accepts, and the refusal of OK.
//
// Numbers are read like the C library's text-to-integer conversion (leading blanks, an optional sign, the
// digits up to the first other character, 0 when there are none), saturated to 32 bits; the checks look at
// that value, and only a value that passed is narrowed to its setting's width. Floating texts are read and
// written without regard to the process locale, so a comma-decimal environment changes nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/dialog.h"
#include "platform/window.h"

namespace app {

std::int32_t textToInteger(std::string_view text);
std::string integerText(std::int64_t value);
// The number at the start of the text (leading blanks, a sign, a decimal or exponent form, "inf", "nan"), 0
// when there is none.
double textToFloating(std::string_view text);
// Five significant digits in the %g style.
std::string floatingText(double value);

// Each number followed by a comma, the last comma left out: "3,7,12"; an empty list gives "".
std::string listText(std::span<const std::uint16_t> values);
// Exactly count numbers: each is converted at the cursor, then the cursor moves on one character at a time
// until it has passed a comma or a blank, or stops at the end. Numbers missing at the end read as 0, so
// "1, 2, 3," read as three numbers gives 1, 2, 2.
std::vector<std::int32_t> readListText(std::string_view text, std::size_t count);

// A setting a number field shows or fills, of the setting's own width.
using SettingRef = std::variant<std::uint16_t*, std::int16_t*, std::uint32_t*, std::int32_t*>;

std::int64_t settingValue(const SettingRef& setting);
// Stores the low bits of the value that fit the setting's width.
void storeSetting(const SettingRef& setting, std::int64_t value);

// One number edit of a dialog: its control, its label (named in refusals), the values it accepts, the
// setting written into it when the dialog opens and the one its value goes to on OK.
struct NumberField {
  int id;
  const char* name;
  std::int64_t low;
  std::int64_t high;
  SettingRef shown;
  SettingRef stored;
};

void showFields(platform::Dialog& dialog, std::span<const NumberField> fields);
// The values as read, in table order.
std::vector<std::int32_t> readFields(const platform::Dialog& dialog, std::span<const NumberField> fields);
// The first field whose value lies outside its range, if any.
std::optional<std::size_t> firstOutOfRange(std::span<const NumberField> fields,
                                           std::span<const std::int32_t> values);
void storeFields(std::span<const NumberField> fields, std::span<const std::int32_t> values);

// Why OK was refused: the message, and the control of the field it names.
struct Refusal {
  int field;
  std::string text;
};

// Tells the user why OK was refused, in a warning box captioned with the dialog's title and owned by the
// owner window; the dialog stays open. When the box closes, the field the message names has the focus with
// its whole text selected, so that what is typed next mends that field.
void refuse(platform::Window* owner, const char* title, platform::Dialog& dialog, const Refusal& refusal);
// "Недопустимое значение поля!\n<name>: <value>, допустимо от <low> до <high>"
std::string rangeRefusal(const char* name, std::string_view value, std::string_view low,
                         std::string_view high);
std::string rangeRefusal(const char* name, std::int64_t value, std::int64_t low, std::int64_t high);
// The refusal of a number field: it names the field's text as typed, not the number read from it, which
// may have been cut to 32 bits.
Refusal fieldRefusal(const platform::Dialog& dialog, int id, const char* name, std::int64_t low,
                     std::int64_t high);
// Reads the fields, refuses the first value out of its range and returns the values that passed.
std::optional<std::vector<std::int32_t>> readCheckedFields(platform::Window* owner, const char* title,
                                                           platform::Dialog& dialog,
                                                           std::span<const NumberField> fields);

// What a dialog's OK does with its number fields: reads them, refuses the first value out of its range or,
// when refusedTogether (given the dialog and the values in table order) gives a refusal of their
// combination, changes nothing; otherwise stores every value. Returns whether the values were stored.
using CombinationCheck = std::function<std::optional<Refusal>(const platform::Dialog& dialog,
                                                              std::span<const std::int32_t> values)>;
bool acceptFields(platform::Window* owner, const char* title, platform::Dialog& dialog,
                  std::span<const NumberField> fields, const CombinationCheck& refusedTogether);

// Every text a dialog reads is cut to the control read limit, except list texts, which are read whole so that
// no entry is lost to the limit.
std::string wholeText(const platform::Dialog& dialog, int id);

}  // namespace app
