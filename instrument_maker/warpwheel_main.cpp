// warpwheel: the instrument-making server program, serving InstrMakCls.
#include "instrument_maker/instr_mak_cls.h"
#include "instrument_maker/instrument_maker_interface.h"
#include "platform/localserver/local_server.h"
#include "platform/memory_policy.h"

using namespace platform::localserver;
using namespace platform;
using namespace warpwheel;

// Registers a single class with the local server, whose factory builds InstrMakCls with the event
// loop it is handed. The memory policy is set first, and RunLocalServer's result becomes the exit
// code.
int main(int argc, char** argv) {
  KeepFreedMemory();
  return RunLocalServer(
      argc, argv,
      {{.ClassId = kInstrMakClassId,
        .ClassName = kInstrMakClassName,
        .Create = [](EventLoop& loop) -> ObjectRef { return InstrMakCls::Create(loop); }}});
}
