// The recorded-audio editor: its view, selection, zoom and play pointer, its edits, OK and
// Cancel, and the main window's audio button that opens it.
#include "kids/ui/audio_edit_frm.h"

#include <gtest/gtest.h>

#include <QTest>

#include "kids/engine/play_front.h"
#include "kids/engine/song_model.h"
#include "kids/engine/wave_drawing.h"
#include "kids/engine/wave_records.h"
#include "platform/numbers.h"
#include "platform/ui/painter_canvas.h"
#include "playback/play_state.h"
#include "tests/kids/engine/recording_kids_views.h"
#include "tests/kids/ui/kids_ui_test_env.h"

using namespace totloom;

namespace {

// A 16-bit stereo wave of `length` samples: a ramp on the left, its negation on the right.
WaveType Ramp(int32_t length) {
  WaveType wave = NewWave();
  wave.Length = length;
  wave.Left.Redim(length);
  wave.Right.Redim(length);
  // Samples are counted from 1, and below 20000 a left sample's value equals its position. The
  // tests use this to tell which samples an edit kept; the remainder keeps longer ramps within 16
  // bits.
  for (int32_t i = 1; i <= length; ++i) {
    wave.Left[i] = int16_t(i % 20000);
    wave.Right[i] = int16_t(-(i % 20000));
  }
  return wave;
}

// Track 2 holds 10000 samples of sound and is the only track given any. Both ready flags start
// true and KidsSongChanged false, so that a stored edit shows as a change in all three. The play
// state and PlayKind are globals, which is why they are reset before and after each test.
class AudioEditFrmTest : public KidsUiTest {
 protected:
  AudioEditFrmTest() {
    NewSong();
    CurSong.Tracks[2].Kind = kAudioTrack;
    CurSong.Tracks[2].Audio = Ramp(10000);
    CurSong.Tracks[2].TrackWaveReady = true;
    CurSong.SongWaveReady = true;
    KidsSongChanged = false;
    playback::PlayState = playback::kPlayStopped;
    PlayKind = 0;
  }
  ~AudioEditFrmTest() override {
    playback::PlayState = playback::kPlayStopped;
    PlayKind = 0;
  }
  // A drag on the waveform with the real mouse, from column `from` to column `to`.
  static void Drag(AudioEditFrm& editor, int from, int to) {
    QTest::mousePress(editor.WavePic, Qt::LeftButton, {}, QPoint(from, 50));
    QTest::mouseMove(editor.WavePic, QPoint(to, 50));
    QTest::mouseRelease(editor.WavePic, Qt::LeftButton, {}, QPoint(to, 50));
  }

  RecordingDialogs dialogs_;
};

TEST_F(AudioEditFrmTest, EmptyOrMusicTrackShowsABlankPicture) {
  // None of these numbers leads to a track with sound, so the editor gets an empty wave each time.
  for (int32_t track_no : {1, 0, 3}) {
    AudioEditFrm editor(nullptr, pictures_);
    editor.UpdateFormWithCurrentTrack(track_no);
    EXPECT_EQ(editor.EditWave.Length, 0);
    const QImage& image = editor.WavePic->Image();
    const QRgb back = platform::ui::ToQColor(NormalBackColor).rgb();
    // Checks a grid of pixels, every seventh column and fifth row, which is enough to catch a
    // drawn waveform.
    for (int x = 0; x < image.width(); x += 7) {
      for (int y = 0; y < image.height(); y += 5) ASSERT_EQ(image.pixel(x, y), back);
    }
    // With no samples to point at, both ends of the drag are held to 1, and equal ends do not
    // count as a selection.
    editor.WavePicMouseDown(100);
    editor.WavePicMouseUp(180);
    EXPECT_EQ(editor.EditView.SelStart, 1);
    EXPECT_EQ(editor.EditView.SelEnd, 1);
    EXPECT_FALSE(editor.CheckSelection());
    EXPECT_FALSE(editor.SelectOkLbl->isHidden());
    if (track_no == 1) Grab(editor, "audio_edit_empty");
  }
}

TEST_F(AudioEditFrmTest, SelectionByDragEitherWayAndEdgeSnaps) {
  AudioEditFrm editor(nullptr, pictures_);
  editor.UpdateFormWithCurrentTrack(2);
  // The label shows while there is no selection and is hidden once there is one.
  EXPECT_FALSE(editor.SelectOkLbl->isHidden());
  EXPECT_EQ(editor.EditView.Width, 10000);
  const double scale = editor.EditView.XScale;
  // The picture is 376 pixels wide and the whole wave is in view, so a pixel covers about 26.6
  // samples.
  EXPECT_DOUBLE_EQ(scale, 376.0 / 10000);

  Drag(editor, 100, 200);
  const int32_t first = editor.EditView.SelStart;
  const int32_t last = editor.EditView.SelEnd;
  // Column 100 lies 100 / 0.0376, or about 2660, samples into the view. The added 1 is there
  // because samples count from 1.
  EXPECT_EQ(first, platform::CLng(100 / scale + 1));
  EXPECT_EQ(last, platform::CLng(200 / scale + 1));
  EXPECT_TRUE(editor.CheckSelection());
  EXPECT_TRUE(editor.SelectOkLbl->isHidden());
  EXPECT_TRUE(editor.SelShp->isHidden());
  // A drag to the left must give the same selection, with its ends put in rising order.
  Drag(editor, 200, 100);
  EXPECT_EQ(editor.EditView.SelStart, first);
  EXPECT_EQ(editor.EditView.SelEnd, last);

  // The band follows the drag between the press and the release.
  QTest::mousePress(editor.WavePic, Qt::LeftButton, {}, QPoint(150, 50));
  QTest::mouseMove(editor.WavePic, QPoint(120, 50));
  EXPECT_FALSE(editor.SelShp->isHidden());
  // The band spans from the smaller column to the larger, 120 to 150, although the drag went left.
  EXPECT_EQ(editor.SelShp->geometry(), QRect(120, 1, 30, 115));
  // Releasing on the column of the press makes both ends equal, whatever the drag passed over in
  // between.
  QTest::mouseRelease(editor.WavePic, Qt::LeftButton, {}, QPoint(150, 50));
  // A click without a drag leaves no selection.
  EXPECT_FALSE(editor.CheckSelection());

  // Within 3 pixels of an edge a press starts at the edge.
  editor.WavePicMouseDown(3);
  EXPECT_EQ(editor.EditView.SelStart, 1);
  editor.WavePicMouseUp(50);
  // Column 374 is 2 pixels short of the right edge, so the press takes the last sample. The
  // release at 300 then lies before it, and the ends change places.
  editor.WavePicMouseDown(374);
  EXPECT_EQ(editor.EditView.SelStart, 10000);
  editor.WavePicMouseUp(300);
  EXPECT_EQ(editor.EditView.SelStart, platform::CLng(300 / scale + 1));
  EXPECT_EQ(editor.EditView.SelEnd, 10000);
  Grab(editor, "audio_edit_selection");
}

TEST_F(AudioEditFrmTest, ZoomAndScroll) {
  AudioEditFrm editor(nullptr, pictures_);
  editor.UpdateFormWithCurrentTrack(2);
  editor.ZoomIn();
  // One step in divides the width by 1.2: 10000 / 1.2 is 8333 when rounded.
  EXPECT_EQ(editor.EditView.Width, 8333);
  editor.ZoomOut();
  EXPECT_EQ(editor.EditView.Width, 10000);  // held to the wave's length
  // Thirty steps without a limit would come down to about 42 samples, so the lower bound is
  // certain to be reached.
  for (int i = 0; i < 30; ++i) editor.ZoomIn();
  EXPECT_EQ(editor.EditView.Width, 377);  // one sample per pixel at most
  editor.HScroll->setValue(50);
  // The scroll bar runs in percent of the part out of view: half of 10000 - 377 is 4811.5. At 100
  // the view starts at 9623, so it ends with the wave.
  EXPECT_EQ(editor.EditView.StartPos, platform::CLng(0.5 * (10000 - 377)));
  editor.HScroll->setValue(100);
  EXPECT_EQ(editor.EditView.StartPos, 10000 - 377);

  // A wave shorter than the picture stays whole.
  CurSong.Tracks[2].Audio = Ramp(50);
  editor.UpdateFormWithCurrentTrack(2);
  editor.ZoomIn();
  EXPECT_EQ(editor.EditView.StartPos, 1);
  // The lower bound on the view's width must not push it past the end of a wave of only 50
  // samples.
  EXPECT_EQ(editor.EditView.Width, 50);
}

TEST_F(AudioEditFrmTest, DeleteAndVolume) {
  AudioEditFrm editor(nullptr, pictures_);
  editor.UpdateFormWithCurrentTrack(2);
  // Without a selection every edit only says how to make one.
  editor.DeleteSelection();
  // An argument of 0 makes the selection louder by a factor of 1.25, and 1 makes it quieter by
  // 0.8.
  editor.ChangeSelectionVolume(0);
  EXPECT_EQ(dialogs_.Calls,
            std::vector<std::string>(2,
                                     "ShowMessage: Make a selection on the waveform | (by "
                                     "mouse drag) to adjust volume or delete. | Totloom"));
  dialogs_.Calls.clear();
  EXPECT_FALSE(editor.AudioChanged);

  // Both ends belong to the selection, so 1 to 10000 is the entire wave, which must not be
  // deleted.
  editor.EditView.SelStart = 1;
  editor.EditView.SelEnd = 10000;
  editor.DeleteSelection();
  EXPECT_EQ(dialogs_.Calls,
            std::vector<std::string>{
                "ShowMessage: Can not delete all, | Select a part and delete. | Totloom"});
  EXPECT_EQ(editor.EditWave.Length, 10000);

  editor.EditView.SelStart = 2;
  editor.EditView.SelEnd = 3;
  editor.ChangeSelectionVolume(0);
  EXPECT_EQ(editor.EditWave.Left[2], 2);  // 2.5 to the even 2
  EXPECT_EQ(editor.EditWave.Left[3], 4);  // 3.75
  EXPECT_EQ(editor.EditWave.Right[3], -4);
  // Sample 4 lies just past the selection and keeps its value.
  EXPECT_EQ(editor.EditWave.Left[4], 4);
  editor.ChangeSelectionVolume(1);
  // The quieter step works on the rounded 4 that the louder one left, not on the original 3.
  EXPECT_EQ(editor.EditWave.Left[3], 3);  // 3.2
  EXPECT_TRUE(editor.AudioChanged);

  // Everything but the last sample goes. Its value of 10000 proves that the right one was kept and
  // moved to position 1.
  editor.EditView.SelStart = 1;
  editor.EditView.SelEnd = 9999;
  editor.DeleteSelection();
  EXPECT_EQ(editor.EditWave.Length, 1);
  EXPECT_EQ(editor.EditWave.Left[1], 10000);
  // The old positions no longer fit the shortened wave, so the selection is cleared to 0.
  EXPECT_EQ(editor.EditView.SelStart, 0);
  EXPECT_EQ(editor.EditView.SelEnd, 0);
  // The song is untouched until OK.
  EXPECT_EQ(CurSong.Tracks[2].Audio.Length, 10000);
  EXPECT_FALSE(KidsSongChanged);
}

TEST_F(AudioEditFrmTest, OkStoresOnlyAnEditCancelDropsIt) {
  struct Case {
    bool edit;
    bool ok;
    bool stored;
  };
  for (const Case c : {Case{.edit = true, .ok = true, .stored = true},
                       Case{.edit = false, .ok = true, .stored = false},
                       Case{.edit = true, .ok = false, .stored = false}}) {
    CurSong.Tracks[2].Audio = Ramp(10000);
    CurSong.Tracks[2].TrackWaveReady = true;
    CurSong.SongWaveReady = true;
    KidsSongChanged = false;
    AudioEditFrm editor(nullptr, pictures_);
    editor.UpdateFormWithCurrentTrack(2);
    editor.show();
    if (c.edit) {
      Drag(editor, 10, 40);
      editor.DeleteBtn->OnClick();
    }
    // A play is asked for first, so OK and Cancel are also tried straight after one.
    editor.PlayEditedAudio();
    (c.ok ? editor.OkBtn : editor.CancelBtn)->click();
    EXPECT_TRUE(editor.isHidden());
    // Only OK after an edit writes the wave back, clears both ready flags and marks the song as
    // changed. OK without an edit must leave all of this alone, or just looking at a track would
    // count as changing the song.
    EXPECT_EQ(CurSong.Tracks[2].Audio.Length, c.stored ? editor.EditWave.Length : 10000);
    EXPECT_EQ(CurSong.Tracks[2].TrackWaveReady, !c.stored);
    EXPECT_EQ(CurSong.SongWaveReady, !c.stored);
    EXPECT_EQ(KidsSongChanged, c.stored);
  }
  // A music track is never given the editor's sound.
  AudioEditFrm editor(nullptr, pictures_);
  editor.UpdateFormWithCurrentTrack(1);
  // The wave and the changed mark are set by hand, so nothing but the kind of the track can keep
  // Ok from storing them.
  editor.EditWave = Ramp(100);
  editor.AudioChanged = true;
  editor.Ok();
  EXPECT_EQ(CurSong.Tracks[1].Audio.Length, 0);
  EXPECT_FALSE(KidsSongChanged);
}

TEST_F(AudioEditFrmTest, PlayPointerFollowsOnlyTheEditorsPlay) {
  AudioEditFrm editor(nullptr, pictures_);
  editor.UpdateFormWithCurrentTrack(2);
  // At -2 the pointer is parked to the left of the picture.
  EXPECT_EQ(editor.PlayPointerShp->x(), -2);
  playback::PlayState = playback::kPlayPlaying;
  PlayKind = 2;
  // Position 5001 is 5000 samples past the first, which at 0.0376 pixels each puts the pointer at
  // column 188.
  playback::PlayPosition = 5001;
  editor.UpdatePlayPointer();
  EXPECT_EQ(editor.PlayPointerShp->x(), platform::CLng(5000 * 376.0 / 10000));
  // PlayKind 2 is the editor's own play. With another kind the pointer must be parked even though
  // a sound is playing.
  PlayKind = 1;
  editor.UpdatePlayPointer();
  EXPECT_EQ(editor.PlayPointerShp->x(), -2);
  // Brings the pointer back into the picture first, so that the stop below has something to hide.
  PlayKind = 2;
  editor.UpdatePlayPointer();
  playback::PlayState = playback::kPlayStopped;
  editor.UpdatePlayPointer();
  EXPECT_EQ(editor.PlayPointerShp->x(), -2);
}

// A test play through the player: the main window's play timer moves the pointer while the sound
// plays, and hides it once the sound has ended, whether it ran to its end or the editor stopped it
// (a Delete of the whole wave stops the play and refuses).
TEST_F(AudioEditFrmTest, PlayPointerHidesWhenTheTestPlayEnds) {
  MainFrm& window = OpenMainWindow();
  const SoundDriverOn driver(&window);
  CurSong.Tracks[2].Kind = kAudioTrack;
  CurSong.Tracks[2].Audio = Ramp(44100);
  window.ButtonTrackNo = 2;
  // The first pass lets the sound run out, the second cuts it short by trying to delete
  // everything.
  for (const bool delete_all : {false, true}) {
    bool followed = false;
    bool done = false;
    int pointer_after = 0;
    // This runs while the click on the audio button below is still waiting for the editor to
    // close. The results are kept in outer variables because the editor can no longer be relied on
    // once that click returns.
    WhenModalOpens([&](QWidget* modal) {
      auto* editor = dynamic_cast<AudioEditFrm*>(modal);
      ASSERT_NE(editor, nullptr);
      QTest::mouseClick(editor->TestPlayBtn, Qt::LeftButton);
      // Waits until the pointer has really moved, so the delete in the second pass meets a sound
      // that is playing.
      followed = QTest::qWaitFor([&] { return editor->PlayPointerShp->x() > 0; });
      if (delete_all) {
        // Both ends of this drag fall on the edges of the picture, so it selects the whole wave.
        Drag(*editor, 0, editor->WavePic->width());
        QTest::mouseClick(editor->DeleteBtn, Qt::LeftButton);
      }
      // The pointer is read only after the status says the play is over; before that it could
      // still be on its way.
      done = QTest::qWaitFor([&] { return window.SoundStatusLbl->text() == "Done"; });
      pointer_after = editor->PlayPointerShp->x();
      Grab(*editor, delete_all ? "audio_play_stopped" : "audio_play_ended");
      editor->CancelBtn->click();
    });
    window.TrackAudioBtn->OnClick();
    EXPECT_TRUE(followed) << delete_all;
    EXPECT_TRUE(done) << delete_all;
    EXPECT_EQ(pointer_after, -2) << delete_all;
  }
  EXPECT_EQ(dialogs_.Calls.back(),
            "ShowMessage: Can not delete all, | Select a part and delete. | Totloom");
}

TEST_F(AudioEditFrmTest, PictureButtonsAndClues) {
  RecordingMainWindow window;
  AudioEditFrm editor(nullptr, pictures_);
  editor.UpdateFormWithCurrentTrack(2);
  // The number at the end of a picture's name is its state: 1 is normal, 0 is pressed and 2 is
  // under the mouse.
  const QImage normal = pictures_.Picture("ZoomInBakBtn1");
  EXPECT_EQ(editor.ZoomInBtn->Picture(), normal);
  QTest::mousePress(editor.ZoomInBtn, Qt::LeftButton);
  EXPECT_EQ(editor.ZoomInBtn->Picture(), pictures_.Picture("ZoomInBakBtn0"));
  EXPECT_TRUE(editor.ButtonDown);
  // While the button is held, moving over it must not switch to the picture for a mouse that is
  // merely passing.
  MoveMouse(editor.ZoomInBtn);
  EXPECT_EQ(editor.ZoomInBtn->Picture(), pictures_.Picture("ZoomInBakBtn0"));
  QTest::mouseRelease(editor.ZoomInBtn, Qt::LeftButton);
  EXPECT_EQ(editor.ZoomInBtn->Picture(), pictures_.Picture("ZoomInBakBtn2"));
  EXPECT_FALSE(editor.ButtonDown);
  EXPECT_EQ(editor.EditView.Width, 8333);  // the click zoomed in
  MoveMouse(&editor, QPoint(300, 220));
  EXPECT_EQ(editor.ZoomInBtn->Picture(), normal);
  EXPECT_EQ(editor.TestPlayBtn->toolTip(), "Play Tune");
  // Just two clues: one for coming onto the button and an empty one for leaving it. Neither
  // pressing nor releasing repeats the text.
  EXPECT_EQ(window.Calls, (std::vector<std::string>{
                              "HelpClue: Zoom In Button, click on it to zoom in the waveform "
                              "display",
                              "HelpClue: "}));
}

TEST_F(AudioEditFrmTest, TrackAudioButtonOpensTheEditor) {
  MainFrm& window = OpenMainWindow();
  SetMainWindowView(window_.get());
  CurSong.Tracks[2].Kind = kAudioTrack;
  CurSong.Tracks[2].Audio = Ramp(10000);
  window.ButtonTrackNo = 2;
  // Registered before the click, since the click does not return until the editor has closed.
  WhenModalOpens([](QWidget* modal) {
    auto* editor = dynamic_cast<AudioEditFrm*>(modal);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->EditTrackNo, 2);
    EXPECT_EQ(editor->EditWave.Length, 10000);
    editor->EditView.SelStart = 1;
    editor->EditView.SelEnd = 10;
    // Samples 1 to 10 are made quieter by 0.8, so the tenth goes from 10 to 8, which the song must
    // hold after OK.
    editor->VolumeDnBtn->OnClick();
    editor->OkBtn->click();
  });
  window.TrackAudioBtn->OnClick();
  EXPECT_EQ(CurSong.Tracks[2].Audio.Left[10], 8);
  EXPECT_TRUE(KidsSongChanged);
  SetMainWindowView(nullptr);
}

}  // namespace
