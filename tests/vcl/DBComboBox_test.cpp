/*
 * Checks a combo box bound to a text field: which field texts it can show in each style, how
 * choices and typing travel from the box to the field and then to the table, and when they are
 * refused. The text stays in the box until focus leaves or the dataset posts, while the dataset
 * enters edit mode at the first change. Unlike the query, the box and its three items are made in
 * SetUp, so a test only inserts rows and opens the table.
 */
#include "vcl/DBComboBox.h"

#include <gtest/gtest.h>

#include "vcl/DataControlTesting.h"
#include "vcl/Streaming.h"

namespace vcl {
namespace {

// A combo box "cbName" on t.name with the items Ann, Bob and Cy, after the plain edit in tab
// order; a second edit follows it.
class DBComboBoxTest : public testing::DataControlTest {
 protected:
  void SetUp() override {
    DataControlTest::SetUp();
    if (IsSkipped()) return;
    Box = Add<TDBComboBox>("cbName");
    Box->SetDataSource(Source);
    Box->SetDataField("name");
    Box->Items()->SetText("Ann\nBob\nCy\n");
    After = Add<TEdit>("After");
  }
  void Enter() {
    Before->SetFocus();
    Tab();
    ASSERT_TRUE(Box->Focused());
  }

  TDBComboBox* Box = nullptr;
  TEdit* After = nullptr;
};

TEST_P(DBComboBoxTest, ShowsTheFieldsTextAsTheStyleAllows) {
  AddRows("('Bob', 1), ('Zed', 2), (NULL, 3)");
  OpenT();
  EXPECT_EQ(Box->Text(), "Bob");
  // The index follows the text: Bob is item 1 counting from 0, and Zed below, which is no item,
  // gives -1.
  EXPECT_EQ(Box->ItemIndex(), 1);
  Q->Next();
  EXPECT_EQ(Box->Text(), "Zed") << "an edit shows any text";
  EXPECT_EQ(Box->ItemIndex(), -1);
  Box->SetStyle(csDropDownList);
  // Leaving the row and coming back makes the box take 'Zed' from the field again, now under the
  // list style.
  Q->Next();
  Q->Prior();
  EXPECT_EQ(Box->Text(), "") << "a list shows only its items";
  Q->Next();
  EXPECT_EQ(Box->Text(), "");
  Q->First();
  EXPECT_EQ(Box->Text(), "Bob");
}

// Choosing by the keys or the window's list, and typing, put the dataset into edit; the text
// is written on leaving or posting, and Escape brings back the field's.
TEST_P(DBComboBoxTest, ChoicesAndTypingReachTheFieldOnLeaving) {
  AddRows("('Ann', 1), ('Bob', 2)");
  OpenT();
  Enter();
  Stroke(VK_DOWN);
  EXPECT_EQ(Q->State(), dsEdit);
  EXPECT_EQ(Box->Text(), "Bob");
  EXPECT_EQ(Q->FieldByName("name")->AsString(), "Ann") << "written on leaving";
  Tab();
  EXPECT_EQ(Q->FieldByName("name")->AsString(), "Bob");
  Q->Post();
  EXPECT_EQ(ListOf("name", "t"), "Bob,Bob");

  Enter();
  // End puts the caret behind "Bob", so the typed letters are appended to give "Bobby".
  Stroke(VK_END);
  Type("by");
  EXPECT_EQ(Box->Text(), "Bobby");
  Stroke(VK_ESCAPE, {}, 27);
  EXPECT_EQ(Box->Text(), "Bob");
  // The result is "Cy" and not a mix with "Bob", so Escape must have left the restored text
  // selected for the typing to replace.
  Type("Cy");
  Q->Post();  // the box writes what it holds first
  EXPECT_EQ(ListOf("name", "t"), "Cy,Bob");

  Q->Next();
  // Five pixels from the right edge lies the drop-down button. The list is only opened here, so
  // the next Escape has to close it without reaching the field.
  Box->HandleMouseClick(Box->Width() - 5, 5);
  EXPECT_TRUE(Box->DroppedDown());
  Stroke(VK_ESCAPE, {}, 27);
  EXPECT_FALSE(Box->DroppedDown());
  EXPECT_EQ(Q->State(), dsBrowse) << "closing the list changes nothing";
  Box->HandleItemChosenByPeer(0);  // a click on Ann in the window's list
  EXPECT_EQ(Q->State(), dsEdit);
  EXPECT_EQ(Box->Text(), "Ann");
  Q->Post();
  EXPECT_EQ(ListOf("name", "t"), "Cy,Ann");
}

TEST_P(DBComboBoxTest, RefusesWhenTheDataSetCannotEdit) {
  AddRows("('Ann', 1)");
  struct Row {
    const char* Name;
    bool Live, AutoEdit, ReadOnly;
  };
  for (const Row& R :
       {Row{"read-only result", false, true, false}, Row{"no automatic edit", true, false, false},
        Row{"read-only box", true, true, true}}) {
    // Each obstacle is tried with both styles, six passes in all, because an edit and a list take
    // keys differently.
    for (TComboBoxStyle Style : {csDropDown, csDropDownList}) {
      SCOPED_TRACE(std::string(R.Name) + (Style == csDropDown ? " edit" : " list"));
      delete Q;
      Box->SetStyle(Style);
      OpenT(R.Live);
      Source->SetAutoEdit(R.AutoEdit);
      Box->SetReadOnly(R.ReadOnly);
      Enter();
      // A key choice, a typed letter, a backspace and a pick of Cy from the window's list are
      // tried in turn; the text must still be "Ann" after all four.
      Stroke(VK_DOWN);
      Type("b");
      Stroke(VK_BACK, {}, '\b');
      Box->HandleItemChosenByPeer(2);
      EXPECT_EQ(Box->Text(), "Ann");
      EXPECT_EQ(Q->State(), dsBrowse);
      EXPECT_TRUE(TakeLog().empty()) << "refused quietly";
      Tab();
      EXPECT_TRUE(After->Focused()) << "leaving needs no write";
      Source->SetAutoEdit(true);
      Box->SetReadOnly(false);
    }
  }
}

TEST_P(DBComboBoxTest, StreamsItsBindingAndItems) {
  AddRows("('Ann', 1)");
  OpenT();
  // Set away from the default so that the style appears in the text at all.
  Box->SetStyle(csDropDownList);
  const std::string Text = WriteComponentText(*Form);
  const std::string Block = zel::testing::ObjectBlock(Text, "cbName");
  EXPECT_NE(Block.find("    Style = csDropDownList\n"), std::string::npos) << Block;
  EXPECT_NE(Block.find("    DataField = 'name'\n    DataSource = dsT\n"), std::string::npos);
  // The closing "end" in the pattern makes the items the last property of the block.
  EXPECT_NE(Block.find("    Items.Strings = (\n      'Ann'\n      'Bob'\n      'Cy')\n  end\n"),
            std::string::npos);
  EXPECT_EQ(Block.find("Text ="), std::string::npos) << "the text is the field's";
  // Reading the text and writing the result again must reproduce it exactly, so nothing that was
  // streamed is lost on the way.
  EXPECT_EQ(WriteComponentText(*ReadComponentText(Text)), Text);
}

INSTANTIATE_TEST_SUITE_P(Engines, DBComboBoxTest, ::testing::Values("sqlite", "postgresql"),
                         EngineName);

}  // namespace
}  // namespace vcl
