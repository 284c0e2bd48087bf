// The tests' client of InstrMakCls.
#include "tests/instrument_maker/maker_client.h"

#include <algorithm>
#include <cstring>

#include "instrument_codec/enc_dec_class.h"

using namespace instrument_codec;
using namespace wavecore;

// Plays the decoder's side of the maker's questions. The constructor packs each instrument into an
// envelope once, and GetData logs a question and passes it to OnQuestion if that is set, otherwise
// to Answer, which fills Reply from the settings, the stamp or an envelope. Packing goes through
// the shared WorkInstrument, so it overwrites whatever instrument was there.
LongLst InstrumentEnvelope(const InstrumentType& instrument, const std::string& password) {
  EncDecClass codec;
  WorkInstrument = instrument;
  LongLst list;
  codec.ConvertInstToLongLst(list);
  LongLst scrambled;
  codec.ListClose(list, password, scrambled);
  LongLst envelope;
  codec.MiscHeaderWrite(scrambled, password, "", envelope);
  return envelope;
}

MakerClient::MakerClient(const std::vector<InstrumentType>& instruments,
                         const std::string& password) {
  for (const InstrumentType& instrument : instruments) {
    Envelopes.push_back(InstrumentEnvelope(instrument, password));
  }
}

void MakerClient::MsgBoxOb(std::string& Msg, std::string& Ttl) {
  Events.push_back(Msg + "|" + Ttl);
}

void MakerClient::GetData(int32_t Question, BoundedLongs& Answer_, BoundedLongs& Reply,
                          bool& Sucess) {
  const bool has_one = Answer_.Lower <= 1 && Answer_.Upper() >= 1;
  // Logged before answering, because Answer may replace Answer_[1] with the clamped number: a
  // request for 5 out of 3 stays in the log as 5. A dash stands for bounds without position 1.
  Questions.push_back(std::to_string(Question) + ":" +
                      (has_one ? std::to_string(Answer_[1]) : std::string("-")));
  if (OnQuestion) {
    OnQuestion(Question, Answer_, Reply, Sucess);
  } else {
    Answer(Question, Answer_, Reply, Sucess);
  }
}

void MakerClient::Answer(int32_t Question, BoundedLongs& Answer_, BoundedLongs& Reply,
                         bool& Sucess) {
  // Questions without a case below also succeed, with Reply left as it came.
  Sucess = true;
  const auto count = static_cast<int32_t>(Envelopes.size());
  switch (Question) {
    case warpwheel::MakeAsk_Settings:
      Reply = {.Lower = 0, .Items = {0, Bits, Channels, SampleRate, Remake, LoopPlay, 0}};
      break;
    case warpwheel::MakeAsk_SourceStamp:
    case warpwheel::MakeAsk_InstrumentStamp:
      Reply = {.Lower = 0, .Items = {0, Stamp}};
      break;
    case warpwheel::MakeAsk_InstrumentData: {
      // Needs at least one envelope, since clamp requires an upper bound not below 1. With 3
      // instruments a request for 5 becomes 3, and the caller sees that through Answer_[1].
      const int32_t k = std::clamp(Answer_[1], 1, count);
      Answer_[1] = k;
      const LongLst& envelope = Envelopes[static_cast<std::size_t>(k - 1)];
      const auto n = static_cast<int32_t>(envelope.Upper());
      // Positions 1 to 3 hold the count, the stamp and the data length n; the envelope's values
      // from position 1 on fill 4 to n + 3.
      Reply = {.Lower = 0, .Items = LongLst(n + 4)};
      Reply[1] = count;
      Reply[2] = Stamp;
      Reply[3] = n;
      std::memcpy(Reply.Items.data() + 4, envelope.data() + 1, sizeof(int32_t) * n);
      break;
    }
    default:
      break;
  }
}

int CountEvents(const std::vector<std::string>& events, const std::string& event) {
  return static_cast<int>(std::count(events.begin(), events.end(), event));
}
