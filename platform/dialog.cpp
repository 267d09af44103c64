/*
 * Converts dialog units to pixels and derives behaviour from a template's layout: each radio
 * button's group, the Tab walk, the control that opens with the focus, and the push button Enter
 * presses. tabOrder sorts fields by the group box that frames them (blockOf) and then by their own
 * place; initialFocus walks that order, while enterButton scans the template directly. Every
 * result is an index into the template's controls, so it only holds for that template.
 */
#include "platform/dialog.h"

#include <algorithm>
#include <tuple>

namespace platform {
namespace {

bool isField(ControlKind kind) {
  return kind == ControlKind::kEdit || kind == ControlKind::kCheckBox || kind == ControlKind::kRadioButton;
}

bool isPushButton(ControlKind kind) {
  return kind == ControlKind::kDefaultButton || kind == ControlKind::kButton;
}

// True when the top-left corner of place lies inside box, right and bottom edges excluded; a box
// of zero width or height frames nothing.
bool frames(const DialogUnitsRect& box, const DialogUnitsRect& place) {
  return place.x >= box.x && place.x < box.x + box.width && place.y >= box.y && place.y < box.y + box.height;
}

// The innermost group box whose frame holds the control's top-left corner, or the control itself.
std::size_t blockOf(const DialogTemplate& dialog, std::size_t index) {
  std::size_t block = index;
  // -1 marks that no group box has been found yet; the area is a long long so the product of two
  // ints cannot overflow int.
  long long blockArea = -1;
  for (std::size_t i = 0; i < dialog.controls.size(); ++i) {
    const DialogUnitsRect& box = dialog.controls[i].place;
    const long long area = static_cast<long long>(box.width) * box.height;
    if (dialog.controls[i].kind != ControlKind::kGroupBox || !frames(box, dialog.controls[index].place))
      continue;
    // Only a strictly smaller area replaces the current box, so of two equal-sized framing boxes
    // the earlier one wins.
    if (blockArea < 0 || area < blockArea) {
      block = i;
      blockArea = area;
    }
  }
  return block;
}

}  // namespace

Rect dialogUnitsToPixels(const DialogUnitsRect& place) {
  // Each value is truncated on its own, so right is left plus the scaled width: x 1 and width 1
  // give left 1 and right 2, not (1 + 1)·6/4 = 3; x 10 gives 15 and y 8 gives 13.
  const int left = place.x * 6 / 4;
  const int top = place.y * 13 / 8;
  return Rect{left, top, left + place.width * 6 / 4, top + place.height * 13 / 8};
}

std::vector<std::size_t> radioGroupStarts(const DialogTemplate& dialog) {
  std::vector<std::size_t> starts(dialog.controls.size());
  // Radio buttons before the first kStyleGroup control belong to the group that starts at index 0.
  std::size_t groupStart = 0;
  for (std::size_t i = 0; i < dialog.controls.size(); ++i) {
    const DialogControl& control = dialog.controls[i];
    if ((control.style & kStyleGroup) != 0) groupStart = i;
    starts[i] = control.kind == ControlKind::kRadioButton ? groupStart : i;
  }
  return starts;
}

std::vector<std::size_t> tabOrder(const DialogTemplate& dialog) {
  const std::vector<DialogControl>& controls = dialog.controls;
  // Reading order: the block's place, then the field's place within it.
  const auto key = [&](std::size_t i) {
    const std::size_t block = blockOf(dialog, i);
    const DialogUnitsRect& at = controls[block].place;
    const DialogUnitsRect& own = controls[i].place;
    // A field outside any group box is its own block, so its place fills both halves of the key;
    // the index comes last so that no two keys are equal.
    return std::make_tuple(at.y, at.x, block, own.y, own.x, i);
  };
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < controls.size(); ++i) {
    if (isField(controls[i].kind)) order.push_back(i);
  }
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return key(a) < key(b); });
  // Push buttons are appended after the sorted fields in template order, not by place; group boxes
  // and labels never appear.
  for (std::size_t i = 0; i < controls.size(); ++i) {
    if (isPushButton(controls[i].kind)) order.push_back(i);
  }
  return order;
}

std::optional<std::size_t> initialFocus(const DialogTemplate& dialog, const std::vector<bool>& enabled) {
  std::optional<std::size_t> first;
  for (std::size_t i : tabOrder(dialog)) {
    // An index with no flag in enabled counts as disabled.
    if (i >= enabled.size() || !enabled[i]) continue;
    if (dialog.controls[i].kind == ControlKind::kEdit) return i;
    if (!first) first = i;
  }
  return first;
}

std::optional<std::size_t> enterButton(const DialogTemplate& dialog, std::optional<std::size_t> focused) {
  // A focused index past the end of the controls counts as no focus.
  if (focused && *focused < dialog.controls.size() && isPushButton(dialog.controls[*focused].kind))
    return focused;
  // With several default buttons the first in template order is pressed.
  for (std::size_t i = 0; i < dialog.controls.size(); ++i) {
    if (dialog.controls[i].kind == ControlKind::kDefaultButton) return i;
  }
  return std::nullopt;
}

std::string truncateToLimit(std::string_view text, std::size_t limit) {
  // The limit counts the terminating zero, so limits 0 and 1 both give an empty text.
  if (limit == 0) return {};
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool starts = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
    // Cuts just before the lead byte of the limit-th character, keeping limit - 1 whole characters
    // and never splitting a multi-byte one: "abcd" with limit 3 gives "ab"; a shorter text is
    // returned whole.
    if (starts && ++characters == limit) return std::string(text.substr(0, i));
  }
  return std::string(text);
}

}  // namespace platform
