// Every window and dialog of the composer shows each of its texts whole, in the font it is drawn
// in: the design texts, and each readout at the longest value it can show for the open song,
// the sample song as the program opens it at start-up. Texts cut on purpose are exempt: a track
// name wider than its label, a file or group name of any length, the tip panel's tips.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QTabBar>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "composer/arrangement/tracks_frm.h"
#include "composer/collection/chos_fldr_frm.h"
#include "composer/collection/remv_prmt_frm.h"
#include "composer/collection/wav_src_frm.h"
#include "composer/cycle_editor/track_src_frm.h"
#include "composer/cycle_editor/tun_blk_cpy_frm.h"
#include "composer/effects/edit_eff_frm.h"
#include "composer/effects/eqalizer_effect.h"
#include "composer/effects/vol_pan_effect.h"
#include "composer/engine/local_mixer.h"
#include "composer/engine/output_format.h"
#include "composer/engine/play_dispatch.h"
#include "composer/engine/song.h"
#include "composer/engine/wave_colors.h"
#include "composer/files/open_save_class.h"
#include "composer/shell/about_frm.h"
#include "composer/shell/mother_frm.h"
#include "composer/shell/options_frm.h"
#include "composer/shell/ruler_steps.h"
#include "composer/shell/shell_globals.h"
#include "composer/shell/shell_routines.h"
#include "composer/shell/song_info_frm.h"
#include "composer/shell/song_time_frm.h"
#include "composer/shell/startup.h"
#include "composer/shell/tool_tip_frm.h"
#include "composer/shell/user_guide.h"
#include "composer/skin/image_process_frm.h"
#include "composer/skin/slider.h"
#include "mixer_server/mixer_interface.h"
#include "platform/localserver/dispatch.h"
#include "platform/localserver/member_table.h"
#include "platform/progress_view.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/screen_size.h"
#include "playback/play_state.h"
#include "shared_windows/status_frm.h"
#include "tests/common/recording_message_sink.h"
#include "tests/common/suite_variable.h"
#include "tests/composer/arrangement/arrangement_test_env.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/platform/ui/whole_texts.h"

using namespace songloom;

namespace {

// A readout put at one of its longest values, in words for a failure.
struct Readout {
  // Goes into the failure text after the window's name, so it has to tell this readout from the
  // others of the same window.
  std::string Name;
  // Runs later, when CheckReadouts reaches the entry, not when the list is built. Whatever it
  // captures by reference must still be alive then, which is why the tests build their lists in
  // the same scope as the window.
  std::function<void()> Show;
};

// Builds the composer's main window around the sample song, with the arrangement and collection
// windows made through the shell's makers. A test then either passes a window straight to Check,
// or hands CheckReadouts a list of steps that push readouts to their extremes and has the texts
// measured after each step.
class ComposerWholeTexts : public ::testing::Test {
 protected:
  // The globals are filled first, then the makers are set, and only then is the main window built
  // and loaded, so the windows come up with the screen size, skin, song and mixer already in
  // place. New set-up that a window relies on belongs above the creation of mother_.
  ComposerWholeTexts() {
    // A fixed size keeps the layout from depending on the machine's display. The destructor drops
    // it again with nullopt.
    platform::ui::SetScreenSize(QSize(1280, 1024));
    ImageProcessFrm::Load(32, programs_ + "/skin");
    BuildRulerStepTable();
    WaveColors_Read();
    platform::StderrProgressView progress;
    // The outcome is only stored here: a gtest ASSERT returns from its function and can't be used
    // in a constructor. SetUp does the asserting.
    song_loaded_ = OpenSaveClass(progress).Load_Song(programs_ + "/Samples/Sample01.QvCmp").Ok;
    SongFileName = "Sample01.QvCmp";
    // The mixer shares server_ with the fixture, so a test can change the server's status behind
    // it.
    LocalMixer = std::make_unique<LocalMixerClass>(server_);
    SetCollectionMaker([] { return std::make_unique<WavSrcFrm>(); });
    SetArrangementMaker(
        [this] { return std::make_unique<TracksFrm>(programs_ + "/pictures/TracksFrm"); });
    mother_ = std::make_unique<Mother_Frm>();
    mother_->Load();
    mother_->ShowCaption();
    RefreshComposerWindows();
    // Lets the events posted by loading and refreshing run before a test looks at the window.
    QApplication::processEvents();
  }
  // Takes things down in roughly the reverse order: child windows first, while the main window
  // still stands, then the main window, then the makers. The makers must be cleared because the
  // arrangement one captures this fixture, which is about to go. PlayState is put back because the
  // play-time readouts leave it at playing.
  ~ComposerWholeTexts() override {
    playback::PlayState = playback::kPlayStopped;
    UnloadArrangementChild();
    UnloadCollectionChild();
    mother_.reset();
    SetArrangementMaker(nullptr);
    SetCollectionMaker(nullptr);
    LocalMixer.reset();
    ImageProcessFrm::Unload();
    platform::ui::SetScreenSize(std::nullopt);
  }

  // A failed load ends the test here, before its body could read an empty song.
  void SetUp() override { ASSERT_TRUE(song_loaded_); }

  // The cast gives null if the arrangement child is of another type, and the result is
  // dereferenced unchecked. Call it only while the child made in the constructor is loaded.
  TracksFrm& Tracks() { return *dynamic_cast<TracksFrm*>(Children().Arrangement); }

  // Fails for every text of the shown window that is cut.
  void Check(QWidget& window, const std::string& name) {
    // Showing the window and running its events lets the layout settle, so the texts are measured
    // at their real sizes. This also picks up a change a readout has just made.
    window.show();
    QApplication::processEvents();
    // ADD_FAILURE doesn't stop the test, so one run reports the cut texts of later readouts and
    // windows too.
    for (const std::string& cut : CutTexts(window, {.Exempt = exempt_})) {
      ADD_FAILURE() << name << ": " << cut;
    }
  }
  // The window with its design texts, then with each readout at its longest in turn.
  void CheckReadouts(QWidget& window, const std::string& name,
                     const std::vector<Readout>& readouts) {
    // This pass comes before the first readout has replaced a design text.
    Check(window, name);
    for (const Readout& readout : readouts) {
      // Nothing is undone between readouts: each one starts from the state the one before it left,
      // so the order of a list matters when two entries touch the same label or global.
      readout.Show();
      Check(window, name + ", " + readout.Name);
    }
  }
  // A slider at each end, as its owner shows it.
  static std::vector<Readout> SliderEnds(const std::string& name, Slider* slider,
                                         const std::function<void(int32_t)>& show) {
    // Both entries hold their own copy of show, since the parameter is a reference that may be
    // gone when they run. The slider's range is read at that moment too, not when the list is
    // made.
    return {{.Name = name + " at its least", .Show = [slider, show] { show(slider->MinVal()); }},
            {.Name = name + " at its most", .Show = [slider, show] { show(slider->MaxVal()); }}};
  }

  // Stands first among the members so that it is built before them and destroyed after them: Qt
  // widgets need a living application object, and mother_ is a widget.
  QtTestApp app_;
  RecordingMessageSink messages_;
  // The folder under which the skin, the sample song and the windows' pictures are looked up.
  const std::string programs_ = SuiteVariable("SUITE_BIN_DIR");
  bool song_loaded_ = false;
  std::shared_ptr<StatusServer> server_ = std::make_shared<StatusServer>();
  std::unique_ptr<Mother_Frm> mother_;
  // Texts of any length, cut on purpose.
  std::set<QString> exempt_ = {"UserGuid", "TrackNameTxt", "WaveSrcFileLbl", "WaveSrcGrpLbl"};
};

// Collects the readouts of the arrangement window in one list, then measures the main window after
// each. The lambdas capture the locals of this test by reference, which holds because the list is
// used up before the test returns.
TEST_F(ComposerWholeTexts, MainWindowWithItsReadouts) {
  TracksFrm& tracks = Tracks();
  const int32_t end = Song.TotalTicks;
  // At least 1, because a readout below divides by it. Integer division drops the unfinished
  // cycle: with 1000 ticks and 48 to a cycle, 1000 / 48 * 48 - 1 is 20 * 48 - 1 = 959, the last
  // tick of the 20th cycle.
  const int32_t cycle = std::max<int32_t>(Song.TicksPerCycle, 1);
  std::vector<Readout> readouts = {
      {.Name = "the mouse at the song's end", .Show = [&] { tracks.ShowTickInPanels(end); }},
      {.Name = "the mouse on the last tick of the last whole cycle",
       .Show = [&] { tracks.ShowTickInPanels(end / cycle * cycle - 1); }},
      {.Name = "a loud block at the song's end under the mouse",
       .Show =
           [&] {
             // The last block of the list is the one the mouse finds first.
             TrackType& track = Song.Tracks[1];
             // Overwrites the last play position of track 1 with one on the song's final tick,
             // with a volume and side that make long numbers. The song keeps this block for the
             // readouts that follow.
             track.PlayPos[track.PlayPosCount] = {
                 .PosTicks = end - 1, .Volume = 2000, .Side = -100};
             // Scrolling comes before the x below is worked out, as x counts from FirstTick.
             tracks.HScroll1->setValue(tracks.HScroll1->maximum());
             // Turns the tick into a pixel of the picture, one pixel inside the block. With end
             // 1000, FirstTick 900 and 2 pixels per tick, it is 99 * 2 + 1 = 199.
             const int32_t x = (end - 1 - tracks.FirstTick) * tracks.PixelsPerTick + 1;
             tracks.TrackGraphPic_MouseMove(1, 0, static_cast<float>(x), 50);
           }},
      {.Name = "the tempo at its least", .Show = [&] { Song.Tempo = 50, tracks.DisplayTempo(); }},
      {.Name = "the tempo at its most", .Show = [&] { Song.Tempo = 200, tracks.DisplayTempo(); }},
      {.Name = "the play time at the song's end",
       .Show =
           [&] {
             // The state and the kind of playing are set before the pointer is updated, so the
             // update sees a song being played.
             playback::PlayState = playback::kPlayPlaying;
             PlayKind = PlayKind_SongRange;
             // The position is counted in samples, so the seconds at the last tick are multiplied
             // by the output rate: 120 seconds at 44100 would be 5292000.
             playback::PlayPosition = static_cast<int32_t>(
                 blendrick::Tick_ToSeconds(Song.TempoTickTime, end, 50) * OutSampleRate);
             tracks.UpdatePlayPointer();
           }},
  };
  for (int32_t status = 0; status <= 3; ++status) {
    // The status is captured by value, since the loop variable has moved on and gone by the time
    // the readout runs.
    readouts.push_back({.Name = "working status " + std::to_string(status), .Show = [&, status] {
                          server_->Status = status;
                          // Calling the handler directly polls the server now instead of waiting
                          // for the timer.
                          tracks.WorkStatTimer_Timer();
                        }});
  }
  for (Slider* slider : {tracks.CyPanSlider, tracks.CyVolumeSlider, tracks.CyHeightSlider}) {
    // Sliding shows the value with its name, a change without.
    const auto show = [slider](int32_t value) {
      // The value is set first and the sliding signal sent after it, so the text measured is the
      // one sliding leaves.
      slider->SetValue(value);
      int32_t sliding = value;
      emit slider->ValueSliding(sliding);
    };
    // The entries copy show, so they outlive this round of the loop.
    for (const Readout& end_value : SliderEnds("an edit box slider", slider, show)) {
      readouts.push_back(end_value);
    }
  }
  CheckReadouts(*mother_, "main window", readouts);
}

// Opens an editor for each track in turn and measures it twice over: the editor with its play time
// and pattern sliders, then the property box that floats on it. Editor and lists live for one
// round, so no readout outlives the editor it refers to.
TEST_F(ComposerWholeTexts, MusicCycleEditorOfEachKindWithItsPropertyBox) {
  for (int32_t t = 1; t <= Song.TrackCount; ++t) {
    // Set before the editor is built, so that it opens on track t.
    Song.CurTrack = t;
    TrackSrcFrm editor(programs_ + "/pictures/TrackSrcFrm");
    editor.FillUpForm();
    const std::string name = "music-cycle editor of " + Song.Tracks[t].Name;
    std::vector<Readout> readouts = {{.Name = "the play time at the cycle's end", .Show = [&] {
                                        playback::PlayState = playback::kPlayPlaying;
                                        PlayKind = PlayKind_Cycle;
                                        playback::PlayPosition = Song.Tracks[t].Wave.Length;
                                        editor.UpdateTunPlayPointer();
                                      }}};
    // A single-file track skips the pattern sliders.
    if (Song.Tracks[t].Kind != TrackKind_SingleFile) {
      // Pairs a slider with its change handler. The handler is called with the end value directly,
      // and the slider supplies only its range. The handler is captured by value, as the loop's
      // own variable is gone when the readout runs.
      for (const auto& [slider, change] :
           std::vector<std::pair<Slider*, void (TrackSrcFrm::*)(int32_t)>>{
               {editor.TnVolumeSlider, &TrackSrcFrm::TnVolumeSlider_Change},
               {editor.TnHeightSlider, &TrackSrcFrm::TnHeightSlider_Change},
               {editor.TnPanSlider, &TrackSrcFrm::TnPanSlider_Change}}) {
        for (const Readout& end_value :
             SliderEnds("a pattern slider", slider, [&, change](int v) { (editor.*change)(v); })) {
          readouts.push_back(end_value);
        }
      }
    }
    CheckReadouts(editor, name, readouts);

    // The mode follows the track's kind, and is in place before the click that opens the property
    // box.
    editor.EditBtnMode = Song.Tracks[t].Kind == TrackKind_SingleFile ? 6
                         : Song.Tracks[t].Kind == TrackKind_BarCycle ? 4
                                                                     : 2;
    editor.StepEditBtn_Click();
    // The box floats over the editor: its own texts are what it shows.
    QWidget& box = *editor.PopSliderPic[1];
    // A separate list, because these readouts are checked against the box alone and not against
    // the whole editor.
    std::vector<Readout> box_readouts;
    for (const auto& [slider, change] :
         std::vector<std::pair<Slider*, void (TrackSrcFrm::*)(int32_t)>>{
             {editor.FlFreqSlider, &TrackSrcFrm::FlFreqSlider_Change},
             {editor.FlVolumeSlider, &TrackSrcFrm::FlVolumeSlider_Change},
             {editor.FlHeightSlider, &TrackSrcFrm::FlHeightSlider_Change},
             {editor.FlPanSlider, &TrackSrcFrm::FlPanSlider_Change}}) {
      for (const Readout& end_value :
           SliderEnds("a property slider", slider, [&, change](int v) { (editor.*change)(v); })) {
        box_readouts.push_back(end_value);
      }
    }
    CheckReadouts(box, "property box of " + Song.Tracks[t].Name, box_readouts);
  }
}

// Each window gets a block of its own, so it is destroyed before the next one opens. Check uses
// show, not a modal run, so no dialog waits for an answer.
TEST_F(ComposerWholeTexts, DialogsAndSmallWindows) {
  Check(*dynamic_cast<WavSrcFrm*>(Children().Collection), "collection window");
  {
    OptionsFrm options;
    // The tab strip shows one page at a time, so each has to be made current before it is
    // measured. Names count pages from 1, the strip from 0.
    for (int page = 0; page < options.TabStrip1->count(); ++page) {
      options.TabStrip1->setCurrentIndex(page);
      Check(options, "options, page " + std::to_string(page + 1));
    }
  }
  {
    SongInfoFrm info;
    Check(info, "song information");
  }
  {
    SongTimeFrm timing;
    Check(timing, "song timing");
  }
  {
    About_Frm about;
    Check(about, "about box");
  }
  for (const float chance : {0.1f, 0.5f}) {
    UserGuideFrm note;
    note.GuideLbl->setText(QString::fromStdString(StartUpTipText(chance)));
    Check(note, "user-guide note");
  }
  {
    ChosFldrFrm chooser;
    Check(chooser, "folder chooser");
  }
  {
    RemvPrmtFrm prompt;
    Check(prompt, "remove prompt");
  }
  {
    TunBlkCpyFrm duplicate;
    Check(duplicate, "block duplication");
  }
  {
    ToolTipFrm tip;
    tip.Prepare("Add Track (Single File/Voice)", QPoint(10, 10), QSize(1280, 1024));
    Check(tip, "tool tip");
  }
  {
    // A shared instance that outlives this block, so it is hidden by hand at the end.
    shared_windows::Status_Frm& progress = shared_windows::Status_Frm::Instance();
    progress.SetInfo("Loading Songloom");
    progress.SetStatus(" Loading Track source Window");
    Check(progress, "progress window");
    progress.Hide();
  }
  {
    EditEffFrm effects;
    effects.EffectForWhichOne = 2;
    effects.FillUpForm();
    for (int16_t kind = 1; kind <= 5; ++kind) {
      // A fresh variable for each call keeps the loop counter out of reach of whatever the call
      // does with its argument.
      int16_t added = kind;
      effects.Effect_Add(added);
    }
    // Every box in view.
    effects.resize(effects.width(), effects.Effect_TotalHeight() + 200);
    // The mouse at the last position, at the top and the bottom of each strip.
    const VolPanEffect& vol_pan = *effects.VolPanEffect1[1];
    const std::pair<platform::ui::PictureBox*, const char*> strips[] = {
        {vol_pan.CompenPic[1], "volume strip"},
        {vol_pan.CompenPic[2], "pan strip"},
        {effects.EqalizerEffect1[1]->EqalizPic, "equaliser's bands"}};
    std::vector<Readout> readouts;
    for (const auto& [picture, strip] : strips) {
      // The first and last rows of the picture: one 40 pixels high gives y 0 and y 39. With three
      // strips that makes six readouts. The list is built after the window has its final size, so
      // the heights are those on view.
      for (const int y : {0, picture->height() - 1}) {
        readouts.push_back(
            {.Name = std::string("the mouse over the ") + strip + " at y " + std::to_string(y),
             .Show = [picture, y] { emit picture->MouseMove(0, 0, picture->width() - 1.0f, y); }});
      }
    }
    CheckReadouts(effects, "effect-set editor", readouts);
  }
}

}  // namespace
