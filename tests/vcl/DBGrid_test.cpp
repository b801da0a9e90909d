/*
 * Tests a grid that draws its columns from the dataset's visible fields and its rows from the
 * records, with the current row tied to the dataset's cursor in both directions. Clicks and keys
 * on the grid move the cursor, and cursor moves made elsewhere scroll the grid just far enough to
 * keep the row in view. Rows and record numbers count from 1 and columns from 0, and six rows fit
 * at a time, which the paging numbers rest on.
 */
#include "vcl/DBGrid.h"

#include <gtest/gtest.h>

#include "vcl/DataControlTesting.h"
#include "vcl/Streaming.h"

namespace vcl {
namespace {

// A grid "GRID" on the data source after the plain edit; the headless window system's
// metrics (6 x 13 a character) make its rows 16 pixels high and show 6 of them.
class DBGridTest : public testing::DataControlTest {
 protected:
  void SetUp() override {
    DataControlTest::SetUp();
    if (IsSkipped()) return;
    Grid = Add<TDBGrid>("GRID");
    Grid->SetBounds(8, 40, 300, 120);
    Grid->SetDataSource(Source);
  }
  // Rows "n1".."nCount" with qty 1..Count.
  void AddNumbered(int Count) {
    // Builds one list of values for a single insert; a Count of 2 gives "('n1', 1), ('n2', 2)".
    std::string Rows;
    for (int I = 1; I <= Count; ++I)
      Rows += (I > 1 ? ", " : "") + std::string("('n") + std::to_string(I) + "', " +
              std::to_string(I) + ")";
    AddRows(Rows);
  }
  // The cells of the shown rows, "|"-joined per row, rows joined by spaces.
  std::string Shown() const {
    std::string Text;
    // The last shown row is the top row plus five, cut off at the row count when there are fewer
    // records: two rows from the top give min(2, 6), so 2.
    const int Last = std::min(Grid->RowCount(), Grid->TopRow() + Grid->VisibleRowCount() - 1);
    for (int Row = Grid->TopRow(); Row <= Last; ++Row) {
      if (!Text.empty()) Text += ' ';
      for (int Col = 0; Col < Grid->ColCount(); ++Col)
        Text += (Col ? "|" : "") + Grid->CellText(Row, Col);
    }
    return Text;
  }
  void ClickShownRow(int Shown) {
    const TPoint P = Grid->ShownRowPoint(Shown);
    Grid->HandleMouseClick(P.X, P.Y);
  }

  TDBGrid* Grid = nullptr;
};

TEST_P(DBGridTest, ColumnsComeFromTheVisibleFields) {
  AddRows("('Ann', 1), (NULL, 22)");
  OpenT();
  Q->FieldByName("id")->SetVisible(false);
  Q->FieldByName("qty")->SetDisplayLabel("Quantity");
  // Taking the source away and giving it back makes the grid build its columns anew, now without
  // id and with the new label.
  Grid->SetDataSource(nullptr);
  Grid->SetDataSource(Source);
  ASSERT_EQ(Grid->ColCount(), 2);
  EXPECT_EQ(Grid->ColumnTitle(0), "name");
  EXPECT_EQ(Grid->ColumnTitle(1), "Quantity");
  // Ten characters of 6 pixels plus 4 make 64; the integer column below gets 11 of them, 70
  // pixels.
  EXPECT_EQ(Grid->ColumnWidth(0), 10 * 6 + 4) << "the string's size in digits";
  EXPECT_EQ(Grid->ColumnWidth(1), 11 * 6 + 4) << "an integer's display width";
  EXPECT_EQ(Grid->ColumnAlignment(0), taLeftJustify);
  EXPECT_EQ(Grid->ColumnAlignment(1), taRightJustify);
  // The null name is an empty cell, so the second row starts directly with the separator.
  EXPECT_EQ(Shown(), "Ann|1 |22");
  Q->Close();
  EXPECT_EQ(Grid->ColCount(), 0);
  EXPECT_EQ(Grid->RowCount(), 0);
}

// The rows show the record being edited or inserted with what is typed, at its place.
TEST_P(DBGridTest, RowsShowEditsAndInsertsInPlace) {
  AddRows("('A', 1), ('B', 2)");
  OpenT();
  Q->FieldByName("id")->SetVisible(false);
  Grid->SetDataSource(nullptr);
  Grid->SetDataSource(Source);
  Q->Edit();
  Q->FieldByName("name")->SetAsString("Ax");
  EXPECT_EQ(Shown(), "Ax|1 B|2");
  Q->Cancel();
  Q->Next();
  // The cursor stands on B, so the new record takes row 2 and pushes B to row 3. It counts as a
  // row before it is posted, and its unset name shows empty.
  Q->Insert();
  Q->FieldByName("qty")->SetAsInteger(9);
  EXPECT_EQ(Grid->RowCount(), 3);
  EXPECT_EQ(Grid->Row(), 2);
  EXPECT_EQ(Shown(), "A|1 |9 B|2");
  Q->Cancel();
  EXPECT_EQ(Shown(), "A|1 B|2");
}

TEST_P(DBGridTest, CurrentRowFollowsTheCursorAndStaysInView) {
  AddNumbered(20);
  OpenT();
  EXPECT_EQ(Grid->VisibleRowCount(), 6);
  EXPECT_EQ(Grid->Row(), 1);
  Q->Last();
  EXPECT_EQ(Grid->Row(), 20);
  // Record 20 becomes the bottom row of six: 20 - 6 + 1 = 15. Record 17 then lies within 15 to 20,
  // while record 3 lies above and becomes the top row itself.
  EXPECT_EQ(Grid->TopRow(), 15);
  Q->SetRecNo(17);
  EXPECT_EQ(Grid->TopRow(), 15) << "no scroll while the row is in view";
  Q->SetRecNo(3);
  EXPECT_EQ(Grid->TopRow(), 3);
  // Scrolling the view alone leaves the cursor.
  Grid->HandleTopRowChangedByPeer(100);
  EXPECT_EQ(Grid->TopRow(), 15) << "no further than the last page";
  EXPECT_EQ(Q->RecNo(), 3);
}

TEST_P(DBGridTest, ClicksAndKeysMoveTheCursor) {
  AddNumbered(20);
  OpenT();
  // The view starts at the first record here, so the fourth shown row is also record 4.
  ClickShownRow(4);
  EXPECT_TRUE(Grid->Focused());
  EXPECT_EQ(Q->RecNo(), 4);
  Grid->HandleMouseClick(10, 5);  // the titles
  EXPECT_EQ(Q->RecNo(), 4);
  Stroke(VK_DOWN);
  EXPECT_EQ(Q->RecNo(), 5);
  // A page is six rows: 5 + 6 = 11. The view moves only until record 11 is its bottom row, so it
  // starts at 6.
  Stroke(VK_NEXT);
  EXPECT_EQ(Q->RecNo(), 11);
  EXPECT_EQ(Grid->TopRow(), 6);
  Stroke(VK_END);
  EXPECT_EQ(Q->RecNo(), 20);
  // At either end the arrow keys stop and do not wrap around.
  Stroke(VK_DOWN);
  EXPECT_EQ(Q->RecNo(), 20);
  // One page back from the last record: 20 - 6 = 14.
  Stroke(VK_PRIOR);
  EXPECT_EQ(Q->RecNo(), 14);
  Stroke(VK_HOME);
  EXPECT_EQ(Q->RecNo(), 1);
  Stroke(VK_UP);
  EXPECT_EQ(Q->RecNo(), 1);
  // A move the dataset refuses leaves the row where it was.
  Q->SetBeforeScroll([](TDataSet*) { Abort(); });
  // The refusal comes from the dataset's handler, so the grid must take its row from the cursor
  // and not from where the click landed.
  ClickShownRow(3);
  EXPECT_EQ(Q->RecNo(), 1);
  EXPECT_EQ(Grid->Row(), 1);
}

TEST_P(DBGridTest, ClickingTheGridWritesTheFocusedEditFirst) {
  AddNumbered(3);
  auto* Edit = Add<TDBEdit>("eName");
  Edit->SetDataSource(Source);
  Edit->SetDataField("name");
  OpenT();
  Edit->SetFocus();
  Edit->SelectAll();
  Type("first");
  // The order matters: the click first takes the focus, which writes "first" into record 1, and
  // only then moves the cursor, which posts that record. The table holds the text without a call
  // to Post.
  ClickShownRow(3);
  EXPECT_EQ(Q->RecNo(), 3);
  EXPECT_EQ(Peek("SELECT name FROM t WHERE qty = 1"), "first");
}

TEST_P(DBGridTest, Streams) {
  AddNumbered(1);
  OpenT();
  const std::string Text = WriteComponentText(*Form);
  // Runs from the grid's header to the end of the whole text, so the absence checks below also
  // cover what follows the grid.
  const std::string Block = Text.substr(Text.find("object GRID: TDBGrid"));
  EXPECT_NE(Block.find("    DataSource = dsT\n"), std::string::npos) << Block;
  EXPECT_EQ(Block.find("BorderStyle"), std::string::npos);
  EXPECT_EQ(Block.find("Color"), std::string::npos) << Block;
  std::unique_ptr<TComponent> Copy = ReadComponentText(Text);
  auto* Read = dynamic_cast<TDBGrid*>(Copy->FindComponent("GRID"));
  ASSERT_NE(Read, nullptr);
  // The border was left out of the text as a default, so the copy gets it from its own
  // construction.
  EXPECT_EQ(Read->BorderStyle(), bsSingle);
  EXPECT_TRUE(Read->TabStop());
}

INSTANTIATE_TEST_SUITE_P(Engines, DBGridTest, ::testing::Values("sqlite", "postgresql"),
                         EngineName);

}  // namespace
}  // namespace vcl
