// Calls into libvorbhatch.so.
#include "extractor/vorbhatch_decoder.h"

#include <utility>

namespace decantor {

// Each method binds its library function while its pointer is still null, keeps it, and passes the
// arguments straight through. The methods share only library_, and nothing here checks that a file
// is open, so keeping the order of calls is the caller's part.
VorbhatchDecoder::VorbhatchDecoder(std::string library_path) : library_(std::move(library_path)) {}

int32_t VorbhatchDecoder::OpenOggFile(const std::string& path) {
  if (!open_) open_ = library_.Bind<OpenOggFileFn>("OpenOggFile");
  return open_(path.c_str());
}

void VorbhatchDecoder::GetFormat(int32_t& bits, int32_t& sample_rate, int32_t& channels,
                                 int32_t& fourth) {
  if (!format_) format_ = library_.Bind<GetFormatFn>("GetFormat");
  format_(&bits, &sample_rate, &channels, &fourth);
}

// Answers are handed on untranslated, so the build stops if the two constants differ.
static_assert(kVorbhatchFormatChanged == kFormatChanged, "the library's answer is passed on");

void VorbhatchDecoder::GetData(int32_t wanted, int32_t& bytes_got, int16_t* buffer) {
  if (!data_) data_ = library_.Bind<GetDataFn>("GetData");
  data_(wanted, &bytes_got, buffer);
}

void VorbhatchDecoder::CloseFile() {
  if (!close_) close_ = library_.Bind<CloseFileFn>("CloseFile");
  close_();
}

}  // namespace decantor
