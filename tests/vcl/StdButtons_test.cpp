#include "vcl/StdButtons.h"

#include <gtest/gtest.h>

#include "ControlTesting.h"

namespace {

using namespace vcl;

class StdButtons : public ::testing::Test, public ctltest::ControlFixture {};

TEST_F(StdButtons, AButtonTakesTheFocusWhenClickedAndClicksOnSpace) {
  auto* Button = new TButton(Form.get());
  Button->SetParent(Form.get());
  int Clicks = 0;
  Button->SetOnClick([&](TObject*) { ++Clicks; });
  Form->Show();
  Button->HandleMouseClick(5, 5);
  EXPECT_TRUE(Button->Focused());
  Button->HandleKeyStroke(VK_SPACE, {}, ' ');
  Button->HandleKeyStroke('A', {}, 'a');
  EXPECT_EQ(Clicks, 2);
  EXPECT_EQ(HeadlessPeer(*Button)->Params().WindowClass, "BUTTON");
  EXPECT_EQ(HeadlessPeer(*Button)->Params().Style & BS_DEFPUSHBUTTON, BS_PUSHBUTTON);
  Button->SetDefault(true);
  EXPECT_EQ(HeadlessPeer(*Button)->Params().Style & BS_DEFPUSHBUTTON, BS_DEFPUSHBUTTON);
  EXPECT_TRUE(Button->Focused());
}

}  // namespace
