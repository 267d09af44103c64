// A window host without a toolkit, for tests.
//
// It keeps the surface and the pending invalidations, paints only when asked (erasing the rectangles that
// asked for it, then one kPaint clipped to their union), records every invalidation and message box, and
// answers dialogs, message boxes and save dialogs from a script given in advance. A modal request that
// the script does not expect is a failure: it goes to the failure handler (by default printed, then the
// process aborts) and is answered with Cancel, unless a generated answerer is set (runs of generated input,
// which cannot know in advance which modal requests their steps raise).
//
// Its dialogs keep a keyboard focus as the Qt host's do: they open on the control platform::initialFocus
// names, a click on a button takes the focus there, and the keys of DialogKey move it and press buttons.
//
// It also keeps what the user would see: the surface as the host last showed it, under the boxes and
// dialogs drawn over it as flat rectangles of kModalBoxFace. A closed box stays on the screen until the host
// next takes its window events (a paint, a modal loop, paintWhileBusy), as on a real display.
//
// While it lives, platform::messageBox() is routed to this host's boxes.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/fixed_font_engine.h"
#include "platform/menu_tree.h"
#include "platform/message_box.h"
#include "platform/update_queue.h"
#include "platform/window.h"

namespace platform {

// The face of a scripted box or dialog on the screen.
constexpr Color kModalBoxFace = rgb(212, 208, 200);
// The size of a scripted message box, centred in the client area as dialogs are.
constexpr Size kMessageBoxSize{240, 120};

struct Invalidation {
  Rect rect;
  bool erase = false;
  bool whole = false;  // invalidateAll
  friend bool operator==(const Invalidation&, const Invalidation&) = default;
};

// The keys a scripted dialog takes, handled as a desktop dialog manager does: Tab and Shift+Tab move the
// focus along the Tab order (an edit reached so gets its whole text selected); Enter presses the focused push
// button, else the default button; Space presses the focused push button, clicks the focused check box or
// radio button, or types a blank into the focused edit; Escape is Cancel wherever the focus is.
enum class DialogKey { kTab, kBackTab, kEnter, kSpace, kEscape };

// One step of a scripted dialog, applied in order after kInit.
struct DialogStep {
  enum class Action { kSetText, kClick, kCheck, kKey, kType, kTabTo };
  Action action = Action::kClick;
  int id = 0;
  std::string text;                 // kSetText; kType: typed into the focused edit over its selection
  bool checked = false;             // kCheck: set the state directly without a click
  DialogKey key = DialogKey::kTab;  // kKey
};

// The answer to one expected dialog: steps, then a press of OK or Cancel (or of any button id).
class DialogScript {
 public:
  explicit DialogScript(int templateId) : templateId_(templateId) {}
  DialogScript& setText(int id, std::string text);
  DialogScript& click(int id);
  DialogScript& check(int id, bool checked);
  DialogScript& press(int id);
  DialogScript& key(DialogKey key);
  DialogScript& type(std::string text);
  // Tab until the control has the focus; a failure when Tab never reaches it.
  DialogScript& tabTo(int id);
  DialogScript& ok() { return press(kIdOk); }
  DialogScript& cancel() { return press(kIdCancel); }

  int templateId() const { return templateId_; }
  const std::vector<DialogStep>& steps() const { return steps_; }

 private:
  int templateId_;
  std::vector<DialogStep> steps_;
};

// Where the keyboard focus is in a scripted dialog: the control (kNoControlId: none) and, in an edit, the
// text selected there.
struct DialogFocus {
  int id = kNoControlId;
  std::string selected;
  friend bool operator==(const DialogFocus&, const DialogFocus&) = default;
  friend void PrintTo(const DialogFocus& focus, std::ostream* out) {
    *out << "{" << focus.id << ", \"" << focus.selected << "\"}";
  }
};

// What a scripted dialog looked like while it was open.
struct DialogRecord {
  int templateId = 0;
  std::string title;
  std::map<int, std::string> textsAtInit;  // control texts right after kInit
  std::map<int, bool> checksAtInit;
  std::map<int, std::string> textsAtEnd;
  std::map<int, bool> checksAtEnd;
  std::map<int, bool> enabledAtEnd;
  DialogFocus focusAtInit;                   // where the dialog opened
  std::vector<DialogFocus> focusAfterSteps;  // one per step played, after it (and the boxes it raised)
  int result = 0;
};

// Answers made up on the spot for the modal requests that no script expects; each is asked only while its
// own script queue is empty, and an unset one leaves its requests failing as without an answerer. A
// generated dialog script is played leniently: a step on a missing or disabled control is passed over, the
// steps left when the dialog ends are dropped, and a dialog still open after its script (an OK the dialog
// refused) is closed with Cancel, as a user gives up on a dialog.
struct GeneratedAnswers {
  std::function<DialogScript(const DialogTemplate&)> dialog;
  std::function<int(const MessageBoxRequest&)> messageBox;
  std::function<std::optional<std::string>(const SaveFileRequest&)> saveFile;
};

class ScriptedEdit;

class ScriptedHost final : public Window {
 public:
  using FailureHandler = std::function<void(const std::string& what)>;

  ScriptedHost(WindowProcedure procedure, Size clientSize = Size{800, 600});
  ~ScriptedHost() override;
  ScriptedHost(const ScriptedHost&) = delete;
  ScriptedHost& operator=(const ScriptedHost&) = delete;

  // Set-up before create().
  void setMenu(MenuTree menu);
  void setBitmaps(BitmapSource source);
  void setFailureHandler(FailureHandler handler);

  // Sends kCreate; false when the procedure refused it: the window is then destroyed at once (kDestroy is
  // sent) and takes no more messages.
  bool create();
  bool isCreated() const { return created_ && !destroyed_; }
  bool isDestroyed() const { return destroyed_; }
  std::optional<int> exitCode() const { return exitCode_; }

  // Runs the pending paint, if any, and shows the surface; returns whether it painted.
  bool paint();
  bool hasPendingPaint() const { return !pending_.isEmpty(); }
  // What a whole repaint with erase of the state as it stands draws, painted into a surface of its own:
  // the surface, the screen, the pending paints and the records of messages, invalidations and paints are
  // left as they were. Empty before creation, after destruction and during a paint.
  std::optional<Surface> paintAfresh();
  // Called before every paint of the window (not those of paintAfresh) with the paint's update region and
  // the part of it that was erased, while the state is still the one the paint reads.
  using PaintObserver = std::function<void(const Region& updated, const Region& erased)>;
  void observePaints(PaintObserver observer) { paintObserver_ = std::move(observer); }
  // Called at every paintWhileBusy, before anything else it does: the moments a long run that holds the
  // window lets it paint, and so the signs that the run goes on.
  void observeBusyPaints(std::function<void()> observer) { busyPaintObserver_ = std::move(observer); }
  // Called after every chance to paint that a nested loop gives the window (whether or not a paint was
  // pending): each one of a dialog's, a message box's or the save dialog's loop, and each paintWhileBusy.
  // The loop is named innermost first: `dialog "Create Series", paint 2`, `message box "<first line of its
  // text>", paint 1 in dialog "..."`, `save dialog "...", paint 1`, `busy paint 3`; the paints of a loop
  // count from 1 (the one before its box opens), the busy paints from 1 at every message but a paint sent
  // from outside the procedure.
  using InnerPaintObserver = std::function<void(const std::string& loop)>;
  void observeInnerPaints(InnerPaintObserver observer) { innerPaintObserver_ = std::move(observer); }
  // A new client size: a new white surface and the whole area invalidated with erase. During a paint the
  // paint keeps the surface it began with, and the new one is made when that paint ends.
  void resize(Size clientSize);

  // Input as the user would give it; each is one message sent to the procedure.
  std::intptr_t mouseDown(Point point, unsigned keys = kMouseLeftButton);
  std::intptr_t mouseMove(Point point, unsigned keys = 0);
  std::intptr_t mouseUp(Point point, unsigned keys = 0);
  std::intptr_t command(int id) { return send(Message::commandMessage(id)); }
  std::intptr_t keyDown(int key) { return send(Message::keyDown(key)); }
  // As the title bar's close: kClose, which the default procedure turns into destruction.
  std::intptr_t close() { return send(Message::close()); }

  // Records.
  const std::vector<Invalidation>& invalidations() const { return invalidations_; }
  void clearInvalidations() { invalidations_.clear(); }
  const std::vector<MessageBoxRequest>& messageBoxes() const { return messageBoxes_; }
  void clearMessageBoxes() { messageBoxes_.clear(); }
  // Caption of box i, or "<none>" when it had none.
  std::string messageBoxCaption(std::size_t i) const;
  const std::vector<DialogRecord>& dialogs() const { return dialogs_; }
  const std::vector<SaveFileRequest>& saveRequests() const { return saveRequests_; }
  int paintCount() const { return paintCount_; }
  // Every message the procedure received, in order (paints included).
  const std::vector<Message>& messages() const { return messages_; }
  // Deepest nesting of send() seen so far (1 for a message sent from outside the procedure).
  int maxSendDepth() const { return maxSendDepth_; }
  const EditControl* edit(int id) const;
  Cursor cursor() const { return cursor_; }
  // What the window shows: the surface as last shown, with what the boxes left over it.
  const Surface& screen() const { return screen_; }
  // Where a box or dialog of that size is shown: centred in the client area.
  Rect modalBoxPlace(Size size) const;

  // Script.
  void expectDialog(DialogScript script);
  // The next message box is answered with answer.
  void expectMessageBox(int answer = kAnswerOk);
  // From now on every message box is answered with answer without being expected.
  void allowMessageBoxes(int answer = kAnswerOk);
  // Runs the action inside the next modal request (dialog, message box or save dialog) before the paint
  // its loop lets happen, as something the user does while the box is open (a resize, say).
  void duringNextModal(std::function<void()> action);
  // Runs the action inside the next paintWhileBusy before it paints, as something the user does while a
  // long run holds the window (a click, a resize).
  void duringNextBusyPaint(std::function<void()> action);
  // The next save dialog returns path (none: cancelled), with the request's default extension added
  // when the path's last part has none, as the user's typing would get it.
  void expectSaveDialog(std::optional<std::string> path);
  // From now on the modal requests no script expects are answered by these (empty members: as before).
  void answerUnexpectedWith(GeneratedAnswers answers);
  // Whether every expected modal answer has been used.
  bool scriptDone() const;

  // Window.
  Rect clientRect() const override;
  void invalidate(const Rect& rect, bool erase) override;
  void invalidateAll(bool erase) override;
  std::intptr_t send(const Message& message) override;
  std::intptr_t defaultProcedure(const Message& message) override;
  void destroy() override;
  void quit(int exitCode) override;
  void paintWhileBusy() override;
  DeviceContext beginPaint() override;
  void endPaint(DeviceContext& context) override;
  DeviceContext clientContext() override;
  const Surface& surface() const override { return surface_; }
  Surface& surface() { return surface_; }
  FontEngine& fontEngine() override { return fonts_; }
  bool checkMenuItem(int id, bool checked) override;
  bool isMenuItemChecked(int id) const override;
  Cursor setCursor(Cursor cursor) override;
  void setCapture() override { capture_ = true; }
  void releaseCapture() override { capture_ = false; }
  bool hasCapture() const override { return capture_; }
  EditControl* createEdit(int id, std::string_view text, const Rect& place) override;
  std::optional<Surface> loadBitmap(int id) override;
  int runDialog(const DialogTemplate& dialog, const DialogProcedure& procedure) override;
  int messageBox(std::string_view text, const char* caption, unsigned flags) override;
  std::optional<std::string> saveFileName(const SaveFileRequest& request) override;

 private:
  void fail(const std::string& what);
  // The nested loop of a modal box or dialog still paints.
  void paintDuringModal();
  // The nested loop of a box or dialog, named as observeInnerPaints says, open while the returned guard
  // lives.
  struct ModalLoop;
  ModalLoop enterLoop(std::string name);
  std::string innermostLoop() const;
  // The surface shown on the screen, with the open boxes over it.
  void show();
  // A box open over the screen while the returned guard lives; its picture stays after it closes.
  struct OpenBox;
  OpenBox openBox(Size size);

  WindowProcedure procedure_;
  FixedFontEngine fonts_;
  Surface surface_;
  Surface screen_;
  std::vector<Rect> openBoxes_;
  MenuTree menu_;
  std::map<int, bool> menuChecks_;
  BitmapSource bitmaps_;
  FailureHandler failureHandler_;
  MessageBoxHandler previousMessageBoxHandler_;

  bool created_ = false;
  bool destroyed_ = false;
  std::optional<int> exitCode_;
  int sendDepth_ = 0;
  int maxSendDepth_ = 0;
  bool painting_ = false;
  Region paintClip_;
  std::optional<Size> heldSize_;
  UpdateQueue pending_;
  int paintCount_ = 0;

  Cursor cursor_ = Cursor::kArrow;
  bool capture_ = false;
  std::vector<std::unique_ptr<ScriptedEdit>> edits_;

  std::vector<Invalidation> invalidations_;
  std::vector<MessageBoxRequest> messageBoxes_;
  std::vector<DialogRecord> dialogs_;
  std::vector<SaveFileRequest> saveRequests_;
  std::vector<Message> messages_;

  std::deque<DialogScript> dialogScripts_;
  std::deque<int> messageBoxAnswers_;
  std::function<void()> modalAction_;
  std::function<void()> busyAction_;
  std::optional<int> anyMessageBoxAnswer_;
  std::deque<std::optional<std::string>> saveAnswers_;
  GeneratedAnswers generated_;
  PaintObserver paintObserver_;
  std::function<void()> busyPaintObserver_;
  InnerPaintObserver innerPaintObserver_;
  struct LoopPaints {
    std::string name;
    int paints = 0;
  };
  std::vector<LoopPaints> loops_;  // the open modal loops, outermost first
  int busyPaints_ = 0;             // since the last message but a paint sent from outside the procedure
};

}  // namespace platform
