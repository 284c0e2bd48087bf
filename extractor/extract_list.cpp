// Reading the extractor's command line and its file-list INI file.
#include "extractor/extract_list.h"

#include "platform/folder_path.h"
#include "platform/ini_file.h"
#include "platform/text.h"
#include "platform/work_list.h"

namespace decantor {

using namespace platform;

namespace {

// The title made from a source name: its last part, cut before its first ".", with ".wav".
std::string TitleFromSource(const std::string& source) {
  // Only the last part is cut, so dots in folder names do no harm: "a.b/song.live.ogg" gives
  // "song.wav". A name without a dot is kept whole, since substr then runs to its end.
  const std::size_t slash = source.rfind('/');
  std::string name = slash == std::string::npos ? source : source.substr(slash + 1);
  return name.substr(0, name.find('.')) + ".wav";
}

}  // namespace

ExtractWork ParseCommandLine(const std::string& command_line) {
  const std::string trimmed = Trim(command_line);
  if (trimmed.empty()) {
    return ReadFileList(AppIniPath());
  }
  // Tells a key with an empty value from no key at all: the first still goes to ReadFileList, the
  // second gives empty work.
  bool given = false;
  std::string list_path;
  // The loop does not stop at the first match, which is how a later filelistini replaces an
  // earlier one.
  for (const CommandLineKey& key : CommandLineKeys(trimmed)) {
    if (key.Key != "filelistini") continue;
    given = true;
    list_path = key.Value;
  }
  return given ? ReadFileList(list_path) : ExtractWork{};
}

ExtractWork ReadFileList(const std::string& ini_path) {
  ExtractWork work;
  const std::string list = ListFilePath(ini_path);
  if (list.empty()) return work;
  const std::string list_folder = FolderOfPath(list);
  // Read once: the list is asked three times per entry.
  const IniFileContents contents(list);

  ForEachListSection(
      contents, "SrcFileName", [&](const std::string& section, const std::string& value) {
        const std::string source = SlashPath(value);
        ExtractEntry entry;
        entry.SrcFileName = list_folder + "/" + source;

        const std::string target = ListFolderValue(contents.Read(section, "TargetFolder", ""));

        entry.DesFileTitle = contents.Read(section, "DesFileTitle", "");
        if (entry.DesFileTitle.empty()) entry.DesFileTitle = TitleFromSource(source);

        // Without a target the wave file goes beside its source, not beside the list. For a list
        // in /m and the source "in/x.ogg", that is /m/in/x.wav; with the target "out" it is
        // /m/out/x.wav.
        entry.TargetFolder =
            target.empty() ? FolderOfPath(entry.SrcFileName) : list_folder + "/" + target;
        entry.DestFile = entry.TargetFolder + "/" + entry.DesFileTitle;

        // The count is raised first because entries start at 1, so it is both the new upper
        // position and the new entry's index.
        ++work.ExtractCount;
        work.ExtractList.RedimPreserve(work.ExtractCount);
        work.ExtractList[work.ExtractCount] = std::move(entry);
      });
  return work;
}

bool IsPlainFileTitle(const std::string& title) {
  // The length 3 is passed explicitly because the set ends in a NUL; without it the set would be
  // read as a C string and the NUL left out of the search.
  return !title.empty() && title != "." && title != ".." &&
         title.find_first_of("/\\\0", 0, 3) == std::string::npos;
}

}  // namespace decantor
