/*
 * Follows typed text from a bound edit into the field and the table, including length limits,
 * undoing by Escape, refused keys and a write that fails. The first changing key puts the dataset
 * into edit mode, leaving the edit writes the field, and Post stores the row. A test calls Bind
 * before Enter, because the edit does not exist until then.
 */
#include "vcl/DBEdit.h"

#include <gtest/gtest.h>

#include "vcl/DataControlTesting.h"
#include "vcl/Streaming.h"

namespace vcl {
namespace {

// The edit bound to t.name (or Field), after the plain edit in tab order.
class DBEditTest : public testing::DataControlTest {
 protected:
  // Left to the tests instead of SetUp because one of them needs the integer field qty.
  void Bind(const std::string& Field = "name") {
    Edit = Add<TDBEdit>("eName");
    Edit->SetDataSource(Source);
    Edit->SetDataField(Field);
  }
  void Enter() {
    Before->SetFocus();
    Tab();
    ASSERT_TRUE(Edit->Focused());
  }

  TDBEdit* Edit = nullptr;
};

TEST_P(DBEditTest, ShowsTheFieldAndWritesTheTypedTextOnLeaving) {
  AddRows("('Ann', 1), (NULL, 2)");
  Bind();
  OpenT();
  EXPECT_EQ(Edit->Text(), "Ann");
  // Stays 0 although the field holds ten characters: the field's limit works on typing without
  // showing up in the property.
  EXPECT_EQ(Edit->MaxLength(), 0);
  Q->Next();
  EXPECT_EQ(Edit->Text(), "");
  EXPECT_EQ(Q->State(), dsBrowse);
  Q->First();
  Enter();
  Stroke(VK_END);
  Type("ette");
  EXPECT_EQ(Q->State(), dsEdit) << "the first key asked for edit mode";
  EXPECT_EQ(Edit->Text(), "Annette") << "and no key was lost";
  // "Annette" has seven characters, so only three of the six typed here fit into the field's ten.
  Type("-Marie");
  EXPECT_EQ(Edit->Text(), "Annette-Ma") << "the field's ten characters";
  Tab();
  EXPECT_FALSE(Edit->Focused());
  EXPECT_EQ(Q->FieldByName("name")->AsString(), "Annette-Ma");
  Q->Post();
  EXPECT_EQ(Peek("SELECT name FROM t WHERE qty = 1"), "Annette-Ma");
  Edit->SetMaxLength(3);
  Enter();
  Edit->SelectAll();
  Type("Zoltan");
  EXPECT_EQ(Edit->Text(), "Zol") << "its own MaxLength instead";
}

TEST_P(DBEditTest, EscapeBringsBackTheField) {
  AddRows("('Ann', 1)");
  Bind();
  OpenT();
  Enter();
  // Tab into the edit selects its text, which is why typing gives "Bob" and not "AnnBob".
  Type("Bob");
  EXPECT_EQ(Edit->Text(), "Bob");
  Stroke(VK_ESCAPE, {}, 27);
  EXPECT_EQ(Edit->Text(), "Ann");
  EXPECT_EQ(Edit->SelLength(), 3);
  // After Escape there is nothing left to write, so leaving must not touch the field or mark the
  // row as modified.
  Tab();
  EXPECT_EQ(Q->FieldByName("name")->AsString(), "Ann");
  EXPECT_FALSE(Q->Modified()) << "nothing was written";
}

// Keys that would change the text are refused while the dataset cannot edit.
TEST_P(DBEditTest, RefusesKeysWhenTheDataSetCannotEdit) {
  AddRows("('Ann', 1)");
  struct Row {
    const char* Name;
    bool Live, AutoEdit, ReadOnly;
  };
  for (const Row& R :
       {Row{"read-only result", false, true, false}, Row{"no automatic edit", true, false, false},
        Row{"read-only edit", true, true, true}}) {
    SCOPED_TRACE(R.Name);
    // The edit is made once and kept for the later cases; a second Bind would add another control
    // with the same name.
    if (!Edit) Bind();
    delete Q;
    OpenT(R.Live);
    Source->SetAutoEdit(R.AutoEdit);
    Edit->SetReadOnly(R.ReadOnly);
    Enter();
    Stroke(VK_END);
    Type("x");
    Stroke(VK_BACK, {}, '\b');
    // Backspace was tried at the end of the text; Delete needs a character after the caret, so the
    // caret goes to the start first. Shift+Insert then tries to paste.
    Stroke(VK_HOME);
    Stroke(VK_DELETE);
    WS.SetClipboardText("Zed");
    Stroke(VK_INSERT, {ssShift});
    EXPECT_EQ(Edit->Text(), "Ann");
    EXPECT_EQ(Q->State(), dsBrowse);
    Tab();
    EXPECT_FALSE(Edit->Focused()) << "leaving needs no write";
    Source->SetAutoEdit(true);
    Edit->SetReadOnly(false);
  }
}

TEST_P(DBEditTest, FailedWriteKeepsTheFocusAndTheText) {
  AddRows("('Ann', 1)");
  Bind("qty");
  OpenT();
  Enter();
  Stroke(VK_END);
  Type("x");
  // The second round shows that a refused text is still pending: leaving again repeats the write
  // and its error instead of letting the focus go.
  for (int Attempt = 0; Attempt < 2; ++Attempt) {
    TakeLog();
    Tab();
    EXPECT_TRUE(Edit->Focused());
    EXPECT_EQ(Edit->Text(), "1x");
    // Both characters of "1x" are selected, so the 7 typed after the loop replaces them and the
    // write succeeds with 7.
    EXPECT_EQ(Edit->SelLength(), 2) << "selected for correcting";
    ASSERT_EQ(Log.size(), 1u);
    EXPECT_EQ(Log[0].rfind("error: EConvertError", 0), 0u) << Log[0];
  }
  Type("7");
  Tab();
  EXPECT_FALSE(Edit->Focused());
  EXPECT_EQ(Q->FieldByName("qty")->AsInteger(), 7);
}

TEST_P(DBEditTest, StreamsItsBinding) {
  AddRows("('Ann', 1)");
  Bind();
  OpenT();
  const std::string Text = WriteComponentText(*Form);
  EXPECT_NE(Text.find("    DataField = 'name'\n    DataSource = dsT\n"), std::string::npos) << Text;
  // Neither property was changed from its default, so neither belongs in the text.
  EXPECT_EQ(Text.find("ReadOnly"), std::string::npos);
  EXPECT_EQ(Text.find("MaxLength"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Engines, DBEditTest, ::testing::Values("sqlite", "postgresql"),
                         EngineName);

}  // namespace
}  // namespace vcl
