// The DirectX version report.
#include "composer/shell/directx_report.h"

namespace songloom {

DirectXReport DirectX7Report(int32_t found, int32_t version) {
  // This text stands only when found is 0; otherwise it is replaced below or the function returns
  // early.
  std::string report = "There was an error detecting DirectX version in your PC.";
  if (found != 0) {
    // Clears that single bit and keeps the rest: 0x40007 gives 7, which takes the success return,
    // while 0x40006 gives 6 and the advice text.
    const int32_t major = version & ~0x40000;
    if (major >= 7)
      return {.Text = "Your have DirectX" + std::to_string(major), .Title = "Test Sucess"};
    report = "An earlier version (DirectX" + std::to_string(major) + ") is found in your PC.";
  }
  return {.Text = "Songloom can manage play better with DirectX7 or higher.\r\n" + report +
                  "\r\nPlease visit our home page and in the links page you will find links to "
                  "download DirectX7a.",
          .Title = ""};
}

}  // namespace songloom
