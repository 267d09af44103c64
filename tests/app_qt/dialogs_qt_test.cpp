// The settings dialogs on the Qt host with real widgets and fonts: every text fits the control the template
// gives it, and numbers are read and shown with a decimal point whatever locale the environment asks for.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/dialogs/dialogs.h"
#include "platform/qt/qt_host.h"
#include "resources/dialog_templates.h"
#include "tests/support/dialog_procedures.h"
#include "tests/support/dialog_tab_orders.h"
#include "tests/support/qt_program_setup.h"
#include "tests/support/qt_wait.h"

namespace {

using namespace resources;

// The procedure of each template, bound to the shell's records.
platform::DialogProcedure procedureOf(int id, platform::Window& window, app::Shell& shell) {
  return testing_support::dialogProcedureOf(id, window, shell.settings, shell.document.sequences,
                                            shell.document.required);
}

// The room a control's text needs in its widget, in pixels.
int neededWidth(const QWidget* widget) {
  if (const auto* box = qobject_cast<const QGroupBox*>(widget)) {
    return box->fontMetrics().horizontalAdvance(box->title());
  }
  if (const auto* button = qobject_cast<const QPushButton*>(widget)) {
    return button->fontMetrics().horizontalAdvance(button->text());
  }
  return widget->sizeHint().width();
}

// The template control a widget was built for: the one placed at the widget's top-left corner.
const platform::DialogControl* controlAt(const platform::DialogTemplate& dialog, QPoint topLeft) {
  for (const platform::DialogControl& control : dialog.controls) {
    const platform::Rect place = platform::dialogUnitsToPixels(control.place);
    if (place.left == topLeft.x() && place.top == topLeft.y()) return &control;
  }
  return nullptr;
}

class DialogsOnQt : public ::testing::Test {
 protected:
  void SetUp() override { startHost(); }
  void TearDown() override { closeHost(); }

  // The window gives back what its creation made. Its destruction asks the application to quit, which would
  // end every later dialog's loop at once; the application's own loop takes that request here (it clears it
  // when it returns).
  void closeHost() {
    if (!host) return;
    host->window().destroy();
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
    host.reset();
  }
  void startHost() {
    closeHost();
    host = std::make_unique<platform::qt::QtHostWindow>(testing_support::programSetup(shell, false));
    ASSERT_TRUE(host->create());
  }

  // Runs the template; inspect sees the open dialog and must close it.
  void runOpen(int id, const std::function<void(QWidget* dialog)>& inspect) {
    QTimer::singleShot(50, [inspect] {
      QWidget* dialog = QApplication::activeModalWidget();
      ASSERT_NE(dialog, nullptr);
      inspect(dialog);
    });
    platform::Window& window = host->window();
    window.runDialog(dialogTemplate(id), procedureOf(id, window, shell));
  }

  static void press(QWidget* dialog, const QString& text) {
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
      if (button->text() == text) button->click();
    }
  }

  app::Shell shell;
  std::unique_ptr<platform::qt::QtHostWindow> host;
};

TEST_F(DialogsOnQt, EveryTextFitsItsControlInEveryTemplate) {
  for (int id : dialogTemplateIds()) {
    SCOPED_TRACE(id);
    const platform::DialogTemplate& dialog = dialogTemplate(id);
    int checked = 0;
    runOpen(id, [&](QWidget* open) {
      for (QWidget* widget : open->findChildren<QWidget*>()) {
        const bool texted = qobject_cast<QLabel*>(widget) || qobject_cast<QAbstractButton*>(widget) ||
                            qobject_cast<QGroupBox*>(widget);
        if (!texted || widget->parentWidget() != open) continue;
        const platform::DialogControl* control = controlAt(dialog, widget->geometry().topLeft());
        ASSERT_NE(control, nullptr);
        const int room = platform::dialogUnitsToPixels(control->place).width();
        EXPECT_LE(neededWidth(widget), room) << '"' << control->text << "\" shown as \""
                                             << widget->property("text").toString().toStdString() << '"';
        ++checked;
      }
      press(open, "Cancel");
    });
    std::size_t texted = 0;
    for (const platform::DialogControl& control : dialog.controls)
      texted += control.kind != platform::ControlKind::kEdit;
    EXPECT_EQ(static_cast<std::size_t>(checked), texted);
  }
}

// The id of the field or button a widget was built for, kNoControlId for none.
int controlIdOf(const platform::DialogTemplate& dialog, const QWidget* widget) {
  for (const platform::DialogControl& control : dialog.controls) {
    const bool focusable =
        control.kind != platform::ControlKind::kLabel && control.kind != platform::ControlKind::kGroupBox;
    const platform::Rect place = platform::dialogUnitsToPixels(control.place);
    if (focusable && widget != nullptr && QPoint(place.left, place.top) == widget->geometry().topLeft()) {
      return control.id;
    }
  }
  return platform::kNoControlId;
}

TEST_F(DialogsOnQt, EveryDialogOpensOnItsFirstEditWithItsTextSelectedAndTabsInReadingOrder) {
  // The first edit, or the first control where no edit is enabled.
  const std::vector<std::pair<int, int>> firstFocus{
      {105, 1000}, {106, 1007}, {107, 1014}, {110, 1015}, {111, 1015}, {112, 1025}, {113, 1033}, {114, 1033},
  };
  for (const auto& [id, first] : firstFocus) {
    SCOPED_TRACE(id);
    const platform::DialogTemplate& dialog = dialogTemplate(id);
    std::vector<int> expected;  // the tab order without the disabled controls, from the first focus on
    for (std::size_t i : platform::tabOrder(dialog)) {
      if ((dialog.controls[i].style & platform::kStyleDisabled) == 0)
        expected.push_back(dialog.controls[i].id);
    }
    std::rotate(expected.begin(), std::find(expected.begin(), expected.end(), first), expected.end());
    runOpen(id, [&, first = first](QWidget* open) {
      QWidget* focused = open->focusWidget();
      EXPECT_EQ(controlIdOf(dialog, focused), first);
      if (auto* edit = qobject_cast<QLineEdit*>(focused)) {
        EXPECT_FALSE(edit->text().isEmpty());
        EXPECT_EQ(edit->selectedText(), edit->text());
      }
      std::vector<int> walked;
      for (std::size_t k = 0; k <= expected.size(); ++k) {
        walked.push_back(controlIdOf(dialog, open->focusWidget()));
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(open->focusWidget(), &tab);
      }
      std::vector<int> around = expected;
      around.push_back(first);  // and round again
      EXPECT_EQ(walked, around);
      press(open, "Cancel");
    });
  }
}

// The widget built for the control with that id.
QWidget* widgetOf(const platform::DialogTemplate& dialog, QWidget* open, int id) {
  for (QWidget* widget : open->findChildren<QWidget*>()) {
    if (widget->parentWidget() == open && controlIdOf(dialog, widget) == id) return widget;
  }
  return nullptr;
}

// A key pressed and released where the focus is, as the keyboard gives it.
void key(QWidget* open, Qt::Key code) {
  for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
    QWidget* focused = open->focusWidget() != nullptr ? open->focusWidget() : open;
    QKeyEvent event(type, code, Qt::NoModifier, code == Qt::Key_Space ? QStringLiteral(" ") : QString());
    QApplication::sendEvent(focused, &event);
  }
}

// Keys reach the focus as the keyboard gives them only once the dialog is the active window: before that a
// move of the focus is only noted, and no button hears that it has the focus.
void waitActive(QWidget* open) {
  ASSERT_TRUE(testing_support::waitFor([open] { return open->isActiveWindow(); }));
}

void tabTo(const platform::DialogTemplate& dialog, QWidget* open, int id) {
  for (std::size_t k = 0; k < dialog.controls.size() && controlIdOf(dialog, open->focusWidget()) != id; ++k)
    key(open, Qt::Key_Tab);
  ASSERT_EQ(controlIdOf(dialog, open->focusWidget()), id);
}

TEST_F(DialogsOnQt, TabWalksTheStatedOrderInEveryDialog) {
  for (const auto& [id, stated] : testing_support::statedTabOrders()) {
    SCOPED_TRACE(id);
    const platform::DialogTemplate& dialog = dialogTemplate(id);
    runOpen(id, [&, id = id, stated = stated](QWidget* open) {
      waitActive(open);
      std::vector<int> walked{controlIdOf(dialog, open->focusWidget())};
      for (std::size_t k = 1; k < stated.size(); ++k) {
        key(open, Qt::Key_Tab);
        if (controlIdOf(dialog, open->focusWidget()) == walked.front()) break;
        walked.push_back(controlIdOf(dialog, open->focusWidget()));
      }
      std::vector<int> expected;
      for (int control : stated) {
        if (!(id == IDD_SUBSET_SETTINGS && control == IDC_SUBSET_INIT_POSITION)) expected.push_back(control);
      }
      std::rotate(expected.begin(), std::find(expected.begin(), expected.end(), walked.front()),
                  expected.end());
      EXPECT_EQ(walked, expected);
      key(open, Qt::Key_Escape);
    });
  }
}

// Enter presses the focused push button, else OK; Escape is Cancel; Space presses a focused push button. The
// handshake dialogs say so in dialogAccepted; the others in what they store.
TEST_F(DialogsOnQt, EnterPressesTheFocusedButtonElseOkAndEscapeIsCancelInEveryDialog) {
  struct Change {
    int id;
    int control;  // an edit given a new text, or a button clicked
    const char* text;
    int field;  // where the focus stands for the field cases
    std::function<bool(const app::Shell&)> committed;
  };
  const std::vector<Change> changes{
      {105, IDC_SAMPLES_LENGTH, "600", IDC_MAX_INTERVAL,
       [](const app::Shell& s) { return s.settings.series.pendingSeriesLength == 600; }},
      {106, IDC_NOISE_LEVEL, "7", IDC_ETALON_SEQUENCE,
       [](const app::Shell& s) { return s.settings.series.pendingNoiseLevel == 7; }},
      {107, IDC_REQUIRED_NUMBER, "2", IDC_REQUIRED_LIST,
       [](const app::Shell& s) { return s.document.required.requiredCount == 2; }},
      {110, IDC_REPEATS_NUMBER, "5", IDC_NOISE_STEPS,
       [](const app::Shell& s) { return s.settings.grid.repeatsNumber == 5; }},
      {111, IDC_SINGLE_FIXED, nullptr, IDC_PROCEEDING_SHIFTED,
       [](const app::Shell& s) { return s.settings.patternTuple.subsetEmployment == 2; }},
      {112, IDC_SPECIAL_GRAPH_SIZE, nullptr, IDC_FRAME_GRAPH_FIELDS,
       [](const app::Shell& s) { return s.settings.drawing.specialGraphSize == 1; }},
      {113, IDC_SUMMARY_VIEW, nullptr, IDC_UPPER_BOUND,
       [](const app::Shell& s) { return s.settings.statistics.viewCase == 2; }},
      {114, IDC_SUMMARY_VIEW, nullptr, IDC_BOUNDS_INCLUDED,
       [](const app::Shell& s) { return s.settings.statistics.viewCase == 2; }},
  };
  struct Case {
    int at;  // 0: the change's field
    Qt::Key key;
    bool committed;
  };
  const std::vector<Case> cases{
      {platform::kIdCancel, Qt::Key_Return, false},
      {platform::kIdCancel, Qt::Key_Space, false},
      {platform::kIdCancel, Qt::Key_Escape, false},
      {platform::kIdOk, Qt::Key_Return, true},
      {platform::kIdOk, Qt::Key_Space, true},
      {platform::kIdOk, Qt::Key_Escape, false},
      {0, Qt::Key_Return, true},
      {0, Qt::Key_Escape, false},
  };
  for (const Change& change : changes) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << change.id << " at " << c.at << " key " << c.key);
      closeHost();
      shell.settings = app::initialSettings();
      startHost();
      // The pending copies as the opening commands leave them.
      app::SeriesParameters& series = shell.settings.series;
      series.pendingSeriesLength = series.seriesLength;
      series.pendingTmin = series.wTmin;
      series.pendingTmax = series.wTmax;
      shell.settings.pulses.pendingMinPulses = 6;
      shell.settings.pulses.pendingMaxPulses = 30;
      const app::Settings applied = shell.settings;
      shell.settings.view.dialogAccepted = 7;
      const platform::DialogTemplate& dialog = dialogTemplate(change.id);
      const int at = c.at == 0 ? change.field : c.at;
      runOpen(change.id, [&](QWidget* open) {
        waitActive(open);
        QWidget* changed = widgetOf(dialog, open, change.control);
        ASSERT_NE(changed, nullptr);
        if (auto* edit = qobject_cast<QLineEdit*>(changed)) edit->setText(change.text);
        if (auto* button = qobject_cast<QAbstractButton*>(changed)) button->click();
        tabTo(dialog, open, at);
        auto* ok = qobject_cast<QPushButton*>(widgetOf(dialog, open, platform::kIdOk));
        auto* cancel = qobject_cast<QPushButton*>(widgetOf(dialog, open, platform::kIdCancel));
        // The focused push button is the default one while it has the focus; elsewhere OK is.
        EXPECT_EQ(cancel->isDefault(), at == platform::kIdCancel);
        EXPECT_EQ(ok->isDefault(), at != platform::kIdCancel);
        // A refusal's box would hold the key's handling: closing it is a failure of its own.
        QTimer::singleShot(2000, open, [] {
          if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            ADD_FAILURE() << box->text().toStdString();
            box->accept();
          }
        });
        key(open, c.key);
        if (open->isVisible()) {
          ADD_FAILURE() << "still open";
          key(open, Qt::Key_Escape);
        }
      });
      EXPECT_EQ(change.committed(shell), c.committed);
      const bool handshake = change.id <= IDD_LOCATION_PARAMETERS;
      EXPECT_EQ(shell.settings.view.dialogAccepted, handshake ? (c.committed ? 1 : 0) : 7);
      if (!c.committed) {
        EXPECT_EQ(shell.settings.drawing, applied.drawing);
        EXPECT_EQ(shell.settings.patternTuple.subsetEmployment, applied.patternTuple.subsetEmployment);
      }
    }
  }
}

// Min 200 and Max 100 typed, Enter in Max: the box names Min, and when it closes Min has the focus with its
// whole text selected.
TEST_F(DialogsOnQt, AfterARefusalTheFieldTheMessageNamesHasTheFocusWithItsTextSelected) {
  const platform::DialogTemplate& dialog = dialogTemplate(IDD_CREATE_SERIES_PARAMS);
  std::string shownText;
  runOpen(IDD_CREATE_SERIES_PARAMS, [&](QWidget* open) {
    waitActive(open);
    tabTo(dialog, open, IDC_MIN_INTERVAL);
    qobject_cast<QLineEdit*>(open->focusWidget())->insert("200");
    tabTo(dialog, open, IDC_MAX_INTERVAL);
    qobject_cast<QLineEdit*>(open->focusWidget())->insert("100");
    QTimer::singleShot(50, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      shownText = box->text().toStdString();
      box->accept();
    });
    key(open, Qt::Key_Return);
    ASSERT_TRUE(open->isVisible());
    QApplication::processEvents();
    EXPECT_EQ(controlIdOf(dialog, open->focusWidget()), IDC_MIN_INTERVAL);
    auto* min = qobject_cast<QLineEdit*>(widgetOf(dialog, open, IDC_MIN_INTERVAL));
    EXPECT_EQ(min->selectedText(), QStringLiteral("200"));
    key(open, Qt::Key_Escape);
  });
  EXPECT_EQ(shownText, "Недопустимое значение поля!\nMin Length of Interval: 200, допустимо от 1 до 100");
  EXPECT_EQ(shell.settings.view.dialogAccepted, 0);
}

TEST_F(DialogsOnQt, ASequenceLongerThanTheToolkitsDefaultEditLimitIsReadBackWhole) {
  // 20000 two-digit etalons make a text of 59999 characters.
  std::vector<std::uint16_t> sequence(20000, 10);
  sequence.back() = 17;
  app::EtalonSequences& sequences = shell.document.sequences;
  const app::EtalonSequences made = sequences;
  sequences.pendingSequence = sequence.data();
  sequences.pendingSequenceSize = 20000;
  shell.settings.pulses.requestedPulses = 20000;
  runOpen(IDD_CREATE_SERIES_STRUCTURE, [](QWidget* open) {
    for (QLineEdit* edit : open->findChildren<QLineEdit*>()) {
      if (edit->text().size() > 100) {
        EXPECT_EQ(edit->text().size(), 59999);
      }
    }
    press(open, "OK");
  });
  sequences = made;
  EXPECT_EQ(std::count(sequence.begin(), sequence.end(), 10), 19999);
  EXPECT_EQ(sequence.back(), 17);
  EXPECT_EQ(shell.settings.view.dialogAccepted, 1);
}

// A locale whose decimal separator is a comma, made from the system's locale sources when none is installed.
bool useCommaDecimalLocale() {
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr) return true;
  const std::string dir = ::testing::TempDir() + "velmaric-locales";
  const std::string make = "localedef -i de_DE -f UTF-8 " + dir + "/de_DE.UTF-8 >/dev/null 2>&1";
  if (std::system(("mkdir -p " + dir).c_str()) != 0 || std::system(make.c_str()) != 0) return false;
  setenv("LOCPATH", dir.c_str(), 1);
  return std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
}

std::string printed(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

TEST_F(DialogsOnQt, NumbersUseADecimalPointUnderACommaDecimalLocale) {
  closeHost();
  if (!useCommaDecimalLocale()) GTEST_SKIP() << "no comma-decimal locale can be made here";
  ASSERT_EQ(printed(0.5), "0,5");
  startHost();
  EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
  EXPECT_EQ(printed(0.25), "0.25");
  EXPECT_EQ(std::strtod("0.5", nullptr), 0.5);

  shell.settings.statistics.fixedUpperBound = 1;
  runOpen(IDD_STAT_SIM_PARAMETERS, [](QWidget* open) {
    auto* edit = open->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), "0.25");
    edit->setText("0.5");
    press(open, "OK");
  });
  EXPECT_EQ(shell.settings.statistics.upperBound, 0.5);
  runOpen(IDD_STAT_SIM_RECOGNITION, [](QWidget* open) {
    EXPECT_EQ(open->findChild<QLineEdit*>()->text(), "0.5");
    press(open, "Cancel");
  });
  std::setlocale(LC_ALL, "C");
}

}  // namespace
