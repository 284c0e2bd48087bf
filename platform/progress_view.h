// The progress window as long operations and batch programs see it, without any window type.
//
// Programs with a display hand in the progress window; batch programs without one, and
// servers, use the standard-error view; tests pass a recording fake.
#pragma once

#include <string>

namespace platform {

class ProgressView {
 public:
  virtual ~ProgressView() = default;
  // Shows the window in front of the program's others and gives it the focus.
  virtual void Show() = 0;
  virtual void Hide() = 0;
  // The headline: what is being processed.
  virtual void SetInfo(const std::string& text) = 0;
  // The current step; each new step shows at once, while the caller goes on working.
  virtual void SetStatus(const std::string& text) = 0;
};

// A progress view that shows nothing, for work that no one watches.
class NoProgressView final : public ProgressView {
 public:
  void Show() override {}
  void Hide() override {}
  void SetInfo(const std::string&) override {}
  void SetStatus(const std::string&) override {}
};

// Shows the progress view with a headline and a first step for the life of an operation, and
// hides it however the operation ends.
class ProgressShown {
 public:
  ProgressShown(ProgressView& view, const std::string& headline, const std::string& status)
      : view_(view) {
    view_.SetInfo(headline);
    view_.Show();
    view_.SetStatus(status);
  }
  ~ProgressShown() { view_.Hide(); }
  ProgressShown(const ProgressShown&) = delete;
  ProgressShown& operator=(const ProgressShown&) = delete;

 private:
  ProgressView& view_;
};

// Writes every headline and step to standard error, one line each; showing and hiding do
// nothing.
class StderrProgressView final : public ProgressView {
 public:
  void Show() override {}
  void Hide() override {}
  void SetInfo(const std::string& text) override;
  void SetStatus(const std::string& text) override;
};

}  // namespace platform
