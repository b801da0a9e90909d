// Which window system the runner shows the form on, and how it hears of what the window
// system does by itself (beeps, message boxes).
#pragma once

#include <functional>
#include <string>

namespace zel::run {

// Makes the chosen window system the current one: the in-memory one when Headless is asked
// for or there is no display. Report receives "beep" and "message: TEXT" as they happen.
void SelectWindowSystem(bool Headless, std::function<void(const std::string& Line)> Report);

}  // namespace zel::run
