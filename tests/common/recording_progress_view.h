// A progress view for tests: records every call as a line ("show", "hide", "info: ...",
// "status: ...").
#pragma once

#include <string>
#include <vector>

#include "platform/progress_view.h"

using namespace platform;

class RecordingProgressView final : public ProgressView {
 public:
  void Show() override { Calls.push_back("show"); }
  void Hide() override { Calls.push_back("hide"); }
  void SetInfo(const std::string& text) override { Calls.push_back("info: " + text); }
  void SetStatus(const std::string& text) override { Calls.push_back("status: " + text); }

  std::vector<std::string> Calls;
};
