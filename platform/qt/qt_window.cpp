#include "platform/qt/qt_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <clocale>
#include <cstdint>
#include <functional>
#include <utility>

#include "platform/qt/qt_dialog.h"
#include "platform/qt/qt_text.h"

namespace platform::qt {

class QtEdit final : public EditControl {
 public:
  QtEdit(QWidget* parent, QFont font, std::string_view text, const Rect& place)
      : edit_(new QLineEdit(toolkitText(text), parent)) {
    edit_->setFont(font);
    move(place);
  }
  ~QtEdit() override { delete edit_.data(); }
  QtEdit(const QtEdit&) = delete;
  QtEdit& operator=(const QtEdit&) = delete;

  // A control moved to an empty place is out of sight; it is hidden as well, so that neither Tab nor a
  // click can give it the keyboard and nothing is typed into it unseen.
  void move(const Rect& place) override {
    place_ = place;
    if (!edit_) return;
    edit_->setGeometry(place.left, place.top, std::max(0, place.width()), std::max(0, place.height()));
    edit_->setVisible(!place.isEmpty());
  }
  Rect place() const override { return place_; }
  std::string text(std::size_t limit) const override {
    return edit_ ? truncateToLimit(edit_->text().toStdString(), limit) : std::string();
  }
  void setText(std::string_view text) override {
    if (edit_) edit_->setText(toolkitText(text));
  }

 private:
  QPointer<QLineEdit> edit_;
  Rect place_;
};

namespace {

// Client coordinates travel as signed 16-bit values.
Point clientPoint(const QPointF& position) {
  return Point{static_cast<std::int16_t>(static_cast<int>(position.x())),
               static_cast<std::int16_t>(static_cast<int>(position.y()))};
}

unsigned mouseKeys(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
  unsigned keys = 0;
  if (buttons & Qt::LeftButton) keys |= kMouseLeftButton;
  if (buttons & Qt::RightButton) keys |= kMouseRightButton;
  if (buttons & Qt::MiddleButton) keys |= kMouseMiddleButton;
  if (modifiers & Qt::ShiftModifier) keys |= kMouseShift;
  if (modifiers & Qt::ControlModifier) keys |= kMouseControl;
  return keys;
}

Message mouseMessage(Message::Type type, const QMouseEvent& event) {
  return Message::mouse(type, clientPoint(event.position()), mouseKeys(event.buttons(), event.modifiers()));
}

Qt::CursorShape cursorShape(Cursor cursor) {
  switch (cursor) {
    case Cursor::kArrow:
      return Qt::ArrowCursor;
    case Cursor::kSizeVertical:
      return Qt::SizeVerCursor;
    case Cursor::kSizeHorizontal:
      return Qt::SizeHorCursor;
    case Cursor::kSizeDiagonal:
      return Qt::SizeFDiagCursor;
    case Cursor::kSizeAntiDiagonal:
      return Qt::SizeBDiagCursor;
    case Cursor::kWait:
      return Qt::WaitCursor;
    case Cursor::kCross:
      return Qt::CrossCursor;
  }
  return Qt::ArrowCursor;
}

// The toolkit's style draws an empty box beside every checkable item, so an item is checkable only while
// it carries its mark: an unmarked item looks like any plain item.
void showCheckMark(QAction* action, bool checked) {
  action->setCheckable(checked);
  action->setChecked(checked);
}

// What the user asks of a window: input of every kind, shortcuts and the title bar's close.
bool isUserRequest(const QEvent& event) {
  if (event.isInputEvent()) return true;
  const QEvent::Type type = event.type();
  return type == QEvent::Close || type == QEvent::Shortcut || type == QEvent::ShortcutOverride ||
         type == QEvent::InputMethod;
}

// While it lives, the user's requests to the main window are swallowed; those to other windows (a box
// that a paint opens) still arrive.
class UserRequestDrop final : public QObject {
 public:
  explicit UserRequestDrop(std::function<bool(const QObject*)> ownWindow) : ownWindow_(std::move(ownWindow)) {
    QCoreApplication::instance()->installEventFilter(this);
  }
  ~UserRequestDrop() override { QCoreApplication::instance()->removeEventFilter(this); }
  UserRequestDrop(const UserRequestDrop&) = delete;
  UserRequestDrop& operator=(const UserRequestDrop&) = delete;

 protected:
  bool eventFilter(QObject* target, QEvent* event) override {
    return isUserRequest(*event) && ownWindow_(target);
  }

 private:
  std::function<bool(const QObject*)> ownWindow_;
};

// A box or a dialog that a busy run opens is no part of the busy window: while it is up the arrow shows,
// over it and over the window that waits on it, and the wait cursor comes back once it has closed.
class ArrowWhileBusy final {
 public:
  explicit ArrowWhileBusy(Cursor cursor) : pushed_(cursor == Cursor::kWait) {
    if (pushed_) QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
  }
  ~ArrowWhileBusy() {
    if (pushed_) QGuiApplication::restoreOverrideCursor();
  }
  ArrowWhileBusy(const ArrowWhileBusy&) = delete;
  ArrowWhileBusy& operator=(const ArrowWhileBusy&) = delete;

 private:
  bool pushed_;
};

QMessageBox::Icon boxIcon(unsigned flags) {
  switch (flags & kMessageIconMask) {
    case kMessageIconError:
      return QMessageBox::Critical;
    case kMessageIconQuestion:
      return QMessageBox::Question;
    case kMessageIconWarning:
      return QMessageBox::Warning;
    case kMessageIconInformation:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

}  // namespace

SurfaceWidget::SurfaceWidget(QtWindow& owner) : owner_(owner) {
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void SurfaceWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(QPoint(0, 0), owner_.surfaceImage());
}

void SurfaceWidget::resizeEvent(QResizeEvent*) {
  owner_.resizeSurface(width(), height());
}

void SurfaceWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  owner_.dispatch(mouseMessage(Message::Type::kMouseDown, *event));
}

// The window takes no double clicks: a second click is a plain press.
void SurfaceWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  mousePressEvent(event);
}

void SurfaceWidget::mouseMoveEvent(QMouseEvent* event) {
  owner_.dispatch(mouseMessage(Message::Type::kMouseMove, *event));
}

void SurfaceWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  owner_.dispatch(mouseMessage(Message::Type::kMouseUp, *event));
}

void SurfaceWidget::keyPressEvent(QKeyEvent* event) {
  owner_.dispatch(Message::keyDown(event->key()));
}

void MainFrame::closeEvent(QCloseEvent* event) {
  // The procedure decides: its default handling destroys the window.
  event->ignore();
  if (!owner_.isDestroyed()) owner_.dispatch(Message::close());
}

QtWindow::QtWindow(const MainWindowSetup& setup) : setup_(setup), frame_(std::make_unique<MainFrame>(*this)) {
  // The toolkit adopts the environment's locale when it starts; numbers are read and written with a decimal
  // point whatever that locale says.
  std::setlocale(LC_NUMERIC, "C");
  frame_->setWindowTitle(QStringLiteral("Velmaric"));
  view_ = new SurfaceWidget(*this);
  frame_->setCentralWidget(view_);
  addMenuItems(frame_->menuBar(), setup_.menu);
  frame_->resize(1024, 768);
  previousMessageBoxHandler_ = setMessageBoxHandler(windowMessageBoxes(*this));
}

QtWindow::~QtWindow() {
  // A window that goes while busy leaves no wait cursor on the application's other windows.
  if (cursor_ == Cursor::kWait) QGuiApplication::restoreOverrideCursor();
  setMessageBoxHandler(std::move(previousMessageBoxHandler_));
  edits_.clear();
}

// The menu bar takes popups and commands; separators stand only inside popups.
void QtWindow::addMenuItems(QWidget* menu, const std::vector<MenuItem>& items) {
  auto* popup = qobject_cast<QMenu*>(menu);
  auto* bar = qobject_cast<QMenuBar*>(menu);
  for (const MenuItem& item : items) {
    if (item.kind == MenuItem::Kind::kSeparator) {
      if (popup != nullptr) popup->addSeparator();
      continue;
    }
    if (item.kind == MenuItem::Kind::kPopup) {
      const QString title = QString::fromStdString(item.text);
      addMenuItems(popup != nullptr ? popup->addMenu(title) : bar->addMenu(title), item.children);
      continue;
    }
    // Captions are shown as they are: '&' is no mnemonic marker here.
    QString caption = QString::fromStdString(item.text);
    caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
    auto* action = new QAction(caption, menu);
    showCheckMark(action, item.checked);
    checks_[item.id] = item.checked;
    actions_[item.id] = action;
    const int id = item.id;
    QObject::connect(action, &QAction::triggered, action, [this, id, action] {
      // Check marks change only when the program says so.
      showCheckMark(action, checks_[id]);
      // The command runs once the menu has closed, as a message of its own.
      QTimer::singleShot(0, view_, [this, id] { dispatch(Message::commandMessage(id)); });
    });
    menu->addAction(action);
  }
}

bool QtWindow::create() {
  if (created_) return !destroyed_;
  created_ = true;
  surface_ = Surface(view_->width(), view_->height(), kWhite);
  if (send(Message::create()) == kCreateFailed) {
    // A window whose creation failed is destroyed at once, which its procedure hears of.
    destroy();
    return false;
  }
  show();
  invalidateAll(true);
  return true;
}

void QtWindow::show() {
  if (setup_.showMaximised) {
    // Without a window manager the maximise request is not honoured; taking the screen's free area first
    // gives the same window either way.
    if (QScreen* screen = frame_->screen()) frame_->setGeometry(screen->availableGeometry());
    frame_->showMaximized();
  } else {
    frame_->show();
  }
}

void QtWindow::resizeSurface(int width, int height) {
  if (painting_) {
    heldSize_ = Size{width, height};
    return;
  }
  if (width == surface_.width() && height == surface_.height()) return;
  surface_ = Surface(width, height, kWhite);
  if (!created_ || destroyed_) return;
  // The window repaints whole on resizing.
  pending_.clear();
  invalidateAll(true);
}

QImage QtWindow::surfaceImage() const {
  QImage image(surface_.width(), surface_.height(), QImage::Format_RGB32);
  image.setDevicePixelRatio(1.0);
  for (int y = 0; y < surface_.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    const std::uint32_t* from = surface_.row(y);
    for (int x = 0; x < surface_.width(); ++x) row[x] = 0xFF000000u | from[x];
  }
  return image;
}

bool QtWindow::isOwnWindow(const QObject* target) const {
  if (const auto* widget = qobject_cast<const QWidget*>(target)) return widget->window() == frame_.get();
  const auto* window = qobject_cast<const QWindow*>(target);
  return window != nullptr && window == frame_->windowHandle();
}

// The toolkit's queue is emptied with the user's requests to this window dropped: the exposures re-show
// the surface and the queued paint runs, while a click or a key waiting there would otherwise reach the
// procedure once the run has ended.
void QtWindow::paintWhileBusy() {
  if (destroyed_) return;
  const UserRequestDrop drop([this](const QObject* target) { return isOwnWindow(target); });
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void QtWindow::dispatch(const Message& message) {
  send(message);
  // Drawing outside a paint (a restored snapshot) shows at once too.
  if (view_ != nullptr) view_->update();
}

Rect QtWindow::clientRect() const {
  return surface_.bounds();
}

void QtWindow::invalidate(const Rect& rect, bool erase) {
  if (destroyed_) return;
  pending_.add(rect, erase, clientRect());
  if (!pending_.isEmpty()) schedulePaint();
}

void QtWindow::invalidateAll(bool erase) {
  invalidate(clientRect(), erase);
}

void QtWindow::schedulePaint() {
  if (paintScheduled_) return;
  paintScheduled_ = true;
  // Queued: the paint runs after the current message and everything it sent, or inside the loop of a
  // modal dialog or box opened meanwhile.
  QMetaObject::invokeMethod(
      view_, [this] { paintPending(); }, Qt::QueuedConnection);
}

void QtWindow::paintPending() {
  paintScheduled_ = false;
  // The paint that opened a modal loop is still running: what was invalidated meanwhile is painted once,
  // after it ends.
  if (pending_.isEmpty() || destroyed_ || painting_) return;
  paintClip_ = pending_.takeErasing(surface_);
  painting_ = true;
  send(Message::paint());
  painting_ = false;
  paintClip_ = Region();
  finishPaint();
}

// A resize held during the paint is made now; what the paint or its modal loops invalidated is painted
// next, once.
void QtWindow::finishPaint() {
  if (heldSize_) {
    const Size size = *std::exchange(heldSize_, std::nullopt);
    resizeSurface(size.width, size.height);
  }
  if (!pending_.isEmpty()) schedulePaint();
  if (view_ != nullptr) view_->update();
}

std::intptr_t QtWindow::send(const Message& message) {
  if (destroyed_ || !created_ || !setup_.procedure) return 0;
  return setup_.procedure(*this, message);
}

std::intptr_t QtWindow::defaultProcedure(const Message& message) {
  if (message.type == Message::Type::kClose) destroy();
  return 0;
}

void QtWindow::destroy() {
  if (destroyed_ || !created_) return;
  send(Message::destroy());
  destroyed_ = true;
  releaseCapture();
  pending_.clear();
  frame_->hide();
}

void QtWindow::quit(int exitCode) {
  quitRequested_ = true;
  exitCode_ = exitCode;
  if (!endsApplication_) return;
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [exitCode] { QCoreApplication::exit(exitCode); }, Qt::QueuedConnection);
}

DeviceContext QtWindow::beginPaint() {
  return DeviceContext(surface_, fonts_, paintClip_);
}

void QtWindow::endPaint(DeviceContext&) {}

DeviceContext QtWindow::clientContext() {
  return DeviceContext(surface_, fonts_);
}

bool QtWindow::checkMenuItem(int id, bool checked) {
  const bool before = std::exchange(checks_[id], checked);
  const auto it = actions_.find(id);
  if (it != actions_.end()) showCheckMark(it->second, checked);
  return before;
}

bool QtWindow::isMenuItemChecked(int id) const {
  const auto it = checks_.find(id);
  return it != checks_.end() && it->second;
}

// The wait cursor is the busy window's: the application's override cursor, which the toolkit puts on the
// window at once wherever the pointer stands (menu bar, view, edit controls). A widget's own cursor would
// show only once the widget under the pointer got an enter event, and the busy loop, which drops the
// pointer's moves, delivers none. The other cursors are the view's.
Cursor QtWindow::setCursor(Cursor cursor) {
  const Cursor before = std::exchange(cursor_, cursor);
  const bool wait = cursor == Cursor::kWait;
  if (wait && before != Cursor::kWait) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  if (!wait && before == Cursor::kWait) QGuiApplication::restoreOverrideCursor();
  if (!wait) view_->setCursor(cursorShape(cursor));
  return before;
}

void QtWindow::setCapture() {
  if (capture_) return;
  capture_ = true;
  view_->grabMouse();
}

void QtWindow::releaseCapture() {
  if (!capture_) return;
  capture_ = false;
  view_->releaseMouse();
}

EditControl* QtWindow::createEdit(int, std::string_view text, const Rect& place) {
  edits_.push_back(std::make_unique<QtEdit>(view_, fonts_.toolkitFont(windowFont()), text, place));
  return edits_.back().get();
}

std::optional<Surface> QtWindow::loadBitmap(int id) {
  if (!setup_.bitmaps) return std::nullopt;
  return setup_.bitmaps(id);
}

int QtWindow::runDialog(const DialogTemplate& dialog, const DialogProcedure& procedure) {
  const ArrowWhileBusy arrow(cursor_);
  return runTemplateDialog(frame_.get(), fonts_, dialog, procedure);
}

int QtWindow::messageBox(std::string_view text, const char* caption, unsigned flags) {
  QMessageBox box(boxIcon(flags), caption != nullptr ? QString::fromUtf8(caption) : QString(),
                  toolkitText(text), QMessageBox::NoButton, frame_.get());
  switch (flags & kMessageButtonMask) {
    case kMessageOkCancel:
      box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      break;
    case kMessageYesNo:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      break;
    default:
      box.setStandardButtons(QMessageBox::Ok);
      break;
  }
  box.setTextFormat(Qt::PlainText);
  const ArrowWhileBusy arrow(cursor_);
  switch (box.exec()) {
    case QMessageBox::Cancel:
      return kAnswerCancel;
    case QMessageBox::Yes:
      return kAnswerYes;
    case QMessageBox::No:
      return kAnswerNo;
    default:
      return kAnswerOk;
  }
}

std::optional<std::string> QtWindow::saveFileName(const SaveFileRequest& request) {
  QStringList filters;
  for (const FileFilter& filter : request.filters) {
    // The toolkit reads the pattern from the parentheses at the end of the name.
    const bool named = filter.name.find("(" + filter.pattern + ")") != std::string::npos;
    filters << QString::fromStdString(named ? filter.name : filter.name + " (" + filter.pattern + ")");
  }
  QFileDialog dialog(frame_.get(), QString::fromStdString(request.title));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters(filters);
  if (request.selectedFilter < static_cast<std::size_t>(filters.size())) {
    dialog.selectNameFilter(filters[static_cast<qsizetype>(request.selectedFilter)]);
  }
  // The dialog adds it to a typed name without extension before it asks about overwriting.
  dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
  if (!request.initialName.empty()) dialog.selectFile(QString::fromStdString(request.initialName));
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.promptOverwrite);
  const ArrowWhileBusy arrow(cursor_);
  const QString name = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
                           ? dialog.selectedFiles().constFirst()
                           : QString();
  if (name.isEmpty()) return std::nullopt;
  return QFile::encodeName(name).toStdString();
}

}  // namespace platform::qt
