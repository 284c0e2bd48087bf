// A client of InstrMakCls for the tests and probes: answers its questions as the decoder does
// (16 bits, one channel, 44100; each instrument's list scrambled with a password and enveloped)
// and records its messages as "Msg|Ttl".
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "instrument_codec/instrument_type.h"
#include "instrument_maker/instrument_maker_interface.h"
#include "wave_core/long_lst.h"

// The envelope the decoder hands over for an instrument: its list scrambled with the password,
// wrapped with the password and an empty remark.
wavecore::LongLst InstrumentEnvelope(const instrument_codec::InstrumentType& instrument,
                                     const std::string& password);

class MakerClient : public warpwheel::InstrMakEvents {
 public:
  using BoundedLongs = platform::localserver::BoundedArray<int32_t>;
  // A question's handler in place of the decoder's answers.
  using Handler = std::function<void(int32_t Question, BoundedLongs& Answer, BoundedLongs& Reply,
                                     bool& Sucess)>;

  explicit MakerClient(const std::vector<instrument_codec::InstrumentType>& instruments,
                       const std::string& password = "Tansy4");

  void MsgBoxOb(std::string& Msg, std::string& Ttl) override;
  void GetData(int32_t Question, BoundedLongs& Answer, BoundedLongs& Reply, bool& Sucess) override;
  // The decoder's answer: settings, the clamped instrument's data, the stamps.
  void Answer(int32_t Question, BoundedLongs& Answer, BoundedLongs& Reply, bool& Sucess);

  // Announced for question 10.
  int32_t Bits = 16;
  int32_t Channels = 1;
  int32_t SampleRate = 44100;
  int32_t Remake = 0;
  int32_t LoopPlay = 0;
  // Given for questions 101 and 111, and as each instrument's stamp in 110.
  int32_t Stamp = 0;
  // Runs instead of Answer when set.
  Handler OnQuestion;

  std::vector<wavecore::LongLst> Envelopes;  // one per instrument, from position 1
  std::vector<std::string> Events;           // "Msg|Ttl"
  // Each question with the Answer(1) it came with: "110:3".
  std::vector<std::string> Questions;
};

// How many times the event was recorded.
int CountEvents(const std::vector<std::string>& events, const std::string& event);
