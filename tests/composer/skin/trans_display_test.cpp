// TransDisplay on a real widget: the edit, the keys handed to the host, leaving the box.
#include "composer/skin/trans_display.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "tests/composer/skin/skin_test_store.h"
#include "tests/composer/skin/text_places.h"

using namespace songloom;

namespace {

// Records in a shared order when its widget takes the focus.
class FocusInRecorder : public QObject {
 public:
  // Keeps a reference to the caller's list, so the list must outlive the recorder.
  explicit FocusInRecorder(std::vector<std::string>& order) : order_(order) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::FocusIn) order_.push_back("FocusIn");
    // False passes the event on, so the watched field still takes the focus as usual.
    return false;
  }

 private:
  std::vector<std::string>& order_;
};

std::string RectText(const QRect& r) {
  return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
         "x" + std::to_string(r.height());
}

// The fixture plays the host: a display and a second field to move the focus to stand on one
// active window. Each key the display raises is recorded first and then handed to on_key, through
// which a test accepts, cancels or changes it.
class TransDisplayTest : public SkinHostTest {
 protected:
  void SetUp() override {
    SkinHostTest::SetUp();
    display = new TransDisplay(&host);
    display->setGeometry(10, 10, 120, 19);
    display->SetPictureName("Txt_Lbl");
    display->SetText("old");
    display->show();
    other = new QLineEdit(&host);
    other->setGeometry(10, 60, 100, 20);
    other->show();
    other->installEventFilter(&focus_in);
    QObject::connect(display, &TransDisplay::KeyPress, [this](int16_t& key) {
      // Recorded before on_key runs, so keys holds what the display sent and not what the host
      // made of it.
      keys.push_back(key);
      order.push_back("KeyPress " + std::to_string(key));
      if (on_key) on_key(key);
    });
    host.activateWindow();
    // Focus moves reach the widgets only while their window is active; without this wait the focus
    // tests would depend on timing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
  }
  void StartEdit() {
    QTest::mouseClick(display->Label1, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(display->Editing());
  }

  TransDisplay* display = nullptr;
  QLineEdit* other = nullptr;
  std::vector<int16_t> keys;
  std::vector<std::string> order;
  // Must stay below order: members are built in the order they are declared, and the recorder
  // binds to that list.
  FocusInRecorder focus_in{order};
  // Left empty, the host neither accepts nor cancels, which is the case the test on leaving the
  // box needs.
  std::function<void(int16_t&)> on_key;
};

TEST_F(TransDisplayTest, EscapeToAHostThatCancelsGivesTheOldTextBack) {
  on_key = [this](int16_t& key) {
    if (key == 27) display->CancelEdit();
  };
  StartEdit();
  EXPECT_FALSE(display->Label1->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), display->Text1);
  display->Text1->selectAll();
  QTest::keyClicks(display->Text1, "abc");
  // During an edit the typed text is already the control's Text, while the label keeps the old
  // text. That kept text is what a cancel brings back.
  EXPECT_EQ(display->Text(), "abc");
  EXPECT_EQ(display->Label1->text(), "old");
  QTest::keyClick(display->Text1, Qt::Key_Escape);
  EXPECT_FALSE(display->Editing());
  EXPECT_TRUE(display->Label1->isVisible());
  EXPECT_EQ(display->Text(), "old");
  EXPECT_EQ(display->Label1->text(), "old");
  EXPECT_EQ(keys, (std::vector<int16_t>{'a', 'b', 'c', 27}));
}

TEST_F(TransDisplayTest, EnterToAHostThatAcceptsTakesTheTypedText) {
  on_key = [this](int16_t& key) {
    // The box does not close on Enter by itself: it raises 13, and the edit ends because the host
    // calls AcceptEdit from within that event.
    if (key == 13) display->AcceptEdit();
  };
  StartEdit();
  display->Text1->selectAll();
  QTest::keyClicks(display->Text1, "42");
  QTest::keyClick(display->Text1, Qt::Key_Return);
  EXPECT_FALSE(display->Editing());
  EXPECT_EQ(display->Label1->text(), "42");
  EXPECT_EQ(keys, (std::vector<int16_t>{'4', '2', 13}));
}

TEST_F(TransDisplayTest, LeavingTheBoxSendsEnterOnceBeforeTheOtherControlHasTheFocus) {
  StartEdit();
  other->setFocus(Qt::MouseFocusReason);
  // One shared list holds both events, so it proves the order: the host hears 13 while the other
  // field has not yet had its FocusIn. A host can thus take the value before the next control
  // acts.
  EXPECT_EQ(order, (std::vector<std::string>{"KeyPress 13", "FocusIn"}));
  // A host that neither accepts nor cancels leaves the box open, and no second Enter comes.
  EXPECT_TRUE(display->Editing());
  other->setFocus(Qt::MouseFocusReason);
  EXPECT_EQ(keys.size(), 1u);
  // Once the edit is cancelled, focusing the box and leaving it again raises nothing: the Enter
  // belongs to an open edit, not to every loss of focus.
  display->CancelEdit();
  display->Text1->setFocus();
  other->setFocus(Qt::MouseFocusReason);
  EXPECT_EQ(keys.size(), 1u);
}

TEST_F(TransDisplayTest, TheHostChangesOrRefusesCharacters) {
  on_key = [](int16_t& key) {
    // A key set to 0 is dropped, and any other value replaces the typed one. From "a1b5" the
    // letters vanish, 1 passes and 5 turns into 6, which leaves "16".
    if (key >= 'a' && key <= 'z') key = 0;
    if (key == '5') key = '6';
  };
  StartEdit();
  display->Text1->clear();
  QTest::keyClicks(display->Text1, "a1b5");
  EXPECT_EQ(display->Text(), "16");
}

TEST_F(TransDisplayTest, MaxLengthRefusesTheFourthCharacter) {
  display->SetMaxLength(3);
  StartEdit();
  // The old text has three characters and would fill the limit of 3 by itself, so it is cleared
  // before typing.
  display->Text1->clear();
  QTest::keyClicks(display->Text1, "abcd");
  EXPECT_EQ(display->Text(), "abc");
}

TEST_F(TransDisplayTest, TextSetDuringAnEditReplacesBoth) {
  StartEdit();
  QTest::keyClicks(display->Text1, "xyz");
  // Setting the text also replaces what a cancel restores, so the label shows "new" afterwards and
  // neither "old" nor the typed text.
  display->SetText("new");
  EXPECT_EQ(display->Text(), "new");
  display->CancelEdit();
  EXPECT_EQ(display->Label1->text(), "new");
}

TEST_F(TransDisplayTest, LblTopMovesTheLabelNotTheBox) {
  display->SetLblTop(5);
  // The label is shifted and not shrunk: it keeps the height of 19 and reaches 5 pixels below the
  // control's lower edge.
  EXPECT_EQ(display->Label1->geometry(), QRect(0, 5, 120, 19));
  EXPECT_EQ(display->Text1->geometry(), QRect(0, 0, 120, 19));
}

// The text stands inside the box, on the line where the edit box a click opens shows it (from
// the left in both when the label is aligned left), LblTop lower; for the sizes, fonts and
// alignments of the composer's fields.
TEST_F(TransDisplayTest, TheLabelShowsItsTextInsideTheBoxWhereTheEditBoxDoes) {
  // The defaults describe a plain field aligned left, so a case names only what it changes.
  struct Case {
    const char* name;
    QSize size;
    double font_scale = 1;
    int16_t alignment = 0;
    int32_t lbl_top = 0;
    const char* picture = "Txt_Lbl";
    const char* text = "16";
  };
  const Case cases[] = {
      {.name = "a pattern field", .size = {38, 20}, .font_scale = 0.8, .picture = ""},
      {.name = "the track name", .size = {93, 19}, .alignment = 2, .text = "Track 1"},
      {.name = "an effect's number", .size = {36, 18}, .alignment = 2, .text = "100"},
      {.name = "aligned right", .size = {54, 18}, .alignment = 1, .text = "75"},
      {.name = "a larger font", .size = {60, 24}, .font_scale = 1.4, .text = "42"},
      {.name = "a label moved down", .size = {60, 24}, .lbl_top = 2, .text = "42"},
  };
  // Each case scales this saved font. Scaling the host's current font would carry 0.8 over into
  // the later cases.
  const QFont host_font = host.font();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QFont font = host_font;
    font.setPointSizeF(host_font.pointSizeF() * c.font_scale);
    host.setFont(font);
    display->resize(c.size);
    display->SetAlignment(c.alignment);
    display->SetLblTop(c.lbl_top);
    display->SetPictureName(c.picture);
    display->SetText(c.text);
    // TextPlacesOf opens an edit and cancels it again, so the next case starts with the label
    // showing.
    const TextPlaces places = TextPlacesOf(*display);
    // Both places must hold pixels first: two empty rectangles would agree in line and height, and
    // an empty region lies within any mask, so the checks below would pass with no text drawn.
    ASSERT_FALSE(places.Shown.isEmpty());
    ASSERT_FALSE(places.Edited.isEmpty());
    EXPECT_TRUE(places.Inside.contains(places.Shown))
        << RectText(places.Shown) << " in " << RectText(places.Inside);
    // With lbl_top at 2 the label's text starts two pixels below the edited text; in the other
    // cases both start on the same line.
    EXPECT_EQ(places.Shown.top(), places.Edited.top() + c.lbl_top);
    EXPECT_EQ(places.Shown.height(), places.Edited.height());
    if (c.alignment == 0) EXPECT_EQ(places.Shown.x(), places.Edited.x());
    // What the control lets the mouse reach includes the text.
    EXPECT_TRUE((QRegion(places.Shown) - display->mask()).isEmpty());
  }
}

TEST_F(TransDisplayTest, ADisabledDisplayOpensNoEdit) {
  display->SetEnabled(false);
  QTest::mouseClick(display->Label1, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_FALSE(display->Editing());
}

TEST_F(TransDisplayTest, AnEmptyPictureNameIsNoneStretchedAndSavedSo) {
  display->SetPictureName("");
  EXPECT_EQ(display->PictureName(), "None");
  EXPECT_EQ(display->PictureKey(), "NoneX120Y19");
  EXPECT_EQ(display->ShownPicture().size(), QSize(120, 19));
  PropertyBag bag;
  display->WriteProperties(bag);
  // The name is written as PictureName and read here in small letters: the bag finds a property
  // whatever its case. A miss would give the empty default instead of "None".
  EXPECT_EQ(bag.ReadProperty("picturename", QString()).toString(), "None");
}

TEST_F(TransDisplayTest, SavedPropertiesRoundTripWithoutDefaults) {
  TransDisplay fresh(&host);
  PropertyBag empty;
  fresh.ReadProperties(empty);
  PropertyBag written;
  fresh.WriteProperties(written);
  // The empty picture name comes back as "None"; nothing else differs from its default.
  EXPECT_EQ(written.Names(), (std::vector<QString>{"PictureName"}));

  display->SetAlignment(2);
  display->SetBorderStyle(0);
  display->SetMaxLength(8);
  display->SetLblTop(2);
  display->SetToolTip("Name");
  display->SetForeColorLbl(0x00FFFF);
  PropertyBag bag;
  display->WriteProperties(bag);
  // "Text" is listed because SetUp set it to "old". The names stand in the order of writing, which
  // differs from the order of the calls above.
  EXPECT_EQ(bag.Names(),
            (std::vector<QString>{"Alignment", "BorderStyle", "Text", "MaxLength", "ForeColorLbl",
                                  "LblTop", "ToolTip", "PictureName"}));
  TransDisplay copy(&host);
  copy.resize(120, 19);
  copy.ReadProperties(bag);
  EXPECT_EQ(copy.Text(), "old");
  EXPECT_EQ(copy.Label1->text(), "old");
  EXPECT_EQ(copy.Alignment(), 2);
  EXPECT_EQ(copy.BorderStyle(), 0);
  EXPECT_EQ(copy.MaxLength(), 8);
  EXPECT_EQ(copy.LblTop(), 2);
  // The tooltip is checked on the edit box itself, since loading has to pass it on to the inner
  // widget and not just keep the value.
  EXPECT_EQ(copy.Text1->toolTip(), "Name");
  EXPECT_EQ(copy.ForeColorLbl(), 0x00FFFFu);
  EXPECT_EQ(copy.PictureName(), "Txt_Lbl");
}

}  // namespace
