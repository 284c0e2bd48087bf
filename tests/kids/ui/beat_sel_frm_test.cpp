// The beat library and its chooser: pairs of wave files and pictures, the order and protected
// list of "QvBeats.ini", the side panel, Add, Delete, Rename, the moves, OK and Cancel.
#include "kids/ui/beat_sel_frm.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <filesystem>

#include "kids/engine/choosers.h"
#include "kids/engine/kids_views.h"
#include "kids/engine/process_values.h"
#include "kids/engine/settings.h"
#include "kids/engine/wave_files.h"
#include "kids/ui/kids_dialogs.h"
#include "platform/files.h"
#include "platform/folder_path.h"
#include "platform/picture_file.h"
#include "platform/run_program.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/image_picture_reader.h"
#include "tests/kids/engine/recording_kids_views.h"
#include "tests/kids/ui/kids_ui_test_env.h"

using namespace totloom;

namespace {

// Gives each test a beats folder, a folder of the child's own files beside it, and helpers that
// make real waves and pictures in them. The picture reader and the answerer of the file dialogs
// are registered process-wide, so the destructor removes both; the reader is a member and would
// otherwise be pointed to after its end.
class BeatSelFrmTest : public KidsUiTest {
 protected:
  BeatSelFrmTest() {
    platform::MakeFolderPath(BeatsFolder);
    platform::MakeFolderPath(Outside());
    platform::SetPictureFileReader(&picture_reader_);
    // Once an Add has completed, the hints stay away for the rest of the process. Clearing the
    // mark makes the tests independent of their order.
    AddHintsShown = false;
  }
  ~BeatSelFrmTest() override {
    platform::ui::SetFileDialogAnswerer({});
    platform::SetPictureFileReader(nullptr);
  }
  // A folder of the child's own files, outside the library.
  std::string Outside() const { return folder_.File("mine/"); }
  // A mono 16-bit sine made by sox.
  static void MakeWave(const std::string& path, const char* seconds, int rate = 22050) {
    // A failed assertion here leaves only this helper, not the calling test, which then goes on
    // without the file.
    ASSERT_EQ(platform::RunProgram({"sox", "-V1", "-n", "-r", std::to_string(rate), "-b", "16",
                                    "-c", "1", path, "synth", seconds, "sine", "440"},
                                   std::chrono::seconds(20)),
              0);
  }
  // A picture of the size: its top-left quarter red, the rest blue, a green top-left pixel.
  static void MakePicture(const std::string& path, int side) {
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::blue);
    // The painter is a temporary that ends with this statement, so the drawing is finished before
    // the pixel is set and the image saved. The colours tell a cut-out corner from a picture that
    // was scaled down.
    QPainter(&image).fillRect(0, 0, side / 2, side / 2, Qt::red);
    image.setPixelColor(0, 0, Qt::green);
    ASSERT_TRUE(image.save(QString::fromStdString(path), "BMP"));
  }
  // A beat of the library: its wave copied from a sox-made one, and a picture.
  void MakeBeat(const std::string& wave_file, const std::string& picture_file) {
    // Running sox once per test is enough; every further beat is a copy of the same half second.
    // An empty picture name leaves the wave without its partner.
    if (!platform::IsRegularFile(Outside() + "one.wav")) MakeWave(Outside() + "one.wav", "0.5");
    std::filesystem::copy_file(Outside() + "one.wav", BeatsFolder + wave_file);
    if (!picture_file.empty()) MakePicture(BeatsFolder + picture_file, 32);
  }
  static std::vector<std::string> Names(const BeatSelFrm& chooser) {
    std::vector<std::string> names;
    // The library is counted from 1, so its last beat is at BeatLibraryCount.
    for (int32_t k = 1; k <= chooser.List.BeatLibraryCount; ++k) {
      names.push_back(chooser.List.BeatLibrary[k].Name);
    }
    return names;
  }
  // The file dialogs answered in turn; an empty answer cancels.
  static void AnswerDialogs(std::vector<std::string> answers) {
    // The queue is shared because the answerer lives on after this call and may be copied; all
    // copies must take from the same list of answers.
    auto queue = std::make_shared<std::vector<std::string>>(std::move(answers));
    platform::ui::SetFileDialogAnswerer(
        [queue](const platform::ui::FileDialogRequest&) -> std::optional<std::string> {
          // Once the answers have run out, any further dialog is cancelled too.
          if (queue->empty()) return std::nullopt;
          std::string answer = queue->front();
          queue->erase(queue->begin());
          if (answer.empty()) return std::nullopt;
          return answer;
        });
  }
  static std::string OrderFile() {
    std::string text;
    platform::ReadWholeFile(BeatOrderPath(), text);
    return text;
  }

  platform::ui::ImagePictureReader picture_reader_;
};

TEST_F(BeatSelFrmTest, BeatsArePairsNamedInLowerCase) {
  // Wave and picture belong together whatever the case of their names or endings. The snare
  // without a picture and the picture without a wave are left out.
  MakeBeat("Kick.wav", "kick.BMP");
  MakeBeat("Snare.wav", "");
  MakePicture(BeatsFolder + "lonely.bmp", 32);
  BeatSelFrm chooser(nullptr, pictures_);
  chooser.LoadBeatFiles();
  EXPECT_EQ(Names(chooser), std::vector<std::string>{"kick"});
  EXPECT_EQ(chooser.List.SelectedNo, 1);
  EXPECT_EQ(chooser.NmLbl->text(), "kick");
  EXPECT_EQ(chooser.DurLbl->text(), "0.5 Sec");
  EXPECT_TRUE(chooser.List.BeatLibrary[1].Loaded);
  // Half a second at 22050 samples a second. The selected beat's sound is already loaded at this
  // point, because the panel shows its length.
  EXPECT_EQ(chooser.List.BeatLibrary[1].Wave.Length, 11025);
  // Its picture is the file's own.
  EXPECT_EQ(ToImage(chooser.List.BeatLibrary[1].Picture).pixelColor(0, 0), QColor(Qt::green));
}

TEST_F(BeatSelFrmTest, OrderFromTheOrderFile) {
  for (const char* name : {"c", "A", "b"})
    MakeBeat(std::string(name) + ".wav", std::string(name) + ".bmp");
  struct Case {
    std::vector<std::pair<const char*, const char*>> positions;
    std::vector<std::string> order;
  };
  // Beats without a position follow those with one, in order of name, so c at 1 comes before a and
  // b. A position that is no number goes ahead of the real ones: c with "x" comes before b at 1
  // and a at 2.
  const Case cases[] = {
      {.positions = {}, .order = {"a", "b", "c"}},
      {.positions = {{"c", "1"}}, .order = {"c", "a", "b"}},
      {.positions = {{"a", "2"}, {"b", "1"}, {"c", "x"}}, .order = {"c", "b", "a"}},
  };
  BeatSelFrm chooser(nullptr, pictures_);
  for (const Case& c : cases) {
    WriteIniFile("SortOrder", "", "", BeatOrderPath());
    for (const auto& [name, position] : c.positions) {
      WriteIniFile("SortOrder", name, position, BeatOrderPath());
    }
    chooser.LoadBeatFiles();
    EXPECT_EQ(Names(chooser), c.order);
  }
}

TEST_F(BeatSelFrmTest, TheFirstOpeningRecordsTheOriginals) {
  MakeBeat("Kick.wav", "kick.bmp");
  MakeBeat("Snare.wav", "");
  BeatSelFrm chooser(nullptr, pictures_);
  chooser.LoadBeatFiles();
  // The first load finds no mark in the file, so it lists every wave present and sets the mark.
  // Snare is recorded although it has no picture and is not shown as a beat.
  EXPECT_EQ(ReadIniFile("General", "Protected", "", BeatOrderPath()), "1");
  EXPECT_EQ(ReadIniFile("General", "ProtectedNos", "", BeatOrderPath()), "2");
  EXPECT_EQ(ReadIniFile("Protected", "File1", "", BeatOrderPath()), "Kick");
  EXPECT_EQ(ReadIniFile("Protected", "File2", "", BeatOrderPath()), "Snare");
  // The file keeps the name as "Kick" and the list has "kick", so the comparison must ignore case.
  EXPECT_EQ(chooser.List.IsOriginal[1], 1);
  // A beat added afterwards is the child's own.
  MakeWave(Outside() + "clap.wav", "0.3");
  MakePicture(Outside() + "clap.bmp", 32);
  AnswerDialogs({Outside() + "clap.wav", Outside() + "clap.bmp"});
  chooser.AddBeat();
  // The new beat goes to the end and is selected, although by name it would come before the kick.
  ASSERT_EQ(Names(chooser), (std::vector<std::string>{"kick", "clap"}));
  EXPECT_EQ(chooser.List.SelectedNo, 2);
  EXPECT_EQ(chooser.List.IsOriginal[2], 0);
  // With the mark set, later loads must not extend the list, or the child's own beats could no
  // longer be renamed.
  EXPECT_EQ(ReadIniFile("General", "ProtectedNos", "", BeatOrderPath()), "2");
}

TEST_F(BeatSelFrmTest, OnlyTheFirstThousandProtectedNamesCount) {
  MakeBeat("early.wav", "early.bmp");
  MakeBeat("late.wav", "late.bmp");
  // The mark is already set, so loading reads this list and does not record one of its own.
  std::string ini = "[General]\nProtected=1\nProtectedNos=1500\n[Protected]\n";
  for (int i = 1; i <= 1500; ++i) {
    // "EARLY" is entry 3 and counts in spite of its case. "late" is entry 1001, the first one past
    // the limit.
    const std::string name = i == 3 ? "EARLY" : i == 1001 ? "late" : "x" + std::to_string(i);
    ini += "File" + std::to_string(i) + "=" + name + "\n";
  }
  WriteTextFile(BeatOrderPath(), ini);
  BeatSelFrm chooser(nullptr, pictures_);
  chooser.LoadBeatFiles();
  ASSERT_EQ(Names(chooser), (std::vector<std::string>{"early", "late"}));
  EXPECT_EQ(chooser.List.IsOriginal[1], 1);
  EXPECT_EQ(chooser.List.IsOriginal[2], 0);
}

TEST_F(BeatSelFrmTest, PreselectionAndTheEmptyLibrary) {
  for (const char* name : {"hat", "kick", "snare"}) {
    MakeBeat(std::string(name) + ".wav", std::string(name) + ".bmp");
  }
  // A known name is found in any case. An unknown or empty one falls back to the first beat.
  const std::pair<const char*, int32_t> cases[] = {{"KICK", 2}, {"tom", 1}, {"", 1}};
  for (const auto& [name, selected] : cases) {
    BeatSelFrm chooser(nullptr, pictures_);
    chooser.List.ChosenName = name;
    chooser.LoadBeatFiles();
    EXPECT_EQ(chooser.List.SelectedNo, selected) << name;
  }
  // Only the waves are removed. The pictures that remain are not beats by themselves, so the
  // library is empty and the selection drops to 0.
  for (const char* name : {"hat", "kick", "snare"}) {
    std::filesystem::remove(BeatsFolder + name + ".wav");
  }
  BeatSelFrm chooser(nullptr, pictures_);
  chooser.List.ChosenName = "kick";
  chooser.LoadBeatFiles();
  EXPECT_EQ(chooser.List.SelectedNo, 0);
  EXPECT_EQ(chooser.NoteLbl->text(), "No beat file found");
  EXPECT_EQ(chooser.NmLbl->text(), "[none]");
  EXPECT_EQ(chooser.DurLbl->text(), " ");
  chooser.show();
  Grab(chooser, "beats_empty");
  // With nothing selected, OK must not report a choice, even though a name was preselected.
  chooser.Ok();
  EXPECT_FALSE(chooser.ChosenOk);
}

TEST_F(BeatSelFrmTest, ChooseBeatThroughTheDialogsView) {
  for (const char* name : {"hat", "kick"})
    MakeBeat(std::string(name) + ".wav", std::string(name) + ".bmp");
  MainFrm& window = OpenMainWindow();
  KidsDialogs dialogs(&window, pictures_);
  SetDialogsView(&dialogs);
  // Set up before ChooseBeat is called, because that call waits for the dialog to close.
  WhenModalOpens([](QWidget* modal) { static_cast<BeatSelFrm*>(modal)->OkBtn->click(); });
  std::string name = "KICK";
  EXPECT_TRUE(ChooseBeat(name));
  // OK hands back the name as the library spells it, while Cancel leaves the caller's text
  // untouched.
  EXPECT_EQ(name, "kick");
  WhenModalOpens([](QWidget* modal) { static_cast<BeatSelFrm*>(modal)->CancelBtn->click(); });
  name = "hat";
  EXPECT_FALSE(ChooseBeat(name));
  EXPECT_EQ(name, "hat");
  // The dialogs object ends with the test, so the global pointer to it is cleared first.
  SetDialogsView(nullptr);
}

TEST_F(BeatSelFrmTest, SoundsHeldAtMostThreeSeconds) {
  MakeWave(BeatsFolder + "long.wav", "5");
  MakeWave(BeatsFolder + "four.wav", "4", 11025);
  MakeWave(BeatsFolder + "short.wav", "0.24", 11025);
  // A data chunk without a whole frame: a wave of no format.
  std::string bytes;
  platform::ReadWholeFile(BeatsFolder + "short.wav", bytes);
  // The header takes 44 bytes, which leaves one byte of sound, and a frame of 16-bit mono needs
  // two.
  WriteTextFile(BeatsFolder + "broken.wav", bytes.substr(0, 45));
  for (const char* name : {"long", "four", "short", "broken"}) {
    MakePicture(BeatsFolder + name + std::string(".bmp"), 32);
  }
  BeatSelFrm chooser(nullptr, pictures_);
  chooser.LoadBeatFiles();
  ASSERT_EQ(Names(chooser), (std::vector<std::string>{"broken", "four", "long", "short"}));
  LoadLibraryBeatWave(chooser.List, 3);
  // Three seconds at 22050 are 66150 samples, out of the 110250 in the file. The sample array must
  // be cut along with the length.
  EXPECT_EQ(chooser.List.BeatLibrary[3].Wave.Length, 66150);
  EXPECT_EQ(chooser.List.BeatLibrary[3].Wave.Left.Upper(), 66150);
  // The limit is in seconds, not samples: four seconds at the lower rate of 11025 also show as
  // 3.0. The short beat's 0.24 shows as 0.2, and the wave of no format as 0.0.
  const std::pair<int32_t, const char*> shown[] = {{2, "3.0 Sec"}, {4, "0.2 Sec"}, {1, "0.0 Sec"}};
  for (const auto& [selected, text] : shown) {
    chooser.List.SelectedNo = selected;
    chooser.RefreshShowAllPic();
    EXPECT_EQ(chooser.DurLbl->text(), text);
  }
  // A wave without sound still counts as loaded.
  EXPECT_TRUE(chooser.List.BeatLibrary[1].Loaded);
}

TEST_F(BeatSelFrmTest, AddTakesAFreeNameAndThePictureCorner) {
  MakeBeat("kick.wav", "kick.bmp");
  // Both kick and New1kick are taken, so the free name to find is New2kick.
  MakeBeat("New1kick.wav", "New1kick.bmp");
  MakeWave(Outside() + "kick.wav", "4");
  MakePicture(Outside() + "big.bmp", 64);
  RecordingDialogs dialogs;
  BeatSelFrm chooser(nullptr, pictures_);
  chooser.LoadBeatFiles();
  AnswerDialogs({Outside() + "kick.wav", Outside() + "big.bmp"});
  chooser.AddBeat();
  EXPECT_TRUE(platform::IsRegularFile(BeatsFolder + "New2kick.wav"));
  EXPECT_TRUE(platform::IsRegularFile(BeatsFolder + "New2kick.bmp"));
  ASSERT_EQ(chooser.List.SelectedNo, 3);
  EXPECT_EQ(chooser.List.BeatLibrary[3].Name, "new2kick");
  // The notes follow the course of an Add: the wave is asked for, its length is judged, the
  // picture is asked for, and only then is the changed name reported.
  EXPECT_EQ(
      dialogs.Calls,
      (std::vector<std::string>{
          "ShowMessage: Select a .wav file to add as a new beat. |  | Totloom",
          "ShowMessage: The duration of this file is 4 seconds, | This will be trimmed to 3 "
          "seconds. | Totloom",
          "ShowMessage: Now select a picture (32x32) file to use for this new beat. |  | Totloom",
          "ShowMessage: \"kick\" already exists | New beat is added as new2kick | Totloom"}));
  // The stored file keeps its full four seconds. The cut to three applies when a beat is loaded,
  // not to the copy in the library.
  EXPECT_EQ(LoadWaveFile(BeatsFolder + "New2kick.wav", true).Length, 4 * 22050);
  const QImage stored(QString::fromStdString(BeatsFolder + "New2kick.bmp"));
  ASSERT_EQ(stored.size(), QSize(32, 32));
  EXPECT_EQ(stored.pixelColor(0, 0), QColor(Qt::green));
  // The red quarter of a picture 64 pixels wide covers exactly 32 by 32, so a cut corner ends in
  // red. A scaled picture would have blue there.
  EXPECT_EQ(stored.pixelColor(31, 31), QColor(Qt::red));
  // The Add also writes down the order of the beats that were there before.
  EXPECT_EQ(ReadIniFile("SortOrder", "kick", "", BeatOrderPath()), "1");
  EXPECT_EQ(ReadIniFile("SortOrder", "new1kick", "", BeatOrderPath()), "2");
  // The folders of both chosen files are remembered, each under its own setting.
  EXPECT_EQ(ReadSetting("General", "WavFileSelPath", ""), Outside());
  EXPECT_EQ(ReadSetting("General", "PictureSelectPath", ""), Outside());

  // A short wave, a small picture: no notes at all once an Add has completed.
  dialogs.Calls.clear();
  MakeWave(Outside() + "Tap.wav", "2.5");
  MakePicture(Outside() + "small.bmp", 16);
  AnswerDialogs({Outside() + "Tap.wav", Outside() + "small.bmp"});
  chooser.AddBeat();
  // At 2.5 seconds there is nothing to trim, and the name is free, so neither of those notes is
  // due either.
  EXPECT_TRUE(dialogs.Calls.empty());
  const QImage corner(QString::fromStdString(BeatsFolder + "Tap.bmp"));
  EXPECT_EQ(corner.pixelColor(15, 15), QColor(Qt::blue));
  // A picture smaller than 32 by 32 is not stretched. It sits in the top-left corner and grey
  // fills the rest.
  EXPECT_EQ(corner.pixelColor(16, 16), QColor(192, 192, 192));
  EXPECT_EQ(chooser.List.BeatLibrary[chooser.List.SelectedNo].Name, "tap");
}

// In the real dialogs: the wave chosen in its folder, then the picture dialog opens on the stars
// folder and lists its pictures.
TEST_F(BeatSelFrmTest, AddInTheRealDialogsListsTheStars) {
  const QStringList stars = CopyStars();
  ASSERT_EQ(stars.size(), 5);
  MakeWave(Outside() + "tap.wav", "0.5");
  WriteSetting("General", "WavFileSelPath", Outside());
  RecordingDialogs dialogs;
  BeatSelFrm chooser(nullptr, pictures_);
  chooser.LoadBeatFiles();
  const std::string star = StarsFolder + stars[1].toStdString();
  WhenModalOpens([&](QWidget* wave_dialog) {
    ChooseInDialog(wave_dialog, {"tap.wav"}, "beat_wave_dialog", Outside() + "tap.wav");
    // Set up from within the first dialog's handler, since the picture dialog opens only after the
    // wave has been chosen.
    ChooseInNextDialog(stars, "beat_picture_dialog", star);
  });
  chooser.AddBeat();
  ASSERT_EQ(Names(chooser), std::vector<std::string>{"tap"});
  // Comparing two images also compares their formats, so the star is brought to the 32-bit format
  // of the stored picture first.
  EXPECT_EQ(QImage(QString::fromStdString(BeatsFolder + "tap.bmp")),
            QImage(QString::fromStdString(star)).convertToFormat(QImage::Format_RGB32));
}

TEST_F(BeatSelFrmTest, AddNamesCaseBlindAndHintsUntilOneCompletes) {
  // These names differ from the new file's only in case, yet they must count as taken. On a file
  // system that keeps the two spellings apart, a plain check for the file would miss them.
  MakeBeat("KICK.wav", "KICK.bmp");
  MakeBeat("new1kick.wav", "new1kick.bmp");
  MakeWave(Outside() + "kick.wav", "0.5");
  // sox takes the file type from the ending, so the wave is made as .wav and renamed afterwards.
  std::filesystem::rename(Outside() + "kick.wav", Outside() + "kick.wave");
  MakePicture(Outside() + "kick.bmp", 32);
  RecordingDialogs dialogs;
  BeatSelFrm chooser(nullptr, pictures_);
  chooser.LoadBeatFiles();
  // Cancelled at the picture: the hints come again next time.
  AnswerDialogs({Outside() + "kick.wave", ""});
  chooser.AddBeat();
  AnswerDialogs({Outside() + "kick.wave", Outside() + "kick.bmp"});
  chooser.AddBeat();
  // Seen twice because the first Add was cancelled: hints stop after an Add that completed, not
  // after one that was merely begun.
  EXPECT_EQ(std::count(dialogs.Calls.begin(), dialogs.Calls.end(),
                       "ShowMessage: Select a .wav file to add as a new beat. |  | Totloom"),
            2);
  // A title of another ending is stored as a wave file, so the beat is listed.
  EXPECT_TRUE(platform::IsRegularFile(BeatsFolder + "New2kick.wav"));
  EXPECT_EQ(chooser.List.BeatLibrary[chooser.List.SelectedNo].Name, "new2kick");
  // An unreadable wave, and a picture that is none.
  dialogs.Calls.clear();
  WriteTextFile(Outside() + "bad.wav", "not a wave");
  AnswerDialogs({Outside() + "bad.wav"});
  chooser.AddBeat();
  EXPECT_EQ(dialogs.Calls.back(), "ShowMessage: Failed to load wav file. |  | Totloom");
  WriteTextFile(Outside() + "bad.bmp", "not a picture");
  AnswerDialogs({Outside() + "kick.wave", Outside() + "bad.bmp"});
  chooser.AddBeat();
  ASSERT_FALSE(sink_.Messages.empty());
  EXPECT_EQ(sink_.Messages.back().Text, "Error adding beat\nInvalid picture");
  // New3kick is the name this Add would have been given. The failure over the picture must not
  // leave a wave without a partner behind.
  EXPECT_FALSE(platform::IsRegularFile(BeatsFolder + "New3kick.wav"));
}

TEST_F(BeatSelFrmTest, Rename) {
  MakeBeat("Own.wav", "Own.bmp");
  BeatSelFrm chooser(nullptr, pictures_);
  chooser.LoadBeatFiles();  // "own" is the installation's
  // Added after the first load, so these two are the child's own and may be renamed.
  MakeBeat("Mine.wav", "Mine.bmp");
  MakeBeat("other.wav", "other.bmp");
  RecordingDialogs dialogs;
  chooser.List.ChosenName = "mine";
  chooser.LoadBeatFiles();
  ASSERT_EQ(Names(chooser), (std::vector<std::string>{"mine", "other", "own"}));
  // Its own name in another case.
  dialogs.TextAnswer = "MINE";
  chooser.RenameBeat();
  EXPECT_TRUE(platform::IsRegularFile(BeatsFolder + "MINE.wav"));
  EXPECT_TRUE(platform::IsRegularFile(BeatsFolder + "MINE.bmp"));
  EXPECT_EQ(Names(chooser), (std::vector<std::string>{"mine", "other", "own"}));
  EXPECT_EQ(chooser.List.SelectedNo, 1);
  // Another beat's name, in any case: refused, nothing lost.
  dialogs.TextAnswer = "Other";
  chooser.RenameBeat();
  ASSERT_FALSE(sink_.Messages.empty());
  EXPECT_EQ(sink_.Messages.back().Text, "Error renaming beat\nFile already exists");
  // Both waves are copies of the same recording, so equal sizes show that neither was cut short or
  // emptied by the refused rename.
  EXPECT_EQ(std::filesystem::file_size(BeatsFolder + "other.wav"),
            std::filesystem::file_size(BeatsFolder + "MINE.wav"));
  EXPECT_TRUE(platform::IsRegularFile(BeatsFolder + "other.bmp"));
  EXPECT_TRUE(platform::IsRegularFile(BeatsFolder + "MINE.bmp"));
  // Characters a file name cannot hold; then the same name again.
  dialogs.TextAnswer = "a:b";
  chooser.RenameBeat();
  // The colon is replaced by an underscore, in the file names as well as in the list.
  EXPECT_TRUE(platform::IsRegularFile(BeatsFolder + "a_b.wav"));
  EXPECT_EQ(chooser.List.BeatLibrary[chooser.List.SelectedNo].Name, "a_b");
  const size_t asked = dialogs.Calls.size();
  dialogs.TextAnswer = "a_b";
  chooser.RenameBeat();
  // The one added call is the question for the name. An unchanged name ends there without a
  // message.
  EXPECT_EQ(dialogs.Calls.size(), asked + 1);
  // The installation's beat.
  chooser.List.SelectedNo = 3;
  chooser.RenameBeat();
  EXPECT_EQ(dialogs.Calls.back(),
            "ShowMessage: \"own\" is an original Beat from Quillavant | Renaming is not "
            "possible. | Totloom");
  EXPECT_TRUE(platform::IsRegularFile(BeatsFolder + "Own.wav"));
}

TEST_F(BeatSelFrmTest, MovesCancelOkAndDelete) {
  for (int i = 1; i <= 14; ++i) {
    // The leading zero makes the order by name the same as the order by number.
    const std::string name = "b" + std::string(i < 10 ? "0" : "") + std::to_string(i);
    MakeBeat(name + ".wav", name + ".bmp");
  }
  WriteIniFile("General", "Protected", "1", BeatOrderPath());  // all the child's own
  RecordingDialogs dialogs;
  dialogs.YesNoAnswer = 1;
  BeatSelFrm chooser(nullptr, pictures_);
  chooser.LoadBeatFiles();
  // The grid has rows of 12, and the moves are 0 up, 1 down, 2 left and 3 right. Beat 12 has no
  // row above it, and below 3 would be place 15 of 14; beat 1 has nothing to its left and 14
  // nothing to its right.
  const std::pair<int32_t, int> refused[] = {{12, 0}, {3, 1}, {1, 2}, {14, 3}};
  for (const auto& [selected, move] : refused) {
    chooser.List.SelectedNo = selected;
    chooser.Move(move);
    EXPECT_EQ(chooser.List.SelectedNo, selected);
  }
  chooser.List.SelectedNo = 2;
  chooser.Move(1);
  // Moving down from place 2 lands 12 places on. The two beats change places, so b14 is now
  // second.
  EXPECT_EQ(chooser.List.SelectedNo, 14);
  EXPECT_EQ(chooser.List.BeatLibrary[14].Name, "b02");
  // The move exists only in memory until OK, so neither the move nor Cancel may alter the order
  // file.
  const std::string before = OrderFile();
  chooser.Cancel();
  EXPECT_EQ(OrderFile(), before);
  chooser.List.SelectedNo = 14;
  chooser.Ok();
  EXPECT_EQ(chooser.List.ChosenName, "b02");
  EXPECT_EQ(ReadIniFile("SortOrder", "b02", "", BeatOrderPath()), "14");
  EXPECT_EQ(ReadIniFile("SortOrder", "b14", "", BeatOrderPath()), "2");
  // Deleting the last selects the new last; the only one leaves none.
  chooser.LoadBeatFiles();
  chooser.List.SelectedNo = 14;
  chooser.DeleteBeat();
  EXPECT_FALSE(platform::IsRegularFile(BeatsFolder + "b02.wav"));
  EXPECT_EQ(chooser.List.BeatLibraryCount, 13);
  EXPECT_EQ(chooser.List.SelectedNo, 13);
  EXPECT_EQ(chooser.List.BeatLibrary[13].Name, "b13");
  // Takes the first beat away twelve times, which leaves b13 as the only one.
  for (int32_t k = 13; k > 1; --k) {
    chooser.List.SelectedNo = 1;
    chooser.DeleteBeat();
  }
  ASSERT_EQ(chooser.List.BeatLibraryCount, 1);
  chooser.DeleteBeat();
  EXPECT_EQ(chooser.List.BeatLibraryCount, 0);
  // With the last beat gone there is no valid place left, so the selection becomes 0, as in a
  // library that was empty from the start.
  EXPECT_EQ(chooser.List.SelectedNo, 0);
  EXPECT_FALSE(platform::IsRegularFile(BeatsFolder + "b13.wav"));
}

TEST_F(BeatSelFrmTest, GrabOriginalsAndOwnBeats) {
  for (int i = 1; i <= 20; ++i) {
    const std::string name = "beat" + std::to_string(i);
    // Only the wave comes from the helper; a picture of its own colour is drawn below, so the
    // beats can be told apart in the grabbed image.
    MakeBeat(name + ".wav", "");
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(QColor::fromHsv(i * 17 % 360, 200, 230));
    QPainter(&image).drawEllipse(4, 4, 24, 24);
    image.save(QString::fromStdString(BeatsFolder + name + ".bmp"), "BMP");
    // The first fifteen come with the program.
    if (i == 15) {
      // This first opening records the fifteen beats present as originals. The five made
      // afterwards are then the child's own, and the grab shows both kinds.
      BeatSelFrm first(nullptr, pictures_);
      first.LoadBeatFiles();
    }
  }
  BeatSelFrm chooser(nullptr, pictures_);
  chooser.List.ChosenName = "beat18";
  chooser.LoadBeatFiles();
  chooser.show();
  Grab(chooser, "beats_chooser");
  EXPECT_EQ(chooser.List.IsOriginal[1], 1);
  EXPECT_EQ(chooser.List.IsOriginal[chooser.List.SelectedNo], 0);
  // The blinking of the selected beat must be running while the chooser is shown.
  EXPECT_TRUE(chooser.Grid.BlinkSelectedTimer.isActive());
}

}  // namespace
