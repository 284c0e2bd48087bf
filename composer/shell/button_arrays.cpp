// Building a control array of picture buttons from its designs.
#include "composer/shell/button_arrays.h"

#include <string>

#include "composer/shell/shell_routines.h"

namespace songloom {

// Turns a table of designs into live buttons: each is created, placed by its slot, wired to the
// callbacks and stored under its index, and the whole set is registered once at the end. The
// buttons span must reach past the highest index.
std::vector<PictureButton*> BuildButtonArray(const char* array_name,
                                             std::span<const ButtonDesign> designs,
                                             std::span<PictureButton*> buttons, QWidget* parent,
                                             QPoint origin,
                                             const std::function<void(int16_t)>& click) {
  std::vector<PictureButton*> made;
  for (const ButtonDesign& design : designs) {
    const std::string key = array_name + std::to_string(design.Index);
    auto* button = new PictureButton(array_name, design.Index, ButtonDesignPicture(key),
                                     design.ToolTip, parent);
    // With origin x 10 and width 24, slot 3 lands at 10 + 3 * 26 = 88.
    button->move(origin.x() + design.Slot * (button->width() + 2), origin.y());
    // Captures copies, because the handler outlives this call.
    button->OnClick([click, index = design.Index] { click(index); });
    if (design.Tip) button->OnMouseMove([tip = design.Tip] { StatusBar_ShowTip(tip); });
    buttons[design.Index] = button;
    made.push_back(button);
  }
  RegisterButtonArray(made);
  return made;
}

}  // namespace songloom
