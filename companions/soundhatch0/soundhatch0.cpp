// The companion e-mail library on xdg-email.
#include "companions/soundhatch0/soundhatch0.h"

#include <chrono>
#include <string>
#include <vector>

#include "platform/run_program.h"

#define SOUNDHATCH0_EXPORT __attribute__((visibility("default")))

namespace {

// xdg-email ends each line of a text with CR LF in the mail link it builds, and takes a CR left
// in a line as one more character: each line break (CR LF, or a lone CR) is handed over as LF,
// so the mail shows one line break for each.
std::string LinesForXdgEmail(const char* text) {
  std::string lines;
  for (const char* c = text; *c != '\0'; ++c) {
    if (*c != '\r') {
      lines += *c;
    } else if (c[1] != '\n') {
      lines += '\n';
    }
  }
  return lines;
}

}  // namespace

extern "C" {

SOUNDHATCH0_EXPORT int32_t Qv0Service02(int32_t, const char* recipient, const char* subject,
                                        const char* body, const char* attachment) {
  std::vector<std::string> argv = {"xdg-email"};
  // Each text goes after its option, so none is ever read as an option or an address of its
  // own; xdg-email refuses an option with an empty text, so those are left out.
  const std::string body_lines = body ? LinesForXdgEmail(body) : std::string();
  const std::pair<const char*, const char*> options[] = {{"--subject", subject},
                                                         {"--body", body_lines.c_str()},
                                                         {"--attach", attachment},
                                                         {"--to", recipient}};
  for (const auto& [option, text] : options) {
    if (text && *text) argv.insert(argv.end(), {option, text});
  }
  // The mail program is started and xdg-email returns; a minute covers a slow first start.
  return platform::RunProgram(argv, std::chrono::minutes(1)) == 0 ? 1 : 0;
}
}
