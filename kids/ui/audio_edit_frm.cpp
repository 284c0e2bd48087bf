// The recorded-audio editor.
#include "kids/ui/audio_edit_frm.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "kids/engine/audio_edits.h"
#include "kids/engine/kids_views.h"
#include "kids/engine/message_boxes.h"
#include "kids/engine/play_front.h"
#include "kids/engine/song_model.h"
#include "kids/engine/wave_drawing.h"
#include "kids/engine/wave_records.h"
#include "kids/ui/dialog_controls.h"
#include "kids/ui/kids_look.h"
#include "kids/ui/kids_pictures.h"
#include "platform/numbers.h"
#include "platform/ui/help_window.h"
#include "platform/ui/painter_canvas.h"
#include "playback/play_state.h"

namespace totloom {

using namespace platform;

namespace {

// Edits a working copy of one recorded track and puts it back into the song on OK.
// UpdateFormWithCurrentTrack loads EditWave and resets EditView, which the mouse, scroll and zoom
// handlers then share. A drag sets a range of samples; the volume and delete commands change
// EditWave in that range, mark it changed, redraw and play the result. Ok() stores the copy and
// drops the rendered waves made from the old audio, while Cancel() leaves the track alone.
// UpdateFormWithCurrentTrack must therefore run before the window is used for a track.
constexpr int kAudioEditHelpTopic = 375;
// Where the play pointer stands while it is hidden.
constexpr int kHiddenLeft = -2;
// A press this close to either edge of the waveform starts at the edge.
constexpr double kEdgeSnap = 3;

// The six picture buttons, in the order of AudioEditFrm's picture_buttons_.
struct PictureButtonKey {
  const char* Name;
  // The start of the picture names; SetButtonPicture appends 0 for pressed, 1 for normal or 2 for
  // under the mouse.
  const char* Pictures;
  int Left;
  int Top;
  const char* Tip;
  const char* Clue;
};
// The order is shared with the command list in MakePictureButtons and the named pointers set at
// its end; a row moved here must be moved there too.
constexpr PictureButtonKey kPictureButtons[] = {
    {.Name = "ZoomInBtn",
     .Pictures = "ZoomInBakBtn",
     .Left = 400,
     .Top = 48,
     .Tip = "Zoom In",
     .Clue = "Zoom In Button, click on it to zoom in the waveform display"},
    {.Name = "ZoomOutBtn",
     .Pictures = "ZoomOutBakBtn",
     .Left = 400,
     .Top = 88,
     .Tip = "Zoom Out",
     .Clue = "Zoom Out Button, click on it to zoom out the waveform display"},
    {.Name = "VolumeUpBtn",
     .Pictures = "VolumeUpBakBtn",
     .Left = 456,
     .Top = 48,
     .Tip = "Increase Volume",
     .Clue = "Select an audio part and use this up arrow to increase the volume"},
    {.Name = "VolumeDnBtn",
     .Pictures = "VolumeDnBakBtn",
     .Left = 456,
     .Top = 88,
     .Tip = "Decrease Volume",
     .Clue = "Select an audio part and use this down arrow to reduce the volume"},
    {.Name = "DeleteBtn",
     .Pictures = "DeleteBakBtn",
     .Left = 512,
     .Top = 48,
     .Tip = "",
     .Clue = "Select the unwanted audio and use this button to delete it."},
    {.Name = "TestPlayBtn",
     .Pictures = "TestPlayBakBtn",
     .Left = 16,
     .Top = 184,
     .Tip = "Play Tune",
     .Clue = "Play button, click on it to play this audio"},
};

QWidget* MakeShape(QWidget* parent, const char* name, QColor color) {
  auto* shape = new QWidget(parent);
  shape->setObjectName(name);
  shape->setAutoFillBackground(true);
  QPalette palette = shape->palette();
  palette.setColor(QPalette::Window, color);
  shape->setPalette(palette);
  // The waveform's mouse reaches the picture through its shapes.
  shape->setAttribute(Qt::WA_TransparentForMouseEvents);
  return shape;
}

}  // namespace

WavePicture::WavePicture(QWidget* parent, QSize size)
    : QWidget(parent), image_(size, QImage::Format_RGB32) {
  setObjectName("WavePic");
  resize(size);
  image_.fill(ui::ToQColor(NormalBackColor));
  // paintEvent covers the widget with the image, so Qt need not erase the background first, which
  // would flicker.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
}

void WavePicture::Draw(const WaveType& wave, WaveViewType& view) {
  {
    // The inner block ends the canvas before the repaint is asked for, so that painting on the
    // image is finished when paintEvent reads it. The view is passed as changeable, so the drawing
    // may update it.
    ui::PainterCanvas canvas(image_);
    DrawWaveForm(canvas, wave, view);
  }
  update();
}

void WavePicture::paintEvent(QPaintEvent*) {
  QPainter(this).drawImage(0, 0, image_);
}

void WavePicture::mousePressEvent(QMouseEvent* event) {
  // Only the horizontal place is passed on. During a drag Qt keeps sending moves to this widget,
  // so x may be below 0 or past the width; the receivers limit it.
  if (OnMouseDown) OnMouseDown(event->position().x());
}

void WavePicture::mouseMoveEvent(QMouseEvent* event) {
  if (OnMouseMove) OnMouseMove(event->position().x());
}

void WavePicture::mouseReleaseEvent(QMouseEvent* event) {
  if (OnMouseUp) OnMouseUp(event->position().x());
}

AudioEditFrm::AudioEditFrm(QWidget* parent, const KidsPictures& pictures)
    : QDialog(parent, kDialogFlags), pictures_(pictures) {
  setObjectName("AudioEditFrm");
  setWindowTitle(" Audio Editor:");
  setProperty(ui::kHelpTopicProperty, kAudioEditHelpTopic);
  setFixedSize(569, 232);
  SetDialogLook(*this, 9);

  Label1[0] = MakeLabel(this, "Label1", "Zoom", 400, 28);
  Label1[1] = MakeLabel(this, "Label1", "Volume", 452, 28);
  Label1[2] = MakeLabel(this, "Label1", "Delete", 510, 28);
  Label1[3] = MakeLabel(this, "Label1", " Audio Track's source (Waveform display):", 8, 8);
  WavePic = new WavePicture(this, QSize(377, 117));
  WavePic->move(8, 28);
  SelShp = MakeShape(WavePic, "SelShp", QColor(255, 255, 0));
  PlayPointerShp = MakeShape(WavePic, "PlayPointerShp", ui::ToQColor(PlayPosIndiColor));
  HScroll = new QScrollBar(Qt::Horizontal, this);
  HScroll->setObjectName("HScroll");
  HScroll->setGeometry(8, 144, 377, 22);
  // The bar counts in hundredths of the scrollable part, not in samples, so its range need not
  // change with the wave or the zoom.
  HScroll->setRange(0, 100);
  HScroll->setSingleStep(1);
  HScroll->setPageStep(10);
  SelectOkLbl = MakeLabel(
      this, "SelectOkLbl",
      "Make a selection on the waveform (by mouse drag) to adjust volume or delete", 8, 167);
  SelectOkLbl->setFont(KidsFont(8));
  SelectOkLbl->adjustSize();
  OkBtn = MakeButton(this, "OkBtn", "OK", QRect(120, 184, 105, 32));
  CancelBtn = MakeButton(this, "CancelBtn", "Cancel", QRect(240, 184, 105, 32));
  HelpBtn = MakeButton(this, "HelpBtn", "Help", QRect(360, 184, 105, 32));
  MakePictureButtons();

  // The window's load: the pointer over the picture's height, the band inside it.
  const int inner_height = WavePic->height();
  PlayPointerShp->setGeometry(kHiddenLeft, 0, 1, inner_height);
  // One pixel lower and two shorter than the picture, which leaves the top and bottom rows
  // uncovered. Later code changes just the left edge and the width.
  SelShp->setGeometry(0, 1, 1, inner_height - 2);
  SelShp->hide();

  WavePic->OnMouseDown = [this](double x) { WavePicMouseDown(x); };
  WavePic->OnMouseMove = [this](double x) { WavePicMouseMove(x); };
  WavePic->OnMouseUp = [this](double x) { WavePicMouseUp(x); };
  connect(HScroll, &QScrollBar::valueChanged, this, [this] {
    // Set while the bar is reset by code, so that this handler does not move the view in the
    // middle of a load.
    if (ScrollLock) return;
    StartFromScroll();
    Redraw();
  });
  connect(OkBtn, &QPushButton::clicked, this, [this] { Ok(); });
  connect(CancelBtn, &QPushButton::clicked, this, [this] { Cancel(); });
  connect(HelpBtn, &QPushButton::clicked, this, [this] {
    ShowHelpClue("");
    ui::SendF1(this);
  });
  for (QLabel* label : Label1) label->installEventFilter(this);
  HelpBtn->installEventFilter(this);
}

void AudioEditFrm::MakePictureButtons() {
  // In the order of kPictureButtons, as both are read with the same index.
  const std::array<std::function<void()>, 6> commands = {
      [this] { ZoomIn(); },
      [this] { ZoomOut(); },
      [this] { ChangeSelectionVolume(0); },
      [this] { ChangeSelectionVolume(1); },
      [this] { DeleteSelection(); },
      [this] { PlayEditedAudio(); },
  };
  for (size_t b = 0; b < picture_buttons_.size(); ++b) {
    const PictureButtonKey& key = kPictureButtons[b];
    auto* button = new ImageButton(this, key.Name, QSize(32, 32));
    button->move(key.Left, key.Top);
    button->setToolTip(key.Tip);
    picture_buttons_[b] = button;
    SetButtonPicture(b, 1);
    button->OnMouseDown = [this, b] {
      SetButtonPicture(b, 0);
      ButtonDown = true;
    };
    button->OnMouseMove = [this, b] {
      // While a button is held, moves must not replace its pressed picture with the one for
      // hovering.
      if (!ButtonDown) SetButtonPicture(b, 2);
      ShowHelpClue(kPictureButtons[b].Clue);
    };
    button->OnMouseUp = [this, b] {
      SetButtonPicture(b, 2);
      ButtonDown = false;
    };
    button->OnClick = commands[b];
  }
  ZoomInBtn = picture_buttons_[0];
  ZoomOutBtn = picture_buttons_[1];
  VolumeUpBtn = picture_buttons_[2];
  VolumeDnBtn = picture_buttons_[3];
  DeleteBtn = picture_buttons_[4];
  TestPlayBtn = picture_buttons_[5];
}

void AudioEditFrm::SetButtonPicture(size_t button, int index) {
  picture_buttons_[button]->SetPicture(
      pictures_.Picture(kPictureButtons[button].Pictures + QString::number(index)));
}

int32_t AudioEditFrm::InnerWidth() const {
  return WavePic->width();
}

void AudioEditFrm::Redraw() {
  WavePic->Draw(EditWave, EditView);
}

void AudioEditFrm::HidePlayPointer() {
  PlayPointerShp->move(kHiddenLeft, PlayPointerShp->y());
}

void AudioEditFrm::UpdateFormWithCurrentTrack(int32_t track_no) {
  EditView.WholeWave = true;
  // Covers the reset of the bar below: its valueChanged would otherwise redraw the previous wave
  // with half-reset view values.
  ScrollLock = true;
  EditView.XScale = 1.0;
  EditTrackNo = track_no;
  AudioChanged = false;
  EditView.StartPos = 1;
  EditView.SelStart = 0;
  EditView.SelEnd = 0;
  HScroll->setValue(0);
  ScrollLock = false;
  const bool audio_track = track_no >= 1 && track_no <= CurSong.TrackCount &&
                           CurSong.Tracks[track_no].Kind == kAudioTrack;
  if (audio_track && CurSong.Tracks[track_no].Audio.Length >= 1) {
    // A working copy: the edits stay out of the song until Ok().
    EditWave = CurSong.Tracks[track_no].Audio;
  } else {
    // A track number out of range, another kind of track or one without samples gives an empty
    // wave, so the editor never shows the audio of the track before.
    EditWave = NewWave();
  }
  HidePlayPointer();
  Redraw();
  // WholeWave holds for the one drawing above; left on, it would carry over into the zoomed and
  // scrolled drawings.
  EditView.WholeWave = false;
  CheckSelection();
}

// Tells whether the selection can be edited and shows the hint whenever it cannot. It needs at
// least two samples inside the wave: 100 to 101 passes, 100 to 100, as after a plain click, does
// not, and neither does the cleared 0 to 0.
bool AudioEditFrm::CheckSelection() {
  const bool valid = EditWave.Length >= 1 && EditView.SelStart >= 1 &&
                     EditView.SelEnd <= EditWave.Length && EditView.SelEnd > EditView.SelStart;
  SelectOkLbl->setVisible(!valid);
  return valid;
}

int32_t AudioEditFrm::SampleAt(double x) const {
  // XScale is pixels per sample: with 0.5 and a StartPos of 1001, pixel 100 is sample 100 / 0.5 +
  // 1001 = 1201.
  double sample = RoundEven(x / EditView.XScale + EditView.StartPos);
  sample = std::min(sample, double(EditWave.Length));
  // The lower limit comes last, so an empty wave gives 1 and not 0; CheckSelection still refuses
  // it by the length. Limiting before the cast keeps a far value from overflowing.
  return int32_t(std::max(sample, 1.0));
}

void AudioEditFrm::WavePicMouseDown(double x) {
  Selecting = true;
  const double inner = InnerWidth();
  // The edges are hard to hit by hand: on a picture 377 wide, a press at 2 counts as 0 and one at
  // 375 as 377.
  if (x >= 0 && x <= kEdgeSnap) x = 0;
  if (x >= inner - kEdgeSnap && x <= inner) x = inner;
  // Both ends start at the pressed sample; SelStart serves as the fixed end until the release.
  // AnchorX keeps the same place in pixels for the band.
  EditView.SelStart = EditView.SelEnd = SampleAt(x);
  AnchorX = CLng(x);
  SelShp->setGeometry(AnchorX, SelShp->y(), 1, SelShp->height());
  SelShp->show();
}

void AudioEditFrm::WavePicMouseMove(double x) {
  ShowHelpClue("Your recorded sound looks like this");
  if (!Selecting) return;
  // The band stops at the picture's edges even when the mouse is dragged beyond them.
  const int32_t at = std::clamp(CLng(x), 0, InnerWidth());
  // Works in both directions: from an anchor at 200 back to 150, the band starts at 150 and is 50
  // wide.
  SelShp->setGeometry(std::min(AnchorX, at), SelShp->y(), std::abs(at - AnchorX), SelShp->height());
}

void AudioEditFrm::WavePicMouseUp(double x) {
  if (!Selecting) return;
  const int32_t sample = SampleAt(x);
  if (sample > EditView.SelStart) {
    EditView.SelEnd = sample;
  } else {
    // A drag to the left swaps the ends, and the old start must be saved before it is overwritten:
    // pressed at 5000 and released at 3000 gives 3000 to 5000.
    EditView.SelEnd = EditView.SelStart;
    EditView.SelStart = sample;
  }
  // The band is for the drag alone; from here on SelStart and SelEnd carry the selection into the
  // drawing.
  SelShp->hide();
  Selecting = false;
  Redraw();
  CheckSelection();
}

void AudioEditFrm::StartFromScroll() {
  // The bar runs over the samples that one view leaves over, at least one.
  const double range = std::max(int64_t{1}, int64_t{EditWave.Length} - EditView.Width);
  // With 100000 samples, 20000 of them in view and the bar at 50, the view starts at 0.5 * 80000 =
  // 40000.
  EditView.StartPos = CLng(HScroll->value() / 100.0 * range);
}

// Changes how many samples the view spans: a width of 12000 becomes 10000 on zooming in by 1.2,
// and 10000 becomes 12000 on zooming out.
void AudioEditFrm::Zoom(double factor, bool in) {
  double count = RoundEven(in ? EditView.Width / factor : EditView.Width * factor);
  count = std::min(count, double(EditWave.Length));
  // Zooming in stops at one sample per pixel.
  if (InnerWidth() > count) count = InnerWidth();
  EditView.Width = int32_t(count);
  // Must follow the new width, because the scrollable part is the length less the width.
  StartFromScroll();
  Redraw();
}

void AudioEditFrm::ZoomIn() {
  Zoom(1.2, true);
}

void AudioEditFrm::ZoomOut() {
  Zoom(1.2, false);
}

void AudioEditFrm::UpdatePlayPointer() {
  // Kind 2 is what PlayEditedAudio passes; for other sound the pointer stays hidden.
  if (playback::PlayState != playback::kPlayStopped && PlayKind == 2) {
    UpdatePlayPosition();
    // The inverse of SampleAt: position 3001 with a StartPos of 1001 and an XScale of 0.1 lies at
    // pixel 200. Outside the view the pointer is hidden, not held at the edge.
    const double x = RoundEven((playback::PlayPosition - EditView.StartPos) * EditView.XScale);
    if (x > 0 && x < InnerWidth()) {
      PlayPointerShp->move(int(x), PlayPointerShp->y());
      return;
    }
  }
  HidePlayPointer();
}

void AudioEditFrm::DeleteSelection() {
  if (!CheckSelection()) {
    ShowMessage("Make a selection on the waveform", "(by mouse drag) to adjust volume or delete.",
                "");
    return;
  }
  StopPlay();
  // Both ends belong to the selection: 101 to 200 is 100 samples.
  const int32_t n = EditView.SelEnd - EditView.SelStart + 1;
  if (n >= EditWave.Length) {
    ShowMessage("Can not delete all,", "Select a part and delete.", "");
    return;
  }
  DeleteWaveSamples(EditWave, EditView.SelStart, EditView.SelEnd);
  // The old numbers would now point at samples that have moved up into the gap.
  EditView.SelStart = EditView.SelEnd = 0;
  AudioChanged = true;
  Redraw();
  PlayEditedAudio();
}

void AudioEditFrm::ChangeSelectionVolume(int direction) {
  if (!CheckSelection()) {
    ShowMessage("Make a selection on the waveform", "(by mouse drag) to adjust volume or delete.",
                "");
    return;
  }
  // The two factors undo each other apart from rounding and limiting: 1000 goes up to 1250 and
  // back to 1000. The selection is kept, so the button can be pressed again for more.
  ScaleWaveSamples(EditWave, EditView.SelStart, EditView.SelEnd, direction == 0 ? 1.25 : 0.8);
  AudioChanged = true;
  Redraw();
  PlayEditedAudio();
}

void AudioEditFrm::PlayEditedAudio() {
  PlayAudio(EditWave, 2, false);
}

void AudioEditFrm::Ok() {
  // The track is checked again against the song as it is now. Without an edit nothing is touched,
  // so a plain OK does not cost a new rendering.
  if (EditTrackNo >= 1 && EditTrackNo <= CurSong.TrackCount &&
      CurSong.Tracks[EditTrackNo].Kind == kAudioTrack && AudioChanged) {
    KidsTrackType& track = CurSong.Tracks[EditTrackNo];
    track.Audio = EditWave;
    // Both were rendered from the old audio: the track's own wave and the song's mix, which
    // contains it.
    track.TrackWaveReady = false;
    CurSong.SongWaveReady = false;
    KidsSongChanged = true;
  }
  ShowHelpClue("");
  hide();
}

void AudioEditFrm::Cancel() {
  ShowHelpClue("");
  hide();
}

void AudioEditFrm::closeEvent(QCloseEvent* event) {
  // Closing by the title bar counts as Cancel; the test skips this when the window is already
  // hidden.
  if (isVisible()) Cancel();
  QDialog::closeEvent(event);
}

void AudioEditFrm::keyPressEvent(QKeyEvent* event) {
  // QDialog would close on Escape, and a stray key would throw the edits away.
  if (event->key() == Qt::Key_Escape) return;
  QDialog::keyPressEvent(event);
}

void AudioEditFrm::mouseMoveEvent(QMouseEvent*) {
  // A move over the background means the mouse has left the buttons, so their hover pictures are
  // reset here.
  for (size_t b = 0; b < picture_buttons_.size(); ++b) SetButtonPicture(b, 1);
  ShowHelpClue("");
}

bool AudioEditFrm::eventFilter(QObject*, QEvent* event) {
  if (event->type() != QEvent::MouseMove) return false;
  // Only the clue: the window's background would show the buttons normal too.
  ShowHelpClue("");
  return true;
}

}  // namespace totloom
