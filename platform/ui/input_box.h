// The input box: a prompt, a title and a text box with a default text, OK and Cancel.
#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <string>

namespace platform::ui {

struct InputBoxRequest {
  std::string Prompt;
  std::string Title;  // empty: the application's display name
  std::string Default;
};

// The text in the box after OK; an empty text after Cancel or when the box is closed.
std::string InputBox(const InputBoxRequest& request, QWidget* parent = nullptr);

// Answers every input box instead of the user (tests): the answer, or std::nullopt for Cancel.
// An empty function returns to the real box.
using InputBoxAnswerer = std::function<std::optional<std::string>(const InputBoxRequest&)>;
void SetInputBoxAnswerer(InputBoxAnswerer answerer);

}  // namespace platform::ui
