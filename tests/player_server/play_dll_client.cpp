// The tests' client of PlayDllClass.
#include "tests/player_server/play_dll_client.h"

#include <gtest/gtest.h>

#include <cstring>

#include "player_server/player_interface.h"

using namespace platform::localserver;
using namespace playwick;
using namespace wavecore;

void RecordedEvents::OnEvent(int32_t event, ArgList& args) {
  if (event != PlayDllEvent_MsgBoxOb) {
    Events.push_back("event " + std::to_string(event));
    return;
  }
  Events.push_back(ArgAs<std::string>(args, 0) + "|" + ArgAs<std::string>(args, 1));
}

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
  if (channels == 1) wave.Right.clear();
  return wave;
}

int32_t PlayDllClient::DxObj(int32_t handle) {
  ArgList args{{.Val = handle}};
  object_.Invoke(PlayDllMember_DxObj, args);
  return std::get<int32_t>(args[0].Val);
}

void PlayDllClient::SetLoopPlayOn(bool on) {
  ArgList args{{.Val = on}};
  object_.Invoke(PlayDllMember_LoopPlayOnLet, args);
}

void PlayDllClient::SetLoopDelay(int32_t ms) {
  ArgList args{{.Val = ms}};
  object_.Invoke(PlayDllMember_LoopDelayLet, args);
}

namespace {

BoundedArray<int16_t> FromOne(const std::vector<int16_t>& samples) {
  BoundedArray<int16_t> array{.Lower = 1};
  array.Items.Redim(static_cast<int64_t>(samples.size()) - 1);
  if (!samples.empty()) std::memcpy(array.Items.data(), samples.data(), samples.size() * 2);
  return array;
}

}  // namespace

bool PlayDllClient::WriteWaveMemo(const ClientWave& wave, bool PlayIt, bool LoopIt,
                                  int32_t WaveNos) {
  ArgList args{{.Val = wave.Bits},
               {.Val = wave.Channels},
               {.Val = wave.Rate},
               {.Val = WaveNos < 0 ? wave.Frames() : WaveNos},
               {.Val = FromOne(wave.Left)},
               {.Val = FromOne(wave.Right)},
               {.Val = PlayIt},
               {.Val = LoopIt}};
  return std::get<bool>(object_.Invoke(PlayDllMember_WriteWaveMemo, args));
}

LongLst PlayDllClient::GetLastPlayedStream() {
  ArgList args{{.Val = BoundedArray<int32_t>{}}};
  object_.Invoke(PlayDllMember_GetLastPlayedStream, args);
  const auto& answer = std::get<BoundedArray<int32_t>>(args[0].Val);
  EXPECT_EQ(answer.Lower, 0);
  return answer.Items;
}

void PlayDllClient::StopPlay() {
  ArgList none;
  object_.Invoke(PlayDllMember_StopPlay, none);
}

void PlayDllClient::RePlay() {
  ArgList none;
  object_.Invoke(PlayDllMember_RePlay, none);
}

std::vector<uint8_t> BytesOf(const LongLst& list) {
  std::vector<uint8_t> bytes(list.Size() * 4);
  std::memcpy(bytes.data(), list.data(), bytes.size());
  return bytes;
}

uint32_t ReadU32(const std::vector<uint8_t>& bytes, std::size_t at) {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | uint32_t{bytes[at + 3]} << 24;
}
