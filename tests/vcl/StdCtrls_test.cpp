#include "vcl/StdCtrls.h"

#include <gtest/gtest.h>

#include "EditControlTesting.h"
#include "vcl/Streaming.h"

namespace vcl {
namespace {

using namespace edittest;

class EditFixture : public ::testing::Test, public EditForm<TEdit> {};

struct KeyCase {
  const char* Text;
  int SelStart, SelLength;
  const char* Keys;
  const char* Expected;
  int ExpStart, ExpLength;
  int Changes;
};

TEST_F(EditFixture, KeysThroughTheFullDispatch) {
  const KeyCase Cases[] = {
      {"", 0, 0, "'a 'b 'c", "abc", 3, 0, 3},
      {"abc", 1, 1, "'X", "aXc", 2, 0, 1},
      {"abc", 3, 0, "Backspace", "ab", 2, 0, 1},
      {"abc", 0, 0, "Backspace", "abc", 0, 0, 0},
      {"abc", 1, 0, "Delete", "ac", 1, 0, 1},
      {"abc", 1, 0, "S-Right S-Right", "abc", 1, 2, 0},
      {"abc", 3, 0, "S-Home", "abc", 0, 3, 0},
      {"abc", 1, 2, "Left", "abc", 1, 0, 0},
      {"abc", 1, 0, "End Left", "abc", 2, 0, 0},
      {"one two", 7, 0, "C-Left", "one two", 4, 0, 0},
      {"one two", 0, 0, "C-S-Right", "one two", 0, 4, 0},
      {"abc", 3, 0, "'d C-Z", "abc", 3, 0, 2},
      {"abc", 3, 0, "'d 'e C-Z C-Z", "abcde", 5, 0, 4},
      // Control characters other than the editing ones go nowhere.
      {"abc", 1, 0, "Enter Escape C-A Tab-char", "abc", 1, 0, 0},
      // Up and Down are no keys of a single-line edit.
      {"abc", 1, 0, "Up Down", "abc", 1, 0, 0},
  };
  for (const KeyCase& C : Cases) {
    Edit->SetText(C.Text);
    Edit->SetSelStart(C.SelStart);
    Edit->SetSelLength(C.SelLength);
    Changes = 0;
    Keys(C.Keys);
    EXPECT_EQ(Edit->Text(), C.Expected) << C.Text << " after " << C.Keys;
    EXPECT_EQ(Edit->SelStart(), C.ExpStart) << C.Text << " after " << C.Keys;
    EXPECT_EQ(Edit->SelLength(), C.ExpLength) << C.Text << " after " << C.Keys;
    EXPECT_EQ(Changes, C.Changes) << C.Text << " after " << C.Keys;
    // The window shows what the control holds.
    EXPECT_EQ(Window()->Text(), Edit->Text());
    EXPECT_EQ(Window()->SelStart(), Edit->SelStart());
    EXPECT_EQ(Window()->SelLength(), Edit->SelLength());
  }
  EXPECT_TRUE(Errors.empty());
}

TEST_F(EditFixture, ClipboardKeysAndCodes) {
  Edit->SetText("abcdef");
  Edit->SetSelStart(2);
  Edit->SetSelLength(2);
  Keys("S-Delete");
  EXPECT_EQ(Edit->Text(), "abef");
  EXPECT_EQ(HeadlessWidgetSet().ClipboardText(), "cd");
  Keys("S-Insert");
  EXPECT_EQ(Edit->Text(), "abcdef");
  EXPECT_EQ(Edit->SelStart(), 4);
  Keys("S-Home C-Insert");
  EXPECT_EQ(HeadlessWidgetSet().ClipboardText(), "abcd");
  Keys("End 'x S-Left C-C");
  EXPECT_EQ(HeadlessWidgetSet().ClipboardText(), "x");
  Keys("C-X");
  EXPECT_EQ(Edit->Text(), "abcdef");
  Keys("Home C-V C-V");
  EXPECT_EQ(Edit->Text(), "xxabcdef");
  EXPECT_EQ(Changes, 7);  // SetText, cut, paste, x, cut, paste, paste
}

TEST_F(EditFixture, SettingTheTextItHasIsNoChange) {
  Edit->SetText("abc");
  EXPECT_EQ(Changes, 1);
  Edit->SetSelStart(2);
  Edit->SetText("abc");
  EXPECT_EQ(Changes, 1);
  EXPECT_EQ(Edit->SelStart(), 2);
  Edit->SetText("abd");
  EXPECT_EQ(Changes, 2);
  EXPECT_EQ(Edit->SelStart(), 0);
  EXPECT_FALSE(Edit->Modified());
  Keys("'x");
  EXPECT_TRUE(Edit->Modified());
  Edit->Clear();
  EXPECT_EQ(Edit->Text(), "");
  EXPECT_EQ(Changes, 4);
}

TEST_F(EditFixture, OnChangeSeesTheNewText) {
  std::vector<std::string> Seen;
  Edit->SetOnChange([&](TObject* Sender) {
    EXPECT_EQ(Sender, Edit);
    Seen.push_back(Edit->Text());
  });
  Keys("'a 'b Backspace");
  EXPECT_EQ(Seen, (std::vector<std::string>{"a", "ab", "a"}));
}

TEST_F(EditFixture, KeyEventsSeeAndMayChangeEveryKeyFirst) {
  std::string Log;
  Edit->SetOnKeyDown([&](TObject*, Word& Key, TShiftState) {
    Log += "down " + std::to_string(Key) + ";";
    if (Key == VK_DELETE) Key = 0;
  });
  Edit->SetOnKeyPress([&](TObject*, char& Key) {
    Log += std::string("press ") + Key + ";";
    if (Key == 'x') Key = 0;
    if (Key == 'a') Key = 'b';
  });
  Edit->SetText("123");
  Edit->SetSelStart(3);
  Keys("'a 'x Delete");
  EXPECT_EQ(Edit->Text(), "123b");
  EXPECT_EQ(Log, "down 65;press a;down 88;press x;down 46;");
}

TEST_F(EditFixture, AutoSelectOnEntry) {
  Second->SetText("second");
  Keys("Tab");
  EXPECT_TRUE(Second->Focused());
  EXPECT_EQ(Second->SelLength(), 6);
  Second->SetAutoSelect(false);
  Second->SetSelStart(2);
  Keys("Tab Tab");
  EXPECT_TRUE(Second->Focused());
  EXPECT_EQ(Second->SelStart(), 2);
  EXPECT_EQ(Second->SelLength(), 0);
}

TEST_F(EditFixture, OnlyTheFocusedEditShowsItsSelectionUnlessHideSelectionIsOff) {
  Edit->SetText("first");
  Second->SetText("second");
  Keys("Tab");
  EXPECT_TRUE(HeadlessPeer(*Second)->SelectionShown());
  Keys("Tab");
  EXPECT_TRUE(HeadlessPeer(*Edit)->SelectionShown());
  EXPECT_FALSE(HeadlessPeer(*Second)->SelectionShown());
  EXPECT_EQ(Second->SelLength(), 6);  // the control keeps it
  Second->SetHideSelection(false);    // a new window, made with ES_NOHIDESEL
  EXPECT_TRUE(HeadlessPeer(*Second)->SelectionShown());
  EXPECT_EQ(HeadlessPeer(*Second)->SelLength(), 6);
}

TEST_F(EditFixture, ReadOnlyRefusesTheUsersEditsOnly) {
  Edit->SetText("abc");
  Edit->SetReadOnly(true);
  EXPECT_TRUE(Window()->ReadOnly());
  Edit->SetSelStart(3);
  Changes = 0;
  Keys("'x Backspace S-Left Delete S-Delete C-X C-V C-Z");
  EXPECT_EQ(Edit->Text(), "abc");
  EXPECT_EQ(Edit->SelLength(), 1);
  EXPECT_EQ(Changes, 0);
  Keys("C-C");
  EXPECT_EQ(HeadlessWidgetSet().ClipboardText(), "c");
  Edit->SetText("program");
  EXPECT_EQ(Edit->Text(), "program");
  Edit->RecreateWnd();
  EXPECT_TRUE(Window()->Params().Style & ES_READONLY);
  EXPECT_EQ(Window()->Text(), "program");
}

TEST_F(EditFixture, MaxLengthCharCaseAndPasswordChar) {
  Edit->SetMaxLength(3);
  Keys("'a 'b 'c 'd");
  EXPECT_EQ(Edit->Text(), "abc");
  EXPECT_EQ(Changes, 3);

  Edit->SetCharCase(ecUpperCase);
  EXPECT_EQ(Edit->Text(), "ABC");
  EXPECT_EQ(Changes, 4);
  EXPECT_TRUE(Window()->Params().Style & ES_UPPERCASE);  // the window was made again
  EXPECT_EQ(Window()->Text(), "ABC");
  Keys("End Backspace 'q");
  EXPECT_EQ(Edit->Text(), "ABQ");

  Edit->SetPasswordChar('*');
  EXPECT_EQ(Window()->PasswordChar(), '*');
  HeadlessWidgetSet().SetClipboardText("before");
  Keys("S-Home C-C C-Insert C-X S-Delete");
  EXPECT_EQ(HeadlessWidgetSet().ClipboardText(), "before");
  EXPECT_EQ(Edit->Text(), "ABQ");
}

TEST_F(EditFixture, TypedCharactersAboveAsciiAreLatin1) {
  Keys("'a");
  Edit->HandleKeyStroke(0, {}, '\xE9');
  EXPECT_EQ(Edit->Text(), "a\xC3\xA9");
  EXPECT_EQ(Edit->SelStart(), 2);
  Keys("Left Backspace");
  EXPECT_EQ(Edit->Text(), "\xC3\xA9");
}

TEST_F(EditFixture, TextChangedByTheWindowIsOneUndoableChange) {
  Edit->SetText("abc");
  Changes = 0;
  Edit->HandleTextChangedByPeer("abXYc");
  EXPECT_EQ(Edit->Text(), "abXYc");
  EXPECT_EQ(Edit->SelStart(), 4);
  EXPECT_EQ(Changes, 1);
  EXPECT_TRUE(Edit->Modified());
  Keys("C-Z");
  EXPECT_EQ(Edit->Text(), "abc");

  // What the edit does not take is taken back from the window.
  Edit->SetMaxLength(4);
  Edit->HandleTextChangedByPeer("abXYZc");
  EXPECT_EQ(Edit->Text(), "abXc");
  EXPECT_EQ(Window()->Text(), "abXc");
  Edit->SetReadOnly(true);
  Edit->HandleTextChangedByPeer("");
  EXPECT_EQ(Edit->Text(), "abXc");
  EXPECT_EQ(Window()->Text(), "abXc");

  Edit->HandleSelectionChangedByPeer(1, 2);
  EXPECT_EQ(Edit->SelText(), "bX");
}

TEST_F(EditFixture, ProgramEditing) {
  Edit->SetText("hello world");
  Edit->SetSelStart(6);
  Edit->SetSelLength(5);
  EXPECT_EQ(Edit->SelText(), "world");
  Edit->SetSelText("there");
  EXPECT_EQ(Edit->Text(), "hello there");
  EXPECT_TRUE(Edit->CanUndo());
  Edit->Undo();
  EXPECT_EQ(Edit->Text(), "hello world");
  Edit->SetSelStart(5);
  Edit->SetSelLength(-5);
  EXPECT_EQ(Edit->SelText(), "hello");
  Edit->ClearSelection();
  EXPECT_EQ(Edit->Text(), " world");
  Edit->SelectAll();
  Edit->CutToClipboard();
  EXPECT_EQ(Edit->Text(), "");
  Edit->PasteFromClipboard();
  Edit->PasteFromClipboard();
  EXPECT_EQ(Edit->Text(), " world world");
}

TEST_F(EditFixture, WindowParametersAndHeight) {
  TCreateParams Params = Window()->Params();
  EXPECT_EQ(Params.WindowClass, "EDIT");
  EXPECT_TRUE(Params.Style & ES_AUTOHSCROLL);
  EXPECT_TRUE(Params.Style & WS_TABSTOP);
  EXPECT_TRUE(Params.ExStyle & WS_EX_CLIENTEDGE);
  EXPECT_FALSE(Params.Style & (ES_READONLY | ES_PASSWORD | ES_UPPERCASE | ES_NOHIDESEL));
  Edit->SetHideSelection(false);
  Edit->SetOEMConvert(true);
  EXPECT_TRUE(Window()->Params().Style & ES_NOHIDESEL);
  EXPECT_TRUE(Window()->Params().Style & ES_OEMCONVERT);

  // The font's 13-pixel lines with a 3-D border, with a flat one, without AutoSize.
  EXPECT_EQ(Edit->Width(), 121);
  EXPECT_EQ(Edit->Height(), 21);
  Edit->SetHeight(30);
  EXPECT_EQ(Edit->Height(), 30);
  Edit->SetCtl3D(false);
  EXPECT_EQ(Edit->Height(), 19);
  Edit->SetAutoSize(false);
  Edit->Font()->SetHeight(-20);
  EXPECT_EQ(Edit->Height(), 19);
  Edit->SetAutoSize(true);
  EXPECT_EQ(Edit->Height(), 28);
  Edit->SetBorderStyle(bsNone);
  Edit->SetHeight(15);
  Edit->Font()->SetHeight(-11);
  EXPECT_EQ(Edit->Height(), 15);
}

TEST(Edit, PublishesTheClassLibrarysPropertiesInItsOrder) {
  std::vector<std::string> Names;
  for (const TPropInfo* P : TEdit::ClassInfoStatic().Published()) Names.push_back(P->Name);
  const std::vector<std::string> Expected = {"Name",          "Tag",
                                             "Left",          "Top",
                                             "Width",         "Height",
                                             "Cursor",        "Hint",
                                             "HelpContext",   "TabStop",
                                             "Anchors",       "AutoSelect",
                                             "AutoSize",      "BiDiMode",
                                             "BorderStyle",   "CharCase",
                                             "Color",         "Constraints",
                                             "Ctl3D",         "DragCursor",
                                             "DragKind",      "DragMode",
                                             "Enabled",       "Font",
                                             "HideSelection", "ImeMode",
                                             "ImeName",       "MaxLength",
                                             "OEMConvert",    "ParentBiDiMode",
                                             "ParentColor",   "ParentCtl3D",
                                             "ParentFont",    "ParentShowHint",
                                             "PasswordChar",  "PopupMenu",
                                             "ReadOnly",      "ShowHint",
                                             "TabOrder",      "Text",
                                             "Visible",       "OnChange",
                                             "OnClick",       "OnDblClick",
                                             "OnDragDrop",    "OnDragOver",
                                             "OnEndDock",     "OnEndDrag",
                                             "OnEnter",       "OnExit",
                                             "OnKeyDown",     "OnKeyPress",
                                             "OnKeyUp",       "OnMouseDown",
                                             "OnMouseMove",   "OnMouseUp",
                                             "OnStartDock",   "OnStartDrag"};
  EXPECT_EQ(Names, Expected);
  // The abstract edit only declares its own, for descendants to publish.
  const TClassInfo& Custom = TCustomEdit::ClassInfoStatic();
  EXPECT_TRUE(Custom.IsAbstract());
  for (const char* Name :
       {"AutoSelect", "AutoSize", "BorderStyle", "CharCase", "HideSelection", "MaxLength",
        "OEMConvert", "PasswordChar", "ReadOnly", "Text", "OnChange"}) {
    EXPECT_TRUE(Custom.FindDeclared(Name)) << Name;
    EXPECT_FALSE(Custom.FindProperty(Name)) << Name;
  }
  EXPECT_TRUE(Custom.FindProperty("TabStop"));
}

TEST_F(EditFixture, StreamsOnlyWhatDiffersFromTheDefaults) {
  Second->SetText("Its text");
  Second->SetMaxLength(8);
  Second->SetPasswordChar('*');
  Second->SetCharCase(ecLowerCase);
  Second->SetAutoSelect(false);
  std::string Text = WriteComponentText(*Form);
  std::string Block = Text.substr(Text.find("object Second: TEdit"));
  Block = Block.substr(0, Block.find("end"));
  for (const char* Written : {"AutoSelect = False", "CharCase = ecLowerCase", "MaxLength = 8",
                              "PasswordChar = '*'", "Text = 'its text'", "TabOrder = 1"})
    EXPECT_NE(Block.find(Written), std::string::npos) << Written << " in\n" << Block;
  for (const char* Default : {"TabStop", "AutoSize", "BorderStyle", "Color", "ParentColor",
                              "HideSelection", "ReadOnly", "OEMConvert"})
    EXPECT_EQ(Block.find(Default), std::string::npos) << Default << " in\n" << Block;

  std::unique_ptr<TComponent> Copy = ReadComponentText(Text);
  auto* Read = dynamic_cast<TEdit*>(Copy->FindComponent("Second"));
  ASSERT_TRUE(Read);
  EXPECT_EQ(Read->Text(), "its text");
  EXPECT_EQ(Read->MaxLength(), 8);
  EXPECT_EQ(Read->PasswordChar(), '*');
  EXPECT_EQ(Read->CharCase(), ecLowerCase);
  EXPECT_FALSE(Read->AutoSelect());
  EXPECT_FALSE(Read->ParentColor());
}

// The window is told where the selection began, so the caret shows at the end the user
// moved it to.
TEST_F(EditFixture, TheWindowShowsTheCaretAtTheEndTheSelectionGrewTo) {
  Edit->SetText("abcd");
  Edit->SetSelStart(3);
  for (const char* Key : {"S-Left", "S-Left"}) Stroke(*Edit, Key);
  const THeadlessPeer* Peer = HeadlessPeer(*Edit);
  ASSERT_NE(Peer, nullptr);
  EXPECT_EQ(Peer->SelStart(), 1);
  EXPECT_EQ(Peer->SelLength(), 2);
  EXPECT_EQ(Peer->Caret(), 1);
  Stroke(*Edit, "S-End");
  EXPECT_EQ(Peer->Caret(), 4);
}

}  // namespace
}  // namespace vcl
