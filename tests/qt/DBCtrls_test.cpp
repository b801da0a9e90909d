// The data controls on Qt windows, driven by real Qt events over a query on an SQLite file.
#include "vcl/DBCtrls.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <cstdlib>
#include <filesystem>

#include "drivers/DriverTesting.h"
#include "qt/QtTesting.h"
#include "vcl/StdLabels.h"
#include "vcl/data/DBTables.h"
#include "vcl/drivers/Driver.h"

namespace {

using namespace vcl;
using qttest::WidgetOf;

// A shown form on a table t (id, name, paid) of two rows, Ann (paid) and Bob (not), with a
// label on t.name and a check box on t.paid.
class QtDBCtrlsTest : public qttest::QtFormTest {
 protected:
  QtDBCtrlsTest() {
    std::string Dir = (std::filesystem::temp_directory_path() / "zel-qtdb-XXXXXX").string();
    if (!mkdtemp(Dir.data())) ADD_FAILURE() << "no temporary folder";
    FDir = Dir;
    Address = "sqlite:" + Dir + "/t.db";
    Db = OpenConnection(Address);
    Db->Execute("CREATE TABLE t (id INTEGER PRIMARY KEY, name VARCHAR(12), paid BOOLEAN)");
    Db->Execute("INSERT INTO t (name, paid) VALUES ('Ann', TRUE), ('Bob', FALSE)");
    Name = Add<TDBText>("txName");
    Paid = Add<TDBCheckBox>("cbPaid");
    Paid->SetCaption("&Paid");
    Q = new TQuery(Form.get());
    Q->SetDatabaseName(Address);
    Q->SetRequestLive(true);
    Q->SQL()->SetText("SELECT id, name, paid FROM t ORDER BY id");
    Source = new TDataSource(Form.get());
    Source->SetDataSet(Q);
    Name->SetDataSource(Source);
    Name->SetDataField("name");
    Paid->SetDataSource(Source);
    Paid->SetDataField("paid");
    Q->Open();
  }
  ~QtDBCtrlsTest() override {
    Form.reset();
    Db.reset();
    std::filesystem::remove_all(FDir);
  }

  std::string Address;
  std::unique_ptr<TDbConnection> Db;
  TDBText* Name = nullptr;
  TDBCheckBox* Paid = nullptr;
  TQuery* Q = nullptr;
  TDataSource* Source = nullptr;

 private:
  std::string FDir;
};

// The value is drawn as a label with that caption would be drawn, ampersands and all.
TEST_F(QtDBCtrlsTest, TheLabelDrawsTheFieldsText) {
  auto* Same = Add<TLabel>("lbSame");
  Same->SetAutoSize(false);
  Same->SetShowAccelChar(false);
  Same->SetBounds(Name->Left(), Name->Top() + 100, Name->Width(), Name->Height());
  Show();
  auto Picture = [](const TControl& C) { return WidgetOf(C)->grab().toImage(); };
  Same->SetCaption("Ann");
  EXPECT_EQ(Picture(*Name), Picture(*Same));
  Q->Next();
  EXPECT_NE(Picture(*Name), Picture(*Same));
  Same->SetCaption("Bob");
  EXPECT_EQ(Picture(*Name), Picture(*Same));
  Q->Edit();
  Q->FieldByName("name")->SetAsString("R&D");
  Same->SetCaption("R&D");
  EXPECT_EQ(Picture(*Name), Picture(*Same));
}

// Clicks and Space on Qt's box reach the field; a refused click leaves Qt showing the field.
TEST_F(QtDBCtrlsTest, TheBoxWritesWhatQtClicksAndShowsWhatItRefuses) {
  Show();
  auto* Box = qobject_cast<QCheckBox*>(WidgetOf(*Paid));
  ASSERT_NE(Box, nullptr);
  EXPECT_EQ(Box->checkState(), Qt::Checked);
  const QPoint At(6, Box->height() / 2);
  QTest::mouseClick(Box, Qt::LeftButton, {}, At);
  EXPECT_TRUE(Paid->Focused());
  EXPECT_EQ(Q->State(), dsEdit);
  EXPECT_EQ(Box->checkState(), Qt::Unchecked);
  QTest::keyClick(Box, Qt::Key_Space);
  QTest::keyClick(Box, Qt::Key_Space);
  EXPECT_EQ(Box->checkState(), Qt::Unchecked);
  Q->Next();  // posts
  EXPECT_FALSE(QueryValue(*Db, "SELECT paid FROM t WHERE name = 'Ann'").AsBoolean());
  EXPECT_EQ(Box->checkState(), Qt::Unchecked);
  Paid->SetReadOnly(true);
  QTest::mouseClick(Box, Qt::LeftButton, {}, At);
  QTest::keyClick(Box, Qt::Key_Space);
  EXPECT_EQ(Box->checkState(), Qt::Unchecked);
  EXPECT_EQ(Q->State(), dsBrowse);
  EXPECT_TRUE(Log.empty()) << Log.front();
}

// Rows chosen in Qt's lists reach the fields: the lookup writes the chosen row's key at once,
// the combo box its text on leaving; a refused choice leaves Qt showing the field.
TEST_F(QtDBCtrlsTest, ChoicesInQtsListsReachTheFields) {
  Db->Execute("CREATE TABLE customers (id INTEGER PRIMARY KEY, name VARCHAR(20))");
  Db->Execute("INSERT INTO customers (id, name) VALUES (7, 'Cord'), (8, 'Acme'), (9, 'Bolt')");
  Db->Execute("ALTER TABLE t ADD customer_id INTEGER");
  Db->Execute("UPDATE t SET customer_id = 9");
  auto* List = new TQuery(Form.get());
  List->SetDatabaseName(Address);
  List->SQL()->SetText("SELECT id, name FROM customers ORDER BY name");
  auto* ListSource = new TDataSource(Form.get());
  ListSource->SetDataSet(List);
  auto* Customer = Add<TDBLookupComboBox>("cbCustomer");
  Customer->SetListSource(ListSource);
  Customer->SetKeyField("id");
  Customer->SetListField("name");
  Customer->SetDataSource(Source);
  Customer->SetDataField("customer_id");
  auto* Status = Add<TDBComboBox>("cbName");
  Status->Items()->SetVector({"Ann", "Bob", "Cy"});
  Status->SetDataSource(Source);
  Status->SetDataField("name");
  Q->Close();
  Q->SQL()->SetText("SELECT id, name, paid, customer_id FROM t ORDER BY id");
  Q->Open();
  List->Open();
  Show();
  auto* Combo = qobject_cast<QComboBox*>(WidgetOf(*Customer));
  ASSERT_NE(Combo, nullptr);
  EXPECT_EQ(Combo->currentText(), "Bolt");
  QTest::mouseClick(Combo, Qt::LeftButton, {}, QPoint(10, Combo->height() / 2));
  ASSERT_TRUE(Combo->view()->isVisible());
  QAbstractItemView* View = Combo->view();
  QTest::mouseClick(View->viewport(), Qt::LeftButton, {},
                    View->visualRect(Combo->model()->index(2, 0)).center());
  EXPECT_EQ(Combo->currentText(), "Cord");
  EXPECT_EQ(Q->FieldByName("customer_id")->AsInteger(), 7) << "at once";
  QTest::keyClick(Combo, Qt::Key_A);
  EXPECT_EQ(Combo->currentText(), "Acme");
  Q->Post();
  EXPECT_EQ(QueryValue(*Db, "SELECT customer_id FROM t WHERE id = 1").AsInteger(), 8);
  Customer->SetReadOnly(true);
  QTest::keyClick(Combo, Qt::Key_B);
  EXPECT_EQ(Combo->currentText(), "Acme");
  EXPECT_EQ(Q->State(), dsBrowse);

  auto* Names = qobject_cast<QComboBox*>(WidgetOf(*Status));
  ASSERT_TRUE(Names && Names->lineEdit());
  EXPECT_EQ(Names->lineEdit()->text(), "Ann");
  Status->SetFocus();
  QTest::keyClick(Names->lineEdit(), Qt::Key_Down);
  EXPECT_EQ(Names->lineEdit()->text(), "Bob");
  QTest::keyClick(Names->lineEdit(), Qt::Key_Tab);
  EXPECT_FALSE(Status->Focused());
  EXPECT_EQ(Q->FieldByName("name")->AsString(), "Bob");
  EXPECT_TRUE(Log.empty()) << Log.front();
}

// Keys typed into Qt's text edit reach the field through the memo; a read-only memo refuses
// them and Qt keeps showing the field's text.
TEST_F(QtDBCtrlsTest, TheMemoTypesIntoTheField) {
  auto* Memo = Add<TDBMemo>("mmName");
  Memo->SetHeight(60);
  Memo->SetDataSource(Source);
  Memo->SetDataField("name");
  Show();
  auto* Editor = qobject_cast<QPlainTextEdit*>(WidgetOf(*Memo));
  ASSERT_NE(Editor, nullptr);
  EXPECT_EQ(Editor->toPlainText(), "Ann");
  Memo->SetFocus();
  QTest::keyClick(Editor, Qt::Key_End);
  QTest::keyClick(Editor, Qt::Key_Return);
  QTest::keyClicks(Editor, "Lee");
  EXPECT_EQ(Q->State(), dsEdit);
  EXPECT_EQ(Editor->toPlainText(), "Ann\nLee");
  QTest::keyClick(Editor, Qt::Key_Tab);
  EXPECT_FALSE(Memo->Focused());
  Q->Post();
  EXPECT_EQ(QueryValue(*Db, "SELECT name FROM t WHERE id = 1").AsText(), "Ann\nLee");
  Memo->SetReadOnly(true);
  Memo->SetFocus();
  QTest::keyClicks(Editor, "zz");
  EXPECT_EQ(Editor->toPlainText(), "Ann\nLee");
  EXPECT_EQ(Q->State(), dsBrowse);
  EXPECT_TRUE(Log.empty()) << Log.front();
}

}  // namespace
