/*
 * Hands each message box and the beep straight to the current window system's WidgetSet, keeping
 * no state.
 */
#include "vcl/Dialogs.h"

#include "vcl/widgetset/WidgetSet.h"

namespace vcl {

void ShowMessage(const std::string& Text) { WidgetSet().ShowMessage(Text); }
bool ConfirmMessage(const std::string& Text) { return WidgetSet().Confirm(Text); }
void ShowErrorMessage(const std::string& Text) { WidgetSet().ShowErrorMessage(Text); }
void Beep() { WidgetSet().Beep(); }

}  // namespace vcl
