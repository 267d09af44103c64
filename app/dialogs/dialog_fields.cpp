/*
 * Holds the text handling that every settings dialog shares: integers and floating numbers are
 * parsed as the C library would but without the locale, and written back in a fixed form.
 * readFields turns each control's text into a 32-bit value, firstOutOfRange checks those values
 * against each field's range, and only when every value passes, together with the optional
 * combination check, does storeFields narrow them into their settings. refuse shows the warning
 * and gives the named control the focus, while the dialog stays open.
 */
#include "app/dialogs/dialog_fields.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <type_traits>

#include "platform/message_box.h"

namespace app {
namespace {

// The blanks the C library skips before a number.
bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Text made only of blanks gives an empty view, which the parsers read as 0.
std::string_view skipBlanks(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && isBlank(text[i])) ++i;
  return text.substr(i);
}

// Like the C library, a number too large for a double reads as infinity and one too small as zero.
double outOfRangeFloating(std::string_view number) {
  // The sign is still in the text, because textToFloating strips only a plus. "-1e-400" has a
  // minus after the exponent, so it reads as -0.0; "1e400" reads as HUGE_VAL.
  const bool negative = !number.empty() && number[0] == '-';
  const std::size_t exponent = number.find_first_of("eE");
  const bool tiny = exponent != std::string_view::npos
                        ? exponent + 1 < number.size() && number[exponent + 1] == '-'
                        : number.find_first_of("123456789") > number.find('.');
  if (tiny) return negative ? -0.0 : 0.0;
  return negative ? -HUGE_VAL : HUGE_VAL;
}

}  // namespace

std::int32_t textToInteger(std::string_view text) {
  text = skipBlanks(text);
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  // Far enough beyond 32 bits that the saturation below decides, and far from overflowing 64.
  constexpr std::int64_t kBeyond = std::int64_t{1} << 40;
  std::int64_t magnitude = 0;
  for (char c : text) {
    // Reading stops at the first non-digit: "12ab" gives 12, and "", "ab" or "+-5" give 0.
    if (c < '0' || c > '9') break;
    if (magnitude < kBeyond) magnitude = magnitude * 10 + (c - '0');
  }
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (value < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

std::string integerText(std::int64_t value) {
  return std::to_string(value);
}

double textToFloating(std::string_view text) {
  text = skipBlanks(text);
  // from_chars takes no plus sign; a minus it reads itself. A number has one sign at most, so a minus
  // behind the plus makes the text no number.
  if (!text.empty() && text[0] == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text[0] == '-') return 0.0;
  }
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Only the characters from_chars consumed are passed on, so trailing text does not affect the
  // tiny-or-huge decision.
  if (error == std::errc::result_out_of_range) return outOfRangeFloating(text.substr(0, end - text.data()));
  // Text with no number at its start, such as "abc", gives 0.
  return error == std::errc() ? value : 0.0;
}

std::string floatingText(double value) {
  char text[64];
  // Five significant digits in general form always fit in 64 characters; a failed conversion gives
  // an empty text.
  const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 5);
  return error == std::errc() ? std::string(text, end) : std::string();
}

std::string listText(std::span<const std::uint16_t> values) {
  std::string text;
  for (std::uint16_t value : values) {
    if (!text.empty()) text += ',';
    text += integerText(value);
  }
  return text;
}

std::vector<std::int32_t> readListText(std::string_view text, std::size_t count) {
  std::vector<std::int32_t> values;
  values.reserve(count);
  std::size_t cursor = 0;
  for (std::size_t i = 0; i < count; ++i) {
    // textToInteger skips leading blanks, so "1, 2" reads as 1 and 2. The scan below stops at the
    // first comma or blank, so ", " costs two steps. Once the cursor reaches the end, substr gives
    // an empty text and the remaining numbers read as 0.
    values.push_back(textToInteger(text.substr(cursor)));
    while (cursor < text.size()) {
      const char c = text[cursor++];
      if (c == ',' || c == ' ') break;
    }
  }
  return values;
}

std::int64_t settingValue(const SettingRef& setting) {
  // All four widths fit in 64 bits, so the value is widened without loss.
  return std::visit([](auto* value) { return static_cast<std::int64_t>(*value); }, setting);
}

void storeSetting(const SettingRef& setting, std::int64_t value) {
  std::visit(
      [value](auto* target) {
        using Width = std::remove_pointer_t<decltype(target)>;
        // Modular narrowing, written out so that no conversion is implementation-defined.
        using Unsigned = std::make_unsigned_t<Width>;
        *target = static_cast<Width>(static_cast<Unsigned>(static_cast<std::uint64_t>(value)));
      },
      setting);
}

void showFields(platform::Dialog& dialog, std::span<const NumberField> fields) {
  for (const NumberField& field : fields)
    dialog.setItemText(field.id, integerText(settingValue(field.shown)));
}

std::vector<std::int32_t> readFields(const platform::Dialog& dialog, std::span<const NumberField> fields) {
  std::vector<std::int32_t> values;
  values.reserve(fields.size());
  for (const NumberField& field : fields) values.push_back(textToInteger(dialog.itemText(field.id)));
  return values;
}

std::optional<std::size_t> firstOutOfRange(std::span<const NumberField> fields,
                                           std::span<const std::int32_t> values) {
  // Only pairs present in both spans are checked, so a shorter value list is never overrun.
  for (std::size_t i = 0; i < fields.size() && i < values.size(); ++i) {
    // Both bounds are inclusive.
    if (values[i] < fields[i].low || values[i] > fields[i].high) return i;
  }
  return std::nullopt;
}

void storeFields(std::span<const NumberField> fields, std::span<const std::int32_t> values) {
  for (std::size_t i = 0; i < fields.size() && i < values.size(); ++i)
    storeSetting(fields[i].stored, values[i]);
}

void refuse(platform::Window* owner, const char* title, platform::Dialog& dialog, const Refusal& refusal) {
  // Without an owner the warning box has no parent window.
  if (owner != nullptr) {
    owner->messageBox(refusal.text, title, platform::kMessageOk | platform::kMessageIconWarning);
  } else {
    platform::messageBox(nullptr, refusal.text, title, platform::kMessageOk | platform::kMessageIconWarning);
  }
  // The box is modal, so the focus moves only after the user has closed it.
  dialog.focusItem(refusal.field);
}

std::string rangeRefusal(const char* name, std::string_view value, std::string_view low,
                         std::string_view high) {
  std::string text = "Недопустимое значение поля!\n";
  text += name;
  text += ": ";
  text += value;
  text += ", допустимо от ";
  text += low;
  text += " до ";
  text += high;
  return text;
}

std::string rangeRefusal(const char* name, std::int64_t value, std::int64_t low, std::int64_t high) {
  return rangeRefusal(name, integerText(value), integerText(low), integerText(high));
}

Refusal fieldRefusal(const platform::Dialog& dialog, int id, const char* name, std::int64_t low,
                     std::int64_t high) {
  return Refusal{id, rangeRefusal(name, dialog.itemText(id), integerText(low), integerText(high))};
}

std::optional<std::vector<std::int32_t>> readCheckedFields(platform::Window* owner, const char* title,
                                                           platform::Dialog& dialog,
                                                           std::span<const NumberField> fields) {
  std::vector<std::int32_t> values = readFields(dialog, fields);
  if (const std::optional<std::size_t> bad = firstOutOfRange(fields, values)) {
    const NumberField& field = fields[*bad];
    refuse(owner, title, dialog, fieldRefusal(dialog, field.id, field.name, field.low, field.high));
    return std::nullopt;
  }
  return values;
}

bool acceptFields(platform::Window* owner, const char* title, platform::Dialog& dialog,
                  std::span<const NumberField> fields, const CombinationCheck& refusedTogether) {
  const std::optional<std::vector<std::int32_t>> values = readCheckedFields(owner, title, dialog, fields);
  if (!values) return false;
  // The combination check runs only after every single field has passed, and an empty check is
  // skipped.
  if (refusedTogether) {
    if (const std::optional<Refusal> refusal = refusedTogether(dialog, *values)) {
      refuse(owner, title, dialog, *refusal);
      return false;
    }
  }
  // Storing comes after every check, so a refusal leaves every setting as it was.
  storeFields(fields, *values);
  return true;
}

std::string wholeText(const platform::Dialog& dialog, int id) {
  // The largest size_t as the limit reads the text without cutting it.
  return dialog.itemText(id, std::numeric_limits<std::size_t>::max());
}

}  // namespace app
