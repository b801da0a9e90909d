// The data controls on Qt windows, driven by real Qt events over a query on an SQLite file.
#include "vcl/DBCtrls.h"

#include <gtest/gtest.h>

#include <QCheckBox>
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

}  // namespace
