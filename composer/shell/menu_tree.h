// The main window's menu tree, from one table: names, captions with "&" access keys, control-array
// indexes (kept as each action's data), separators and hidden items.
#pragma once

#include <QString>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace songloom {

// One row: an item, a submenu (Submenu) or a separator (Caption "-"). Parent names the menu it
// is in ("" for the menu bar). Index is the item's control-array index, -1 for a single item.
struct MenuEntry {
  const char* Parent;
  const char* Name;
  int16_t Index;
  const char* Caption;
  bool Visible;
  bool Submenu;
};

// Every item of the menu bar and of the pop-up menus, in order.
const std::vector<MenuEntry>& MenuTable();

// The built menus, found by name (and index for control arrays).
class MenuTree {
 public:
  // Builds the table into the bar; submenus and actions belong to owner.
  void Build(QMenuBar* bar, QWidget* owner);

  // The item Name(Index), or Name for a single item; nullptr when there is none.
  QAction* Item(const std::string& Name, int16_t Index = -1) const;
  // The submenu Name; nullptr when there is none.
  QMenu* Menu(const std::string& Name) const;
  // Every item, in table order (separators included).
  const std::vector<QAction*>& Items() const { return items_; }

 private:
  std::map<std::string, QMenu*> menus_;
  std::map<std::pair<std::string, int16_t>, QAction*> actions_;
  std::vector<QAction*> items_;
};

}  // namespace songloom
