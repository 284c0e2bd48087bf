// What the property box's tests share.
#include "tests/composer/cycle_editor/property_box_test_env.h"

#include <QApplication>
#include <QMouseEvent>

#include "platform/ui/picture_box.h"

// Puts a note on the property box without any clicks, hands out that note in the song, and checks
// that a pitch edit repaints the grid correctly. The fixture's main window goes in after the base
// set-up and comes out before the base tear-down. The repaint check runs through ShowNote and Note
// for each kind of track, so both must agree on the pattern and note numbers.
void PropertyBoxTest::SetUp() {
  CycleEditorTest::SetUp();
  InstallMotherWindow(&mother_);
}

void PropertyBoxTest::TearDown() {
  // mother_ is a member of the fixture, so a pointer left installed would outlive it.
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

void PropertyBoxTest::ExpectEachKindsRowRepainted(const std::function<void()>& edit,
                                                  int32_t pitch) {
  const struct {
    const char* what;
    uint8_t kind;
    TuneType tune;
    int32_t note;
  } cases[] = {
      {.what = "bar cycle", .kind = TrackKind_BarCycle, .tune = TestTune({0, 4}), .note = 1},
      {.what = "step cycle", .kind = TrackKind_StepCycle, .tune = TestTune({}, 16, 4), .note = 3},
      {.what = "single file", .kind = TrackKind_SingleFile, .tune = TestTune({0}), .note = 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    UseTrack(c.kind, {c.tune, TestTune({0})});
    ShowNote(1, c.note);
    // A deep copy, so that later painting into the same picture leaves it as it was.
    const QImage before = Form().TunFramPic->Image.copy();
    edit();
    EXPECT_EQ(Note(1, c.note).Pitch, pitch);
    const QImage after = Form().TunFramPic->Image.copy();
    EXPECT_NE(after, before) << "the mini keyboard marks the new pitch";
    // The whole repaint is the reference: pixels the edit left stale or drew differently make the
    // two pictures unequal.
    Form().Tune_DrawAll();
    EXPECT_EQ(after, Form().TunFramPic->Image);
  }
}

NoteType& PropertyBoxTest::Note(int32_t TuneNo, int32_t NoteNo) {
  TuneType& tune = Current().Tunes[TuneNo];
  // A step cycle's notes are its steps; the other two kinds use blocks. The reference is into the
  // song itself, so a change made through it is real.
  return Current().Kind == TrackKind_StepCycle ? tune.Steps[NoteNo] : tune.Blocks[NoteNo];
}

void PropertyBoxTest::Scribble(QImage& image, int x, int y) {
  image.setPixel(x, y, qRgb(1, 2, 3));
}

bool PropertyBoxTest::Scribbled(const QImage& image, int x, int y) {
  return image.pixel(x, y) == qRgb(1, 2, 3);
}

void PropertyBoxTest::SendMouse(QWidget* widget, QEvent::Type type, QPointF at) {
  // A release no longer counts the left button as held. Every other type does, so a move sent here
  // is a drag.
  const Qt::MouseButtons held =
      type == QEvent::MouseButtonRelease ? Qt::MouseButtons() : Qt::MouseButtons(Qt::LeftButton);
  QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}
