// Reading an effect set file and running its effect.
#include "tests/tools/wavetool/wavetool_effect.h"

#include <charconv>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <vector>

#include "composer/engine/effect_default.h"
#include "composer/engine/effect_echo.h"
#include "composer/engine/effect_equalizer.h"
#include "composer/engine/effect_reverse.h"
#include "composer/engine/effect_volpan.h"
#include "composer/engine/effect_wow.h"
#include "platform/text.h"

using namespace platform;
using namespace songloom;

// The field names, counts and effect names given here are matched literally by SetField and by the
// kinds table in ReadEffectSet, so a change in one place needs the same change in the other.
const char* const kEffectSetHelp =
    "set file (wavetool effect): one Field=Value line each; blank lines and lines starting\n"
    "with # are skipped; lists are comma-separated; a nested record is its fields joined by ':'.\n"
    "  Effect=VolPan     Columns=Position:Volume:Pan, ...\n"
    "  Effect=Equalizer  Levels=L1,L2,...  [BandCount=N, else the number of levels]\n"
    "  Effect=Echo       Entries=FirstDelay:NextDelay:Nos:VolPercent:VaryPercent:HiFiVolPercent, "
    "...\n"
    "  Effect=Wow        UsePercent=P FreqStyle=1..7 AmpStyle=1..3 MinFreq=F MaxFreq=F\n"
    "                    [Graph=H0,H1,... up to 201 values for points 0..200, the rest 0]\n"
    "  Effect=Reverse    Range=StartPercent,EndPercent\n"
    "Fields left out keep the values of a new effect of that kind (a new reverse is 0,100).";

namespace {

// Follows std::getline: an empty text gives no parts, "1,,2" gives three with an empty one in the
// middle, and a trailing separator adds nothing, so "1,2," gives two.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::stringstream stream(text);
  std::string part;
  while (std::getline(stream, part, separator)) parts.push_back(Trim(part));
  return parts;
}

// Accepts the text only if the number uses all of it: "12x" stops at the x and fails, as do an
// empty text, a leading '+', and a value out of range for T. With an integer T, "1.5" fails as
// well. On a parse error value keeps what it had.
template <typename T>
bool Number(const std::string& text, T& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

// Each element of a comma list, as numbers of type T.
template <typename T>
bool NumberList(const std::string& text, std::vector<T>& values) {
  // An empty text has no parts, so it succeeds with an empty list. An empty element, as in "1,,2",
  // fails in Number.
  for (const std::string& part : Split(text, ',')) {
    T value{};
    if (!Number(part, value)) return false;
    values.push_back(value);
  }
  return true;
}

// A comma list of nested records: each record's fields joined by ':', count fields per record.
bool RecordList(const std::string& text, std::size_t count,
                std::vector<std::vector<std::string>>& records) {
  // Splits twice, first at commas, then at colons: "0:80:50, 10:90:50" becomes two records of
  // three fields. Too few or too many fields in one record reject the whole list.
  for (const std::string& part : Split(text, ',')) {
    records.push_back(Split(part, ':'));
    if (records.back().size() != count) return false;
  }
  return true;
}

// Stores one field into the record it belongs to, whatever kind is chosen, so fields may stand
// above the Effect line. False means an unknown name or a bad value; s may then be partly changed,
// and ReadEffectSet stops there.
bool SetField(EffectSetting& s, const std::string& field, const std::string& value) {
  if (field == "Columns") {
    std::vector<std::vector<std::string>> records;
    if (!RecordList(value, 3, records)) return false;
    // The list replaces the default columns entirely. Records count from 0 but Columns from 1, so
    // record 0 fills Columns[1].
    s.VolPan.ColumnCount = static_cast<int32_t>(records.size());
    s.VolPan.Columns.Redim(s.VolPan.ColumnCount);
    for (std::size_t i = 0; i < records.size(); ++i) {
      VolPanColumnType& column = s.VolPan.Columns[static_cast<int64_t>(i) + 1];
      if (!Number(records[i][0], column.Position) || !Number(records[i][1], column.Volume) ||
          !Number(records[i][2], column.Pan)) {
        return false;
      }
    }
    return true;
  }
  if (field == "Levels") {
    std::vector<int32_t> levels;
    if (!NumberList(value, levels)) return false;
    // The band count follows the list, so a BandCount line takes effect only when it stands below
    // the Levels line.
    s.Equalizer.BandCount = static_cast<int32_t>(levels.size());
    s.Equalizer.Levels.Redim(s.Equalizer.BandCount);
    for (std::size_t b = 0; b < levels.size(); ++b) s.Equalizer.Levels[b + 1] = levels[b];
    return true;
  }
  if (field == "BandCount") return Number(value, s.Equalizer.BandCount);
  // The six fields are taken by position, in the order the help text gives; as with the columns,
  // the entries replace the defaults and count from 1.
  if (field == "Entries") {
    std::vector<std::vector<std::string>> records;
    if (!RecordList(value, 6, records)) return false;
    s.Echo.EntryCount = static_cast<int32_t>(records.size());
    s.Echo.Entries.Redim(s.Echo.EntryCount);
    for (std::size_t e = 0; e < records.size(); ++e) {
      EchoEntryType& entry = s.Echo.Entries[static_cast<int64_t>(e) + 1];
      const auto& r = records[e];
      if (!Number(r[0], entry.FirstDelay) || !Number(r[1], entry.NextDelay) ||
          !Number(r[2], entry.Nos) || !Number(r[3], entry.VolPercent) ||
          !Number(r[4], entry.VaryPercent) || !Number(r[5], entry.HiFiVolPercent)) {
        return false;
      }
    }
    return true;
  }
  if (field == "UsePercent") return Number(value, s.Wow.UsePercent);
  if (field == "FreqStyle") return Number(value, s.Wow.FreqStyle);
  if (field == "AmpStyle") return Number(value, s.Wow.AmpStyle);
  if (field == "MinFreq") return Number(value, s.Wow.Freq[WowEffectType::MinFreq]);
  if (field == "MaxFreq") return Number(value, s.Wow.Freq[WowEffectType::MaxFreq]);
  if (field == "Graph") {
    std::vector<int32_t> heights;
    // Graph has a fixed size, so a longer list must be refused before the copy, which does no
    // bounds check of its own.
    if (!NumberList(value, heights) || heights.size() > s.Wow.Graph.size()) return false;
    // Clears the default curve first. A list of three heights sets points 0 to 2 and leaves the
    // rest at 0 and not at their default heights.
    s.Wow.Graph.fill(0);
    std::copy(heights.begin(), heights.end(), s.Wow.Graph.begin());
    return true;
  }
  if (field == "Range") {
    std::vector<float> range;
    // Exactly two numbers are needed, as range[0] and range[1] are read next. Their order and
    // limits are not checked here.
    if (!NumberList(value, range) || range.size() != 2) return false;
    s.Reverse.Range = {range[0], range[1]};
    return true;
  }
  return false;
}

}  // namespace

// Works in three steps: reset the setting, fill in the defaults, then let each line overwrite its
// field. On false, error holds the reason and setting may be half filled, so callers should not
// use it.
bool ReadEffectSet(const std::string& path, EffectSetting& setting, std::string& error) {
  std::ifstream file(path);
  if (!file) {
    error = "File not found: " + path;
    return false;
  }
  static const std::map<std::string, EffectKind> kinds = {{"VolPan", EffectKind_VolPan},
                                                          {"Equalizer", EffectKind_Equalizer},
                                                          {"Echo", EffectKind_Echo},
                                                          {"Wow", EffectKind_Wow},
                                                          {"Reverse", EffectKind_Reverse}};
  // Every record gets its defaults, not just the one in use, because the Effect line may come
  // anywhere in the file and the kind is not known yet.
  setting = EffectSetting();
  Effect_DefaultVolPan(setting.VolPan);
  Effect_DefaultEqualizer(setting.Equalizer);
  Effect_DefaultEcho(setting.Echo);
  Effect_DefaultWow(setting.Wow);
  setting.Reverse.Range = {0, 100};
  bool kind_named = false;
  std::string line;
  // The number goes up for skipped lines too, so an error names the line as an editor counts it.
  for (int number = 1; std::getline(file, line); ++number) {
    line = Trim(line);
    if (line.empty() || line[0] == '#') continue;
    // Only the first '=' separates. Without one, find gives npos, the whole line becomes the
    // field, and the branch below rejects it.
    const std::size_t equals = line.find('=');
    const std::string field = Trim(line.substr(0, equals));
    const std::string value = equals == std::string::npos ? "" : Trim(line.substr(equals + 1));
    const std::string where = path + " line " + std::to_string(number) + ": ";
    if (field == "Effect") {
      const auto kind = kinds.find(value);
      if (kind == kinds.end()) {
        error = where + "unknown effect '" + value + "'";
        return false;
      }
      // A later Effect line replaces the kind but keeps the fields read so far.
      setting.Kind = kind->second;
      kind_named = true;
    } else if (equals == std::string::npos || !SetField(setting, field, value)) {
      error = where + "cannot read '" + line + "'";
      return false;
    }
  }
  // Fields alone are not enough: without this check the file would run as VolPan, the default
  // Kind.
  if (!kind_named) error = path + ": no Effect= line";
  return kind_named;
}

// Only the record that Kind selects is read. Reverse is the default branch, so a newly added kind
// would run as a reverse until it gets its own case.
WaveType ApplyEffectSetting(const WaveType& wave, const EffectSetting& setting) {
  switch (setting.Kind) {
    case EffectKind_VolPan:
      return Effect_VolPan(wave, setting.VolPan);
    case EffectKind_Equalizer:
      return Effect_Equalizer(wave, setting.Equalizer);
    case EffectKind_Echo:
      return Effect_Echo(wave, setting.Echo);
    case EffectKind_Wow:
      return Effect_Wow(wave, setting.Wow);
    default:
      return Effect_Reverse(wave, setting.Reverse);
  }
}
