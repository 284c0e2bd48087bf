// playwick: the playing server program, serving PlayDllClass.
#include <memory>

#include "platform/localserver/local_server.h"
#include "platform/memory_policy.h"
#include "player_server/play_dll_class.h"
#include "player_server/player_interface.h"

using namespace platform::localserver;
using namespace platform;
using namespace playwick;

int main(int argc, char** argv) {
  KeepFreedMemory();
  return RunLocalServer(argc, argv,
                        {{.ClassId = kPlayDllClassId,
                          .ClassName = kPlayDllClassName,
                          .Create = [](EventLoop& loop) -> ObjectRef {
                            // Each object gets a player of its own but shares the process-wide
                            // image and loop values, and the end of any one of them quits the loop
                            // it was given.
                            return std::make_shared<PlayDllClass>(loop);
                          }}});
}
