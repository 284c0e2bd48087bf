// playtool: hands a generated wave to the playing server's class, created by class identifier,
// and writes the image it gives back as the decoder writes it: every Long of the list.
//
//   playtool OUT.wav BITS CHANNELS RATE FRAMES [LOOPDELAY] [SAMPLES.txt]
//
// The events come out on standard output as "Msg|Ttl", one a line. SAMPLES.txt receives the
// wave's frames, one a line, the left sample then the right one. Exit status: 0 when the image
// was built and written, 1 when not, 2 for a wrong command line.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "platform/app_error.h"
#include "platform/localserver/local_server.h"
#include "player_server/player_interface.h"

using namespace platform::localserver;
using namespace platform;
using namespace playwick;

namespace {

struct PrintedEvents final : EventSink {
  void OnEvent(int32_t, ArgList& args) override {
    std::cout << ArgAs<std::string>(args, 0) << "|" << ArgAs<std::string>(args, 1) << "\n";
  }
};

// Frame i of channel c: a saw within the sample range of the bits.
int16_t SampleAt(int32_t bits, int32_t c, int32_t i) {
  const int32_t span = bits == 8 ? 255 : 65535;
  const int32_t step = c == 0 ? 97 : 389;
  return static_cast<int16_t>((int64_t{i} * step) % span - span / 2);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6) {
    std::cerr << "usage: playtool OUT.wav BITS CHANNELS RATE FRAMES [LOOPDELAY] [SAMPLES.txt]\n";
    return 2;
  }
  const std::string out = argv[1];
  const int32_t bits = std::atoi(argv[2]);
  const int32_t channels = std::atoi(argv[3]);
  const int32_t rate = std::atoi(argv[4]);
  const int32_t frames = std::atoi(argv[5]);
  const int32_t loop_delay = argc > 6 ? std::atoi(argv[6]) : 0;
  if (frames < 0) return 2;

  BoundedArray<int16_t> left{.Lower = 1}, right{.Lower = 1};
  left.Items.Redim(frames - 1);
  right.Items.Redim(channels == 2 ? frames - 1 : 0);
  std::ofstream samples;
  if (argc > 7) samples.open(argv[7]);
  for (int32_t i = 1; i <= frames; ++i) {
    left[i] = SampleAt(bits, 0, i);
    if (channels == 2) right[i] = SampleAt(bits, 1, i);
    if (samples.is_open()) samples << left[i] << " " << (channels == 2 ? right[i] : 0) << "\n";
  }

  try {
    const auto player = CreateServerObject(kPlayDllClassId, kPlayerProgram);
    PrintedEvents events;
    player->Advise(&events);
    const TypedProxy<kPlayDllMembers> typed(player);
    typed.Call<&PlayDllInterface::LoopDelayLet>(loop_delay);
    const bool built = typed.Call<&PlayDllInterface::WriteWaveMemo>(
        bits, channels, rate, frames, std::move(left), std::move(right), false, false);
    BoundedArray<int32_t> answer;
    typed.Call<&PlayDllInterface::GetLastPlayedStream>(answer);
    player->Unadvise(&events);
    const auto& longs = answer.Items;
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(longs.data()),
               static_cast<std::streamsize>(longs.Size() * sizeof(int32_t)));
    return built && file.good() ? 0 : 1;
  } catch (const AppError& error) {
    std::cerr << "playtool: error " << error.Number << ": " << error.Description << "\n";
    return 1;
  }
}
