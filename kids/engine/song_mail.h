// The open song sent by e-mail: rendered, written as a WMA file in the temporary folder and
// handed with a ready-made subject and message to the companion e-mail library Soundhatch0.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "kids/engine/song_model.h"

namespace totloom {

// The companion library's call (see companions/soundhatch0/soundhatch0.h): 1 when the mail was
// handed over. A call that cannot be made (no library, no such function) raises AppError.
class MailLibrary {
 public:
  virtual ~MailLibrary() = default;
  virtual int32_t Qv0Service02(int32_t window, const std::string& recipient,
                               const std::string& subject, const std::string& body,
                               const std::string& attachment) = 0;
};

// Installs the library the mail goes through; nullptr: libsoundhatch0.so of the program's
// folder, bound by name at its first call. The caller keeps an installed one alive.
void SetMailLibrary(MailLibrary* library);
// The companion library at path, its function bound by name at its first call.
std::unique_ptr<MailLibrary> Soundhatch0Library_Load(const std::string& path);

// "Song i composed myself - " and the title.
std::string SongMailSubject(const KidsSongType& song);
// The greeting, the song's title, the page about e-mailed songs, the farewell and the creator,
// lines ended by CR LF.
std::string SongMailBody(const KidsSongType& song, const std::string& page_address);

// The e-mail command: renders CurSong, writes it as a WMA file under a new temporary name and
// mails it from the window of window_token. A song that gives no file ends it quietly; a mail
// not handed over shows where the file was saved.
void EmailSong(int32_t window_token, const std::string& page_address);

}  // namespace totloom
