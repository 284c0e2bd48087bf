// A QApplication for one test, on the offscreen platform when none is chosen.
#pragma once

#include <QApplication>
#include <functional>
#include <memory>

class QtTestApp {
 public:
  QtTestApp();
  ~QtTestApp();

 private:
  int argc_ = 1;
  char name_[16] = "suite-test";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QApplication> app_;
};

// Runs answer on the first modal window that opens while the caller waits in it.
void WhenModalOpens(std::function<void(QWidget*)> answer);
