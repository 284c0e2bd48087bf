// The standard-error progress view.
#include "platform/progress_view.h"

#include <cstdio>

namespace platform {

// Prints each headline and step as its own line on standard error, leaving earlier ones visible.
void StderrProgressView::SetInfo(const std::string& text) {
  std::fprintf(stderr, "%s\n", text.c_str());
}

void StderrProgressView::SetStatus(const std::string& text) {
  std::fprintf(stderr, "%s\n", text.c_str());
}

}  // namespace platform
