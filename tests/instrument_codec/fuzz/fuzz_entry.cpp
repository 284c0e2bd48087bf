// The quiet set-up of the codec fuzz entries.
#include "tests/instrument_codec/fuzz/fuzz_entry.h"

#include "instrument_codec/codec_fault.h"
#include "platform/message_sink.h"

using namespace platform;
using namespace instrument_codec;

namespace {

// Answers codec messages with their defaults and shows nothing itself. PrepareFuzzEntry registers
// one static instance by address, so it outlives the call.
class SilentSink final : public MessageSink {
 public:
  MsgAnswer Ask(const MsgRequest& request) override { return DefaultAnswer(request); }
};

}  // namespace

void PrepareFuzzEntry() {
  static SilentSink sink;
  SetMessageSink(&sink);
  ErrorTrapOn = true;
}
