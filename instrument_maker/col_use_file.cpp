// Mixing columns in a temporary file, read and written at their byte positions.
#include "instrument_maker/col_use_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>

#include "platform/app_error.h"
#include "platform/numbers.h"
#include "wave_core/temp_file_name.h"

namespace warpwheel {

using namespace platform;

// Keeps the mixing columns in a temporary file and does every access through positioned reads and
// writes, so no file position is shared between calls. ReDimColmns has to open the file first;
// until then Read and Write throw BadFileNameOrNumber. Single-column updates read, round and write
// back one value, while AddToColmnMany buffers its whole run and ReadInChunks streams the columns
// to the peak search and the cut read-out. Values go between memory and file as raw bytes, which
// is why the byte order is asserted here.
static_assert(std::endian::native == std::endian::little, "columns are stored little-endian");

namespace {

constexpr int64_t kReadOutChunk = 25000;

// The error of a failed file operation, by the system's reason.
[[noreturn]] void FileFailure() {
  // errno still has to be that of the failed call, so nothing that could change it may run between
  // the failure and this switch.
  switch (errno) {
    case ENOSPC:
    case EDQUOT:
      throw AppError(ErrorNumber::DiskFull);
    case EACCES:
    case EPERM:
    case EROFS:
      throw AppError(ErrorNumber::PermissionDenied);
    case ENOENT:
    case ENOTDIR:
      throw AppError(ErrorNumber::PathNotFound);
    default:
      throw AppError(ErrorNumber::PathFileAccessError);
  }
}

off_t OffsetOf(int32_t column) {
  // Column 1 starts at byte 3 and column 2 at byte 7. The cast comes before the multiplication so
  // that the product is worked out in off_t and not in 32-bit int.
  return static_cast<off_t>(column) * 4 - 1;
}

}  // namespace

ColUseFileCls::~ColUseFileCls() {
  if (column_file_no_ >= 0) ::close(column_file_no_);
}

void ColUseFileCls::ReDimColmns(int32_t ColNos) {
  // A resize takes two calls: the first closes the open file, the second opens a new one. In
  // between the count is set, but any column access throws.
  if (column_file_no_ >= 0) {
    ::close(column_file_no_);
    column_file_no_ = -1;
  } else if (ColNos > 0) {
    column_file_name_ = TempFileName("MxTmp");
    column_file_no_ = ::open(column_file_name_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (column_file_no_ < 0) FileFailure();
    column_count_ = ColNos;
    const int32_t zero = 0;
    // Writing just the last column stretches the file to full length, and the gap before it reads
    // as zeros. For 10 columns, 4 bytes at offset 39 make a file of 43 bytes.
    Write(ColNos, &zero, 1);
  }
  column_count_ = ColNos;
}

void ColUseFileCls::Read(int32_t first, int32_t* values, int64_t count) {
  if (column_file_no_ < 0) throw AppError(ErrorNumber::BadFileNameOrNumber);
  auto* bytes = reinterpret_cast<char*>(values);
  std::size_t left = static_cast<std::size_t>(count) * 4;
  off_t at = OffsetOf(first);
  // pread may deliver fewer bytes than asked for, so the loop moves buffer and offset on until the
  // run is complete. An interrupted call is repeated; the end of the file inside the run is an
  // error. Column numbers are not checked here, so callers keep them in range.
  while (left > 0) {
    const ssize_t got = ::pread(column_file_no_, bytes, left, at);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) FileFailure();
    if (got == 0) throw AppError(ErrorNumber::InputPastEndOfFile);
    bytes += got;
    left -= static_cast<std::size_t>(got);
    at += got;
  }
}

void ColUseFileCls::Write(int32_t first, const int32_t* values, int64_t count) {
  if (column_file_no_ < 0) throw AppError(ErrorNumber::BadFileNameOrNumber);
  const auto* bytes = reinterpret_cast<const char*>(values);
  std::size_t left = static_cast<std::size_t>(count) * 4;
  off_t at = OffsetOf(first);
  while (left > 0) {
    const ssize_t put = ::pwrite(column_file_no_, bytes, left, at);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) FileFailure();
    bytes += put;
    left -= static_cast<std::size_t>(put);
    at += put;
  }
}

int32_t ColUseFileCls::Colmns(int32_t ColNos) {
  CheckColumn(ColNos);
  int32_t value = 0;
  Read(ColNos, &value, 1);
  return value;
}

void ColUseFileCls::Colmns(int32_t ColNos, int32_t ColVal) {
  CheckColumn(ColNos);
  Write(ColNos, &ColVal, 1);
}

void ColUseFileCls::AddToColmn(int32_t ColNos, int32_t AddVal) {
  // The inner call reads the column, the outer one writes it. The sum is a double, so it cannot
  // wrap before ColumnValue tests the range, and an overflow throws before the write and leaves
  // the old value in the file.
  Colmns(ColNos, ColumnValue(static_cast<double>(Colmns(ColNos)) + AddVal));
}

void ColUseFileCls::AddToColmnMany(const SampleArray& WavInt, int32_t& SourceAt, int32_t ColNoFrom,
                                   int32_t ColNoTo, float AdjVal) {
  CheckRun(WavInt, SourceAt, ColNoFrom, ColNoTo);
  if (ColNoTo < ColNoFrom) return;
  const int64_t count = static_cast<int64_t>(ColNoTo) - ColNoFrom + 1;
  std::vector<int32_t> run(static_cast<std::size_t>(count));
  Read(ColNoFrom, run.data(), count);
  // SourceAt names the sample before the first one used. With SourceAt 10 and columns 5 to 7,
  // samples 11 to 13 are added and SourceAt ends at 13. It moves only after the write, so an error
  // leaves it unchanged.
  const Sample* s = WavInt.data() + SourceAt + 1;
  for (int64_t i = 0; i < count; ++i) run[i] = ColumnPlusSample(run[i], s[i], AdjVal);
  Write(ColNoFrom, run.data(), count);
  SourceAt += static_cast<int32_t>(count);
}

void ColUseFileCls::MultiplyToColmn(int32_t ColNos, float MulVal) {
  Colmns(ColNos, ColumnValue(static_cast<double>(MulVal) * Colmns(ColNos)));
}

void ColUseFileCls::AdjustColmnHt(float Factor1) {
  // Each column costs one read and one write. An overflow part-way leaves the earlier columns
  // already scaled.
  for (int32_t c = 1; c <= column_count_; ++c) {
    Colmns(c, ColumnValue(static_cast<double>(Factor1) * Colmns(c)));
  }
}

int32_t ColUseFileCls::GetColmnMaxHt() {
  int64_t greatest = 0;
  ReadInChunks([&](int64_t, const int32_t* columns, int64_t count) {
    greatest = std::max(greatest, LargestMagnitude(columns, count));
  });
  // The peak is gathered in 64 bits because a column of -2^31 has magnitude 2^31, which does not
  // fit the result and ends as "Overflow".
  return Narrow<int32_t>(greatest);
}

void ColUseFileCls::GetAllInInteger(SampleArray& WavInt) {
  WavInt.Redim(column_count_);
  for (int32_t c = 1; c <= column_count_; ++c) WavInt[c] = Narrow<Sample>(Colmns(c));
}

void ColUseFileCls::GetAllInIntegerCut(SampleArray& WavInt, int32_t Max_Ht, int32_t Min_Ht) {
  WavInt.Redim(column_count_);
  ReadInChunks([&](int64_t first, const int32_t* columns, int64_t count) {
    for (int64_t i = 0; i < count; ++i) WavInt[first + i] = CutColumn(columns[i], Max_Ht, Min_Ht);
  });
}

template <typename Use>
void ColUseFileCls::ReadInChunks(Use use) {
  std::vector<int32_t> chunk(
      static_cast<std::size_t>(std::min<int64_t>(kReadOutChunk, column_count_)));
  // 60000 columns come as chunks starting at 1, 25001 and 50001, the last holding 10000. The
  // 64-bit counter can step past the largest 32-bit column number without wrapping. An empty store
  // never touches the file.
  for (int64_t first = 1; first <= column_count_; first += kReadOutChunk) {
    const int64_t count = std::min<int64_t>(kReadOutChunk, column_count_ - first + 1);
    Read(static_cast<int32_t>(first), chunk.data(), count);
    use(first, chunk.data(), count);
  }
}

}  // namespace warpwheel
