// The block-property duplication dialog and the property box's duplicate and play buttons:
// the dialog's choice from and to the settings, its hints, and the copy it leads to.
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <functional>

#include "composer/cycle_editor/tun_blk_cpy_frm.h"
#include "composer/shell/child_windows.h"
#include "platform/ini_file.h"
#include "tests/composer/cycle_editor/cycle_editor_test_env.h"

namespace {

// The main window as far as the dialog's hints reach it.
class TipMother final : public MotherWindow {
 public:
  void ShowPlayButtonState(int32_t) override {}
  void StartPlayPosTimer() override {}
  void ShowDefaultPointer() override {}
  // Keeps the texts in the order they come, empty ones too, so a test can check the whole
  // sequence. The other calls do nothing.
  void ShowTip(const std::string& Text) override { Tips.push_back(Text); }
  void SetPanelText(const std::string&, const std::string&) override {}
  void FitPanel(const std::string&, const std::string&) override {}
  void SetWorkStatus(const std::string&, WorkStatusBall) override {}
  std::vector<std::string> Tips;
};

// Gives the index of the ticked option, or -1 when none is; if several were ticked the last would
// win.
int32_t Ticked(const std::array<QRadioButton*, 6>& options) {
  int32_t ticked = -1;
  for (size_t i = 0; i < options.size(); ++i) {
    if (options[i]->isChecked()) ticked = static_cast<int32_t>(i);
  }
  return ticked;
}

// Store and Stored go to the settings directly, past the dialog. The text "(none)" stands for a
// key that was not written, so it can be told from a stored 0.
class TunBlkCpyFrmTest : public CycleEditorTest {
 protected:
  static void Store(const char* key, const char* value) {
    WriteAppIni("DuplicateBlock", key, value);
  }
  static std::string Stored(const char* key) { return ReadAppIni("DuplicateBlock", key, "(none)"); }
};

// With nothing stored, or a number outside 0 to 5 such as 9 or -1, the dialog opens on 1 and 3.
// Text that is no number counts as 0, and 4.5 is taken as 4.
TEST_F(TunBlkCpyFrmTest, OpensOnTheStoredChoice) {
  struct Case {
    const char* from;  // nullptr: not stored
    const char* to;
    int32_t from_option;
    int32_t to_option;
  };
  const Case cases[] = {
      {.from = nullptr, .to = nullptr, .from_option = 1, .to_option = 3},
      {.from = "9", .to = "-1", .from_option = 1, .to_option = 3},
      {.from = "letters", .to = "4.5", .from_option = 0, .to_option = 4},
      {.from = "5", .to = "0", .from_option = 5, .to_option = 0},
  };
  for (const Case& c : cases) {
    // Removing the whole file keeps one case's keys from reaching the next, since a null entry
    // writes nothing.
    std::remove(AppIniPath().c_str());
    if (c.from) Store("From", c.from);
    if (c.to) Store("To", c.to);
    // The stored choice is read while the dialog is built, so the keys have to be written before
    // this.
    TunBlkCpyFrm dialog;
    EXPECT_EQ(Ticked(dialog.CurBlkOpn), c.from_option) << (c.from ? c.from : "none");
    EXPECT_EQ(Ticked(dialog.ToBlkOpn), c.to_option) << (c.to ? c.to : "none");
    EXPECT_EQ(dialog.TuneNoTxt->text().toStdString(), "1");
    EXPECT_FALSE(dialog.OkClicked);
  }
  TunBlkCpyFrm dialog;
  EXPECT_EQ(dialog.windowTitle().toStdString(), " Duplicate block property");
  EXPECT_EQ(dialog.CurBlkOpn[3]->text().toStdString(), "Pan");
  EXPECT_EQ(dialog.ToBlkOpn[3]->text().toStdString(), "All blocks of Pattern:");
}

TEST_F(TunBlkCpyFrmTest, OkStoresTheChoiceAndCancelStoresNothing) {
  {
    TunBlkCpyFrm dialog;
    dialog.CurBlkOpn[3]->setChecked(true);
    dialog.ToBlkOpn[4]->setChecked(true);
    dialog.OkBtn->click();
    EXPECT_TRUE(dialog.OkClicked);
    EXPECT_EQ(dialog.CopyFromOpn, 3);
    EXPECT_EQ(dialog.CopyToOpn, 4);
  }
  EXPECT_EQ(Stored("From"), "3");
  EXPECT_EQ(Stored("To"), "4");
  {
    // A new dialog must open on what OK stored, which shows that the choice outlives the first
    // one.
    TunBlkCpyFrm dialog;
    EXPECT_EQ(Ticked(dialog.CurBlkOpn), 3);
    EXPECT_EQ(Ticked(dialog.ToBlkOpn), 4);
    dialog.CurBlkOpn[0]->setChecked(true);
    dialog.ToBlkOpn[0]->setChecked(true);
    dialog.CancelBtn->click();
    EXPECT_FALSE(dialog.OkClicked);
  }
  // The ticks had moved to 0 and 0 before Cancel, so 3 and 4 here mean that nothing was written.
  EXPECT_EQ(Stored("From"), "3");
  EXPECT_EQ(Stored("To"), "4");
  // With no option ticked OK takes 0 and 3.
  TunBlkCpyFrm dialog;
  for (auto* options : {&dialog.CurBlkOpn, &dialog.ToBlkOpn}) {
    for (QRadioButton* option : *options) {
      // A ticked radio button in an exclusive group cannot be cleared by itself, so the
      // exclusiveness goes first.
      option->setAutoExclusive(false);
      option->setChecked(false);
    }
  }
  dialog.OkBtn->click();
  EXPECT_EQ(dialog.CopyFromOpn, 0);
  EXPECT_EQ(dialog.CopyToOpn, 3);
}

TEST_F(TunBlkCpyFrmTest, HintsFollowThePointer) {
  TipMother mother;
  InstallMotherWindow(&mother);
  TunBlkCpyFrm dialog;
  dialog.show();
  // The move is sent straight to the control, so the test does not depend on where the real
  // pointer is.
  auto move_over = [](QWidget* control) {
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), control->mapToGlobal(QPointF(2, 2)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(control, &move);
  };
  move_over(dialog.CurBlkOpn[2]);
  move_over(dialog.ToBlkFrame);
  move_over(dialog.TuneNoTxt);
  move_over(dialog.OkBtn);
  // The recorder is a local, so it is taken out before it goes; its texts can still be read.
  InstallMotherWindow(nullptr);
  // Four moves give exactly four texts. The last is empty because the OK button has no hint and
  // clears the one before.
  EXPECT_EQ(mother.Tips,
            (std::vector<std::string>{"Choose here what should be copied from current block",
                                      "Choose here were should be copied to",
                                      "Enter Pattern number here", ""}));
}

// The duplicate button answered from the event loop: the dialog shown, set as told and closed.
class DuplicateButtonTest : public CycleEditorTest {
 protected:
  // Each pitch is 10 times the pattern number plus the block number, so a copied value tells where
  // it came from: 13 is block 3 of pattern 1. The list of sent tracks is emptied last, so that it
  // holds just what a test causes.
  void SetUp() override {
    CycleEditorTest::SetUp();
    UseTrack(TrackKind_BarCycle, {TestTune({0, 4, 8}), TestTune({0, 4}), TestTune({0, 2, 4})});
    for (int32_t p = 1; p <= 3; ++p) {
      TuneType& tune = Current().Tunes[p];
      for (int32_t i = 1; i <= tune.BlockCount; ++i) tune.Blocks[i].Pitch = 10 * p + i;
    }
    Form().FillUpForm();
    mixer_->SentTracks.clear();
  }

  // Clicks the duplicate button; the dialog answers with the options and the pattern text.
  void Duplicate(int32_t from, int32_t to, const char* tune_no = "1", bool ok = true) {
    bool answered = false;
    // The click below holds in the dialog's own event loop, so the answer is queued first and runs
    // inside that loop. The captured locals are still alive then.
    QTimer::singleShot(0, [&] {
      auto* dialog = dynamic_cast<TunBlkCpyFrm*>(QApplication::activeModalWidget());
      // A failed assertion leaves only this function; answered then stays false and the check
      // after the click fails as well.
      ASSERT_NE(dialog, nullptr);
      dialog->CurBlkOpn[static_cast<size_t>(from)]->setChecked(true);
      dialog->ToBlkOpn[static_cast<size_t>(to)]->setChecked(true);
      dialog->TuneNoTxt->setText(tune_no);
      (ok ? dialog->OkBtn : dialog->CancelBtn)->click();
      answered = true;
    });
    Form().TunBlkCpyBtn_Click();
    EXPECT_TRUE(answered);
  }
  int32_t PitchOf(int32_t p, int32_t i) { return Current().Tunes[p].Blocks[i].Pitch; }
};

TEST_F(DuplicateButtonTest, CopiesFromThePatternsCurrentBlockNotTheBoxes) {
  // The box shows block 1 of pattern 1, but the pointer has since made block 3 current.
  Form().PropTuneNo = 1;
  Form().PropNoteNo = 1;
  Current().Tunes[1].CurBlock = 3;
  // Option 2 copies the pitch and target 4 is the block after the current one. The source is block
  // 3, so the value 13 must arrive.
  Duplicate(2, 4);
  EXPECT_EQ(PitchOf(2, 1), 13);  // after the last block: block 1 of the next pattern
  // Block 2 would have been the target had the copy started from the box's block 1; it keeps its
  // own 12.
  EXPECT_EQ(PitchOf(1, 2), 12);
  EXPECT_EQ(mixer_->SentTracks, (std::vector<int32_t>{1}));
  EXPECT_TRUE(Form().Cycle_Modified);
}

// There are three patterns, so 0 and 4 lie just outside the valid numbers and x is no number. Each
// is refused with one message, and the track is neither changed nor sent.
TEST_F(DuplicateButtonTest, ATypedPatternNumberIsChecked) {
  const TrackType before = Current();
  for (const char* text : {"0", "4", "x"}) {
    Duplicate(2, 3, text);
  }
  EXPECT_EQ(Current(), before);
  ASSERT_EQ(messages_.Messages.size(), 3u);
  EXPECT_EQ(messages_.Messages[0].Text, "Tune number not valid");
  EXPECT_TRUE(mixer_->SentTracks.empty());
  EXPECT_FALSE(Form().Cycle_Modified);

  Duplicate(2, 3, "2.5");  // rounds to 2
  // Both blocks of pattern 2 held 21 and 22 and now take the 11 of block 1 in pattern 1, the
  // current one.
  EXPECT_EQ(PitchOf(2, 1), 11);
  EXPECT_EQ(PitchOf(2, 2), 11);
  EXPECT_EQ(mixer_->SentTracks, (std::vector<int32_t>{1}));
}

TEST_F(DuplicateButtonTest, NoSuchPatternOrCancelSendsNothing) {
  // Pattern 3 is the last, so target 2 finds no pattern to copy to. Unlike a wrong typed number,
  // this passes without a message.
  Current().CurTune = 3;
  const TrackType before = Current();
  Duplicate(2, 2);
  // Cancel leaves the track alone whatever was chosen in the dialog.
  Duplicate(0, 1, "1", false);
  EXPECT_EQ(Current(), before);
  EXPECT_TRUE(mixer_->SentTracks.empty());
  EXPECT_FALSE(Form().Cycle_Modified);
  EXPECT_TRUE(messages_.Messages.empty());
}

// The box still shows note 2 of pattern 2 while the grid stands on block 3 of pattern 3. Play must
// first make the box's note current again, and this holds even though no sound starts.
TEST_F(DuplicateButtonTest, PlayTakesTheBoxsNoteAfterTheGridMovedOn) {
  Form().PropTuneNo = 2;
  Form().PropNoteNo = 2;
  Current().CurTune = 3;
  Current().Tunes[3].CurBlock = 3;
  Form().TunBlkPlayBtn_Click();
  EXPECT_EQ(Current().CurTune, 2);
  EXPECT_EQ(Current().Tunes[2].CurBlock, 2);
  // The sound driver is off here: the dispatcher refuses with its own message.
  ASSERT_EQ(messages_.Messages.size(), 1u);
  EXPECT_NE(messages_.Messages[0].Text.find("Sound driver"), std::string::npos);
}

}  // namespace
