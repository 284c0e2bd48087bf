// The children's modal message boxes, and the layout the box windows give themselves.
#pragma once

#include <cstdint>
#include <string>

namespace totloom {

// The children's program title, shown in captions whose title is empty.
inline constexpr char kProgramTitle[] = "Totloom";

// A one-button box with the message and, when not empty, a note on a second line.
void ShowMessage(const std::string& message, const std::string& note, const std::string& title);
// 1 for Yes; 0 for No or a box closed by its frame.
int32_t AskYesNo(const std::string& question, const std::string& note, const std::string& title);
// The text in the box after OK; empty after Cancel or a closed box.
std::string AskText(const std::string& default_text, const std::string& prompt,
                    const std::string& note, const std::string& title);

// A box's caption: a blank, then the title or, when it is empty, the program's title.
std::string BoxCaption(const std::string& title);

// Where a message or question box puts its buttons, in pixels of its client area.
struct MessageBoxLayout {
  double TextWidth = 0;         // w: the wider label, raised to the box's least width
  double FirstButtonLeft = 0;   // OK, or Yes
  double SecondButtonLeft = 0;  // No (question boxes only)
  int32_t BoxWidthTwips = 0;    // at least 4000
};
enum class MessageBoxKind { Message, Question };
// label widths as measured after the captions are set (0 for a missing second label); the
// first label's left edge; the button widths (second: No); twips per pixel of the screen.
MessageBoxLayout LayOutMessageBox(MessageBoxKind kind, double first_label_width,
                                  double second_label_width, double label_left,
                                  double first_button_width, double second_button_width,
                                  int32_t twips_per_pixel);

// The input box: its inner height, the text box's top and the buttons' top, in pixels, by
// whether the note is blank.
struct InputBoxLayout {
  int32_t Height = 0;
  int32_t TextTop = 0;
  int32_t ButtonsTop = 0;
};
InputBoxLayout LayOutInputBox(const std::string& note);

}  // namespace totloom
