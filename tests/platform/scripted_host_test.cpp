/*
 * Tests ScriptedHost, a headless window host that drives a window procedure through create, paint,
 * command, mouse and close events, draws into an in-memory Surface, and answers modal requests
 * (message boxes, template dialogs, save dialogs) from queued scripts or generated answers,
 * reporting anything unscripted to a failure handler. Each test builds a procedure from
 * TestProcedure callbacks, raises events on the host, then checks pixels, paint clips, recorded
 * requests and failure texts. Painting follows update-region rules: invalidated rectangles
 * accumulate, erase applies per rectangle, and a paint that opens a modal box holds back resizes
 * and nested paints until it ends. Dialog-unit conversion and text truncation are checked at the
 * end.
 */
#include "tests/support/scripted_host.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/message_box.h"

namespace {

using platform::Brush;
using platform::Color;
using platform::DialogScript;
using platform::DialogTemplate;
using platform::Invalidation;
using platform::Message;
using platform::Point;
using platform::Rect;
using platform::rgb;
using platform::ScriptedHost;
using platform::Window;

constexpr Color kRed = rgb(255, 0, 0);

// A window procedure made of one function per message type; unhandled messages go to the default.
struct TestProcedure {
  std::function<void(Window&, platform::DeviceContext&)> paint;
  std::function<void(Window&, const Message&)> command;
  std::function<std::intptr_t(Window&)> create;
  std::vector<std::string> trace;

  // The returned procedure captures this, so the TestProcedure must outlive every host built from
  // it; without a create callback, creation answers 0.
  platform::WindowProcedure procedure() {
    return [this](Window& window, const Message& message) -> std::intptr_t {
      switch (message.type) {
        case Message::Type::kCreate:
          return create ? create(window) : 0;
        case Message::Type::kPaint: {
          // The DeviceContext from beginPaint carries the clip the host computed; paint is
          // bracketed this way even when no paint callback is set.
          platform::DeviceContext dc = window.beginPaint();
          if (paint) paint(window, dc);
          window.endPaint(dc);
          return 0;
        }
        case Message::Type::kCommand:
          if (command) command(window, message);
          return 0;
        case Message::Type::kDestroy:
          trace.push_back("destroy");
          // Destroy also posts quit with code 0, which the close test reads back as the host's
          // exit code.
          window.quit(0);
          return 0;
        case Message::Type::kMouseDown:
          trace.push_back("down " + std::to_string(message.point.x) + "," + std::to_string(message.point.y));
          return 0;
        default:
          return window.defaultProcedure(message);
      }
    };
  }
};

class ScriptedHostTest : public testing::Test {
 protected:
  void SetUp() override {
    // Failures are collected here, so each test can assert their exact texts or that there were
    // none.
    host.setFailureHandler([this](const std::string& what) { failures.push_back(what); });
  }

  // proc is declared before host because members are constructed in order and the host's procedure
  // captures proc, which must exist first and outlive the host.
  TestProcedure proc;
  // Every fixture window has a 40 by 30 client area.
  ScriptedHost host{proc.procedure(), platform::Size{40, 30}};
  std::vector<std::string> failures;
};

TEST_F(ScriptedHostTest, FirstPaintCoversTheWholeClientAreaErased) {
  std::vector<Rect> clips;
  proc.paint = [&](Window&, platform::DeviceContext& dc) { clips.push_back(dc.clip().bounds()); };
  // Filling the surface red before creation shows that the first paint erases the whole client
  // area to white.
  host.surface().fill(host.surface().bounds(), kRed);
  ASSERT_TRUE(host.create());
  EXPECT_EQ(host.clientRect(), (Rect{0, 0, 40, 30}));
  EXPECT_TRUE(host.paint());
  // The first paint left nothing pending, so paint() reports false and runs no callback.
  EXPECT_FALSE(host.paint());
  EXPECT_EQ(clips, (std::vector<Rect>{Rect{0, 0, 40, 30}}));
  EXPECT_EQ(host.surface().pixel(39, 29), platform::kWhite);
}

TEST_F(ScriptedHostTest, EraseIsPerRectangleAndTheClipIsTheUnionOfPendingRectangles) {
  int paints = 0;
  proc.paint = [&](Window& window, platform::DeviceContext& dc) {
    // The first paint makes the whole client area black, a background against which erase and clip
    // can be told apart.
    if (paints++ == 0) {
      dc.fillRect(window.clientRect(), Brush::solid(platform::kBlack));
      return;
    }
    // Draw a red row straight across the window: only the invalidated parts take it.
    dc.selectPen(platform::Pen::solid(kRed));
    dc.moveTo(Point{0, 5});
    dc.lineTo(Point{40, 5});
  };
  ASSERT_TRUE(host.create());
  host.paint();
  host.invalidate(Rect{2, 2, 8, 8}, true);
  host.invalidate(Rect{20, 4, 26, 7}, false);
  // Each call is recorded as its rectangle, its erase flag and a third field that is false here
  // and true for the invalidateAll entry further down.
  EXPECT_EQ(host.invalidations(),
            (std::vector<Invalidation>{{Rect{2, 2, 8, 8}, true, false}, {Rect{20, 4, 26, 7}, false, false}}));
  ASSERT_TRUE(host.paint());
  const platform::Surface& s = host.surface();
  EXPECT_EQ(s.pixel(2, 2), platform::kWhite);  // erased
  EXPECT_EQ(s.pixel(7, 7), platform::kWhite);
  // Rectangles are half-open: {2, 2, 8, 8} covers x and y from 2 through 7.
  EXPECT_EQ(s.pixel(8, 8), platform::kBlack);   // right and bottom excluded
  EXPECT_EQ(s.pixel(20, 4), platform::kBlack);  // not erased: the old picture stays under the new one
  EXPECT_EQ(s.pixel(2, 5), kRed);
  EXPECT_EQ(s.pixel(25, 5), kRed);
  EXPECT_EQ(s.pixel(1, 5), platform::kBlack);   // outside the update region
  // x = 12 lies between the two rectangles, so the clip is their union rather than the bounding
  // box {2, 2, 26, 8}.
  EXPECT_EQ(s.pixel(12, 5), platform::kBlack);  // inside the bounding box, outside both rectangles
  EXPECT_EQ(s.pixel(26, 5), platform::kBlack);
}

TEST_F(ScriptedHostTest, InvalidationsDuringAPaintWaitForTheNextOneAndOutsideOnesAreOnlyRecorded) {
  int paints = 0;
  proc.paint = [&](Window& window, platform::DeviceContext&) {
    // An invalidation made inside a paint cannot join the current update region; it leaves one
    // more paint pending.
    if (paints++ == 0) window.invalidate(Rect{0, 0, 5, 5}, true);
  };
  ASSERT_TRUE(host.create());
  EXPECT_TRUE(host.paint());
  EXPECT_TRUE(host.hasPendingPaint());
  EXPECT_TRUE(host.paint());
  EXPECT_FALSE(host.paint());
  // A rectangle wholly outside the 40 by 30 client area is recorded but leaves no paint pending.
  host.invalidate(Rect{50, 50, 60, 60}, true);
  EXPECT_FALSE(host.hasPendingPaint());
  host.invalidateAll(false);
  // invalidateAll records the whole client rectangle, with the third field set.
  EXPECT_EQ(host.invalidations().back(), (Invalidation{Rect{0, 0, 40, 30}, false, true}));
  // Only the first paint and the one it asked for ran, since paint() is not called after the last
  // two invalidations.
  EXPECT_EQ(paints, 2);
}

TEST_F(ScriptedHostTest, ResizeMakesANewSurfaceAndRepaintsWholeWithErase) {
  std::vector<Rect> clips;
  proc.paint = [&](Window&, platform::DeviceContext& dc) {
    clips.push_back(dc.clip().bounds());
    dc.setPixel(Point{0, 0}, platform::kBlack);
  };
  ASSERT_TRUE(host.create());
  host.paint();
  // The resized window gets a fresh white surface, without the black pixel the first paint drew.
  host.resize(platform::Size{64, 48});
  EXPECT_EQ(host.surface().pixel(0, 0), platform::kWhite);
  EXPECT_TRUE(host.paint());
  // The repaint's clip is the whole new 64 by 48 client area.
  EXPECT_EQ(clips.back(), (Rect{0, 0, 64, 48}));
  EXPECT_EQ(host.clientRect(), (Rect{0, 0, 64, 48}));
}

// The first paint opens a message box, and the window shrinks while the box is open. The paint draws
// across its whole old clip after the box: on a replaced, smaller surface that would write past its end.
TEST_F(ScriptedHostTest, AResizeDuringAPaintsMessageBoxWaitsForThePaintToEnd) {
  constexpr Color kBlue = rgb(0, 0, 255);
  std::vector<Rect> clips;
  std::vector<platform::Size> sizesAfterBox;
  platform::Surface finished;
  proc.paint = [&](Window& window, platform::DeviceContext& dc) {
    clips.push_back(dc.clip().bounds());
    // Only the first paint draws; later paints record their clip and return.
    if (clips.size() > 1) return;
    dc.fillRect(Rect{0, 0, 40, 30}, Brush::solid(kRed));
    platform::messageBox(&window, "Not enough memory", nullptr);
    sizesAfterBox.push_back(window.surface().size());
    EXPECT_EQ(window.clientRect(), (Rect{0, 0, 40, 30}));
    dc.fillRect(Rect{0, 0, 40, 30}, Brush::solid(kBlue));
    finished = window.surface();
  };
  ASSERT_TRUE(host.create());
  // Queue the box's answer and a hook that runs while the next modal box is open, here shrinking
  // the window to 20 by 10.
  host.expectMessageBox(platform::kAnswerOk);
  host.duringNextModal([&] { host.resize(platform::Size{20, 10}); });
  ASSERT_TRUE(host.paint());

  // After the box, the paint still sees the 40 by 30 surface and client rectangle it began with,
  // so filling {0, 0, 40, 30} stays inside the surface.
  EXPECT_EQ(sizesAfterBox, (std::vector<platform::Size>{platform::Size{40, 30}}));
  // finished is the surface as the paint left it: still 40 by 30 and blue in both corners.
  EXPECT_EQ(finished.size(), (platform::Size{40, 30}));
  EXPECT_EQ(finished.pixel(0, 0), kBlue);
  EXPECT_EQ(finished.pixel(39, 29), kBlue);
  // The new surface comes when the paint ends, white and waiting for one whole paint.
  EXPECT_EQ(host.surface().size(), (platform::Size{20, 10}));
  EXPECT_EQ(host.surface().pixel(0, 0), platform::kWhite);
  EXPECT_EQ(host.surface().pixel(19, 9), platform::kWhite);
  EXPECT_TRUE(host.hasPendingPaint());
  // The deferred resize asks for exactly one whole paint, over the 20 by 10 area.
  EXPECT_TRUE(host.paint());
  EXPECT_FALSE(host.paint());
  EXPECT_EQ(clips, (std::vector<Rect>{Rect{0, 0, 40, 30}, Rect{0, 0, 20, 10}}));
  EXPECT_EQ(host.paintCount(), 2);
  EXPECT_EQ(host.messageBoxes().size(), 1u);
  // scriptDone confirms that the queued box answer was used up.
  EXPECT_TRUE(host.scriptDone());
  EXPECT_TRUE(failures.empty());
}

// The box's own loop asks for a paint while the paint that opened it still runs: it is refused, and
// what was invalidated meanwhile is painted once afterwards.
TEST_F(ScriptedHostTest, APaintWaitingInAMessageBoxIsNotRunAgainFromItsLoop) {
  std::vector<Rect> clips;
  proc.paint = [&](Window& window, platform::DeviceContext& dc) {
    clips.push_back(dc.clip().bounds());
    if (clips.size() > 1) return;
    // This invalidation lands while the paint runs, so it has to wait for a later paint.
    window.invalidate(Rect{1, 2, 3, 4}, false);
    // The box's modal loop would paint the pending rectangle, but the paint that opened the box is
    // still running, so the loop leaves it.
    platform::messageBox(&window, "Not enough memory", nullptr);
  };
  ASSERT_TRUE(host.create());
  host.expectMessageBox(platform::kAnswerOk);
  ASSERT_TRUE(host.paint());
  // Only one clip so far: the modal loop ran no nested paint.
  EXPECT_EQ(clips.size(), 1u);
  EXPECT_TRUE(host.paint());
  EXPECT_FALSE(host.paint());
  // The second paint covers only the rectangle invalidated during the first.
  EXPECT_EQ(clips, (std::vector<Rect>{Rect{0, 0, 40, 30}, Rect{1, 2, 3, 4}}));
  EXPECT_EQ(host.paintCount(), 2);
}

TEST_F(ScriptedHostTest, SendIsSynchronousAndNests) {
  int value = 0;
  proc.command = [&](Window& window, const Message& m) {
    proc.trace.push_back("enter " + std::to_string(m.command) + " sees " + std::to_string(value));
    if (m.command < 3) {
      value = m.command * 10;
      // sendCommand runs the procedure for the next command at once and returns only when that
      // call has finished, so the caller sees the value the nested call set.
      window.sendCommand(m.command + 1);
      proc.trace.push_back("after send " + std::to_string(m.command) + " sees " + std::to_string(value));
    } else {
      value = 99;
    }
    proc.trace.push_back("leave " + std::to_string(m.command));
  };
  ASSERT_TRUE(host.create());
  host.command(1);
  // Worked trace: command 1 sets 10 and sends 2; command 2 sees 10, sets 20 and sends 3; command 3
  // sees 20 and sets 99; both callers read 99 on return.
  EXPECT_EQ(proc.trace,
            (std::vector<std::string>{"enter 1 sees 0", "enter 2 sees 10", "enter 3 sees 20", "leave 3",
                                      "after send 2 sees 99", "leave 2", "after send 1 sees 99", "leave 1"}));
  // Commands 1, 2 and 3 run nested inside one another, giving a depth of 3.
  EXPECT_EQ(host.maxSendDepth(), 3);
}

TEST_F(ScriptedHostTest, CreateCanFailAndCloseDestroysOnce) {
  TestProcedure refusing;
  // kCreateFailed from the create handler makes create() fail and destroys the window at once.
  refusing.create = [](Window&) -> std::intptr_t { return platform::kCreateFailed; };
  ScriptedHost failed(refusing.procedure());
  EXPECT_FALSE(failed.create());
  // A destroyed window has no paint and ignores commands, so the only trace entry is the destroy.
  EXPECT_FALSE(failed.paint());
  EXPECT_TRUE(failed.isDestroyed());
  failed.command(1);
  EXPECT_EQ(refusing.trace, (std::vector<std::string>{"destroy"}));

  ASSERT_TRUE(host.create());
  host.mouseDown(Point{3, 4});
  host.close();
  // The second close and the later mouse press find the window destroyed and do nothing.
  host.close();
  host.mouseDown(Point{5, 6});
  EXPECT_EQ(proc.trace, (std::vector<std::string>{"down 3,4", "destroy"}));
  // The exit code is the 0 that the destroy branch passed to quit.
  EXPECT_EQ(host.exitCode(), 0);
  EXPECT_TRUE(host.isDestroyed());
}

// Places are in dialog units, given as left, top, width and height. The kStyleGroup flags split
// the radio buttons into 1015, 1016, 1018 and 1021, 1022, and the end-of-dialog checks rely on
// that split.
DialogTemplate settingsTemplate() {
  using platform::ControlKind;
  DialogTemplate t;
  t.id = 111;
  t.title = "Subset settings";
  t.place = {0, 0, 223, 113};
  t.controls = {
      {ControlKind::kDefaultButton, platform::kIdOk, "OK", {111, 92, 50, 14}, platform::kStyleTabStop},
      {ControlKind::kButton, platform::kIdCancel, "Cancel", {166, 92, 50, 14}, platform::kStyleTabStop},
      {ControlKind::kGroupBox,
       platform::kNoControlId,
       " Subset employment ",
       {7, 7, 100, 77},
       platform::kStyleGroup | platform::kStyleTabStop},
      {ControlKind::kRadioButton, 1015, "Single random ", {14, 20, 61, 10}, 0},
      {ControlKind::kRadioButton, 1016, "Single fixed", {14, 32, 51, 10}, 0},
      {ControlKind::kRadioButton, 1018, "Complete ", {14, 57, 47, 10}, 0},
      {ControlKind::kEdit, 1020, "", {73, 89, 29, 12}, platform::kStyleDisabled | platform::kStyleGroup},
      {ControlKind::kGroupBox,
       platform::kNoControlId,
       " Subset proceeding ",
       {112, 7, 104, 42},
       platform::kStyleGroup},
      {ControlKind::kRadioButton, 1021, "Complete ", {119, 21, 47, 10}, 0},
      {ControlKind::kRadioButton, 1022, "Probably shifted complete", {119, 32, 94, 10}, 0},
      {ControlKind::kCheckBox, 1023, "bounds incl.", {24, 49, 52, 10}, platform::kStyleTabStop},
      {ControlKind::kEdit, 1000, "", {100, 18, 25, 12}, platform::kStyleTabStop},
  };
  return t;
}

// A dialog procedure that fills the controls at init, follows the clicks and reads everything on OK.
struct SettingsDialog {
  // Id of the last employment radio button clicked, or 0 until one is clicked.
  int employment = 0;
  // Every id received after init, in order.
  std::vector<int> clicks;
  std::string length;
  bool bounds = false;
  bool accepted = false;

  platform::DialogProcedure procedure() {
    return [this](platform::Dialog& d, const platform::DialogMessage& m) {
      // Init fills the controls and returns true; every later message is treated as a click on
      // m.id.
      if (m.type == platform::DialogMessage::Type::kInit) {
        d.setChecked(1018, true);
        d.setChecked(1021, true);
        d.setItemText(1020, "1");
        d.setItemText(1000, "1200");
        return true;
      }
      clicks.push_back(m.id);
      if (m.id == 1015 || m.id == 1016 || m.id == 1018) employment = m.id;
      if (m.id == platform::kIdOk) {
        length = d.itemText(1000);
        bounds = d.isChecked(1023);
        accepted = true;
        // OK and Cancel both end the dialog with 1, so accepted, which only OK sets, is what tells
        // them apart.
        d.end(1);
      }
      if (m.id == platform::kIdCancel) d.end(1);
      return true;
    };
  }
};

TEST_F(ScriptedHostTest, DialogBuiltFromTemplateIsAnsweredByItsScript) {
  ASSERT_TRUE(host.create());
  SettingsDialog dialog;
  const std::string longText(150, '7');
  // The script clicks three controls, types 150 sevens into edit 1000 and presses OK; setText
  // produces no click, so clicks holds only the three clicks and OK.
  host.expectDialog(DialogScript(111).click(1016).click(1022).click(1023).setText(1000, longText).ok());
  EXPECT_EQ(host.runDialog(settingsTemplate(), dialog.procedure()), 1);
  EXPECT_TRUE(host.scriptDone());
  EXPECT_TRUE(failures.empty());

  EXPECT_EQ(dialog.clicks, (std::vector<int>{1016, 1022, 1023, platform::kIdOk}));
  EXPECT_EQ(dialog.employment, 1016);
  EXPECT_TRUE(dialog.bounds);
  EXPECT_EQ(dialog.length, std::string(99, '7'));  // read with room for 100 including the terminator

  ASSERT_EQ(host.dialogs().size(), 1u);
  const platform::DialogRecord& record = host.dialogs()[0];
  EXPECT_EQ(record.title, "Subset settings");
  EXPECT_EQ(record.textsAtInit.at(1000), "1200");
  EXPECT_TRUE(record.checksAtInit.at(1018));
  // The automatic radio buttons exclude one another within their group only.
  EXPECT_EQ(record.checksAtEnd,
            (std::map<int, bool>{
                {1015, false}, {1016, true}, {1018, false}, {1021, false}, {1022, true}, {1023, true}}));
  // The edit the template disables stays disabled to the end.
  EXPECT_FALSE(record.enabledAtEnd.at(1020));
}

TEST_F(ScriptedHostTest, CancelledDialogAndUnexpectedModalRequestsFailLoudly) {
  ASSERT_TRUE(host.create());
  SettingsDialog dialog;
  // A scripted cancel is an expected outcome, so it records no failure.
  host.expectDialog(DialogScript(111).setText(1000, "5").cancel());
  host.runDialog(settingsTemplate(), dialog.procedure());
  EXPECT_FALSE(dialog.accepted);
  EXPECT_TRUE(failures.empty());

  // No script, a disabled control, a script that never ends the dialog.
  host.runDialog(settingsTemplate(), dialog.procedure());
  // setText on the disabled edit 1020 is a step no user could take, so it fails.
  host.expectDialog(DialogScript(111).setText(1020, "9").ok());
  host.runDialog(settingsTemplate(), dialog.procedure());
  // A script that ends after a click leaves the dialog open, and that fails as well.
  host.expectDialog(DialogScript(111).click(1015));
  host.runDialog(settingsTemplate(), dialog.procedure());
  EXPECT_EQ(failures, (std::vector<std::string>{"unexpected dialog 111 \"Subset settings\"",
                                                "dialog 111: control 1020 is missing or disabled",
                                                "dialog 111 is still open after its script"}));
}

TEST_F(ScriptedHostTest, DialogKeysMoveTheFocusTypeOverTheSelectionAndFailWhereNoUserCould) {
  ASSERT_TRUE(host.create());
  SettingsDialog dialog;
  using platform::DialogFocus;
  using platform::DialogKey;
  // Worked focus walk: Shift+Tab from edit 1000 wraps to Cancel, the click moves focus to 1016,
  // Tab reaches 1000 with its text 1200 selected, typing 60 replaces the selection, and 0 is
  // appended, giving 600.
  host.expectDialog(DialogScript(111)
                        .key(DialogKey::kBackTab)
                        .click(1016)
                        .tabTo(1000)
                        .type("60")
                        .type("0")
                        .tabTo(1023)
                        .type("x")
                        .key(DialogKey::kSpace)
                        .key(DialogKey::kEnter));
  host.runDialog(settingsTemplate(), dialog.procedure());
  // Typing into check box 1023 is the one failing step; Space then toggles it, which arrives as a
  // click, and Enter presses the default OK button.
  EXPECT_EQ(failures, (std::vector<std::string>{"dialog 111: typing \"x\" with no edit focused"}));
  const platform::DialogRecord& record = host.dialogs().back();
  // The one enabled edit, its text selected; the disabled one is never reached. The edit stands inside the
  // employment box, above its first radio button, so Tab reaches it first and Shift+Tab goes round to Cancel.
  EXPECT_EQ(record.focusAtInit, (DialogFocus{1000, "1200"}));
  // One focus entry per step, nine in all; the second field is the selected text, which empties
  // once typing replaces it.
  EXPECT_EQ(record.focusAfterSteps, (std::vector<DialogFocus>{{platform::kIdCancel, ""},
                                                              {1016, ""},
                                                              {1000, "1200"},
                                                              {1000, ""},
                                                              {1000, ""},
                                                              {1023, ""},
                                                              {1023, ""},
                                                              {1023, ""},
                                                              {1023, ""}}));
  EXPECT_EQ(dialog.length, "600");
  EXPECT_TRUE(dialog.bounds);
  EXPECT_EQ(dialog.clicks, (std::vector<int>{1016, 1023, platform::kIdOk}));

  failures.clear();
  // Tab cannot land on the disabled edit, so tabTo(1020) fails, and Escape then closes the dialog.
  host.expectDialog(DialogScript(111).tabTo(1020).key(DialogKey::kEscape));
  host.runDialog(settingsTemplate(), dialog.procedure());
  EXPECT_EQ(failures, (std::vector<std::string>{"dialog 111: control 1020 is missing or disabled"}));
}

TEST_F(ScriptedHostTest, GeneratedDialogAnswersPassOverWhatAScriptWouldFailOn) {
  ASSERT_TRUE(host.create());
  std::vector<int> asked;
  platform::GeneratedAnswers answers;
  // The generator is asked once for each unscripted dialog and returns a script for it.
  answers.dialog = [&](const DialogTemplate& t) {
    asked.push_back(t.id);
    // A disabled edit, a missing control, OK, then a step after the dialog has ended.
    return DialogScript(t.id).setText(1020, "9").click(4711).setText(1000, "77").ok().click(1015);
  };
  host.answerUnexpectedWith(answers);
  SettingsDialog dialog;
  host.runDialog(settingsTemplate(), dialog.procedure());
  // Steps a script would fail on are skipped: the disabled edit keeps its init text 1, the missing
  // control 4711 is ignored, and the click after OK never arrives.
  EXPECT_TRUE(dialog.accepted);
  EXPECT_EQ(dialog.length, "77");
  EXPECT_EQ(dialog.clicks, (std::vector<int>{platform::kIdOk}));
  EXPECT_EQ(asked, (std::vector<int>{111}));
  ASSERT_EQ(host.dialogs().size(), 1u);
  EXPECT_EQ(host.dialogs()[0].textsAtEnd.at(1020), "1");

  // An expected script still comes first; the generated answer is asked only without one.
  host.expectDialog(DialogScript(111).click(1016).ok());
  SettingsDialog scripted;
  host.runDialog(settingsTemplate(), scripted.procedure());
  EXPECT_EQ(scripted.clicks, (std::vector<int>{1016, platform::kIdOk}));
  // The generator was not asked again for the scripted dialog.
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_TRUE(failures.empty());
}

TEST_F(ScriptedHostTest, GeneratedDialogLeftOpenIsClosedWithCancel) {
  ASSERT_TRUE(host.create());
  platform::GeneratedAnswers answers;
  // The generated script leaves the dialog open, and the host closes it with a Cancel click
  // instead of reporting a failure.
  answers.dialog = [](const DialogTemplate& t) { return DialogScript(t.id).click(1016); };
  host.answerUnexpectedWith(answers);
  SettingsDialog dialog;
  host.runDialog(settingsTemplate(), dialog.procedure());
  EXPECT_FALSE(dialog.accepted);
  EXPECT_EQ(dialog.clicks, (std::vector<int>{1016, platform::kIdCancel}));
  EXPECT_TRUE(failures.empty());
}

TEST_F(ScriptedHostTest, GeneratedBoxAndSaveAnswersComeAfterTheScriptedOnes) {
  ASSERT_TRUE(host.create());
  std::vector<std::string> boxes;
  platform::GeneratedAnswers answers;
  answers.messageBox = [&](const platform::MessageBoxRequest& r) {
    boxes.push_back(r.text);
    return platform::kAnswerNo;
  };
  answers.saveFile = [](const platform::SaveFileRequest&) { return std::optional<std::string>("/tmp/x"); };
  host.answerUnexpectedWith(answers);
  host.expectMessageBox(platform::kAnswerYes);
  // The queued Yes is used first; the next box falls to the generator, which answers No.
  EXPECT_EQ(host.messageBox("first", nullptr, platform::kMessageYesNo), platform::kAnswerYes);
  EXPECT_EQ(host.messageBox("second", nullptr, platform::kMessageYesNo), platform::kAnswerNo);
  EXPECT_EQ(boxes, (std::vector<std::string>{"second"}));

  platform::SaveFileRequest request;
  request.defaultExtension = "pcx";
  host.expectSaveDialog(std::nullopt);
  // Here too the queued cancel comes first; the generated path then gains the request's default
  // extension pcx.
  EXPECT_EQ(host.saveFileName(request), std::nullopt);
  EXPECT_EQ(host.saveFileName(request), "/tmp/x.pcx");
  EXPECT_TRUE(failures.empty());

  // Without a generated dialog answer an unexpected dialog still fails.
  SettingsDialog dialog;
  host.runDialog(settingsTemplate(), dialog.procedure());
  EXPECT_EQ(failures, (std::vector<std::string>{"unexpected dialog 111 \"Subset settings\""}));
}

TEST_F(ScriptedHostTest, MessageBoxesAreRecordedAnsweredFromTheScriptAndPaintMeanwhile) {
  int paints = 0;
  proc.paint = [&](Window&, platform::DeviceContext&) { ++paints; };
  int answer = 0;
  proc.command = [&](Window& window, const Message&) {
    window.invalidate(Rect{0, 0, 4, 4}, true);
    // The rectangle is invalidated before the box opens and outside any paint, so the box's modal
    // loop paints it.
    answer = platform::messageBox(&window, "Нет памяти для ppDw!", nullptr);
  };
  ASSERT_TRUE(host.create());
  host.paint();
  host.expectMessageBox(platform::kAnswerOk);
  host.command(40001);
  EXPECT_EQ(answer, platform::kAnswerOk);
  EXPECT_EQ(paints, 2);  // the modal loop painted the pending rectangle
  ASSERT_EQ(host.messageBoxes().size(), 1u);
  EXPECT_EQ(host.messageBoxes()[0].text, "Нет памяти для ppDw!");
  EXPECT_EQ(host.messageBoxCaption(0), "<none>");
  EXPECT_EQ(host.messageBoxes()[0].flags, platform::kMessageOk);

  // No answer is queued, so this box is reported as a failure that quotes its text and caption.
  host.messageBox("No Bitmap <ButtonStart>", "Fatal Error", platform::kMessageOk);
  EXPECT_EQ(host.messageBoxCaption(1), "Fatal Error");
  EXPECT_EQ(failures, (std::vector<std::string>{
                          "unexpected message box \"No Bitmap <ButtonStart>\" captioned \"Fatal Error\""}));
  // From here on, any box is answered OK without a failure.
  host.allowMessageBoxes(platform::kAnswerOk);
  EXPECT_EQ(host.messageBox("x", "", platform::kMessageIconWarning), platform::kAnswerOk);
  EXPECT_EQ(failures.size(), 1u);
}

// Pixels of a region of a picture that have the colour.
int countInRegion(const platform::Surface& picture, const Rect& region, Color colour) {
  // Counts over the half-open region, x from left to right - 1 and y from top to bottom - 1.
  int count = 0;
  for (int y = region.top; y < region.bottom; ++y) {
    for (int x = region.left; x < region.right; ++x) count += picture.pixel(x, y) == colour;
  }
  return count;
}

// A box closes over a red window: its face stays on the screen, never on the surface, until the host takes
// its events again, by a paint of its loop or by a busy run letting it paint.
TEST(ScriptedHostScreen, AClosedBoxStaysOnTheScreenUntilTheHostTakesItsEventsAgain) {
  const Rect box{80, 90, 320, 210};  // a message box centred in 400 x 300
  // The same checks run twice: once with the screen restored by an idle paint and once by a busy
  // paint.
  for (const bool busy : {false, true}) {
    TestProcedure proc;
    proc.paint = [](Window& window, platform::DeviceContext& dc) {
      dc.fillRect(window.clientRect(), Brush::solid(kRed));
    };
    proc.command = [](Window& window, const Message&) { platform::messageBox(&window, "Done", nullptr); };
    ScriptedHost host(proc.procedure(), platform::Size{400, 300});
    ASSERT_TRUE(host.create());
    ASSERT_TRUE(host.paint());
    // The modal box is centred: (400 - 240) / 2 = 80 and (300 - 120) / 2 = 90.
    EXPECT_EQ(host.modalBoxPlace(platform::kMessageBoxSize), box);
    EXPECT_EQ(host.screen(), host.surface());
    host.expectMessageBox();
    host.command(40001);
    SCOPED_TRACE(busy);
    // The screen keeps the box face over 240 * 120 pixels, while the surface stays wholly red.
    EXPECT_EQ(countInRegion(host.screen(), box, platform::kModalBoxFace), 240 * 120);
    EXPECT_EQ(countInRegion(host.screen(), host.clientRect(), kRed), 400 * 300 - 240 * 120);
    EXPECT_EQ(countInRegion(host.surface(), host.clientRect(), kRed), 400 * 300);
    if (busy) {
      host.paintWhileBusy();
    } else {
      // Nothing is invalid, so paint() runs no window paint, yet the check below shows the surface
      // is back on the screen.
      EXPECT_FALSE(host.paint());
    }
    EXPECT_EQ(host.screen(), host.surface());
    // paintCount stays at 1 in both runs, because restoring the screen needs no new window paint.
    EXPECT_EQ(host.paintCount(), 1);
  }
}

// While a long run holds the window, its paint runs the user's action first, then the paint it left pending.
TEST_F(ScriptedHostTest, PaintWhileBusyRunsTheActionThenThePendingPaint) {
  std::vector<Rect> clips;
  proc.paint = [&](Window&, platform::DeviceContext& dc) { clips.push_back(dc.clip().bounds()); };
  ASSERT_TRUE(host.create());
  ASSERT_TRUE(host.paint());
  // The action runs in the next busy paint before that paint's pending paint, so the rectangle it
  // invalidates is painted in the same run.
  host.duringNextBusyPaint([&] { host.invalidate(Rect{1, 2, 3, 4}, true); });
  host.paintWhileBusy();
  // The hook was for one busy paint only, and with nothing pending this second run paints nothing.
  host.paintWhileBusy();
  EXPECT_EQ(clips, (std::vector<Rect>{Rect{0, 0, 40, 30}, Rect{1, 2, 3, 4}}));
  EXPECT_EQ(host.screen(), host.surface());
}

TEST_F(ScriptedHostTest, SaveDialogAnswersWithTheGivenPathOrCancel) {
  ASSERT_TRUE(host.create());
  platform::SaveFileRequest request;
  request.title = "Snapshot File Name";
  request.filters = {{"Bitmap Files (*.bmp)", "*.bmp"}, {"PCX Files (*.pcx)", "*.pcx"}};
  // Answers are used in queue order; the third request finds none left, so it fails and returns no
  // path.
  host.expectSaveDialog("/tmp/picture.bmp");
  host.expectSaveDialog(std::nullopt);
  EXPECT_EQ(host.saveFileName(request), "/tmp/picture.bmp");
  EXPECT_EQ(host.saveFileName(request), std::nullopt);
  EXPECT_EQ(host.saveFileName(request), std::nullopt);
  EXPECT_EQ(failures, (std::vector<std::string>{"unexpected save dialog \"Snapshot File Name\""}));
  // All three requests are recorded, including the unexpected one.
  ASSERT_EQ(host.saveRequests().size(), 3u);
  EXPECT_EQ(host.saveRequests()[0].filters[1].pattern, "*.pcx");
}

TEST_F(ScriptedHostTest, SaveDialogAddsTheDefaultExtensionToANameWithoutOne) {
  ASSERT_TRUE(host.create());
  platform::SaveFileRequest request;
  request.defaultExtension = "bmp";
  // The extension is added only when the last path component has none: a dot in a folder name does
  // not count, and an existing extension of another kind or case is kept.
  const std::pair<const char*, const char*> answers[] = {
      {"/tmp/picture", "/tmp/picture.bmp"},
      {"/tmp/x.jpg", "/tmp/x.jpg"},
      {"/tmp/folder.d/picture", "/tmp/folder.d/picture.bmp"},
      {"picture.PCX", "picture.PCX"},
      {"picture", "picture.bmp"},
  };
  for (const auto& [typed, chosen] : answers) {
    host.expectSaveDialog(typed);
    EXPECT_EQ(host.saveFileName(request), chosen) << typed;
  }
  // With no default extension, the typed name comes back unchanged.
  request.defaultExtension.clear();
  host.expectSaveDialog("/tmp/picture");
  EXPECT_EQ(host.saveFileName(request), "/tmp/picture");
  EXPECT_EQ(failures, std::vector<std::string>{});
}

TEST_F(ScriptedHostTest, MenuChecksEditControlCursorCaptureAndBitmaps) {
  // The menu holds one popup with two commands and a separator between them.
  host.setMenu({platform::MenuItem::popup(
      " Processing", {platform::MenuItem::command(40006, " Recognition"), platform::MenuItem::separator(),
                      platform::MenuItem::command(40032, " Unfixed Number of Whole Pulses Tuples ")})});
  // The bitmap loader answers every id except 109 with a 144 by 32 grey surface.
  host.setBitmaps([](int id) -> std::optional<platform::Surface> {
    if (id == 109) return std::nullopt;
    return platform::Surface(144, 32, rgb(192, 192, 192));
  });
  ASSERT_TRUE(host.create());
  // checkMenuItem returns the previous check state: false the first time, true on the second call.
  EXPECT_FALSE(host.checkMenuItem(40006, true));
  EXPECT_TRUE(host.checkMenuItem(40006, true));
  EXPECT_TRUE(host.isMenuItemChecked(40006));
  EXPECT_FALSE(host.isMenuItemChecked(40032));

  // The edit is created with an empty place and moved afterwards; host.edit finds it again by id
  // 225.
  platform::EditControl* edit = host.createEdit(225, "Tmin Text", Rect{});
  ASSERT_NE(edit, nullptr);
  edit->move(Rect{100, 20, 140, 36});
  edit->setText(std::string(120, '1'));
  EXPECT_EQ(host.edit(225)->place(), (Rect{100, 20, 140, 36}));
  // The text is cut to 99 characters, leaving room for a terminator in 100.
  EXPECT_EQ(edit->text().size(), 99u);

  // setCursor returns the cursor it replaces, and the first one is the arrow.
  EXPECT_EQ(host.setCursor(platform::Cursor::kSizeVertical), platform::Cursor::kArrow);
  EXPECT_EQ(host.setCursor(platform::Cursor::kArrow), platform::Cursor::kSizeVertical);
  host.setCapture();
  EXPECT_TRUE(host.hasCapture());
  host.releaseCapture();
  EXPECT_FALSE(host.hasCapture());

  EXPECT_EQ(host.loadBitmap(109), std::nullopt);
  ASSERT_TRUE(host.loadBitmap(103).has_value());
  EXPECT_EQ(host.loadBitmap(103)->size(), (platform::Size{144, 32}));
}

TEST(DialogUnits, ConvertWithBaseUnitsSixByThirteen) {
  // Left and top convert on their own, x by 6 / 4 and y by 13 / 8: 148 gives 222 and 122 gives
  // 198. Width and height convert separately and are then added: 50 gives 75, so right is 297, and
  // 14 gives 22 after truncation, so bottom is 220 rather than the 221 that converting 136 would
  // give.
  EXPECT_EQ(platform::dialogUnitsToPixels({148, 122, 50, 14}), (Rect{222, 198, 297, 220}));
  // 209 * 6 / 4 = 313.5 truncates to 313, and 168 * 13 / 8 = 273 exactly.
  EXPECT_EQ(platform::dialogUnitsToPixels({0, 0, 209, 168}), (Rect{0, 0, 313, 273}));
}

TEST(DialogUnits, TextLimitCountsCharactersNotBytes) {
  // The limit includes the terminator, so a limit of 3 keeps two characters and a limit of 0 keeps
  // none.
  EXPECT_EQ(platform::truncateToLimit("abc", 3), "ab");
  // A limit of 4 keeps three Cyrillic letters, even though in UTF-8 they take six bytes.
  EXPECT_EQ(platform::truncateToLimit("Отладка", 4), "Отл");
  EXPECT_EQ(platform::truncateToLimit("abc", 100), "abc");
  EXPECT_EQ(platform::truncateToLimit("abc", 0), "");
}

}  // namespace
