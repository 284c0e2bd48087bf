// The help window and the application-wide F1 key.
#include "platform/ui/help_window.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QWindow>

namespace platform::ui {

namespace {

QString help_folder;
int default_help_topic = 0;
// Null again once deleted: a program that makes a new application gets a new window.
QPointer<QTextBrowser> help_window;

// The topic of the widget or of its nearest ancestor that has one.
int TopicOf(const QObject* object) {
  for (; object; object = object->parent()) {
    const QVariant topic = object->property(kHelpTopicProperty);
    if (topic.isValid() && topic.toInt() != 0) return topic.toInt();
  }
  return default_help_topic;
}

class F1Filter final : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || help_folder.isEmpty()) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier) return false;
    // The window system's own window passes the key on to the focused widget.
    if (!watched->isWidgetType()) return false;
    // The key goes to the focused widget first; its window's topic, or an ancestor's, counts.
    ShowHelpTopic(TopicOf(watched));
    return true;
  }
};

}  // namespace

void BindHelpFolder(const std::string& folder, int default_topic) {
  // Goes with the application that it filters: a later application gets its own.
  static QPointer<F1Filter> filter;
  if (!filter && qApp) {
    filter = new F1Filter;
    filter->setParent(qApp);
    qApp->installEventFilter(filter);
  }
  help_folder = QString::fromStdString(folder);
  default_help_topic = default_topic;
}

void ShowHelpTopic(int topic) {
  if (help_folder.isEmpty()) return;
  if (!help_window) {
    help_window = new QTextBrowser;
    help_window->setAttribute(Qt::WA_DeleteOnClose, false);
    help_window->setOpenExternalLinks(true);
    help_window->resize(640, 520);
  }
  const QString page = help_folder + "/" + QString::number(topic) + ".html";
  help_window->setSearchPaths({help_folder});
  if (QFile::exists(page)) {
    help_window->setSource(QUrl::fromLocalFile(page));
  } else {
    help_window->setHtml(QString("<html><body><h2>Help</h2><p>Help topic %1 is not available."
                                 "</p></body></html>")
                             .arg(topic));
  }
  help_window->setWindowTitle(QGuiApplication::applicationDisplayName() + " Help");
  // A modal dialog blocks every window but its own. Opened from one, the help window becomes
  // the dialog's, so that it takes clicks and scrolls while the dialog is open.
  if (const QWidget* modal = QApplication::activeModalWidget()) {
    help_window->winId();
    help_window->windowHandle()->setTransientParent(modal->windowHandle());
  }
  help_window->show();
  help_window->raise();
}

void SendF1(QWidget* widget) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
}

QTextBrowser* HelpWindow() {
  return help_window;
}

}  // namespace platform::ui
