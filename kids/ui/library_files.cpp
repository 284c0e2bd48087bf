// Listing a library folder and keeping its order.
#include "kids/ui/library_files.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>

#include "kids/engine/settings.h"
#include "platform/ini_file.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace totloom {

namespace {

constexpr char kOrderSection[] = "SortOrder";

}  // namespace

std::vector<std::string> ListLibraryFiles(const std::string& folder, const std::string& extension) {
  std::vector<std::string> names;
  const std::string ending = platform::LowerCase(extension);
  std::error_code error;
  // The error-code forms do not throw on a failed step: a missing folder skips the loop and gives
  // an empty list, and a failure while advancing ends the listing with the names found so far.
  for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    if (!entry->is_regular_file(error)) continue;
    const std::string name = entry->path().filename().string();
    const std::string lower = platform::LowerCase(name);
    // The name must be longer than the extension, so a file called just ".QvTun" is left out.
    if (lower.size() > ending.size() && lower.ends_with(ending)) names.push_back(name);
  }
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const std::string la = platform::LowerCase(a);
    const std::string lb = platform::LowerCase(b);
    // Names that differ only in letter case are ordered by their exact spelling, so the result
    // does not depend on the order the directory gives.
    return la != lb ? la < lb : a < b;
  });
  return names;
}

void SortByLibraryOrder(std::vector<std::string>& names, const std::string& order_path) {
  const platform::IniFileContents order(order_path);
  std::vector<std::pair<std::string, int32_t>> places;
  for (std::string& name : names) {
    const double place = platform::Val(order.Read(kOrderSection, name, "1000000"));
    // A place beyond a whole number's range counts as the last.
    places.emplace_back(std::move(name), std::abs(place) < 2e9 ? platform::CLng(place) : 1000000);
  }
  // Places 3, 1, 1 for a, b, c become b, c, a in the first pass, and the second finds nothing to
  // swap. The comparison must stay strict: equal neighbours that swapped would keep the loop
  // running forever.
  for (bool swapped = places.size() > 1; swapped;) {
    swapped = false;
    for (size_t i = 0; i + 1 < places.size(); ++i) {
      if (places[i].second > places[i + 1].second) {
        std::swap(places[i], places[i + 1]);
        swapped = true;
      }
    }
  }
  // The strings were moved out of names above, so each slot has to be filled again.
  for (size_t i = 0; i < places.size(); ++i) names[i] = std::move(places[i].first);
}

void WriteLibraryOrder(const std::vector<std::string>& names, const std::string& order_path) {
  // Clearing first drops the places of names no longer in the list.
  WriteIniFile(kOrderSection, "", "", order_path);
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i].empty()) continue;
    // A skipped empty name still uses up its number: "a", "", "b" are written as 1 and 3, which
    // sort the same as 1 and 2.
    WriteIniFile(kOrderSection, names[i], std::to_string(i + 1), order_path);
  }
}

}  // namespace totloom
