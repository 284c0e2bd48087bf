// Writing and reading the shared document container.
#include "document_container/document_container.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "platform/app_error.h"
#include "platform/files.h"
#include "platform/numbers.h"

namespace document_container {

using namespace platform;

#ifndef SUITE_WEB_SITE
#define SUITE_WEB_SITE "https://songloom.example.org"
#endif

static_assert(std::endian::native == std::endian::little, "blocks are stored little-endian");

namespace {

constexpr std::string_view kCrLf = "\r\n";

// "14-Dec-2026/23:30:31", in English whatever the locale.
std::string SavingTime() {
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::snprintf(text, sizeof text, "%02d-%s-%04d/%02d:%02d:%02d", local.tm_mday,
                kMonths[local.tm_mon], local.tm_year + 1900, local.tm_hour, local.tm_min,
                local.tm_sec);
  return text;
}

void AppendValue(std::string& out, int32_t value) {
  char bytes[4];
  std::memcpy(bytes, &value, 4);
  out.append(bytes, 4);
}

// The part of a document that lookups search: at least its first 1000 bytes, else all but as
// many bytes at the end as the search text is long.
std::string_view SearchedPart(std::string_view bytes, std::size_t search_length) {
  const std::size_t size = bytes.size();
  const std::size_t buffer =
      std::max<std::size_t>(1000, size > search_length ? size - search_length : 0);
  return bytes.substr(0, std::min(size, buffer));
}

// A byte with the letters A to Z taken as a to z: the keys searched for are plain text.
unsigned char Folded(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte + ('a' - 'A')) : byte;
}

// Offset of the first case-blind occurrence of what in text. At each place the last byte under
// what says how far what may move on without passing a match (Horspool's rule), so a file whose
// data holds many line breaks (stored waves do) is not compared at every one of them.
std::optional<std::size_t> FindNoCase(std::string_view text, std::string_view what) {
  const std::size_t m = what.size();
  if (m == 0) return 0;
  if (text.size() < m) return std::nullopt;
  std::array<std::size_t, 256> shift;
  shift.fill(m);
  for (std::size_t k = 0; k + 1 < m; ++k) shift[Folded(what[k])] = m - 1 - k;
  const unsigned char last = Folded(what[m - 1]);
  for (std::size_t at = 0; at <= text.size() - m;) {
    const unsigned char end = Folded(text[at + m - 1]);
    if (end == last) {
      std::size_t k = 0;
      while (k + 1 < m && Folded(text[at + k]) == Folded(what[k])) ++k;
      if (k + 1 == m) return at;
    }
    at += shift[end];
  }
  return std::nullopt;
}

std::string UnpackBytes(const LongLst& list, int64_t first, int64_t length) {
  if (length <= 0) return {};
  const int64_t values = (length + 3) / 4;
  if (first < 0 || first + values - 1 > list.Upper())
    throw AppError(ErrorNumber::SubscriptOutOfRange);
  return std::string(reinterpret_cast<const char*>(list.data() + first),
                     static_cast<std::size_t>(length));
}

}  // namespace

std::string_view SuiteWebSite() {
  return SUITE_WEB_SITE;
}

void WriteFileHeader(std::string& out, const DocumentKind& kind) {
  auto line = [&](std::string_view key, std::string_view value) {
    out.append(key);
    out.append(value);
    out.append(kCrLf);
  };
  line("", kind.Magic);
  line("File Description=", kind.Description);
  line("Saved By=", kind.SavedBy);
  line("Version=", kind.Version);
  line("Web Site=", SuiteWebSite());
  line("File Version=", kind.FileVersion);
  line("Time=", SavingTime());
  out.append("Data=");
}

void WriteBlock(std::string& out, const LongLst& list) {
  const int64_t last = list.Upper();
  AppendValue(out, static_cast<int32_t>(last));
  if (last >= 1) {
    out.append(reinterpret_cast<const char*>(list.data() + 1), static_cast<std::size_t>(last) * 4);
  }
}

void WriteFileFooter(std::string& out) {
  AppendValue(out, 0);
  out.append(kCrLf);
  out.append("EOF");
}

namespace {

// The header line's value within text, searched whole.
std::optional<std::string> FindHeaderValue(std::string_view text, std::string_view key) {
  const std::string search = std::string(kCrLf) + std::string(key) + "=";
  const std::optional<std::size_t> found = FindNoCase(text, search);
  if (!found) return std::nullopt;
  const std::size_t start = *found + search.size();
  const std::size_t end = text.find(kCrLf, start);
  if (end == std::string_view::npos) return std::nullopt;
  return std::string(text.substr(start, end - start));
}

}  // namespace

std::string HeaderValueIn(std::string_view bytes, std::string_view key,
                          std::string_view default_value) {
  const std::size_t search_length = kCrLf.size() + key.size() + 1;
  return FindHeaderValue(SearchedPart(bytes, search_length), key)
      .value_or(std::string(default_value));
}

std::string ReadHeaderValue(const std::string& path, std::string_view key,
                            std::string_view default_value) {
  // Headers are short: the line is nearly always in the first bytes, and the first occurrence
  // there is the first in the whole file. Only a file without it there is read whole.
  constexpr std::size_t kHead = 1 << 16;
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  if (!error && size > 2 * kHead && IsRegularFile(path)) {
    std::ifstream in(path, std::ios::binary);
    std::string head(kHead, '\0');
    in.read(head.data(), static_cast<std::streamsize>(kHead));
    head.resize(static_cast<std::size_t>(in.gcount()));
    if (std::optional<std::string> value = FindHeaderValue(head, key)) return *value;
  }
  std::string bytes;
  if (!ReadWholeFile(path, bytes)) return std::string(default_value);
  return HeaderValueIn(bytes, key, default_value);
}

std::optional<std::size_t> FindData(std::string_view bytes) {
  constexpr std::string_view search = "\r\nData=";
  const std::optional<std::size_t> found = FindNoCase(SearchedPart(bytes, search.size()), search);
  if (!found) return std::nullopt;
  return *found + search.size();
}

void ReadBlock(std::string_view bytes, std::size_t& offset, LongLst& list) {
  int32_t count = 0;
  if (offset > bytes.size() || bytes.size() - offset < 4)
    throw AppError(ErrorNumber::InputPastEndOfFile);
  std::memcpy(&count, bytes.data() + offset, 4);
  const std::size_t available = (bytes.size() - offset) / 4 - 1;
  if (count < 0 || static_cast<std::size_t>(count) > available) {
    throw AppError(ErrorNumber::InputPastEndOfFile);
  }
  list.Redim(count);
  std::memcpy(list.data(), bytes.data() + offset, (static_cast<std::size_t>(count) + 1) * 4);
  offset += (static_cast<std::size_t>(count) + 1) * 4;
}

LongLst StringToLongLst(std::string_view text) {
  const int64_t length = static_cast<int64_t>(text.size());
  if (length == 0) return LongLst{1, 0};
  const int32_t n = CLng(static_cast<double>(length) / 4 + 2);
  LongLst list(n);
  list[0] = n;
  list[1] = static_cast<int32_t>(length);
  std::memcpy(list.data() + 2, text.data(), text.size());
  return list;
}

std::string LongLstToString(const LongLst& list) {
  if (list.Upper() < 1) throw AppError(ErrorNumber::SubscriptOutOfRange);
  return UnpackBytes(list, 2, list[1]);
}

std::string TakePackedString(const LongLst& block, int64_t& at) {
  const int64_t n = block[at];
  if (n < 1 || at + n > block.Upper()) throw AppError(ErrorNumber::SubscriptOutOfRange);
  const int64_t length = block[at + 1];
  if (length > (n - 1) * 4) throw AppError(ErrorNumber::SubscriptOutOfRange);
  std::string text = UnpackBytes(block, at + 2, length);
  at += n + 1;
  return text;
}

}  // namespace document_container
