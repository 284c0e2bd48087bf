// The song chooser's export of the open song as an audio file: one procedure for the WAVE and
// the WMA file, their texts and writers in one table.
#include <QPushButton>
#include <exception>

#include "kids/engine/file_helpers.h"
#include "kids/engine/kids_views.h"
#include "kids/engine/message_boxes.h"
#include "kids/engine/render.h"
#include "kids/engine/settings.h"
#include "kids/engine/song_model.h"
#include "kids/engine/wave_files.h"
#include "kids/engine/wma_export.h"
#include "kids/ui/command_errors.h"
#include "kids/ui/song_sel_frm.h"
#include "platform/app_error.h"
#include "platform/message_sink.h"
#include "platform/text.h"
#include "platform/ui/file_dialog.h"

namespace totloom {

// Renders the open song and writes it to a path the user picks, with one procedure driven by a
// table of texts and a writer function for each format. An export button hands its table to
// ExportSong, which asks for the path, remembers the folder, renders, removes an earlier file and
// calls the table's writer. The writer returns nothing, so the outcome is read from the disk
// afterwards.
struct SongExportKind {
  const char* ChooseClue;
  const char* DialogTitle;
  const char* Extension;  // without its "."
  const char* Filter;
  const char* SavingClue;
  void (*Write)(WaveType& wave, const std::string& path);
  const char* SuccessMessage;
  const char* FailureMessage;
  const char* ErrorMessage;
};

namespace {

// The key of the last export's folder, shared by both kinds; the folder ends with its "/".
constexpr char kExportFolderKey[] = "WavFileSelPath";

// The initializers must keep the field order of SongExportKind. The lambda captures nothing, which
// lets it convert to the plain function pointer in Write.
const SongExportKind kWaveExport = {
    .ChooseClue = "Select wav file name to save the song as audio (.wav) file",
    .DialogTitle = "Please select a .wav file to save",
    .Extension = "wav",
    .Filter = "Wave files(*.wav)|*.wav|All files|*.*",
    .SavingClue = "Saving the song as audio (.wav) file",
    .Write = [](WaveType& wave, const std::string& path) { SaveWaveFile(wave, path); },
    .SuccessMessage = "Good! Your song is saved as audio (.wav) file",
    .FailureMessage = "Failed to save the song as audio (.wav) file.",
    .ErrorMessage = "Error saving song to wav file"};

const SongExportKind kWmaExport = {
    .ChooseClue = "Select wma file name to save the song as audio (.wma) file",
    .DialogTitle = "Please select a WMA file name to save",
    .Extension = "wma",
    .Filter = "Windows Media Audio files(*.wma)|*.wma|All files|*.*",
    .SavingClue = "Saving the song as audio (.wma) file",
    .Write = [](WaveType& wave, const std::string& path) { WriteWmaFile(wave, path); },
    .SuccessMessage = "Good! Your song is saved as audio (.wma) file",
    .FailureMessage = "Failed to save the song as audio (.wma) file.",
    .ErrorMessage = "Error saving song to wma"};

}  // namespace

void SongSelFrm::ExportSong(const SongExportKind& kind) {
  ShowHelpClue(kind.ChooseClue);
  const std::string extension = std::string(".") + kind.Extension;
  const std::optional<platform::ui::FileDialogChoice> chosen =
      platform::ui::ChooseFile({.Kind = platform::ui::FileDialogKind::Save,
                                .Title = kind.DialogTitle,
                                .FileName = CurSong.Title + extension,
                                .InitDir = ReadSetting("General", kExportFolderKey, ""),
                                .Filter = kind.Filter,
                                .DefaultExt = kind.Extension},
                               this);
  // Giving up the dialog ends here, before the stored folder is changed or anything is rendered.
  if (!chosen) {
    ShowHelpClue("");
    return;
  }
  // A return inside this lambda ends only the command and skips hide(), so the chooser stays open.
  RunFileCommand(kind.ErrorMessage, [&] {
    std::string path = chosen->Path;
    std::string file_title = chosen->FileTitle;
    // The size test keeps substr from starting before the text. Letter case is ignored: "Tune.WAV"
    // stays as it is, while "Tune.mp3" becomes "Tune.mp3.wav". The fixed 4 relies on both
    // extensions having three letters after the point.
    if (path.size() < 4 || !platform::EqualNoCase(path.substr(path.size() - 4), extension)) {
      path += extension;
      file_title += extension;
    }
    // For "/music/a.wav" the stored folder is "/music/". A file directly under the root has its
    // slash at 0 and leaves the setting alone.
    if (const size_t slash = path.rfind('/'); slash != std::string::npos && slash > 0) {
      WriteSetting("General", kExportFolderKey, path.substr(0, slash + 1));
    }
    ShowHelpClue(kind.SavingClue);
    // Rendering comes before the write, which takes CurSong.SongWave as its input.
    RenderSong();
    ShowHelpClue("");
    // A file left from before would make the FileExists test below report success even if nothing
    // was written.
    if (!DeleteFileIfExists(path)) {
      ShowMessage("File could not be deleted.", path, "");
      return;
    }
    kind.Write(CurSong.SongWave, path);
    if (FileExists(path)) {
      ShowMessage(kind.SuccessMessage, file_title, "");
    } else {
      ShowMessage(kind.FailureMessage, "", "");
    }
    // The window closes after a failed write too. SongChosen is not touched, so an export does not
    // count as a name accepted by OK.
    hide();
  });
}

// Called at the end of the constructor, because both buttons must exist before they are connected.
void SongSelFrm::ConnectExports() {
  connect(SavWavBtn, &QPushButton::clicked, this, [this] { ExportSong(kWaveExport); });
  connect(SavWmaBtn, &QPushButton::clicked, this, [this] { ExportSong(kWmaExport); });
}

}  // namespace totloom
