#include "platform/qt/qt_dialog.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QFontDatabase>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <limits>
#include <map>
#include <vector>

#include "platform/qt/qt_text.h"

namespace platform::qt {
namespace {

// The smallest cell height a dialog font is given to make its texts fit.
constexpr int kSmallestDialogFontHeight = 8;

// Dialog units are laid out for base units of 6 × 13 pixels. The window font's texts run wider than many of
// the labels' room; its condensed cut fits more of them, and smaller cells of the condensed cut the rest.
// A dialog takes the first of these at which every text fits.
std::vector<Font> dialogFontCandidates() {
  static const bool condensed = QFontDatabase::families().contains(QStringLiteral("DejaVu Sans Condensed"));
  std::vector<Font> fonts{Font{kWindowFontFamily, kWindowFontHeight, kWeightNormal}};
  const char* family = condensed ? "DejaVu Sans Condensed" : kWindowFontFamily;
  for (int height = kWindowFontHeight; height >= kSmallestDialogFontHeight; --height) {
    fonts.push_back(Font{family, height, kWeightNormal});
  }
  return fonts;
}

// The room a widget's text takes: the text alone for push buttons and group-box titles, whose frames leave
// room around it; the whole widget, indicator included, for labels, check boxes and radio buttons.
int textWidth(const QWidget* widget) {
  if (const auto* box = qobject_cast<const QGroupBox*>(widget)) {
    return box->fontMetrics().horizontalAdvance(box->title());
  }
  if (const auto* button = qobject_cast<const QPushButton*>(widget)) {
    return button->fontMetrics().horizontalAdvance(button->text());
  }
  if (qobject_cast<const QLineEdit*>(widget) != nullptr) return 0;
  return widget->sizeHint().width();
}

// Texts of labels, check boxes and radio buttons are never cut: a control narrower than its text grows to
// the right.
int fittedWidth(const QWidget* widget, ControlKind kind, int width) {
  const bool grows =
      kind == ControlKind::kLabel || kind == ControlKind::kCheckBox || kind == ControlKind::kRadioButton;
  return grows ? std::max(width, widget->sizeHint().width()) : width;
}

class TemplateDialog final : public QDialog, public Dialog {
 public:
  TemplateDialog(QWidget* parent, QtFontEngine& fonts, const DialogTemplate& dialog,
                 const DialogProcedure& procedure)
      : QDialog(parent),
        template_(dialog),
        procedure_(procedure),
        groups_(radioGroupStarts(dialog)),
        tabOrder_(tabOrder(dialog)) {
    setWindowTitle(QString::fromStdString(dialog.title));
    setFont(fonts.toolkitFont(dialogFontCandidates().front()));
    setModal(true);
    const Rect size = dialogUnitsToPixels(DialogUnitsRect{0, 0, dialog.place.width, dialog.place.height});
    setFixedSize(size.width(), size.height());
    if (!dialog.centred && parent != nullptr) {
      const Rect at = dialogUnitsToPixels(dialog.place);
      move(parent->mapToGlobal(QPoint(at.left, at.top)));
    }
    for (std::size_t i = 0; i < dialog.controls.size(); ++i) build(i);
    // Group boxes lie under the controls they frame.
    for (QWidget* box : groupBoxes_) box->lower();
    for (std::size_t k = 1; k < tabOrder_.size(); ++k) {
      QWidget::setTabOrder(built_[tabOrder_[k - 1]], built_[tabOrder_[k]]);
    }
    // Enter reaches the focused control first; the filter takes it there, before a push button presses
    // itself or an edit passes it on.
    for (QWidget* widget : built_) widget->installEventFilter(this);
  }

  // The dialog opens on the control initialFocus names; an edit with its text selected.
  void focusFirst() {
    std::vector<bool> enabled;
    for (const QWidget* widget : built_) enabled.push_back(widget->isEnabled());
    if (const std::optional<std::size_t> first = initialFocus(template_, enabled)) focus(built_[*first]);
  }

  bool ended() const { return ended_; }
  int result() const { return result_; }

  // Takes the first dialog font at which every text, as the procedure has set it, fits its control.
  void fitFont(QtFontEngine& fonts) {
    for (const Font& font : dialogFontCandidates()) {
      setFont(fonts.toolkitFont(font));
      if (textsFit()) break;
    }
    for (std::size_t i = 0; i < built_.size(); ++i) place(built_[i], template_.controls[i]);
  }

  void deliver(const DialogMessage& message) {
    if (procedure_) procedure_(*this, message);
  }

  std::string itemText(int id, std::size_t limit) const override {
    const QWidget* widget = find(id);
    QString text;
    if (const auto* edit = dynamic_cast<const QLineEdit*>(widget)) text = edit->text();
    if (const auto* label = dynamic_cast<const QLabel*>(widget)) text = label->text();
    if (const auto* button = dynamic_cast<const QAbstractButton*>(widget)) text = button->text();
    if (const auto* box = dynamic_cast<const QGroupBox*>(widget)) text = box->title();
    return truncateToLimit(text.toStdString(), limit);
  }

  void setItemText(int id, std::string_view value) override {
    QWidget* widget = find(id);
    const QString text = toolkitText(value);
    if (auto* edit = dynamic_cast<QLineEdit*>(widget)) edit->setText(text);
    if (auto* label = dynamic_cast<QLabel*>(widget)) label->setText(text);
    if (auto* button = dynamic_cast<QAbstractButton*>(widget)) button->setText(text);
    if (auto* box = dynamic_cast<QGroupBox*>(widget)) box->setTitle(text);
  }

  bool isChecked(int id) const override {
    const auto* button = dynamic_cast<const QAbstractButton*>(find(id));
    return button != nullptr && button->isCheckable() && button->isChecked();
  }

  void setChecked(int id, bool checked) override {
    auto* button = dynamic_cast<QAbstractButton*>(find(id));
    if (button != nullptr && button->isCheckable()) button->setChecked(checked);
  }

  void enable(int id, bool enabled) override {
    if (QWidget* widget = find(id)) widget->setEnabled(enabled);
  }

  void focusItem(int id) override {
    QWidget* widget = find(id);
    if (widget != nullptr && widget->isEnabled() && widget->focusPolicy() != Qt::NoFocus) focus(widget);
  }

  void end(int value) override {
    ended_ = true;
    result_ = value;
    QDialog::done(value);
  }

  // Escape and the title bar's close.
  void reject() override { deliver(DialogMessage{DialogMessage::Type::kCommand, kIdCancel}); }
  void accept() override { deliver(DialogMessage{DialogMessage::Type::kCommand, kIdOk}); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && isEnter(*static_cast<QKeyEvent*>(event))) {
      pressEnter(indexOf(watched));
      return true;
    }
    return QDialog::eventFilter(watched, event);
  }

  // Enter with the focus on no control of the template.
  void keyPressEvent(QKeyEvent* event) override {
    if (isEnter(*event)) {
      pressEnter(indexOf(focusWidget()));
      return;
    }
    QDialog::keyPressEvent(event);
  }

 private:
  // The keys the toolkit's dialog takes as Enter; with other modifiers the widgets keep their own handling.
  static bool isEnter(const QKeyEvent& event) {
    const bool enter = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    return enter && (modifiers == Qt::NoModifier ||
                     (modifiers.testFlag(Qt::KeypadModifier) && event.key() == Qt::Key_Enter));
  }

  // The button is the one enterButton names, the rule every host follows; a disabled one ignores the click.
  void pressEnter(std::optional<std::size_t> focused) {
    const std::optional<std::size_t> button = enterButton(template_, focused);
    if (!button) return;
    if (auto* push = qobject_cast<QPushButton*>(built_[*button])) push->click();
  }

  std::optional<std::size_t> indexOf(const QObject* widget) const {
    const auto it = std::find(built_.begin(), built_.end(), widget);
    if (it == built_.end()) return std::nullopt;
    return static_cast<std::size_t>(it - built_.begin());
  }

  // An edit that takes the focus has its whole text selected, so that typing replaces it.
  static void focus(QWidget* widget) {
    widget->setFocus(Qt::TabFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) edit->selectAll();
  }

  QWidget* find(int id) const {
    const auto it = widgets_.find(id);
    return it == widgets_.end() ? nullptr : it->second;
  }

  void build(std::size_t index) {
    const DialogControl& control = template_.controls[index];
    const QString text = QString::fromStdString(control.text);
    QWidget* widget = nullptr;
    switch (control.kind) {
      case ControlKind::kDefaultButton:
      case ControlKind::kButton: {
        auto* button = new QPushButton(text, this);
        button->setDefault(control.kind == ControlKind::kDefaultButton);
        // Every push button becomes the default one while it has the focus and is drawn so; with the focus
        // elsewhere the template's default button is. The button Enter presses is chosen by the key handling.
        button->setAutoDefault(true);
        connectClick(button, control.id);
        widget = button;
        break;
      }
      case ControlKind::kGroupBox: {
        auto* box = new QGroupBox(text, this);
        groupBoxes_.push_back(box);
        widget = box;
        break;
      }
      case ControlKind::kLabel: {
        auto* label = new QLabel(text, this);
        label->setAlignment(((control.style & kStyleAlignRight) != 0 ? Qt::AlignRight : Qt::AlignLeft) |
                            Qt::AlignTop);
        widget = label;
        break;
      }
      case ControlKind::kEdit: {
        auto* edit = new QLineEdit(text, this);
        edit->setFrame((control.style & kStyleBorder) != 0);
        // Long lists are written into edits and read back whole; the toolkit's default would cut them.
        edit->setMaxLength(std::numeric_limits<int>::max());
        widget = edit;
        break;
      }
      case ControlKind::kRadioButton: {
        auto* radio = new QRadioButton(text, this);
        // Groups follow the template, not the widget tree, so the exclusion is ours.
        radio->setAutoExclusive(false);
        QObject::connect(radio, &QAbstractButton::clicked, this, [this, index, radio] {
          radio->setChecked(true);
          uncheckGroupOf(index);
          deliver(DialogMessage{DialogMessage::Type::kCommand, template_.controls[index].id});
        });
        widget = radio;
        break;
      }
      case ControlKind::kCheckBox: {
        auto* box = new QCheckBox(text, this);
        connectClick(box, control.id);
        widget = box;
        break;
      }
    }
    place(widget, control);
    built_.push_back(widget);
    widget->setEnabled((control.style & kStyleDisabled) == 0);
    if ((control.style & kStyleTabStop) == 0 && control.kind != ControlKind::kEdit &&
        control.kind != ControlKind::kRadioButton) {
      widget->setFocusPolicy(Qt::ClickFocus);
    }
    if (control.id != kNoControlId) widgets_.emplace(control.id, widget);
  }

  static void place(QWidget* widget, const DialogControl& control) {
    const Rect at = dialogUnitsToPixels(control.place);
    widget->setGeometry(at.left, at.top, fittedWidth(widget, control.kind, at.width()), at.height());
  }

  bool textsFit() const {
    for (std::size_t i = 0; i < built_.size(); ++i) {
      if (textWidth(built_[i]) > dialogUnitsToPixels(template_.controls[i].place).width()) return false;
    }
    return true;
  }

  void connectClick(QAbstractButton* button, int id) {
    QObject::connect(button, &QAbstractButton::clicked, this, [this, id] {
      deliver(DialogMessage{DialogMessage::Type::kCommand, id});
    });
  }

  void uncheckGroupOf(std::size_t index) {
    for (std::size_t i = 0; i < template_.controls.size(); ++i) {
      const DialogControl& other = template_.controls[i];
      if (i == index || other.kind != ControlKind::kRadioButton || groups_[i] != groups_[index]) continue;
      if (auto* radio = dynamic_cast<QAbstractButton*>(find(other.id))) radio->setChecked(false);
    }
  }

  const DialogTemplate& template_;
  const DialogProcedure& procedure_;
  std::vector<std::size_t> groups_;
  std::vector<std::size_t> tabOrder_;
  std::map<int, QWidget*> widgets_;
  std::vector<QWidget*> groupBoxes_;
  std::vector<QWidget*> built_;  // one per template control, in template order
  bool ended_ = false;
  int result_ = 0;
};

}  // namespace

int runTemplateDialog(QWidget* parent, QtFontEngine& fonts, const DialogTemplate& dialog,
                      const DialogProcedure& procedure) {
  TemplateDialog open(parent, fonts, dialog, procedure);
  open.deliver(DialogMessage{DialogMessage::Type::kInit, 0});
  open.fitFont(fonts);
  open.focusFirst();
  if (!open.ended()) open.exec();
  return open.result();
}

}  // namespace platform::qt
