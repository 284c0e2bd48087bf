// MainFrm as a real window: its layout, its place kept across starts, its picture buttons and
// help clues, the banner drag, the save-changes prompt, Help and the About box.
#include "kids/ui/main_frm.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTextEdit>

#include <cstdlib>

#include "kids/engine/process_values.h"
#include "kids/engine/settings.h"
#include "kids/engine/song_model.h"
#include "kids/ui/about_frm.h"
#include "kids/ui/kids_boxes.h"
#include "kids/ui/picture_keys.h"
#include "platform/files.h"
#include "platform/folder_path.h"
#include "platform/ui/help_window.h"
#include "tests/common/suite_variable.h"
#include "tests/kids/ui/kids_ui_test_env.h"

using namespace totloom;

namespace {

using MainFrmTest = KidsUiTest;

// Drives a real main window through mouse events, closes and modal boxes, and checks its widgets,
// the settings file and the engine's globals. Most tests start with OpenMainWindow, which writes a
// known place and starts a new song; those about a restart or a first start build the window
// themselves. The song, its changed flag and the songs folder are globals shared by window and
// test, so a test sets them directly. A modal box blocks the call that opens it, so its answer is
// queued with WhenModalOpens beforehand.
QString Shown(const ImageButtonSet& buttons, int32_t number) {
  return QString::fromStdString(buttons.ButtonStates[number].Name) + "=" +
         QString::number(buttons.ButtonStates[number].Shown);
}

TEST_F(MainFrmTest, EveryPictureAtItsSize) {
  for (const ImageButtonKey& button : kImageButtonKeys) {
    for (size_t state = 0; state < 4; ++state) {
      // The fourth state exists only for buttons marked HasPressedOn, such as the tools that stay
      // chosen; for the others there is no picture to ask for.
      if (state == 3 && !button.HasPressedOn) continue;
      // The key is the button's name followed by the state's word, as in "OpenBtn" and "Raised"
      // for "OpenBtnRaised".
      const QImage& picture = pictures_.Picture(QString(button.Name) + kButtonStateWords[state]);
      EXPECT_EQ(picture.size(), QSize(button.Width, button.Height)) << button.Name << state;
    }
  }
  for (const PictureKey& stored : kStoredPictureKeys) {
    EXPECT_EQ(pictures_.Picture(stored.Key).size(), QSize(stored.Width, stored.Height))
        << stored.Key;
  }
  // A missing picture stops the loading, naming its file.
  ScopedTempDir partial;
  // The folder holds just this one picture, so loading gets past it and must stop at the next one,
  // PlayAllBtnRaised.png, which is the name looked for in the reason.
  QImage(40, 40, QImage::Format_RGB32)
      .save(QString::fromStdString(partial.File("PlayAllBtnNormal.png")));
  KidsPictures store;
  const platform::Outcome outcome = store.Load(partial.Path());
  EXPECT_FALSE(outcome.Ok);
  EXPECT_NE(outcome.Reason.find(partial.Path() + "/PlayAllBtnRaised.png"), std::string::npos);
}

TEST_F(MainFrmTest, PartsWhereTheLayoutPutsThem) {
  MainFrm& window = OpenMainWindow(860, 584);
  // The numbers below repeat those of the layout test for 860 x 584, this time read from the live
  // widgets, so a change to the layout has to be made in both places.
  EXPECT_EQ(window.size(), QSize(860, 584));
  EXPECT_EQ(window.ControlFramePic->y(), 74);
  EXPECT_EQ(window.TrackTitlePic->y(), 192);
  EXPECT_EQ(window.TrackFramePic->geometry(), QRect(151, 192, 681, 313));
  EXPECT_EQ(window.TrackPic->size(), QSize(681, 313));
  EXPECT_EQ(window.StatusFramePic->geometry(), QRect(139, 535, 670, 49));
  EXPECT_EQ(window.Corner4Pic->x(), 811);
  EXPECT_EQ(window.windowTitle(), "Totloom - [Untitled]");
  EXPECT_EQ(window.SngTitleLbl->text(), "Untitled");
  EXPECT_EQ(window.SngCreateLbl->text(), "Your name here");
  // A new window starts with tool 1, the brush, and its button already has the chosen look without
  // a click.
  EXPECT_EQ(window.CurrentTool, 1);
  EXPECT_EQ(window.Buttons.Wanted(window.BrushBtn), kStatePressedOn);
  EXPECT_FALSE(window.ProgressPic->isVisible());
  // The window also fills the engine's two global pictures. The expected values use different
  // flags, true for BlankPic and false for DefaultTunePic, so the two conversions are not
  // interchangeable.
  EXPECT_EQ(BlankPic, ToPictureType(pictures_.Picture("BlankPic"), true));
  EXPECT_EQ(DefaultTunePic, ToPictureType(pictures_.Picture("DefaultTunePic"), false));
  Grab(window, "main_860x584");
  // Below 400 x 300 the layout stops shrinking: the corner stands at 811 - 460 = 351, as it would
  // in a window 400 wide.
  window.resize(300, 200);
  EXPECT_EQ(window.TrackFramePic->size(), QSize(221, 29));
  EXPECT_EQ(window.Corner4Pic->x(), 351);
  window.resize(400, 300);
  Grab(window, "main_400x300");
  // The busy bar covers the clue line in tiles of its background.
  window.ShowBusyPicture(true);
  EXPECT_TRUE(window.ProgressPic->isVisible());
  // The bar must match the status frame's size exactly, or part of the clue line would show beside
  // it.
  EXPECT_EQ(window.ProgressPic->size(), window.StatusFramePic->size());
  Grab(window, "main_busy");
}

TEST_F(MainFrmTest, ExitKeepsTheNormalPlaceOnly) {
  MainFrm& window = OpenMainWindow(900, 600);
  window.move(200, 100);
  // The song is unchanged, so closing raises no prompt; with a prompt and no queued answer the
  // test would hang here.
  ASSERT_TRUE(window.close());
  std::string ini;
  // The file is read raw to see the blank written after the equals sign. PlaceMainWindow accepts
  // that form, reading " 2" as maximised.
  platform::ReadWholeFile(SettingsPath(), ini);
  EXPECT_NE(ini.find("WindowState= 0"), std::string::npos) << ini;
  // Pixels times 15: the position 200,100 becomes 3000,1500 and the size 900 x 600 becomes
  // 13500,9000.
  EXPECT_EQ(ReadSetting("MainWindow", "Position", ""), "3000,1500");
  EXPECT_EQ(ReadSetting("MainWindow", "Size", ""), "13500,9000");

  // The next start comes back there; closing while maximised writes only the state.
  window_ = std::make_unique<MainFrm>(pictures_);
  window_->Show();
  EXPECT_EQ(window_->size(), QSize(900, 600));
  EXPECT_EQ(window_->pos(), QPoint(200, 100));
  // From here the window's own size is that of the screen. Saving it would lose the normal place,
  // so the checks below expect the old numbers beside the new state.
  window_->showMaximized();
  ASSERT_TRUE(window_->close());
  platform::ReadWholeFile(SettingsPath(), ini);
  EXPECT_NE(ini.find("WindowState= 2"), std::string::npos) << ini;
  EXPECT_EQ(ReadSetting("MainWindow", "Position", ""), "3000,1500");
  EXPECT_EQ(ReadSetting("MainWindow", "Size", ""), "13500,9000");
}

TEST_F(MainFrmTest, FirstStartFillsTheScreenMaximised) {
  // OpenMainWindow is avoided because it writes settings; without any, the window falls back to
  // its first-start place.
  window_ = std::make_unique<MainFrm>(pictures_);
  window_->Show();
  EXPECT_TRUE(window_->isMaximized());
}

TEST_F(MainFrmTest, SaveChangesPrompt) {
  MainFrm& window = OpenMainWindow();
  // The folder must exist for the successful save further down.
  platform::MakeFolderPath(SongsFolder);
  // Unchanged: no box.
  window.ShowHelpClue("something");
  // With nothing to save the answer is true at once, meaning the caller may go on. The clue line
  // is cleared even though no box opens.
  EXPECT_TRUE(window.AskSaveChanges(nullptr));
  EXPECT_EQ(window.StatusLbl->text(), "");

  KidsSongChanged = true;
  CurSong.Title = "My Song";
  QString shown_title;
  // The box's buttons are used by index throughout: 0 cancels, 1 goes on without saving, 2 saves.
  // The lambda writes to a local by reference, which is sound because the box opens and closes
  // within the call below.
  WhenModalOpens([&](QWidget* modal) {
    auto* box = dynamic_cast<KidsBox*>(modal);
    shown_title = box->Labels[1]->text();
    EXPECT_EQ(box->windowTitle(), " Confirm Save Song");
    box->Buttons.at(0)->click();  // Cancel
  });
  // False tells the caller to stop what it was about to do. The flag stays set, so the next
  // attempt asks again.
  EXPECT_FALSE(window.AskSaveChanges(nullptr));
  EXPECT_EQ(shown_title, "My Song");
  EXPECT_TRUE(KidsSongChanged);

  WhenModalOpens([](QWidget* modal) { dynamic_cast<KidsBox*>(modal)->Buttons.at(2)->click(); });
  EXPECT_TRUE(window.AskSaveChanges(nullptr));
  // The file name is the song's title with the extension, joined straight onto the folder.
  // SongsFolder must therefore end in a slash.
  EXPECT_TRUE(platform::IsRegularFile(SongsFolder + "My Song.QvSng"));
  EXPECT_FALSE(KidsSongChanged);

  // A save that fails keeps the flag, answers false with the reason, and the close stays.
  KidsSongChanged = true;
  // This folder is never created, so writing the song there fails. The change lasts for the rest
  // of the test.
  SongsFolder = folder_.File("missing/");
  std::string failure;
  WhenModalOpens([](QWidget* modal) { dynamic_cast<KidsBox*>(modal)->Buttons.at(2)->click(); });
  EXPECT_FALSE(window.AskSaveChanges(&failure));
  EXPECT_FALSE(failure.empty());
  EXPECT_TRUE(KidsSongChanged);
  WhenModalOpens([](QWidget* modal) { dynamic_cast<KidsBox*>(modal)->Buttons.at(2)->click(); });
  // Closing runs the same prompt, and a failed save keeps the window open.
  EXPECT_FALSE(window.close());
  // One message in total shows that the earlier direct call, which was given a string for the
  // reason, displayed nothing itself; only the close reports the failure to the user.
  ASSERT_EQ(sink_.Messages.size(), 1u);
  EXPECT_EQ(sink_.Messages[0].Text, "Error Saving file\n" + failure);
  EXPECT_TRUE(window.isVisible());

  // Cancel keeps the window open; No closes it, the song unsaved.
  WhenModalOpens([](QWidget* modal) { dynamic_cast<KidsBox*>(modal)->Buttons.at(0)->click(); });
  EXPECT_FALSE(window.close());
  EXPECT_TRUE(window.isVisible());
  WhenModalOpens([](QWidget* modal) { dynamic_cast<KidsBox*>(modal)->Buttons.at(1)->click(); });
  EXPECT_TRUE(window.close());
  // SongsFolder still names the missing folder, so this looks for the song where a save would now
  // have gone.
  EXPECT_FALSE(platform::IsRegularFile(SongsFolder + "My Song.QvSng"));
}

TEST_F(MainFrmTest, PictureButtonStates) {
  MainFrm& window = OpenMainWindow();
  ImageButtonSet& buttons = window.Buttons;
  MoveMouse(window.NewBtn);
  EXPECT_EQ(buttons.Wanted(window.NewBtn), kStateRaised);
  // Raising a button starts the timer that later lowers it, in case the mouse leaves without
  // another move being seen.
  EXPECT_TRUE(window.ButtonAllOffTimer.isActive());
  MoveMouse(window.OpenBtn);
  // Only one of the two is raised: the move onto Open lowers New at once, without waiting for the
  // timer.
  EXPECT_EQ(buttons.Wanted(window.NewBtn), kStateNormal);
  EXPECT_EQ(buttons.Wanted(window.OpenBtn), kStateRaised);
  EXPECT_EQ(window.OpenBtn->Picture(), pictures_.Picture("OpenBtnRaised"));
  // The timer's tick returns the raised button to normal and stops itself (shortened here).
  window.ButtonAllOffTimer.setInterval(1);
  MoveMouse(window.OpenBtn);
  // qWaitFor runs the event loop, which the timer needs to deliver its tick. A plain sleep would
  // leave it active.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !window.ButtonAllOffTimer.isActive(); }));
  EXPECT_EQ(buttons.Wanted(window.OpenBtn), kStateNormal);
  EXPECT_FALSE(window.ButtonAllOffTimer.isActive());
  EXPECT_EQ(window.OpenBtn->Picture(), pictures_.Picture("OpenBtnNormal"));

  // Held down on one button, moves over others change nothing until the release (the click's
  // Save command is not wanted here).
  window.SaveBtn->OnClick = nullptr;
  QTest::mousePress(window.SaveBtn, Qt::LeftButton);
  // Pressing changes the picture straight away, before any release or click.
  EXPECT_EQ(buttons.Wanted(window.SaveBtn), kStatePressed);
  MoveMouse(window.HelpBtn);
  // While Save is held, Help gets the move but stays normal, so the pressed look belongs to a
  // single button until the release.
  EXPECT_EQ(buttons.Wanted(window.HelpBtn), kStateNormal);
  EXPECT_EQ(buttons.Wanted(window.SaveBtn), kStatePressed);
  QTest::mouseRelease(window.SaveBtn, Qt::LeftButton);
  // After the release the button goes to raised rather than normal, since the mouse is still over
  // it.
  EXPECT_EQ(buttons.Wanted(window.SaveBtn), kStateRaised);

  // The chosen tool keeps its picture through hover and press.
  MoveMouse(window.BrushBtn);
  QTest::mousePress(window.BrushBtn, Qt::LeftButton);
  // A chosen tool ignores the ordinary pressed state. Otherwise a press would make it look as if
  // it were no longer chosen.
  EXPECT_EQ(buttons.Wanted(window.BrushBtn), kStatePressedOn);
  QTest::mouseRelease(window.BrushBtn, Qt::LeftButton);
  EXPECT_EQ(buttons.Wanted(window.BrushBtn), kStatePressedOn);
  // Choosing the eraser moves PressedOn over.
  QTest::mouseClick(window.EraserBtn, Qt::LeftButton);
  // The tool number and the two pictures change together: the eraser is tool 2 and takes the
  // chosen look, and the brush falls back to normal.
  EXPECT_EQ(window.CurrentTool, 2);
  EXPECT_EQ(buttons.Wanted(window.EraserBtn), kStatePressedOn);
  EXPECT_EQ(buttons.Wanted(window.BrushBtn), kStateNormal);
  EXPECT_EQ(window.EraserBtn->Picture(), pictures_.Picture("EraserBtnPressedOn"));

  // A redraw without a change puts no picture anywhere.
  std::vector<int> sets;
  for (int32_t i = 1; i <= 17; ++i) sets.push_back(buttons.ButtonStates[i].Shown);
  // PictureSets counts how often a widget was given a picture, so an equal sum before and after
  // the refresh shows that neither button was set again, even to the same image.
  const int before = window.NewBtn->PictureSets() + window.EraserBtn->PictureSets();
  buttons.RefreshImageButtons();
  EXPECT_EQ(window.NewBtn->PictureSets() + window.EraserBtn->PictureSets(), before);
  // ButtonStates is used from index 1 here. Entry 1 is PlayAllBtn, and after the refresh it shows
  // state 1.
  EXPECT_EQ(Shown(buttons, 1), "PlayAllBtn=1");
  // A button's number is also kept on the widget as its Tag property, here 16 for TrackAddBtn.
  EXPECT_EQ(window.TrackAddBtn->property("Tag").toString(), "16");
}

TEST_F(MainFrmTest, HelpCluesOfTheTable) {
  MainFrm& window = OpenMainWindow();
  struct Case {
    QWidget* control;
    const char* clue;
  };
  // The status frame and the label in it carry the same text, so the hint does not depend on which
  // of them gets the move. Plain labels, corners, the control strip and the window itself have an
  // empty clue and clear the line.
  const Case cases[] = {
      {window.PlayAllBtn, "Play all button, use it to play the full song (all tracks)"},
      {window.PlayStopBtn, "Stop play button, use it to stop any playing sound"},
      {window.BrushBtn,
       "Paint brush button, use this to choose paint brush for painting the tracks"},
      {window.EraserBtn, "Eraser button, use this to choose eraser for painting the tracks"},
      {window.PlayToolBtn,
       "Play Tool button, choose this button and click on track to play from there"},
      {window.NewBtn, "New button, use it to start making your own new song"},
      {window.OpenBtn, "Open button, use it to open an existing song"},
      {window.SaveBtn, "Save button, use it to save the song you made"},
      {window.SongTitleChgBtn, "Change button, use it to change 'Song name' and 'Created by'"},
      {window.EmailBtn, "Email Song button, use it to send this song to your friend by email"},
      {window.HelpBtn, "Help button, use it to see help"},
      {window.AboutBtn, "About button, use it to see who made Totloom"},
      {window.TrackPlayBtn, "Track play button, use it to test play this track"},
      {window.TrackAudioBtn, "Recorded button, Click to edit your recording on this track"},
      {window.TrackAddRecBtn,
       "Add Audio track button. Use it to record your voice sound or choose a wav file to add "
       "as an audio track"},
      {window.TrackAddBtn, "Add Music track button. Use it to add a new music track"},
      {window.TrackDeleteBtn, "Delete button, Click to delete this track"},
      {window.TempoSliderImg, "Tempo slider, use it to change the speed of the song"},
      {window.TempoPrtImg, "Slide this pointer to adjust tempo"},
      {window.SngTitleLbl, "Song name, use the 'Chang button' to change it"},
      {window.SngCreateLbl, "Song created by.., use the 'Change button' to enter your name there"},
      {window.SngDurLbl, "Song duration in seconds"},
      {window.TempoLbl, "Tempo percentage, use the tempo slider to change"},
      {window.StatusFramePic, "Move the mouse over any button to read help clue here"},
      {window.StatusLbl, "Move the mouse over any button to read help clue here"},
      {window.Label1, ""},
      {window.Label5, ""},
      {window.SoundStatusLbl, ""},
      {window.Corner4Pic, ""},
      {window.Corner3Pic, ""},
      {window.ControlFramePic, ""},
      {&window, ""},
  };
  for (const Case& c : cases) {
    // With old text in the line, a control that writes nothing fails even where the expected clue
    // is empty.
    window.ShowHelpClue("old");
    MoveMouse(c.control);
    EXPECT_EQ(window.StatusLbl->text().toStdString(), c.clue)
        << c.control->objectName().toStdString();
  }
  // A move over the strip returns raised buttons to normal.
  MoveMouse(window.NewBtn);
  // This is the path for a mouse that leaves a button onto the bare strip: New is lowered by the
  // move itself, without a timer tick.
  MoveMouse(window.ControlFramePic);
  EXPECT_EQ(window.Buttons.Wanted(window.NewBtn), kStateNormal);
}

TEST_F(MainFrmTest, ClueMovesHideTheTrackButtons) {
  MainFrm& window = OpenMainWindow();
  // The casts give the braced list a single element type, which the loop needs because the three
  // widgets are of different classes.
  for (QWidget* control :
       {static_cast<QWidget*>(window.PlayAllBtn), static_cast<QWidget*>(window.StatusLbl),
        static_cast<QWidget*>(window.Corner3Pic)}) {
    // The button and the flag are both set by hand, since the window keeps them separately and a
    // clue move has to reset the two together.
    window.TrackDeleteBtn->show();
    window.TrackButtonsShown = true;
    MoveMouse(control);
    EXPECT_FALSE(window.TrackDeleteBtn->isVisible()) << control->objectName().toStdString();
    EXPECT_FALSE(window.TrackButtonsShown);
  }
  window.TrackDeleteBtn->show();
  window.TrackButtonsShown = true;
  // The Change button is the counterexample: a move over it leaves the track buttons as they are,
  // so the hiding is not part of every clue.
  MoveMouse(window.SongTitleChgBtn);
  EXPECT_TRUE(window.TrackDeleteBtn->isVisible());
}

TEST_F(MainFrmTest, BannerDragMovesANormalWindowOnly) {
  MainFrm& window = OpenMainWindow();
  window.move(100, 100);
  QTest::mousePress(window.MainTitlePic, Qt::LeftButton, Qt::NoModifier, QPoint(50, 20));
  // The window moves by the distance from the pressed point: (70 - 50, 25 - 20) is 20,5, which
  // takes 100,100 to 120,105. MoveMouse sends no held button, so the drag follows from the earlier
  // press and not from the move event.
  MoveMouse(window.MainTitlePic, QPoint(70, 25));
  EXPECT_EQ(window.pos(), QPoint(120, 105));
  QTest::mouseRelease(window.MainTitlePic, Qt::LeftButton, Qt::NoModifier, QPoint(70, 25));
  EXPECT_FALSE(window.TitleDragging);
  // After the release the same kind of move leaves the window where it is.
  MoveMouse(window.MainTitlePic, QPoint(90, 25));
  EXPECT_EQ(window.pos(), QPoint(120, 105));

  window.showMaximized();
  // The position is read rather than assumed, because where a maximised window sits depends on the
  // platform.
  const QPoint maximised = window.pos();
  QTest::mousePress(window.MainTitlePic, Qt::LeftButton, Qt::NoModifier, QPoint(50, 20));
  MoveMouse(window.MainTitlePic, QPoint(90, 40));
  EXPECT_EQ(window.pos(), maximised);
}

TEST_F(MainFrmTest, HelpButtonOpensTheMainWindowsTopic) {
  platform::ui::BindHelpFolder(SuiteVariable("SUITE_BIN_DIR") + "/help/totloom", 100);
  MainFrm& window = OpenMainWindow();
  QTest::mouseClick(window.HelpBtn, Qt::LeftButton);
  // The window pointer is checked first because the next two lines use it. It is null when the
  // click opened no help.
  ASSERT_NE(platform::ui::HelpWindow(), nullptr);
  // The page name ties the Help button to topic 210, and the text check confirms that the page has
  // really been loaded.
  EXPECT_TRUE(platform::ui::HelpWindow()->source().toString().endsWith("/210.html"));
  EXPECT_NE(platform::ui::HelpWindow()->toPlainText().indexOf("The main window"), -1);
  // The help folder is set for the whole process, so it is unbound again for the tests that
  // follow.
  platform::ui::BindHelpFolder("", 100);
}

TEST_F(MainFrmTest, AboutBoxLoadedOnceWithItsLinks) {
  MainFrm& window = OpenMainWindow();
  // The folder holds a script named xdg-open that appends its argument to the file "opened". It is
  // placed first on PATH, so a clicked link runs the script instead of a real mail program or
  // browser.
  ScopedTempDir bin;
  // A recording xdg-open.
  WriteTextFile(bin.File("xdg-open"),
                "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"" + bin.File("opened") + "\"\n");
  ::chmod(bin.File("xdg-open").c_str(), 0755);
  // The old value is kept so that PATH can be put back once both boxes have closed.
  const std::string path = SuiteVariable("PATH");
  ::setenv("PATH", (bin.Path() + ":" + path).c_str(), 1);

  WhenModalOpens([](QWidget* modal) {
    auto* about = static_cast<About_Frm*>(modal);
    EXPECT_EQ(about->open_lbl->text(), "(Oct2007)");
    EXPECT_NE(about->ch->toPlainText().indexOf("Rubber Band"), -1);
    Grab(*about, "about");
    QTest::mouseClick(about->WebSiteLbl[3], Qt::LeftButton);
    about->OK->click();
  });
  // The click returns only after the queued lambda has pressed OK, so the checks below see the box
  // already closed.
  QTest::mouseClick(window.AboutBtn, Qt::LeftButton);
  About_Frm* first = window.AboutBox();
  ASSERT_NE(first, nullptr);
  // Closing hides the box without destroying it, which is what lets the second click reuse it.
  EXPECT_FALSE(first->isVisible());
  WhenModalOpens([](QWidget* modal) {
    auto* about = static_cast<About_Frm*>(modal);
    // Tabbing into the ownership text puts the focus on OK. The focus event is sent as the
    // tab key's would be: setFocus gives none while the box is not yet the active window.
    about->ch->setFocus(Qt::TabFocusReason);
    QFocusEvent tabbed_in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(about->ch, &tabbed_in);
    // focusWidget() is asked of the box itself: it names the child that would have the focus even
    // when the box is not the active window.
    EXPECT_EQ(about->focusWidget(), about->OK);
    about->Cancel_Btn->click();
  });
  QTest::mouseClick(window.AboutBtn, Qt::LeftButton);
  // The same address as before shows that the second click reused the first box instead of
  // building another.
  EXPECT_EQ(window.AboutBox(), first);
  ::setenv("PATH", path.c_str(), 1);
  // The link's program has ended before the click returns.
  std::string opened;
  platform::ReadWholeFile(bin.File("opened"), opened);
  // The script appends, so a single line proves that the link ran once and that opening the box a
  // second time launched nothing.
  EXPECT_EQ(opened, "mailto:support@songloom.example.org?subject=Totloom Question\n");
}

}  // namespace
