// An application of its own on Zelkora: the order form, in a real window where there is a
// display. It names nothing of the package: the form file does, so the package must be
// linked in by what the program links, not by what it calls.
//
// With --check it types into the form instead, as a clerk would, prints what the edits
// hold and exits.
#include <iostream>
#include <string>

#include "vcl/Forms.h"
#include "vcl/Streaming.h"
#include "vcl/widgetset/WidgetSet.h"

class TOrderForm : public vcl::TForm {
  VCL_CLASS(TOrderForm, vcl::TForm)

 public:
  using TForm::TForm;
};
VCL_REGISTER_CLASS(TOrderForm)

namespace {

void Type(const std::string& Keys) {
  vcl::TWinControl* Focused = vcl::Screen()->ActiveControl();
  for (char C : Keys) {
    if (C == '\t')
      Focused->HandleKeyStroke(vcl::VK_TAB, {}, '\t');
    else
      Focused->HandleKeyStroke(0, {}, C);
    Focused = vcl::Screen()->ActiveControl();
  }
}

// What an edit shows, and a published property in text form syntax.
void Print(vcl::TComponent& Form, const std::string& Name, const std::string& Property = {}) {
  auto& Edit = dynamic_cast<vcl::TControl&>(*Form.FindComponent(Name));
  if (Property.empty())
    std::cout << Name << " shows '" << Edit.Text() << "'\n";
  else
    std::cout << Name << "." << Property << " = "
              << vcl::PropValueToText(Edit, *vcl::GetPropInfo(Edit, Property)) << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  vcl::Application()->Initialize();
  vcl::Application()->SetTitle("Orders");
  TOrderForm* OrderForm;
  vcl::Application()->CreateForm(OrderForm);  // OrderForm.dfm beside the program
  if (argc < 2 || std::string(argv[1]) != "--check") {
    vcl::Application()->Run();
    return 0;
  }
  vcl::WidgetSet().SetListener([](const std::string& Line) { std::cout << Line << "\n"; });
  OrderForm->Show();
  Type("Ann Lee\t-1234.5x\t20240230\t");  // the x is refused; 30 February is not a date
  Print(*OrderForm, "edCustomer");
  Print(*OrderForm, "edAmount", "Value");
  Print(*OrderForm, "edAmount");
  Print(*OrderForm, "edOrdered");
  std::cout << "focus: " << vcl::Screen()->ActiveControl()->Name() << "\n";
  return 0;
}
