#include "vcl/CheckBoxes.h"

#include <gtest/gtest.h>

#include "ControlTesting.h"
#include "vcl/GroupBoxes.h"
#include "vcl/Streaming.h"

namespace {

using namespace vcl;

class CheckBoxes : public ::testing::Test, public ctltest::ControlFixture {};

// A click and Space step through the states, each change fires OnClick once, and the window
// is told the state.
TEST_F(CheckBoxes, ClicksAndSpaceStepThroughTheStates) {
  struct {
    bool AllowGrayed;
    std::vector<TCheckBoxState> Steps;
  } Cases[] = {
      {false, {cbChecked, cbUnchecked, cbChecked}},
      {true, {cbGrayed, cbChecked, cbUnchecked, cbGrayed}},
  };
  for (const auto& C : Cases) {
    auto* Box = new TCheckBox(Form.get());
    Box->SetParent(Form.get());
    Box->SetAllowGrayed(C.AllowGrayed);
    int Clicks = 0;
    Box->SetOnClick([&](TObject*) { ++Clicks; });
    Form->Show();
    Box->HandleMouseClick(3, 3);
    EXPECT_TRUE(Box->Focused());
    EXPECT_EQ(Box->State(), C.Steps[0]);
    for (size_t I = 1; I < C.Steps.size(); ++I) {
      Box->HandleKeyStroke(VK_SPACE, {}, ' ');
      EXPECT_EQ(Box->State(), C.Steps[I]) << C.AllowGrayed << " step " << I;
    }
    EXPECT_EQ(Clicks, static_cast<int>(C.Steps.size()));
    Box->SetState(Box->State());  // no change, no click
    EXPECT_EQ(Clicks, static_cast<int>(C.Steps.size()));
    EXPECT_EQ(HeadlessPeer(*Box)->Params().WindowClass, "CHECKBOX");
    EXPECT_EQ((HeadlessPeer(*Box)->Params().Style & BS_3STATE) != 0, C.AllowGrayed);
    delete Box;
  }
}

// Radio buttons with the same parent are one group; a group box starts another. A click
// checks (never unchecks), and only the checked one of a group is a tab stop.
TEST_F(CheckBoxes, RadioButtonsOfOneParentAreOneGroup) {
  auto* Group = new TGroupBox(Form.get());
  Group->SetParent(Form.get());
  auto Radio = [&](TWinControl* Parent) {
    auto* R = new TRadioButton(Form.get());
    R->SetParent(Parent);
    return R;
  };
  TRadioButton* R1 = Radio(Form.get());
  TRadioButton* R2 = Radio(Form.get());
  TRadioButton* G1 = Radio(Group);
  std::vector<TObject*> Clicked;
  for (TRadioButton* R : {R1, R2, G1}) R->SetOnClick([&](TObject* S) { Clicked.push_back(S); });
  Form->Show();
  G1->SetChecked(true);
  R1->HandleMouseClick(2, 2);
  R1->HandleMouseClick(2, 2);  // already checked: stays, no second click
  EXPECT_TRUE(R1->Checked());
  R2->HandleKeyStroke(VK_SPACE, {}, ' ');
  EXPECT_TRUE(R2->Checked());
  EXPECT_FALSE(R1->Checked());
  EXPECT_TRUE(G1->Checked());  // another group
  EXPECT_EQ(Clicked, (std::vector<TObject*>{G1, R1, R2}));
  EXPECT_FALSE(R1->TabStop());
  EXPECT_TRUE(R2->TabStop());
  EXPECT_EQ(HeadlessPeer(*Group)->Params().WindowClass, "GROUPBOX");
}

// The arrows move among the radio buttons of one parent, round them, checking each one
// reached and passing over a disabled one; the buttons of another parent are not reached.
TEST_F(CheckBoxes, ArrowsMoveAndCheckWithinTheGroup) {
  auto* Group = new TGroupBox(Form.get());
  Group->SetParent(Form.get());
  std::vector<TRadioButton*> R;
  for (TWinControl* Parent :
       {static_cast<TWinControl*>(Group), static_cast<TWinControl*>(Group),
        static_cast<TWinControl*>(Group), static_cast<TWinControl*>(Form.get())}) {
    R.push_back(new TRadioButton(Form.get()));
    R.back()->SetParent(Parent);
  }
  R[1]->SetEnabled(false);
  R[3]->SetChecked(true);
  int Clicks = 0;
  for (TRadioButton* B : R) B->SetOnClick([&](TObject*) { ++Clicks; });
  Form->Show();
  R[0]->SetFocus();
  struct {
    Word Key;
    int Focused;
  } Steps[] = {{VK_DOWN, 2}, {VK_RIGHT, 0}, {VK_UP, 2}, {VK_LEFT, 0}};
  for (const auto& S : Steps) {
    Form->ActiveControl()->HandleKeyStroke(S.Key, {}, 0);
    EXPECT_TRUE(R[S.Focused]->Focused()) << S.Key;
    EXPECT_TRUE(R[S.Focused]->Checked()) << S.Key;
    EXPECT_FALSE(R[2 - S.Focused]->Checked()) << S.Key;
  }
  EXPECT_EQ(Clicks, 4);
  EXPECT_TRUE(R[3]->Checked());  // another parent's
}

// Streamed as the class library writes them: only what differs from the defaults, a checked
// radio button with its tab stop; reading fires no OnClick.
TEST_F(CheckBoxes, StreamedWithTheirDefaults) {
  const std::string Text =
      "object F: TForm\n"
      "  object G: TGroupBox\n"
      "    Caption = 'Pay by'\n"
      "    object R1: TRadioButton\n"
      "      Caption = '&Cash'\n"
      "      Checked = True\n"
      "      TabStop = True\n"
      "    end\n"
      "    object R2: TRadioButton\n"
      "      Caption = 'C&ard'\n"
      "      Checked = True\n"
      "    end\n"
      "  end\n"
      "  object C: TCheckBox\n"
      "    Alignment = taLeftJustify\n"
      "    AllowGrayed = True\n"
      "    State = cbGrayed\n"
      "  end\n"
      "end\n";
  auto Root = ReadComponentText(Text);
  auto* C = dynamic_cast<TCheckBox*>(Root->FindComponent("C"));
  auto* R1 = dynamic_cast<TRadioButton*>(Root->FindComponent("R1"));
  auto* R2 = dynamic_cast<TRadioButton*>(Root->FindComponent("R2"));
  ASSERT_TRUE(C && R1 && R2);
  EXPECT_EQ(C->State(), cbGrayed);
  // What a form read says stands, as the class library reads it: both stay checked until a
  // user or the program picks one.
  EXPECT_TRUE(R1->Checked() && R2->Checked());
  const std::string Written = WriteComponentText(*Root);
  for (const char* Part : {"    object R1: TRadioButton\n      Left = 0\n      Top = 0\n"
                           "      Width = 113\n      Height = 17\n      Caption = '&Cash'\n"
                           "      Checked = True\n      TabOrder = 0\n      TabStop = True\n",
                           "    Alignment = taLeftJustify\n    AllowGrayed = True\n",
                           "    State = cbGrayed\n    TabOrder = 1\n  end\n"})
    EXPECT_NE(Written.find(Part), std::string::npos) << Part << "\nin\n" << Written;
  EXPECT_EQ(WriteComponentText(*ReadComponentText(Written)), Written);
}

}  // namespace
