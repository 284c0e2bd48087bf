// The effect box protocol: header label, empty records, fold state, the ON/OFF ball and the
// stack's height.
#include <QDir>
#include <QTest>

#include "composer/effects/effect_set_order.h"
#include "composer/engine/song.h"
#include "composer/skin/option_ball.h"
#include "composer/skin/super_label.h"
#include "composer/skin/trans_display.h"
#include "tests/composer/effects/effects_test_env.h"
#include "tests/composer/skin/text_places.h"

using namespace songloom;

namespace {

using EffectBoxTest = EffectsTest;

// Three effects of kind 5 fill ReverseEffect1[1] to ReverseEffect1[3]. The caption must match to
// the character: 22 blanks, then the number in brackets with no space between.
TEST_F(EffectBoxTest, HeaderShowsTheNumberAfterTwentyTwoBlanks) {
  EditEffFrm& editor = Open(AddSongSet({5, 5, 5}));
  EXPECT_EQ(editor.ReverseEffect1[3]->FrameHeadLbl->Caption(), QString(22, ' ') + "(3)");
  EXPECT_EQ(editor.ReverseEffect1[1]->FrameHeadLbl->Caption(), QString(22, ' ') + "(1)");
}

// Open edits a copy at index 0, and both the repairs and the change mark land there. An echo
// without entries gets one entry with Nos 8. A reverse whose range ends at 0 counts as empty, so
// {30, 0} becomes {0, 100} and its start of 30 is dropped too.
TEST_F(EffectBoxTest, AnEmptyRecordGetsItsKindsDefaultsAndMarksTheSet) {
  const int32_t set_no = AddSongSet({EffectKind_Echo, EffectKind_Reverse});
  EffectSetType& song_set = Song.EffectSets[set_no];
  song_set.Echos[1].Entries.Redim(0);
  song_set.Echos[1].EntryCount = 0;
  song_set.Reverses[1].Range = {30.0f, 0.0f};
  // The stamp is taken before Open, because opening the set is what repairs the records and moves
  // it.
  const int32_t stamp = song_set.ChangeStamp;
  Open(set_no);
  const EffectSetType& set = Song.EffectSets[0];
  ASSERT_EQ(set.Echos[1].EntryCount, 1);
  EXPECT_EQ(set.Echos[1].Entries[1].Nos, 8);
  EXPECT_EQ(set.Reverses[1].Range, (std::array<float, 2>{0.0f, 100.0f}));
  EXPECT_TRUE(set.Changed);
  // Two records were repaired, the echo and the reverse, and each moves the stamp by one.
  EXPECT_EQ(set.ChangeStamp, stamp + 2);
  // The set in the song keeps its empty echo, since opening it repairs just the copy.
  EXPECT_EQ(Song.EffectSets[set_no].Echos[1].EntryCount, 0);
}

// The fold state is kept in the effect's record (Folded), so a box filled again after Effect_Add
// comes back folded, with its lever at 1. A folded box is 15 pixels high, and a second press on
// the lever brings back the full 237.
TEST_F(EffectBoxTest, FoldStateSurvivesRebuilds) {
  EditEffFrm& editor = Open();
  QTest::mousePress(editor.VolPanEffect1[1]->Lever_Opn, Qt::LeftButton, {}, QPoint(7, 7));
  EXPECT_EQ(Song.EffectSets[0].VolPans[1].Folded, 1);
  EXPECT_EQ(editor.VolPanEffect1[1]->height(), 15);
  int16_t kind = EffectKind_Wow;
  editor.Effect_Add(kind);
  EXPECT_TRUE(editor.VolPanEffect1[1]->IsFolded());
  EXPECT_EQ(editor.VolPanEffect1[1]->height(), 15);
  EXPECT_EQ(editor.VolPanEffect1[1]->Lever_Opn->Value(), 1);
  QTest::mousePress(editor.VolPanEffect1[1]->Lever_Opn, Qt::LeftButton, {}, QPoint(7, 7));
  EXPECT_EQ(editor.VolPanEffect1[1]->height(), 237);
}

// One press on the ball must set Active, move the stamp by exactly one and hide AllOffLbl, since
// an effect is now ON.
TEST_F(EffectBoxTest, BallSwitchesTheEffectOnAndReportsIt) {
  EditEffFrm& editor = Open();
  const int32_t stamp = Song.EffectSets[0].ChangeStamp;
  QTest::mousePress(editor.EqalizerEffect1[1]->ChartActvChk, Qt::LeftButton, {}, QPoint(7, 7));
  EXPECT_EQ(Song.EffectSets[0].Equalizers[1].Active, 1);
  EXPECT_EQ(Song.EffectSets[0].ChangeStamp, stamp + 1);
  EXPECT_FALSE(editor.AllOffLbl->isVisible());
}

// Each box adds 30 pixels to its own height, folded or not: (237 + 30) + (166 + 30) + (15 + 30) =
// 508.
TEST_F(EffectBoxTest, TotalHeightCountsEachBoxWithItsTitleAndGap) {
  const int32_t set_no = AddSongSet({EffectKind_VolPan, EffectKind_Equalizer, EffectKind_Reverse});
  // Folded is set on the song's record before Open, so the edited copy carries it and the box
  // comes up folded.
  Song.EffectSets[set_no].Reverses[1].Folded = 1;
  EditEffFrm& editor = Open(set_no);
  EXPECT_EQ(editor.VolPanEffect1[1]->height(), 237);
  EXPECT_EQ(editor.EqalizerEffect1[1]->height(), 166);
  EXPECT_EQ(editor.ReverseEffect1[1]->height(), 15);
  EXPECT_EQ(editor.Effect_TotalHeight(), 508);
}

TEST_F(EffectBoxTest, UnfoldedHeightsOfTheKinds) {
  EditEffFrm& editor = Open(AddSongSet({1, 2, 3, 4, 5}));
  EXPECT_EQ(editor.VolPanEffect1[1]->size(), QSize(433, 237));
  EXPECT_EQ(editor.EqalizerEffect1[1]->size(), QSize(433, 166));
  EXPECT_EQ(editor.EchoEffect1[0]->size(), QSize(433, 166));  // before it shows an echo
  EXPECT_EQ(editor.EchoEffect1[1]->size(), QSize(433, 70));   // fitted to one entry
  EXPECT_EQ(editor.WowEffect1[1]->size(), QSize(433, 189));
  EXPECT_EQ(editor.ReverseEffect1[1]->size(), QSize(433, 79));
}

// Every number field of the boxes shows its number inside the box, on the line where the edit
// box a click opens shows it.
TEST_F(EffectBoxTest, NumberFieldsShowTheirNumbersInsideTheirBoxes) {
  EditEffFrm& editor = Open(AddSongSet({EffectKind_Equalizer, EffectKind_Wow, EffectKind_Reverse}));
  // The boxes need 166 + 189 + 79 + 3 * 30 = 524 pixels. A 700-pixel window leaves 700 - 82 = 618
  // for them, so the whole stack fits in the picture saved below.
  editor.resize(editor.width(), 700);
  int checked = 0;
  for (TransDisplay* field : editor.ContainerPic->findChildren<TransDisplay*>()) {
    // Fields inside hidden boxes are passed over, as they would upset the count at the end.
    if (!field->isVisibleTo(&editor)) continue;
    SCOPED_TRACE(field->Text().toStdString());
    ++checked;
    const TextPlaces places = TextPlacesOf(*field);
    // An empty rectangle means that no number was drawn, and the comparisons below would then say
    // nothing.
    ASSERT_FALSE(places.Shown.isEmpty());
    EXPECT_TRUE(places.Inside.contains(places.Shown));
    EXPECT_EQ(places.Shown.top(), places.Edited.top());
    EXPECT_EQ(places.Shown.height(), places.Edited.height());
  }
  // The bands, the wow's share and its two limits, the reverse's two ends.
  EXPECT_EQ(checked, 6);
  editor.ContainerPic->grab().save(QDir::temp().filePath("effects_number_fields.png"));
}

}  // namespace
