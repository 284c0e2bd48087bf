// The busy mouse pointer over all the application's windows.
#pragma once

#include "platform/busy_pointer.h"

namespace platform::ui {

// Shows Qt's wait cursor over every window; calls nest. Needs a QApplication.
class BusyCursor final : public BusyPointerView {
 public:
  void ShowBusy() override;
  void Restore() override;
};

}  // namespace platform::ui
