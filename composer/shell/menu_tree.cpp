// The main window's menu table and its building.
#include "composer/shell/menu_tree.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace songloom {

namespace {

// The index of a row that needs no number to tell it from others of its name. WireFileMenu looks
// such rows up with a literal -1, so a different value here would make those lookups fail.
constexpr int16_t kSingle = -1;

// A menu of the menu bar. The empty parent is what makes Build hang it on the bar instead of
// looking up another menu.
MenuEntry Top(const char* name, const char* caption, bool visible = true) {
  return {.Parent = "",
          .Name = name,
          .Index = kSingle,
          .Caption = caption,
          .Visible = visible,
          .Submenu = true};
}
// A menu inside another menu. The parent must be a Top or Sub row that stands earlier in the
// table, since Build looks it up while going through the rows once.
MenuEntry Sub(const char* parent, const char* name, const char* caption, bool visible = true) {
  return {.Parent = parent,
          .Name = name,
          .Index = kSingle,
          .Caption = caption,
          .Visible = visible,
          .Submenu = true};
}
// A command, or a separator when the caption is "-". Rows may share a name if their indexes
// differ: "Open_Mnu" 1 is Open and "Open_Mnu" 2 is Merge, and handlers tell them apart by that
// number.
MenuEntry Item(const char* parent, const char* name, int16_t index, const char* caption,
               bool visible = true) {
  return {.Parent = parent,
          .Name = name,
          .Index = index,
          .Caption = caption,
          .Visible = visible,
          .Submenu = false};
}
// A separator nobody needs to find again: with no name it stays out of the lookup by name and
// index. It can be hidden together with the rows it sets off, as the one before the hidden
// "SaveWavM_Mnu" is.
MenuEntry Separator(const char* parent, bool visible = true) {
  return Item(parent, "", kSingle, "-", visible);
}

// Row order is the order on screen, and a menu's row must come before the rows placed in it. Names
// and indexes are keys for the handlers, so captions can change freely but keys cannot, except
// that a caption of "-" or a leading "[" changes what Build makes of the row. Some indexes carry
// the value itself: "PlayTimeGrp_Vol_Mnu" 40 is 40%, and the pan values of "PlayTimeGrp_Side_Mnu"
// are shifted by 200, so -70 is 130 and 100 is 300.
std::vector<MenuEntry> BuildTable() {
  return {
      Top("File_Mnu", "&File"),
      Item("File_Mnu", "New_Mnu", kSingle, "&New"),
      Item("File_Mnu", "Open_Mnu", 1, "&Open"),
      Item("File_Mnu", "Open_Mnu", 2, "&Merge"),
      Item("File_Mnu", "Close_Mnu", kSingle, "&Close"),
      Separator("File_Mnu"),
      Item("File_Mnu", "Save_as_Mnu", 0, "&Save"),
      Item("File_Mnu", "Save_as_Mnu", 1, "Save &As..."),
      Item("File_Mnu", "Save_as_Mnu", 2, "Save As &Wav..."),
      Separator("File_Mnu", false),
      Sub("File_Mnu", "SaveWavM_Mnu", "&Save Output Wave", false),
      Item("SaveWavM_Mnu", "SaveWav_Mnu", 1, "Last Played"),
      Item("SaveWavM_Mnu", "SaveWav_Mnu", 2, "Selected"),
      Item("SaveWavM_Mnu", "SaveWav_Mnu", 3, "Total"),
      Separator("File_Mnu"),
      Item("File_Mnu", "SongInfoMnu", kSingle, "Song Information"),
      Sub("File_Mnu", "FileRecentMnu", "Open Recent File"),
      Item("FileRecentMnu", "FileLastFilesMnu", 0, "None"),
      Separator("File_Mnu"),
      Item("File_Mnu", "Exit_Mnu", kSingle, "&Exit"),

      Top("Edit_Mnu", "&Track"),
      Item("Edit_Mnu", "EditAddTrack_Mnu", 0, "Add Step Cycle Track"),
      Item("Edit_Mnu", "EditAddTrack_Mnu", 1, "Add Bar Cycle Track"),
      Item("Edit_Mnu", "EditAddTrack_Mnu", 2, "Add Single File / Voice Track"),
      Item("Edit_Mnu", "EditEditTrack_Mnu", kSingle, "Edit Current Track"),
      Separator("Edit_Mnu"),
      Sub("Edit_Mnu", "EditCopyM_Mnu", "Copy"),
      Item("EditCopyM_Mnu", "EditCopy_Mnu", 1, "Track"),
      Item("EditCopyM_Mnu", "EditCopy_Mnu", 2, "Music Cycle"),
      Item("EditCopyM_Mnu", "EditCopy_Mnu", 3, "Track Play Position"),
      Sub("Edit_Mnu", "EditPasteM_Mnu", "Paste"),
      Item("EditPasteM_Mnu", "EditPaste_Mnu", 1, "Track"),
      Item("EditPasteM_Mnu", "EditPaste_Mnu", 2, "Music Cycle"),
      Item("EditPasteM_Mnu", "EditPaste_Mnu", 3, "Track Play Position"),
      Separator("Edit_Mnu"),
      Item("Edit_Mnu", "EditDeleteTrack_Mnu", kSingle, "DeleteTrack"),
      Separator("Edit_Mnu", false),
      Item("Edit_Mnu", "EditAddPattern_Mnu", kSingle, "Add Pattern", false),
      Item("Edit_Mnu", "EditDeletePattern_Mnu", kSingle, "Delete Pattern", false),
      Separator("Edit_Mnu"),
      Item("Edit_Mnu", "EditSelect_Mnu", 0, "Select All"),
      Item("Edit_Mnu", "EditSelect_Mnu", 1, "Select None"),

      Top("Window_Mnu", "&View"),
      Item("Window_Mnu", "ViewZoom_Mnu", 0, "Zoom In"),
      Item("Window_Mnu", "ViewZoom_Mnu", 1, "Zoom Out"),
      Separator("Window_Mnu"),
      Item("Window_Mnu", "ViewSelect_Mnu", 0, "Select All"),
      Item("Window_Mnu", "ViewSelect_Mnu", 1, "Select None"),
      Separator("Window_Mnu"),
      Item("Window_Mnu", "ViewInstListMnu", kSingle, "Instrument List"),

      Top("ToolMnu", "Tool"),
      Item("ToolMnu", "SongTimeMnu", kSingle, "Song Timing"),
      Item("ToolMnu", "OptionMnu", kSingle, "Options"),

      Top("Help_Mother_Mnu", "&Help"),
      Item("Help_Mother_Mnu", "Help_Mnu", 1, "Tutorials"),
      Item("Help_Mother_Mnu", "Help_Mnu", 2, "Help Topics"),
      Item("Help_Mother_Mnu", "Help_Mnu", 4, "Shortcut Keys"),
      Item("Help_Mother_Mnu", "Help_Mnu", 8, "-"),
      Item("Help_Mother_Mnu", "Help_Mnu", 12, "Check Program update"),
      Item("Help_Mother_Mnu", "Help_Mnu", 13, "Go to Quillavant Website"),
      Item("Help_Mother_Mnu", "Help_Mnu", 20, "-"),
      Item("Help_Mother_Mnu", "Help_Mnu", 21, "End User License Agreement"),
      Item("Help_Mother_Mnu", "Help_Mnu", 22, "View Readme File"),
      Item("Help_Mother_Mnu", "Help_Mnu", 23, "-"),
      Item("Help_Mother_Mnu", "Help_Mnu", 24, "About Songloom"),

      Top("PopUpMenus_Mnu", "PopUp Menus"),
      Sub("PopUpMenus_Mnu", "Tune_Effect_Mnu", "Effects"),
      Sub("Tune_Effect_Mnu", "Tune_EffectAddMother_Mnu", "Add"),
      Item("Tune_EffectAddMother_Mnu", "Tune_EffectAdd_Mnu", 1, "Volume && Pan"),
      Item("Tune_EffectAddMother_Mnu", "Tune_EffectAdd_Mnu", 2, "Equalizer"),
      Item("Tune_EffectAddMother_Mnu", "Tune_EffectAdd_Mnu", 3, "Echo"),
      Item("Tune_EffectAddMother_Mnu", "Tune_EffectAdd_Mnu", 4, "Wave On Wave"),
      Item("Tune_EffectAddMother_Mnu", "Tune_EffectAdd_Mnu", 5, "Reverse"),
      Item("Tune_EffectAddMother_Mnu", "Tune_EffectAdd_Mnu", 99, "-"),
      Item("Tune_EffectAddMother_Mnu", "Tune_EffectAdd_Mnu", 100, "Clone"),
      Item("Tune_Effect_Mnu", "Tune_EffectDelete_Mnu", kSingle, "Delete"),
      Sub("Tune_Effect_Mnu", "Tune_EffectMoveMother_Mnu", "Move"),
      Item("Tune_EffectMoveMother_Mnu", "Tune_EffectMove_Mnu", 1, "Up"),
      Item("Tune_EffectMoveMother_Mnu", "Tune_EffectMove_Mnu", 2, "Down"),
      Item("Tune_EffectMoveMother_Mnu", "Tune_EffectMove_Mnu", 3, "Top"),
      Item("Tune_EffectMoveMother_Mnu", "Tune_EffectMove_Mnu", 4, "Bottom"),

      Sub("PopUpMenus_Mnu", "Tune_Mnu", "Tune"),
      Item("Tune_Mnu", "TuneAdd_Mnu", 1, "Add"),
      Item("Tune_Mnu", "TuneAdd_Mnu", 2, "Clone"),
      Sub("Tune_Mnu", "Tune_MoveMother_Mnu", "Move"),
      Item("Tune_MoveMother_Mnu", "TuneMove_Mnu", 1, "Up"),
      Item("Tune_MoveMother_Mnu", "TuneMove_Mnu", 2, "Down"),
      Item("Tune_Mnu", "TuneDelete_Mnu", kSingle, "Delete"),

      Sub("PopUpMenus_Mnu", "TuneBlock_Mnu", "Tune Block"),
      Item("TuneBlock_Mnu", "TuneBlockPlay_Mnu", kSingle, "Play"),
      Separator("TuneBlock_Mnu"),
      Item("TuneBlock_Mnu", "TuneBlockSource_Mnu", kSingle, "Source"),
      Item("TuneBlock_Mnu", "TuneBlockPitch_Mnu", kSingle, "Pitch"),
      Item("TuneBlock_Mnu", "TuneBlockVolume_Mnu", kSingle, "Volume"),
      Item("TuneBlock_Mnu", "TuneBlockPan_Mnu", kSingle, "Pan"),
      Separator("TuneBlock_Mnu"),
      Item("TuneBlock_Mnu", "TuneBlockDelete_Mnu", kSingle, "Delete"),

      Sub("PopUpMenus_Mnu", "MusCycleList_Mnu", "MusCycleList(P)"),
      Item("MusCycleList_Mnu", "MusCycleList_Name_Mnu", kSingle, "[Track Menu:]"),
      Separator("MusCycleList_Mnu"),
      Item("MusCycleList_Mnu", "MusCycleList_PlayRange_Mnu", kSingle, "Play (Range)"),
      Item("MusCycleList_Mnu", "MusCycleList_Add_Mnu", kSingle, "Add"),
      Item("MusCycleList_Mnu", "MusCycleList_Delete_Mnu", kSingle, "Delete"),

      Sub("PopUpMenus_Mnu", "PlayTimeGrp_Mnu", "Sequencer Play Posi"),
      Item("PlayTimeGrp_Mnu", "PlayTimeGrpName_Mnu", kSingle, "[Play Position menu]"),
      Separator("PlayTimeGrp_Mnu"),
      Item("PlayTimeGrp_Mnu", "PlayTimeGrp_Add_Mnu", kSingle, "Add"),
      Item("PlayTimeGrp_Mnu", "PlayTimeGrp_Delete_Mnu", kSingle, "Delete"),
      Sub("PlayTimeGrp_Mnu", "PlayTimeGrp_VolMother_Mnu", "Volume"),
      Item("PlayTimeGrp_VolMother_Mnu", "PlayTimeGrp_Vol_Mnu", 0, "Enter"),
      Item("PlayTimeGrp_VolMother_Mnu", "PlayTimeGrp_Vol_Mnu", 10, "10 %"),
      Item("PlayTimeGrp_VolMother_Mnu", "PlayTimeGrp_Vol_Mnu", 20, "20%"),
      Item("PlayTimeGrp_VolMother_Mnu", "PlayTimeGrp_Vol_Mnu", 30, "30%"),
      Item("PlayTimeGrp_VolMother_Mnu", "PlayTimeGrp_Vol_Mnu", 40, "40%"),
      Item("PlayTimeGrp_VolMother_Mnu", "PlayTimeGrp_Vol_Mnu", 60, "60%"),
      Item("PlayTimeGrp_VolMother_Mnu", "PlayTimeGrp_Vol_Mnu", 80, "80%"),
      Item("PlayTimeGrp_VolMother_Mnu", "PlayTimeGrp_Vol_Mnu", 100, "100%"),
      Sub("PlayTimeGrp_Mnu", "PlayTimeGrp_SideMother_Mnu", "Pan (Channel Side)"),
      Item("PlayTimeGrp_SideMother_Mnu", "PlayTimeGrp_Side_Mnu", 0, "Enter"),
      Item("PlayTimeGrp_SideMother_Mnu", "PlayTimeGrp_Side_Mnu", 3, "-"),
      Item("PlayTimeGrp_SideMother_Mnu", "PlayTimeGrp_Side_Mnu", 100, " -100 (Left)"),
      Item("PlayTimeGrp_SideMother_Mnu", "PlayTimeGrp_Side_Mnu", 130, " -70"),
      Item("PlayTimeGrp_SideMother_Mnu", "PlayTimeGrp_Side_Mnu", 150, " -50"),
      Item("PlayTimeGrp_SideMother_Mnu", "PlayTimeGrp_Side_Mnu", 170, " -30"),
      Item("PlayTimeGrp_SideMother_Mnu", "PlayTimeGrp_Side_Mnu", 200, "  0 (Middle)"),
      Item("PlayTimeGrp_SideMother_Mnu", "PlayTimeGrp_Side_Mnu", 230, "  30"),
      Item("PlayTimeGrp_SideMother_Mnu", "PlayTimeGrp_Side_Mnu", 250, "  50"),
      Item("PlayTimeGrp_SideMother_Mnu", "PlayTimeGrp_Side_Mnu", 270, "  70"),
      Item("PlayTimeGrp_SideMother_Mnu", "PlayTimeGrp_Side_Mnu", 300, " 100 (Right)"),
      Item("PlayTimeGrp_Mnu", "PlayTimeGrp_Delay_Mnu", kSingle, "Delay Ticks (Position)"),

      Sub("PopUpMenus_Mnu", "PlayTimeEdit_Mnu", "Sequencer SelectPic(P)"),
      Item("PlayTimeEdit_Mnu", "PlayTimeEditName_Mnu", kSingle, "[Play Time Edit Menu:]"),
      Item("PlayTimeEdit_Mnu", "PlayTimeEdit2_Mnu", 11, "Default Volume"),
      Item("PlayTimeEdit_Mnu", "PlayTimeEdit2_Mnu", 12, "Default Side"),
      Item("PlayTimeEdit_Mnu", "PlayTimeEdit2_Mnu", 20, "-"),
      Item("PlayTimeEdit_Mnu", "PlayTimeEdit2_Mnu", 24, "Fill Up Add"),
      Item("PlayTimeEdit_Mnu", "PlayTimeEdit2_Mnu", 25, "Fill Up New/Overwrite"),
      Item("PlayTimeEdit_Mnu", "PlayTimeEdit2_Mnu", 30, "-"),
      Item("PlayTimeEdit_Mnu", "PlayTimeEdit2_Mnu", 32, "Copy Selected Range"),
      Item("PlayTimeEdit_Mnu", "PlayTimeEdit2_Mnu", 36, "Paste Add"),
      Item("PlayTimeEdit_Mnu", "PlayTimeEdit2_Mnu", 38, "Clear"),
      Item("PlayTimeEdit_Mnu", "PlayTimeEdit2_Mnu", 40, "-"),
      Item("PlayTimeEdit_Mnu", "PlayTimeEdit2_Mnu", 42, "Move <-->"),
      Item("PlayTimeEdit_Mnu", "PlayTimeEdit2_Mnu", 43, "Move Copy <-->"),
      Item("PlayTimeEdit_Mnu", "PlayTimeEdit2_Mnu", 50, "-"),
      Item("PlayTimeEdit_Mnu", "PlayTimeEdit2_Mnu", 53, "Reverse Position"),
      Item("PlayTimeEdit_Mnu", "PlayTimeEdit2_Mnu", 54, "Invert Side"),
  };
}

// The bracketed first entries of the pop-up menus are headings, not commands.
bool IsHeading(const MenuEntry& entry) {
  // Only the first character counts, so a command whose caption began with a bracket would come
  // out disabled as well.
  return entry.Caption[0] == '[';
}

}  // namespace

const std::vector<MenuEntry>& MenuTable() {
  // Built at the first call and kept until the program ends, so callers may hold on to the
  // reference and to its rows.
  static const std::vector<MenuEntry> table = BuildTable();
  return table;
}

// Makes the Qt menus in one pass over the table, filling the lookups that Item and Menu use.
// Handlers can be connected only after it has run, because until then both lookups return nullptr.
void MenuTree::Build(QMenuBar* bar, QWidget* owner) {
  for (const MenuEntry& entry : MenuTable()) {
    // A parent name that is not yet in menus_ makes at() throw, so a misspelt or misplaced row
    // stops the build instead of landing in the wrong menu. Only submenu rows may have no parent:
    // the other two branches below use the pointer unchecked.
    QMenu* parent = entry.Parent[0] ? menus_.at(entry.Parent) : nullptr;
    // "&&" shows one "&" in a Qt caption too.
    const QString caption = QString::fromUtf8(entry.Caption);
    QAction* action = nullptr;
    if (entry.Submenu) {
      // The owner must be given here, since addMenu does not take ownership of a menu passed to
      // it. Qt then deletes the menu together with the owner window.
      auto* menu = new QMenu(caption, owner);
      menu->setObjectName(entry.Name);
      // Recorded at once, so that the following rows can name this menu as their parent.
      menus_[entry.Name] = menu;
      // For a submenu the action is the entry that opens it, so the name, data and visibility set
      // below apply to that entry. Hiding it puts the whole submenu out of reach, though its own
      // rows keep their visible flag, as under "SaveWavM_Mnu".
      action = parent ? parent->addMenu(menu) : bar->addMenu(menu);
    } else if (caption == "-") {
      // The caption decides, not the helper that made the row: "Help_Mnu" 8 becomes a separator
      // too, but one that Item can still find by its name and index.
      action = parent->addSeparator();
    } else {
      action = parent->addAction(caption);
      // Headings stay readable but disabled, so choosing one triggers nothing.
      action->setEnabled(!IsHeading(entry));
    }
    action->setObjectName(entry.Name);
    // Lets code that walks a menu's actions learn which row each came from, as WireHelpMenu does
    // when it passes the number on to Help_Mnu_Click.
    action->setData(entry.Index);
    action->setVisible(entry.Visible);
    // Unnamed separators all have the same empty name and index -1, so they would overwrite one
    // another here. Named rows need a unique pair of name and index for the same reason: a
    // repeated pair would leave only the later action to be found. Submenu entries are stored as
    // well, under index -1.
    if (entry.Name[0]) actions_[{entry.Name, entry.Index}] = action;
    // Takes every row, unnamed separators included, so after one build into an empty list the
    // positions match those in MenuTable.
    items_.push_back(action);
  }
}

// Finds an action by the exact pair; "Open_Mnu" with -1 gives nullptr because its rows are
// numbered 1 and 2. WireFileMenu passes the result straight to connect, so its names and indexes
// must agree with the table.
QAction* MenuTree::Item(const std::string& Name, int16_t Index) const {
  // Uses find, not the bracket operator, so a miss adds no empty entry and the method can stay
  // const.
  const auto found = actions_.find({Name, Index});
  return found == actions_.end() ? nullptr : found->second;
}

// Knows only the rows that are menus: "File_Mnu" is found, while a command such as "New_Mnu" gives
// nullptr here and has to be asked for through Item. The menu still belongs to the owner given to
// Build, so callers must not delete it.
QMenu* MenuTree::Menu(const std::string& Name) const {
  const auto found = menus_.find(Name);
  return found == menus_.end() ? nullptr : found->second;
}

}  // namespace songloom
