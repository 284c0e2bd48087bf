// A busy-pointer view for tests: counts how often the busy pointer was shown and how deep the
// shows are nested now. Installs itself while it lives.
#pragma once

#include "platform/busy_pointer.h"

using namespace platform;

class RecordingBusyPointer final : public BusyPointerView {
 public:
  RecordingBusyPointer() { SetBusyPointerView(this); }
  ~RecordingBusyPointer() override { SetBusyPointerView(nullptr); }
  RecordingBusyPointer(const RecordingBusyPointer&) = delete;
  RecordingBusyPointer& operator=(const RecordingBusyPointer&) = delete;

  void ShowBusy() override {
    ++Shown;
    ++Depth;
  }
  void Restore() override { --Depth; }

  int Shown = 0;  // shows so far
  int Depth = 0;  // shows not yet restored
};
