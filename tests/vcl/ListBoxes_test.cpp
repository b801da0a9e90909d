#include "vcl/ListBoxes.h"

#include <gtest/gtest.h>

#include "ControlTesting.h"
#include "KeyTesting.h"
#include "vcl/Streaming.h"

namespace {

using namespace vcl;

// A shown form with a focused list box of ten items, 13 pixels an item and six to a page;
// OnClick is counted.
class ListBoxes : public ::testing::Test, public ctltest::ControlFixture {
 public:
  TListBox* Make(bool MultiSelect, int Columns = 0) {
    auto* Box = new TListBox(Form.get());
    Box->SetName("List");
    Box->SetParent(Form.get());
    Box->SetBounds(0, 100, 120, 82);  // 78 inside the border: six items
    Box->SetMultiSelect(MultiSelect);
    Box->SetColumns(Columns);
    Box->Items()->SetVector(
        {"Aarau", "Basel", "Bern", "Biel", "Chur", "Genf", "Luzern", "Sion", "Thun", "Zug"});
    Box->SetOnClick([this](TObject*) { ++Clicks; });
    Form->Show();
    Box->SetFocus();
    return Box;
  }
  static std::vector<int> SelectedOf(const TListBox& Box) {
    std::vector<int> Result;
    for (int I = 0; I < Box.Items()->Count(); ++I)
      if (Box.Selected(I)) Result.push_back(I);
    return Result;
  }
  int Clicks = 0;
};

// Key sequences from no item: the focused item, the selected ones, the first shown and the
// clicks the changes fired.
TEST_F(ListBoxes, Keys) {
  struct {
    const char* Keys;
    bool MultiSelect;
    int Columns;
    int ItemIndex;
    std::vector<int> Selected;
    int TopIndex;
    int Clicks;
  } Cases[] = {
      {"Down", false, 0, 0, {0}, 0, 1},
      {"Down Down Up", false, 0, 0, {0}, 0, 3},
      {"Up", false, 0, 0, {0}, 0, 1},
      {"End", false, 0, 9, {9}, 4, 1},
      {"End Home", false, 0, 0, {0}, 0, 2},
      {"PgDn", false, 0, 5, {5}, 0, 1},
      {"PgDn PgDn", false, 0, 9, {9}, 4, 2},
      {"Down Down Down Down Down Down Down", false, 0, 6, {6}, 1, 7},
      {"End Up Up Up Up Up Up", false, 0, 3, {3}, 3, 7},
      {"'b'", false, 0, 1, {1}, 0, 1},
      {"'bi'", false, 0, 3, {3}, 0, 2},
      {"'zz'", false, 0, 9, {9}, 4, 1},
      {"Down Space", false, 0, 0, {0}, 0, 1},
      {"Down Shift+Down Shift+Down", true, 0, 2, {0, 1, 2}, 0, 3},
      {"Down Shift+Down Down", true, 0, 2, {2}, 0, 3},
      {"Down Ctrl+Down Ctrl+Down Ctrl+Space", true, 0, 2, {0, 2}, 0, 4},
      {"End Shift+Home", true, 0, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 0, 2},
      {"Right", false, 2, 6, {6}, 0, 1},
      {"Right Right", false, 2, 9, {9}, 0, 2},
      {"Right Left Down", false, 2, 1, {1}, 0, 3},
  };
  for (const auto& C : Cases) {
    TListBox* Box = Make(C.MultiSelect, C.Columns);
    Clicks = 0;
    ctltest::PressKeys(*Box, C.Keys);
    EXPECT_EQ(Box->ItemIndex(), C.ItemIndex) << C.Keys;
    EXPECT_EQ(SelectedOf(*Box), C.Selected) << C.Keys;
    EXPECT_EQ(Box->TopIndex(), C.TopIndex) << C.Keys;
    EXPECT_EQ(Clicks, C.Clicks) << C.Keys;
    delete Box;
  }
}

// A click picks the item under the mouse, in rows and in columns, and fires OnClick; the
// program's changes fire nothing and the selection stays with its item as the items change.
TEST_F(ListBoxes, ClicksAndTheProgram) {
  TListBox* Box = Make(false);
  Box->HandleMouseClick(10, 13 * 2 + 5);
  EXPECT_EQ(Box->ItemIndex(), 2);
  EXPECT_EQ(Clicks, 1);
  Box->HandleMouseClick(10, 13 * 7 + 5);  // below the items shown: none there
  EXPECT_EQ(Box->ItemIndex(), 2);
  Box->SetItemIndex(4);
  Box->Items()->Insert(0, "Aadorf");
  EXPECT_EQ(Box->ItemIndex(), 5);
  EXPECT_EQ(Box->Items()->Get(Box->ItemIndex()), "Chur");
  Box->Items()->Delete(5);
  EXPECT_EQ(Box->ItemIndex(), -1);
  Box->SetItemIndex(42);
  EXPECT_EQ(Box->ItemIndex(), -1);
  Box->SetSorted(true);
  Box->Items()->Add("Appenzell");
  EXPECT_EQ(Box->Items()->Get(2), "Appenzell");
  EXPECT_EQ(Clicks, 2);  // the two clicks, nothing else
  EXPECT_THROW(Box->Selected(99), EStringListError);
  delete Box;

  Box = Make(true, 2);
  EXPECT_EQ(Box->ItemAtPos({70, 5}), 6);
  EXPECT_EQ(Box->ItemRect(7).Left, 58);
  Box->HandleMouseClick(70, 18);
  EXPECT_EQ(SelectedOf(*Box), std::vector<int>{7});
  Box->SetSelected(2, true);
  EXPECT_EQ(Box->SelCount(), 2);
  EXPECT_EQ(HeadlessPeer(*Box)->Params().Style & (LBS_EXTENDEDSEL | LBS_MULTICOLUMN),
            LBS_EXTENDEDSEL | LBS_MULTICOLUMN);
}

TEST_F(ListBoxes, StreamedRoundTrip) {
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
      "  object Cities: TListBox\n"
      "    Left = 8\n"
      "    Top = 8\n"
      "    Width = 121\n"
      "    Height = 97\n"
      "    Columns = 2\n"
      "    ExtendedSelect = False\n"
      "    ItemHeight = 13\n"
      "    ItemIndex = 1\n"
      "    Items.Strings = (\n"
      "      'Bern'\n"
      "      'Basel'\n"
      "      'Chur')\n"
      "    MultiSelect = True\n"
      "    TabOrder = 0\n"
      "  end\n"
      "end\n";
  auto Root = ReadComponentText(Text);
  auto* Cities = dynamic_cast<TListBox*>(Root->FindComponent("Cities"));
  ASSERT_NE(Cities, nullptr);
  EXPECT_EQ(Cities->ItemIndex(), 1);
  EXPECT_TRUE(Cities->Selected(1));
  EXPECT_EQ(WriteComponentText(*Root), Text);
}

// An application's form whose list box it draws itself.
class TDrawnListForm : public TForm {
  VCL_CLASS(TDrawnListForm, TForm)

 public:
  using TForm::TForm;
  void ListDrawItem(TWinControl*, int, TRect, TOwnerDrawState) {}
  void ListMeasureItem(TWinControl*, int, int& Height) { Height = 20; }
};
VCL_REGISTER_CLASS(TDrawnListForm, [](auto& C) {
  C.PublishInherited();
  C.Method("ListDrawItem", &TDrawnListForm::ListDrawItem);
  C.Method("ListMeasureItem", &TDrawnListForm::ListMeasureItem);
})

// A list box stored owner-drawn reads with its handlers bound and writes back as stored; it
// keeps the standard drawing (its handlers are not called) and its keys. AutoComplete off:
// each typed letter picks on its own.
TEST_F(ListBoxes, AnOwnerDrawnListBoxIsKeptAndDrawnAsAStandardOne) {
  const std::string Text =
      "object F: TDrawnListForm\n"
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
      "  object Cities: TListBox\n"
      "    Left = 8\n"
      "    Top = 8\n"
      "    Width = 121\n"
      "    Height = 97\n"
      "    Style = lbOwnerDrawVariable\n"
      "    AutoComplete = False\n"
      "    ItemHeight = 20\n"
      "    Items.Strings = (\n"
      "      'Bern'\n"
      "      'Basel'\n"
      "      'Biel')\n"
      "    TabOrder = 0\n"
      "    OnDrawItem = ListDrawItem\n"
      "    OnMeasureItem = ListMeasureItem\n"
      "  end\n"
      "end\n";
  auto Root = ReadComponentText(Text);
  auto* Cities = dynamic_cast<TListBox*>(Root->FindComponent("Cities"));
  ASSERT_NE(Cities, nullptr);
  EXPECT_EQ(Cities->Style(), lbOwnerDrawVariable);
  EXPECT_TRUE(Cities->OnDrawItem());
  EXPECT_TRUE(Cities->OnMeasureItem());
  EXPECT_EQ(WriteComponentText(*Root), Text);
  auto& Shown = dynamic_cast<TForm&>(*Root);
  Shown.Show();
  Cities->SetFocus();
  ctltest::PressKeys(*Cities, "'bi'");  // B: Bern; I picks nothing
  EXPECT_EQ(Cities->ItemIndex(), 0);
  ctltest::PressKeys(*Cities, "'b'");  // the next B
  EXPECT_EQ(Cities->ItemIndex(), 1);
}

}  // namespace
