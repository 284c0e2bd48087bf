// The Ogg decoder of the companion library libvorbhatch.so, each function bound at its first
// call. A missing library or function is an AppError from that call.
#pragma once

#include <string>

#include "companions/vorbhatch/vorbhatch.h"
#include "extractor/ogg_decoder.h"
#include "platform/shared_library.h"

namespace decantor {

using namespace platform;

class VorbhatchDecoder final : public OggDecoder {
 public:
  // The library file; programs pass ProgramFolder() + "/libvorbhatch.so".
  explicit VorbhatchDecoder(std::string library_path);

  int32_t OpenOggFile(const std::string& path) override;
  void GetFormat(int32_t& bits, int32_t& sample_rate, int32_t& channels, int32_t& fourth) override;
  void GetData(int32_t wanted, int32_t& bytes_got, int16_t* buffer) override;
  void CloseFile() override;

 private:
  SharedLibrary library_;
  OpenOggFileFn* open_ = nullptr;
  GetFormatFn* format_ = nullptr;
  GetDataFn* data_ = nullptr;
  CloseFileFn* close_ = nullptr;
};

}  // namespace decantor
