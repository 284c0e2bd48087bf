// A slot library for tests: records every call and answers as told.
#pragma once

#include <string>
#include <vector>

#include "playback/play_events.h"
#include "playback/sound_slot_library.h"

using namespace playback;

class FakeSlotLibrary final : public SoundSlotLibrary {
 public:
  int32_t Service02(int32_t slot, int32_t window, int32_t channels, int32_t rate, int32_t bits,
                    int32_t bytes) override;
  int32_t Service03(int32_t slot) override;
  int32_t Service04(int32_t slot, int32_t position, int32_t frequency, int32_t unused1,
                    int32_t unused2) override;
  int32_t Service05(int32_t slot) override;
  int32_t Service06(int32_t slot, const uint8_t* data, int32_t bytes, int32_t offset) override;
  int32_t Service07(int32_t slot, int32_t& loops, int32_t& position, int32_t& playing) override;
  int32_t Service09(int32_t slot, int32_t loop) override;

  // Each call as "ServiceNN(arg,arg,...)".
  std::vector<std::string> Calls;
  // The bytes of the last Service06.
  std::vector<uint8_t> Copied;

  // Answers.
  int32_t OpenResult = 3;  // what Service02 gives
  int32_t ReportResult = 1;
  int32_t ReportFrames = 0;
  int32_t ReportPlaying = 1;
};

// The events a front end or player raised, as "Msg|Ttl".
class RecordingPlayEvents final : public PlayMessageObserver {
 public:
  void MsgBoxOb(const std::string& Msg, const std::string& Ttl) override {
    Events.push_back(Msg + "|" + Ttl);
  }
  std::vector<std::string> Events;
};
