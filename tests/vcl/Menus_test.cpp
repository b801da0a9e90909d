#include "vcl/Menus.h"

#include <gtest/gtest.h>

#include "ControlTesting.h"
#include "vcl/StdCtrls.h"
#include "vcl/Streaming.h"

namespace {

using namespace vcl;

TEST(ShortCuts, TextAndValueBothWays) {
  struct {
    TShortCut Value;
    const char* Text;
  } Cases[] = {
      {16467, "Ctrl+S"},  // as forms store Ctrl+S
      {VK_F2, "F2"},
      {scShift | VK_DELETE, "Shift+Del"},
      {scShift | scCtrl | 'Z', "Shift+Ctrl+Z"},  // modifiers in this order
      {scAlt | VK_BACK, "Alt+BkSp"},
      {scCtrl | scAlt | VK_F12, "Ctrl+Alt+F12"},
      {VK_F1 + 23, "F24"},
      {VK_INSERT, "Ins"},
      {VK_RETURN, "Enter"},
      {scCtrl | VK_PRIOR, "Ctrl+PgUp"},
      {scCtrl | '0', "Ctrl+0"},
      {scCtrl | 0xBB, "Ctrl+="},
      {0x6B, "Num +"},
  };
  for (const auto& C : Cases) {
    EXPECT_EQ(ShortCutToText(C.Value), C.Text) << C.Value;
    EXPECT_EQ(TextToShortCut(C.Text), C.Value) << C.Text;
  }
  EXPECT_EQ(ShortCut('S', TShiftState{ssCtrl}), 16467);
  EXPECT_EQ(ShortCut(VK_DELETE, TShiftState{ssShift, ssLeft}), scShift | VK_DELETE);
  EXPECT_EQ(ShortCut(0x1FF, TShiftState{}), scNone);  // no key beyond a byte
  Word Key = 0;
  TShiftState Shift;
  ShortCutToKey(scShift | scCtrl | 'Z', Key, Shift);
  EXPECT_EQ(Key, 'Z');
  EXPECT_EQ(Shift, (TShiftState{ssShift, ssCtrl}));
}

TEST(ShortCuts, TextsThatAreReadOtherwiseOrNotAtAll) {
  struct {
    const char* Text;
    TShortCut Value;
  } Cases[] = {
      {"ctrl+s", 16467},                         // any case
      {"Ctrl+Shift+Z", scShift | scCtrl | 'Z'},  // any order
      {"shift+del", scShift | VK_DELETE},
      {"Ctrl+-", scCtrl | 0xBD},
      {"", 0},
      {"Ctrl+", 0},
      {"Ctrl", 0},
      {"Ctrl+Nothing", 0},
      {"Hyper+S", 0},
      {"F25", 0},
      {"Ctrl+S ", 0},
  };
  for (const auto& C : Cases) EXPECT_EQ(TextToShortCut(C.Text), C.Value) << C.Text;
  EXPECT_EQ(ShortCutToText(0), "");
  EXPECT_EQ(ShortCutToText(scCtrl | 0x07), "");  // a key without a name
}

TEST(ShortCuts, CaptionsAndTheirAccelerators) {
  struct {
    const char* Caption;
    const char* Shown;
    char Hotkey;
  } Cases[] = {
      {"&File", "File", 'F'},
      {"Save &As...", "Save As...", 'A'},
      {"&save", "save", 'S'},
      {"Fish && &Chips", "Fish & Chips", 'C'},
      {"&&Literal", "&Literal", 0},
      {"Trailing&", "Trailing", 0},
      {"-", "-", 0},
      {"", "", 0},
  };
  for (const auto& C : Cases) {
    EXPECT_EQ(StripHotkey(C.Caption), C.Shown) << C.Caption;
    EXPECT_EQ(GetHotkey(C.Caption), C.Hotkey) << C.Caption;
  }
}

// A form stores its menus as objects nested in the menu and in each other; what is read is
// the tree, and it is written back as it was.
TEST(MenuStreaming, MenusReadAsTheirTreeAndWriteBackUnchanged) {
  const std::string Text =
      "object FrmMain: TFrmMain\n"
      "  Left = 0\n"
      "  Top = 0\n"
      "  Width = 400\n"
      "  Height = 300\n"
      "  Color = clBtnFace\n"
      "  Font.Charset = DEFAULT_CHARSET\n"
      "  Font.Color = clWindowText\n"
      "  Font.Height = -11\n"
      "  Font.Name = 'MS Sans Serif'\n"
      "  Font.Style = []\n"
      "  Menu = MainMenu1\n"
      "  PixelsPerInch = 96\n"
      "  TextHeight = 13\n"
      "  object Edit1: TEdit\n"
      "    Left = 8\n"
      "    Top = 8\n"
      "    Width = 121\n"
      "    Height = 21\n"
      "    PopupMenu = EditMenu\n"
      "    TabOrder = 0\n"
      "  end\n"
      "  object MainMenu1: TMainMenu\n"
      "    Left = 200\n"
      "    Top = 8\n"
      "    object File1: TMenuItem\n"
      "      Caption = '&File'\n"
      "      OnClick = File1Click\n"
      "      object Save1: TMenuItem\n"
      "        Caption = '&Save'\n"
      "        Default = True\n"
      "        Hint = 'Saves the order'\n"
      "        ShortCut = 16467\n"
      "        OnClick = Save1Click\n"
      "      end\n"
      "      object N1: TMenuItem\n"
      "        Caption = '-'\n"
      "      end\n"
      "      object Export1: TMenuItem\n"
      "        Tag = 7\n"
      "        Caption = '&Export'\n"
      "        Enabled = False\n"
      "        object AsText1: TMenuItem\n"
      "          Caption = 'As &text'\n"
      "          ShortCut = 8238\n"
      "        end\n"
      "      end\n"
      "    end\n"
      "    object View1: TMenuItem\n"
      "      Caption = '&View'\n"
      "      object Large1: TMenuItem\n"
      "        AutoCheck = True\n"
      "        Caption = '&Large'\n"
      "        Checked = True\n"
      "        GroupIndex = 1\n"
      "        RadioItem = True\n"
      "      end\n"
      "      object Small1: TMenuItem\n"
      "        AutoCheck = True\n"
      "        Caption = 'S&mall'\n"
      "        GroupIndex = 1\n"
      "        ImageIndex = 3\n"
      "        RadioItem = True\n"
      "        Visible = False\n"
      "      end\n"
      "    end\n"
      "  end\n"
      "  object EditMenu: TPopupMenu\n"
      "    AutoPopup = False\n"
      "    OnPopup = EditMenuPopup\n"
      "    Left = 240\n"
      "    Top = 8\n"
      "    object Cut1: TMenuItem\n"
      "      Caption = 'Cu&t'\n"
      "      ShortCut = 16472\n"
      "    end\n"
      "  end\n"
      "end\n";
  auto Root = ReadComponentTextAsHost(Text, FormHost({}));
  auto& Form = dynamic_cast<TCustomForm&>(*Root);
  auto* Main = dynamic_cast<TMainMenu*>(Form.FindComponent("MainMenu1"));
  auto* Popup = dynamic_cast<TPopupMenu*>(Form.FindComponent("EditMenu"));
  ASSERT_TRUE(Main && Popup);
  EXPECT_EQ(Form.Menu(), Main);
  EXPECT_EQ(dynamic_cast<TEdit&>(*Form.FindComponent("Edit1")).PopupMenu(), Popup);
  ASSERT_EQ(Main->Items()->Count(), 2);
  TMenuItem* File = Main->Items()->Items(0);
  EXPECT_EQ(File->Name(), "File1");
  ASSERT_EQ(File->Count(), 3);
  EXPECT_TRUE(File->Items(1)->IsLine());
  TMenuItem* AsText = File->Items(2)->Items(0);
  EXPECT_EQ(AsText->ShortCut(), scShift | VK_DELETE);
  EXPECT_EQ(AsText->GetParentMenu(), Main);
  EXPECT_EQ(File->GetParentComponent(), Main);
  EXPECT_EQ(AsText->GetParentComponent(), File->Items(2));
  EXPECT_FALSE(Popup->AutoPopup());
  EXPECT_EQ(WriteComponentText(Form), Text);
}

TEST(MenuStreaming, AnItemGoesOnlyIntoAMenuOrAnItem) {
  const std::string Text =
      "object F: TForm\n"
      "  object Edit1: TEdit\n"
      "    object Bad: TMenuItem\n"
      "    end\n"
      "  end\n"
      "end\n";
  try {
    ReadComponentText(Text);
    FAIL() << "read an item inside an edit";
  } catch (const EReadError& E) {
    EXPECT_NE(std::string(E.what()).find("line 3"), std::string::npos) << E.what();
  }
}

// ---- Items ------------------------------------------------------------------------

class Menus : public ::testing::Test, public ctltest::ControlFixture {
 protected:
  TMenuItem* Add(TMenuItem* Parent, const std::string& Caption, TShortCut Key = 0) {
    auto* Item = new TMenuItem(Form.get());
    Item->SetCaption(Caption);
    Item->SetShortCut(Key);
    Item->SetOnClick([this](TObject* Sender) {
      Clicks.push_back(StripHotkey(static_cast<TMenuItem*>(Sender)->Caption()));
    });
    Parent->Add(Item);
    return Item;
  }

  // File (Save Ctrl+S, -, Hidden, Export (As text), Close), Edit (Undo Ctrl+Z, Redo).
  void MakeMainMenu() {
    Main = new TMainMenu(Form.get());
    Main->SetName("MainMenu1");
    File = Add(Main->Items(), "&File");
    Save = Add(File, "&Save", TextToShortCut("Ctrl+S"));
    Add(File, "-");
    Hidden = Add(File, "&Hidden", TextToShortCut("Ctrl+H"));
    Hidden->SetVisible(false);
    Export = Add(File, "&Export");
    AsText = Add(Export, "As &text", TextToShortCut("Ctrl+T"));
    Close = Add(File, "&Close");
    Edit = Add(Main->Items(), "&Edit");
    Undo = Add(Edit, "&Undo", TextToShortCut("Ctrl+Z"));
    Add(Edit, "&Redo");
    Form->SetMenu(Main);
  }

  void Stroke(TWinControl* Target, const std::string& Key, char Char = 0) {
    Word K = 0;
    TShiftState Shift;
    ShortCutToKey(TextToShortCut(Key), K, Shift);
    Target->HandleKeyStroke(K, Shift, Char);
  }

  THeadlessMenuPeer& BarPeer() { return *HeadlessMenuPeer(*Main); }

  TMainMenu* Main = nullptr;
  TMenuItem *File = nullptr, *Save = nullptr, *Hidden = nullptr, *Export = nullptr,
            *AsText = nullptr, *Close = nullptr, *Edit = nullptr, *Undo = nullptr;
  std::vector<std::string> Clicks;
};

TEST_F(Menus, ItemsAreAddedInsertedAndTakenOut) {
  TMenuItem Root(nullptr);
  TMenuItem* A = Add(&Root, "A");
  TMenuItem* C = Add(&Root, "C");
  auto* B = new TMenuItem(Form.get());
  Root.Insert(1, B);
  EXPECT_EQ(Root.IndexOf(B), 1);
  EXPECT_EQ(C->MenuIndex(), 2);
  A->Add(C);  // moves from Root into A
  EXPECT_EQ(Root.Count(), 2);
  EXPECT_EQ(C->Parent(), A);
  EXPECT_THROW(C->Add(A), EMenuError);  // into itself
  EXPECT_THROW(Root.Insert(5, new TMenuItem(Form.get())), EMenuError);
  EXPECT_THROW(Root.Items(2), EMenuError);
  Root.Delete(0);  // A leaves, with C still in it
  EXPECT_EQ(A->Parent(), nullptr);
  EXPECT_EQ(Root.Count(), 1);
  const int Components = Form->ComponentCount();
  delete A;  // frees C too
  EXPECT_EQ(Form->ComponentCount(), Components - 2);
  EXPECT_EQ(Root.Items(0), B);
}

TEST_F(Menus, RadioItemsOfAGroupCheckOneAndAutoCheckToggles) {
  TMenuItem Root(nullptr);
  TMenuItem* Large = Add(&Root, "Large");
  TMenuItem* Small = Add(&Root, "Small");
  TMenuItem* Other = Add(&Root, "Other");
  TMenuItem* Wrap = Add(&Root, "Wrap");
  for (TMenuItem* R : {Large, Small, Other}) R->SetRadioItem(true);
  Other->SetGroupIndex(2);
  Large->SetChecked(true);
  Other->SetChecked(true);
  Small->SetChecked(true);
  EXPECT_FALSE(Large->Checked());
  EXPECT_TRUE(Other->Checked());  // another group
  Wrap->SetAutoCheck(true);
  Wrap->Click();
  EXPECT_TRUE(Wrap->Checked());
  Wrap->Click();
  EXPECT_FALSE(Wrap->Checked());
  Small->SetAutoCheck(true);
  Small->Click();  // a radio item stays checked
  EXPECT_TRUE(Small->Checked());
  Wrap->SetEnabled(false);
  Wrap->Click();
  EXPECT_FALSE(Wrap->Checked());
  EXPECT_EQ(Clicks, (std::vector<std::string>{"Wrap", "Wrap", "Small"}));
}

// ---- The form's bar ---------------------------------------------------------------

TEST_F(Menus, TheBarTakesTheTopOfTheClientArea) {
  Form->SetBounds(10, 20, 300, 200);
  MakeMainMenu();
  const int Bar = HeadlessWidgetSet().MenuBarHeight();
  EXPECT_EQ(Form->Height(), 200);
  EXPECT_EQ(Form->ClientHeight(), 200 - Bar);
  EXPECT_EQ(Form->ClientToScreen(Point(0, 0)), Point(10, 20 + Bar));
  Form->Show();
  EXPECT_EQ(BarPeer().Form(), Form.get());
  EXPECT_EQ(HeadlessPeer(*A)->Bounds().Top, 0);  // client coordinates, below the bar

  TForm Other(nullptr);
  EXPECT_THROW(Other.SetMenu(Main), EInvalidOperation);
  delete Main;  // the form forgets it and gives the room back
  EXPECT_EQ(Form->Menu(), nullptr);
  EXPECT_EQ(Form->ClientHeight(), 200);
}

// A shortcut goes to the menu before the focused control sees the key: the control gets
// neither the key nor its character, and a form's KeyPreview does not see it either.
TEST_F(Menus, ShortcutsGoToTheMenuBeforeTheControl) {
  MakeMainMenu();
  Form->SetKeyPreview(true);
  Form->Show();
  A->SetFocus();
  Take();
  Stroke(A, "Ctrl+S", 19);
  Stroke(A, "Ctrl+T", 20);  // nested in a submenu
  EXPECT_EQ(Clicks, (std::vector<std::string>{"Save", "As text"}));
  EXPECT_EQ(Take(), ctltest::Log{});
  // Not a shortcut: the control's as before.
  Stroke(A, "Ctrl+Q", 17);
  EXPECT_EQ(Take(), (ctltest::Log{"Form.KeyDown 81", "A.KeyDown 81", "A.DefaultKeyDown 81",
                                  "Form.KeyPress \x11", "A.KeyPress \x11", "A.DefaultKeyPress \x11",
                                  "Form.KeyUp 81", "A.KeyUp 81"}));
}

// A disabled or invisible item, or one in a disabled submenu, is no shortcut: nothing is
// clicked and the control gets the key.
TEST_F(Menus, DisabledAndInvisibleItemsAreNoShortcuts) {
  MakeMainMenu();
  Form->Show();
  A->SetFocus();
  Save->SetEnabled(false);
  Export->SetEnabled(false);
  Take();
  for (const char* Key : {"Ctrl+S", "Ctrl+H", "Ctrl+T"}) {
    Stroke(A, Key);
    const ctltest::Log Seen = Take();
    EXPECT_NE(std::find(Seen.begin(), Seen.end(), "A.KeyDown " + std::to_string(Key[5])),
              Seen.end())
        << Key;
  }
  EXPECT_TRUE(Clicks.empty());
  Save->SetEnabled(true);
  Stroke(A, "Ctrl+S");
  EXPECT_EQ(Clicks, std::vector<std::string>{"Save"});
}

// The pop-up menu of the focused control (or of a parent) comes before the form's menu.
TEST_F(Menus, ThePopupMenuOfTheFocusedControlComesFirst) {
  MakeMainMenu();
  auto* Popup = new TPopupMenu(Form.get());
  Add(Popup->Items(), "Popup save", TextToShortCut("Ctrl+S"));
  auto* Panel = AddProbe("Panel", Form.get());
  auto* Inner = AddProbe("Inner", Panel);
  Panel->SetPopupMenu(Popup);
  Form->Show();
  Inner->SetFocus();
  Stroke(Inner, "Ctrl+S");
  A->SetFocus();
  Stroke(A, "Ctrl+S");
  EXPECT_EQ(Clicks, (std::vector<std::string>{"Popup save", "Save"}));
}

// A control that takes a key for itself (OnKeyDown sets it to 0) keeps Alt+letter from the
// menu; a shortcut is the menu's before the control is asked.
TEST_F(Menus, AControlThatEatsTheKeyKeepsItFromTheAccelerators) {
  MakeMainMenu();
  Form->Show();
  A->SetFocus();
  A->SetOnKeyDown([](TObject*, Word& Key, TShiftState) { Key = 0; });
  Stroke(A, "Alt+F");
  EXPECT_FALSE(Main->IsOpen());
  Stroke(A, "Ctrl+S");
  EXPECT_EQ(Clicks, std::vector<std::string>{"Save"});
}

// Alt+accelerator opens a menu of the bar (its OnClick fires as it opens), the arrows walk
// it past separators and hidden items, Enter chooses, and while it is open the control gets
// no key.
TEST_F(Menus, AcceleratorsOpenTheBarAndKeysWalkIt) {
  MakeMainMenu();
  Form->Show();
  A->SetFocus();
  Take();
  Stroke(A, "Alt+F");
  ASSERT_TRUE(Main->IsOpen());
  EXPECT_EQ(Clicks, std::vector<std::string>{"File"});
  EXPECT_EQ(BarPeer().Open(), (std::vector<TMenuItem*>{Main->Items(), File}));
  EXPECT_EQ(BarPeer().Selected(), Save);
  Stroke(A, "Down");
  EXPECT_EQ(Main->Selected(), Export);  // past the line and the hidden item
  Stroke(A, "Right");                   // into Export's submenu
  EXPECT_EQ(BarPeer().Open().back(), Export);
  EXPECT_EQ(BarPeer().Selected(), AsText);
  Stroke(A, "Left");
  EXPECT_EQ(Main->Selected(), Export);
  Stroke(A, "Up");
  Stroke(A, "Up");
  EXPECT_EQ(Main->Selected(), Close);  // wraps around
  Stroke(A, "Right");                  // no submenu: the next menu of the bar
  EXPECT_EQ(Main->OpenItems().back(), Edit);
  EXPECT_EQ(Main->Selected(), Undo);
  Stroke(A, "Esc");  // back to the bar
  EXPECT_EQ(Main->OpenItems().size(), 1u);
  EXPECT_EQ(Main->Selected(), Edit);
  Stroke(A, "Down");
  Stroke(A, "Enter", '\r');
  EXPECT_FALSE(Main->IsOpen());
  EXPECT_FALSE(BarPeer().Shown());
  EXPECT_EQ(Clicks, (std::vector<std::string>{"File", "Export", "Edit", "Edit", "Undo"}));
  EXPECT_EQ(Take(), ctltest::Log{"A.KeyDown 70"});  // Alt+F, left alone by the control

  // A letter chooses in the open menu; a disabled item stays open and clicks nothing.
  Clicks.clear();
  Save->SetEnabled(false);
  Stroke(A, "Alt+F");
  Stroke(A, "S", 's');
  EXPECT_TRUE(Main->IsOpen());
  EXPECT_EQ(Main->Selected(), Save);
  Stroke(A, "Enter", '\r');
  EXPECT_TRUE(Main->IsOpen());
  Stroke(A, "C", 'c');
  EXPECT_FALSE(Main->IsOpen());
  EXPECT_EQ(Clicks, (std::vector<std::string>{"File", "Close"}));

  // No such accelerator: the control's key.
  Stroke(A, "Alt+Q");
  EXPECT_FALSE(Main->IsOpen());
  const ctltest::Log Seen = Take();
  EXPECT_NE(std::find(Seen.begin(), Seen.end(), "A.DefaultKeyDown 81"), Seen.end());
}

// F10 alone highlights the bar's first item without dropping its menu or clicking it; the
// arrows and Enter go on from there, F10 again leaves the bar. With a modifier, or on a
// form without a menu, F10 is the control's.
TEST_F(Menus, F10OpensTheBarAtItsFirstItem) {
  MakeMainMenu();
  Form->Show();
  A->SetFocus();
  Take();
  File->SetVisible(false);  // the first item that can be highlighted
  Stroke(A, "F10");
  ASSERT_TRUE(Main->IsOpen());
  EXPECT_EQ(BarPeer().Open(), std::vector<TMenuItem*>{Main->Items()});
  EXPECT_EQ(BarPeer().Selected(), Edit);
  EXPECT_TRUE(Clicks.empty());
  Stroke(A, "Z", 'z');  // no accelerator of the bar: taken, and nothing done
  Stroke(A, "Down");
  EXPECT_EQ(Main->OpenItems().back(), Edit);
  EXPECT_EQ(Main->Selected(), Undo);
  Stroke(A, "Esc");
  Stroke(A, "F10");
  EXPECT_FALSE(Main->IsOpen());
  EXPECT_EQ(Clicks, std::vector<std::string>{"Edit"});
  EXPECT_EQ(Take(), ctltest::Log{"A.KeyDown 121"});  // the first F10, left alone by the edit

  Stroke(A, "Ctrl+F10");
  EXPECT_FALSE(Main->IsOpen());
  Form->SetMenu(nullptr);
  Stroke(A, "F10");
  EXPECT_FALSE(Main->IsOpen());
  const ctltest::Log Seen = Take();
  EXPECT_NE(std::find(Seen.begin(), Seen.end(), "A.DefaultKeyDown 121"), Seen.end());
}

TEST_F(Menus, AClickBesideAnOpenMenuOnlyClosesIt) {
  MakeMainMenu();
  Form->Show();
  A->SetFocus();
  Stroke(A, "Alt+E");
  ASSERT_TRUE(Main->IsOpen());
  B->HandleMouseClick(2, 2);
  EXPECT_FALSE(Main->IsOpen());
  EXPECT_TRUE(A->Focused());
  Stroke(A, "Alt+E");
  Stroke(A, "Esc");
  Stroke(A, "Esc");
  EXPECT_FALSE(Main->IsOpen());
}

// ---- Pop-up menus -----------------------------------------------------------------

TEST_F(Menus, ARightClickOrShiftF10ShowsTheControlsPopupMenu) {
  auto* Popup = new TPopupMenu(Form.get());
  Add(Popup->Items(), "Cu&t");
  TMenuItem* Copy = Add(Popup->Items(), "&Copy");
  std::vector<TComponent*> PoppedFor;
  Popup->SetOnPopup([&](TObject*) { PoppedFor.push_back(Popup->PopupComponent()); });
  B->SetPopupMenu(Popup);
  Form->SetBounds(100, 50, 300, 200);
  Form->Show();
  A->SetFocus();

  EXPECT_TRUE(B->HandleContextMenu(5, 6));
  EXPECT_EQ(PoppedFor, std::vector<TComponent*>{B});
  EXPECT_EQ(Popup->PopupPoint(), B->ClientToScreen(Point(5, 6)));
  EXPECT_TRUE(HeadlessMenuPeer(*Popup)->Shown());
  EXPECT_TRUE(A->Focused());  // the focus stays where it was
  Stroke(A, "Down");
  Stroke(A, "Down");
  EXPECT_EQ(Popup->Selected(), Copy);
  Stroke(A, "Enter", '\r');
  EXPECT_FALSE(Popup->IsOpen());
  EXPECT_FALSE(HeadlessMenuPeer(*Popup)->Shown());
  EXPECT_EQ(Clicks, std::vector<std::string>{"Copy"});

  B->SetFocus();
  Stroke(B, "Shift+F10");
  EXPECT_TRUE(Popup->IsOpen());
  EXPECT_EQ(Popup->PopupPoint(), B->ClientToScreen(Point(0, 0)));
  Stroke(B, "T", 't');
  EXPECT_EQ(Clicks, (std::vector<std::string>{"Copy", "Cut"}));
  B->HandleKeyStroke(VK_APPS, {}, 0);
  EXPECT_TRUE(Popup->IsOpen());
  Stroke(B, "Esc");
  EXPECT_FALSE(Popup->IsOpen());

  // Without AutoPopup, on a disabled control or one without a menu: nothing.
  EXPECT_FALSE(A->HandleContextMenu(1, 1));
  B->SetEnabled(false);
  EXPECT_FALSE(B->HandleContextMenu(1, 1));
  B->SetEnabled(true);
  Popup->SetAutoPopup(false);
  EXPECT_FALSE(B->HandleContextMenu(1, 1));
  EXPECT_EQ(PoppedFor.size(), 3u);
  delete B;
  EXPECT_EQ(Popup->PopupComponent(), nullptr);
}

}  // namespace
