#include "vcl/widgetset/qt/QtGridPeer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <cstdlib>
#include <filesystem>

#include "edits/ZelMekComponents.h"
#include "qt/QtTesting.h"
#include "vcl/DBCtrls.h"
#include "vcl/data/DBTables.h"
#include "vcl/drivers/Driver.h"

namespace {

using namespace vcl;
using qttest::WidgetOf;

// A shown form on an SQLite file with a table t of 1,000 rows (id, name, qty): a digit edit
// on qty, a navigator and a grid, all on one data source.
class QtGridPeerTest : public qttest::QtFormTest {
 protected:
  QtGridPeerTest() {
    std::string Dir = (std::filesystem::temp_directory_path() / "zel-qtgrid-XXXXXX").string();
    if (!mkdtemp(Dir.data())) ADD_FAILURE() << "no temporary folder";
    FDir = Dir;
    const std::string Address = "sqlite:" + Dir + "/t.db";
    {
      auto Db = OpenConnection(Address);
      Db->Execute("CREATE TABLE t (id INTEGER PRIMARY KEY, name VARCHAR(12), qty INTEGER)");
      Db->Execute(
          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
          "INSERT INTO t (name, qty) SELECT 'row ' || i, i FROM n");
    }
    Qty = Add<zel::TZelDigitDBEdit>("Qty");
    Nav = Add<TDBNavigator>("NAV", 250);
    Grid = Add<TDBGrid>("GRID", 340);
    Grid->SetHeight(150);
    Q = new TQuery(Form.get());
    Q->SetDatabaseName(Address);
    Q->SetRequestLive(true);
    Q->SQL()->SetText("SELECT id, name, qty FROM t ORDER BY id");
    Source = new TDataSource(Form.get());
    Source->SetDataSet(Q);
    Qty->SetDecimals(0);
    Qty->SetDataSource(Source);
    Qty->SetDataField("qty");
    Nav->SetDataSource(Source);
    Grid->SetDataSource(Source);
    Q->Open();
    Show();
    View = qobject_cast<QTableView*>(WidgetOf(*Grid));
  }
  ~QtGridPeerTest() override {
    Form.reset();
    std::filesystem::remove_all(FDir);
  }

  void ClickRow(int Row) {  // Row from 0, as the view counts
    QTest::mouseClick(View->viewport(), Qt::LeftButton, {},
                      View->visualRect(View->model()->index(Row, 0)).center());
  }
  QToolButton* Button(TNavigateBtn B) {
    return qobject_cast<QToolButton*>(WidgetOf(*Nav->Buttons(B)));
  }
  int SelectedRow() const {
    const QModelIndexList Rows = View->selectionModel()->selectedRows();
    return Rows.size() == 1 ? Rows[0].row() : -1;
  }

  zel::TZelDigitDBEdit* Qty = nullptr;
  TDBNavigator* Nav = nullptr;
  TDBGrid* Grid = nullptr;
  TQuery* Q = nullptr;
  TDataSource* Source = nullptr;
  QTableView* View = nullptr;

 private:
  std::string FDir;
};

TEST_F(QtGridPeerTest, TheViewShowsTheGridsColumnsAndRowsOnDemand) {
  ASSERT_NE(View, nullptr);
  QAbstractItemModel* M = View->model();
  EXPECT_EQ(M->rowCount(), 1000);
  ASSERT_EQ(M->columnCount(), 3);
  EXPECT_EQ(M->headerData(1, Qt::Horizontal).toString(), "name");
  EXPECT_EQ(M->data(M->index(999, 1)).toString(), "row 1000");
  EXPECT_EQ(M->data(M->index(41, 2), Qt::TextAlignmentRole).value<Qt::Alignment>(),
            Qt::AlignRight | Qt::AlignVCenter);
  EXPECT_EQ(View->horizontalHeader()->sectionSize(1), Grid->ColumnWidth(1));
  EXPECT_EQ(View->rowHeight(0), Grid->RowHeight());
  EXPECT_EQ(View->horizontalHeader()->height(), Grid->TitleHeight());
  EXPECT_EQ(SelectedRow(), 0) << "the current record";
}

TEST_F(QtGridPeerTest, ARealClickMovesTheCursorAndARefusedMoveKeepsTheRow) {
  ClickRow(3);
  EXPECT_EQ(Q->RecNo(), 4);
  EXPECT_TRUE(Grid->Focused());
  EXPECT_EQ(SelectedRow(), 3);
  EXPECT_EQ(Qty->Text(), "4");
  Q->SetBeforeScroll([](TDataSet*) { Abort(); });
  ClickRow(1);
  EXPECT_EQ(Q->RecNo(), 4);
  EXPECT_EQ(SelectedRow(), 3) << "the view shows the grid's row, not the one clicked";
  Q->SetBeforeScroll({});
}

// A real double click on a row moves the cursor there with its first click and fires
// OnDblClick once; its second release is no further click.
TEST_F(QtGridPeerTest, ADoubleClickOnARowMovesThereAndFiresOnDblClickOnce) {
  int Clicks = 0, DoubleClicks = 0;
  Grid->SetOnClick([&](TObject*) { ++Clicks; });
  Grid->SetOnDblClick([&](TObject*) {
    ++DoubleClicks;
    EXPECT_EQ(Q->RecNo(), 3);  // the record a handler opens is the one double-clicked
  });
  const QPoint At = View->visualRect(View->model()->index(2, 0)).center();
  QTest::mouseClick(View->viewport(), Qt::LeftButton, {}, At);
  QTest::mouseDClick(View->viewport(), Qt::LeftButton, {}, At);
  EXPECT_EQ(Q->RecNo(), 3);
  EXPECT_EQ(DoubleClicks, 1);
  EXPECT_EQ(Clicks, 1);
}

TEST_F(QtGridPeerTest, ScrollingTheViewLeavesTheCursorAndKeysBringItBack) {
  View->verticalScrollBar()->setValue(500);  // a drag of the scroll bar
  EXPECT_EQ(Grid->TopRow(), 501);
  EXPECT_EQ(Q->RecNo(), 1);
  ClickRow(502);
  EXPECT_EQ(Q->RecNo(), 503);
  QTest::keyClick(View, Qt::Key_PageDown);
  EXPECT_EQ(Q->RecNo(), 503 + Grid->VisibleRowCount());
  EXPECT_EQ(View->verticalScrollBar()->value() + 1, Grid->TopRow());
  QTest::keyClick(View, Qt::Key_End);
  EXPECT_EQ(Q->RecNo(), 1000);
  EXPECT_EQ(SelectedRow(), 999);
  EXPECT_EQ(Grid->TopRow(), 1000 - Grid->VisibleRowCount() + 1);
  QTest::keyClick(View, Qt::Key_Home);
  EXPECT_EQ(Grid->TopRow(), 1);
}

// Typed keys go into the digit edit; the navigator's buttons act without taking the focus,
// and a disabled one takes no click.
TEST_F(QtGridPeerTest, NavigatorButtonsActAndLeaveTheFocus) {
  QTest::mouseClick(Button(nbPrior), Qt::LeftButton);
  EXPECT_EQ(Q->RecNo(), 1);
  EXPECT_FALSE(Button(nbPrior)->isEnabled());
  QTest::mouseClick(Button(nbNext), Qt::LeftButton);
  EXPECT_EQ(Q->RecNo(), 2);
  EXPECT_TRUE(Button(nbPrior)->isEnabled());
  Qty->SetFocus();
  QLineEdit* Line = qttest::LineEditOf(*Qty);
  QTest::keyClick(Line, Qt::Key_End);
  QTest::keyClicks(Line, "5");
  EXPECT_EQ(Qty->Text(), "25");
  EXPECT_EQ(Q->State(), dsEdit);
  EXPECT_TRUE(Button(nbPost)->isEnabled());
  QTest::mouseClick(Button(nbPost), Qt::LeftButton);
  EXPECT_TRUE(Qty->Focused());
  EXPECT_EQ(Q->State(), dsBrowse);
  EXPECT_EQ(Q->FieldByName("qty")->AsInteger(), 25);
  EXPECT_EQ(View->model()->data(View->model()->index(1, 2)).toString(), "25");
}

// Real keys on the bound form: a fraction typed into the integer field is refused when Tab
// leaves the edit, the focus and the typed text stay in its line edit, and the next Tab,
// after a correction, goes through.
TEST_F(QtGridPeerTest, AFailedWriteKeepsTheFocusInTheLineEdit) {
  Qty->SetDecimals(2);
  Qty->SetFocus();
  QLineEdit* Line = qttest::LineEditOf(*Qty);
  QTest::keyClick(Line, Qt::Key_Home);
  QTest::keyClick(Line, Qt::Key_End, Qt::ShiftModifier);
  QTest::keyClicks(Line, "1.5");
  for (int Attempt = 0; Attempt < 2; ++Attempt) {
    Log.clear();
    QTest::keyClick(Line, Qt::Key_Tab);
    EXPECT_TRUE(Qty->Focused()) << "attempt " << Attempt;
    EXPECT_EQ(QApplication::focusWidget(), Line);
    EXPECT_EQ(Line->text(), "1.5");
    ASSERT_EQ(Log.size(), 1u);
    EXPECT_EQ(Log[0].rfind("error: EConvertError", 0), 0u) << Log[0];
  }
  QTest::keyClick(Line, Qt::Key_Backspace);
  QTest::keyClick(Line, Qt::Key_Backspace);
  QTest::keyClick(Line, Qt::Key_Tab);
  EXPECT_TRUE(Grid->Focused());
  EXPECT_EQ(Q->FieldByName("qty")->AsInteger(), 1);
}

}  // namespace
