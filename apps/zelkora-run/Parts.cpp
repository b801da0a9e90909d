#include "apps/zelkora-run/Parts.h"

#include "dateedit/DateEdit.h"
#include "vcl/TypInfo.h"

namespace zel::run {

vcl::TComponent* FindPart(vcl::TComponent& Whole, const std::string& Name) {
  if (auto* DateEdit = dynamic_cast<TZelDateEdit*>(&Whole)) {
    if (vcl::SameText(Name, "Button")) return DateEdit->Button();
    if (vcl::SameText(Name, "Popup")) return DateEdit->CalendarForm();
  }
  return Whole.FindComponent(Name);
}

}  // namespace zel::run
