// The recording slot library.
#include "tests/playback/fake_slot_library.h"

namespace {

// Turns each service call into a line of text in Calls and hands back a preset answer, so a test
// can compare the calls and their order without any sound. Services 02 and 07 answer from the
// public fields, which a test sets beforehand; the others give 1.
template <typename... Args>
std::string Call(const char* name, Args... args) {
  std::string text = std::string(name) + "(";
  // Empty before the first argument and a comma from then on: slot 2 and loop 1 give
  // "Service09(2,1)".
  const char* separator = "";
  ((text += separator + std::to_string(args), separator = ","), ...);
  return text + ")";
}

}  // namespace

int32_t FakeSlotLibrary::Service02(int32_t slot, int32_t window, int32_t channels, int32_t rate,
                                   int32_t bits, int32_t bytes) {
  Calls.push_back(Call("Service02", slot, window, channels, rate, bits, bytes));
  return OpenResult;
}

int32_t FakeSlotLibrary::Service03(int32_t slot) {
  Calls.push_back(Call("Service03", slot));
  return 1;
}

int32_t FakeSlotLibrary::Service04(int32_t slot, int32_t position, int32_t frequency,
                                   int32_t unused1, int32_t unused2) {
  Calls.push_back(Call("Service04", slot, position, frequency, unused1, unused2));
  return 1;
}

int32_t FakeSlotLibrary::Service05(int32_t slot) {
  Calls.push_back(Call("Service05", slot));
  return 1;
}

int32_t FakeSlotLibrary::Service06(int32_t slot, const uint8_t* data, int32_t bytes,
                                   int32_t offset) {
  // The data pointer is left out, since its address differs between runs; the bytes themselves go
  // to Copied.
  Calls.push_back(Call("Service06", slot, bytes, offset));
  Copied.assign(data, data + bytes);
  return 1;
}

int32_t FakeSlotLibrary::Service07(int32_t slot, int32_t& loops, int32_t& position,
                                   int32_t& playing) {
  Calls.push_back(Call("Service07", slot));
  loops = 0;
  playing = ReportPlaying;
  // With a ReportResult of 0 the position is 0 whatever ReportFrames holds, while playing is still
  // filled in.
  position = ReportResult ? ReportFrames : 0;
  return ReportResult;
}

int32_t FakeSlotLibrary::Service09(int32_t slot, int32_t loop) {
  Calls.push_back(Call("Service09", slot, loop));
  return 1;
}
