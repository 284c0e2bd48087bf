// The tests' client of PlayDllClass.
#include "tests/player_server/play_dll_client.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace platform::localserver;
using namespace playwick;
using namespace wavecore;

// Events other than MsgBoxOb are recorded by number instead of being dropped, so an unexpected one
// breaks a test's comparison of the whole list.
void RecordedEvents::OnEvent(int32_t event, ArgList& args) {
  if (event != MemberNumber<kPlayDllEvents, &PlayDllEvents::MsgBoxOb>()) {
    Events.push_back("event " + std::to_string(event));
    return;
  }
  Events.push_back(ArgAs<std::string>(args, 0) + "|" + ArgAs<std::string>(args, 1));
}

// Left samples are positive and right ones negative, so swapped channels show. At 16 bits the
// first frame is 2 and -4, left runs from 1 to 20000 and right from -15002 to -3. At 8 bits the
// ranges are 1 to 120 and -100 to -1.
ClientWave RampWave(int32_t bits, int32_t channels, int32_t rate, int32_t frames) {
  ClientWave wave{.Bits = bits, .Channels = channels, .Rate = rate};
  for (int32_t i = 1; i <= frames; ++i) {
    if (bits == 8) {
      wave.Left.push_back(static_cast<int16_t>(i % 120 + 1));
      wave.Right.push_back(static_cast<int16_t>(-(i % 100) - 1));
    } else {
      wave.Left.push_back(static_cast<int16_t>(i % 20000 + 1));
      wave.Right.push_back(static_cast<int16_t>(-(i % 15000) - 3));
    }
  }
  // A mono wave has an empty right channel, so callers must not index Right for it.
  if (channels == 1) wave.Right.clear();
  return wave;
}

int32_t PlayDllClient::DxObj(int32_t handle) {
  // The handle is passed by reference and overwritten with the answer: 7 comes back as 1 or 2 when
  // a player is chosen.
  player_.Call<&PlayDllInterface::DxObj>(handle);
  return handle;
}

void PlayDllClient::SetLoopPlayOn(bool on) {
  player_.Call<&PlayDllInterface::LoopPlay_ONLet>(on);
}

void PlayDllClient::SetLoopDelay(int32_t ms) {
  player_.Call<&PlayDllInterface::LoopDelayLet>(ms);
}

namespace {

// Client arrays count from 1 while their storage counts from 0, so array position i holds
// samples[i - 1].
BoundedArray<int16_t> FromOne(const std::vector<int16_t>& samples) {
  BoundedArray<int16_t> array{.Lower = 1};
  // Redim takes the last index, not the count: three samples give 2, and none give -1. The copy is
  // skipped for an empty vector, whose data() may be null.
  array.Items.Redim(static_cast<int64_t>(samples.size()) - 1);
  if (!samples.empty()) std::memcpy(array.Items.data(), samples.data(), samples.size() * 2);
  return array;
}

}  // namespace

bool PlayDllClient::WriteWaveMemo(const ClientWave& wave, bool PlayIt, bool LoopIt,
                                  int32_t WaveNos) {
  // Only a negative WaveNos stands for the wave's length. Zero and counts beyond the samples go
  // through unchanged for the refusal tests.
  return player_.Call<&PlayDllInterface::WriteWaveMemo>(
      wave.Bits, wave.Channels, wave.Rate, WaveNos < 0 ? wave.Frames() : WaveNos,
      FromOne(wave.Left), FromOne(wave.Right), PlayIt, LoopIt);
}

LongLst PlayDllClient::GetLastPlayedStream() {
  // Filled in by the call through a reference argument. Its lower bound must be 0, unlike the
  // sample arrays, which start at 1.
  BoundedArray<int32_t> answer;
  player_.Call<&PlayDllInterface::GetLastPlayedStream>(answer);
  EXPECT_EQ(answer.Lower, 0);
  return answer.Items;
}

void PlayDllClient::StopPlay() {
  player_.Call<&PlayDllInterface::StopPlay>();
}

void PlayDllClient::RePlay() {
  player_.Call<&PlayDllInterface::RePlay>();
}

std::vector<uint8_t> BytesOf(const LongLst& list) {
  std::vector<uint8_t> bytes(list.Size() * 4);
  // Copies the longs as they lie in memory, which gives the file's byte order on a little-endian
  // machine.
  std::memcpy(bytes.data(), list.data(), bytes.size());
  return bytes;
}

uint32_t ReadU32(const std::vector<uint8_t>& bytes, std::size_t at) {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | uint32_t{bytes[at + 3]} << 24;
}
