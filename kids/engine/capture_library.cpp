// Soundhatch3 and Soundhatch6 bound by name from the program's folder.
#include "kids/engine/capture_library.h"

#include "companions/soundhatch3/soundhatch3.h"
#include "platform/files.h"
#include "platform/shared_library.h"
#include "sound_services/soundhatch6/soundhatch6.h"

namespace totloom {

using namespace platform;

namespace {

// Forwards capture and mixer calls to two shared libraries, looking up each function by name.
// Callers reach them through Capture and Mixer, which prefer an installed replacement and
// otherwise create the default from the program folder on first use. The replacement pointers and
// the defaults are shared by the whole process.
class Soundhatch3Library final : public CaptureLibrary {
 public:
  explicit Soundhatch3Library(std::string path) : library_(std::move(path)) {}
  int32_t Service05() override { return library_.Bind<Service05Fn>("Service05")(); }
  int32_t Service02(int32_t window, int32_t channels, int32_t sample_rate, int32_t bits,
                    int32_t buffer_bytes) override {
    return library_.Bind<Service02Fn>("Service02")(window, channels, sample_rate, bits,
                                                   buffer_bytes);
  }
  int32_t Service04() override { return library_.Bind<Service04Fn>("Service04")(); }
  int32_t Service09(const std::string& left_path, const std::string& right_path) override {
    return library_.Bind<Service09Fn>("Service09")(left_path.c_str(), right_path.c_str());
  }
  int32_t Service01(int32_t& state, int32_t& mark, int32_t& unused, int32_t& blocks) override {
    // The library writes straight into the caller's variables through these addresses.
    return library_.Bind<Service01Fn>("Service01")(&state, &mark, &unused, &blocks);
  }
  int32_t Service07(int16_t& left, int16_t& right) override {
    return library_.Bind<Service07Fn>("Service07")(&left, &right);
  }
  int32_t Service10() override { return library_.Bind<Service10Fn>("Service10")(); }
  int32_t Service03() override { return library_.Bind<Service03Fn>("Service03")(); }

 private:
  SharedLibrary library_;
};

class Soundhatch6Library final : public RecordingMixer {
 public:
  explicit Soundhatch6Library(std::string path) : library_(std::move(path)) {}
  int32_t Service21(int32_t& count, int32_t& selected, int32_t* volumes, char* names) override {
    // The function type comes from the library's own header, so arguments that do not fit its
    // declaration fail to compile. The volumes and names buffers belong to the caller and are
    // passed on as they are.
    return library_.Bind<decltype(::Service21)>("Service21")(&count, &selected, volumes, names);
  }
  int32_t Service22(int32_t source) override {
    return library_.Bind<decltype(::Service22)>("Service22")(source);
  }
  int32_t Service24(int32_t source, int32_t volume) override {
    return library_.Bind<decltype(::Service24)>("Service24")(source, volume);
  }

 private:
  SharedLibrary library_;
};

// These pointers are not owned: whoever installs an object must keep it alive while it is
// installed. Null selects the default library again.
CaptureLibrary* installed_capture = nullptr;
RecordingMixer* installed_mixer = nullptr;

}  // namespace

std::unique_ptr<CaptureLibrary> Soundhatch3Library_Load(const std::string& path) {
  return std::make_unique<Soundhatch3Library>(path);
}

std::unique_ptr<RecordingMixer> Soundhatch6Library_Load(const std::string& path) {
  return std::make_unique<Soundhatch6Library>(path);
}

void SetCaptureLibrary(CaptureLibrary* library) {
  installed_capture = library;
}

void SetRecordingMixer(RecordingMixer* mixer) {
  installed_mixer = mixer;
}

CaptureLibrary& Capture() {
  // Tested on every call and before the static below, so a replacement installed early keeps the
  // default from being created, and one installed later takes over from it.
  if (installed_capture != nullptr) return *installed_capture;
  // Created once, on the first call that gets here. The released pointer is never deleted, so the
  // returned reference stays valid until the process ends, even while other statics are being
  // destroyed.
  static CaptureLibrary* const library =
      Soundhatch3Library_Load(ProgramFolder() + "/libsoundhatch3.so").release();
  return *library;
}

RecordingMixer& Mixer() {
  // Follows the same rule as Capture, but independently: replacing the mixer leaves the capture
  // library as it is.
  if (installed_mixer != nullptr) return *installed_mixer;
  static RecordingMixer* const mixer =
      Soundhatch6Library_Load(ProgramFolder() + "/libsoundhatch6.so").release();
  return *mixer;
}

}  // namespace totloom
