// blendrick: the mixing server program, serving MixerClass to the composer.
#include <memory>

#include "mixer_server/mixer_class.h"
#include "mixer_server/mixer_interface.h"
#include "platform/localserver/local_server.h"
#include "platform/memory_policy.h"

using namespace platform::localserver;
using namespace platform;
using namespace blendrick;

// Sets the memory policy, then serves one class until the event loop ends; each MixerClass is
// built on that loop and the last one destroyed quits it. RunLocalServer's result becomes the exit
// code.
int main(int argc, char** argv) {
  KeepFreedMemory();
  return RunLocalServer(argc, argv,
                        {{.ClassId = kMixerClassId,
                          .ClassName = kMixerClassName,
                          .Create = [](EventLoop& loop) -> ObjectRef {
                            return std::make_shared<MixerClass>(loop);
                          }}});
}
