// The sound driver switch and its message.
#include "playback/sound_driver.h"

#include <exception>
#include <string>

#include "platform/message_sink.h"
#include "playback/play_dll.h"

namespace playback {

using namespace platform;

// Switches the player on or off through PlayDll and records the resulting driver code, turning
// failures into a message box.
int32_t SoundDriverOn = 0;

namespace {

void ShowDriverError(const std::string& title) {
  ShowMessage(
      "There is an error initializing Sound Driver\n"
      "Check whether another application is using sound driver exclusively.\n"
      "If yes, put that off and then ON the Sound driver in Options window (Tools-Options "
      "menu).\n\n"
      "Other wise, if this problem persists you may need to reinstall DirectX7 or Sound Card's "
      "Driver",
      title, MsgButtons::Ok);
}

}  // namespace

void SoundDriver_Start(bool On, int32_t window) {
  try {
    // Carries the window token in and the driver code out: DxObj replaces it, and the tests below
    // read the new value.
    int32_t code = On ? window : 0;
    PlayDll_Use().DxObj(code);
    SoundDriverOn = On ? code : 0;
    if (On && (code == 0 || code == -1)) ShowDriverError("");
  } catch (const std::exception& fault) {
    SoundDriverOn = 0;
    // A thrown fault puts its text in the title; a plain failure code leaves the title empty.
    ShowDriverError(fault.what());
  }
}

}  // namespace playback
