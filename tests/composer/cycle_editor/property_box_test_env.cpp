// What the property box's tests share.
#include "tests/composer/cycle_editor/property_box_test_env.h"

#include <QApplication>
#include <QMouseEvent>

void PropertyBoxTest::SetUp() {
  CycleEditorTest::SetUp();
  InstallMotherWindow(&mother_);
}

void PropertyBoxTest::TearDown() {
  InstallMotherWindow(nullptr);
  CycleEditorTest::TearDown();
}

void PropertyBoxTest::ShowNote(int32_t TuneNo, int32_t NoteNo) {
  Form().FillUpForm();
  Form().PropTuneNo = TuneNo;
  Form().PropNoteNo = NoteNo;
  Form().Note_ShowVolumeTrim();
  Form().Note_ShowPan();
  Form().Note_ShowPitch();
}

NoteType& PropertyBoxTest::Note(int32_t TuneNo, int32_t NoteNo) {
  TuneType& tune = Current().Tunes[TuneNo];
  return Current().Kind == TrackKind_StepCycle ? tune.Steps[NoteNo] : tune.Blocks[NoteNo];
}

void PropertyBoxTest::Scribble(QImage& image, int x, int y) {
  image.setPixel(x, y, qRgb(1, 2, 3));
}

bool PropertyBoxTest::Scribbled(const QImage& image, int x, int y) {
  return image.pixel(x, y) == qRgb(1, 2, 3);
}

void PropertyBoxTest::SendMouse(QWidget* widget, QEvent::Type type, QPointF at) {
  const Qt::MouseButtons held =
      type == QEvent::MouseButtonRelease ? Qt::MouseButtons() : Qt::MouseButtons(Qt::LeftButton);
  QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}
