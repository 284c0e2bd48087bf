// Filling, sizing and showing the children's boxes for the engine.
#include "kids/ui/kids_dialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "kids/engine/message_boxes.h"
#include "kids/ui/beat_sel_frm.h"
#include "kids/ui/kids_boxes.h"
#include "kids/ui/kids_look.h"
#include "kids/ui/tune_edit_frm.h"
#include "kids/ui/tune_sel_frm.h"
#include "platform/numbers.h"
#include "platform/twips.h"

namespace totloom {

using namespace platform;

namespace {

// Widths as measured after the texts are set; the buttons move and the box widens to the text.
void LayOut(KidsBox& box, MessageBoxKind kind) {
  // A box with a single label passes 0 as the second text's width.
  const double second = box.Labels.size() > 1 ? box.Labels[1]->width() : 0;
  QPushButton* first_button = box.Buttons.at(1);
  // The kind must match the box that was built: std::map::at throws for a missing index, and only
  // the question layout asks for button 0.
  QPushButton* second_button = kind == MessageBoxKind::Question ? box.Buttons.at(0) : nullptr;
  const MessageBoxLayout layout = LayOutMessageBox(
      kind, box.Labels[0]->width(), second, box.Labels[0]->x(), first_button->width(),
      second_button != nullptr ? second_button->width() : 0, kTwipsPerPixel);
  first_button->move(CLng(layout.FirstButtonLeft), first_button->y());
  if (second_button != nullptr)
    second_button->move(CLng(layout.SecondButtonLeft), second_button->y());
  // The layout gives the box width in twips but the button positions in pixels, so the width alone
  // is divided here. FitToTexts comes last because it starts from the controls' final places and
  // may widen the box further.
  box.setFixedWidth(CLng(double(layout.BoxWidthTwips) / kTwipsPerPixel));
  box.FitToTexts();
}

}  // namespace

void KidsDialogs::ShowMessage(const std::string& message, const std::string& note,
                              const std::string& caption) {
  // The note picks the box: without one the single-label box is built, so label 1 may be filled
  // only when there is a note.
  KidsBox box(note.empty() ? BoxKind::Msg1BtnFrm : BoxKind::Msg1Btn2NoteFrm, owner_);
  box.setWindowTitle(QString::fromStdString(caption));
  box.SetText(0, QString::fromStdString(message));
  if (!note.empty()) box.SetText(1, QString::fromStdString(note));
  LayOut(box, MessageBoxKind::Message);
  box.exec();
}

int32_t KidsDialogs::AskYesNo(const std::string& question, const std::string& note,
                              const std::string& caption) {
  KidsBox box(BoxKind::MsgYesNoFrm, owner_);
  box.DialogResult = 0;
  box.setWindowTitle(QString::fromStdString(caption));
  box.SetText(0, QString::fromStdString(question));
  box.SetText(1, QString::fromStdString(note));
  LayOut(box, MessageBoxKind::Question);
  box.exec();
  // Button 0 and the close box both give 0, so a caller can't tell them apart; only 1 shows that
  // the other button was pressed.
  return box.DialogResult;
}

std::string KidsDialogs::AskText(const std::string& default_text, const std::string& prompt,
                                 const std::string& note, const std::string& caption) {
  KidsBox box(BoxKind::InputBoxFrm, owner_);
  box.DialogResult = 0;
  box.setWindowTitle(QString::fromStdString(caption));
  box.InputTxt->setText(QString::fromStdString(default_text));
  // The box keeps its width: its texts wrap inside it.
  const int text_width = box.width() - 2 * box.Labels[0]->x();
  // The wrap width leaves the first label's left margin on both sides: a box 400 wide with its
  // label at 20 wraps at 360.
  box.SetText(0, QString::fromStdString(prompt), text_width);
  box.SetText(1, QString::fromStdString(note), text_width);
  // The note sets the box height and the tops of the text field and buttons. These are applied
  // before FitToTexts, which then pushes the controls down from there for prompt or note lines
  // that wrapped.
  const InputBoxLayout layout = LayOutInputBox(note);
  box.setFixedHeight(layout.Height);
  box.InputTxt->move(box.InputTxt->x(), layout.TextTop);
  for (auto& [index, button] : box.Buttons) button->move(button->x(), layout.ButtonsTop);
  box.FitToTexts();
  box.exec();
  // An empty string comes back both when the box ends without button 1 and when it is accepted
  // with an empty field.
  return box.DialogResult == 1 ? box.InputTxt->text().toStdString() : std::string();
}

bool KidsDialogs::ChooseBeat(std::string& name) {
  BeatSelFrm chooser(owner_, pictures_);
  chooser.List.ChosenName = name;
  chooser.ChosenOk = false;
  chooser.LoadBeatFiles();
  chooser.exec();
  // The caller's name is written only after an accepted choice; otherwise it keeps the value it
  // came in with.
  if (chooser.ChosenOk) name = chooser.List.ChosenName;
  return chooser.ChosenOk;
}

bool KidsDialogs::ChooseTune(std::string& name) {
  TuneSelFrm chooser(owner_, pictures_);
  chooser.OriginalName = name;
  chooser.ChosenName = name;
  chooser.ChosenOk = false;
  chooser.LoadTuneFiles();
  chooser.exec();
  // Unlike ChooseBeat, this writes name on both paths: without an accepted choice the caller gets
  // what OriginalName holds once the chooser has ended.
  name = chooser.ChosenOk ? chooser.ChosenName : chooser.OriginalName;
  return chooser.ChosenOk;
}

TuneEditorResult KidsDialogs::EditTune(const std::string& caption, bool is_new) {
  TuneEditFrm editor(owner_, pictures_);
  editor.setWindowTitle(QString::fromStdString(caption));
  editor.NewTune = is_new;
  editor.UpdateThisTune();
  editor.exec();
  // The two flags are passed on independently, so TuneChanged may be set even when OkClicked is
  // not.
  return {.OkClicked = editor.OkClicked, .TuneChanged = editor.TuneChanged};
}

}  // namespace totloom
