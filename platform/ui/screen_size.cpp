// The screen's size, replaceable by tests.
#include "platform/ui/screen_size.h"

#include <QGuiApplication>
#include <QScreen>

namespace platform::ui {

namespace {

std::optional<QSize> set_size;

}  // namespace

QSize ScreenSize() {
  if (set_size) return *set_size;
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->size() : QSize(1024, 768);
}

void SetScreenSize(std::optional<QSize> size) {
  set_size = size;
}

}  // namespace platform::ui
