// The companion Ogg decoding library on libvorbisfile.
#include "companions/vorbhatch/vorbhatch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <limits>

#define VORBHATCH_EXPORT __attribute__((visibility("default")))

namespace {

// The one open file of the process, as the calling convention has it.
// A file still open when the library is unloaded is closed then.
struct OpenFile {
  ~OpenFile() {
    if (open) ov_clear(&vorbis);
  }
  OggVorbis_File vorbis{};
  bool open = false;
  // The format GetFormat reports: that of the first link.
  long rate = 0;
  int channels = 0;
};

OpenFile current;

}  // namespace

extern "C" {

VORBHATCH_EXPORT int32_t CloseFile(void) {
  if (current.open) ov_clear(&current.vorbis);
  current.open = false;
  return 0;
}

VORBHATCH_EXPORT int32_t OpenOggFile(const char* path) {
  CloseFile();
  if (!path) return 0;
  // Only a regular file: reading a pipe would wait for a writer that may never come, and a
  // device may never end. Opened without waiting, then checked on what was opened.
  const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return 0;
  struct stat kind;
  FILE* file = nullptr;
  if (::fstat(fd, &kind) == 0 && S_ISREG(kind.st_mode)) file = ::fdopen(fd, "rb");
  if (!file) {
    ::close(fd);
    return 0;
  }
  current.open = ov_open(file, &current.vorbis, nullptr, 0) == 0;
  if (!current.open) {
    std::fclose(file);
    return 0;
  }
  // The data starts with the first link, whichever link reading the file's end left current.
  const vorbis_info* info = ov_info(&current.vorbis, 0);
  current.rate = info ? info->rate : 0;
  current.channels = info ? info->channels : 0;
  return -1;
}

VORBHATCH_EXPORT int32_t GetFormat(int32_t* bits, int32_t* sample_rate, int32_t* channels,
                                   int32_t* fourth) {
  if (bits) *bits = current.open ? 16 : 0;
  if (sample_rate) *sample_rate = current.open ? static_cast<int32_t>(current.rate) : 0;
  if (channels) *channels = current.open ? current.channels : 0;
  if (fourth) *fourth = 0;
  return 0;
}

VORBHATCH_EXPORT int32_t GetData(int32_t wanted, int32_t* bytes_got, int16_t* buffer) {
  int32_t got = -1;
  if (current.open && buffer && wanted >= 2) {
    int section = 0;
    do {
      got = static_cast<int32_t>(ov_read(&current.vorbis, reinterpret_cast<char*>(buffer),
                                         wanted & ~1, 0, 2, 1, &section));
    } while (got == OV_HOLE);
    // The data ran out without the stream's closing page: the file was cut short.
    if (got == 0 && !current.vorbis.os.e_o_s) got = -1;
    if (got < 0) got = -1;
    if (got > 0) {
      const vorbis_info* info = ov_info(&current.vorbis, section);
      if (!info || info->rate != current.rate || info->channels != current.channels) {
        got = kVorbhatchFormatChanged;
      }
    }
  }
  if (bytes_got) *bytes_got = got;
  return got;
}
}
