#include "vcl/GroupBoxes.h"

#include <gtest/gtest.h>

#include <sstream>

#include "ControlTesting.h"
#include "KeyTesting.h"
#include "vcl/Streaming.h"

namespace {

using namespace vcl;

// A shown form with the probes and, after them in tab order, a radio group of 185 x 105 whose
// OnClick is counted.
class RadioGroups : public ::testing::Test, public ctltest::ControlFixture {
 public:
  TRadioGroup* Make(std::vector<std::string> Items, int Columns = 1) {
    auto* Group = new TRadioGroup(Form.get());
    Group->SetName("Group");
    Group->SetParent(Form.get());
    Group->SetBounds(0, 80, 185, 105);
    Group->SetCaption("Pay by");
    Group->SetColumns(Columns);
    Group->Items()->SetVector(Items);
    Group->SetOnClick([this](TObject*) { ++Clicks; });
    Form->Show();
    return Group;
  }
  int Clicks = 0;
};

// One button for each item, as many to a column as it takes, the rows sharing the height
// under the 13-pixel caption band and the columns the width inside 5-pixel margins.
TEST_F(RadioGroups, ButtonsAreLaidOutInColumns) {
  struct {
    int Count, Columns;
    std::vector<TRect> Bounds;
  } Cases[] = {
      {1, 1, {Bounds(8, 14, 175, 87)}},
      {3, 1, {Bounds(8, 14, 175, 29), Bounds(8, 43, 175, 29), Bounds(8, 72, 175, 29)}},
      {4,
       1,
       {Bounds(8, 15, 175, 21), Bounds(8, 36, 175, 21), Bounds(8, 57, 175, 21),
        Bounds(8, 78, 175, 21)}},
      {5,
       2,
       {Bounds(8, 14, 87, 29), Bounds(8, 43, 87, 29), Bounds(8, 72, 87, 29), Bounds(95, 14, 87, 29),
        Bounds(95, 43, 87, 29)}},
      {3, 3, {Bounds(8, 14, 58, 87), Bounds(66, 14, 58, 87), Bounds(124, 14, 58, 87)}},
  };
  for (const auto& C : Cases) {
    std::vector<std::string> Items;
    for (int I = 0; I < C.Count; ++I) Items.push_back("Item " + std::to_string(I));
    TRadioGroup* Group = Make(Items, C.Columns);
    for (int I = 0; I < C.Count; ++I) {
      EXPECT_EQ(Group->Buttons(I)->BoundsRect(), C.Bounds[I])
          << C.Count << "/" << C.Columns << " #" << I;
      EXPECT_EQ(Group->Buttons(I)->Caption(), Items[I]);
      EXPECT_EQ(HeadlessPeer(*Group->Buttons(I))->Params().WindowClass, "RADIOBUTTON");
    }
    delete Group;
  }
  TRadioGroup* Group = Make({"a", "b"});
  Group->SetHeight(65);
  EXPECT_EQ(Group->Buttons(1)->BoundsRect(), Bounds(8, 37, 175, 23));
}

// Tab enters the group at its checked button (at the first while none is); the arrows move
// round the group, checking as they go; every change of ItemIndex fires OnClick once.
TEST_F(RadioGroups, KeysMoveWithinTheGroup) {
  struct {
    int Start;
    const char* Keys;
    int ItemIndex;
    int Focused;
    int Clicks;
  } Cases[] = {
      {-1, "Tab", -1, 0, 0},         {-1, "Tab Space", 0, 0, 1},      {1, "Tab", 1, 1, 0},
      {1, "Tab Down", 2, 2, 1},      {1, "Tab Right Right", 0, 0, 2}, {0, "Tab Up", 2, 2, 1},
      {2, "Tab Left Left", 0, 0, 2}, {0, "Tab Tab", 0, -1, 0},
  };
  for (const auto& K : Cases) {
    TRadioGroup* Group = Make({"Cash", "Card", "Cheque"});
    Group->SetItemIndex(K.Start);
    Clicks = 0;
    C->SetFocus();
    TWinControl* Focus = C;
    std::istringstream Keys(K.Keys);
    for (std::string Key; Keys >> Key;) {
      ctltest::PressKeys(*Focus, Key);
      Focus = Form->ActiveControl();
    }
    EXPECT_EQ(Group->ItemIndex(), K.ItemIndex) << K.Keys;
    for (int I = 0; I < 3; ++I) {
      EXPECT_EQ(Group->Buttons(I)->Checked(), I == K.ItemIndex) << K.Keys << " #" << I;
      EXPECT_EQ(Group->Buttons(I)->Focused(), I == K.Focused) << K.Keys << " #" << I;
    }
    EXPECT_EQ(Clicks, K.Clicks) << K.Keys;
    delete Group;
  }
}

TEST_F(RadioGroups, ClicksTheProgramAndTheItems) {
  TRadioGroup* Group = Make({"Cash", "Card"});
  Group->Buttons(1)->HandleMouseClick(5, 5);
  EXPECT_EQ(Group->ItemIndex(), 1);
  EXPECT_TRUE(Group->Buttons(1)->Focused());
  Group->Buttons(1)->HandleMouseClick(5, 5);  // already checked
  Group->SetItemIndex(0);
  Group->SetItemIndex(7);
  EXPECT_EQ(Group->ItemIndex(), -1);
  EXPECT_EQ(Clicks, 3);
  Group->SetItemIndex(1);
  Group->Items()->Delete(1);
  EXPECT_EQ(Group->ItemIndex(), -1);
  Group->Items()->Add("Cheque");
  EXPECT_EQ(Group->ControlCount(), 2);
  EXPECT_FALSE(Group->Buttons(1)->Checked());
  EXPECT_THROW(Group->Buttons(2), EInvalidOperation);
}

// The buttons are the group's: not stored; ItemIndex comes before the items it names and
// reading fires no OnClick.
TEST_F(RadioGroups, StreamedRoundTrip) {
  const std::string Text =
      "object F: TForm\n"
      "  Left = 0\n"
      "  Top = 0\n"
      "  Width = 300\n"
      "  Height = 200\n"
      "  Color = clBtnFace\n"
      "  Font.Charset = DEFAULT_CHARSET\n"
      "  Font.Color = clWindowText\n"
      "  Font.Height = -11\n"
      "  Font.Name = 'MS Sans Serif'\n"
      "  Font.Style = []\n"
      "  PixelsPerInch = 96\n"
      "  TextHeight = 13\n"
      "  object Pay: TRadioGroup\n"
      "    Left = 8\n"
      "    Top = 8\n"
      "    Width = 185\n"
      "    Height = 105\n"
      "    Caption = 'Pay by'\n"
      "    Columns = 2\n"
      "    ItemIndex = 2\n"
      "    Items.Strings = (\n"
      "      'Cash'\n"
      "      'Card'\n"
      "      'Cheque')\n"
      "    TabOrder = 0\n"
      "    OnClick = PayClick\n"
      "  end\n"
      "end\n";
  TReadHost Host;
  std::vector<std::string> Notes;
  Host.Note = [&](const std::string& Note) { Notes.push_back(Note); };
  auto Root = ReadComponentTextAsHost(Text, Host);
  auto* Pay = dynamic_cast<TRadioGroup*>(Root->FindComponent("Pay"));
  ASSERT_NE(Pay, nullptr);
  EXPECT_TRUE(Pay->Buttons(2)->Checked());
  EXPECT_EQ(Pay->Buttons(2)->Left(), 95);
  EXPECT_EQ(WriteComponentText(*Root), Text);
}

}  // namespace
