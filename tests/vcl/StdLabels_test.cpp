#include "vcl/StdLabels.h"

#include <gtest/gtest.h>

#include "ControlTesting.h"

namespace {

using namespace vcl;

class StdLabels : public ::testing::Test, public ctltest::ControlFixture {};

TEST_F(StdLabels, ALabelSizesItselfToItsCaption) {
  auto* Label = new TLabel(Form.get());
  Label->SetParent(Form.get());
  struct TCase {
    const char* Caption;
    int Width;
  };
  // 6 pixels a character with the default font; "&" marks the accelerator.
  for (TCase Case :
       {TCase{"Amount", 36}, TCase{"&Amount", 36}, TCase{"Fish && Chips", 72}, TCase{"", 0}}) {
    Label->SetCaption(Case.Caption);
    EXPECT_EQ(Label->Width(), Case.Width) << Case.Caption;
    EXPECT_EQ(Label->Height(), 13);
  }
  Label->Font()->SetHeight(-21);
  Label->SetCaption("ab");
  EXPECT_EQ(Label->Width(), 22);
  Label->SetAutoSize(false);
  Label->SetCaption("much longer");
  EXPECT_EQ(Label->Width(), 22);
}

TEST_F(StdLabels, AlignmentIsAStyleOfTheWindowAndFocusControlIsForgotten) {
  auto* Label = new TLabel(Form.get());
  Label->SetParent(Form.get());
  Form->Show();
  EXPECT_EQ(HeadlessPeer(*Label)->Params().WindowClass, "STATIC");
  Label->SetAlignment(taRightJustify);
  EXPECT_EQ(HeadlessPeer(*Label)->Params().Style & 3u, SS_RIGHT);
  Label->SetFocusControl(C);
  delete C;
  C = nullptr;
  EXPECT_EQ(Label->FocusControl(), nullptr);
}

}  // namespace
