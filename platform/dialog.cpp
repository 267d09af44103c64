#include "platform/dialog.h"

namespace platform {

Rect dialogUnitsToPixels(const DialogUnitsRect& place) {
  const int left = place.x * 6 / 4;
  const int top = place.y * 13 / 8;
  return Rect{left, top, left + place.width * 6 / 4, top + place.height * 13 / 8};
}

std::vector<std::size_t> radioGroupStarts(const DialogTemplate& dialog) {
  std::vector<std::size_t> starts(dialog.controls.size());
  std::size_t groupStart = 0;
  for (std::size_t i = 0; i < dialog.controls.size(); ++i) {
    const DialogControl& control = dialog.controls[i];
    if ((control.style & kStyleGroup) != 0) groupStart = i;
    starts[i] = control.kind == ControlKind::kRadioButton ? groupStart : i;
  }
  return starts;
}

std::string truncateToLimit(std::string_view text, std::size_t limit) {
  if (limit == 0) return {};
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool starts = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
    if (starts && ++characters == limit) return std::string(text.substr(0, i));
  }
  return std::string(text);
}

}  // namespace platform
