// The chooser window on the offscreen platform, driven through its pick protocol.
#include "decoder/files/ui/choose_frm.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "tests/platform/ui/qt_test_app.h"

using namespace spindrel;

namespace {

// Opens the chooser as a modal window over three instruments, acts on it from a callback and then
// checks the answer that Choose returns. The instruments have 3, 0 and 2 sources, so a refilled
// source list can be told from the one before it by its length.
const std::vector<ChooserItem> kInstruments = {{.Name = "Bell", .SourceCount = 3},
                                               {.Name = "Drum", .SourceCount = 0},
                                               {.Name = "Pad", .SourceCount = 2}};

QStringList Texts(const QListWidget* list) {
  QStringList texts;
  for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
  return texts;
}

// Picks through the window, doing `answer` on it once it is shown.
ChooserAnswer PickWith(int32_t mode, std::function<void(ChooseFrm&)> answer) {
  // The callback is registered first because Choose returns only after the window has closed.
  // Capturing answer by reference is enough, since it outlives that call.
  WhenModalOpens([&](QWidget* widget) { answer(*static_cast<ChooseFrm*>(widget)); });
  ChooseFrmChooser chooser;
  return chooser.Choose(mode, kInstruments);
}

TEST(ChooseFrm, ModeOnePicksAnInstrumentWithNoSourceSelected) {
  QtTestApp app;
  const ChooserAnswer answer = PickWith(1, [](ChooseFrm& window) {
    EXPECT_EQ(window.windowTitle(), "Choose an Item to Load");
    EXPECT_EQ(Texts(window.InstLst), (QStringList{"Bell", "Drum", "Pad"}));
    // Bell is selected when the window opens, so its three sources are listed although mode 1
    // disables the list.
    EXPECT_EQ(Texts(window.SndSrcLst), (QStringList{" 1", " 2", " 3"}));
    EXPECT_FALSE(window.SndSrcLst->isEnabled());
    EXPECT_EQ(window.Label1[0]->text(), "Instrument:");
    EXPECT_EQ(window.Label1[1]->text(), "Sound Source:");
    // Rows count from 0 and the answer from 1, so row 2 comes back as 3.
    window.InstLst->setCurrentRow(2);
    window.Ok_Btn->click();
  });
  EXPECT_TRUE(answer.OKClicked);
  EXPECT_EQ(answer.InstSelected, 3);
  EXPECT_EQ(answer.SndSrcSelected, 0);
}

TEST(ChooseFrm, ModeTwoRefillsTheSourcesOfTheSelectedInstrument) {
  QtTestApp app;
  const ChooserAnswer answer = PickWith(2, [](ChooseFrm& window) {
    EXPECT_TRUE(window.SndSrcLst->isEnabled());
    EXPECT_EQ(window.SndSrcLst->currentRow(), 0);
    // Drum has no sources, so the list empties; selecting Pad fills it again and puts the
    // selection back on the first row.
    window.InstLst->setCurrentRow(1);
    EXPECT_EQ(window.SndSrcLst->count(), 0);
    window.InstLst->setCurrentRow(2);
    EXPECT_EQ(Texts(window.SndSrcLst), (QStringList{" 1", " 2"}));
    EXPECT_EQ(window.SndSrcLst->currentRow(), 0);
    window.SndSrcLst->setCurrentRow(1);
    // The picture has to be taken before the click on OK closes the window.
    EXPECT_TRUE(window.grab().save(QDir::temp().filePath("choose_frm.png")));
    window.Ok_Btn->click();
  });
  EXPECT_TRUE(answer.OKClicked);
  EXPECT_EQ(answer.InstSelected, 3);
  EXPECT_EQ(answer.SndSrcSelected, 2);
}

TEST(ChooseFrm, CancelAndTheCloseButtonAreNoPick) {
  QtTestApp app;
  EXPECT_FALSE(PickWith(2, [](ChooseFrm& window) { window.Cancel_Btn->click(); }).OKClicked);
  EXPECT_FALSE(PickWith(1, [](ChooseFrm& window) { window.close(); }).OKClicked);
}

}  // namespace
