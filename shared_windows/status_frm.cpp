// The progress window's controls, its step repaint and its tips.
#include "shared_windows/status_frm.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>

namespace shared_windows {

namespace {

Status_Frm* instance = nullptr;

void DeleteInstance() {
  delete instance;
  instance = nullptr;
}

}  // namespace

Status_Frm& Status_Frm::Instance() {
  if (!instance) {
    instance = new Status_Frm;
    // Widgets must go before the application does.
    qAddPostRoutine(DeleteInstance);
  }
  return *instance;
}

Status_Frm::Status_Frm()
    : QWidget(nullptr, Qt::Dialog),
      Info_Lbl(new QLabel("Processing Music", this)),
      Status_Txt(new QLineEdit("Status", this)),
      FocusPic(new QWidget(this)) {
  setFixedSize(420, 96);
  Info_Lbl->setGeometry(8, 8, 404, 44);
  Info_Lbl->setWordWrap(true);
  Status_Txt->setGeometry(8, 60, 404, 24);
  Status_Txt->setReadOnly(true);
  Status_Txt->setFocusPolicy(Qt::NoFocus);
  FocusPic->setGeometry(0, 0, 1, 1);
  FocusPic->setFocusPolicy(Qt::StrongFocus);

  connect(Status_Txt, &QLineEdit::textChanged, this, [this] {
    raise();
    repaint();
  });
  setMouseTracking(true);
  for (QWidget* control : {static_cast<QWidget*>(Info_Lbl), static_cast<QWidget*>(Status_Txt)}) {
    control->setMouseTracking(true);
    control->installEventFilter(this);
  }
}

void Status_Frm::Show() {
  const QRect area = LoadingArea();
  CentreIn(area);
  show();
  // Shown, the window has its frame: centre it again with the frame counted.
  CentreIn(area);
  raise();
  activateWindow();
  FocusPic->setFocus();
  // Let the window reach the screen once; step texts then repaint it directly.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QRect Status_Frm::LoadingArea() const {
  // The window that is loading is the one the user works in; without one, the screen.
  const QWidget* loading = QApplication::activeWindow();
  if (loading && loading != this) return loading->frameGeometry();
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect();
}

void Status_Frm::CentreIn(const QRect& area) {
  if (area.isEmpty()) return;
  QRect place = frameGeometry();
  place.moveCenter(area.center());
  move(place.topLeft());
}

void Status_Frm::Hide() {
  hide();
}

void Status_Frm::SetInfo(const std::string& text) {
  Info_Lbl->setText(QString::fromStdString(text));
}

void Status_Frm::SetStatus(const std::string& text) {
  Status_Txt->setText(QString::fromStdString(text));
}

void Status_Frm::SetTipHandler(std::function<void(const QString&)> handler) {
  tip_handler_ = std::move(handler);
}

bool Status_Frm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove && tip_handler_) {
    if (watched == Info_Lbl) tip_handler_("Current Process");
    if (watched == Status_Txt) tip_handler_("Current Status of current process");
  }
  return QWidget::eventFilter(watched, event);
}

void Status_Frm::mouseMoveEvent(QMouseEvent* event) {
  // Moves over the label and the text box that they pass on have had their own tips.
  const QWidget* child = childAt(event->position().toPoint());
  if (tip_handler_ && (!child || child == FocusPic)) tip_handler_(QString());
  QWidget::mouseMoveEvent(event);
}

}  // namespace shared_windows
