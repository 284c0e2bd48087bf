// MainFrm's song commands as real windows: New, Open and Save through the song chooser and the
// save-changes prompt, and the title dialog with its filter and checks.
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <fstream>

#include "kids/engine/process_values.h"
#include "kids/engine/song_file.h"
#include "kids/engine/song_library.h"
#include "kids/engine/song_model.h"
#include "kids/ui/kids_boxes.h"
#include "kids/ui/kids_dialogs.h"
#include "kids/ui/main_frm.h"
#include "kids/ui/song_sel_frm.h"
#include "kids/ui/song_title_frm.h"
#include "platform/files.h"
#include "platform/folder_path.h"
#include "tests/kids/engine/recording_kids_views.h"
#include "tests/kids/ui/kids_ui_test_env.h"

using namespace totloom;

namespace {

class SongCommandsTest : public KidsUiTest {
 protected:
  SongCommandsTest() { platform::MakeFolderPath(SongsFolder); }
  ~SongCommandsTest() override { SetMainWindowView(nullptr); }

  // Saves CurSong as the named song's file, its stored title left as it is.
  static void SaveAs(const std::string& name) {
    ASSERT_TRUE(OpenSaveClass().Save_Song(SongsFolder + name + ".QvSng").Ok);
  }
  static bool Saved(const std::string& name) {
    return platform::IsRegularFile(SongsFolder + name + ".QvSng");
  }

  RecordingDialogs dialogs_;
};

// Answers the modal windows that open one after another, each with its own answer.
void AnswerModals(std::vector<std::function<void(QWidget*)>> answers) {
  if (answers.empty()) return;
  WhenModalOpens([answers](QWidget* modal) mutable {
    auto answer = answers.front();
    answers.erase(answers.begin());
    answer(modal);
    AnswerModals(answers);
  });
}

std::function<void(QWidget*)> PromptAnswer(int32_t button) {
  return [button](QWidget* modal) { dynamic_cast<KidsBox*>(modal)->Buttons.at(button)->click(); };
}

// The chooser's answer: the named song picked (Open) or typed (Save), then OK.
std::function<void(QWidget*)> ChooseSong(const std::string& name) {
  return [name](QWidget* modal) {
    auto* chooser = dynamic_cast<SongSelFrm*>(modal);
    const QString text = QString::fromStdString(name);
    if (chooser->DialogMode == kOpenMode) {
      chooser->SngNmLst->setCurrentItem(chooser->SngNmLst->findItems(text, Qt::MatchExactly)[0]);
    } else {
      chooser->SongNameTxt->setText(text);
    }
    chooser->OkBtn->click();
  };
}

TEST_F(SongCommandsTest, NewAsksOnlyForAChangedSong) {
  MainFrm& window = OpenMainWindow();
  SaveAs("Untitled");
  CurSong.Title = "Old";
  CurSong.Tempo = 400;
  window.NewBtn_Click();  // unchanged: no question
  EXPECT_EQ(CurSong.Title, "Untitled 1");
  EXPECT_EQ(CurSong.Tempo, 320);
  EXPECT_EQ(window.windowTitle(), "Totloom - [Untitled 1]");

  CurSong.Title = "Draft";
  KidsSongChanged = true;
  AnswerModals({PromptAnswer(1)});  // No: the changes go
  window.NewBtn_Click();
  EXPECT_FALSE(Saved("Draft"));
  EXPECT_EQ(CurSong.Title, "Untitled 1");
  EXPECT_FALSE(KidsSongChanged);

  CurSong.Title = "Keep";
  KidsSongChanged = true;
  AnswerModals({PromptAnswer(2)});  // Yes: saved under the old title first
  window.NewBtn_Click();
  EXPECT_TRUE(Saved("Keep"));
  EXPECT_EQ(CurSong.Title, "Untitled 1");
  EXPECT_FALSE(KidsSongChanged);

  KidsSongChanged = true;
  AnswerModals({PromptAnswer(0)});  // Cancel: nothing
  window.NewBtn_Click();
  EXPECT_TRUE(KidsSongChanged);
}

TEST_F(SongCommandsTest, OpenTakesTheFileNameAsTitle) {
  MainFrm& window = OpenMainWindow();
  CurSong.Title = "Inner";
  CurSong.CreatedBy = "Ann";
  CurSong.Tempo = 400;
  CurSong.Tracks[2].Cells[5] = kCellPainted;
  SaveAs("Stored");
  NewSong();
  window.UpdateTempoSliderValue();
  const QString tempo_before = window.TempoLbl->text();
  AnswerModals({ChooseSong("Stored")});
  window.OpenBtn_Click();
  EXPECT_EQ(CurSong.Title, "Stored");
  EXPECT_EQ(CurSong.CreatedBy, "Ann");
  EXPECT_EQ(CurSong.Tracks[2].Cells[5], kCellPainted);
  EXPECT_EQ(window.windowTitle(), "Totloom - [Stored]");
  EXPECT_EQ(window.SngCreateLbl->text(), "Ann");
  EXPECT_NE(window.TempoLbl->text(), tempo_before);
  EXPECT_FALSE(KidsSongChanged);
}

// A song stored faster than the slider goes opens with its own tempo: the pointer at the right
// end, 200% but the song's own 55 seconds; released there, the song takes the slider's 640.
TEST_F(SongCommandsTest, ASongStoredFasterThanTheSliderOpens) {
  MainFrm& window = OpenMainWindow();
  CurSong.Tempo = 700;
  SaveAs("Fast");
  NewSong();
  window.UpdateTempoSliderValue();
  AnswerModals({ChooseSong("Fast")});
  window.OpenBtn_Click();
  EXPECT_TRUE(sink_.Messages.empty());
  EXPECT_EQ(CurSong.Title, "Fast");
  EXPECT_EQ(CurSong.Tempo, 700);
  EXPECT_EQ(window.TempoLbl->text(), "200%");
  EXPECT_EQ(window.SngDurLbl->text(), "55 sec");
  QWidget* pointer = window.TempoPrtImg;
  EXPECT_EQ(pointer->x(),
            window.TempoSliderImg->x() + window.TempoSliderImg->width() - pointer->width());
  Grab(*window.ControlFramePic, "tempo_700");
  SendMouse(pointer, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
  SendMouse(pointer, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(CurSong.Tempo, 640);
  EXPECT_EQ(window.SngDurLbl->text(), "60 sec");
  EXPECT_TRUE(KidsSongChanged);
}

TEST_F(SongCommandsTest, AFailedOpenChangesNothing) {
  MainFrm& window = OpenMainWindow();
  std::ofstream(SongsFolder + "Broken.QvSng") << "not a song";
  CurSong.Title = "Mine";
  window.UpdateSongTitle();
  KidsSongChanged = true;
  AnswerModals({PromptAnswer(1), ChooseSong("Broken")});
  window.OpenBtn_Click();
  ASSERT_FALSE(sink_.Messages.empty());
  EXPECT_EQ(sink_.Messages.back().Text, "Failed Loading");
  EXPECT_EQ(CurSong.Title, "Mine");
  EXPECT_EQ(window.windowTitle(), "Totloom - [Mine]");
  EXPECT_TRUE(KidsSongChanged);

  // A chosen song whose file has gone meanwhile is passed over.
  KidsSongChanged = false;
  SaveAs("Gone");
  AnswerModals({[](QWidget* modal) {
    std::remove((SongsFolder + "Gone.QvSng").c_str());
    ChooseSong("Gone")(modal);
  }});
  const size_t messages = sink_.Messages.size();
  window.OpenBtn_Click();
  EXPECT_EQ(CurSong.Title, "Mine");
  EXPECT_EQ(sink_.Messages.size(), messages);
  EXPECT_TRUE(dialogs_.Calls.empty());
}

TEST_F(SongCommandsTest, SaveUnderANewNameKeepsTheOldFile) {
  MainFrm& window = OpenMainWindow();
  CurSong.Title = "Old";
  CurSong.CreatedBy = "Bo";
  CurSong.Tempo = 250;
  CurSong.Tracks[1].Cells[7] = kCellPainted;
  CurSong.Tracks[2].Cells[9] = kCellErased;
  SaveAs("Old");
  KidsSongChanged = true;
  AnswerModals({ChooseSong("New")});
  window.SaveBtn_Click();
  EXPECT_TRUE(Saved("Old"));
  EXPECT_TRUE(Saved("New"));
  EXPECT_EQ(CurSong.Title, "New");
  EXPECT_EQ(window.windowTitle(), "Totloom - [New]");
  EXPECT_FALSE(KidsSongChanged);
  EXPECT_EQ(
      dialogs_.Calls,
      (std::vector<std::string>{"ShowMessage: Good! | Your song \"New\" is saved. | Totloom"}));

  const KidsSongType saved = CurSong;
  NewSong();
  ASSERT_TRUE(OpenSaveClass().Load_Song(SongsFolder + "New.QvSng").Ok);
  EXPECT_EQ(CurSong.Title, saved.Title);
  EXPECT_EQ(CurSong.CreatedBy, saved.CreatedBy);
  EXPECT_EQ(CurSong.Tempo, saved.Tempo);
  EXPECT_EQ(CurSong.CellCount, saved.CellCount);
  ASSERT_EQ(CurSong.TrackCount, saved.TrackCount);
  for (int32_t t = 1; t <= saved.TrackCount; ++t) {
    EXPECT_EQ(CurSong.Tracks[t].Kind, saved.Tracks[t].Kind) << t;
    for (int32_t c = 1; c <= saved.CellCount; ++c) {
      ASSERT_EQ(CurSong.Tracks[t].Cells[c], saved.Tracks[t].Cells[c]) << t << " " << c;
    }
  }
}

TEST_F(SongCommandsTest, SaveOverAnotherSongInOtherCaseReplacesItsFile) {
  MainFrm& window = OpenMainWindow();
  CurSong.Title = "Song";
  SaveAs("Song");
  CurSong.Title = "Mine";
  dialogs_.YesNoAnswer = 1;
  AnswerModals({ChooseSong("song")});
  window.SaveBtn_Click();
  EXPECT_EQ(dialogs_.Calls.front(), "AskYesNo: A song with this name already exists: song");
  EXPECT_EQ(CurSong.Title, "song");
  EXPECT_EQ(ListSongNames(), std::vector<std::string>{"Song"});
  EXPECT_EQ(window.windowTitle(), "Totloom - [song]");

  // The open song's own title in other case: no question.
  dialogs_.Calls.clear();
  AnswerModals({ChooseSong("SONG")});
  window.SaveBtn_Click();
  EXPECT_EQ(dialogs_.Calls.size(), 1u);
  EXPECT_EQ(dialogs_.Calls[0].rfind("ShowMessage: Good!", 0), 0u);
}

// The open song's title names another song's file: the title dialog refuses another song's
// name, but the chooser's Rename can give one to a song after the retitle. Saving the open song,
// from the save-changes prompt or with Save, then asks the chooser's question before that song's
// file is replaced; No keeps it and loses nothing. The song's own file is written unasked.
TEST_F(SongCommandsTest, SavingOverAnotherSongsFileUnderTheTitleAsksFirst) {
  MainFrm& window = OpenMainWindow();
  CurSong.Tempo = 250;
  SaveAs("Other");
  CurSong.Tempo = 400;
  SaveAs("Mine");
  const auto draft_file = [] {
    std::string bytes;
    EXPECT_TRUE(platform::ReadWholeFile(SongsFolder + "Draft.QvSng", bytes));
    return bytes;
  };
  const auto retitle = [](QWidget* modal) {
    auto* dialog = dynamic_cast<SongTitleFrm*>(modal);
    dialog->NameTxt->setText("Draft");
    dialog->OkBtn->click();
  };
  AnswerModals({ChooseSong("Mine"), retitle});
  window.OpenBtn_Click();
  window.SongTitleChgBtn_Click();
  ASSERT_EQ(CurSong.Title, "Draft");
  ASSERT_TRUE(KidsSongChanged);
  ASSERT_TRUE(RenameSongFile("Other", "Draft").Ok);
  const std::string other = draft_file();
  const std::string question = "AskYesNo: A song with this name already exists: Draft";

  // The prompt's Yes, then No to the question: New stops, the other song stays.
  dialogs_.YesNoAnswer = 0;
  AnswerModals({PromptAnswer(2)});
  window.NewBtn_Click();
  EXPECT_EQ(dialogs_.Calls, std::vector<std::string>{question});
  EXPECT_EQ(draft_file(), other);
  EXPECT_EQ(CurSong.Title, "Draft");
  EXPECT_TRUE(KidsSongChanged);
  // Save under the title the chooser proposes: the same question, and No writes nothing.
  dialogs_.Calls.clear();
  AnswerModals({ChooseSong("Draft")});
  window.SaveBtn_Click();
  EXPECT_EQ(dialogs_.Calls, std::vector<std::string>{question});
  EXPECT_EQ(draft_file(), other);
  EXPECT_TRUE(KidsSongChanged);
  // Yes replaces it; from then on it is the song's own file.
  dialogs_.Calls.clear();
  dialogs_.YesNoAnswer = 1;
  AnswerModals({ChooseSong("Draft")});
  window.SaveBtn_Click();
  EXPECT_EQ(dialogs_.Calls.front(), question);
  EXPECT_NE(draft_file(), other);
  EXPECT_FALSE(KidsSongChanged);
  dialogs_.Calls.clear();
  KidsSongChanged = true;
  AnswerModals({PromptAnswer(2)});
  window.NewBtn_Click();
  EXPECT_TRUE(dialogs_.Calls.empty());
  EXPECT_EQ(CurSong.Title, "Untitled");

  // The opened song's own file, changed and saved from the prompt: no question.
  AnswerModals({ChooseSong("Mine")});
  window.OpenBtn_Click();
  KidsSongChanged = true;
  AnswerModals({PromptAnswer(2)});
  window.NewBtn_Click();
  EXPECT_TRUE(dialogs_.Calls.empty());
  EXPECT_FALSE(KidsSongChanged);
}

// The children's own boxes answer the engine's questions while this lives; the recording fake
// is back afterwards.
class RealBoxes {
 public:
  RealBoxes(QWidget* owner, const KidsPictures& pictures, RecordingDialogs& fake)
      : boxes_(owner, pictures), fake_(fake) {
    SetDialogsView(&boxes_);
  }
  ~RealBoxes() { SetDialogsView(&fake_); }
  RealBoxes(const RealBoxes&) = delete;
  RealBoxes& operator=(const RealBoxes&) = delete;

 private:
  KidsDialogs boxes_;
  RecordingDialogs& fake_;
};

// The modal as a box of the kind; when it is another window, a failure and the window closed,
// so that the command goes on.
KidsBox* BoxOf(QWidget* modal, const char* kind) {
  auto* box = dynamic_cast<KidsBox*>(modal);
  if (box != nullptr && box->objectName() == kind) return box;
  ADD_FAILURE() << "expected " << kind << ", came " << modal->objectName().toStdString();
  modal->close();
  return nullptr;
}

// Clicks the box's button when the next modal is that box.
void ClickInNextBox(const char* kind, int32_t button) {
  WhenModalOpens([kind, button](QWidget* modal) {
    if (KidsBox* box = BoxOf(modal, kind)) box->Buttons.at(button)->click();
  });
}

void SelectSong(SongSelFrm& chooser, const char* name) {
  chooser.SngNmLst->setCurrentItem(chooser.SngNmLst->findItems(name, Qt::MatchExactly)[0]);
}

// The listed song renamed through the chooser's Rename and the input box, as a child does it.
void RenameSong(SongSelFrm& chooser, const char* name, const char* new_name) {
  SelectSong(chooser, name);
  WhenModalOpens([new_name](QWidget* modal) {
    if (KidsBox* box = BoxOf(modal, "InputBoxFrm")) {
      box->InputTxt->setText(new_name);
      box->Buttons.at(1)->click();
    }
  });
  chooser.RenameBtn->click();
}

// The open song "Sunny Day" is saved and stays open; in the chooser its file is moved away
// (`away`; renamed to `moved_to`, or deleted when that is empty), another song "Rainbow" is
// renamed to "Sunny Day", and the chooser cancelled. Save under the open song's title then names
// Rainbow's file: the overwrite question comes, and No leaves every file byte for byte. Real
// windows throughout: chooser, input box, questions.
void SaveAfterAnotherSongTookTheTitle(MainFrm& window, const KidsPictures& pictures,
                                      RecordingDialogs& fake,
                                      const std::function<void(SongSelFrm&)>& away,
                                      const std::string& moved_to, const std::string& shot) {
  const auto file = [](const std::string& name) {
    std::string bytes;
    EXPECT_TRUE(platform::ReadWholeFile(SongsFolder + name + ".QvSng", bytes)) << name;
    return bytes;
  };
  CurSong.Tempo = 250;
  CurSong.Tracks[1].Cells[4] = kCellPainted;
  ASSERT_TRUE(OpenSaveClass().Save_Song(SongsFolder + "Rainbow.QvSng").Ok);
  const std::string rainbow = file("Rainbow");
  CurSong.Tempo = 400;
  CurSong.Tracks[1].Cells[4] = kCellNever;
  CurSong.Tracks[2].Cells[9] = kCellPainted;
  window.DrawTracksAll();
  window.UpdateTempoSliderValue();
  KidsSongChanged = true;
  SetMainWindowView(&window);
  RealBoxes boxes(&window, pictures, fake);

  AnswerModals({ChooseSong("Sunny Day"), [](QWidget* modal) {
                  if (KidsBox* box = BoxOf(modal, "Msg1Btn2NoteFrm")) box->Buttons.at(1)->click();
                }});
  window.SaveBtn_Click();
  ASSERT_EQ(CurSong.Title, "Sunny Day");
  ASSERT_FALSE(KidsSongChanged);
  const std::string sunny = file("Sunny Day");

  AnswerModals({[away](QWidget* modal) {
    auto* chooser = dynamic_cast<SongSelFrm*>(modal);
    away(*chooser);
    RenameSong(*chooser, "Rainbow", "Sunny Day");
    chooser->CancelBtn->click();
  }});
  window.OpenBtn_Click();
  ASSERT_TRUE(file("Sunny Day") == rainbow) << "Rainbow was not renamed";
  ASSERT_EQ(CurSong.Title, "Sunny Day");

  bool asked = false;
  AnswerModals(
      {ChooseSong("Sunny Day"), [&asked, &window, shot](QWidget* modal) {
         KidsBox* box = BoxOf(modal, "MsgYesNoFrm");
         if (box == nullptr) return;
         asked = true;
         EXPECT_EQ(box->Labels[0]->text(), "A song with this name already exists: Sunny Day");
         EXPECT_EQ(box->Labels[1]->text(), "Do you wish to overwrite?");
         EXPECT_EQ(window.StatusLbl->text(),
                   "Recommended to click 'No' and then save with another name");
         // The question where the child sees it, over the main window.
         QPixmap seen = window.grab();
         QPainter(&seen).drawPixmap(window.mapFromGlobal(box->pos()), box->grab());
         seen.save(QDir::temp().filePath(QString::fromStdString("kids_ui_" + shot + ".png")));
         box->Buttons.at(0)->click();  // No
       }});
  window.SaveBtn_Click();
  EXPECT_TRUE(asked);
  EXPECT_TRUE(file("Sunny Day") == rainbow) << "Rainbow's file was replaced";
  EXPECT_EQ(CurSong.Title, "Sunny Day");
  EXPECT_EQ(window.windowTitle(), "Totloom - [Sunny Day]");
  if (!moved_to.empty()) {
    EXPECT_TRUE(file(moved_to) == sunny) << "the open song's file changed";
  }
}

TEST_F(SongCommandsTest, SaveAsksAfterTheChooserRenamedTheOpenSongsFileAway) {
  MainFrm& window = OpenMainWindow();
  SaveAfterAnotherSongTookTheTitle(
      window, pictures_, dialogs_,
      [](SongSelFrm& chooser) { RenameSong(chooser, "Sunny Day", "Sunny Old"); }, "Sunny Old",
      "overwrite_question");
  EXPECT_EQ(ListSongNames(), (std::vector<std::string>{"Sunny Day", "Sunny Old"}));
}

TEST_F(SongCommandsTest, SaveAsksAfterTheChooserDeletedTheOpenSongsFile) {
  MainFrm& window = OpenMainWindow();
  SaveAfterAnotherSongTookTheTitle(
      window, pictures_, dialogs_,
      [](SongSelFrm& chooser) {
        SelectSong(chooser, "Sunny Day");
        ClickInNextBox("MsgYesNoFrm", 1);  // Yes, delete it
        chooser.DeleteBtn->click();
      },
      "", "overwrite_question_after_delete");
  EXPECT_EQ(ListSongNames(), std::vector<std::string>{"Sunny Day"});
}

TEST_F(SongCommandsTest, TitleFilterReplacesWhatAFileNameCannotHold) {
  OpenMainWindow();
  SongTitleFrm dialog(window_.get());
  dialog.NameTxt->clear();
  QTest::keyClicks(dialog.NameTxt, "a.b");
  EXPECT_EQ(dialog.NameTxt->text(), "a_b");
  EXPECT_EQ(dialog.NameTxt->cursorPosition(), 3);
  dialog.NameTxt->setCursorPosition(1);
  QTest::keyClicks(dialog.NameTxt, "?");
  EXPECT_EQ(dialog.NameTxt->text(), "a__b");
  EXPECT_EQ(dialog.NameTxt->cursorPosition(), 2);
  dialog.NameTxt->clear();
  dialog.NameTxt->insert("x/y:z*");  // a paste
  EXPECT_EQ(dialog.NameTxt->text(), "x_y_z_");
  dialog.NameTxt->setText(QString::fromUtf8("Caf\u00e9 \u20ac|\u0416\U0001F600!"));
  EXPECT_EQ(dialog.NameTxt->text(), QString::fromUtf8("Caf\u00e9 \u20ac___!"));
  int caret = 5;
  EXPECT_EQ(FilterSongTitle(QString::fromUtf8("ab\U0001F600cd"), caret), "ab_cd");
  EXPECT_EQ(caret, 4);
}

TEST_F(SongCommandsTest, TitleDialogChecks) {
  OpenMainWindow();
  CurSong.Title = "Rain";
  SaveAs("Rain");
  SaveAs("Other");
  struct Case {
    std::string title;
    const char* creator;
    bool accepted;
    const char* message;
  };
  // A file name holds 255 bytes: the title, ".QvSng" and the ending of the new file a save
  // writes beside it.
  const std::string longest(255 - 6 - 7, 'a');
  // Bytes count, not letters: 183 letters, each "\u00e9" of them two bytes.
  std::string accented(122, 'a');
  for (int i = 0; i < 61; ++i) accented += "\u00e9";
  const char* too_long =
      "ShowMessage: This song title is too long. | Please type a shorter name. | Totloom";
  const Case cases[] = {
      {.title = "   ",
       .creator = "x",
       .accepted = false,
       .message = "ShowMessage: Please enter the Song Title. |  | Totloom"},
      {.title = "other",
       .creator = "x",
       .accepted = false,
       .message = "ShowMessage: A song with this name already exists. | Please type another "
                  "name. | Totloom"},
      {.title = "RAIN", .creator = "x", .accepted = true, .message = nullptr},
      {.title = "Rain", .creator = "", .accepted = true, .message = nullptr},
      {.title = "Sun", .creator = "x", .accepted = true, .message = nullptr},
      {.title = longest, .creator = "x", .accepted = true, .message = nullptr},
      {.title = longest + "a", .creator = "x", .accepted = false, .message = too_long},
      {.title = accented, .creator = "x", .accepted = false, .message = too_long},
  };
  for (const Case& c : cases) {
    dialogs_.Calls.clear();
    SongTitleFrm dialog(window_.get());
    dialog.NameTxt->setText(QString::fromStdString(c.title));
    dialog.CreatedTxt->setText(c.creator);
    dialog.OkBtn->click();
    EXPECT_EQ(dialog.TitleAccepted, c.accepted) << c.title;
    EXPECT_EQ(dialogs_.Calls, c.message == nullptr ? std::vector<std::string>{}
                                                   : std::vector<std::string>{c.message})
        << c.title;
  }
}

TEST_F(SongCommandsTest, TitleChangeSetsTheChangedFlagOnlyForAChange) {
  MainFrm& window = OpenMainWindow();
  const auto answer_title = [](const char* title, const char* creator) {
    return [title, creator](QWidget* modal) {
      auto* dialog = dynamic_cast<SongTitleFrm*>(modal);
      EXPECT_EQ(dialog->windowTitle(), " Change Song Title");
      dialog->NameTxt->setText(title);
      dialog->CreatedTxt->setText(creator);
      dialog->OkBtn->click();
    };
  };
  AnswerModals({answer_title("Untitled", "Your name here")});
  window.SongTitleChgBtn_Click();
  EXPECT_FALSE(KidsSongChanged);

  AnswerModals({answer_title("Untitled", "Me")});
  QTest::mouseClick(window.SngCreate2Lbl, Qt::LeftButton);  // a label click runs the change
  EXPECT_TRUE(KidsSongChanged);
  EXPECT_EQ(CurSong.CreatedBy, "Me");
  EXPECT_EQ(window.SngCreateLbl->text(), "Me");
  EXPECT_FALSE(Saved("Untitled"));

  KidsSongChanged = false;
  AnswerModals({[](QWidget* modal) {
    dynamic_cast<SongTitleFrm*>(modal)->NameTxt->setText("Gone");
    modal->close();  // the close box
  }});
  window.SongTitleChgBtn_Click();
  EXPECT_EQ(CurSong.Title, "Untitled");
  EXPECT_FALSE(KidsSongChanged);

  AnswerModals({answer_title("Sun.set", "Me")});
  window.SongTitleChgBtn_Click();
  EXPECT_EQ(CurSong.Title, "Sun_set");
  EXPECT_EQ(window.windowTitle(), "Totloom - [Sun_set]");
  EXPECT_TRUE(KidsSongChanged);
}

TEST_F(SongCommandsTest, ALongTitleStaysInsideItsBox) {
  MainFrm& window = OpenMainWindow();
  CurSong.Title = std::string(240, 'W');
  CurSong.CreatedBy = std::string(200, 'M');
  window.UpdateSongTitle();
  for (QLabel* label : {window.SngTitleLbl, window.SngCreateLbl}) {
    EXPECT_LE(label->x() + label->width(), window.SongTitleChgBtn->x());
    EXPECT_TRUE(label->text().endsWith(QChar(0x2026))) << label->objectName().toStdString();
  }
  CurSong.Title = "Rain";
  window.UpdateSongTitle();
  EXPECT_EQ(window.SngTitleLbl->text(), "Rain");
  Grab(window, "main_long_title");
}

TEST_F(SongCommandsTest, TitleDialogLooksAsDesigned) {
  SetMainWindowView(&OpenMainWindow());
  SongTitleFrm dialog(window_.get());
  dialog.NameTxt->setText("Rain on the roof");
  dialog.CreatedTxt->setText("Ann");
  EXPECT_EQ(dialog.size(), QSize(392, 139));
  EXPECT_EQ(dialog.NameTxt->geometry(), QRect(104, 8, 272, 28));
  EXPECT_EQ(dialog.CancelBtn->geometry(), QRect(288, 92, 89, 32));
  EXPECT_EQ(dialog.property("HelpContextID").toInt(), 400);
  EXPECT_EQ(dialog.NameTxt->nextInFocusChain(), dialog.CreatedTxt);
  EXPECT_EQ(dialog.CreatedTxt->nextInFocusChain(), dialog.OkBtn);
  EXPECT_EQ(dialog.OkBtn->nextInFocusChain(), dialog.CancelBtn);
  MoveMouse(dialog.CreatedTxt);
  EXPECT_EQ(window_->StatusLbl->text(), "You can type your name here");
  MoveMouse(dialog.Label1[0]);
  EXPECT_EQ(window_->StatusLbl->text(), "");
  dialog.show();
  Grab(dialog, "song_title");
}

}  // namespace
