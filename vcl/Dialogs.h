// Message boxes and the system beep, from the current window system.
#pragma once

#include <string>

namespace vcl {

// A modal box with Text and an OK button.
void ShowMessage(const std::string& Text);
// A modal box with Text and the buttons Yes and No; true when Yes was chosen.
bool ConfirmMessage(const std::string& Text);
// The same with the system's error icon.
void ShowErrorMessage(const std::string& Text);
// The system's alert sound.
void Beep();

}  // namespace vcl
