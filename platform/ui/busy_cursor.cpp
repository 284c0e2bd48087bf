// The busy pointer as Qt's override cursor.
#include "platform/ui/busy_cursor.h"

#include <QApplication>
#include <QCursor>

namespace platform::ui {

void BusyCursor::ShowBusy() {
  QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void BusyCursor::Restore() {
  QApplication::restoreOverrideCursor();
}

}  // namespace platform::ui
