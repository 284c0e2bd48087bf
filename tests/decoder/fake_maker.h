// A stand-in for InstrMakCls in process: records every request, answers it with the single 42,
// and raises the questions and messages a test asks for to its client.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "instrument_maker/instrument_maker_interface.h"

// Serves the instrument maker's members inside the test process, with traffic in both directions.
// A client's request arrives through NewMsg and is stored and answered at once, while Ask and
// Message raise events that the client has to handle. The wave and player members do nothing, and
// PlayDllGet gives a null reference.
class FakeMaker final : public platform::localserver::ServedClass<warpwheel::kInstrMakMembers,
                                                                  warpwheel::kInstrMakEvents> {
 public:
  using Longs = platform::localserver::BoundedArray<int32_t>;
  using Samples = platform::localserver::BoundedArray<int16_t>;

  platform::localserver::ObjectRef PlayDllGet() override { return nullptr; }
  void PlayDllSet(const platform::localserver::ObjectRef&) override {}
  void InstrumentMakeWave(Longs&, Longs&, Samples&, Samples&) override {}
  void Wave_GetLastPlayedInLong(Longs&) override {}
  void NewMsg(int32_t& Question, Longs& Answer) override {
    // Stored before the next line overwrites Answer, which carries the request's data in and the
    // reply out.
    Requests.push_back({Question, Answer});
    Answer = {.Lower = 0, .Items = {42}};
  }

  struct Asked {
    Longs Answer;
    Longs Reply;
    bool Sucess = false;
  };
  Asked Ask(int32_t question, Longs answer, Longs reply = {.Lower = 0, .Items = {0}}) {
    Asked asked{.Answer = std::move(answer), .Reply = std::move(reply)};
    // The event works on the copies in asked, so what the client writes there comes back to the
    // test.
    Raise<&warpwheel::InstrMakEvents::GetData>(question, asked.Answer, asked.Reply, asked.Sucess);
    return asked;
  }
  void Message(const std::string& msg, const std::string& title) {
    Raise<&warpwheel::InstrMakEvents::MsgBoxOb>(msg, title);
  }

  std::vector<std::pair<int32_t, Longs>> Requests;
};
