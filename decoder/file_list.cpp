// Reading the decoder's command line and its file-list INI file.
#include "decoder/file_list.h"

#include "decoder/decoder_settings.h"
#include "platform/folder_path.h"
#include "platform/ini_file.h"
#include "platform/text.h"
#include "platform/work_list.h"

namespace spindrel {

namespace {

// Turns a command line into a numbered list of files to decode. The keys either describe one file,
// which becomes a single entry, or point to a list file, whose sections each become an entry; a
// blank line falls back to the settings file. Both routes add entries through one helper that
// keeps the 1-based array and its count in step.
void Append(DecodeWork& work, FileListEntry entry) {
  ++work.FileCount;
  work.FileList.RedimPreserve(work.FileCount);
  work.FileList[work.FileCount] = std::move(entry);
}

}  // namespace

DecodeWork ParseCommandLine(const std::string& command_line) {
  DecodeWork work;
  const std::string trimmed = Trim(command_line);
  if (trimmed.empty()) {
    ReadFileList(AppIniPath(), work);
    return work;
  }
  CommandLineValues& given = work.Given;
  bool list_given = false;
  std::string list_path;
  for (const CommandLineKey& key : CommandLineKeys(trimmed)) {
    // Each match overwrites the one before, so if a key comes up twice the later value stands.
    if (key.Key == "instrumentfile") given.InstrumentFile = SlashPath(key.Value);
    if (key.Key == "targetfolder") given.TargetFolder = ListFolderValue(key.Value);
    if (key.Key == "password") given.Password = key.Value;
    if (key.Key == "filelistini") {
      // Only noted here and acted on after the loop, so the list wins wherever its key stands
      // among the others.
      list_given = true;
      list_path = key.Value;
    }
  }
  if (list_given) {
    ReadFileList(list_path, work);
  } else {
    Append(work, {.InstrumentFile = given.InstrumentFile,
                  .TargetFolder = given.TargetFolder,
                  .Password = given.Password,
                  .PrefixName = FileTitle(given.InstrumentFile)});
  }
  return work;
}

void ReadFileList(const std::string& ini_path, DecodeWork& work) {
  const std::string list = ListFilePath(ini_path);
  // With no path to read, work keeps the entries it already had.
  if (list.empty()) return;
  const std::string list_folder = FolderOfPath(list);
  const std::string default_password = DefaultPassword();
  // Read once: the list is asked four times per entry.
  const IniFileContents contents(list);
  ForEachListSection(
      contents, "InstrumentFile", [&](const std::string& section, const std::string& value) {
        FileListEntry entry;
        entry.InstrumentFile = list_folder + "/" + SlashPath(value);
        entry.TargetFolder =
            list_folder + "/" + ListFolderValue(contents.Read(section, "TargetFolder", ""));
        entry.Password = contents.Read(section, "Password", default_password);
        entry.PrefixName = contents.Read(section, "PrefixName", "");
        // Only a value of exactly "*" is replaced; a missing PrefixName leaves the prefix empty.
        if (entry.PrefixName == "*") entry.PrefixName = FileTitle(SlashPath(value));
        Append(work, std::move(entry));
      });
}

}  // namespace spindrel
