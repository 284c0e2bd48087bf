// The decoder's batch run: registration, the loop over files and instruments, and the writing of
// each wave file.
#include "decoder/batch_run.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>

#include "decoder/decoder_settings.h"
#include "decoder/files/loaded_instruments.h"
#include "decoder/files/open_save_class.h"
#include "decoder/loc_instr_dll_cls.h"
#include "instrument_maker/instrument_maker_interface.h"
#include "platform/app_error.h"
#include "platform/busy_pointer.h"
#include "platform/files.h"
#include "platform/folder_path.h"
#include "platform/localserver/dispatch.h"
#include "platform/message_sink.h"
#include "platform/run_program.h"
#include "platform/text.h"
#include "player_server/player_interface.h"

namespace spindrel {

namespace {

using namespace std::chrono_literals;

// How long a server may take to register or unregister itself.
constexpr auto kRegistrationLimit = 10s;
// The sample data starts here: the last header field, the data length, takes bytes 40 to 43.
constexpr std::size_t kImageHeaderBytes = 44;

// Pads to at least two digits and cuts nothing: 7 gives "07", 123 gives "123".
std::string TwoDigits(int32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

// Copies the four bytes instead of casting the pointer, so the address needs no alignment. The
// caller must make sure four bytes are there; they are read in the machine's own byte order.
uint32_t Field(const char* bytes) {
  uint32_t value = 0;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

// A view into the list's own storage, valid only while the list lives and is not resized. Its
// length is always a multiple of four.
std::string_view Bytes(const LongLst& list) {
  return {reinterpret_cast<const char*>(list.data()), list.Size() * sizeof(int32_t)};
}

void SavingFailed(const std::string& Path, const std::string& reason) {
  ShowMessage("Error saving the wav file\n" + Path + "\n" + reason, "");
}

}  // namespace

// Registers the player before the maker and unregisters in the opposite order. The first server
// that fails ends the run, so the second is then not tried. The caller gets no result and carries
// on either way.
void RegisterComponents(bool Register, ProgressView& progress) {
  progress.SetInfo(Register ? "Ostinex is initilizing to generate audio samples"
                            : "Ostinex is clearing temporary classes used");
  progress.SetStatus("Please wait ...");
  progress.Show();
  const std::string folder = ProgramFolder() + "/";
  const std::string player = folder + playwick::kPlayerProgram;
  const std::string maker = folder + warpwheel::kInstrumentMakerProgram;
  const std::string order[] = {Register ? player : maker, Register ? maker : player};
  for (const std::string& server : order) {
    if (RunProgram({server, Register ? "/RegServer" : "/UnRegServer"}, kRegistrationLimit) != 0) {
      progress.Hide();
      ShowMessage("Error registering decoder Dll", "");
      return;
    }
  }
  progress.Hide();
}

// For example, sample 3 of 12 in set 1 of 2 gives " Sample 03/12 (Set 1/2), File name: " and then
// the name.
std::string SampleStatus(int32_t j, int32_t count, int32_t i, int32_t file_count,
                         const std::string& file_name) {
  return " Sample " + TwoDigits(j) + "/" + TwoDigits(count) + " (Set " + std::to_string(i) + "/" +
         std::to_string(file_count) + "), File name: " + file_name;
}

// Slashes are replaced in the prefix as well as the name, so the result is a single path
// component: "x" and "a/b" give "xa_b.wav". A zero byte would end the path early in a system call.
std::string WaveFileName(const std::string& prefix, const std::string& name) {
  std::string file_name = prefix + name;
  for (char& c : file_name) {
    if (c == '/' || c == '\0') c = '_';
  }
  return file_name + ".wav";
}

// Accepts only the plain layout with "data" at byte 36, and needs at least one byte of sound.
// Bytes left over at the end are allowed, because the list holds whole 4-byte words: 1002 bytes of
// data end at 1046, inside a list of 262 words, or 1048 bytes.
bool IsWholeImage(const LongLst& list) {
  const std::string_view bytes = Bytes(list);
  // Must come first: it keeps the fixed offsets below within the list.
  if (bytes.size() <= kImageHeaderBytes) return false;
  if (bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 8) != "WAVEfmt " ||
      bytes.substr(36, 4) != "data") {
    return false;
  }
  // The RIFF length leaves out its own first 8 bytes. The sum is made in 64 bits, since a length
  // near the 32-bit limit would wrap to a small number and pass.
  const uint64_t riff_end = uint64_t{Field(bytes.data() + 4)} + 8;
  const uint64_t data_end = uint64_t{Field(bytes.data() + 40)} + kImageHeaderBytes;
  return riff_end <= bytes.size() && data_end <= bytes.size() && data_end > kImageHeaderBytes;
}

bool LoadInstrumentFile(const std::string& Path, ProgressView& progress) {
  BusyPointerScope busy;
  if (Trim(Path).empty()) {
    ShowMessage("Instrument file name not given", "");
    return false;
  }
  // Six characters of extension and at least one before them; this also keeps the subtraction
  // below from going under zero.
  if (Path.size() < 7) {
    ShowMessage("Instrument file nane not valid\n" + Path, "");
    return false;
  }
  std::string extension = Path.substr(Path.size() - 6);
  if (!EqualNoCase(extension, ".qvins")) {
    ShowMessage("Instrument file name not valid\n" + Path, "");
    return false;
  }
  if (!IsRegularFile(Path)) {
    ShowMessage("Instrument file not found\n" + Path, "");
    return false;
  }
  try {
    OpenSaveClass(progress).Load_User(Path);
  } catch (const std::exception&) {
    // No message here: GenerateWaveFiles reports every false result with the file's path.
    return false;
  }
  // A file that loads without an exception but brings no instruments still counts as failed.
  if (LoadedInstruments.InstrumentCount > 0) return true;
  ShowMessage("Failed to load Instruments from file\n" + Path, "");
  return false;
}

// The request list goes out as the question and comes back holding the wave image, so the same
// variable is checked and then written to disk. Failures from here on are shown to the user and
// returned as false, which lets the caller go on with the next instrument.
bool WriteInstrumentWave(int32_t InstrumentNo, const std::string& Path) {
  if (LoadedInstruments.InstrumentCount == 0 || Path.empty()) return false;
  BusyPointerScope busy;
  try {
    // Instruments count from 1, so 0 or less selects the first. The number must fit in 16 bits.
    LoadedInstruments.CurrentInstrument = static_cast<int16_t>(std::max(InstrumentNo, 1));
    LongLst request{
        warpwheel::MakeMode_ImageOnly, LoadedInstruments.CurrentInstrument, 0, 100, 100, 0, 0};
    if (!InstrumentClient) throw ServerFailure(ServerError::ObjectRequired);
    int32_t question = warpwheel::MakeMsg_MakeInstrument;
    InstrumentClient->PostMsgToMakeDll(question, request);
    // The reply is judged by its content alone; when it is no whole image, the client's last
    // message serves as the reason.
    if (!IsWholeImage(request)) {
      SavingFailed(Path, InstrumentClient->LastMessage());
      return false;
    }
    const Outcome written = WriteFileReplacing(Path, Bytes(request));
    if (!written) {
      SavingFailed(Path, written.Reason);
      return false;
    }
    return true;
  } catch (const std::bad_alloc&) {
    // This handler has to stand before the general one, which would otherwise catch the same
    // exception.
    SavingFailed(Path, ErrorDescription(ErrorNumber::OutOfMemory));
    return false;
  } catch (const std::exception& fault) {
    SavingFailed(Path, fault.what());
    return false;
  }
}

// A failure is remembered in the result but does not stop the run: a bad file or folder skips to
// the next entry, a bad wave to the next instrument. The file list is read from index 1 to
// FileCount.
bool GenerateWaveFiles(const DecodeWork& work, ProgressView& progress) {
  bool all_written = true;
  for (int32_t i = 1; i <= work.FileCount; ++i) {
    const FileListEntry& entry = work.FileList[i];
    // Cleared before each load so that the count left by the previous file can't make a failed
    // load look successful.
    LoadedInstruments.InstrumentCount = 0;
    if (!LoadInstrumentFile(entry.InstrumentFile, progress)) {
      ShowMessage("Failed to load instrument file\n" + entry.InstrumentFile, "");
      all_written = false;
      continue;
    }
    // Shown again for each file, because a folder failure hides it before its message.
    progress.Show();
    LoadedInstruments.Password = entry.Password;
    if (!MakeFolderPath(entry.TargetFolder)) {
      progress.Hide();
      ShowMessage("Can not create folder\n" + entry.TargetFolder, "");
      all_written = false;
      continue;
    }
    progress.SetInfo("Ostinex is generating audio wave files\nNow writing to '" +
                     entry.TargetFolder + "/'");
    const int32_t count = LoadedInstruments.InstrumentCount;
    for (int32_t j = 1; j <= count; ++j) {
      const std::string file_name =
          WaveFileName(entry.PrefixName, LoadedInstruments.Instruments[j].Name);
      progress.SetStatus(SampleStatus(j, count, i, work.FileCount, file_name));
      if (!WriteInstrumentWave(j, entry.TargetFolder + "/" + file_name)) all_written = false;
    }
    progress.SetInfo("Ostinex is generated audio wave files\nDone writing to " +
                     entry.TargetFolder);
  }
  progress.Hide();
  return all_written;
}

// The servers must be registered before the client is created. With no files to decode, both are
// still registered and unregistered, and the result is 0; any failed file, folder or wave makes it
// 1.
int Main(const std::string& command_line, ProgressView& progress) {
  SetOutputSettings();
  const DecodeWork work = ParseCommandLine(command_line);
  RegisterComponents(true, progress);
  CreateInstrumentClient();
  bool all_written = true;
  if (work.FileCount > 0) {
    all_written = GenerateWaveFiles(work, progress);
    if (InstrumentClient) InstrumentClient->TerminateDll();
  }
  // The client is let go before its server is unregistered.
  InstrumentClient.reset();
  RegisterComponents(false, progress);
  return all_written ? 0 : 1;
}

}  // namespace spindrel
