// Modal dialogs: templates of controls placed in dialog units, the dialog procedure and what it may ask
// of an open dialog.
//
// The host builds the dialog from its template, sends kInit, then one kCommand per click on a button,
// radio button or check box (automatic radio buttons and check boxes have already changed their state),
// kCommand with the id of the push button Enter presses (see enterButton) and kCommand kIdCancel for
// Escape and for the title bar's close. The dialog stays open until the procedure calls end().
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/geometry.h"

namespace platform {

constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;
constexpr int kNoControlId = -1;
// Control texts are read into a buffer of this many characters, the terminating zero included.
constexpr std::size_t kControlTextLimit = 100;

enum class ControlKind { kDefaultButton, kButton, kGroupBox, kLabel, kEdit, kRadioButton, kCheckBox };

enum ControlStyle : unsigned {
  kStyleNone = 0,
  kStyleGroup = 0x1,  // starts a new group: bounds the radio buttons before it
  kStyleTabStop = 0x2,
  kStyleDisabled = 0x4,
  kStyleAlignRight = 0x8,    // labels
  kStyleBorder = 0x10,       // edits
  kStyleAutoHScroll = 0x20,  // edits
};

// Position and size in dialog units.
struct DialogUnitsRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const DialogUnitsRect&, const DialogUnitsRect&) = default;
};

struct DialogControl {
  ControlKind kind = ControlKind::kLabel;
  int id = kNoControlId;
  std::string text;
  DialogUnitsRect place;
  unsigned style = kStyleNone;
};

struct DialogTemplate {
  int id = 0;
  std::string title;
  DialogUnitsRect place;  // x and y are ignored when centred
  bool centred = true;
  std::vector<DialogControl> controls;
};

// Dialog units to pixels with the window font's base units 6 × 13: x = dlu·6/4, y = dlu·13/8.
Rect dialogUnitsToPixels(const DialogUnitsRect& place);

// For each radio button of the template, the index of the first control of its group: a group runs from a
// control marked kStyleGroup (or the first control) up to the next such control, and the radio buttons in
// it exclude one another. Other controls map to themselves.
std::vector<std::size_t> radioGroupStarts(const DialogTemplate& dialog);

// The controls that Tab walks through, as indexes into the template's controls: first the fields (edits,
// check boxes, radio buttons) top to bottom and left to right, where the fields a group box frames go
// together at the box's place, then the push buttons in template order.
std::vector<std::size_t> tabOrder(const DialogTemplate& dialog);

// The control a dialog opens on, as an index into the template's controls: the first enabled edit in Tab
// order, so that typing replaces its text, else the first enabled control in Tab order; none when no control
// is enabled. enabled holds one flag per template control, as the procedure's set-up left them.
std::optional<std::size_t> initialFocus(const DialogTemplate& dialog, const std::vector<bool>& enabled);

// The push button Enter presses, as an index into the template's controls: the focused one when the focus is
// on a push button, else the default button; none when there is no default button to press. Every host
// presses the button this names.
std::optional<std::size_t> enterButton(const DialogTemplate& dialog, std::optional<std::size_t> focused);

// An open dialog, as its procedure sees it. Ids that name no control are ignored (reads give "").
class Dialog {
 public:
  virtual ~Dialog() = default;
  // At most limit - 1 characters of the control's text.
  virtual std::string itemText(int id, std::size_t limit = kControlTextLimit) const = 0;
  virtual void setItemText(int id, std::string_view text) = 0;
  virtual bool isChecked(int id) const = 0;
  // Sets the check state of a radio button or check box; other buttons of a radio group are not touched.
  virtual void setChecked(int id, bool checked) = 0;
  virtual void enable(int id, bool enabled) = 0;
  // Gives the control the keyboard focus; an edit gets its whole text selected, so that typing replaces it.
  // A disabled control, or one that takes no focus (a label, a group box), is left as it is.
  virtual void focusItem(int id) = 0;
  // Ends the dialog once the procedure returns; runDialog gives the result.
  virtual void end(int result) = 0;
};

struct DialogMessage {
  enum class Type { kInit, kCommand };
  Type type = Type::kInit;
  int id = 0;  // kCommand: the control id
};

// Returns whether it handled the message.
using DialogProcedure = std::function<bool(Dialog&, const DialogMessage&)>;

// Keeps the first limit - 1 characters (code points) of a UTF-8 text.
std::string truncateToLimit(std::string_view text, std::size_t limit);

}  // namespace platform
