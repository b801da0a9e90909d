#include "vcl/ComboBoxes.h"

#include <gtest/gtest.h>

#include "ControlTesting.h"
#include "KeyTesting.h"
#include "vcl/Forms.h"
#include "vcl/Streaming.h"

namespace {

using namespace vcl;

// A shown form with a focused combo box of four fruit whose events are logged: "change",
// "select", "drop", "close".
class ComboBoxes : public ::testing::Test, public ctltest::ControlFixture {
 public:
  TComboBox* Make(TComboBoxStyle Style) {
    auto* Box = new TComboBox(Form.get());
    Box->SetName("Box");
    Box->SetParent(Form.get());
    Box->SetStyle(Style);
    Box->Items()->SetVector({"Apple", "Banana", "blueberry", "Cherry"});
    Box->SetOnChange([this](TObject*) { Events.push_back("change"); });
    Box->SetOnSelect([this](TObject*) { Events.push_back("select"); });
    Box->SetOnDropDown([this](TObject*) { Events.push_back("drop"); });
    Box->SetOnCloseUp([this](TObject*) { Events.push_back("close"); });
    Form->Show();
    Box->SetFocus();
    return Box;
  }
  std::vector<std::string> Events;
};

// Key sequences in a drop-down list from no item chosen: the item they end on, whether the
// list is down, and the events on the way.
TEST_F(ComboBoxes, KeysInADropDownList) {
  struct {
    const char* Keys;
    int ItemIndex;
    bool Dropped;
    std::vector<std::string> Events;
  } Cases[] = {
      {"'b'", 1, false, {"change", "select"}},
      {"'bl'", 2, false, {"change", "select", "change", "select"}},
      {"'BB'", 2, false, {"change", "select", "change", "select"}},
      {"'x'", -1, false, {}},
      {"Down Down", 1, false, {"change", "select", "change", "select"}},
      {"End Down", 3, false, {"change", "select"}},
      {"End Home Up", 0, false, {"change", "select", "change", "select"}},
      {"Alt+Down", -1, true, {"drop"}},
      {"Alt+Down Down Down Enter", 1, false, {"drop", "change", "select", "close"}},
      {"F4 'c' F4", 3, false, {"drop", "change", "select", "close"}},
      {"F4 Down Esc", -1, false, {"drop", "close"}},
      {"Down F4 Enter", 0, false, {"change", "select", "drop", "select", "close"}},
      {"Down Alt+Down Up Alt+Up", 0, false, {"change", "select", "drop", "select", "close"}},
      {"F4 Tab", -1, false, {"drop", "close"}},
  };
  for (const auto& C : Cases) {
    TComboBox* Box = Make(csDropDownList);
    Events.clear();
    ctltest::PressKeys(*Box, C.Keys);
    EXPECT_EQ(Box->ItemIndex(), C.ItemIndex) << C.Keys;
    EXPECT_EQ(Box->Text(), C.ItemIndex >= 0 ? Box->Items()->Get(C.ItemIndex) : "") << C.Keys;
    EXPECT_EQ(HeadlessPeer(*Box)->Text(), Box->Text()) << C.Keys;
    EXPECT_EQ(Box->DroppedDown(), C.Dropped) << C.Keys;
    EXPECT_EQ(Events, C.Events) << C.Keys;
    delete Box;
  }
}

// In csDropDown without AutoComplete the keys edit the text; the item equal to it is chosen
// as it is typed, and Up and Down put an item's text in the edit, selected.
TEST_F(ComboBoxes, KeysInADropDownEdit) {
  struct {
    const char* Keys;
    std::string Text;
    int ItemIndex;
    int Changes;
  } Cases[] = {
      {"'Ban'", "Ban", -1, 3},          {"'banana'", "banana", 1, 6},
      {"Down Down", "Banana", 1, 2},    {"Down Home 'x'", "xApple", -1, 2},
      {"Down End Back", "Appl", -1, 2}, {"'Kiwi' Down", "Apple", 0, 5},
      {"Down 'K'", "K", -1, 2},  // the item's text was selected
      {"'ab' Left Delete", "a", -1, 3},
  };
  for (const auto& C : Cases) {
    TComboBox* Box = Make(csDropDown);
    Box->SetAutoComplete(false);
    Events.clear();
    ctltest::PressKeys(*Box, C.Keys);
    EXPECT_EQ(Box->Text(), C.Text) << C.Keys;
    EXPECT_EQ(HeadlessPeer(*Box)->Text(), C.Text) << C.Keys;
    EXPECT_EQ(Box->ItemIndex(), C.ItemIndex) << C.Keys;
    EXPECT_EQ(std::count(Events.begin(), Events.end(), "change"), C.Changes) << C.Keys;
    delete Box;
  }
  TComboBox* Box = Make(csDropDown);
  Box->SetMaxLength(3);
  ctltest::PressKeys(*Box, "'Kiwis'");
  EXPECT_EQ(Box->Text(), "Kiw");
}

// AutoComplete (on unless turned off): a character typed at the end completes the text to
// the first item that begins with it, in the item's case, the added part selected; typing on
// replaces that part, Backspace takes it away and completes nothing. AutoDropDown drops the
// list as typing starts.
TEST_F(ComboBoxes, TypingCompletesFromTheItems) {
  struct {
    const char* Keys;
    std::string Text;
    int SelStart, SelLength, ItemIndex;
  } Cases[] = {
      {"'b'", "Banana", 1, 5, 1},
      {"'bl'", "blueberry", 2, 7, 2},
      {"'cher'", "Cherry", 4, 2, 3},
      {"'cherry'", "Cherry", 6, 0, 3},
      {"'ch' Back", "Ch", 2, 0, -1},
      {"'bx'", "Bx", 2, 0, -1},
      {"'ap' Left 'x'", "Apxple", 3, 0, -1},  // typed inside the text: no completion
  };
  for (const auto& C : Cases) {
    TComboBox* Box = Make(csDropDown);
    Events.clear();
    ctltest::PressKeys(*Box, C.Keys);
    EXPECT_EQ(Box->Text(), C.Text) << C.Keys;
    EXPECT_EQ(HeadlessPeer(*Box)->Text(), C.Text) << C.Keys;
    EXPECT_EQ(Box->SelStart(), C.SelStart) << C.Keys;
    EXPECT_EQ(Box->SelLength(), C.SelLength) << C.Keys;
    EXPECT_EQ(Box->ItemIndex(), C.ItemIndex) << C.Keys;
    EXPECT_FALSE(Box->DroppedDown()) << C.Keys;
    delete Box;
  }

  // Dropped as typing starts, the list marks the completed item.
  TComboBox* Box = Make(csDropDown);
  Box->SetAutoDropDown(true);
  Events.clear();
  ctltest::PressKeys(*Box, "'c'");
  EXPECT_TRUE(Box->DroppedDown());
  EXPECT_EQ(Box->DropIndex(), 3);
  EXPECT_EQ(Events, (std::vector<std::string>{"drop", "change"}));
  ctltest::PressKeys(*Box, "Enter");
  EXPECT_EQ(Box->Text(), "Cherry");
  delete Box;

  // A drop-down list picks by what was typed together, without AutoComplete by each
  // character alone.
  for (const bool Complete : {true, false}) {
    Box = Make(csDropDownList);
    Box->SetAutoComplete(Complete);
    ctltest::PressKeys(*Box, "'bl'");
    EXPECT_EQ(Box->ItemIndex(), Complete ? 2 : 1);
    delete Box;
  }
}

// What the program does fires nothing; the chosen item follows the items as they change, and
// a drop-down list shows only ever one of its items.
TEST_F(ComboBoxes, ProgramChangesAndItems) {
  TComboBox* Box = Make(csDropDownList);
  Box->SetItemIndex(2);
  EXPECT_EQ(Box->Text(), "blueberry");
  Box->SetText("cherry");
  EXPECT_EQ(Box->ItemIndex(), 3);
  EXPECT_EQ(Box->Text(), "Cherry");
  Box->SetText("Kiwi");
  EXPECT_EQ(Box->ItemIndex(), -1);
  EXPECT_EQ(Box->Text(), "");
  Box->SetItemIndex(1);
  Box->Items()->Insert(0, "Apricot");
  EXPECT_EQ(Box->ItemIndex(), 2);
  EXPECT_EQ(Box->Text(), "Banana");
  Box->Items()->Delete(2);
  EXPECT_EQ(Box->ItemIndex(), -1);
  EXPECT_EQ(Box->Text(), "");
  Box->SetItemIndex(99);
  EXPECT_EQ(Box->ItemIndex(), -1);
  Box->SetItemIndex(0);
  Box->SetSorted(true);
  EXPECT_EQ(Box->Items()->ToVector(),
            (std::vector<std::string>{"Apple", "Apricot", "blueberry", "Cherry"}));
  EXPECT_EQ(Box->Text(), "Apricot");
  EXPECT_EQ(Box->ItemIndex(), 1);
  Box->Items()->Add("Avocado");
  EXPECT_EQ(Box->ItemIndex(), 1);
  Box->SetDroppedDown(true);
  Box->SetDroppedDown(false);
  EXPECT_EQ(Events, (std::vector<std::string>{"drop", "close"}));
  Box->SetStyle(csDropDown);
  Box->SetText("Kiwi");
  EXPECT_EQ(Box->ItemIndex(), -1);
  Box->Items()->Clear();
  EXPECT_EQ(Box->Text(), "Kiwi");
  EXPECT_EQ(HeadlessPeer(*Box)->Params().Style & CBS_DROPDOWNLIST, CBS_DROPDOWN);
}

// A click drops and closes a drop-down list anywhere; a drop-down edit only on its button.
// Leaving the combo box closes the list.
TEST_F(ComboBoxes, ClicksDropTheList) {
  TComboBox* List = Make(csDropDownList);
  List->HandleMouseClick(10, 5);
  EXPECT_TRUE(List->DroppedDown());
  List->HandleMouseClick(10, 5);
  EXPECT_FALSE(List->DroppedDown());
  List->HandleMouseClick(10, 5);
  List->HandleItemChosenByPeer(2);
  EXPECT_FALSE(List->DroppedDown());
  EXPECT_EQ(List->Text(), "blueberry");
  EXPECT_EQ(Events,
            (std::vector<std::string>{"drop", "close", "drop", "change", "select", "close"}));
  delete List;

  TComboBox* Edit = Make(csDropDown);
  Edit->HandleMouseClick(10, 5);
  EXPECT_FALSE(Edit->DroppedDown());
  Edit->HandleMouseClick(Edit->ClientWidth() - 5, 5);
  EXPECT_TRUE(Edit->DroppedDown());
  A->SetFocus();
  EXPECT_FALSE(Edit->DroppedDown());
}

// Streamed in the class library's order: the style first, ItemIndex before the items it
// names, the items last; a list style's text is its item's and not stored.
TEST_F(ComboBoxes, StreamedRoundTrip) {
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
      "  object Pay: TComboBox\n"
      "    Left = 8\n"
      "    Top = 8\n"
      "    Width = 145\n"
      "    Height = 21\n"
      "    Style = csDropDownList\n"
      "    DropDownCount = 4\n"
      "    ItemHeight = 13\n"
      "    ItemIndex = 1\n"
      "    Sorted = True\n"
      "    TabOrder = 0\n"
      "    Items.Strings = (\n"
      "      'Cash'\n"
      "      'Card'\n"
      "      'Cheque')\n"
      "  end\n"
      "  object City: TComboBox\n"
      "    Left = 8\n"
      "    Top = 40\n"
      "    Width = 145\n"
      "    Height = 21\n"
      "    AutoComplete = False\n"
      "    AutoDropDown = True\n"
      "    ItemIndex = 0\n"
      "    MaxLength = 20\n"
      "    TabOrder = 1\n"
      "    Text = 'bern'\n"
      "    Items.Strings = (\n"
      "      'Bern'\n"
      "      'Basel')\n"
      "  end\n"
      "end\n";
  auto Root = ReadComponentText(Text);
  auto* Pay = dynamic_cast<TComboBox*>(Root->FindComponent("Pay"));
  auto* City = dynamic_cast<TComboBox*>(Root->FindComponent("City"));
  ASSERT_TRUE(Pay && City);
  EXPECT_EQ(Pay->Items()->ToVector(), (std::vector<std::string>{"Card", "Cash", "Cheque"}));
  EXPECT_EQ(Pay->Text(), "Cash");
  EXPECT_EQ(City->ItemIndex(), 0);
  EXPECT_EQ(City->Text(), "bern");
  std::string Expected = Text;
  // A sorted list is written in its order.
  const std::string Unsorted = "      'Cash'\n      'Card'\n";
  Expected.replace(Expected.find(Unsorted), Unsorted.size(), "      'Card'\n      'Cash'\n");
  EXPECT_EQ(WriteComponentText(*Root), Expected);
  auto Fresh = std::make_unique<TComboBox>(nullptr);
  EXPECT_EQ(Fresh->ItemHeight(), 13);  // from the font, and not stored
}

// An owner-drawn combo box of an application's form reads and writes back as stored, its
// handlers kept by name; it is drawn, and typed into, as a drop-down list.
TEST(ComboBoxesOwnerDrawn, AStoredOwnerDrawnComboBoxWritesBackAsStored) {
  const std::string Text =
      "object FrmPay: TFrmPay\n"
      "  Left = 0\n"
      "  Top = 0\n"
      "  Width = 320\n"
      "  Height = 240\n"
      "  Color = clBtnFace\n"
      "  Font.Charset = DEFAULT_CHARSET\n"
      "  Font.Color = clWindowText\n"
      "  Font.Height = -11\n"
      "  Font.Name = 'MS Sans Serif'\n"
      "  Font.Style = []\n"
      "  PixelsPerInch = 96\n"
      "  TextHeight = 13\n"
      "  object Pay: TComboBox\n"
      "    Left = 8\n"
      "    Top = 8\n"
      "    Width = 145\n"
      "    Height = 22\n"
      "    Style = csOwnerDrawVariable\n"
      "    ItemHeight = 16\n"
      "    TabOrder = 0\n"
      "    OnDrawItem = PayDrawItem\n"
      "    OnMeasureItem = PayMeasureItem\n"
      "    Items.Strings = (\n"
      "      'Cash'\n"
      "      'Card')\n"
      "  end\n"
      "end\n";
  auto Root = ReadComponentTextAsHost(Text, FormHost({}));
  auto* Pay = dynamic_cast<TComboBox*>(Root->FindComponent("Pay"));
  ASSERT_NE(Pay, nullptr);
  EXPECT_TRUE(Pay->IsListStyle());
  EXPECT_EQ(WriteComponentText(*Root), Text);
}

}  // namespace
