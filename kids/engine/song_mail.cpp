// The song's e-mail through the companion library.
#include "kids/engine/song_mail.h"

#include "kids/engine/file_helpers.h"
#include "kids/engine/message_boxes.h"
#include "kids/engine/render.h"
#include "kids/engine/wma_export.h"
#include "platform/app_error.h"
#include "platform/files.h"
#include "platform/shared_library.h"

namespace totloom {

using namespace platform;

namespace {

// Builds a mail about CurSong and hands it to a MailLibrary. EmailSong drives the path: it renders
// the song, writes the WMA file, then passes the subject, the body and the file's path to
// whichever library Library() picks. The outcome comes back as a number, and a result other than 1
// leads to a message naming the saved file.
constexpr char kLineBreak[] = "\r\n";

class Soundhatch0Library final : public MailLibrary {
 public:
  explicit Soundhatch0Library(std::string path) : library_(std::move(path)) {}

  int32_t Qv0Service02(int32_t window, const std::string& recipient, const std::string& subject,
                       const std::string& body, const std::string& attachment) override {
    using Function = int32_t(int32_t, const char*, const char*, const char*, const char*);
    // The pointers come from the caller's strings, so they hold for the length of this call only.
    return library_.Bind<Function>("Qv0Service02")(window, recipient.c_str(), subject.c_str(),
                                                   body.c_str(), attachment.c_str());
  }

 private:
  SharedLibrary library_;
};

MailLibrary* installed = nullptr;

MailLibrary& Library() {
  // An installed library is looked up at each call, so a later SetMailLibrary(nullptr) brings the
  // default one back.
  if (installed != nullptr) return *installed;
  // Made once, on the first call with nothing installed, and released from its unique_ptr so that
  // the reference stays valid until the process ends.
  static MailLibrary* const library =
      Soundhatch0Library_Load(ProgramFolder() + "/libsoundhatch0.so").release();
  return *library;
}

}  // namespace

void SetMailLibrary(MailLibrary* library) {
  installed = library;
}

std::unique_ptr<MailLibrary> Soundhatch0Library_Load(const std::string& path) {
  return std::make_unique<Soundhatch0Library>(path);
}

std::string SongMailSubject(const KidsSongType& song) {
  return "Song i composed myself - " + song.Title;
}

std::string SongMailBody(const KidsSongType& song, const std::string& page_address) {
  return std::string("Hi ") + kLineBreak + kLineBreak + "Listen to this song \"" + song.Title +
         "\" I composed with Totloom" + kLineBreak + page_address + kLineBreak + kLineBreak +
         "Talk to you later" + kLineBreak + song.CreatedBy;
}

void EmailSong(int32_t window_token, const std::string& page_address) {
  const std::string path = MakeTempFileName("wma");
  RenderSong();
  // Clearing the name first makes the FileExists test below prove that this export wrote the file.
  DeleteFileIfExists(path);
  WriteWmaFile(CurSong.SongWave, path);
  if (!FileExists(path)) return;
  // Starts as a failure, so a call that raises AppError also ends in the message.
  int32_t result = 0;
  try {
    result = Library().Qv0Service02(window_token, "", SongMailSubject(CurSong),
                                    SongMailBody(CurSong, page_address), path);
  } catch (const AppError&) {
    // A library that cannot be reached hands nothing over: the child is told where the file is.
  }
  if (result != 1) ShowMessage("Failed to send email. Song is saved to file:", path, "");
}

}  // namespace totloom
