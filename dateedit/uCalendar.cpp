#include "dateedit/uCalendar.h"

#include "package/Module.h"
#include "vcl/Resources.h"
#include "vcl/Streaming.h"

namespace zel {

VCL_REGISTER_CLASS(TfrmCalendar, [](auto& C) {
  C.PublishInherited();
  C.Method("FormKeyDown", &TfrmCalendar::FormKeyDown);
  C.Method("FormDeactivate", &TfrmCalendar::FormDeactivate);
})

namespace {

// A component of the layout that the form's code relies on.
template <class T>
T* Part(vcl::TComponent& Form, const char* Name) {
  auto* Found = dynamic_cast<T*>(Form.FindComponent(Name));
  if (!Found)
    throw vcl::EReadError(std::string("The layout TFRMCALENDAR has no ") + Name + ": " +
                          T::ClassInfoStatic().ClassName());
  return Found;
}

}  // namespace

TfrmCalendar::TfrmCalendar(vcl::TComponent* AOwner) : vcl::TForm(AOwner) {
  vcl::ReadComponentTextInto(vcl::ResourceData(HInstance(), "TFRMCALENDAR"), *this);
  FPanel1 = Part<vcl::TPanel>(*this, "Panel1");
  FCalendar = Part<vcl::TMonthCalendar>(*this, "Calendar");
}

void TfrmCalendar::FormKeyDown(vcl::TObject*, vcl::Word& Key, vcl::TShiftState Shift) {
  if (Key == vcl::VK_F4 && Shift.Contains(vcl::ssAlt))
    Key = 0;
  else if (Key == vcl::VK_ESCAPE)
    Close();
}

void TfrmCalendar::FormDeactivate(vcl::TObject*) { Close(); }

}  // namespace zel
