// Message requests shown as QMessageBox.
#include "platform/ui/message_box_sink.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QString>
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/ui/screen_size.h"
#include "platform/ui/text_wrap.h"

namespace platform::ui {

namespace {

// Shows a message request as a QMessageBox and maps the pressed Qt button back to a MsgAnswer. One
// table of button and answer pairs, built from the request, drives the whole of Ask: it gives the
// buttons to show, finds the default one, translates the press and tells whether Cancel is on
// offer.
struct ButtonAnswer {
  QMessageBox::StandardButton button;
  MsgAnswer answer;
};

std::vector<ButtonAnswer> Buttons(MsgButtons buttons) {
  using B = QMessageBox;
  switch (buttons) {
    case MsgButtons::Ok:
      return {{B::Ok, MsgAnswer::Ok}};
    case MsgButtons::OkCancel:
      return {{B::Ok, MsgAnswer::Ok}, {B::Cancel, MsgAnswer::Cancel}};
    case MsgButtons::AbortRetryIgnore:
      return {{B::Abort, MsgAnswer::Abort},
              {B::Retry, MsgAnswer::Retry},
              {B::Ignore, MsgAnswer::Ignore}};
    case MsgButtons::YesNoCancel:
      return {{B::Yes, MsgAnswer::Yes}, {B::No, MsgAnswer::No}, {B::Cancel, MsgAnswer::Cancel}};
    case MsgButtons::YesNo:
      return {{B::Yes, MsgAnswer::Yes}, {B::No, MsgAnswer::No}};
    case MsgButtons::RetryCancel:
      return {{B::Retry, MsgAnswer::Retry}, {B::Cancel, MsgAnswer::Cancel}};
  }
  // Reached only by a value that no case above names; a lone OK button still lets the box be
  // answered.
  return {{B::Ok, MsgAnswer::Ok}};
}

QMessageBox::Icon BoxIcon(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::None:
      return QMessageBox::NoIcon;
    case MsgIcon::Critical:
      return QMessageBox::Critical;
    case MsgIcon::Question:
      return QMessageBox::Question;
    case MsgIcon::Exclamation:
      return QMessageBox::Warning;
    case MsgIcon::Information:
      return QMessageBox::Information;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

MsgAnswer MessageBoxSink::Ask(const MsgRequest& request) {
  const std::vector<ButtonAnswer> buttons = Buttons(request.Buttons);
  QMessageBox box;
  box.setWindowTitle(request.Title.empty() ? QGuiApplication::applicationDisplayName()
                                           : QString::fromStdString(request.Title));
  // A long path or name would widen the box past the screen's edge: it is broken into lines
  // as wide as the box lets its text grow before it wraps words.
  const int most_width = std::min(ScreenSize().width() / 2, 500);
  // Measured in the box's own font, since the same text is wider in another. A screen 800 wide
  // allows 400, one 1920 wide stops at 500.
  box.setText(WrapToWidth(QString::fromStdString(request.Text), box.font(), most_width));
  box.setIcon(BoxIcon(request.Icon));
  QMessageBox::StandardButtons all;
  for (const ButtonAnswer& b : buttons) all |= b.button;
  box.setStandardButtons(all);
  const MsgAnswer by_default = DefaultAnswer(request);
  for (const ButtonAnswer& b : buttons) {
    // Has to follow setStandardButtons, because Qt looks the button up among those already in the
    // box.
    if (b.answer == by_default) box.setDefaultButton(b.button);
  }
  const int pressed = box.exec();
  for (const ButtonAnswer& b : buttons) {
    if (pressed == b.button) return b.answer;
  }
  // The result matched no button in the table. Cancel is preferred if it was offered; a set
  // without it, such as YesNo, falls through to the request's default.
  for (const ButtonAnswer& b : buttons) {
    if (b.answer == MsgAnswer::Cancel) return MsgAnswer::Cancel;
  }
  return by_default;
}

}  // namespace platform::ui
