// A progress view that shows nothing, for benchmarks of work that reports its progress.
#pragma once

#include <string>

#include "platform/progress_view.h"

namespace songloom {

class NoProgress final : public platform::ProgressView {
 public:
  void Show() override {}
  void Hide() override {}
  void SetInfo(const std::string&) override {}
  void SetStatus(const std::string&) override {}
};

}  // namespace songloom
