// The busy mouse pointer as engine code sees it, without any window type.
//
// Programs with windows install a view that sets the pointer over all their windows; without
// one nothing is shown. Tests install a recording fake.
#pragma once

namespace platform {

class BusyPointerView {
 public:
  virtual ~BusyPointerView() = default;
  // Shows the busy pointer. Calls nest: the pointer shown before comes back at the matching
  // Restore.
  virtual void ShowBusy() = 0;
  virtual void Restore() = 0;
};

// Installs the view that BusyPointerScope uses; nullptr shows nothing. The caller keeps the
// view alive while it is installed.
void SetBusyPointerView(BusyPointerView* view);

// Shows the busy pointer for its lifetime, and restores the one before even when the work
// inside ends in an error.
class BusyPointerScope {
 public:
  BusyPointerScope();
  ~BusyPointerScope();
  BusyPointerScope(const BusyPointerScope&) = delete;
  BusyPointerScope& operator=(const BusyPointerScope&) = delete;

 private:
  BusyPointerView* view_;
};

}  // namespace platform
