#include "vcl/Mask.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "EditControlTesting.h"
#include "vcl/Streaming.h"

namespace vcl {
namespace {

using namespace edittest;

const char* const DateMask = "9999-99-99;1; ";
const char* const EmptyDate = "    -  -  ";

class MaskFixture : public ::testing::Test, public EditForm<TMaskEdit> {
 protected:
  void SetUp() override {
    Edit->SetEditMask(DateMask);
    Changes = 0;
  }
  void Select(int Start, int Length) {
    Edit->SetSelStart(Start);
    Edit->SetSelLength(Length);
  }
};

TEST_F(MaskFixture, TheMaskLaysOutTheText) {
  EXPECT_TRUE(Edit->IsMasked());
  EXPECT_EQ(Edit->Text(), EmptyDate);
  EXPECT_EQ(Edit->EditText(), EmptyDate);
  EXPECT_EQ(Window()->Text(), EmptyDate);
  Edit->SetText("2024-05-03");
  EXPECT_EQ(Edit->Text(), "2024-05-03");
  EXPECT_EQ(Changes, 1);
  Edit->SetText("2024-05-03");
  EXPECT_EQ(Changes, 1);
  Edit->SetText("2024-5");
  EXPECT_EQ(Edit->Text(), "2024-5 -  ");
  Edit->SetText("");
  EXPECT_EQ(Edit->Text(), EmptyDate);

  Edit->SetEditMask("99.99.9999;1; ");
  Edit->SetText("31.12.2024");
  EXPECT_EQ(Edit->Text(), "31.12.2024");
}

TEST_F(MaskFixture, WithoutTheLiteralFlagTextLeavesTheLiteralsOut) {
  Edit->SetEditMask("(999) 000-0000;0;_");
  Edit->SetText("5551234567");
  EXPECT_EQ(Edit->EditText(), "(555) 123-4567");
  EXPECT_EQ(Edit->Text(), "5551234567");
  EXPECT_EQ(Window()->Text(), "(555) 123-4567");
  Edit->SetEditText("(12");
  EXPECT_EQ(Edit->EditText(), "(12_) ___-____");
  EXPECT_EQ(Edit->Text(), "12");
}

TEST_F(MaskFixture, TypingAfterEntryFillsTheDateDigitByDigit) {
  Edit->SetText("2024-05-03");
  Keys("Tab Tab");  // in again: the whole text is selected
  ASSERT_TRUE(Edit->Focused());
  EXPECT_EQ(Edit->SelLength(), 10);
  Changes = 0;
  Keys("'1 '9 '9 '9 '1 '2 '3 '1");
  EXPECT_EQ(Edit->Text(), "1999-12-31");
  EXPECT_EQ(Edit->SelStart(), 10);
  EXPECT_EQ(Changes, 8);
  EXPECT_EQ(HeadlessWidgetSet().Beeps(), 0);
}

TEST_F(MaskFixture, KeysThroughTheFullDispatch) {
  struct Case {
    const char* Text;
    int SelStart, SelLength;
    const char* Keys;
    const char* Expected;
    int ExpStart;
    int Changes;
  } Cases[] = {
      {"2024-05-03", 2, 0, "'9", "2094-05-03", 3, 1},
      {"2024-05-03", 4, 0, "'1", "2024-15-03", 6, 1},
      {"2024-05-03", 4, 0, "'-", "2024-05-03", 5, 0},
      // Refused characters are dropped, quietly.
      {"2024-05-03", 2, 0, "'x 'A Enter", "2024-05-03", 2, 0},
      {"2024-05-03", 0, 10, "Delete", EmptyDate, 0, 1},
      {"2024-05-03", 2, 3, "Delete", "20  -05-03", 2, 1},
      {"2024-05-03", 2, 0, "Delete", "20 4-05-03", 2, 1},
      {"2024-05-03", 5, 0, "Backspace", "202 -05-03", 3, 1},
      {"2024-05-03", 0, 0, "Backspace", "2024-05-03", 0, 0},
      {"2024-05-03", 5, 0, "Left", "2024-05-03", 3, 0},
      {"2024-05-03", 3, 0, "Right", "2024-05-03", 5, 0},
      {"2024-05-03", 3, 0, "S-Right", "2024-05-03", 3, 0},
      {"2024-05-03", 6, 0, "Home", "2024-05-03", 0, 0},
      {"2024-05-03", 6, 0, "End", "2024-05-03", 10, 0},
      {"2024-05-03", 0, 10, "'7", "7   -  -  ", 1, 1},
      {"2024-05-03", 0, 0, "'1 C-Z", "2024-05-03", 0, 2},
  };
  for (const Case& C : Cases) {
    Edit->SetText(C.Text);
    Select(C.SelStart, C.SelLength);
    Changes = 0;
    Keys(C.Keys);
    EXPECT_EQ(Edit->Text(), C.Expected) << C.Text << " after " << C.Keys;
    EXPECT_EQ(Edit->SelStart(), C.ExpStart) << C.Text << " after " << C.Keys;
    EXPECT_EQ(Changes, C.Changes) << C.Text << " after " << C.Keys;
    EXPECT_EQ(Window()->Text(), Edit->EditText());
    EXPECT_EQ(Window()->SelStart(), Edit->SelStart());
  }
  EXPECT_EQ(HeadlessWidgetSet().Beeps(), 0);
  EXPECT_TRUE(Errors.empty());
}

// A descendant that, like the package's drop-down date edit, turns Backspace into Left before
// the masked edit's key-down processing: the #8 character that follows deletes nothing.
class TBackspaceMovesLeft : public TMaskEdit {
  VCL_CLASS(TBackspaceMovesLeft, TMaskEdit)

 public:
  using TMaskEdit::TMaskEdit;

 protected:
  void KeyDown(Word& Key, TShiftState Shift) override {
    if (Key == VK_BACK) Key = VK_LEFT;
    inherited::KeyDown(Key, Shift);
  }
};

VCL_REGISTER_CLASS(TBackspaceMovesLeft)

TEST_F(MaskFixture, BackspaceDeletesInKeyDownProcessingOnly) {
  auto* Date = new TBackspaceMovesLeft(Form.get());
  Date->SetParent(Form.get());
  Date->SetEditMask(DateMask);
  Date->SetText("2024-05-03");
  Date->SetFocus();
  Date->SetSelStart(5);
  std::vector<Word> Seen;
  Date->SetOnKeyDown([&](TObject*, Word& Key, TShiftState) { Seen.push_back(Key); });
  Keys("Backspace Backspace");
  EXPECT_EQ(Date->Text(), "2024-05-03");
  EXPECT_EQ(Date->SelStart(), 2);
  EXPECT_EQ(Seen, (std::vector<Word>{VK_LEFT, VK_LEFT}));
}

TEST_F(MaskFixture, KeyEventsComeBeforeTheMask) {
  Edit->SetText(EmptyDate);
  Keys("Tab Tab");
  Select(0, 0);
  std::string Log;
  Edit->SetOnKeyDown([&](TObject*, Word& Key, TShiftState) {
    Log += "down " + std::to_string(Key) + ";";
    if (Key == VK_RIGHT) Key = 0;
  });
  Edit->SetOnKeyPress([&](TObject*, char& Key) {
    Log += std::string("press ") + Key + ";";
    if (Key == '5') Key = '7';
    if (Key == '6') Key = 0;
  });
  Keys("'5 '6 Right");
  EXPECT_EQ(Edit->Text(), "7   -  -  ");
  EXPECT_EQ(Edit->SelStart(), 1);
  EXPECT_EQ(Log, "down 53;press 5;down 54;press 6;down 39;");
}

TEST_F(MaskFixture, EscapeRestoresTheTextOfEntry) {
  Edit->SetText("2024-05-03");
  Keys("Tab Tab");
  Select(0, 0);
  Keys("'1 '9 '9 '9");
  EXPECT_EQ(Edit->Text(), "1999-05-03");
  EXPECT_TRUE(Edit->Modified());
  Changes = 0;
  Keys("Escape");
  EXPECT_EQ(Edit->Text(), "2024-05-03");
  EXPECT_FALSE(Edit->Modified());
  EXPECT_EQ(Changes, 1);
  Keys("Escape");
  EXPECT_EQ(Changes, 1);
}

TEST_F(MaskFixture, ClipboardGoesThroughTheMask) {
  Keys("Tab Tab");
  Select(0, 0);
  HeadlessWidgetSet().SetClipboardText("20231231");
  Keys("S-Insert");
  EXPECT_EQ(Edit->Text(), "2023-12-31");
  Select(5, 2);
  Keys("C-X");
  EXPECT_EQ(HeadlessWidgetSet().ClipboardText(), "12");
  EXPECT_EQ(Edit->Text(), "2023-  -31");
  Keys("C-V");
  EXPECT_EQ(Edit->Text(), "2023-12-31");
  Select(0, 4);
  Keys("C-Insert S-Delete");
  EXPECT_EQ(HeadlessWidgetSet().ClipboardText(), "2023");
  EXPECT_EQ(Edit->Text(), "    -12-31");
  EXPECT_EQ(Changes, 4);
}

TEST_F(MaskFixture, TextChangedByTheWindowGoesThroughTheMask) {
  Edit->HandleTextChangedByPeer("2024" + std::string(EmptyDate));
  EXPECT_EQ(Edit->Text(), "2024-  -  ");
  EXPECT_EQ(Window()->Text(), "2024-  -  ");
  EXPECT_EQ(Changes, 1);
}

TEST_F(MaskFixture, ReadOnlyKeepsTheText) {
  Edit->SetText("2024-05-03");
  Edit->SetReadOnly(true);
  Keys("Tab Tab");
  Select(2, 0);
  Changes = 0;
  Keys("'1 Delete Backspace Escape");
  EXPECT_EQ(Edit->Text(), "2024-05-03");
  EXPECT_EQ(Changes, 0);
}

TEST_F(MaskFixture, ChangingTheMaskRelaysTheText) {
  Edit->SetText("2024-05-03");
  EXPECT_THROW(Edit->SetEditMask("99;7"), EMaskError);
  EXPECT_EQ(Edit->EditMask(), DateMask);
  EXPECT_EQ(Edit->Text(), "2024-05-03");

  Edit->SetEditMask("");
  EXPECT_FALSE(Edit->IsMasked());
  EXPECT_EQ(Edit->Text(), "2024-05-03");
  Keys("Tab Tab End Backspace Backspace");
  EXPECT_EQ(Edit->Text(), "2024-05-");  // a plain edit again
  Edit->SetEditMask("99-99;1;_");
  EXPECT_EQ(Edit->EditText(), "20-4_");
  EXPECT_EQ(Edit->Text(), "20-4 ");
}

TEST_F(MaskFixture, RequiredPositionsAreCheckedOnExit) {
  Edit->SetEditMask("00-00;1;_");
  Keys("Tab Tab");
  ASSERT_TRUE(Edit->Focused());
  Keys("Tab");  // unchanged: it may be left incomplete
  EXPECT_TRUE(Second->Focused());
  Keys("Tab '1 '2 '3 Tab");
  EXPECT_TRUE(Edit->Focused());
  EXPECT_EQ(Edit->SelStart(), 4);
  ASSERT_EQ(Errors.size(), 1u);
  EXPECT_NE(Errors[0].find("EDBEditError: Invalid input value"), std::string::npos) << Errors[0];
  Keys("'4 Tab");
  EXPECT_TRUE(Second->Focused());
  EXPECT_EQ(Edit->Text(), "12-34");
}

TEST(MaskEdit, PublishesEditMaskBeforeText) {
  std::vector<std::string> Names;
  for (const TPropInfo* P : TMaskEdit::ClassInfoStatic().Published()) Names.push_back(P->Name);
  auto At = [&](const std::string& Name) {
    return std::find(Names.begin(), Names.end(), Name) - Names.begin();
  };
  EXPECT_LT(At("EditMask"), At("Text"));
  EXPECT_EQ(At("HideSelection"), static_cast<long>(Names.size()));
  EXPECT_EQ(Names[9], "TabStop");
  const TClassInfo& Custom = TCustomMaskEdit::ClassInfoStatic();
  EXPECT_TRUE(Custom.FindDeclared("EditMask"));
  EXPECT_FALSE(Custom.FindProperty("EditMask"));
}

TEST_F(MaskFixture, AFormReadBackKeepsMaskAndText) {
  Second->SetEditMask("(999) 000-0000;0;_");
  Second->SetText("5551234567");
  std::string Text = WriteComponentText(*Form);
  EXPECT_NE(Text.find("EditMask = '(999) 000-0000;0;_'"), std::string::npos) << Text;
  EXPECT_NE(Text.find("Text = '5551234567'"), std::string::npos) << Text;
  std::unique_ptr<TComponent> Copy = ReadComponentText(Text);
  auto* Read = dynamic_cast<TMaskEdit*>(Copy->FindComponent("Second"));
  ASSERT_TRUE(Read);
  EXPECT_EQ(Read->EditText(), "(555) 123-4567");
  EXPECT_THROW(ReadComponentText("object F: TForm\n  object E: TMaskEdit\n"
                                 "    EditMask = '99\\'\n  end\nend\n"),
               EReadError);
}

}  // namespace
}  // namespace vcl
