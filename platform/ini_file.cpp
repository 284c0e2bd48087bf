// INI reading and writing over whole-file reads and safe replacing writes.
#include "platform/ini_file.h"

#include <optional>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "platform/text.h"

namespace platform {

namespace {

struct IniText {
  std::vector<std::string> lines;  // without their line ends
  std::string newline = "\n";      // the file's own line end, kept on rewrite
};

IniText SplitLines(const std::string& bytes) {
  IniText text;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
      if (text.lines.empty()) text.newline = "\r\n";
    }
    text.lines.push_back(std::move(line));
    start = end + 1;
  }
  return text;
}

std::string TrimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

// The section name of a header line ("[ Name ]"), or nothing when the line is not a header.
std::optional<std::string> SectionOf(const std::string& line) {
  const std::string trimmed = TrimBlanks(line);
  if (trimmed.empty() || trimmed.front() != '[') return std::nullopt;
  std::size_t close = trimmed.find(']');
  if (close == std::string::npos) close = trimmed.size();
  return TrimBlanks(std::string_view(trimmed).substr(1, close - 1));
}

// The key of a "key=value" line, or nothing when the line has no "=".
std::optional<std::string> KeyOf(const std::string& line) {
  const std::size_t equals = line.find('=');
  if (equals == std::string::npos) return std::nullopt;
  return TrimBlanks(std::string_view(line).substr(0, equals));
}

std::string ValueOf(const std::string& line) {
  std::string value = TrimBlanks(std::string_view(line).substr(line.find('=') + 1));
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
    value = value.substr(1, value.size() - 2);
  }
  return value;
}

// Position of the key's line inside the section, and the line after the section's last entry.
struct Place {
  std::optional<std::size_t> header;
  std::optional<std::size_t> key;
  std::size_t insert_at = 0;
};

Place Find(const IniText& text, const std::string& section, const std::string& key) {
  Place place;
  const std::string wanted_section = TrimBlanks(section);
  const std::string wanted_key = TrimBlanks(key);
  for (std::size_t i = 0; i < text.lines.size(); ++i) {
    if (auto name = SectionOf(text.lines[i])) {
      if (place.header) break;  // the section ended
      if (EqualNoCase(*name, wanted_section)) {
        place.header = i;
        place.insert_at = i + 1;
      }
      continue;
    }
    if (!place.header) continue;
    if (!TrimBlanks(text.lines[i]).empty()) place.insert_at = i + 1;
    auto name = KeyOf(text.lines[i]);
    if (name && EqualNoCase(*name, wanted_key)) {
      place.key = i;
      break;
    }
  }
  return place;
}

// Names compare without regard to case: each is kept in small letters.
std::string NameKey(const std::string& name) {
  return LowerCase(TrimBlanks(name));
}

std::string JoinLines(const IniText& text) {
  std::string out;
  for (const std::string& line : text.lines) out += line + text.newline;
  return out;
}

// Drops the section's header and every line up to the next section; other lines stay.
void RemoveSection(const std::string& section, const std::string& ini_path) {
  std::string bytes;
  if (!ReadWholeFile(ini_path, bytes)) return;
  IniText text = SplitLines(bytes);
  const Place place = Find(text, section, "");
  if (!place.header) return;
  std::size_t end = *place.header + 1;
  while (end < text.lines.size() && !SectionOf(text.lines[end])) ++end;
  text.lines.erase(text.lines.begin() + static_cast<std::ptrdiff_t>(*place.header),
                   text.lines.begin() + static_cast<std::ptrdiff_t>(end));
  WriteFileReplacing(ini_path, JoinLines(text));
}

}  // namespace

IniFileContents::IniFileContents(const std::string& ini_path) {
  std::string bytes;
  if (!ReadWholeFile(ini_path, bytes)) return;
  Keys* current = nullptr;  // the section being read, when it is the first of its name
  for (const std::string& line : SplitLines(bytes).lines) {
    if (auto name = SectionOf(line)) {
      const auto [entry, first] = sections_.try_emplace(NameKey(*name));
      current = first ? &entry->second : nullptr;
      continue;
    }
    if (!current) continue;
    if (auto name = KeyOf(line)) current->try_emplace(NameKey(*name), ValueOf(line));
  }
}

std::string IniFileContents::Read(const std::string& section, const std::string& key,
                                  const std::string& default_value) const {
  const auto found_section = sections_.find(NameKey(section));
  if (found_section == sections_.end()) return default_value;
  const auto found_key = found_section->second.find(NameKey(key));
  return found_key == found_section->second.end() ? default_value : found_key->second;
}

std::string AppIniPath() {
  return ProgramFolder() + "/" + ProgramName() + ".ini";
}

std::string ReadAppIni(const std::string& section, const std::string& key,
                       const std::string& default_value) {
  return ReadIniFile(section.empty() ? "General" : section, key.empty() ? "END" : key,
                     default_value, AppIniPath());
}

void WriteAppIni(const std::string& section, const std::string& key, const std::string& value) {
  WriteIniFile(section, key, value, AppIniPath());
}

std::string ReadIniFile(const std::string& section, const std::string& key,
                        const std::string& default_value, const std::string& ini_path) {
  return IniFileContents(ini_path).Read(section, key, default_value);
}

void WriteIniFile(const std::string& section, const std::string& key, const std::string& value,
                  const std::string& ini_path) {
  const std::string name = section.empty() ? "General" : section;
  if (TrimBlanks(key).empty()) {
    RemoveSection(name, ini_path);
    return;
  }
  // A line break in a value would start new lines in the file: the value stops before it.
  const std::string one_line = value.substr(0, value.find_first_of("\r\n"));
  const std::string entry = TrimBlanks(key) + "=" + one_line;

  std::string bytes;
  ReadWholeFile(ini_path, bytes);
  IniText text = SplitLines(bytes);
  const Place place = Find(text, name, key);
  if (place.key) {
    text.lines[*place.key] = entry;
  } else if (place.header) {
    text.lines.insert(text.lines.begin() + static_cast<std::ptrdiff_t>(place.insert_at), entry);
  } else {
    text.lines.push_back("[" + name + "]");
    text.lines.push_back(entry);
  }

  WriteFileReplacing(ini_path, JoinLines(text));
}

}  // namespace platform
