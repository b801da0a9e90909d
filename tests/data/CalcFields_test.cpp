#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/DataTesting.h"
#include "vcl/Streaming.h"
#include "vcl/data/DataLink.h"
#include "vcl/data/UpdateSQL.h"

namespace vcl {
namespace {

// Text-form quoting of a value.
std::string Quoted(const std::string& Text) {
  std::string Out = "'";
  for (char C : Text) Out += C == '\'' ? std::string("''") : std::string(1, C);
  return Out + "'";
}

// Orders with a customer looked up by one key, a unit price looked up by two (code and
// size) and a total calculated from the price, as a stored form declares them. The orders
// table has a total column of its own that the query does not read: whatever is written
// there came from the calculated field.
class CalcFieldsTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    if (IsSkipped()) return;
    const char* Float = IsPostgres() ? "DOUBLE PRECISION" : "REAL";
    Db->Execute("CREATE TABLE cust (id INTEGER PRIMARY KEY, name VARCHAR(30))");
    Db->Execute("INSERT INTO cust VALUES (1, 'Alpha'), (2, 'Beta')");
    Db->Execute(std::string("CREATE TABLE prices (code VARCHAR(10), size INTEGER, price ") + Float +
                ")");
    Db->Execute("INSERT INTO prices VALUES ('A', 1, 2.5), ('A', 2, 4), ('B', 1, 10)");
    Db->Execute(std::string("CREATE TABLE orders (id ") + AutoKey() +
                ", cust INTEGER, code VARCHAR(10), size INTEGER, qty INTEGER, total " + Float +
                ")");
    Db->Execute(
        "INSERT INTO orders (cust, code, size, qty) VALUES (1, 'A', 1, 2), (2, 'A', 2, 3), "
        "(9, 'B', 1, 1), (NULL, 'B', 2, 4)");
  }

  // The form, on this test's database unless told otherwise (the writer folds long texts).
  std::string FormText(bool OnDatabase = true) {
    const std::string Db =
        OnDatabase ? "    DatabaseName = " + Quoted(StoredAddress()) + "\n" : std::string();
    return "object Form1: TComponent\n"
           "  object qCust: TQuery\n" +
           Db +
           "    SQL.Strings = (\n"
           "      'SELECT id, name FROM cust')\n"
           "  end\n"
           "  object qPrices: TQuery\n" +
           Db +
           "    SQL.Strings = (\n"
           "      'SELECT code, size, price FROM prices')\n"
           "  end\n"
           "  object qOrders: TQuery\n" +
           Db +
           "    RequestLive = True\n"
           "    SQL.Strings = (\n"
           "      'SELECT id, cust, code, size, qty FROM orders ORDER BY id')\n"
           "    object qOrdersid: TIntegerField\n"
           "      FieldName = 'id'\n"
           "    end\n"
           "    object qOrderscust: TIntegerField\n"
           "      FieldName = 'cust'\n"
           "    end\n"
           "    object qOrderscode: TStringField\n"
           "      FieldName = 'code'\n"
           "      Size = 10\n"
           "    end\n"
           "    object qOrderssize: TIntegerField\n"
           "      FieldName = 'size'\n"
           "    end\n"
           "    object qOrdersqty: TIntegerField\n"
           "      FieldName = 'qty'\n"
           "    end\n"
           "    object qOrdersCustName: TStringField\n"
           "      FieldKind = fkLookup\n"
           "      FieldName = 'CustName'\n"
           "      LookupDataSet = qCust\n"
           "      LookupKeyFields = 'id'\n"
           "      LookupResultField = 'name'\n"
           "      KeyFields = 'cust'\n"
           "      Size = 30\n"
           "      Lookup = True\n"
           "    end\n"
           "    object qOrdersPrice: TFloatField\n"
           "      FieldKind = fkLookup\n"
           "      FieldName = 'Price'\n"
           "      LookupDataSet = qPrices\n"
           "      LookupKeyFields = 'code;size'\n"
           "      LookupResultField = 'price'\n"
           "      KeyFields = 'code; size'\n"
           "      Lookup = True\n"
           "    end\n"
           "    object qOrderstotal: TFloatField\n"
           "      FieldKind = fkCalculated\n"
           "      FieldName = 'total'\n"
           "      Calculated = True\n"
           "    end\n"
           "  end\n"
           "end\n";
  }

  // Reads the form, counts and checks every OnCalcFields call, and opens the three queries.
  void OpenForm() {
    Loaded = ReadComponentText(FormText());
    Cust = dynamic_cast<TQuery*>(Loaded->FindComponent("qCust"));
    Prices = dynamic_cast<TQuery*>(Loaded->FindComponent("qPrices"));
    Q = dynamic_cast<TQuery*>(Loaded->FindComponent("qOrders"));
    ASSERT_TRUE(Cust && Prices && Q);
    Q->SetOnCalcFields([this](TDataSet* DataSet) {
      ++Calls;
      StatesSeen.push_back(StateName(DataSet->State()));
      TField* Price = DataSet->FieldByName("Price");
      if (!Price->IsNull())  // the lookups come first
        DataSet->FieldByName("total")->SetAsFloat(Price->AsFloat() *
                                                  DataSet->FieldByName("qty")->AsInteger());
    });
    Cust->Open();
    Prices->Open();
    Q->Open();
  }

  int TakeCalls() { return std::exchange(Calls, 0); }
  std::string Row() {
    return Q->FieldByName("id")->AsString() + ":" + Q->FieldByName("CustName")->AsString() + "|" +
           Q->FieldByName("Price")->AsString() + "|" + Q->FieldByName("total")->AsString();
  }

  std::unique_ptr<TComponent> Loaded;
  TQuery* Cust = nullptr;
  TQuery* Prices = nullptr;
  TQuery* Q = nullptr;
  int Calls = 0;
  std::vector<std::string> StatesSeen;
};

// A walk over the records as a grid makes it: each record's values, worked out once for
// each move; a key without a match and an empty key give nulls.
TEST_P(CalcFieldsTest, EveryRecordGetsItsValuesOncePerMove) {
  OpenForm();
  EXPECT_EQ(TakeCalls(), 1) << "the first record, as the query opens";
  EXPECT_EQ(Q->FieldCount(), 8);
  // Rows a grid shows without the cursor on them get their values once, when first shown.
  const std::vector<std::string> Shown = {"Alpha|5", "Beta|12", "|10", "|"};
  for (int Pass = 0; Pass < 2; ++Pass)
    for (int Row = 1; Row <= Q->RowCount(); ++Row)
      EXPECT_EQ(Q->FieldByName("CustName")->DisplayTextAt(Row) + "|" +
                    Q->FieldByName("total")->DisplayTextAt(Row),
                Shown[static_cast<std::size_t>(Row - 1)]);
  EXPECT_EQ(TakeCalls(), 3);

  const std::vector<std::string> Expected = {"1:Alpha|2.5|5", "2:Beta|4|12", "3:|10|10", "4:||"};
  std::vector<std::string> Walked;
  std::vector<int> CallsPerMove;
  for (Q->First(); !Q->Eof(); Q->Next()) {
    CallsPerMove.push_back(TakeCalls());
    Walked.push_back(Row());
  }
  EXPECT_EQ(Joined(Walked), Joined(Expected));
  EXPECT_EQ(CallsPerMove, std::vector<int>(4, 1));
  EXPECT_EQ(TakeCalls(), 0) << "Next on the last record does not move";
  EXPECT_EQ(StatesSeen, std::vector<std::string>(8, "dsCalcFields"));
  EXPECT_EQ(Q->State(), dsBrowse);
  EXPECT_FALSE(Q->FieldByName("total")->CanModify());
  EXPECT_TRUE(Q->FieldByName("CustName")->CanModify()) << "written through its key";

  // Forward only, each record read into the one row kept gets its own values.
  Q->Close();
  Q->SetUniDirectional(true);
  Q->Open();
  Walked.clear();
  for (; !Q->Eof(); Q->Next()) Walked.push_back(Row());
  EXPECT_EQ(Joined(Walked), Joined(Expected));
  Q->Close();
  Q->SetUniDirectional(false);
  Q->Open();

  // A filter on a calculated field sees each record's value; a closed lookup dataset gives
  // nothing to look up.
  Q->SetFilter("total > 6");
  Q->SetFiltered(true);
  EXPECT_EQ(Q->RecordCount(), 2);
  Q->SetFiltered(false);
  Cust->Close();
  Q->First();
  EXPECT_EQ(Row(), "1:|2.5|5");
}

// While a record is edited, a change of a data field works the values out again only under
// AutoCalcFields; Edit and Post work them out in both cases, and none of it is a change.
TEST_P(CalcFieldsTest, EditingWithAndWithoutAutoCalcFields) {
  const struct {
    bool Auto;
    int Record;
    int Cust;
    const char* Typed;  // after qty 4 and the customer Cust
    const char* Changes;
    const char* Posted;
  } Cases[] = {
      {true, 1, 2, "1:Beta|2.5|10", "qty total cust CustName", "1:Beta|2.5|10"},
      {false, 2, 1, "2:Beta|4|12", "qty cust", "2:Alpha|4|16"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Auto ? "AutoCalcFields" : "no AutoCalcFields");
    OpenForm();
    Q->SetAutoCalcFields(Case.Auto);
    Q->SetRecNo(Case.Record);
    TakeCalls();
    Q->Edit();
    EXPECT_EQ(TakeCalls(), 1);
    EXPECT_FALSE(Q->Modified());
    TDataSource Source(nullptr);
    Source.SetDataSet(Q);
    std::vector<std::string> Changed;
    Source.SetOnDataChange(
        [&](TObject*, TField* F) { Changed.push_back(F ? F->FieldName() : "(record)"); });
    Q->FieldByName("qty")->SetAsInteger(4);
    Q->FieldByName("cust")->SetAsInteger(Case.Cust);
    EXPECT_EQ(TakeCalls(), Case.Auto ? 2 : 0);
    EXPECT_EQ(Row(), Case.Typed);
    EXPECT_EQ(Joined(Changed), Case.Changes);
    Source.SetDataSet(nullptr);
    EXPECT_NE(DatabaseErrorOf([&] {
                Q->FieldByName("total")->SetAsFloat(1);
              }).find("Field 'total' cannot be modified"),
              std::string::npos);
    Q->Post();
    EXPECT_EQ(TakeCalls(), 1);
    EXPECT_EQ(Row(), Case.Posted);
    Q->Edit();
    Q->Cancel();
    EXPECT_EQ(TakeCalls(), 2) << "Edit, and the record as it is again after Cancel";
    Loaded.reset();
  }
}

// OnCalcFields writes calculated fields only; a data field written there is refused and
// the record stays as it was, and an open it fails leaves the query closed.
TEST_P(CalcFieldsTest, OnCalcFieldsCannotWriteDataFields) {
  OpenForm();
  Q->SetOnCalcFields([](TDataSet* DataSet) { DataSet->FieldByName("qty")->SetAsInteger(0); });
  EXPECT_NE(DatabaseErrorOf([&] {
              Q->Next();
            }).find("Field 'qty' cannot be modified while calculated fields are worked out"),
            std::string::npos);
  EXPECT_EQ(Q->State(), dsBrowse);
  EXPECT_EQ(Q->FieldByName("qty")->AsInteger(), 3);
  Q->Close();
  EXPECT_NE(DatabaseErrorOf([&] { Q->Open(); }).find("Field 'qty' cannot be modified"),
            std::string::npos);
  EXPECT_FALSE(Q->Active()) << "a query whose first record fails to calculate stays closed";
}

// Nothing calculated or looked up reaches the table: not through a post, cached updates
// applied by the query, nor those of an update object.
TEST_P(CalcFieldsTest, PostsWriteOnlyTheDataFields) {
  OpenForm();
  Q->Edit();
  Q->FieldByName("qty")->SetAsInteger(10);
  Q->Post();
  Q->Append();
  Q->FieldByName("cust")->SetAsInteger(2);
  Q->FieldByName("code")->SetAsString("B");
  Q->FieldByName("size")->SetAsInteger(1);
  Q->FieldByName("qty")->SetAsInteger(5);
  EXPECT_EQ(Q->FieldByName("total")->AsFloat(), 50);
  Q->Post();
  EXPECT_EQ(Row(), "5:Beta|10|50");
  EXPECT_EQ(ListOf("qty", "orders"), "10,3,1,4,5");
  EXPECT_EQ(Peek("SELECT COUNT(total) FROM orders"), "0");

  Q->Close();
  Q->SetCachedUpdates(true);
  Q->Open();
  Q->Edit();
  Q->FieldByName("qty")->SetAsInteger(7);
  Q->Post();
  Q->ApplyUpdates();

  auto* Update = new TUpdateSQL(Loaded.get());
  Update->ModifySQL()->SetText("UPDATE orders SET qty = :qty WHERE id = :OLD_id");
  Q->Close();
  Q->SetUpdateObject(Update);
  Q->SetRequestLive(false);
  Q->Open();
  Q->Next();
  Q->Edit();
  Q->FieldByName("qty")->SetAsInteger(8);
  Q->Post();
  Q->ApplyUpdates();
  EXPECT_EQ(ListOf("qty", "orders"), "7,8,1,4,5");
  EXPECT_EQ(Peek("SELECT COUNT(total) FROM orders"), "0");
}

// Writing a lookup field writes its keys: those of the lookup record whose result is the
// value; a value no record has is refused with the record unchanged, and null clears them.
TEST_P(CalcFieldsTest, WritingALookupFieldSetsItsKeys) {
  OpenForm();
  Q->Edit();
  Q->FieldByName("CustName")->SetAsString("Beta");
  Q->FieldByName("Price")->SetAsFloat(10);
  EXPECT_EQ(Q->FieldByName("cust")->AsInteger(), 2);
  EXPECT_EQ(Q->FieldByName("code")->AsString() + Q->FieldByName("size")->AsString(), "B1");
  EXPECT_EQ(Row(), "1:Beta|10|20");
  EXPECT_TRUE(Q->Modified());

  EXPECT_NE(DatabaseErrorOf([&] {
              Q->FieldByName("CustName")->SetAsString("Gamma");
            }).find("Field 'CustName' cannot be set to 'Gamma': no record of qCust has that name"),
            std::string::npos);
  EXPECT_EQ(Q->FieldByName("cust")->AsInteger(), 2);
  Q->FieldByName("CustName")->Clear();
  EXPECT_TRUE(Q->FieldByName("cust")->IsNull());
  EXPECT_TRUE(Q->FieldByName("CustName")->IsNull());
  Q->Post();
  EXPECT_EQ(Peek("SELECT code FROM orders WHERE id = 1"), "B");
  EXPECT_EQ(Peek("SELECT cust FROM orders WHERE id = 1"), "");
}

// The fields' kinds and lookup settings are written back as they were read, and a lookup
// field that lacks part of them stops the open naming what is missing.
TEST_P(CalcFieldsTest, StoredFormReadsAndWritesBackTheSame) {
  const std::string Text = FormText(false);
  const std::unique_ptr<TComponent> Form = ReadComponentText(Text);
  auto* Total = dynamic_cast<TField*>(Form->FindComponent("qOrderstotal"));
  auto* Price = dynamic_cast<TField*>(Form->FindComponent("qOrdersPrice"));
  ASSERT_TRUE(Total && Price);
  EXPECT_EQ(Total->FieldKind(), fkCalculated);
  EXPECT_EQ(Price->FieldKind(), fkLookup);
  EXPECT_EQ(Price->LookupDataSet(), Form->FindComponent("qPrices"));
  EXPECT_EQ(WriteComponentText(*Form), Text);

  // The older form alone marks the kind as well.
  const std::unique_ptr<TComponent> Old = ReadComponentText(
      "object Form1: TComponent\n"
      "  object qOrders: TQuery\n"
      "    object qOrderstotal: TFloatField\n"
      "      FieldName = 'total'\n"
      "      Calculated = True\n"
      "    end\n"
      "  end\n"
      "end\n");
  EXPECT_EQ(dynamic_cast<TField*>(Old->FindComponent("qOrderstotal"))->FieldKind(), fkCalculated);

  Price->SetLookupResultField("");
  auto* Orders = dynamic_cast<TQuery*>(Form->FindComponent("qOrders"));
  Orders->SetDatabaseName(Address());
  EXPECT_NE(DatabaseErrorOf([&] {
              Orders->Open();
            }).find("the lookup field 'Price' has no LookupResultField"),
            std::string::npos);
  EXPECT_FALSE(Orders->Active());
  delete Form->FindComponent("qPrices");
  EXPECT_EQ(Price->LookupDataSet(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Engines, CalcFieldsTest, ::testing::Values("sqlite", "postgresql"),
                         EngineName);

// A form binds OnCalcFields to its method and keeps AutoCalcFields off.
class TCalcForm : public TComponent {
  VCL_CLASS(TCalcForm, TComponent)

 public:
  using TComponent::TComponent;
  void qOrdersCalcFields(TDataSet*) {}
};

VCL_REGISTER_CLASS(TCalcForm, [](auto& C) {
  C.PublishInherited();
  C.Method("qOrdersCalcFields", &TCalcForm::qOrdersCalcFields);
})

TEST(CalcFieldsForm, EventAndAutoCalcFieldsStream) {
  const std::string Text =
      "object CalcForm: TCalcForm\n"
      "  object qOrders: TQuery\n"
      "    AutoCalcFields = False\n"
      "    OnCalcFields = qOrdersCalcFields\n"
      "  end\n"
      "end\n";
  const std::unique_ptr<TComponent> Form = ReadComponentText(Text);
  auto* Q = dynamic_cast<TQuery*>(Form->FindComponent("qOrders"));
  ASSERT_TRUE(Q);
  EXPECT_FALSE(Q->AutoCalcFields());
  EXPECT_TRUE(static_cast<bool>(Q->OnCalcFields()));
  EXPECT_EQ(WriteComponentText(*Form), Text);
  EXPECT_TRUE(TQuery(nullptr).AutoCalcFields());
}

}  // namespace
}  // namespace vcl
