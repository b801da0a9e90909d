// A one-file program built with pkg-config alone: it reads a form of the package's classes
// from a text and prints what its digit edit shows.
#include <iostream>

#include "vcl/Forms.h"
#include "vcl/Streaming.h"

int main() {
  vcl::Application()->Initialize();
  auto Root = vcl::ReadComponentText(
      "object Form1: TForm\n"
      "  object edName: TZelStringEdit\n"  // takes the focus: the amount shows its display form
      "  end\n"
      "  object edAmount: TZelDigitEdit\n"
      "    DigitFormat = ZelDigit\n"
      "    Value = 1234.5\n"
      "  end\n"
      "end\n");
  auto& Form = dynamic_cast<vcl::TForm&>(*Root);
  Form.Show();
  std::cout << "edAmount shows '"
            << dynamic_cast<vcl::TControl&>(*Form.FindComponent("edAmount")).Text() << "'\n";
}
