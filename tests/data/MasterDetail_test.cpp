#include "vcl/data/MasterDetail.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "DataTesting.h"
#include "vcl/Streaming.h"

namespace vcl {
namespace {

// Customers (the master, by code) and their orders (the detail): ann has two orders, bob
// one, cy none.
class MasterDetailTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    if (IsSkipped()) return;
    Db->Execute(std::string("CREATE TABLE customers (id ") + AutoKey() +
                ", code VARCHAR(10) NOT NULL)");
    Db->Execute("INSERT INTO customers (code) VALUES ('ann'), ('bob'), ('cy')");
    Db->Execute(std::string("CREATE TABLE orders (id ") + AutoKey() +
                ", cust VARCHAR(10), item VARCHAR(20), qty INTEGER)");
    Db->Execute(
        "INSERT INTO orders (cust, item, qty) VALUES ('ann', 'pen', 1), ('bob', 'ink', 2), "
        "('ann', 'pad', 3)");
    Master = OpenQuery("SELECT id, code FROM customers ORDER BY id");
    MasterSource = new TDataSource(Form.get());
    MasterSource->SetDataSet(Master);
    // The marker spells the master's field in another case.
    Detail = NewQuery("SELECT id, item, qty FROM orders WHERE cust = :CODE ORDER BY id");
    Detail->SetAfterOpen([this](TDataSet*) { ++Opens; });
    Detail->SetDataSource(MasterSource);
    Detail->Open();
  }

  // The detail's items, and how often it opened since the last call.
  std::string Items() {
    std::string Text;
    if (!Detail->Active()) return "closed";
    for (int I = 1; I <= Detail->RecordCount(); ++I)
      Text += (Text.empty() ? "" : " ") + Detail->FieldValueAt(*Detail->Fields(1), I).AsString();
    return Text;
  }
  int TakeOpens() { return std::exchange(Opens, 0); }

  TQuery* Master = nullptr;
  TDataSource* MasterSource = nullptr;
  TQuery* Detail = nullptr;
  int Opens = 0;
};

// Every move of the master reads the detail once, with the master's current code; a move
// that goes nowhere reads nothing.
TEST_P(MasterDetailTest, TheDetailFollowsTheMastersMoves) {
  EXPECT_EQ(Items(), "pen pad");
  EXPECT_EQ(TakeOpens(), 1);
  struct Step {
    const char* Name;
    std::function<void(TDataSet&)> Move;
    const char* Items;
    int Opens;
  };
  for (const Step& S : std::vector<Step>{
           {"Next", [](TDataSet& D) { D.Next(); }, "ink", 1},
           {"Next", [](TDataSet& D) { D.Next(); }, "", 1},
           {"Next at the end", [](TDataSet& D) { D.Next(); }, "", 0},
           {"First", [](TDataSet& D) { D.First(); }, "pen pad", 1},
           {"MoveBy", [](TDataSet& D) { D.MoveBy(2); }, "", 1},
           {"Prior", [](TDataSet& D) { D.Prior(); }, "ink", 1},
           {"Last", [](TDataSet& D) { D.Last(); }, "", 1},
           {"Locate", [](TDataSet& D) { D.Locate("code", Variant("bob")); }, "ink", 1},
           {"Edit", [](TDataSet& D) { D.Edit(); }, "ink", 0},
           {"Cancel", [](TDataSet& D) { D.Cancel(); }, "ink", 1},
           {"moves while controls are disabled",
            [](TDataSet& D) {
              D.DisableControls();
              D.First();
              D.Next();
              D.Next();
              D.Prior();
              D.EnableControls();
            },
            "ink", 1},
       }) {
    SCOPED_TRACE(S.Name);
    S.Move(*Master);
    EXPECT_EQ(Items(), S.Items);
    EXPECT_EQ(TakeOpens(), S.Opens);
  }
}

// A master post that changes the code moves the detail to that code's orders; a record being
// inserted, which has no code yet, has no orders; what the detail was typing is posted before
// the master moves on.
TEST_P(MasterDetailTest, TheDetailFollowsTheMastersPostsAndInserts) {
  TakeOpens();
  Master->Last();  // cy
  TakeOpens();
  Master->Edit();
  Master->FieldByName("code")->SetAsString("bob");
  EXPECT_EQ(TakeOpens(), 0) << "a field typed into the master is not written yet";
  Master->Post();
  EXPECT_EQ(Items(), "ink");
  EXPECT_EQ(TakeOpens(), 1);

  Master->Append();
  EXPECT_EQ(Items(), "");
  EXPECT_EQ(Master->State(), dsInsert);
  Master->FieldByName("code")->SetAsString("ann");
  Master->Post();
  EXPECT_EQ(Items(), "pen pad");
  EXPECT_EQ(TakeOpens(), 2);

  Detail->First();
  Detail->Edit();
  Detail->FieldByName("qty")->SetAsInteger(9);
  Master->First();
  EXPECT_EQ(Items(), "pen pad");
  EXPECT_EQ(Detail->FieldByName("qty")->AsInteger(), 9);
  EXPECT_EQ(Peek("SELECT qty FROM orders WHERE item = 'pen'"), "9");

  // A master cancelled while the detail is being typed into: the detail's record is posted.
  Master->Edit();
  Detail->Last();
  Detail->Edit();
  Detail->FieldByName("qty")->SetAsInteger(8);
  Master->Cancel();
  EXPECT_EQ(Detail->State(), dsBrowse);
  EXPECT_EQ(Peek("SELECT qty FROM orders WHERE item = 'pad'"), "8");
}

// A detail with cached changes pending does not follow the master, which would read it
// again without them: the master's moves and edits are refused until they are applied (or
// cancelled).
TEST_P(MasterDetailTest, CachedChangesOfTheDetailHoldTheMaster) {
  Detail->Close();
  Detail->SetCachedUpdates(true);
  Detail->Open();
  Detail->Edit();
  Detail->FieldByName("qty")->SetAsInteger(9);
  EXPECT_NE(DatabaseErrorOf([&] { Master->Next(); }).find("cached updates are pending"),
            std::string::npos);
  EXPECT_EQ(Master->FieldByName("code")->AsString(), "ann");
  EXPECT_TRUE(Detail->UpdatesPending()) << "the typed change was cached, not lost";
  EXPECT_THROW(Master->Edit(), EDatabaseError);
  EXPECT_EQ(Master->State(), dsBrowse);
  Detail->ApplyUpdates();
  Master->Next();
  EXPECT_EQ(Items(), "ink");
  EXPECT_EQ(Peek("SELECT qty FROM orders WHERE item = 'pen'"), "9");

  // Changes cached while the master was being edited hold its cancel too.
  Master->Edit();
  Detail->Edit();
  Detail->FieldByName("qty")->SetAsInteger(7);
  Detail->Post();
  EXPECT_NE(DatabaseErrorOf([&] { Master->Cancel(); }).find("cached updates are pending"),
            std::string::npos);
  EXPECT_TRUE(Detail->UpdatesPending());
  EXPECT_EQ(Detail->FieldByName("qty")->AsInteger(), 7);
}

// A parameter with a value of its own keeps it; the rest take the master's fields.
TEST_P(MasterDetailTest, AParameterWithAValueKeepsIt) {
  Detail->Close();
  Detail->SQL()->SetText(
      "SELECT id, item, qty FROM orders WHERE cust = :code AND qty >= :least ORDER BY id");
  Detail->ParamByName("least").SetAsInteger(2);
  Detail->Open();
  EXPECT_EQ(Items(), "pad");
  Detail->ParamByName("code").SetAsString("bob");
  Master->Next();
  EXPECT_EQ(Items(), "ink");
  Master->Next();
  EXPECT_EQ(Items(), "ink") << "the code given is the detail's own";
  EXPECT_FALSE(Detail->ParamByName("least").IsNull());
  Detail->ParamByName("code").Clear();
  Master->First();
  EXPECT_EQ(Items(), "pad");
}

// The detail closes with the master and opens again with it; a detail the application
// closed stays closed. Without a source it keeps its place, its parameters unset.
TEST_P(MasterDetailTest, TheDetailClosesAndOpensWithTheMaster) {
  Master->Close();
  EXPECT_EQ(Items(), "closed");
  Master->Open();
  EXPECT_EQ(Items(), "pen pad");
  Detail->Close();
  Master->Close();
  Master->Open();
  EXPECT_EQ(Items(), "closed");
  Detail->Open();
  TakeOpens();
  Detail->SetDataSource(nullptr);
  EXPECT_EQ(Items(), "");
  EXPECT_EQ(TakeOpens(), 1);
  Master->Next();
  EXPECT_EQ(TakeOpens(), 0);
  Detail->SetDataSource(MasterSource);
  EXPECT_EQ(Items(), "ink");
  EXPECT_EQ(TakeOpens(), 1);
  delete MasterSource;
  EXPECT_EQ(Detail->DataSource(), nullptr);
}

// A query cannot be its own master, directly or through a chain of details; a loop closed
// behind its back through the data source is refused when it opens.
TEST_P(MasterDetailTest, AQueryCannotBeItsOwnMaster) {
  auto* DetailSource = new TDataSource(Form.get());
  DetailSource->SetName("dsOrders");
  DetailSource->SetDataSet(Detail);
  auto* Third = NewQuery("SELECT id, code FROM customers WHERE code = :item");
  Third->SetName("qThird");
  Third->SetDataSource(DetailSource);
  auto* ThirdSource = new TDataSource(Form.get());
  ThirdSource->SetDataSet(Third);
  for (const auto& [Query, Source] : {std::pair{Detail, DetailSource}, {Master, ThirdSource}}) {
    const TDataSource* Before = Query->DataSource();
    EXPECT_NE(DatabaseErrorOf([&] { Query->SetDataSource(Source); }).find("its own master"),
              std::string::npos);
    EXPECT_EQ(Query->DataSource(), Before);
  }
  auto* Loop = new TDataSource(Form.get());
  Master->Close();
  Master->SetDataSource(Loop);
  Loop->SetDataSet(Third);
  EXPECT_NE(DatabaseErrorOf([&] { Master->Open(); }).find("its own master"), std::string::npos);
  EXPECT_FALSE(Master->Active());
}

// A form keeps the link as the detail's DataSource and runs it once read.
TEST_P(MasterDetailTest, AStoredDetailFollowsItsMaster) {
  const std::string Text =
      "object Form1: TComponent\n"
      "  object qOrders: TQuery\n"
      "    Active = True\n"
      "    DatabaseName = 'default'\n"
      "    DataSource = dsCustomers\n"
      "    SQL.Strings = (\n"
      "      'SELECT item FROM orders WHERE cust = :code ORDER BY id')\n"
      "    ParamData = <\n"
      "      item\n"
      "        DataType = ftString\n"
      "        Name = 'code'\n"
      "        ParamType = ptInput\n"
      "      end>\n"
      "  end\n"
      "  object dsCustomers: TDataSource\n"
      "    DataSet = qCustomers\n"
      "  end\n"
      "  object qCustomers: TQuery\n"
      "    Active = True\n"
      "    DatabaseName = 'default'\n"
      "    SQL.Strings = (\n"
      "      'SELECT code FROM customers ORDER BY id')\n"
      "  end\n"
      "end\n";
  SetDefaultDatabaseName(Address());
  std::unique_ptr<TComponent> Loaded = ReadComponentText(Text);
  SetDefaultDatabaseName({});
  auto* Orders = dynamic_cast<TQuery*>(Loaded->FindComponent("qOrders"));
  auto* Customers = dynamic_cast<TQuery*>(Loaded->FindComponent("qCustomers"));
  ASSERT_TRUE(Orders && Customers);
  ASSERT_TRUE(Orders->Active());
  EXPECT_EQ(Orders->RecordCount(), 2);
  Customers->Next();
  ASSERT_EQ(Orders->RecordCount(), 1);
  EXPECT_EQ(Orders->Fields(0)->AsString(), "ink");
  EXPECT_EQ(WriteComponentText(*Loaded), Text);
}

INSTANTIATE_TEST_SUITE_P(Engines, MasterDetailTest, ::testing::Values("sqlite", "postgresql"),
                         EngineName);

}  // namespace
}  // namespace vcl
