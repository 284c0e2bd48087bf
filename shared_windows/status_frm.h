// The progress window: a headline and a one-line step text that long operations show.
#pragma once

#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>

#include "platform/progress_view.h"

class QLabel;
class QLineEdit;

namespace shared_windows {

using namespace platform;

// One instance for the program, made on first use and kept until the application ends. A new
// step text brings the window to the front and repaints it at once, without running any other
// window events, so it shows while the caller goes on working.
class Status_Frm final : public QWidget, public ProgressView {
 public:
  // Needs a QApplication.
  static Status_Frm& Instance();

  // Shows the window centred over the window that is loading (the active one), or centred on
  // the screen when there is none.
  void Show() override;
  void Hide() override;
  void SetInfo(const std::string& text) override;
  void SetStatus(const std::string& text) override;

  // Where the window's mouse-over tips go (the main window's status bar); none by default.
  void SetTipHandler(std::function<void(const QString&)> handler);

  QLabel* Info_Lbl;
  QLineEdit* Status_Txt;
  QWidget* FocusPic;  // takes the focus, so the step text shows no caret

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  Status_Frm();
  // The frame of the window that is loading (the active one), or the screen's free area.
  QRect LoadingArea() const;
  void CentreIn(const QRect& area);

  std::function<void(const QString&)> tip_handler_;
};

}  // namespace shared_windows
