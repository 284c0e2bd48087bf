// The installed busy-pointer view.
#include "platform/busy_pointer.h"

namespace platform {

namespace {

// The mouse pointer is one for the whole program, so is the view that sets it.
BusyPointerView* installed_view = nullptr;

}  // namespace

void SetBusyPointerView(BusyPointerView* view) {
  installed_view = view;
}

BusyPointerScope::BusyPointerScope() : view_(installed_view) {
  if (view_ != nullptr) view_->ShowBusy();
}

BusyPointerScope::~BusyPointerScope() {
  if (view_ != nullptr) view_->Restore();
}

}  // namespace platform
