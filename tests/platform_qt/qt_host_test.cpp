// The Qt host on the offscreen platform: a small window procedure paints, and the surface is checked.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFontInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/message_box.h"
#include "platform/qt/qt_font_engine.h"
#include "platform/qt/qt_host.h"
#include "tests/support/qt_wait.h"

namespace {

using platform::Message;
using platform::Point;
using platform::Rect;
using platform::rgb;
using platform::Window;

// The three colours tell apart who wrote a pixel: red is the square of a whole-window paint, grey
// is the text cell's background, and blue marks the top-left corner of a partial paint's clip.
constexpr platform::Color kRed = rgb(255, 0, 0);
constexpr platform::Color kGrey = rgb(163, 163, 163);
constexpr platform::Color kBlue = rgb(0, 0, 255);

using testing_support::waitFor;

// Finds the host's frame through the application's top-level widgets and returns the first visible
// QMainWindow. It returns null when none is shown, as after a refused creation, so callers that
// dereference it straight away rely on the fixture having shown the frame.
QMainWindow* mainFrame() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* frame = qobject_cast<QMainWindow*>(widget); frame != nullptr && frame->isVisible())
      return frame;
  }
  return nullptr;
}

// A paint of the whole window draws a red square and a grey text cell; a paint of a part puts a blue
// pixel at its clip's top-left.
struct Procedure {
  // Counts every kPaint the procedure handles. SetUp stores the count at start in paintsAtStart,
  // so tests measure only the paints they cause.
  int paints = 0;
  // Holds the clip bounds of each paint in order; back() is the latest paint's clip.
  std::vector<Rect> clips;
  // Logs create, command, mouse-down and destroy messages as text; tests compare its front, back
  // or tail.
  std::vector<std::string> trace;
  // Holds the text metrics read during the most recent whole-window paint; partial paints leave it
  // unchanged.
  platform::TextMetrics metrics;
  // Runs after the command is traced and inside the command message, so a test can invalidate,
  // post events or paint while the window is busy.
  std::function<void(Window&, int)> command;
  // Runs in every paint after the drawing, before endPaint.
  std::function<void(Window&, platform::DeviceContext&)> afterDrawing;

  // The lambda captures this, so the Procedure must outlive the host window. In the fixture, proc
  // is declared before host and TearDown resets host first.
  platform::WindowProcedure procedure() {
    return [this](Window& window, const Message& m) -> std::intptr_t {
      switch (m.type) {
        case Message::Type::kCreate:
          trace.push_back("create");
          return 0;
        case Message::Type::kPaint: {
          platform::DeviceContext dc = window.beginPaint();
          clips.push_back(dc.clip().bounds());
          ++paints;
          // A clip equal to the client rectangle is taken as a whole-window paint; any smaller
          // clip takes the blue-pixel branch. For example, invalidating {20,20,60,60} and
          // {100,100,110,110} gives the clip {20,20,110,110}, which is not whole.
          if (dc.clip().bounds() == window.clientRect()) {
            // Rect right and bottom are exclusive: the first test finds (29,29) red and (30,30)
            // white, so this fills a 20 by 20 block.
            dc.fillRect(Rect{10, 10, 30, 30}, platform::Brush::solid(kRed));
            dc.setBackgroundColor(kGrey);
            dc.textOut(Point{40, 10}, "Velmaric");
            // Read while the window font is selected; the first test expects a height of 13 and no
            // external leading.
            metrics = dc.textMetrics();
          } else {
            const Rect b = dc.clip().bounds();
            dc.setPixel(Point{b.left, b.top}, kBlue);
          }
          // Runs with the device context still open, so a hook can open a box mid-paint or draw
          // again before endPaint.
          if (afterDrawing) afterDrawing(window, dc);
          window.endPaint(dc);
          return 0;
        }
        case Message::Type::kCommand:
          trace.push_back("command " + std::to_string(m.command));
          if (command) command(window, m.command);
          return 0;
        case Message::Type::kMouseDown:
          trace.push_back("down " + std::to_string(m.point.x) + "," + std::to_string(m.point.y));
          return 0;
        case Message::Type::kDestroy:
          trace.push_back("destroy");
          // Destroy ends the host's run with code 0, which the close test reads back through
          // quitRequested and exitCode.
          window.quit(0);
          return 0;
        default:
          // Anything unhandled, resizes included, goes to the window's own default handling, and
          // its result is passed back.
          return window.defaultProcedure(m);
      }
    };
  }
};

// The labels keep their leading and trailing spaces, because the menu tests compare action texts
// verbatim. The numbers are the command ids that checkMenuItem and the traced "command" entries
// use.
platform::MenuTree testMenu() {
  using platform::MenuItem;
  return {MenuItem::popup(" File", {MenuItem::command(40002, " New pulses... "), MenuItem::separator(),
                                    MenuItem::command(40004, " Exit")}),
          MenuItem::popup(" Processing", {MenuItem::command(40006, " Recognition")})};
}

class QtHostTest : public testing::Test {
 protected:
  // The procedure and menu must be in setup before the host is built, since the host takes setup
  // in its constructor.
  void SetUp() override {
    setup.procedure = proc.procedure();
    setup.menu = testMenu();
    host = std::make_unique<platform::qt::QtHostWindow>(setup);
    // A failed ASSERT in SetUp stops the test body from running, so the tests can assume the
    // window exists.
    ASSERT_TRUE(host->create());
    // Showing the window maximised resizes it once more; wait for the paint at its final size.
    ASSERT_TRUE(waitFor([&] {
      // Done only when the frame is visible, at least one paint has run, the client rect matches
      // the central widget's size, and the last paint covered that whole rect. Without the size
      // check, a paint from before maximising would count.
      QMainWindow* frame = mainFrame();
      return frame != nullptr && proc.paints >= 1 &&
             host->window().clientRect() ==
                 (Rect{0, 0, frame->centralWidget()->width(), frame->centralWidget()->height()}) &&
             proc.clips.back() == host->window().clientRect();
    }));
    // Drains remaining events so that paintsAtStart does not include a late paint.
    QApplication::processEvents();
    paintsAtStart = proc.paints;
  }
  // Destroys the host window while proc, which its procedure captures, is still alive.
  void TearDown() override { host.reset(); }

  Procedure proc;
  platform::qt::MainWindowSetup setup;
  std::unique_ptr<platform::qt::QtHostWindow> host;
  int paintsAtStart = 0;
};

TEST_F(QtHostTest, FirstPaintDrawsIntoTheSurfaceWithTheWindowFont) {
  Window& window = host->window();
  const platform::Surface& s = window.surface();
  EXPECT_EQ(proc.clips.back(), window.clientRect());
  EXPECT_EQ(s.pixel(10, 10), kRed);
  EXPECT_EQ(s.pixel(29, 29), kRed);
  EXPECT_EQ(s.pixel(30, 30), platform::kWhite);
  EXPECT_EQ(proc.trace.front(), "create");

  EXPECT_EQ(proc.metrics.height, 13);
  EXPECT_EQ(proc.metrics.externalLeading, 0);
  // A 13-pixel cell drawn at y=10 ends on row 10+13-1 = 22. The scan below therefore covers rows
  // 10 to 22, and row 23 must be white.
  EXPECT_EQ(proc.metrics.height + proc.metrics.externalLeading - 1, 12);
  EXPECT_GT(proc.metrics.aveCharWidth, 0);

  // The opaque text cell: grey where no glyph is, one-bit black ink inside, nothing outside the cell.
  const int width = window.fontEngine().extent(platform::windowFont(), "Velmaric").width;
  int ink = 0;
  int other = 0;
  // Every pixel in the cell must be either black ink or grey background; any third colour counts
  // as other.
  for (int y = 10; y < 23; ++y) {
    for (int x = 40; x < 40 + width; ++x) {
      const platform::Color c = s.pixel(x, y);
      if (c == platform::kBlack) ++ink;
      if (c != platform::kBlack && c != kGrey) ++other;
    }
  }
  // More than 20 black pixels shows that glyphs were drawn and not only the background filled.
  EXPECT_GT(ink, 20);
  EXPECT_EQ(other, 0);  // no antialiasing
  EXPECT_EQ(s.pixel(40, 10), kGrey);
  // The first column right of the cell and the first row below it are still white, so the opaque
  // background stops at the cell.
  EXPECT_EQ(s.pixel(40 + width, 10), platform::kWhite);
  EXPECT_EQ(s.pixel(40, 23), platform::kWhite);
}

TEST(QtFonts, WindowFontIsDejaVuSansAndSymbolMapsToTheUrwSymbolFont) {
  // This test needs no window: a standalone font engine answers the metrics and toolkit-font
  // queries.
  platform::qt::QtFontEngine fonts;
  const platform::TextMetrics window = fonts.metrics(platform::windowFont());
  EXPECT_EQ(window.height, 13);
  EXPECT_EQ(window.aveCharWidth, 6);
  EXPECT_EQ(QFontInfo(fonts.toolkitFont(platform::windowFont())).family(), "DejaVu Sans");
  // The statistics view asks for cell heights and reads back the height it got.
  const platform::Font symbol{"Symbol", 23, 408};
  // Requested heights of 23 and 26 come back exactly, because the callers read back the height
  // they asked for.
  EXPECT_EQ(fonts.metrics(symbol).height, 23);
  EXPECT_EQ(fonts.metrics(platform::Font{"Symbol", 26, 408}).height, 26);
  EXPECT_TRUE(QFontInfo(fonts.toolkitFont(symbol)).family().startsWith("Standard Symbols PS"));
  // The toolkit font for Symbol is built with antialiasing off, matching the one-bit ink the first
  // test expects.
  EXPECT_TRUE(fonts.toolkitFont(symbol).styleStrategy() & QFont::NoAntialias);
}

TEST_F(QtHostTest, TheFrameIsTheMaximisedVelmaricWindowWithItsMenuBar) {
  QMainWindow* frame = mainFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->windowTitle(), "Velmaric");
  EXPECT_TRUE(frame->windowState() & Qt::WindowMaximized);
  // A ratio of 1 means surface pixels and widget pixels coincide, which the pixel checks in the
  // other tests rely on.
  EXPECT_EQ(frame->devicePixelRatio(), 1.0);
  const QList<QAction*> popups = frame->menuBar()->actions();
  ASSERT_EQ(popups.size(), 2);
  EXPECT_EQ(popups[0]->text(), " File");
  ASSERT_NE(popups[0]->menu(), nullptr);
  const QList<QAction*> items = popups[0]->menu()->actions();
  ASSERT_EQ(items.size(), 3);
  EXPECT_EQ(items[0]->text(), " New pulses... ");
  EXPECT_TRUE(items[1]->isSeparator());

  Window& window = host->window();
  // checkMenuItem returns the item's previous state: false here because the item was unchecked,
  // and true further on when a checked item is cleared.
  EXPECT_FALSE(window.checkMenuItem(40006, true));
  EXPECT_TRUE(popups[1]->menu()->actions()[0]->isChecked());
  // Choosing an item sends its command once the menu has closed, and leaves the check mark alone.
  popups[1]->menu()->actions()[0]->trigger();
  // Waited for, because the command is not delivered inside trigger() but after the menu has
  // closed.
  EXPECT_TRUE(waitFor([&] { return proc.trace.back() == "command 40006"; }));
  EXPECT_TRUE(window.isMenuItemChecked(40006));
  EXPECT_TRUE(popups[1]->menu()->actions()[0]->isChecked());
}

TEST_F(QtHostTest, OnlyCheckedItemsShowACheckIndicator) {
  // The toolkit's style draws an empty box beside every checkable item; an item without a check mark must
  // look like a plain item.
  QMainWindow* frame = mainFrame();
  ASSERT_NE(frame, nullptr);
  const QList<QAction*> popups = frame->menuBar()->actions();
  ASSERT_EQ(popups.size(), 2);
  QAction* newPulses = popups[0]->menu()->actions()[0];
  QAction* exit = popups[0]->menu()->actions()[2];
  QAction* recognition = popups[1]->menu()->actions()[0];
  // At start no item is checkable, so the style draws no empty indicator box beside any of them.
  for (QAction* action : {newPulses, exit, recognition}) {
    EXPECT_FALSE(action->isCheckable()) << action->text().toStdString();
    EXPECT_FALSE(action->isChecked()) << action->text().toStdString();
  }
  Window& window = host->window();
  window.checkMenuItem(40006, true);
  // Checking an item makes it checkable as well, and clearing it at the next step makes it
  // uncheckable again, so the mark and the box appear only together.
  EXPECT_TRUE(recognition->isCheckable());
  EXPECT_TRUE(recognition->isChecked());
  EXPECT_FALSE(newPulses->isCheckable());
  EXPECT_TRUE(window.checkMenuItem(40006, false));
  EXPECT_FALSE(recognition->isCheckable());
  EXPECT_FALSE(recognition->isChecked());
  EXPECT_FALSE(window.isMenuItemChecked(40006));
  // Choosing an unchecked item sends its command and still shows no mark.
  recognition->trigger();
  EXPECT_TRUE(waitFor([&] { return proc.trace.back() == "command 40006"; }));
  EXPECT_FALSE(recognition->isChecked());
  EXPECT_FALSE(recognition->isCheckable());
}

TEST_F(QtHostTest, ToolkitExposuresOnlyReshowTheSurfaceAndInvalidationsPaintLater) {
  QMainWindow* frame = mainFrame();
  ASSERT_NE(frame, nullptr);
  // Forces a toolkit exposure of the view. The paint count stays the same because the host reshows
  // its surface without calling the procedure.
  frame->centralWidget()->repaint();
  QApplication::processEvents();
  EXPECT_EQ(proc.paints, paintsAtStart);

  Window& window = host->window();
  proc.command = [](Window& w, int) {
    w.invalidate(Rect{20, 20, 60, 60}, false);
    w.invalidate(Rect{100, 100, 110, 110}, true);
  };
  // The command runs the procedure at once. The two invalidations inside it only record areas, so
  // no paint happens before sendCommand returns.
  window.sendCommand(7);
  EXPECT_EQ(proc.paints, paintsAtStart);  // not inside the message
  ASSERT_TRUE(waitFor([&] { return proc.paints == paintsAtStart + 1; }));
  // Both invalidated areas merge into one paint whose clip is their bounding box, {20,20,110,110}.
  EXPECT_EQ(proc.clips.back(), (Rect{20, 20, 110, 110}));
  const platform::Surface& s = window.surface();
  EXPECT_EQ(s.pixel(20, 20), kBlue);
  // Red survives at (25,25) inside the new clip because the partial branch draws only one pixel
  // over what the start-up paint left.
  EXPECT_EQ(s.pixel(25, 25), kRed);  // drawn over the old picture
}

TEST_F(QtHostTest, MousePressesArriveAndADoubleClickIsAPlainPress) {
  QWidget* view = mainFrame()->centralWidget();
  // Mouse tracking is on, so the view receives moves without a button held.
  EXPECT_TRUE(view->hasMouseTracking());
  const QPointF at(12, 34);
  QMouseEvent press(QEvent::MouseButtonPress, at, view->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QMouseEvent twice(QEvent::MouseButtonDblClick, at, view->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  // sendEvent delivers synchronously, so both presses are in the trace when it returns.
  QApplication::sendEvent(view, &press);
  QApplication::sendEvent(view, &twice);
  // Takes the last two trace entries. A double click must appear as a second plain press at the
  // same point.
  const std::vector<std::string> downs(proc.trace.end() - 2, proc.trace.end());
  EXPECT_EQ(downs, (std::vector<std::string>{"down 12,34", "down 12,34"}));
}

platform::DialogTemplate numberTemplate() {
  using platform::ControlKind;
  platform::DialogTemplate t;
  t.id = 107;
  t.title = "List of Required Etalons";
  // The template's sizes are not pixels: this 137 by 95 place becomes a 205 by 154 dialog, as the
  // check inside the timer expects.
  t.place = {0, 0, 137, 95};
  t.controls = {
      {ControlKind::kDefaultButton, platform::kIdOk, "OK", {15, 71, 50, 14}, platform::kStyleTabStop},
      {ControlKind::kButton, platform::kIdCancel, "Cancel", {71, 71, 50, 14}, platform::kStyleTabStop},
      {ControlKind::kLabel, platform::kNoControlId, "Number of Required Etalons", {13, 16, 86, 8}, 0},
      {ControlKind::kEdit, 1014, "", {101, 15, 21, 12}, platform::kStyleTabStop | platform::kStyleBorder},
  };
  return t;
}

TEST_F(QtHostTest, DialogFromTemplateAnswersOkAndEscapeRunsTheCancelLogic) {
  std::vector<std::string> seen;
  const platform::DialogProcedure procedure = [&](platform::Dialog& d, const platform::DialogMessage& m) {
    if (m.type == platform::DialogMessage::Type::kInit) {
      d.setItemText(1014, "20");
      return true;
    }
    if (m.id == platform::kIdOk) seen.push_back("ok " + d.itemText(1014));
    if (m.id == platform::kIdCancel) seen.push_back("cancel");
    // Both buttons end the dialog with 1, so runDialog returns 1 for either answer and only the
    // seen log tells them apart.
    if (m.id == platform::kIdOk || m.id == platform::kIdCancel) d.end(1);
    return true;
  };
  // Type into the edit and press OK.
  QTimer::singleShot(50, [] {
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "List of Required Etalons");
    EXPECT_EQ(dialog->size(), QSize(205, 154));
    auto* edit = dialog->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), "20");
    EXPECT_EQ(edit->geometry(), QRect(151, 24, 31, 19));
    // Types 120 characters. The OK handler is expected to read back only 99 of them, so the edit
    // limits its length.
    edit->setText(QString(120, QLatin1Char('5')));
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
      if (button->text() == "OK") button->click();
    }
  });
  // runDialog returns the value the procedure passed to end().
  EXPECT_EQ(host->window().runDialog(numberTemplate(), procedure), 1);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], "ok " + std::string(99, '5'));

  QTimer::singleShot(50, [] {
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Escape must run the same cancel path as the Cancel button, that is, send kIdCancel to the
    // procedure, and not just close the dialog.
    QApplication::sendEvent(dialog, &escape);
  });
  EXPECT_EQ(host->window().runDialog(numberTemplate(), procedure), 1);
  EXPECT_EQ(seen.back(), "cancel");
}

platform::DialogTemplate radioTemplate() {
  using platform::ControlKind;
  platform::DialogTemplate t;
  t.id = 112;
  t.title = "Drawing settings";
  t.place = {0, 0, 175, 122};
  t.controls = {
      {ControlKind::kDefaultButton, platform::kIdOk, "OK", {118, 80, 50, 14}, platform::kStyleTabStop},
      {ControlKind::kButton, platform::kIdCancel, "Cancel", {118, 101, 50, 14}, platform::kStyleTabStop},
      {ControlKind::kCheckBox, 1023, "highlight detected pulses", {13, 87, 90, 10}, platform::kStyleTabStop},
      {ControlKind::kGroupBox,
       platform::kNoControlId,
       " Highlight detected tuples ",
       {7, 2, 102, 52},
       platform::kStyleGroup | platform::kStyleTabStop},
      {ControlKind::kRadioButton, 1025, "dotted frame", {13, 14, 54, 10}, 0},
      {ControlKind::kRadioButton, 1026, "coloured background", {13, 26, 80, 10}, 0},
      {ControlKind::kRadioButton, 1027, "none", {13, 38, 31, 10}, 0},
  };
  return t;
}

// Returns the first button whose text matches exactly, or null. Callers in the radio test
// dereference the result directly.
QAbstractButton* buttonNamed(QWidget* dialog, const QString& text) {
  for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
    if (button->text() == text) return button;
  }
  return nullptr;
}

TEST_F(QtHostTest, DialogRadioButtonsExcludeOneAnotherAndEnterPressesTheDefaultButton) {
  std::vector<int> commands;
  std::vector<bool> atOk;
  const platform::DialogProcedure procedure = [&](platform::Dialog& d, const platform::DialogMessage& m) {
    if (m.type == platform::DialogMessage::Type::kInit) {
      // Init checks the middle radio button; picking another later must clear it.
      d.setChecked(1026, true);
      return true;
    }
    commands.push_back(m.id);
    if (m.id == platform::kIdOk) {
      atOk = {d.isChecked(1023), d.isChecked(1025), d.isChecked(1026), d.isChecked(1027)};
      d.end(1);
    }
    return true;
  };
  QTimer::singleShot(50, [] {
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(buttonNamed(dialog, "coloured background")->isChecked());
    // Each click sends a command even when the button is already checked, so the clicks on "none"
    // give 1027 twice.
    buttonNamed(dialog, "none")->click();
    buttonNamed(dialog, "none")->click();  // a second click leaves it checked
    buttonNamed(dialog, "highlight detected pulses")->click();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Return goes to the dialog and presses the default button, which sends kIdOk.
    QApplication::sendEvent(dialog, &enter);
  });
  EXPECT_EQ(host->window().runDialog(radioTemplate(), procedure), 1);
  EXPECT_EQ(commands, (std::vector<int>{1027, 1027, 1023, platform::kIdOk}));
  // Read at OK: the checkbox is on, "none" is on, and "coloured background" was cleared by the
  // click on "none", although the procedure never unchecked it.
  EXPECT_EQ(atOk, (std::vector<bool>{true, false, false, true}));
}

TEST_F(QtHostTest, EditControlCursorAndCapture) {
  Window& window = host->window();
  // Created with an empty rect and placed later by move, as the panel does.
  platform::EditControl* edit = window.createEdit(225, "Tmin Text", Rect{0, 0, 0, 0});
  ASSERT_NE(edit, nullptr);
  edit->move(Rect{100, 50, 160, 70});
  auto* line = mainFrame()->centralWidget()->findChild<QLineEdit*>();
  ASSERT_NE(line, nullptr);
  // The edit's geometry is its Rect's left, top, right minus left and bottom minus top:
  // {100,50,160,70} becomes 60 by 20 at (100,50).
  EXPECT_EQ(line->geometry(), QRect(100, 50, 60, 20));
  EXPECT_EQ(line->text(), "Tmin Text");
  line->setText("57");
  // edit->text() reads what the line edit holds now, with no message in between.
  EXPECT_EQ(edit->text(), "57");

  // setCursor returns the cursor it replaces: the arrow at first, then the size cursor at the next
  // call.
  EXPECT_EQ(window.setCursor(platform::Cursor::kSizeVertical), platform::Cursor::kArrow);
  EXPECT_EQ(mainFrame()->centralWidget()->cursor().shape(), Qt::SizeVerCursor);
  EXPECT_EQ(window.setCursor(platform::Cursor::kArrow), platform::Cursor::kSizeVertical);
  window.setCapture();
  EXPECT_TRUE(window.hasCapture());
  window.releaseCapture();
  EXPECT_FALSE(window.hasCapture());
}

// The application's override cursor, if one is in force.
std::optional<Qt::CursorShape> overrideShape() {
  // QGuiApplication keeps a stack of override cursors; this reads only the top one.
  const QCursor* cursor = QGuiApplication::overrideCursor();
  if (cursor == nullptr) return std::nullopt;
  return cursor->shape();
}

// The wait cursor is the whole application's while the window is busy, whichever widget the pointer is
// over; a box or a dialog opened meanwhile shows the arrow while it is up, and once the wait ends the view's
// own cursor is in force again.
TEST_F(QtHostTest, TheWaitCursorIsTheApplicationsAndABoxOpenedMeanwhileShowsTheArrow) {
  Window& window = host->window();
  // Starts from the size cursor so the wait cursor's return value can be checked against it.
  window.setCursor(platform::Cursor::kSizeVertical);
  ASSERT_EQ(overrideShape(), std::nullopt);
  EXPECT_EQ(window.setCursor(platform::Cursor::kWait), platform::Cursor::kSizeVertical);
  EXPECT_EQ(overrideShape(), Qt::WaitCursor);

  const platform::DialogProcedure endOnCancel = [](platform::Dialog& d, const platform::DialogMessage& m) {
    if (m.id == platform::kIdCancel) d.end(1);
    return true;
  };
  const std::vector<std::pair<const char*, std::function<void()>>> opens = {
      {"message box", [&] { window.messageBox("Not enough memory", nullptr, platform::kMessageOk); }},
      {"dialog", [&] { window.runDialog(numberTemplate(), endOnCancel); }},
  };
  for (const auto& [name, open] : opens) {
    std::optional<Qt::CursorShape> whileUp;
    // Runs inside the box's modal loop: it records the override cursor while the box is up, then
    // closes the box with Escape.
    QTimer::singleShot(50, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal == nullptr) return;
      whileUp = overrideShape();
      QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(modal, &escape);
    });
    open();
    EXPECT_EQ(whileUp, Qt::ArrowCursor) << name;
    // After the box closes, the wait cursor is the application's again, because the window is
    // still busy.
    EXPECT_EQ(overrideShape(), Qt::WaitCursor) << name;
  }

  // Any cursor other than wait removes the override, and the view shows its own cursor again.
  EXPECT_EQ(window.setCursor(platform::Cursor::kSizeVertical), platform::Cursor::kWait);
  EXPECT_EQ(overrideShape(), std::nullopt);
  EXPECT_EQ(mainFrame()->centralWidget()->cursor().shape(), Qt::SizeVerCursor);
}

// A window that goes while busy takes its wait cursor with it.
TEST_F(QtHostTest, AWindowDestroyedWhileBusyLeavesNoWaitCursor) {
  host->window().setCursor(platform::Cursor::kWait);
  ASSERT_EQ(overrideShape(), Qt::WaitCursor);
  // Destroying the host while busy must pop the override the wait cursor pushed.
  host.reset();
  EXPECT_EQ(overrideShape(), std::nullopt);
}

// The edit of zero size, as the window makes it and as the panel leaves it, takes no keyboard: Tab passes
// it by and keys typed meanwhile do not reach it.
TEST_F(QtHostTest, EditControlOutOfSightTakesNoKeyboard) {
  Window& window = host->window();
  platform::EditControl* edit = window.createEdit(225, "Tmin Text", Rect{0, 0, 0, 0});
  ASSERT_NE(edit, nullptr);
  auto* line = mainFrame()->centralWidget()->findChild<QLineEdit*>();
  ASSERT_NE(line, nullptr);
  const auto typeTabAndDigit = [&] {
    mainFrame()->activateWindow();
    mainFrame()->centralWidget()->setFocus();
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(mainFrame()->centralWidget(), &tab);
    // If no widget has focus after Tab, the digit goes to the frame, so the test still checks that
    // the edit did not get it.
    QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : mainFrame();
    QKeyEvent digit(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, "5");
    QApplication::sendEvent(target, &digit);
    QApplication::processEvents();
  };
  // Two ways out of sight: zero size at the origin, and zero size far down.
  for (const Rect& away : {Rect{0, 0, 0, 0}, Rect{0, 1000, 0, 1000}}) {
    edit->move(away);
    EXPECT_FALSE(line->isVisible());
    typeTabAndDigit();
    EXPECT_FALSE(line->hasFocus());
    EXPECT_EQ(edit->text(), "Tmin Text");
  }
  // Giving the edit a real size shows it again, and typing reaches it normally.
  edit->move(Rect{100, 50, 160, 70});
  EXPECT_TRUE(line->isVisible());
  line->setFocus();
  QKeyEvent digit(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, "5");
  QApplication::sendEvent(line, &digit);
  EXPECT_EQ(edit->text(), "Tmin Text5");
}

TEST_F(QtHostTest, MessageBoxesGoToTheToolkitAndPaintsGoOnMeanwhile) {
  Window& window = host->window();
  // A pending invalidation before the box opens; the box's loop should paint it.
  window.invalidate(Rect{200, 200, 210, 210}, true);
  std::string shown;
  QTimer::singleShot(100, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    shown = (box->windowTitle() + "|" + box->text()).toStdString();
    box->accept();
  });
  // With no caption, the box's title is empty, which is why the recorded text starts with the
  // separator.
  EXPECT_EQ(platform::messageBox(&window, "Нет памяти для ppDw!", nullptr), platform::kAnswerOk);
  EXPECT_EQ(shown, "|Нет памяти для ppDw!");
  // Exactly one paint during the box: the pending rectangle, with no repeat.
  EXPECT_EQ(proc.paints, paintsAtStart + 1);  // the box's own loop painted the pending rectangle
}

// A long run holds the window in one command: a click, a key and a close request wait in the toolkit's
// queue. Letting the window paint runs the pending paint and drops them: none reaches the procedure then
// or after the run.
TEST_F(QtHostTest, WhileBusyOnlyThePaintReachesTheProcedureAndTheQueuedRequestsAreDropped) {
  Window& window = host->window();
  QMainWindow* frame = mainFrame();
  QWidget* view = frame->centralWidget();
  int paintsWhileBusy = 0;
  // Everything here happens inside one command. The posted click, key and close sit in the
  // toolkit's queue when paintWhileBusy runs.
  proc.command = [&](Window& w, int) {
    w.invalidate(Rect{50, 50, 60, 60}, true);
    const QPointF at(12, 34);
    QCoreApplication::postEvent(view, new QMouseEvent(QEvent::MouseButtonPress, at, view->mapToGlobal(at),
                                                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(view, new QKeyEvent(QEvent::KeyPress, Qt::Key_N, Qt::NoModifier, "n"));
    QCoreApplication::postEvent(frame, new QCloseEvent);
    w.paintWhileBusy();
    // Measured inside the command, so it counts only the paint that paintWhileBusy ran.
    paintsWhileBusy = proc.paints - paintsAtStart;
  };
  const std::size_t traced = proc.trace.size();
  window.sendCommand(7);
  // Lets the queue run after the command returns; any event not dropped would reach the procedure
  // now.
  testing_support::settle(300);
  EXPECT_EQ(paintsWhileBusy, 1);
  EXPECT_EQ(proc.paints, paintsAtStart + 1);
  EXPECT_EQ(proc.clips.back(), (Rect{50, 50, 60, 60}));
  // Only the command itself appears in the trace; the click, key and close left no entry.
  EXPECT_EQ(
      std::vector<std::string>(proc.trace.begin() + static_cast<std::ptrdiff_t>(traced), proc.trace.end()),
      (std::vector<std::string>{"command 7"}));
  // The posted close did not end the run, and the frame stays shown.
  EXPECT_FALSE(host->quitRequested());
  EXPECT_TRUE(frame->isVisible());
}

// A box that a paint opens while the window is busy is a window of its own: its keys still reach it.
TEST_F(QtHostTest, ABoxOpenedByABusyPaintStillTakesItsKeys) {
  Window& window = host->window();
  bool answeredByKey = false;
  proc.afterDrawing = [&](Window& w, platform::DeviceContext&) {
    // Cleared first so that only one paint opens the box; a paint during the box will not open
    // another.
    proc.afterDrawing = nullptr;
    // Posts Escape to the box after 100 ms, the way a user key would arrive.
    QTimer::singleShot(100, [] {
      QWidget* box = QApplication::activeModalWidget();
      if (box != nullptr)
        QCoreApplication::postEvent(box, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    });
    // Should the key be lost, the box is closed anyway, late, so that the suite goes on.
    QTimer::singleShot(3000, [] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->accept();
    });
    QElapsedTimer open;
    open.start();
    platform::messageBox(&w, "Нет памяти для ppDw!", nullptr);
    // Under 2500 ms means the Escape closed the box and not the 3000 ms fallback.
    answeredByKey = open.elapsed() < 2500;
  };
  proc.command = [](Window& w, int) {
    w.invalidate(Rect{50, 50, 60, 60}, true);
    w.paintWhileBusy();
  };
  window.sendCommand(7);
  EXPECT_TRUE(answeredByKey);
  EXPECT_EQ(proc.paints, paintsAtStart + 1);
}

// Types the name into the open save dialog and accepts it; returns what the dialog showed.
std::string typeIntoSaveDialog(const QString& name) {
  auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
  if (dialog == nullptr) return "no dialog";
  // Records title, filters, the selected filter and the default suffix, joined by "|", for
  // comparison with one expected string.
  const std::string shown = (dialog->windowTitle() + "|" + dialog->nameFilters().join(";") + "|" +
                             dialog->selectedNameFilter() + "|" + dialog->defaultSuffix())
                                .toStdString();
  // Finds the dialog's name field by its object name and types the name into it.
  dialog->findChild<QLineEdit*>("fileNameEdit")->setText(name);
  // As the Save button: the dialog's own accept, reached through the public one of every dialog.
  static_cast<QDialog*>(dialog)->accept();
  return shown;
}

TEST_F(QtHostTest, SaveDialogAddsTheDefaultExtensionToATypedNameWithoutOne) {
  platform::SaveFileRequest request;
  request.title = "Snapshot File Name";
  request.filters = {{"Bitmap Files (*.bmp)", "*.bmp"}, {"PCX Files (*.pcx)", "*.pcx"}};
  request.defaultExtension = "bmp";
  // The process id keeps parallel runs from sharing a file name in the temp directory.
  const QString base =
      QDir::tempPath() + "/velmaric-save-" + QString::number(QCoreApplication::applicationPid());
  const std::pair<QString, std::string> cases[] = {
      {base, (base + ".bmp").toStdString()},
      {base + ".PCX", (base + ".PCX").toStdString()},
  };
  for (const auto& [typed, chosen] : cases) {
    std::string shown;
    // The init-capture copies the structured binding, since the lambda cannot capture the binding
    // itself.
    QTimer::singleShot(100, [&, typed = typed] { shown = typeIntoSaveDialog(typed); });
    EXPECT_EQ(host->window().saveFileName(request), chosen);
    EXPECT_EQ(shown, "Snapshot File Name|Bitmap Files (*.bmp);PCX Files (*.pcx)|Bitmap Files (*.bmp)|bmp");
  }
}

TEST_F(QtHostTest, ResizeMakesANewSurfaceAndRepaintsWhole) {
  QMainWindow* frame = mainFrame();
  // Leaves the maximised state so that resize() takes effect.
  frame->showNormal();
  frame->resize(500, 400);
  // Waits for both the new client width and a whole-window paint at that size.
  ASSERT_TRUE(waitFor([&] {
    return host->window().clientRect().right == frame->centralWidget()->width() &&
           proc.clips.back() == host->window().clientRect();
  }));
  EXPECT_EQ(host->window().surface().size(),
            (platform::Size{frame->centralWidget()->width(), frame->centralWidget()->height()}));
  // Erased and painted whole on the new surface.
  EXPECT_EQ(host->window().surface().pixel(10, 10), kRed);
  // White at (9,9) next to red at (10,10) shows the new surface was erased before the paint.
  EXPECT_EQ(host->window().surface().pixel(9, 9), platform::kWhite);
}

// Counts the queued calls that reach one object while it is on.
class QueuedCallCounter final : public QObject {
 public:
  explicit QueuedCallCounter(QObject* target) : target_(target) {
    // Filters events for the whole application, so it sees queued calls posted to the target from
    // anywhere.
    QApplication::instance()->installEventFilter(this);
  }
  ~QueuedCallCounter() override { QApplication::instance()->removeEventFilter(this); }
  QueuedCallCounter(const QueuedCallCounter&) = delete;
  QueuedCallCounter& operator=(const QueuedCallCounter&) = delete;
  // Counting happens only between setting on and clearing it, so events outside that window are
  // ignored.
  bool on = false;
  int count = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Counts queued slot calls only; returning false lets every event through unchanged.
    if (on && watched == target_ && event->type() == QEvent::MetaCall) ++count;
    return false;
  }

 private:
  QObject* target_;
};

// A paint opens a message box; while it is open the window shrinks and a part is invalidated. The paint
// then fills its whole old clip: on a replaced, smaller surface that would write past its end.
TEST_F(QtHostTest, AResizeDuringAPaintsMessageBoxWaitsForThePaintToEnd) {
  Window& window = host->window();
  QMainWindow* frame = mainFrame();
  QWidget* view = frame->centralWidget();
  const Rect before = window.clientRect();
  QueuedCallCounter queued(view);
  std::vector<Rect> clientsInBox;
  std::vector<platform::Size> surfacesAfterBox;
  platform::Surface finished;
  proc.afterDrawing = [&](Window& w, platform::DeviceContext& dc) {
    // Only the first paint after start opens the box. The paint that follows it runs normally.
    if (proc.paints != paintsAtStart + 1) return;
    // Runs inside the box's loop: it shrinks the frame, invalidates a small area, lets events
    // settle, then records the client rect and closes the box.
    QTimer::singleShot(50, [&] {
      queued.on = true;
      frame->showNormal();
      frame->resize(500, 400);
      // Waits up to 2000 ms for the view to become narrower than the old client width.
      testing_support::waitFor([&] { return view->width() < before.right; }, 2000);
      w.invalidate(Rect{5, 5, 8, 8}, false);
      testing_support::settle(200);
      clientsInBox.push_back(w.clientRect());
      queued.on = false;
      qobject_cast<QMessageBox*>(QApplication::activeModalWidget())->accept();
    });
    platform::messageBox(&w, "Not enough memory", nullptr);
    surfacesAfterBox.push_back(w.surface().size());
    // Fills the whole old client rect after the box. This is in bounds only if the surface was not
    // replaced during the box.
    dc.fillRect(before, platform::Brush::solid(kBlue));
    finished = w.surface();
  };
  window.invalidateAll(true);
  ASSERT_TRUE(waitFor([&] { return proc.paints == paintsAtStart + 2; }));
  testing_support::settle(200);

  // While the paint was open, the window still reported its old client rect.
  EXPECT_EQ(clientsInBox, (std::vector<Rect>{before}));
  // After the box the surface still has its old size, width right and height bottom of the old
  // rect.
  EXPECT_EQ(surfacesAfterBox, (std::vector<platform::Size>{platform::Size{before.right, before.bottom}}));
  EXPECT_EQ(finished.pixel(0, 0), kBlue);
  EXPECT_EQ(finished.pixel(before.right - 1, before.bottom - 1), kBlue);
  // Inside the box the waiting paint is asked for once, by the invalidation, and never asks again.
  EXPECT_EQ(queued.count, 1);
  // One paint follows, whole and erased, on the new surface.
  const Rect after{0, 0, view->width(), view->height()};
  EXPECT_NE(after, before);
  // Two paints in all: the one that opened the box, and one whole paint at the new size
  // afterwards.
  EXPECT_EQ(proc.paints, paintsAtStart + 2);
  EXPECT_EQ(proc.clips.back(), after);
  EXPECT_EQ(window.clientRect(), after);
  EXPECT_EQ(window.surface().pixel(10, 10), kRed);
  EXPECT_EQ(window.surface().pixel(9, 9), platform::kWhite);
}

TEST_F(QtHostTest, CloseDestroysTheWindowAndQuits) {
  // Closing the frame sends destroy, which quits with code 0.
  mainFrame()->close();
  ASSERT_TRUE(waitFor([&] { return host->quitRequested(); }));
  EXPECT_EQ(proc.trace.back(), "destroy");
  EXPECT_EQ(host->exitCode(), 0);
}

// A window that quit leaves the toolkit's loops alone: the next window's message box waits for its
// answer.
TEST_F(QtHostTest, AfterAWindowQuitsTheNextWindowsMessageBoxWaitsForItsAnswer) {
  mainFrame()->close();
  ASSERT_TRUE(waitFor([&] { return host->quitRequested(); }));
  testing_support::settle(100);
  // The first host is gone before the second is built, so only one frame is visible.
  host.reset();
  Procedure next;
  setup.procedure = next.procedure();
  host = std::make_unique<platform::qt::QtHostWindow>(setup);
  ASSERT_TRUE(host->create());
  std::string shown;
  QTimer::singleShot(100, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    shown = box->text().toStdString();
    // Answers No; the box must have waited for this click instead of returning at once.
    box->button(QMessageBox::No)->click();
  });
  EXPECT_EQ(host->window().messageBox("Save the series?", "Velmaric", platform::kMessageYesNo),
            platform::kAnswerNo);
  EXPECT_EQ(shown, "Save the series?");
}

TEST(QtHostCreation, RefusedCreationDestroysTheWindowAtOnce) {
  std::vector<std::string> trace;
  platform::qt::MainWindowSetup setup;
  setup.procedure = [&](Window&, const Message& m) -> std::intptr_t {
    // Refusing kCreate makes create() fail; the host must then send destroy at once and show no
    // frame.
    if (m.type == Message::Type::kCreate) return platform::kCreateFailed;
    if (m.type == Message::Type::kDestroy) trace.push_back("destroy");
    return 0;
  };
  platform::qt::QtHostWindow host(setup);
  EXPECT_FALSE(host.create());
  EXPECT_EQ(trace, (std::vector<std::string>{"destroy"}));
  EXPECT_EQ(mainFrame(), nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  // Google Test strips its own flags from argv before QApplication sees them.
  testing::InitGoogleTest(&argc, argv);
  // Uses the offscreen platform unless the environment already names one.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Called before the QApplication is constructed; the application object then lives for all
  // tests.
  platform::qt::prepareApplication();
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
