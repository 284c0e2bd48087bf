// Adding, selecting, renaming and deleting the song's tracks.
#include "composer/engine/track_edit.h"

#include <exception>
#include <string>
#include <utility>

#include "composer/engine/composer_views.h"
#include "composer/engine/copy_buffers.h"
#include "composer/engine/loaded_wave.h"
#include "composer/engine/local_mixer.h"
#include "composer/engine/sanitize_name.h"
#include "composer/engine/song.h"
#include "composer/engine/song_new.h"
#include "platform/message_sink.h"
#include "platform/numbers.h"
#include "platform/reporting_failure.h"

namespace songloom {

using namespace platform;

int32_t LastSelectedTrack = 0;

namespace {

// Redraws a header box that is not TrackNo's and still belongs to a track.
void RedrawOtherHeader(int32_t other, int32_t TrackNo) {
  if (other != TrackNo && other >= 1 && other <= Song.TrackCount) {
    Arrangement().Track_FillupOthCyBox(other);
  }
}

// The mixing client, had before the track list changes: a server started anew here takes the
// song as it stands, and the edit's own task then brings it up to date. Null when no server can
// be had, with the failure shown; the edit goes on without it and reaches the next new server
// with the rest of the song.
LocalMixerClass* MixerBeforeListChange() {
  LocalMixerClass* mixer = nullptr;
  ReportingFailure([&mixer] { mixer = &LocalMixer_Use(); });
  return mixer;
}

}  // namespace

void Track_Select(int32_t TrackNo) {
  const int32_t old_current = Song.CurTrack;
  Song.CurTrack = TrackNo;
  Arrangement().Track_FillupCurCyEditBox(TrackNo);
  Arrangement().Track_FillupOthCyBox(TrackNo);
  RedrawOtherHeader(LastSelectedTrack, TrackNo);
  if (LastSelectedTrack != old_current) {
    LastSelectedTrack = old_current;
    RedrawOtherHeader(LastSelectedTrack, TrackNo);
  }
  LastSelectedTrack = TrackNo;
}

void Track_Rename(int32_t TrackNo, std::string& Name) {
  try {
    SanitizeName(Name);
    TrackType& track = Song.Tracks[TrackNo];
    if (Name == track.Name) return;
    track.Name = Name;
    if (TrackNo == Song.CurTrack) Arrangement().ShowTrackName(Name);
    SongChanged = true;
    Arrangement().Track_FillupOthCyBox(TrackNo);
    CycleEditor().UpdateMyCaption();
  } catch (const std::exception&) {
    // A rename that cannot be carried out leaves the name as far as it got, quietly.
  }
}

void Track_Add(int32_t Mode, int32_t TrackKind) {
  LocalMixerClass* mixer = MixerBeforeListChange();
  Song.TrackCount = Narrow<int16_t>(Song.TrackCount + 1);
  Song.Tracks.RedimPreserve(Song.TrackCount);
  const int32_t n = Song.CurTrack + 1;
  Song.CurTrack = n;
  // The tracks from n on move up a place; track n starts as a copy of the old current track.
  for (int32_t i = Song.TrackCount; i >= n; --i) Song.Tracks[i] = Song.Tracks[i - 1];

  TrackType& track = Song.Tracks[n];
  if (Mode == kTrackAddNew) {
    if (TrackKind != kTrackKindKeep) track.Kind = static_cast<uint8_t>(TrackKind);
    Track_Init(track);
    track.Name = "New Track " + std::to_string(n);
  } else if (Mode == kTrackAddCopied) {
    track = CopiedTrack;
    track.Name = "Copied Track " + std::to_string(n);
  }
  // The clone marks the new track as never sent, so its wave and data go whatever their stamps.
  if (mixer) {
    ReportingFailure([mixer, n] {
      mixer->TrackClone(n);
      mixer->SourceWavChanged(n, false);
      mixer->TrackDataChanged(n);
    });
  }

  Arrangement().Track_SetNos(false);
  Arrangement().Track_Position();
  for (int32_t i = n; i <= Song.TrackCount; ++i) {
    Arrangement().Track_SetVisStatAndHt(i);
    Arrangement().Track_FillUp(i);
  }
  SongChanged = true;
}

void Track_Delete() {
  if (Song.TrackCount == 1) {
    ShowMessage("Can not Delete the last one", "Delete Failed");
    return;
  }
  if (Song.CurTrack == 0) {
    ShowMessage("No current one selected to delete", "Delete Failed");
    return;
  }
  const int32_t n = Song.CurTrack;
  const MsgAnswer answer =
      ShowMessage("Do you wish to Delete this Track? [" + Song.Tracks[n].Name + "]", "Delete",
                  MsgButtons::YesNo, MsgIcon::None, 2);
  if (answer != MsgAnswer::Yes) return;

  LocalMixerClass* mixer = MixerBeforeListChange();
  for (int32_t i = n; i <= Song.TrackCount - 1; ++i) {
    Song.Tracks[i] = std::move(Song.Tracks[i + 1]);
    Arrangement().Track_MoveRow(i, i + 1);
    Arrangement().Track_SetVisStatAndHt(i);
    Arrangement().Track_FillUp(i);
  }
  Song.TrackCount = static_cast<int16_t>(Song.TrackCount - 1);
  Song.Tracks.RedimPreserve(Song.TrackCount);
  if (mixer) ReportingFailure([mixer, n] { mixer->DeleteTrack(n); });
  LoadedWave_DeleteUnused(false);

  Track_Select(n > Song.TrackCount ? n - 1 : n);
  Arrangement().Track_SetNos(false);
  Arrangement().Track_Position();
  SongChanged = true;
}

}  // namespace songloom
