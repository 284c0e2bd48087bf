// AudioEditFrm, the recorded-audio editor: an audio track's sound as a waveform that the child
// selects with the mouse, zooms and scrolls, cuts parts out of, makes louder or softer and tries;
// OK puts the edited sound into the track, Cancel drops it.
#pragma once

#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <array>
#include <cstdint>
#include <functional>

#include "kids/ui/image_buttons.h"
#include "wave_core/wave.h"
#include "wave_core/wave_view.h"

namespace totloom {

using namespace wavecore;

class KidsPictures;

// WavePic: the waveform drawn into a kept image in pixels, its mouse handed to the window with
// the x position as a fractional pixel.
class WavePicture final : public QWidget {
 public:
  WavePicture(QWidget* parent, QSize size);

  // The view of the wave drawn afresh (DrawWaveForm), the view corrected by the drawing.
  void Draw(const WaveType& wave, WaveViewType& view);
  const QImage& Image() const { return image_; }

  std::function<void(double x)> OnMouseDown, OnMouseMove, OnMouseUp;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QImage image_;
};

class AudioEditFrm final : public QDialog {
 public:
  AudioEditFrm(QWidget* parent, const KidsPictures& pictures);

  // Takes the track's sound (an empty wave for any other track) and shows all of it.
  void UpdateFormWithCurrentTrack(int32_t track_no);
  // Moves the play pointer to the player's position, or hides it when no test play runs.
  void UpdatePlayPointer();
  // True for a valid selection; the hint shows while there is none.
  bool CheckSelection();

  // The commands.
  void ZoomIn();
  void ZoomOut();
  void DeleteSelection();
  // Direction 0 louder (x 1.25), 1 softer (x 0.8).
  void ChangeSelectionVolume(int direction);
  void PlayEditedAudio();
  void Ok();
  void Cancel();

  // The waveform's mouse, x in pixels of WavePic.
  void WavePicMouseDown(double x);
  void WavePicMouseMove(double x);
  void WavePicMouseUp(double x);

  int32_t EditTrackNo = 0;
  WaveType EditWave;
  WaveViewType EditView;
  bool AudioChanged = false;
  bool ScrollLock = false;
  bool Selecting = false;
  int32_t AnchorX = 0;
  bool ButtonDown = false;

  WavePicture* WavePic;
  QWidget* SelShp;
  QWidget* PlayPointerShp;
  QScrollBar* HScroll;
  QLabel* SelectOkLbl;
  std::array<QLabel*, 4> Label1{};
  ImageButton *ZoomInBtn, *ZoomOutBtn, *VolumeUpBtn, *VolumeDnBtn, *DeleteBtn, *TestPlayBtn;
  QPushButton *OkBtn, *CancelBtn, *HelpBtn;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // Escape ends nothing: the window ends by OK, Cancel or its close box.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void MakePictureButtons();
  void SetButtonPicture(size_t button, int index);
  void Redraw();
  void HidePlayPointer();
  // Start from the scroll bar's value as a share of the wave's samples beyond one view.
  void StartFromScroll();
  void Zoom(double factor, bool in);
  // A sample under a pixel column, held to 1..the wave's length.
  int32_t SampleAt(double x) const;
  int32_t InnerWidth() const;

  const KidsPictures& pictures_;
  std::array<ImageButton*, 6> picture_buttons_{};
};

}  // namespace totloom
