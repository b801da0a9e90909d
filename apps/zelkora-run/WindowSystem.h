// Which window system the runner shows the form on, and how it hears of what the window
// system does by itself (beeps, message boxes).
#pragma once

#include <functional>
#include <string>

namespace zel::run {

// Makes the chosen window system the current one, as applications choose it
// (CreateWidgetSet): the in-memory one when Headless is asked for or there is no display.
// For a Screenshot without a display, Qt's offscreen platform draws the windows. Report
// receives "beep" and "message: TEXT" as they happen.
void SelectWindowSystem(bool Headless, bool Screenshot,
                        std::function<void(const std::string& Line)> Report);

}  // namespace zel::run
