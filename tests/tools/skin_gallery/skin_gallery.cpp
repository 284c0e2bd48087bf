// skin_gallery OUT.png: a grab of every skinned control in each of its states, on the
// offscreen platform, from the skin pictures beside the programs.
#include <QApplication>
#include <QPainter>
#include <QTest>
#include <cstdio>
#include <string>

#include "composer/skin/image_process_frm.h"
#include "composer/skin/option_ball.h"
#include "composer/skin/skin_button.h"
#include "composer/skin/slider.h"
#include "composer/skin/super_label.h"
#include "composer/skin/trans_display.h"
#include "tests/common/suite_variable.h"

using namespace songloom;

namespace {

// A host window with a patterned background, so that what the controls leave out shows.
class GalleryWindow : public QWidget {
 protected:
  // Cell colour comes from the sum of the column and row numbers, since x and y are multiples of
  // 8: (8, 0) gives 1 and the darker shade, (8, 8) gives 2 and the lighter one.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    for (int y = 0; y < height(); y += 8) {
      for (int x = 0; x < width(); x += 8) {
        painter.fillRect(x, y, 8, 8,
                         ((x + y) / 8) % 2 ? QColor(210, 200, 230) : QColor(235, 230, 245));
      }
    }
  }
};

// Makes one button as a child of host, which deletes it. The up picture must be named before the
// resize, because the button takes its size from the picture it shows at that moment.
SkinButton* Button(QWidget* host, int x, int y, const char* up, const char* down,
                   const QString& caption, bool pressed) {
  auto* button = new SkinButton(host);
  button->move(x, y);
  button->SetPictureName(up);
  button->SetPictureDownName(down);
  button->resize(button->ShownPicture().size());
  button->SetCaption(caption);
  // The press is sent last and never followed by a release, so the button is still held down when
  // main grabs the window.
  if (pressed) QTest::mousePress(button, Qt::LeftButton);
  return button;
}

}  // namespace

// Returns 2 for a wrong argument count, 1 when the window is not exposed or the picture cannot be
// written, and 0 once it is saved.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: skin_gallery OUT.png\n");
    return 2;
  }
  // Qt picks its platform plugin while QApplication is constructed, so this must come first. It
  // also replaces any value already in the environment.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The skin has to be loaded before the first Button call, which sizes the control from a loaded
  // picture.
  ImageProcessFrm::Load(32, SuiteVariable("SUITE_BIN_DIR") + "/skin");

  // Declared after app, so it is destroyed before it, and it takes its child controls along;
  // nothing below needs a delete.
  GalleryWindow window;
  window.resize(420, 260);

  // Buttons released and pressed, with and without caption.
  Button(&window, 10, 10, "Button_Up", "Button_Dn", "Play", false);
  Button(&window, 60, 10, "Button_Up", "Button_Dn", "Play", true);
  Button(&window, 110, 10, "Arrow-Left-Up", "Arrow-Left-Dn", "", false);
  Button(&window, 130, 10, "Arrow-Right-Up", "Arrow-Right-Dn", "", true);
  Button(&window, 150, 10, "Arrow-UP-Up", "Arrow-UP-Dn", "", false);
  Button(&window, 180, 10, "Arrow-DOWN-Up", "Arrow-DOWN-Dn", "", true);
  Button(&window, 210, 10, "Effects_Delete", "Effects_DeleteDn", "", false);
  Button(&window, 230, 10, "Effects_MoveUp", "Effects_MoveUpDn", "", true);

  // Balls in each state.
  for (int state = 0; state < 3; ++state) {
    // The balls stand at x = 10, 35 and 60, each 20 wide, which leaves 5 pixels between them. The
    // state doubles as the value, so the third option is switched on for all three to cover value
    // 2.
    auto* ball = new OptionBall(&window);
    ball->setGeometry(10 + 25 * state, 40, 20, 20);
    ball->SetUseThirdOption(true);
    ball->SetPicture0Name("Ball_Red");
    ball->SetPicture1Name("Ball_Green");
    ball->SetPicture2Name("Ball_White");
    ball->SetValue(static_cast<int16_t>(state));
  }
  auto* lever = new OptionBall(&window);
  lever->setGeometry(90, 30, 60, 60);
  lever->SetPicture0Name("LeverHor");
  lever->SetPicture1Name("LeverVer");
  lever->SetValue(1);

  // Text displays: shown, and open for an edit.
  auto* display = new TransDisplay(&window);
  display->setGeometry(160, 40, 120, 19);
  display->SetPictureName("Txt_Lbl");
  display->SetText("Display");
  auto* editing = new TransDisplay(&window);
  editing->setGeometry(290, 40, 120, 19);
  editing->SetPictureName("Txt_Lbl");
  editing->SetText("Editing");
  // The point is in the coordinates of Label1, not of the window. The click goes to the inner
  // label and not to the display itself.
  QTest::mouseClick(editing->Label1, Qt::LeftButton, {}, QPoint(5, 5));

  // Labels over stretched pictures, with and without a name.
  auto* title = new SuperLabel(&window);
  title->setGeometry(160, 70, 250, 22);
  title->SetPictureName("SuperLblRed");
  title->SetCaption("Super label");
  title->SetAlignment(2);
  // Neither a picture name nor a caption is set here, so this label shows what the control draws
  // from its defaults.
  auto* plain = new SuperLabel(&window);
  plain->setGeometry(160, 100, 120, 22);

  // Sliders: horizontal and vertical, with and without a back picture.
  auto* pan = new Slider(&window);
  pan->SetSlideHorizontal(true);
  pan->setGeometry(10, 140, 200, 15);
  pan->SetPictureSlideName("SliderPointer_Pan");
  pan->SetPictureBackName("BallPointer_Back");
  pan->SetValue(30);
  auto* bare = new Slider(&window);
  bare->SetSlideHorizontal(true);
  bare->setGeometry(10, 170, 200, 15);
  bare->SetPictureSlideName("SliderPointer_Piano");
  bare->SetValue(80);
  // No call to SetSlideHorizontal here: the vertical slider relies on the default direction and is
  // given a tall, narrow rectangle.
  auto* volume = new Slider(&window);
  volume->setGeometry(230, 130, 15, 110);
  volume->SetPictureSlideName("SliderPointer_Vol");
  volume->SetPictureBackName("BallPointer_Back");
  volume->SetSliderWidth(7);
  volume->SetValue(60);

  // The track kinds.
  const char* badges[] = {"TrackTypSingle", "TrackTypBar", "TrackTypStep"};
  for (int i = 0; i < 3; ++i) {
    auto* badge = new SkinButton(&window);
    // Rows start at y = 130, 148 and 166; a height of 12 in steps of 18 leaves a gap of 6.
    badge->setGeometry(260, 130 + 18 * i, 90, 12);
    badge->SetPictureName(badges[i]);
  }

  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) return 1;
  // QPixmap::save picks the file format from the suffix of the name, so OUT should end in .png.
  // The argument is in the locale's encoding, hence fromLocal8Bit.
  if (!window.grab().save(QString::fromLocal8Bit(argv[1]))) {
    std::fprintf(stderr, "skin_gallery: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
