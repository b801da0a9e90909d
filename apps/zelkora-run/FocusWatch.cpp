#include "apps/zelkora-run/FocusWatch.h"

#include "vcl/Forms.h"

namespace zel::run {

void TFocusWatch::Look() {
  const vcl::TWinControl* Now = vcl::Screen()->ActiveControl();
  if (Now == FLast) return;
  FLast = Now;
  if (Now) FLog.Focus(ControlName(*Now));
}

std::string ControlName(const vcl::TComponent& Control) {
  return Control.Name().empty() ? "(" + Control.ClassName() + ")" : Control.Name();
}

}  // namespace zel::run
