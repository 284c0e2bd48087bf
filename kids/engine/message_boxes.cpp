// The children's message boxes through the dialogs view, or the message sink without one.
#include "kids/engine/message_boxes.h"

#include <algorithm>

#include "kids/engine/kids_views.h"
#include "platform/message_sink.h"
#include "platform/text.h"

namespace totloom {

// Sends messages, questions and text prompts to the installed dialogs view, and works out where
// the boxes place their parts. Without a view a message goes to the platform's sink, while a
// question gives 0 and a prompt gives empty text, just as a closed box would. The layout functions
// only calculate and touch no window.
std::string BoxCaption(const std::string& title) {
  return " " + (title.empty() ? std::string(kProgramTitle) : title);
}

void ShowMessage(const std::string& message, const std::string& note, const std::string& title) {
  if (DialogsView* dialogs = Dialogs()) {
    dialogs->ShowMessage(message, note, BoxCaption(title));
    return;
  }
  // The sink takes a single text, so the note is joined on as a second line; the title goes
  // without the blank that BoxCaption puts in front.
  platform::ShowMessage(note.empty() ? message : message + "\n" + note,
                        title.empty() ? kProgramTitle : title);
}

int32_t AskYesNo(const std::string& question, const std::string& note, const std::string& title) {
  DialogsView* dialogs = Dialogs();
  return dialogs != nullptr ? dialogs->AskYesNo(question, note, BoxCaption(title)) : 0;
}

std::string AskText(const std::string& default_text, const std::string& prompt,
                    const std::string& note, const std::string& title) {
  DialogsView* dialogs = Dialogs();
  return dialogs != nullptr ? dialogs->AskText(default_text, prompt, note, BoxCaption(title))
                            : std::string();
}

MessageBoxLayout LayOutMessageBox(MessageBoxKind kind, double first_label_width,
                                  double second_label_width, double label_left,
                                  double first_button_width, double second_button_width,
                                  int32_t twips_per_pixel) {
  MessageBoxLayout layout;
  const double least = kind == MessageBoxKind::Message ? 230 : 250;
  layout.TextWidth = std::max({first_label_width, second_label_width, least});
  // Buttons are centred on the text, not on the box. A message with label_left 10 and short labels
  // has TextWidth 230 and centre 125, so a button 80 wide starts at 85.
  const double centre = label_left + layout.TextWidth / 2;
  if (kind == MessageBoxKind::Message) {
    layout.FirstButtonLeft = centre - first_button_width / 2;
  } else {
    // The pair is centred as one block with a gap of 16: with label_left 10, TextWidth 250 and
    // buttons 80 wide, the centre is 135, the pair 176, and the buttons start at 47 and 143.
    const double pair = first_button_width + 16 + second_button_width;
    layout.FirstButtonLeft = centre - pair / 2;
    layout.SecondButtonLeft = layout.FirstButtonLeft + first_button_width + 16;
  }
  // The left margin is counted on both sides, plus 8 pixels. At 15 twips per pixel, label_left 10
  // and TextWidth 230 give 258 * 15 = 3870, which the next line raises to 4000.
  const double twips = (2 * label_left + layout.TextWidth + 8) * twips_per_pixel;
  layout.BoxWidthTwips = std::max(4000, static_cast<int32_t>(twips));
  return layout;
}

InputBoxLayout LayOutInputBox(const std::string& note) {
  // The box is 2265 twips high without a note and 2640 with one, its caption bar and border
  // included; inside, the buttons (33 pixels high) end 13 pixels above the bottom.
  constexpr int32_t kButtonHeight = 33;
  constexpr int32_t kBottomMargin = 13;
  const bool blank = Trim(note).empty();
  const int32_t buttons_top = blank ? 74 : 98;
  // The height follows from the buttons' top: 74 + 33 + 13 = 120 without a note, 98 + 33 + 13 =
  // 144 with one.
  return {.Height = buttons_top + kButtonHeight + kBottomMargin,
          .TextTop = blank ? 32 : 56,
          .ButtonsTop = buttons_top};
}

}  // namespace totloom
