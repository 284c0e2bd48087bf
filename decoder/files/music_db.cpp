// The entry store of old music files: the scan, the lookup and the entry writer.
#include <algorithm>
#include <cstring>
#include <ctime>

#include "decoder/files/open_save_class_old.h"
#include "document_container/document_container.h"
#include "platform/app_error.h"
#include "platform/message_sink.h"

namespace spindrel {

using namespace platform;

namespace {

constexpr int32_t kSlotStep = 100;

int32_t LengthAt(const std::string& bytes, int64_t at) {
  int32_t value = 0;
  std::memcpy(&value, bytes.data() + at, 4);
  if (value < 0) throw AppError(ErrorNumber::InvalidProcedureCall);
  return value;
}

// Reads the whole number at `at` of a name, up to the 9 digits an int32_t holds; false when
// there is no digit there or more follow.
bool NumberAt(const std::string& name, std::size_t& at, int32_t& number) {
  const std::size_t first = at;
  number = 0;
  while (at < name.size() && name[at] >= '0' && name[at] <= '9') {
    if (at - first == 9) return false;
    number = number * 10 + (name[at++] - '0');
  }
  return at > first;
}

// Notes the instrument, and the source, whose section an entry's name lies in: "Mix<n>-..." and
// "Mix<n>-Beat<m>" followed by anything but a digit.
void NoteSection(const std::string& name, std::map<int32_t, std::set<int32_t>>& held) {
  std::size_t at = 3;
  int32_t instrument = 0;
  if (name.compare(0, 3, "Mix") != 0 || !NumberAt(name, at, instrument) || at == name.size() ||
      name[at] != '-') {
    return;
  }
  std::set<int32_t>& sources = held[instrument];
  at += 1;
  int32_t source = 0;
  if (name.compare(at, 4, "Beat") == 0 && NumberAt(name, at += 4, source)) sources.insert(source);
}

std::string LengthText(std::size_t length) {
  const int32_t value = static_cast<int32_t>(length);
  char bytes[4];
  std::memcpy(bytes, &value, 4);
  return std::string(bytes, 4);
}

// "h:m:s, mmm d yyyy": no leading zeros, the month's English short name.
std::string CreationTime() {
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return std::to_string(local.tm_hour) + ":" + std::to_string(local.tm_min) + ":" +
         std::to_string(local.tm_sec) + ", " + kMonths[local.tm_mon] + " " +
         std::to_string(local.tm_mday) + " " + std::to_string(local.tm_year + 1900);
}

}  // namespace

OpenSaveClassOld::OpenSaveClassOld(ProgressView& progress) : progress_(progress) {}

bool OpenSaveClassOld::MusDb_Open(const std::string& path) {
  if (!IsRegularFile(path)) {
    ShowMessage("File Not Found", "Open File");
    return false;
  }
  std::string bytes;
  if (!ReadWholeFile(path, bytes)) throw AppError(ErrorNumber::FileNotFound);
  bytes_ = std::move(bytes);
  index_open_ = true;
  last_hit_ = 1;
  held_sections_.clear();
  slots_by_name_.clear();
  entries_.Redim(kSlotStep);
  int32_t capacity = kSlotStep;

  // Offsets count from 0; the first start mark is skipped and the marks are never examined.
  const int64_t size = static_cast<int64_t>(bytes_.size());
  int64_t p = 1;
  for (int32_t i = 1;; ++i) {
    if (i > capacity) {
      capacity += kSlotStep;
      entries_.RedimPreserve(capacity);
    }
    // Each length is checked against the file before anything is read or allotted.
    if (size < p + 4) break;
    const int64_t name_length = LengthAt(bytes_, p);
    if (size < p + 4 + name_length + 4) break;
    const int64_t value_length = LengthAt(bytes_, p + 4 + name_length);
    const int64_t value_at = p + 8 + name_length;
    if (size < value_at + value_length) break;
    entries_[i] = MusDbEntry{.Name = bytes_.substr(static_cast<std::size_t>(p + 4),
                                                   static_cast<std::size_t>(name_length)),
                             .ValuePos = value_at,
                             .ValueLen = static_cast<int32_t>(value_length)};
    slots_by_name_[entries_[i].Name].push_back(i);
    NoteSection(entries_[i].Name, held_sections_);
    p = value_at + value_length + 2;
  }
  EntryCount = capacity;
  return true;
}

std::string OpenSaveClassOld::MusDb_GetEntry(const std::string& section, const std::string& key,
                                             const std::string& default_value) {
  const auto found = slots_by_name_.find(section + "++" + key);
  if (found == slots_by_name_.end()) return default_value;
  // The search runs from the slot after the last hit to the end and wraps to the first slot: it
  // finds the name's first slot after the last hit, else its first slot.
  const std::vector<int32_t>& slots = found->second;
  const auto after = std::upper_bound(slots.begin(), slots.end(), last_hit_);
  last_hit_ = after != slots.end() ? *after : slots.front();
  const MusDbEntry& entry = entries_[last_hit_];
  return bytes_.substr(static_cast<std::size_t>(entry.ValuePos),
                       static_cast<std::size_t>(entry.ValueLen));
}

void OpenSaveClassOld::MusDb_Close(int32_t mode) {
  if (output_) {
    if (mode == 1) MusDb_PutEntry("EOF", "", "");
    std::unique_ptr<ReplacingFile> output = std::move(output_);
    if (mode == 1 || mode == 2) {
      if (Outcome committed = output->Commit(); !committed) {
        throw AppError(static_cast<int32_t>(ErrorNumber::PathFileAccessError), committed.Reason);
      }
    }
  }
  if (mode == 2 && index_open_) {
    EntryCount = 0;
    held_sections_.clear();
    index_open_ = false;
    entries_.Redim(0);
    slots_by_name_.clear();
    last_hit_ = 0;
    bytes_.clear();
  }
}

void OpenSaveClassOld::MusDb_WriteHeader(const std::string& path) {
  output_ = std::make_unique<ReplacingFile>(path);
  if (Outcome opened = output_->Open(); !opened) {
    output_.reset();
    throw AppError(static_cast<int32_t>(ErrorNumber::PathFileAccessError), opened.Reason);
  }
  MusDb_PutEntry("Mus1", "Aug2005",
                 " Ostinex Source File, " + std::string(document_container::SuiteWebSite()) +
                     ", File Created " + CreationTime() + " ");
}

void OpenSaveClassOld::MusDb_PutEntry(const std::string& section, const std::string& key,
                                      const std::string& value) {
  if (!output_) throw AppError(ErrorNumber::BadFileNameOrNumber);
  const std::string name = section + "++" + key;
  const std::string entry =
      "*" + LengthText(name.size()) + name + LengthText(value.size()) + value + "*";
  if (Outcome written = output_->Write(entry); !written) {
    throw AppError(static_cast<int32_t>(ErrorNumber::PathFileAccessError), written.Reason);
  }
}

}  // namespace spindrel
