// Beats of the beat library and their hand-over between song and tunes.
#include "kids/engine/beats.h"

#include "kids/engine/file_helpers.h"
#include "kids/engine/process_values.h"
#include "kids/engine/wave_files.h"
#include "kids/engine/wave_records.h"
#include "platform/text.h"

namespace totloom {

namespace {

// Loads library beats and moves them between a song's numbered list and the steps of a tune.
// FetchTuneBeats copies beats into the steps by number; StoreTuneBeats goes the other way,
// matching by SameBeat and appending what the song lacks. The song's list only grows here, so
// existing beat numbers stay valid.
BeatType EmptyBeat() {
  BeatType beat;
  beat.Wave = NewWave();
  beat.Picture = BlankPic;
  return beat;
}

// A sound longer than five seconds is cut to five seconds, both channels.
void CutToFiveSeconds(WaveType& wave) {
  // Computed in 64 bits so that a large rate cannot overflow; at 44100 Hz the limit is 220500
  // samples.
  const int64_t limit = int64_t{5} * wave.SampleRate;
  if (wave.Length <= limit) return;
  wave.Length = static_cast<int32_t>(limit);
  wave.Left.RedimPreserve(limit);
  if (wave.Channels == 2) wave.Right.RedimPreserve(limit);
}

}  // namespace

bool SameBeat(const BeatType& a, const BeatType& b) {
  return EqualNoCase(a.Name, b.Name) && a.FileStamp == b.FileStamp;
}

void FetchTuneBeats(const KidsSongType& song, KidsTuneType& tune) {
  for (int32_t s = 1; s <= tune.StepCount; ++s) {
    KidsStepType& step = tune.Steps[s];
    const bool in_song = step.On == 1 && step.BeatNo >= 1 && step.BeatNo <= song.BeatCount;
    step.Beat = in_song ? song.Beats[step.BeatNo] : EmptyBeat();
  }
}

void StoreTuneBeats(KidsSongType& song, KidsTuneType& tune) {
  for (int32_t s = 1; s <= tune.StepCount; ++s) {
    KidsStepType& step = tune.Steps[s];
    // Skipped steps keep both their BeatNo and their own beat.
    if (step.Beat.Name.empty() || step.On != 1) continue;
    int32_t number = 0;
    for (int32_t b = 1; b <= song.BeatCount && number == 0; ++b) {
      if (SameBeat(song.Beats[b], step.Beat)) number = b;
    }
    if (number == 0) {
      // Once appended, the beat is found by the search for later steps, so a beat used on several
      // steps is added once.
      number = ++song.BeatCount;
      song.Beats.RedimPreserve(number);
      song.Beats[number] = std::move(step.Beat);
    }
    step.BeatNo = number;
    // Also gives the step a definite value again after its beat may have been moved into the song.
    step.Beat = EmptyBeat();
  }
}

void FindOrAddSongBeat(KidsSongType& song, const std::string& name, int32_t& beat_no) {
  beat_no = 0;
  const std::string path = LibraryFile(BeatsFolder, name, ".wav");
  if (path.empty()) return;
  // Only name and stamp are compared, so a beat already in the song is found without reading its
  // sound.
  const BeatType wanted{.Name = name, .FileStamp = FileStampText(path)};
  for (int32_t b = 1; b <= song.BeatCount; ++b) {
    if (SameBeat(song.Beats[b], wanted)) {
      beat_no = b;
      return;
    }
  }
  BeatType beat = EmptyBeat();
  LoadBeat(beat, name);
  beat_no = ++song.BeatCount;
  song.Beats.RedimPreserve(beat_no);
  song.Beats[beat_no] = std::move(beat);
}

void LoadBeat(BeatType& beat, const std::string& name) {
  const std::string path = LibraryFile(BeatsFolder, name, ".wav");
  if (path.empty()) {
    beat.Name.clear();
    beat.FileStamp.clear();
    beat.Wave = NewWave();
    beat.Picture = PictureType{};
    beat.Loaded = false;
    return;
  }
  const std::string stamp = FileStampText(path);
  WaveType wave = LoadWaveFile(path, false);
  CutToFiveSeconds(wave);
  // The sound is read into a local first, so up to this point the caller's record is unchanged.
  if (wave.Length < 1) return;
  beat.Name = name;
  beat.FileStamp = stamp;
  beat.Wave = std::move(wave);
  LoadPictureFile(beat.Picture, LibraryFile(BeatsFolder, name, ".bmp"));
  beat.Loaded = true;
}

void ReloadBeat(BeatType& beat) {
  const std::string path = LibraryFile(BeatsFolder, beat.Name, ".wav");
  // Unlike LoadBeat, this keeps the name when the file is gone, and it accepts a sound of no
  // samples.
  if (path.empty()) {
    beat.Wave = NewWave();
    beat.FileStamp.clear();
  } else {
    beat.FileStamp = FileStampText(path);
    beat.Wave = LoadWaveFile(path, false);
    CutToFiveSeconds(beat.Wave);
  }
  beat.Loaded = true;
  LoadPictureFile(beat.Picture, LibraryFile(BeatsFolder, beat.Name, ".bmp"));
}

}  // namespace totloom
