// The composer's side of the mixing server: what crosses to it after every change of the song,
// and the questions the composer asks it.
//
// A track's wave goes over only when the sum of its inputs' stamps or their digest differs from
// those last sent (or when forced), its mix settings and play positions only when its change stamp
// moved. Whatever is sent that changes a waveform picture clears the arrangement window's "picture
// drawn" flag of the track and of the total; the window sets them again when it has redrawn.
// Failures of the server, or of reaching it, are raised to the caller unchanged; a failed send
// leaves the sent stamps as they were, so the next call sends again.
//
// A call that finds the server process gone (ServerUnavailable) releases the server's object;
// from then on every call of this client fails the same way, and the next LocalMixer_Use puts a
// client of a new server, handed the whole song, in its place.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "composer/engine/song_render.h"
#include "mixer_server/mixer_interface.h"
#include "wave_core/long_lst.h"

namespace songloom {

using namespace platform;
using namespace platform::localserver;
using namespace wavecore;

class LocalMixerClass {
 public:
  // What the limit on new servers reads the time from.
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  // A server that keeps dying on the song is started again at most once in this time.
  static constexpr std::chrono::seconds kRestartGap{10};

  // Talks to mixer: the server's MixerClass object, or any object with its members.
  explicit LocalMixerClass(ObjectRef mixer, Clock clock = std::chrono::steady_clock::now)
      : mixer_(std::move(mixer)), clock_(std::move(clock)) {}
  // Creates MixerClass by its class identifier, which starts the server program ("blendrick"
  // beside the composer when the class is not registered). Error: "ActiveX component can't
  // create object".
  static std::unique_ptr<LocalMixerClass> Create(Clock clock = std::chrono::steady_clock::now);

  // A call found the server gone; the client holds no server object any more.
  bool ServerGone() const { return gone_; }
  // A client of a new server in place of this one, whose server has gone, with the whole song
  // sent to it as after Open. Refused with ServerUnavailable while the last new server (or
  // attempt at one) is less than kRestartGap old; a new server that cannot be started, or
  // fails while it takes the song, raises its failure and leaves this client in place.
  std::unique_ptr<LocalMixerClass> Replacement();

  // The four questions empty the caller's result arrays (each keeps its element 0) and pass
  // every argument on; the server fills the results and may change the by-reference values.
  void ExtractPicTotal(int32_t& WavPos, int32_t& WavWid, int32_t& PicWid, int32_t& PicHt,
                       NumberedArray<int16_t>& OutPicDataL, NumberedArray<int16_t>& OutPicDataR,
                       bool& IsFailed);
  void ExtractPicTrack(int32_t& TrackNo, int32_t& WavPos, int32_t& WavWid, int32_t& PicWid,
                       int32_t& PicHt, NumberedArray<int16_t>& OutPicDataL,
                       NumberedArray<int16_t>& OutPicDataR, bool& IsFailed);
  // Renders track TrackNo of the song (only what changed) and sends its wave when its stamp
  // sum or digest changed since the last send, or when forced. A song whose total cannot be
  // held (SongRender::TotalHeld) renders and sends nothing, but holds the send back: a forced
  // one stays due, and the first call that finds the total held again (this one, or a
  // TrackDataChanged or DeleteTrack) brings every track up to date and sends what changed. A wave
  // whose packed copy the render's budget cannot hold beside the song is not sent, with "Out of
  // memory" reported as for a piece left out of the sound.
  void SourceWavChanged(int32_t TrackNo, bool Force);
  // The same within a render of the song under way: a loop over the tracks makes one render for
  // all of them.
  void SourceWavChanged(int32_t TrackNo, bool Force, SongRender& Render);
  // Has the server insert a copy of the track after it; the track's next wave and settings
  // are sent whatever their stamps.
  void TrackClone(int32_t TrackNo);
  // Called once the song's own list no longer holds the track.
  void DeleteTrack(int32_t TrackNo);
  void ResetAll();
  void ExtractWavTrack(int32_t& TrackNo, int32_t& FromPos, int32_t& ToPos, LongLst& OutData);
  void ExtractWavTotal(int32_t& FromPos, int32_t& ToPos, LongLst& OutData);
  // 1 mixing a track, 2 adding mixed tracks into the total, 3 idle.
  int32_t WorkingStatus();
  // Sends the track's mix settings and play positions when its change stamp moved.
  void TrackDataChanged(int32_t TrackNo);
  // Sends the output format, the song's tick time (at tempo 100: the server applies the tempo)
  // and its tempo; every picture is then out of date.
  void FormatChanged();

 private:
  // Calls the server's member; a failure that says the server has gone marks this client so.
  template <auto Member, typename... A>
  auto Call(A&&... args);
  void Inject(int32_t TaskNo, int32_t TrackNo, LongLst InData);
  // SourceWavChanged once the song's total is held.
  void SendWave(int32_t TrackNo, bool Force, SongRender& Render);
  // Every track's wave as SendWave sends it, track TrackNo's forced when Force; nothing is
  // held back then.
  void SendHeldBack(int32_t TrackNo, bool Force, SongRender& Render);
  // The same in a render of its own when a send was held back and the total can be held now.
  void SendHeldBack();

  TypedProxy<blendrick::kMixerMembers> mixer_;
  Clock clock_;
  bool gone_ = false;
  // A wave was not sent because the song's total could not be held.
  bool held_back_ = false;
  // When a new server was last started (or tried) in place of a gone one; none for the first.
  std::optional<std::chrono::steady_clock::time_point> restarted_;
};

// The one mixing client of the composer; null until first used, released at exit.
extern std::unique_ptr<LocalMixerClass> LocalMixer;
// LocalMixer, created first when it does not exist yet, and replaced by a client of a new
// server when its server has gone (LocalMixerClass::Replacement, whose failures it raises).
LocalMixerClass& LocalMixer_Use();

// The arrangement window's picture of the song's total is current.
extern bool TotalPicDrawn;

}  // namespace songloom
