/*
 * Stands in for a window host in tests: it sends messages to a window procedure, queues update
 * requests and paints them into a white surface, then copies that surface to a screen on which
 * open modal boxes are filled in. Dialogs, message boxes and save dialogs are answered from queued
 * scripts and answers, else from generated answers, else reported to the failure handler, which
 * aborts by default. Each modal call enters a named loop and paints once before its box opens, so
 * an observer can name every inner paint by its loops. paintAfresh repaints the whole window into
 * a separate surface and then restores everything it touched.
 */
#include "tests/support/scripted_host.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace platform {

// An edit that only keeps its id, text and place; reading passes the caller's limit to
// truncateToLimit.
class ScriptedEdit final : public EditControl {
 public:
  ScriptedEdit(int id, std::string_view text, const Rect& place) : id_(id), text_(text), place_(place) {}
  int id() const { return id_; }
  void move(const Rect& place) override { place_ = place; }
  Rect place() const override { return place_; }
  std::string text(std::size_t limit) const override { return truncateToLimit(text_, limit); }
  void setText(std::string_view text) override { text_ = std::string(text); }

 private:
  int id_;
  std::string text_;
  Rect place_;
};

namespace {

// Default failure handler: it reports to stderr and ends the process, so an unexpected dialog or
// box stops the run unless a test sets its own handler.
void abortOnFailure(const std::string& what) {
  std::fprintf(stderr, "scripted host: %s\n", what.c_str());
  std::abort();
}

// The controls of an open scripted dialog, by id.
class ScriptedDialog final : public Dialog {
 public:
  // Each control with an id gets a state with its template text, unchecked, and enabled unless its
  // style has kStyleDisabled; id-less controls get no state, so every lookup on them finds
  // nothing.
  explicit ScriptedDialog(const DialogTemplate& dialog)
      : template_(dialog), groups_(radioGroupStarts(dialog)), tabOrder_(tabOrder(dialog)) {
    for (const DialogControl& control : dialog.controls) {
      if (control.id == kNoControlId) continue;
      states_[control.id] = State{control.text, false, (control.style & kStyleDisabled) == 0};
    }
  }

  // An id with no state reads as an empty text.
  std::string itemText(int id, std::size_t limit) const override {
    const auto it = states_.find(id);
    return it == states_.end() ? std::string() : truncateToLimit(it->second.text, limit);
  }
  // As in an edit given a new text: nothing selected, the caret at the end.
  void setItemText(int id, std::string_view text) override {
    // Unknown ids are ignored, as in setChecked and enable below.
    if (State* state = find(id)) {
      state->text = std::string(text);
      state->selectionStart = state->selectionEnd = state->text.size();
    }
  }
  bool isChecked(int id) const override {
    const auto it = states_.find(id);
    return it != states_.end() && it->second.checked;
  }
  void setChecked(int id, bool checked) override {
    if (State* state = find(id)) state->checked = checked;
  }
  void enable(int id, bool enabled) override {
    if (State* state = find(id)) state->enabled = enabled;
  }
  void end(int result) override {
    ended_ = true;
    result_ = result;
  }
  // The focus moves only to an existing, focusable, enabled control; focusing an edit selects its
  // whole text.
  void focusItem(int id) override {
    const std::optional<std::size_t> index = indexOf(id);
    if (index && takesFocus(*index)) focusIndex(*index);
  }

  // The enabled flags are built in template order, one per control, so initialFocus gets indices
  // into template_.controls; when it picks none, nothing is focused.
  void focusFirst() {
    std::vector<bool> enabled;
    for (const DialogControl& control : template_.controls) enabled.push_back(isEnabled(control.id));
    if (const std::optional<std::size_t> first = initialFocus(template_, enabled)) focusIndex(*first);
  }
  // Right after an edit is focused its whole text is the selection, e.g. "12.5"; after typing, the
  // caret stands at the end and the selection is "".
  DialogFocus focus() const {
    if (!focus_) return {};
    const DialogControl& control = template_.controls[*focus_];
    DialogFocus focus{control.id, {}};
    if (control.kind == ControlKind::kEdit) {
      const State& state = states_.at(control.id);
      focus.selected = state.text.substr(state.selectionStart, state.selectionEnd - state.selectionStart);
    }
    return focus;
  }
  const DialogControl* focusedControl() const { return focus_ ? &template_.controls[*focus_] : nullptr; }
  std::optional<std::size_t> focusedIndex() const { return focus_; }
  const DialogTemplate& dialogTemplate() const { return template_; }
  // The next (or previous) control of the Tab order that takes the focus, round the end.
  void tab(bool forward) {
    const std::size_t n = tabOrder_.size();
    std::size_t at = n - 1;  // so that the first step forward lands on the start
    // A focused control absent from the Tab order leaves at as n - 1, as if nothing were focused.
    for (std::size_t k = 0; k < n && focus_; ++k) {
      if (tabOrder_[k] == *focus_) at = k;
    }
    // With no focus, going back starts from 0, so the first step back lands on the last entry.
    if (!focus_ && !forward) at = 0;
    for (std::size_t step = 1; step <= n; ++step) {
      // step % n makes the last step land on at itself: with n = 4 and at = 1, back gives 0, 3, 2,
      // then (1 + 4 - 0) % 4 = 1; so each direction tries every entry once, the current one last.
      const std::size_t next = tabOrder_[forward ? (at + step) % n : (at + n - step % n) % n];
      // Controls that cannot take the focus are passed over; when none can, the focus stays where
      // it was.
      if (takesFocus(next)) {
        focusIndex(next);
        return;
      }
    }
  }
  // Typing into the focused edit replaces its selection and leaves the caret after the typed text; false when
  // the focus is not in an edit.
  bool type(std::string_view typed) {
    const DialogControl* control = focusedControl();
    if (control == nullptr || control->kind != ControlKind::kEdit) return false;
    State& state = states_[control->id];
    // Example: after focusing an edit holding "abc", all three bytes are selected, so typing "x"
    // leaves "x" with the caret at 1.
    state.text.replace(state.selectionStart, state.selectionEnd - state.selectionStart, typed);
    state.selectionStart = state.selectionEnd = state.selectionStart + typed.size();
    return true;
  }

  bool ended() const { return ended_; }
  int result() const { return result_; }
  bool has(int id) const { return states_.count(id) != 0; }
  // Ids without a state count as disabled, so script steps aimed at them are reported as missing
  // or disabled.
  bool isEnabled(int id) const { return has(id) && states_.at(id).enabled; }

  // What a click does to an automatic radio button or check box before the procedure hears of it.
  void clickState(int id) {
    const DialogControl* control = controlOf(id);
    if (control == nullptr) return;
    if (control->kind == ControlKind::kCheckBox) {
      // A check box flips its own state; the procedure sees the new state when it hears the
      // command.
      states_[id].checked = !states_[id].checked;
    } else if (control->kind == ControlKind::kRadioButton) {
      // Every radio button with an id in the clicked one's group is set, checked only when it is
      // the clicked one; groups_ holds one group number per control.
      const std::size_t group = groupOf(id);
      for (std::size_t i = 0; i < template_.controls.size(); ++i) {
        const DialogControl& other = template_.controls[i];
        if (other.kind == ControlKind::kRadioButton && groups_[i] == group && other.id != kNoControlId) {
          states_[other.id].checked = other.id == id;
        }
      }
    }
  }

  // Covers every control that has a state, labels and buttons included.
  std::map<int, std::string> texts() const {
    std::map<int, std::string> result;
    for (const auto& [id, state] : states_) result[id] = state.text;
    return result;
  }
  // Only check boxes and radio buttons with ids appear here.
  std::map<int, bool> checks() const {
    std::map<int, bool> result;
    for (const DialogControl& control : template_.controls) {
      const bool checkable =
          control.kind == ControlKind::kCheckBox || control.kind == ControlKind::kRadioButton;
      if (checkable && control.id != kNoControlId) result[control.id] = states_.at(control.id).checked;
    }
    return result;
  }
  std::map<int, bool> enabled() const {
    std::map<int, bool> result;
    for (const auto& [id, state] : states_) result[id] = state.enabled;
    return result;
  }

 private:
  struct State {
    std::string text;
    bool checked = false;
    bool enabled = true;
    // Edits: the selected bytes of the text (none when equal; the caret stands at the end).
    std::size_t selectionStart = 0;
    std::size_t selectionEnd = 0;
  };

  // kNoControlId never matches, so id-less controls are never focused; the first control with a
  // given id wins.
  std::optional<std::size_t> indexOf(int id) const {
    if (id == kNoControlId) return std::nullopt;
    for (std::size_t i = 0; i < template_.controls.size(); ++i) {
      if (template_.controls[i].id == id) return i;
    }
    return std::nullopt;
  }
  // Labels and group boxes never take the focus; other controls only while enabled, which id-less
  // ones never are.
  bool takesFocus(std::size_t index) const {
    const DialogControl& control = template_.controls[index];
    const bool focusable = control.kind != ControlKind::kLabel && control.kind != ControlKind::kGroupBox;
    return focusable && isEnabled(control.id);
  }
  // Selecting all of a newly focused edit's text makes a following type replace it.
  void focusIndex(std::size_t index) {
    focus_ = index;
    const DialogControl& control = template_.controls[index];
    if (control.kind != ControlKind::kEdit) return;
    State& state = states_[control.id];
    state.selectionStart = 0;
    state.selectionEnd = state.text.size();
  }

  State* find(int id) {
    const auto it = states_.find(id);
    return it == states_.end() ? nullptr : &it->second;
  }
  const DialogControl* controlOf(int id) const {
    for (const DialogControl& control : template_.controls) {
      if (control.id == id) return &control;
    }
    return nullptr;
  }
  // 0 for an id not in the template; clickState only calls this after controlOf has found the
  // control.
  std::size_t groupOf(int id) const {
    for (std::size_t i = 0; i < template_.controls.size(); ++i) {
      if (template_.controls[i].id == id) return groups_[i];
    }
    return 0;
  }

  // The dialog keeps a reference, so the template must outlive it, as runDialog's parameter does.
  const DialogTemplate& template_;
  // One group number per control, in template order; tabOrder_ holds indices into
  // template_.controls.
  std::vector<std::size_t> groups_;
  std::vector<std::size_t> tabOrder_;
  std::map<int, State> states_;
  // Index into template_.controls; empty while nothing has the focus.
  std::optional<std::size_t> focus_;
  bool ended_ = false;
  int result_ = 0;
};

// Plays the steps of a dialog script on the open dialog. A lenient play (generated answers) passes over the
// steps a strict one reports: a control missing or disabled, and the steps left when the dialog has ended.
struct ScriptPlay {
  // fail reports a broken script step; paint gives the window its modal paint between steps.
  std::function<void(const std::string&)> fail;
  std::function<void()> paint;

  // focusAfter gets one entry per applied step; skipped steps add none, and a step that ends the
  // dialog still records the focus.
  void steps(int dialogId, const DialogProcedure& procedure, ScriptedDialog& open,
             const std::vector<DialogStep>& steps, bool lenient, std::vector<DialogFocus>& focusAfter) const {
    for (const DialogStep& step : steps) {
      if (open.ended()) {
        if (!lenient) fail("dialog " + std::to_string(dialogId) + " ended before its script did");
        break;
      }
      const bool keyboard =
          step.action == DialogStep::Action::kKey || step.action == DialogStep::Action::kType;
      // Key and Type steps act on whatever has the focus, so only the other steps need their id
      // present and enabled.
      if (!keyboard && (!open.has(step.id) || !open.isEnabled(step.id))) {
        if (!lenient) {
          fail("dialog " + std::to_string(dialogId) + ": control " + std::to_string(step.id) +
               " is missing or disabled");
        }
        continue;
      }
      apply(dialogId, procedure, open, step, lenient);
      focusAfter.push_back(open.focus());
      // The step that ends the dialog ends its loop too: what the answer changed is painted once the
      // command that opened the dialog has gone on.
      if (!open.ended()) paint();
    }
  }

  void apply(int dialogId, const DialogProcedure& procedure, ScriptedDialog& open, const DialogStep& step,
             bool lenient) const {
    switch (step.action) {
      case DialogStep::Action::kSetText:
        open.setItemText(step.id, step.text);
        break;
      case DialogStep::Action::kCheck:
        open.setChecked(step.id, step.checked);
        break;
      case DialogStep::Action::kClick:
        // A click on a button takes the focus there before the button acts.
        if (const DialogControl* control = controlOf(open, step.id);
            control && control->kind != ControlKind::kEdit)
          open.focusItem(step.id);
        click(procedure, open, step.id);
        break;
      case DialogStep::Action::kKey:
        key(procedure, open, step.key);
        break;
      case DialogStep::Action::kType:
        if (!open.type(step.text) && !lenient)
          fail("dialog " + std::to_string(dialogId) + ": typing \"" + step.text + "\" with no edit focused");
        break;
      case DialogStep::Action::kTabTo:
        // Each Tab moves to the next control that takes the focus, and there are no more of those
        // than controls, so this many Tabs reach any such control in the Tab order.
        for (std::size_t k = 0; k < open.dialogTemplate().controls.size() && open.focus().id != step.id; ++k)
          open.tab(true);
        if (open.focus().id != step.id && !lenient)
          fail("dialog " + std::to_string(dialogId) + ": Tab never reaches control " +
               std::to_string(step.id));
        break;
    }
  }

  static const DialogControl* controlOf(const ScriptedDialog& open, int id) {
    for (const DialogControl& control : open.dialogTemplate().controls) {
      if (control.id == id) return &control;
    }
    return nullptr;
  }

  // The automatic state change comes first, so the procedure reading isChecked during the command
  // sees the clicked state.
  static void click(const DialogProcedure& procedure, ScriptedDialog& open, int id) {
    open.clickState(id);
    procedure(open, DialogMessage{DialogMessage::Type::kCommand, id});
  }

  static void key(const DialogProcedure& procedure, ScriptedDialog& open, DialogKey key) {
    const DialogControl* focused = open.focusedControl();
    switch (key) {
      case DialogKey::kTab:
      case DialogKey::kBackTab:
        open.tab(key == DialogKey::kTab);
        break;
      // enterButton picks the button from the template and the focused index; the button is
      // clicked only while enabled, and nothing happens when there is none.
      case DialogKey::kEnter:
        if (const std::optional<std::size_t> button =
                enterButton(open.dialogTemplate(), open.focusedIndex())) {
          const int id = open.dialogTemplate().controls[*button].id;
          if (open.isEnabled(id)) click(procedure, open, id);
        }
        break;
      // With nothing focused, Space does nothing.
      case DialogKey::kSpace:
        if (focused != nullptr && focused->kind == ControlKind::kEdit) {
          open.type(" ");
        } else if (focused != nullptr) {
          click(procedure, open, focused->id);
        }
        break;
      // Escape changes no control state and sends Cancel whether or not the dialog has such a
      // button.
      case DialogKey::kEscape:
        procedure(open, DialogMessage{DialogMessage::Type::kCommand, kIdCancel});
        break;
    }
  }
};

// The answer given after an unexpected box is reported and the failure handler returns: Yes/No
// gives No, OK gives OK, any other button set gives Cancel.
int failedBoxAnswer(unsigned flags) {
  return (flags & kMessageButtonMask) == kMessageYesNo ? kAnswerNo
         : (flags & kMessageButtonMask) == kMessageOk  ? kAnswerOk
                                                       : kAnswerCancel;
}

// As a real save dialog does: a typed name whose last part has no extension gets the default one.
std::string withDefaultExtension(std::string name, const std::string& extension) {
  // Only the last part is searched for a dot: "out/run.1/data" with "csv" becomes
  // "out/run.1/data.csv", "data.txt" stays, and an empty extension leaves any name as it is.
  const std::size_t slash = name.rfind('/');
  const std::size_t lastPart = slash == std::string::npos ? 0 : slash + 1;
  if (!extension.empty() && name.find('.', lastPart) == std::string::npos) name += "." + extension;
  return name;
}

}  // namespace

// Each builder appends one step and returns the script, so steps chain in the order they play.
DialogScript& DialogScript::setText(int id, std::string text) {
  steps_.push_back(DialogStep{DialogStep::Action::kSetText, id, std::move(text), false});
  return *this;
}

DialogScript& DialogScript::click(int id) {
  steps_.push_back(DialogStep{DialogStep::Action::kClick, id, {}, false});
  return *this;
}

DialogScript& DialogScript::check(int id, bool checked) {
  steps_.push_back(DialogStep{DialogStep::Action::kCheck, id, {}, checked});
  return *this;
}

DialogScript& DialogScript::press(int id) {
  return click(id);
}

// Key and Type steps carry id 0, since they act on the focused control.
DialogScript& DialogScript::key(DialogKey key) {
  DialogStep step{DialogStep::Action::kKey, 0, {}, false};
  step.key = key;
  steps_.push_back(std::move(step));
  return *this;
}

DialogScript& DialogScript::type(std::string text) {
  steps_.push_back(DialogStep{DialogStep::Action::kType, 0, std::move(text), false});
  return *this;
}

DialogScript& DialogScript::tabTo(int id) {
  steps_.push_back(DialogStep{DialogStep::Action::kTabTo, id, {}, false});
  return *this;
}

// Closing a box only pops the last rectangle, so boxes must close in reverse order of opening; the
// screen keeps the box's fill until the next show.
struct ScriptedHost::OpenBox {
  explicit OpenBox(ScriptedHost& owner) : host(owner) {}
  OpenBox(const OpenBox&) = delete;
  OpenBox& operator=(const OpenBox&) = delete;
  ~OpenBox() { host.openBoxes_.pop_back(); }

  ScriptedHost& host;
};

// Likewise pops the innermost loop; both tokens reach their callers through guaranteed copy
// elision.
struct ScriptedHost::ModalLoop {
  explicit ModalLoop(ScriptedHost& owner) : host(owner) {}
  ModalLoop(const ModalLoop&) = delete;
  ModalLoop& operator=(const ModalLoop&) = delete;
  ~ModalLoop() { host.loops_.pop_back(); }

  ScriptedHost& host;
};

// The surface starts white at the client size and the screen as its copy; the host's own
// message-box handler replaces the current one until the host ends.
ScriptedHost::ScriptedHost(WindowProcedure procedure, Size clientSize)
    : procedure_(std::move(procedure)),
      surface_(clientSize.width, clientSize.height, kWhite),
      screen_(surface_),
      failureHandler_(abortOnFailure) {
  previousMessageBoxHandler_ = setMessageBoxHandler(windowMessageBoxes(*this));
}

ScriptedHost::~ScriptedHost() {
  setMessageBoxHandler(std::move(previousMessageBoxHandler_));
}

void ScriptedHost::setMenu(MenuTree menu) {
  menu_ = std::move(menu);
  menuChecks_.clear();
  // Depth-first walk with an explicit stack, recording each command's initial check; pointers into
  // menu_ stay valid because the tree is not changed during the walk.
  std::vector<const std::vector<MenuItem>*> levels{&menu_};
  while (!levels.empty()) {
    const std::vector<MenuItem>* items = levels.back();
    levels.pop_back();
    for (const MenuItem& item : *items) {
      if (item.kind == MenuItem::Kind::kCommand) menuChecks_[item.id] = item.checked;
      if (item.kind == MenuItem::Kind::kPopup) levels.push_back(&item.children);
    }
  }
}

void ScriptedHost::setBitmaps(BitmapSource source) {
  bitmaps_ = std::move(source);
}

void ScriptedHost::setFailureHandler(FailureHandler handler) {
  // An empty handler puts back the aborting default.
  failureHandler_ = handler ? std::move(handler) : FailureHandler(abortOnFailure);
}

void ScriptedHost::fail(const std::string& what) {
  failureHandler_(what);
}

bool ScriptedHost::create() {
  // Creation happens once; a later call reports whether the window is still alive.
  if (created_) return !destroyed_;
  created_ = true;
  if (send(Message::create()) == kCreateFailed) {
    // A window whose creation failed is destroyed at once, which its procedure hears of.
    destroy();
    return false;
  }
  // A new window is shown whole and erased.
  pending_.add(clientRect(), true, clientRect());
  return true;
}

bool ScriptedHost::paint() {
  // A paint asked for from inside a paint is refused; with nothing pending, or no window, only the
  // screen is refreshed.
  if (painting_) return false;
  if (pending_.isEmpty() || destroyed_) {
    show();
    return false;
  }
  Region erased;
  // The erasing parts are cleared on the surface first; the observer hears the clip and erased
  // region before the procedure paints.
  paintClip_ = pending_.takeErasing(surface_, &erased);
  if (paintObserver_) paintObserver_(paintClip_, erased);
  painting_ = true;
  send(Message::paint());
  painting_ = false;
  paintClip_ = Region();
  ++paintCount_;
  show();
  // A resize asked for during the paint is applied now, once the procedure's device context is
  // done with the old surface.
  if (heldSize_) resize(*std::exchange(heldSize_, std::nullopt));
  return true;
}

std::optional<Surface> ScriptedHost::paintAfresh() {
  // paintCount_ and the paint observer are left alone, so a fresh paint is invisible to
  // FreshPaintCheck's draw-over tracking.
  if (painting_ || !created_ || destroyed_) return std::nullopt;
  const Rect client = clientRect();
  Surface shown = std::exchange(surface_, Surface(client.width(), client.height(), kWhite));
  UpdateQueue pending = std::exchange(pending_, UpdateQueue{});
  const std::size_t messages = messages_.size();
  const std::size_t invalidations = invalidations_.size();
  pending_.add(client, true, client);
  paintClip_ = pending_.takeErasing(surface_);
  painting_ = true;
  send(Message::paint());
  painting_ = false;
  paintClip_ = Region();
  // A paint asks for no further paint; whatever it did ask for is the fresh picture's, not the window's.
  pending_ = std::move(pending);
  // Trimming back to the saved counts drops only what the fresh paint added.
  messages_.erase(messages_.begin() + static_cast<std::ptrdiff_t>(messages), messages_.end());
  invalidations_.erase(invalidations_.begin() + static_cast<std::ptrdiff_t>(invalidations),
                       invalidations_.end());
  Surface fresh = std::exchange(surface_, std::move(shown));
  // A resize held during this paint is applied to the restored window surface.
  if (heldSize_) resize(*std::exchange(heldSize_, std::nullopt));
  return fresh;
}

void ScriptedHost::show() {
  screen_ = surface_;
  // Boxes are filled in opening order, so later boxes cover earlier ones.
  for (const Rect& box : openBoxes_) screen_.fill(box, kModalBoxFace);
}

Rect ScriptedHost::modalBoxPlace(Size size) const {
  // Centred on the surface: an 800 by 600 surface and a 300 by 120 box give [250, 240, 550, 360);
  // a box larger than the surface gets negative left or top.
  const int left = (surface_.width() - size.width) / 2;
  const int top = (surface_.height() - size.height) / 2;
  return Rect{left, top, left + size.width, top + size.height};
}

ScriptedHost::OpenBox ScriptedHost::openBox(Size size) {
  openBoxes_.push_back(modalBoxPlace(size));
  // The box appears on the screen at once, without waiting for a paint.
  screen_.fill(openBoxes_.back(), kModalBoxFace);
  return OpenBox{*this};
}

void ScriptedHost::paintWhileBusy() {
  // The observer runs first, then the one-shot action, then the paint; busyPaints_ counts since
  // the last top-level message that was not a paint.
  if (busyPaintObserver_) busyPaintObserver_();
  if (const std::function<void()> action = std::exchange(busyAction_, nullptr)) action();
  paint();
  ++busyPaints_;
  if (innerPaintObserver_) {
    std::string loop = "busy paint " + std::to_string(busyPaints_);
    if (!loops_.empty()) loop += " in " + innermostLoop();
    innerPaintObserver_(loop);
  }
}

ScriptedHost::ModalLoop ScriptedHost::enterLoop(std::string name) {
  loops_.push_back(LoopPaints{std::move(name), 0});
  return ModalLoop{*this};
}

// Innermost loop first with its paint count, then each enclosing loop's name: a message box "B"
// inside dialog "A" reads message box "B", paint 0 in dialog "A".
std::string ScriptedHost::innermostLoop() const {
  std::string text;
  for (auto loop = loops_.rbegin(); loop != loops_.rend(); ++loop) {
    if (loop == loops_.rbegin()) {
      text = loop->name + ", paint " + std::to_string(loop->paints);
    } else {
      text += " in " + loop->name;
    }
  }
  return text;
}

void ScriptedHost::resize(Size clientSize) {
  // The paint's device context draws on the surface it began with until the paint ends.
  if (painting_) {
    heldSize_ = clientSize;
    return;
  }
  // A new size starts a white surface, drops every pending update and asks for a whole-window
  // erasing paint.
  surface_ = Surface(clientSize.width, clientSize.height, kWhite);
  show();
  pending_.clear();
  pending_.add(clientRect(), true, clientRect());
}

std::intptr_t ScriptedHost::mouseDown(Point point, unsigned keys) {
  // Each mouse call returns the procedure's result, or 0 when the window is not alive.
  return send(Message::mouse(Message::Type::kMouseDown, point, keys));
}

std::intptr_t ScriptedHost::mouseMove(Point point, unsigned keys) {
  return send(Message::mouse(Message::Type::kMouseMove, point, keys));
}

std::intptr_t ScriptedHost::mouseUp(Point point, unsigned keys) {
  return send(Message::mouse(Message::Type::kMouseUp, point, keys));
}

std::string ScriptedHost::messageBoxCaption(std::size_t i) const {
  if (i >= messageBoxes_.size()) return "<no message>";
  return messageBoxes_[i].caption ? *messageBoxes_[i].caption : "<none>";
}

// The first edit created with the id wins; edits live until the window is destroyed.
const EditControl* ScriptedHost::edit(int id) const {
  for (const auto& control : edits_) {
    if (control->id() == id) return control.get();
  }
  return nullptr;
}

// Expected dialogs, boxes and save answers are each consumed first in, first out.
void ScriptedHost::expectDialog(DialogScript script) {
  dialogScripts_.push_back(std::move(script));
}

void ScriptedHost::expectMessageBox(int answer) {
  messageBoxAnswers_.push_back(answer);
}

void ScriptedHost::allowMessageBoxes(int answer) {
  anyMessageBoxAnswer_ = answer;
}

void ScriptedHost::duringNextModal(std::function<void()> action) {
  modalAction_ = std::move(action);
}

void ScriptedHost::duringNextBusyPaint(std::function<void()> action) {
  busyAction_ = std::move(action);
}

void ScriptedHost::expectSaveDialog(std::optional<std::string> path) {
  saveAnswers_.push_back(std::move(path));
}

void ScriptedHost::answerUnexpectedWith(GeneratedAnswers answers) {
  generated_ = std::move(answers);
}

// Only queued expectations count; allowMessageBoxes and generated answers never make a script
// unfinished.
bool ScriptedHost::scriptDone() const {
  return dialogScripts_.empty() && messageBoxAnswers_.empty() && saveAnswers_.empty();
}

Rect ScriptedHost::clientRect() const {
  return surface_.bounds();
}

void ScriptedHost::invalidate(const Rect& rect, bool erase) {
  // Each request is recorded for tests, whole-window ones flagged, and added to the queue the next
  // paint takes.
  invalidations_.push_back(Invalidation{rect, erase, false});
  pending_.add(rect, erase, clientRect());
}

void ScriptedHost::invalidateAll(bool erase) {
  invalidations_.push_back(Invalidation{clientRect(), erase, true});
  pending_.add(clientRect(), erase, clientRect());
}

std::intptr_t ScriptedHost::send(const Message& message) {
  // Messages before creation or after destruction are neither recorded nor delivered, and give 0.
  if (destroyed_ || !created_) return 0;
  messages_.push_back(message);
  // A new top-level message other than a paint starts the count of busy paints afresh.
  if (sendDepth_ == 0 && message.type != Message::Type::kPaint) busyPaints_ = 0;
  ++sendDepth_;
  maxSendDepth_ = std::max(maxSendDepth_, sendDepth_);
  const std::intptr_t result = procedure_(*this, message);
  --sendDepth_;
  return result;
}

std::intptr_t ScriptedHost::defaultProcedure(const Message& message) {
  // Close is the only message with a default effect: it destroys the window.
  if (message.type == Message::Type::kClose) destroy();
  return 0;
}

void ScriptedHost::destroy() {
  if (destroyed_ || !created_) return;
  // Destroy is sent before destroyed_ is set, since send drops every message once it is.
  send(Message::destroy());
  destroyed_ = true;
  capture_ = false;
  edits_.clear();
  pending_.clear();
}

void ScriptedHost::quit(int exitCode) {
  exitCode_ = exitCode;
}

DeviceContext ScriptedHost::beginPaint() {
  // The context is clipped to paintClip_, which is set only while paint or paintAfresh runs;
  // clientContext below is unclipped.
  return DeviceContext(surface_, fonts_, paintClip_);
}

void ScriptedHost::endPaint(DeviceContext&) {}

DeviceContext ScriptedHost::clientContext() {
  return DeviceContext(surface_, fonts_);
}

bool ScriptedHost::checkMenuItem(int id, bool checked) {
  // Returns the previous check; an id never seen is added, unchecked before this call.
  return std::exchange(menuChecks_[id], checked);
}

bool ScriptedHost::isMenuItemChecked(int id) const {
  const auto it = menuChecks_.find(id);
  return it != menuChecks_.end() && it->second;
}

Cursor ScriptedHost::setCursor(Cursor cursor) {
  return std::exchange(cursor_, cursor);
}

EditControl* ScriptedHost::createEdit(int id, std::string_view text, const Rect& place) {
  // The host owns each edit; the returned pointer is valid until the window is destroyed.
  edits_.push_back(std::make_unique<ScriptedEdit>(id, text, place));
  return edits_.back().get();
}

std::optional<Surface> ScriptedHost::loadBitmap(int id) {
  if (!bitmaps_) return std::nullopt;
  return bitmaps_(id);
}

void ScriptedHost::paintDuringModal() {
  // The one-shot action runs before the paint, and the paint is counted to the innermost loop even
  // when there was nothing to paint.
  if (const std::function<void()> action = std::exchange(modalAction_, nullptr)) action();
  paint();
  if (!loops_.empty()) ++loops_.back().paints;
  if (innerPaintObserver_) innerPaintObserver_(innermostLoop());
}

int ScriptedHost::runDialog(const DialogTemplate& dialog, const DialogProcedure& procedure) {
  const ModalLoop loop = enterLoop("dialog \"" + dialog.title + "\"");
  // The window paints before its box opens, so that paint sees only the window's own picture.
  paintDuringModal();
  const Rect place = dialogUnitsToPixels(dialog.place);
  const OpenBox box = openBox(Size{place.width(), place.height()});
  // A queued script is used only when the front one is for this template; otherwise a generator
  // answers, and failing both, 0 is returned after the report, the box and loop closing as they go
  // out of scope.
  const bool expected = !dialogScripts_.empty() && dialogScripts_.front().templateId() == dialog.id;
  const bool generated = !expected && generated_.dialog;
  if (!expected && !generated) {
    fail("unexpected dialog " + std::to_string(dialog.id) + " \"" + dialog.title + "\"");
    return 0;
  }
  const DialogScript script = generated ? generated_.dialog(dialog) : std::move(dialogScripts_.front());
  if (expected) dialogScripts_.pop_front();

  ScriptedDialog open(dialog);
  DialogRecord record;
  record.templateId = dialog.id;
  record.title = dialog.title;
  // Init comes before the first focus, so controls the procedure disables there are passed over by
  // focusFirst.
  procedure(open, DialogMessage{DialogMessage::Type::kInit, 0});
  open.focusFirst();
  record.textsAtInit = open.texts();
  record.checksAtInit = open.checks();
  record.focusAtInit = open.focus();
  const ScriptPlay play{[this](const std::string& what) { fail(what); }, [this] { paintDuringModal(); }};
  // Generated scripts play leniently, so their skipped steps raise no failures.
  play.steps(dialog.id, procedure, open, script.steps(), generated, record.focusAfterSteps);
  if (!open.ended() && generated) {
    // As Escape: the procedure hears Cancel whether or not the dialog has a Cancel button.
    procedure(open, DialogMessage{DialogMessage::Type::kCommand, kIdCancel});
  }
  if (!open.ended()) fail("dialog " + std::to_string(dialog.id) + " is still open after its script");

  record.textsAtEnd = open.texts();
  record.checksAtEnd = open.checks();
  record.enabledAtEnd = open.enabled();
  record.result = open.result();
  dialogs_.push_back(std::move(record));
  return open.result();
}

int ScriptedHost::messageBox(std::string_view text, const char* caption, unsigned flags) {
  MessageBoxRequest request;
  request.owner = this;
  request.text = std::string(text);
  if (caption != nullptr) request.caption = std::string(caption);
  request.flags = flags;
  messageBoxes_.push_back(request);
  // The loop is named after the text's first line; answers come from the queue, then the allow-all
  // answer, then the generator, then failedBoxAnswer after a report.
  const ModalLoop loop = enterLoop("message box \"" + request.text.substr(0, request.text.find('\n')) + "\"");
  paintDuringModal();
  const OpenBox box = openBox(kMessageBoxSize);
  if (!messageBoxAnswers_.empty()) {
    const int answer = messageBoxAnswers_.front();
    messageBoxAnswers_.pop_front();
    return answer;
  }
  if (anyMessageBoxAnswer_) return *anyMessageBoxAnswer_;
  if (generated_.messageBox) return generated_.messageBox(request);
  fail("unexpected message box \"" + request.text + "\" captioned \"" +
       messageBoxCaption(messageBoxes_.size() - 1) + "\"");
  return failedBoxAnswer(flags);
}

std::optional<std::string> ScriptedHost::saveFileName(const SaveFileRequest& request) {
  saveRequests_.push_back(request);
  const ModalLoop loop = enterLoop("save dialog \"" + request.title + "\"");
  paintDuringModal();
  const OpenBox box = openBox(kMessageBoxSize);
  std::optional<std::string> answer;
  // Queued answers come first, then the generator; with neither, the request is reported and
  // answered as cancelled.
  if (!saveAnswers_.empty()) {
    answer = std::move(saveAnswers_.front());
    saveAnswers_.pop_front();
  } else if (generated_.saveFile) {
    answer = generated_.saveFile(request);
  } else {
    fail("unexpected save dialog \"" + request.title + "\"");
    return std::nullopt;
  }
  // The default extension is added to queued and generated names alike; a cancelled answer stays
  // empty.
  if (answer) answer = withDefaultExtension(std::move(*answer), request.defaultExtension);
  return answer;
}

}  // namespace platform
