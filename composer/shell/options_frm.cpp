// The options dialog: its four pages, their loading, and the controls that act before OK.
#include "composer/shell/options_frm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <cmath>

#include "composer/engine/output_format.h"
#include "composer/shell/help_binding.h"
#include "composer/shell/mother_frm.h"
#include "composer/shell/picture_button.h"
#include "composer/shell/shell_globals.h"
#include "composer/shell/shell_routines.h"
#include "composer/shell/startup.h"
#include "composer/shell/status_tips.h"
#include "composer/shell/user_guide.h"
#include "platform/busy_pointer.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "platform/ui/color_dialog.h"
#include "platform/ui/painter_canvas.h"
#include "playback/loop_setting.h"
#include "playback/sound_driver.h"

namespace songloom {

using namespace playback;

namespace {

// 5610 x 4290 twips.
constexpr int kOptionsWidth = 374;
constexpr int kOptionsHeight = 286;
// Top to bottom: the pages run from 30 to 244, and the buttons start 10 below at 254 and end at
// 279, inside the height of 286. A taller page needs a taller dialog.
constexpr int kPageTop = 30;
constexpr int kPageWidth = 366;
constexpr int kPageHeight = 214;

// The row number in the list is also the index into WorkColors and WaveColorKeys(), so the order
// here has to match theirs.
const char* const kColorItems[kWaveColorCount] = {
    "Normal Wave Form Left Channel",
    "Normal Wave Form Right Channel",
    "Center Line",
    "Normal Background",
    "Selected Background",
    "Line Cursor",
    "Play Position Indicator",
};

// Returns the widget with its own type, so that creating, naming, placing and storing it fit in
// one expression. The geometry counts from the widget's parent.
template <typename Widget>
Widget* Place(Widget* widget, const char* name, QRect geometry, const std::string& tip) {
  widget->setObjectName(name);
  widget->setGeometry(geometry);
  SetStatusTip(widget, tip);
  return widget;
}

}  // namespace

// The pages are built first, then the small type is given to everything on them, then the signals
// are connected, and LoadForm fills in the values last.
OptionsFrm::OptionsFrm(QWidget* parent) : QDialog(parent) {
  setObjectName("OptionsFrm");
  setWindowTitle("Options");
  setProperty("HelpContextID", kHelpContentsTopic);
  setFixedSize(kOptionsWidth, kOptionsHeight);
  SetStatusTip(this, "");
  // The dialog's small type, so its four pages fit its fixed size.

  TabStrip1 = new QTabBar(this);
  TabStrip1->setObjectName("TabStrip1");
  for (const char* tab : {"General", "Sound output format", "Screen Color", "User Guide Note"}) {
    TabStrip1->addTab(tab);
  }
  TabStrip1->setGeometry(4, 4, kPageWidth, kPageTop - 4);
  TabStrip1->setExpanding(false);
  TabStrip1->setUsesScrollButtons(false);
  SetStatusTip(TabStrip1, "");
  // The pages count from 1 and the tabs from 0, hence the tab + 1 where the tab signal is
  // connected. All four share one place, and ShowPage leaves one visible.
  for (int i = 1; i <= 4; ++i) {
    auto* page = new QFrame(this);
    page->setObjectName(QString("TabFrame%1").arg(i));
    page->setFrameShape(QFrame::StyledPanel);
    page->setGeometry(4, kPageTop, kPageWidth, kPageHeight);
    SetStatusTip(page, "");
    TabFrame[i] = page;
  }
  BuildGeneralPage(TabFrame[1]);
  BuildFormatPage(TabFrame[2]);
  BuildColorPage(TabFrame[3]);
  BuildGuidePage(TabFrame[4]);

  const int buttons_top = kPageTop + kPageHeight + 10;
  OkBtn = Place(new QPushButton("OK", this), "OkBtn", {128, buttons_top, 75, 25}, "");
  CancelBtn = Place(new QPushButton("Cancel", this), "CancelBtn", {210, buttons_top, 75, 25}, "");
  HelpBtn = Place(new QPushButton("Help", this), "HelpBtn", {292, buttons_top, 75, 25},
                  "Display help related to this window.");
  OkBtn->setDefault(true);
  // The dialog's small type, so its four pages fit its fixed size.
  QFont small = font();
  small.setPixelSize(10);
  // The search goes through all levels, so it also reaches controls inside the group boxes. A
  // control created after this loop would keep the normal type.
  for (QWidget* child : findChildren<QWidget*>()) child->setFont(small);
  small.setPixelSize(9);
  // Set after the loop, which would otherwise overwrite it. The tab strip has no scroll buttons,
  // so its four captions have to fit the width.
  TabStrip1->setFont(small);
  connect(TabStrip1, &QTabBar::currentChanged, this, [this](int tab) { ShowPage(tab + 1); });
  // UpdateEditings catches its failures and shows them itself, so the dialog closes after a failed
  // commit as well.
  connect(OkBtn, &QPushButton::clicked, this, [this] {
    UpdateEditings();
    accept();
  });
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(HelpBtn, &QPushButton::clicked, this, [this] { SendF1(this); });
  LoadForm();
}

void OptionsFrm::BuildGeneralPage(QFrame* page) {
  Caption("Startup With:", page, 10, 14);
  StartUp_Cmb = Place(new QComboBox(page), "StartUp_Cmb", {100, 10, 150, 22}, "");
  StartUp_Cmb->addItems({"Sample Music", "Blank Music", "Last Music"});
  StartUp_Cmb->installEventFilter(this);

  Frame1 =
      Place(new QGroupBox("Sound Driver (and DirectX)", page), "Frame1", {8, 40, 350, 112}, "");
  const char* const driver_captions[] = {"Put Off", "Put On", "Check DirectX7"};
  const char* const driver_tips[] = {"Click to put OFF the Sound driver.",
                                     "Click to put ON the Sound driver.",
                                     "Click to check DirectX version in this PC."};
  // The places follow the button index, not the order on screen: Put On, index 1, stands at the
  // left, with Put Off, index 0, beside it.
  const QRect driver_places[] = {{96, 22, 80, 24}, {10, 22, 80, 24}, {182, 22, 110, 24}};
  for (int i = 0; i < 3; ++i) {
    SoundDriverBtn[i] = Place(new QPushButton(driver_captions[i], Frame1), "SoundDriverBtn",
                              driver_places[i], driver_tips[i]);
    // The three buttons share one object name; the property tells them apart.
    SoundDriverBtn[i]->setProperty("Index", i);
  }
  connect(SoundDriverBtn[0], &QPushButton::clicked, this, [this] { SwitchSoundDriver(false); });
  connect(SoundDriverBtn[1], &QPushButton::clicked, this, [this] { SwitchSoundDriver(true); });
  connect(SoundDriverBtn[2], &QPushButton::clicked, this, [] { DirectX7CheckAndInfo(); });
  Caption("Status:", Frame1, 10, 58);
  const char* const lights[] = {"DSoundOnImg0", "DSoundOnImg1", "DSoundOnImg2"};
  for (int i = 0; i < 3; ++i) {
    // Each light starts at its own design place; the load moves 1 and 2 onto 0.
    DSoundOnImg[i] = Place(new QLabel(Frame1), "DSoundOnImg", {60 + 24 * i, 56, 18, 18},
                           "Status of Sound driver. (Green=DirectX, Gray=WinApi, Red=Off/Fail). "
                           "Use ON/OFF buttons if needed.");
    DSoundOnImg[i]->setPixmap(ButtonDesignPicture(lights[i]));
  }
  auto* legend = Caption("Status: Green = Using DirectX, Gray = Using WinApi, Red = Off / Fail",
                         Frame1, 10, 80);
  legend->setWordWrap(true);
  legend->setGeometry(10, 80, 332, 30);

  Caption("Loop Delay:", page, 10, 172);
  LoopDely_Txt = Place(new QLineEdit(page), "LoopDely_Txt", {90, 168, 60, 22},
                       "Enter the Delay in seconds between looping sound while test playing");
  // Leaving the field is noticed through the filter, which then has CheckLoopDelay put an unusable
  // entry right.
  LoopDely_Txt->installEventFilter(this);
  Caption("(Sec.)", page, 156, 172);
  LoopPlay_Chk = Place(new QCheckBox("Loop Play", page), "LoopPlay_Chk", {230, 169, 120, 20},
                       "Check \"ON\" to keep playing the sound contionously");
}

void OptionsFrm::BuildFormatPage(QFrame* page) {
  Caption("Sample Rate:", page, 10, 14);
  Sample_Size_Option = Place(new QComboBox(page), "Sample_Size_Option", {100, 10, 100, 22}, "");
  // The number is stored as the item's data, so loading and committing compare rates as integers
  // and do not depend on the text shown.
  for (int rate : {11025, 22050, 44100}) Sample_Size_Option->addItem(QString::number(rate), rate);

  auto* frame4 = Place(new QGroupBox("Sample Size:", page), "Frame4", {10, 46, 160, 84}, "");
  // The index is the bit count itself, so the chosen value can be looked up directly. The slots
  // between 8 and 16 hold no button and must not be used unchecked.
  Bit_Option[16] = Place(new QRadioButton("16 Bit", frame4), "Bit_Option", {14, 24, 120, 20}, "");
  Bit_Option[8] = Place(new QRadioButton("8 Bit", frame4), "Bit_Option", {14, 50, 120, 20}, "");
  // Radio buttons exclude each other within one parent; the separate group boxes keep the channel
  // choice independent of the sample size.
  auto* frame5 = Place(new QGroupBox("Channel:", page), "Frame5", {190, 46, 160, 84}, "");
  Channal_Option[2] =
      Place(new QRadioButton("Stereo", frame5), "Channal_Option", {14, 24, 120, 20}, "");
  Channal_Option[1] =
      Place(new QRadioButton("Mono", frame5), "Channal_Option", {14, 50, 120, 20}, "");
}

void OptionsFrm::BuildColorPage(QFrame* page) {
  Caption("Item:", page, 10, 8);
  ColorNmLst = Place(new QListWidget(page), "ColorNmLst", {10, 26, 220, 176},
                     "Choose an item here and choose a color");
  for (const char* item : kColorItems) ColorNmLst->addItem(item);
  // Connected after the list is filled. The first row is chosen only in LoadForm, when ColorBtn,
  // which the handler paints, exists.
  connect(ColorNmLst, &QListWidget::currentRowChanged, this, [this] { ShowChosenColor(); });

  Caption("Color:", page, 246, 8);
  ColorBtn =
      Place(new QPushButton(page), "ColorBtn", {246, 26, 106, 44}, "Click here to choose a color");
  ColorBtn->setToolTip("Click here to change");
  ColorBtn->setFlat(true);
  // Many styles leave the background of a flat button unpainted; this has it filled with the
  // palette's button colour, which ShowChosenColor sets.
  ColorBtn->setAutoFillBackground(true);
  connect(ColorBtn, &QPushButton::clicked, this, [this] { ColorBtn_Click(); });
  const char* const preset_captions[] = {"Default all", "Default", "Current"};
  const char* const preset_tips[] = {"Click to set all colors to default colors",
                                     "Click to set this (one) color to default color",
                                     "Click to set this (one) color to current color"};
  // The buttons stack upwards: index 0 at y 178, 1 at 148 and 2 at 118. The index also picks the
  // action in ColorPresetBtn_Click.
  for (int i = 0; i < 3; ++i) {
    ColorPresetBtn[i] = Place(new QPushButton(preset_captions[i], page), "ColorPresetBtn",
                              {246, 178 - 30 * i, 106, 24}, preset_tips[i]);
    connect(ColorPresetBtn[i], &QPushButton::clicked, this, [this, i] { ColorPresetBtn_Click(i); });
  }
}

void OptionsFrm::BuildGuidePage(QFrame* page) {
  const std::string tip =
      "Choose your option. Better to leave it as normal. New user should get more guide boxes, "
      "which is unnessory for experienced user.";
  // The index carries the meaning and differs from the order on screen: 0 turns the guide off, 1
  // turns it on, and 2 turns it on and brings back the dismissed notes when OK is pressed.
  Guide_Option[1] = Place(new QRadioButton("I am normal (Show me only that i don't know)", page),
                          "Guide_Option", {10, 14, 346, 22}, tip);
  Guide_Option[0] =
      Place(new QRadioButton("I am experienced / dont like that (Don't show me any guide)", page),
            "Guide_Option", {10, 44, 346, 22}, tip);
  Guide_Option[2] =
      Place(new QRadioButton("I am new user / learning (Show me all guides once again)", page),
            "Guide_Option", {10, 74, 346, 22}, tip);
  GuideImg = Place(new QLabel(page), "GuideImg", {10, 110, 120, 92}, "");
  GuideImg->setPixmap(ButtonDesignPicture("GuideImg"));
  // A QLabel has no clicked signal, so the filter watches for the mouse release.
  GuideImg->installEventFilter(this);
}

void OptionsFrm::LoadForm() {
  // Only 1 and 2 have a button; with another value none is chosen, rather than indexing an empty
  // slot.
  if (OutChannels == 1 || OutChannels == 2) Channal_Option[OutChannels]->setChecked(true);
  if (OutBits == 8 || OutBits == 16) Bit_Option[OutBits]->setChecked(true);
  const int rate_item = Sample_Size_Option->findData(OutSampleRate);
  // findData gives -1 for a rate that is not listed, and the box then stays on its first item,
  // 11025.
  if (rate_item >= 0) Sample_Size_Option->setCurrentIndex(rate_item);
  // The three lights are stacked on one spot, so that showing one and hiding the others looks like
  // a single light changing.
  for (int i = 1; i < 3; ++i) DSoundOnImg[i]->move(DSoundOnImg[0]->pos());
  // The choice to show all guides again is never preselected, because it is an action done once on
  // OK and not a lasting state.
  Guide_Option[UserGuideOn ? 1 : 0]->setChecked(true);
  ShowSoundDriverStatus();
  LoopPlay_Chk->setChecked(LoopPlayOn);
  // The delay is kept in milliseconds and edited in seconds: 500 shows as 0.5.
  LoopDely_Txt->setText(QString::fromStdString(ShortestFloatText(LoopDelayMs / 1000.0f)));
  TabStrip1->setCurrentIndex(0);
  // Called directly, because the tab strip sends no signal when tab 0 is already the current one,
  // and all four pages would then stay visible.
  ShowPage(1);
  // The working colours have to be loaded before a row is chosen, as choosing one paints the
  // button from them.
  LoadWorkColors();
  ColorNmLst->setCurrentRow(0);
  // Paints the button even when the row was current already and no signal came.
  ShowChosenColor();
  StartUp_Cmb->setCurrentIndex(StartUpSetting());
}

void OptionsFrm::ShowPage(int index) {
  for (int i = 1; i <= 4; ++i) TabFrame[i]->setVisible(i == index);
}

// The page edits copies. Cancel simply drops them, and OK compares them with the colours in use
// before storing anything.
void OptionsFrm::LoadWorkColors() {
  for (std::size_t i = 0; i < kWaveColorCount; ++i) WorkColors[i] = *WaveColorKeys()[i].Color;
}

void OptionsFrm::ShowChosenColor() {
  const int item = ColorNmLst->currentRow();
  // The list reports -1 while no row is chosen, which is no valid index.
  if (item < 0) return;
  QPalette palette = ColorBtn->palette();
  palette.setColor(QPalette::Button, ui::ToQColor(WorkColors[item]));
  ColorBtn->setPalette(palette);
  // The style sheet draws the button's face itself, so the colour is given here as well as in the
  // palette; white, for example, becomes #ffffff.
  ColorBtn->setStyleSheet(QString("QPushButton { background-color: %1; border: 1px solid #555; }")
                              .arg(ui::ToQColor(WorkColors[item]).name()));
}

void OptionsFrm::ColorBtn_Click() {
  const int item = ColorNmLst->currentRow();
  if (item < 0) return;
  // The selected item's working colour is preselected, so a colour picked earlier but not yet
  // committed is where the choice starts.
  const std::optional<BgrColor> chosen = ui::ChooseColor(WorkColors[item], this);
  // A cancelled dialog keeps the preselected colour: nothing changes.
  if (!chosen) return;
  WorkColors[item] = *chosen;
  ShowChosenColor();
}

void OptionsFrm::ColorPresetBtn_Click(int index) {
  const int item = ColorNmLst->currentRow();
  // Resetting all colours needs no chosen row; the other two presets do, and without one they
  // change nothing.
  if (index == 0) {
    for (std::size_t i = 0; i < kWaveColorCount; ++i) WorkColors[i] = WaveColorKeys()[i].BuiltIn;
  } else if (item >= 0) {
    const WaveColorKey& key = WaveColorKeys()[item];
    // Index 1 takes the built-in colour, index 2 the one in use since the last commit, which
    // undoes an edit made in this dialog.
    WorkColors[item] = index == 1 ? key.BuiltIn : *key.Color;
  }
  ShowChosenColor();
}

void OptionsFrm::ShowSoundDriverStatus() {
  // All lights go off first, since they lie on top of each other and a leftover one could cover
  // the right one.
  for (QLabel* light : DSoundOnImg) light->hide();
  const int light = SoundDriverOn == 1 ? 1 : SoundDriverOn == 2 ? 2 : 0;
  DSoundOnImg[light]->show();
  // State 1 allows only Put Off, and state 2 allows both, so that switching on can be tried again.
  // Any other state shows light 0 and allows only Put On.
  SoundDriverBtn[1]->setEnabled(SoundDriverOn != 1);
  SoundDriverBtn[0]->setEnabled(SoundDriverOn == 1 || SoundDriverOn == 2);
}

void OptionsFrm::SwitchSoundDriver(bool on) {
  {
    BusyPointerScope busy;
    SoundDriver_Start(on, kMainWindowToken);
  }
  // The display follows SoundDriverOn as it stands after the call, not the state asked for, so a
  // failed start shows as such.
  ShowSoundDriverStatus();
}

void OptionsFrm::GuideImg_Click() {
  const bool was_on = UserGuideOn;
  // The sample box has to appear even when guides are turned off, so the flag is on for this one
  // call and then gets its former value back. The stored setting is not touched.
  UserGuideOn = true;
  std::string id;
  UserGuide_Show("This kind of yellow boxes will pop up at many places to guide you.", id, true);
  UserGuideOn = was_on;
}

// Runs when the field loses the focus and again from UpdateEditings, because Enter can press OK
// while the focus is still in the field.
void OptionsFrm::CheckLoopDelay() {
  const double milliseconds = RoundEven(Val(LoopDely_Txt->text().toStdString()) * 1000);
  // From 0 to 10 seconds is accepted: 10 gives 10000 and stays, while 10.5 gives 10500 and is
  // replaced by 0.5. Written as a negated range, the test also rejects a value that is not a
  // number.
  if (!(milliseconds >= 0 && milliseconds <= 10000)) LoopDely_Txt->setText("0.5");
}

// The filter only looks on: every event goes to the base class afterwards, so the field, the list
// box and the picture behave as usual.
bool OptionsFrm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == LoopDely_Txt && event->type() == QEvent::FocusOut) CheckLoopDelay();
  if (watched == StartUp_Cmb && event->type() == QEvent::FocusIn) {
    StatusBar_ShowTip("Select which file to automatically open on start up");
  }
  if (watched == GuideImg && event->type() == QEvent::MouseButtonRelease) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton) GuideImg_Click();
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace songloom
