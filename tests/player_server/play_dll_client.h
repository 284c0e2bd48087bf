// A client's view of PlayDllClass for the tests: its members called through its member table,
// as across the process boundary, and its events recorded as "Msg|Ttl".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/localserver/dispatch.h"
#include "player_server/player_interface.h"
#include "wave_core/long_lst.h"

struct RecordedEvents final : platform::localserver::EventSink {
  void OnEvent(int32_t event, platform::localserver::ArgList& args) override;
  std::vector<std::string> Events;
};

// A wave as a client hands it over: samples from position 1.
struct ClientWave {
  int32_t Bits = 16;
  int32_t Channels = 2;
  int32_t Rate = 44100;
  std::vector<int16_t> Left;
  std::vector<int16_t> Right;
  int32_t Frames() const { return static_cast<int32_t>(Left.size()); }
};

// `frames` frames of a ramp no sample of which is silent; 8-bit waves stay within -128..127.
ClientWave RampWave(int32_t bits, int32_t channels, int32_t rate, int32_t frames);

class PlayDllClient {
 public:
  explicit PlayDllClient(platform::localserver::ObjectRef object) : player_(std::move(object)) {}

  int32_t DxObj(int32_t handle);
  void SetLoopPlayOn(bool on);
  void SetLoopDelay(int32_t ms);
  // WaveNos is the wave's own length unless given.
  bool WriteWaveMemo(const ClientWave& wave, bool PlayIt, bool LoopIt, int32_t WaveNos = -1);
  wavecore::LongLst GetLastPlayedStream();
  void StopPlay();
  void RePlay();

 private:
  platform::localserver::TypedProxy<playwick::kPlayDllMembers> player_;
};

// The image's bytes out of GetLastPlayedStream's list, the trailing zero bytes included.
std::vector<uint8_t> BytesOf(const wavecore::LongLst& list);
uint32_t ReadU32(const std::vector<uint8_t>& bytes, std::size_t at);
