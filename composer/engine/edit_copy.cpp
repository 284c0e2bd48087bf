// Copying and pasting through the edit copy buffers.
#include "composer/engine/edit_copy.h"

#include <string>

#include "composer/engine/composer_views.h"
#include "composer/engine/copy_buffers.h"
#include "composer/engine/local_mixer.h"
#include "composer/engine/random_id.h"
#include "composer/engine/song.h"
#include "composer/engine/track_edit.h"
#include "platform/message_sink.h"
#include "platform/reporting_failure.h"

namespace songloom {

using namespace platform;

namespace {

// The first line of the message for a paste from an empty buffer; nullptr for no buffer.
const char* EmptyBufferLine(int16_t What) {
  switch (What) {
    case EditWhat_Track:
      return CopiedTrackReady ? nullptr : "Copied Track is not available.";
    case EditWhat_Cycle:
      return CopiedCycleReady ? nullptr : "Copied Music Cycle is not available.";
    case EditWhat_PlayPos:
      return CopiedPlayPosReady ? nullptr : "Copied Play Position is not available.";
    case EditWhat_Pattern:
      return CopiedPatternReady ? nullptr : "Copied pattern is not available.";
    default:
      return nullptr;
  }
}

// After the current track's patterns changed: the editor rebuilds, the track is rendered and
// sent, its row redrawn. The paste stands and is marked for saving even when the mixing server
// has gone; the failure is shown.
void CyclePasted() {
  CycleEditor().FillUpForm();
  const int32_t n = Song.CurTrack;
  ReportingFailure([n] { LocalMixer_Use().SourceWavChanged(n, false); });
  Arrangement().Track_GraphRefreshOneTrack(n);
  SongChanged = true;
}

void PasteCycle(TrackType& track) {
  track.Tunes = CopiedCycle;
  track.TuneCount = CopiedCycleCount;
  track.Kind = static_cast<uint8_t>(CopiedCycleKind);
  track.ChangeStamp2 += 1;
  CyclePasted();
}

void PastePlayPos(TrackType& track) {
  track.PlayPos = CopiedPlayPos;
  track.PlayPosCount = CopiedPlayPosCount;
  track.ChangeStamp += 1;
  const int32_t n = Song.CurTrack;
  ReportingFailure([n] { LocalMixer_Use().TrackDataChanged(n); });
  Arrangement().Track_GraphRefreshOneTrack(n);
  SongChanged = true;
}

void PastePattern(TrackType& track) {
  if (track.Kind != CopiedPatternKind) {
    ShowMessage(
        "Failed to paste..\r\n"
        "Track type of copied Pattern\r\n"
        "is not matching with current track type",
        "");
    return;
  }
  track.TuneCount += 1;
  track.Tunes.RedimPreserve(track.TuneCount);
  TuneType& tune = track.Tunes[track.TuneCount];
  tune = CopiedPattern;
  tune.ChangeStamp = Get_RandomId();
  track.ChangeStamp2 += 1;
  CyclePasted();
}

}  // namespace

void Edit_Copy(int16_t What) {
  const TrackType& track = Song.Tracks[Song.CurTrack];
  switch (What) {
    case EditWhat_Track:
      CopiedTrack = track;
      // Fresh stamps make a pasted track render and send as a new one.
      CopiedTrack.StampSum = -1;
      CopiedTrack.ChangeStamp2 = Get_RandomId();
      CopiedTrack.ChangeStamp = Get_RandomId();
      CopiedTrackReady = true;
      break;
    case EditWhat_Cycle:
      CopiedCycle = track.Tunes;
      CopiedCycleCount = track.TuneCount;
      CopiedCycleKind = track.Kind;
      CopiedCycleReady = true;
      break;
    case EditWhat_PlayPos:
      if (track.PlayPosCount < 1) {
        ShowMessage(
            "No play position found in the current track\r\n"
            "Add play positions by clicking on the track",
            "");
        CopiedPlayPosReady = false;
        break;
      }
      CopiedPlayPos = track.PlayPos;
      CopiedPlayPosCount = track.PlayPosCount;
      CopiedPlayPosReady = true;
      break;
    case EditWhat_Pattern:
      CopiedPattern = track.Tunes[track.CurTune];
      CopiedPatternKind = track.Kind;
      CopiedPatternReady = true;
      break;
    default:
      break;
  }
}

void Edit_Paste(int16_t What) {
  if (const char* line = EmptyBufferLine(What)) {
    ShowMessage(std::string(line) + "\r\nUse the copy command before pasting.", "");
    return;
  }
  switch (What) {
    case EditWhat_Track:
      Track_Add(kTrackAddCopied, kTrackKindKeep);
      break;
    case EditWhat_Cycle:
      PasteCycle(Song.Tracks[Song.CurTrack]);
      break;
    case EditWhat_PlayPos:
      PastePlayPos(Song.Tracks[Song.CurTrack]);
      break;
    case EditWhat_Pattern:
      PastePattern(Song.Tracks[Song.CurTrack]);
      break;
    default:
      break;
  }
}

}  // namespace songloom
