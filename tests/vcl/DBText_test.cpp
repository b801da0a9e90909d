/*
 * Checks a label that shows a field of the current record and never takes the focus. The label
 * follows the data source through moving, editing, closing and reopening, and its text is empty
 * whenever there is no value to show. Its size, its place in the tab order and what is stored with
 * the form are tested apart.
 */
#include "vcl/DBText.h"

#include <gtest/gtest.h>

#include "vcl/DataControlTesting.h"
#include "vcl/Streaming.h"
#include "vcl/widgetset/WidgetSet.h"

namespace vcl {
namespace {

// A label bound to t.name, between the plain edit and a second edit in tab order.
class DBTextTest : public testing::DataControlTest {
 protected:
  void SetUp() override {
    DataControlTest::SetUp();
    if (IsSkipped()) return;
    Label = Add<TDBText>("txName");
    Label->SetDataSource(Source);
    Label->SetDataField("name");
    After = Add<TEdit>("After");
  }

  TDBText* Label = nullptr;
  TEdit* After = nullptr;
};

TEST_P(DBTextTest, ShowsTheFieldOfTheCurrentRecord) {
  AddRows("('Ann', 1), (NULL, 2), ('R&D', 3)");
  EXPECT_EQ(Label->Caption(), "") << "a closed dataset";
  OpenT();
  EXPECT_EQ(Label->Caption(), "Ann");
  Q->Next();
  EXPECT_EQ(Label->Caption(), "") << "null";
  Q->Next();
  EXPECT_EQ(Label->Caption(), "R&D");
  EXPECT_FALSE(Label->ShowAccelChar()) << "an ampersand of the value is shown";
  Q->Edit();
  Q->FieldByName("name")->SetAsString("Bob");
  EXPECT_EQ(Label->Caption(), "Bob") << "a value set by the program";
  Q->Cancel();
  EXPECT_EQ(Label->Caption(), "R&D");
  Label->SetDataField("qty");
  EXPECT_EQ(Label->Caption(), "3");
  // An unknown field name gives an empty text, not an exception, and a valid name binds the label
  // again.
  Label->SetDataField("nothing");
  EXPECT_EQ(Label->Caption(), "");
  Label->SetDataField("name");
  Q->Close();
  EXPECT_EQ(Label->Caption(), "");
  Q->Open();
  EXPECT_EQ(Label->Caption(), "Ann");
  // The label must let go of a source that is destroyed, or it would keep a dangling pointer.
  delete Source;
  EXPECT_EQ(Label->DataSource(), nullptr);
  EXPECT_EQ(Label->Caption(), "");
}

// The label keeps its width unless AutoSize is set, and a click or Tab never stops on it.
TEST_P(DBTextTest, KeepsItsSizeAndNeverTakesTheFocus) {
  AddRows("('Annabella', 1), ('Al', 2)");
  OpenT();
  EXPECT_FALSE(Label->AutoSize());
  EXPECT_EQ(Label->Width(), 120);
  Label->SetAutoSize(true);
  const int Long = Label->Width();
  // The expected width is measured with the label's own font, so no pixel count is fixed here.
  EXPECT_EQ(Long, WidgetSet().TextExtent(*Label->Font(), "Annabella").cx);
  Q->Next();
  EXPECT_LT(Label->Width(), Long) << "the size follows the value";
  // OpenT left the focus in the plain edit, the control before the label.
  Tab();
  EXPECT_TRUE(After->Focused()) << "Tab passes over the label";
  Label->HandleMouseClick(2, 2);
  EXPECT_TRUE(After->Focused());
}

TEST_P(DBTextTest, StreamsItsBindingAndNotItsText) {
  AddRows("('Ann', 1)");
  OpenT();
  Label->SetAutoSize(true);
  Q->Close();  // as a form is stored: the label sized to no value
  const std::string Text = WriteComponentText(*Form);
  const std::string Block = zel::testing::ObjectBlock(Text, "txName");
  EXPECT_NE(Block.find("    AutoSize = True\n    DataField = 'name'\n    DataSource = dsT\n"),
            std::string::npos)
      << Block;
  EXPECT_EQ(Block.find("Caption"), std::string::npos) << "the text is the field's";
  EXPECT_EQ(WriteComponentText(*ReadComponentText(Text)), Text);
}

// Each TEST_P above runs once for each engine named here, and EngineName makes the suffix of the
// test's name.
INSTANTIATE_TEST_SUITE_P(Engines, DBTextTest, ::testing::Values("sqlite", "postgresql"),
                         EngineName);

}  // namespace
}  // namespace vcl
