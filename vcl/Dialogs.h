// Message boxes and the system beep, from the current window system.
#pragma once

#include <string>

namespace vcl {

// A modal box with Text and an OK button.
void ShowMessage(const std::string& Text);
// The system's alert sound.
void Beep();

}  // namespace vcl
