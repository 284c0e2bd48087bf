// libsoundhatch4.so bound by name through the dynamic loader.
#include "playback/sound_slot_library.h"

#include "platform/files.h"
#include "platform/shared_library.h"

namespace playback {

using namespace platform;

namespace {

using Service02Fn = int32_t(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t);
using Service03Fn = int32_t(int32_t);
using Service04Fn = int32_t(int32_t, int32_t, int32_t, int32_t, int32_t);
using Service05Fn = int32_t(int32_t);
using Service06Fn = int32_t(int32_t, const void*, int32_t, int32_t);
using Service07Fn = int32_t(int32_t, int32_t*, int32_t*, int32_t*);
using Service09Fn = int32_t(int32_t, int32_t);

// Forwards each slot call to a C function of a shared library, looked up by name on first use.
// Every override goes through Bound, which fills the matching pointer once and reuses it
// afterwards. The pointers lead into library_, so they are valid only while this object lives.
class BoundSlotLibrary final : public SoundSlotLibrary {
 public:
  explicit BoundSlotLibrary(std::string path) : library_(std::move(path)) {}

  int32_t Service02(int32_t slot, int32_t window, int32_t channels, int32_t rate, int32_t bits,
                    int32_t bytes) override {
    return Bound(service02_, "Service02")(slot, window, channels, rate, bits, bytes);
  }
  int32_t Service03(int32_t slot) override { return Bound(service03_, "Service03")(slot); }
  int32_t Service04(int32_t slot, int32_t position, int32_t frequency, int32_t unused1,
                    int32_t unused2) override {
    return Bound(service04_, "Service04")(slot, position, frequency, unused1, unused2);
  }
  int32_t Service05(int32_t slot) override { return Bound(service05_, "Service05")(slot); }
  int32_t Service06(int32_t slot, const uint8_t* data, int32_t bytes, int32_t offset) override {
    return Bound(service06_, "Service06")(slot, data, bytes, offset);
  }
  int32_t Service07(int32_t slot, int32_t& loops, int32_t& position, int32_t& playing) override {
    // The C function takes addresses, so the caller's references are passed on as pointers and
    // filled directly.
    return Bound(service07_, "Service07")(slot, &loops, &position, &playing);
  }
  int32_t Service09(int32_t slot, int32_t loop) override {
    return Bound(service09_, "Service09")(slot, loop);
  }

 private:
  // Takes the member pointer by reference so the lookup result stays in the object, and deduces
  // the signature from that member. A wrong function type above would therefore go unnoticed until
  // the call, as the name alone is matched.
  template <typename Function>
  Function* Bound(Function*& function, const char* name) {
    // When Bind throws, the pointer stays null and the next call tries again.
    if (!function) function = library_.Bind<Function>(name);
    return function;
  }

  SharedLibrary library_;
  Service02Fn* service02_ = nullptr;
  Service03Fn* service03_ = nullptr;
  Service04Fn* service04_ = nullptr;
  Service05Fn* service05_ = nullptr;
  Service06Fn* service06_ = nullptr;
  Service07Fn* service07_ = nullptr;
  Service09Fn* service09_ = nullptr;
};

}  // namespace

// Each call gives a separate object with its own bindings; the caller owns it.
std::unique_ptr<SoundSlotLibrary> SoundSlotLibrary_Load(std::string path) {
  return std::make_unique<BoundSlotLibrary>(std::move(path));
}

// The static is set up on the first call, and later calls return the same object, so its users
// share one set of bindings. If that setup throws, the next call repeats it.
SoundSlotLibrary& Soundhatch4Library() {
  // Never destroyed: the front end may be released after other objects of the process end.
  static SoundSlotLibrary* const library =
      SoundSlotLibrary_Load(ProgramFolder() + "/libsoundhatch4.so").release();
  return *library;
}

}  // namespace playback
