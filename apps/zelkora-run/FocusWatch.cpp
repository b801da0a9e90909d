#include "apps/zelkora-run/FocusWatch.h"

#include "vcl/Forms.h"

namespace zel::run {

namespace {

// How lines name a control: its name, or its class in parentheses when it has none.
std::string ControlName(const vcl::TComponent& Control) {
  return Control.Name().empty() ? "(" + Control.ClassName() + ")" : Control.Name();
}

}  // namespace

TFocusWatch::TFocusWatch(TRunLog& Log) {
  vcl::Screen()->SetOnActiveControlChange([this, &Log](vcl::TObject*) {
    const vcl::TWinControl* Now = vcl::Screen()->ActiveControl();
    if (!Now || Now == FLast) return;
    FLast = Now;
    Log.Focus(ControlName(*Now));
  });
}

TFocusWatch::~TFocusWatch() { vcl::Screen()->SetOnActiveControlChange({}); }

}  // namespace zel::run
