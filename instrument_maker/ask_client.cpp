// InstrMakCls: the questions to the client, the instrument table's replies and the change check.
#include <cstring>
#include <exception>
#include <limits>

#include "instrument_codec/enc_dec_class.h"
#include "instrument_maker/instr_mak_cls.h"
#include "instrument_maker/instrument_table.h"

namespace warpwheel {

using namespace playwick;

namespace {

// The client's instrument list of a 110 reply: Reply(4..3 + n), within the reply's bounds.
LongLst ReplyList(const BoundedArray<int32_t>& Reply, int32_t n) {
  if (n < 0 || Reply.Lower > 4 || Reply.Upper() < int64_t{3} + n) {
    throw AppError(ErrorNumber::SubscriptOutOfRange);
  }
  LongLst list(n);
  std::memcpy(list.data() + 1, Reply.Items.data() + (4 - Reply.Lower),
              static_cast<std::size_t>(n) * sizeof(int32_t));
  return list;
}

int16_t AsInteger(int32_t value) {
  if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max()) {
    throw AppError(ErrorNumber::Overflow);
  }
  return static_cast<int16_t>(value);
}

// A new request list 0..2 for one sound source of an instrument.
BoundedArray<int32_t> SourceQuestion(int32_t instrument, int32_t source) {
  BoundedArray<int32_t> answer{.Lower = 0, .Items = LongLst(2)};
  answer[1] = instrument;
  answer[2] = source;
  return answer;
}

}  // namespace

bool InstrMakCls::AskClient(int32_t Question, BoundedArray<int32_t>& Answer) {
  try {
    loop_.DoEvents();
    if (context_.StopMaking) return false;
    BoundedArray<int32_t> Reply{.Lower = 0, .Items = LongLst(0)};
    bool Sucess = false;
    while (!Sucess) {
      Raise<&InstrMakEvents::GetData>(Question, Answer, Reply, Sucess);
      loop_.DoEvents();
      // A client that is gone never answers: the server's end ends the asking too.
      if (context_.StopMaking || loop_.Quitting()) return false;
    }
    if (Reply.Lower > 0 || Reply.Upper() < 1) return false;
    switch (Question) {
      case MakeAsk_Settings:
        OutBits = Reply[1];
        OutChannels = Reply[2];
        OutSampleRate = Reply[3];
        AutoRemake = Reply[4] != 0;
        PlayDll.Call<&PlayDllInterface::LoopPlay_ONLet>(Reply[5] != 0);
        return true;
      case MakeAsk_SourceStamp:
      case MakeAsk_InstrumentStamp:
        LastStamp = Reply[1];
        return true;
      case MakeAsk_InstrumentData: {
        if (InstrumentTableCount != Reply[1]) {
          const int16_t count = AsInteger(Reply[1]);
          InstrumentTable.RedimPreserve(count);
          InstrumentTableCount = count;
        }
        const int32_t n = Reply[3];
        if (n == 0) {
          InstrumentTable[Answer[1]].SoundSourceCount = 0;
          return true;
        }
        LongLst list = ReplyList(Reply, n);
        EncDecClass codec;
        std::string password;
        std::string remark;
        LongLst inner;
        LongLst opened;
        codec.MiscHeaderReadnStrip(list, password, remark, inner);
        codec.ListOpen(inner, password, opened);
        codec.ConvertLongLstToInst(opened);
        WorkInstrument.InstrumentStamp = Reply[2];
        // Indexed only now: the decoding lets client calls run, which may reset the table.
        InstrumentTable[Answer[1]] = WorkInstrument;
        return true;
      }
      default:
        return false;
    }
  } catch (const std::exception&) {
    return false;
  }
}

void InstrMakCls::AskSettings() {
  BoundedArray<int32_t> none{.Lower = 0, .Items = LongLst()};
  AskClient(MakeAsk_Settings, none);
  SettingsKnown = true;
}

bool InstrMakCls::HasChanged(int32_t Code, BoundedArray<int32_t>& Answer) {
  bool changed = false;
  try {
    if (Code == MakeMsg_MakeSoundSource) {
      if (InstrumentTableCount < Answer[1]) return true;
      if (InstrumentTable[Answer[1]].SoundSourceCount < Answer[2]) return true;
      BoundedArray<int32_t> question = Answer;
      // The table is indexed again after each question: client calls run while it is asked.
      if (AskClient(MakeAsk_SourceStamp, question) && !context_.StopMaking) {
        SoundSourceType& source = InstrumentTable[Answer[1]].SoundSources[Answer[2]];
        // A source made before any stamp was known takes the client's current one.
        if (source.ChangeStamp == -1) source.ChangeStamp = LastStamp;
        changed = source.ChangeStamp != LastStamp;
      }
    } else if (Code == MakeMsg_MakeInstrument) {
      if (InstrumentTableCount < Answer[1]) return true;
      BoundedArray<int32_t> question = Answer;
      if (AskClient(MakeAsk_InstrumentStamp, question) && !context_.StopMaking) {
        int32_t& stamp = InstrumentTable[Answer[1]].InstrumentStamp;
        if (stamp == -1) stamp = LastStamp;
        if (stamp != LastStamp) return true;
        // Every source gets its stamp question, also after the first change.
        for (int32_t s = 1;
             s <= InstrumentTable[Answer[1]].SoundSourceCount && !context_.StopMaking; ++s) {
          BoundedArray<int32_t> source = SourceQuestion(Answer[1], s);
          if (HasChanged(MakeMsg_MakeSoundSource, source)) changed = true;
        }
      }
    }
  } catch (const std::exception&) {
    // What was found so far stands.
  }
  return changed;
}

}  // namespace warpwheel
