/*
 * Checks a combo box that shows a record's key as text looked up in a second query. One query over
 * t supplies the record and its key, and a live query over customers supplies the rows to choose
 * from. A change in either query has to reach the box's text, and choosing a row has to reach the
 * field of t. The tests on that field add their orders first and then call Open, which connects
 * the query and shows the form.
 */
#include "vcl/DBLookupComboBox.h"

#include <gtest/gtest.h>

#include "vcl/DataControlTesting.h"
#include "vcl/Streaming.h"

namespace vcl {
namespace {

// t gets a column customer_id; a live query over customers (id, name, city) in name order is
// the list. The box "cbCustomer" shows t.customer_id by the customer's name and follows the
// plain edit in tab order; a second edit follows it.
class DBLookupComboBoxTest : public testing::DataControlTest {
 protected:
  void SetUp() override {
    DataControlTest::SetUp();
    // A skip in the base set-up only returns from that function, so this one has to stop by itself
    // before it uses Db.
    if (IsSkipped()) return;
    Db->Execute("ALTER TABLE t ADD customer_id INTEGER");
    Db->Execute(std::string("CREATE TABLE customers (id ") + AutoKey() +
                ", name VARCHAR(20), city VARCHAR(20))");
    Db->Execute(
        "INSERT INTO customers (name, city) VALUES ('Cord', 'Rome'), ('Acme', 'Oslo'), "
        "('Bolt', NULL), ('Acorn', 'Bern')");
    // Name order gives Acme, Acorn, Bolt, Cord at item indexes 0 to 3, unlike the order of
    // insertion; the indexes and Down keys in the tests count on it.
    List = OpenQuery("SELECT id, name, city FROM customers ORDER BY name");
    List->SetName("qCustomers");
    ListSource = new TDataSource(Form.get());
    ListSource->SetName("dsCustomers");
    ListSource->SetDataSet(List);
    Box = Add<TDBLookupComboBox>("cbCustomer");
    Box->SetDataSource(Source);
    Box->SetDataField("customer_id");
    Box->SetListSource(ListSource);
    Box->SetKeyField("id");
    Box->SetListField("name;city");
    After = Add<TEdit>("After");
  }
  // The id of the customer of that name.
  std::string Id(const std::string& Name) {
    return Peek("SELECT id FROM customers WHERE name = '" + Name + "'");
  }
  // t's rows (name, customer_id), "" for a null key.
  void AddOrders(const std::vector<std::pair<std::string, std::string>>& Rows) {
    // The key is put in unquoted, so it has to be a number or empty, and an empty one becomes
    // NULL.
    for (const auto& [Name, Customer] : Rows)
      Db->Execute("INSERT INTO t (name, customer_id) VALUES ('" + Name + "', " +
                  (Customer.empty() ? "NULL" : Customer) + ")");
  }
  TQuery* Open(bool Live = true) {
    Q = OpenQuery("SELECT id, name, customer_id FROM t ORDER BY id", Live);
    Q->SetName("qT");
    Source->SetDataSet(Q);
    if (!Form->Visible()) Form->Show();
    Before->SetFocus();
    return Q;
  }
  void Enter() {
    Before->SetFocus();
    Tab();
    ASSERT_TRUE(Box->Focused());
  }
  std::string StoredCustomers() { return ListOf("customer_id", "t"); }

  TQuery* List = nullptr;
  TDataSource* ListSource = nullptr;
  TDBLookupComboBox* Box = nullptr;
  TEdit* After = nullptr;
};

TEST_P(DBLookupComboBoxTest, ShowsTheListRowOfTheFieldsKey) {
  AddOrders({{"A", Id("Bolt")}, {"B", ""}, {"C", "99"}});
  Open();
  ASSERT_EQ(Box->Items()->Count(), 4);
  EXPECT_EQ(Box->Items()->Get(0), "Acme") << "the rows in the list's order, by the first field";
  EXPECT_EQ(Box->Text(), "Bolt");
  EXPECT_EQ(Box->ItemIndex(), 2);
  EXPECT_EQ(Box->KeyValue().AsString(), Id("Bolt"));
  Q->Next();
  EXPECT_EQ(Box->Text(), "") << "a null key";
  EXPECT_EQ(Box->ItemIndex(), -1);
  Q->Next();
  EXPECT_EQ(Box->Text(), "") << "a key no row has";
  Q->First();
  // Field 1 of name;city is the city. The rows stay in name order, so Acme's Oslo comes first, and
  // Bolt's null city gives an empty text though its key is still set.
  Box->SetListFieldIndex(1);
  EXPECT_EQ(Box->Items()->Get(0), "Oslo");
  EXPECT_EQ(Box->Text(), "") << "Bolt has no city";
  Box->SetListFieldIndex(0);
  // The new name still sorts between Acorn and Cord. The record of t is not touched, so the new
  // text can come only from the list.
  List->Locate("name", Variant("Bolt"));
  List->Edit();
  List->FieldByName("name")->SetAsString("Bolts");
  List->Post();
  EXPECT_EQ(Box->Text(), "Bolts") << "the list's rows are read again";
  List->Close();
  EXPECT_EQ(Box->Items()->Count(), 0);
  EXPECT_EQ(Box->Text(), "");
  List->Open();
  EXPECT_EQ(Box->Text(), "Bolts");
  EXPECT_EQ(Q->State(), dsBrowse) << "showing never edits";
}

// Keys, typing and the dropped list choose a row, whose key goes into the field at once.
TEST_P(DBLookupComboBoxTest, ChoosingARowWritesItsKey) {
  AddOrders({{"A", Id("Bolt")}, {"B", ""}});
  Open();
  Enter();
  // Bolt is item 2, so one Down reaches Cord at item 3.
  Stroke(VK_DOWN);
  EXPECT_EQ(Q->State(), dsEdit);
  EXPECT_EQ(Box->Text(), "Cord");
  EXPECT_EQ(Q->FieldByName("customer_id")->AsString(), Id("Cord")) << "at once";
  Type("ac");
  EXPECT_EQ(Box->Text(), "Acme") << "the first row beginning with what was typed";
  // The typed letters add up across the two calls: "ac" fits Acme and Acorn and takes the earlier
  // one, "aco" fits Acorn alone. Case does not count.
  Type("o");
  EXPECT_EQ(Box->Text(), "Acorn");
  Q->Post();
  EXPECT_EQ(StoredCustomers(), Id("Acorn"));

  Q->Next();
  EXPECT_EQ(Box->Text(), "");
  Stroke(VK_DOWN, {ssAlt});
  EXPECT_TRUE(Box->DroppedDown());
  // With a null key no row is chosen, so the first Down goes to Acme and the second to Acorn.
  Stroke(VK_DOWN);
  Stroke(VK_DOWN);
  EXPECT_EQ(Q->State(), dsBrowse) << "moving in the dropped list chooses nothing yet";
  Stroke(VK_RETURN, {}, '\r');
  EXPECT_FALSE(Box->DroppedDown());
  EXPECT_EQ(Box->Text(), "Acorn");
  Box->HandleMouseClick(5, 5);
  EXPECT_TRUE(Box->DroppedDown());
  Stroke(VK_ESCAPE, {}, 27);
  EXPECT_FALSE(Box->DroppedDown());
  EXPECT_EQ(Box->Text(), "Acorn");
  Box->HandleMouseClick(5, 5);
  Box->HandleItemChosenByPeer(3);  // a click on Cord in the window's list
  EXPECT_EQ(Box->Text(), "Cord");
  Tab();
  EXPECT_TRUE(After->Focused());
  Q->Post();
  EXPECT_EQ(StoredCustomers(), Id("Acorn") + "," + Id("Cord"));
  // A program that gives the box an edit: a typed text that names no row is not taken.
  Box->SetStyle(csDropDown);
  Box->SetFocus();
  // No name begins with x, so the box still shows the row of the stored key and the dataset is not
  // put into edit mode.
  Type("x");
  EXPECT_EQ(Box->Text(), "Cord");
  EXPECT_EQ(Q->State(), dsBrowse);
}

TEST_P(DBLookupComboBoxTest, RefusesWhenTheFieldCannotBeWritten) {
  AddOrders({{"A", Id("Bolt")}});
  struct Row {
    const char* Name;
    bool Live, AutoEdit, ReadOnly;
  };
  // Each case has one reason to refuse and leaves the other two settings permissive, so a failure
  // points to that reason.
  for (const Row& R :
       {Row{"read-only result", false, true, false}, Row{"no automatic edit", true, false, false},
        Row{"read-only box", true, true, true}}) {
    SCOPED_TRACE(R.Name);
    // On the first pass Q is still null, and deleting null does nothing; later passes free the
    // query of the pass before.
    delete Q;
    Open(R.Live);
    Source->SetAutoEdit(R.AutoEdit);
    Box->SetReadOnly(R.ReadOnly);
    int Changes = 0;
    Box->SetOnChange([&](TObject*) { ++Changes; });
    Enter();
    Stroke(VK_DOWN);
    Type("a");
    Box->HandleItemChosenByPeer(0);
    EXPECT_EQ(Box->Text(), "Bolt");
    EXPECT_EQ(Q->State(), dsBrowse);
    EXPECT_EQ(Changes, 0);
    EXPECT_TRUE(TakeLog().empty()) << "refused quietly";
    Source->SetAutoEdit(true);
    Box->SetReadOnly(false);
  }
  EXPECT_EQ(StoredCustomers(), Id("Bolt"));
}

// Without a data field the box keeps the key itself.
TEST_P(DBLookupComboBoxTest, WithoutADataFieldTheKeyIsTheBoxs) {
  Box->SetDataSource(nullptr);
  Box->SetDataField("");
  Form->Show();
  EXPECT_TRUE(Box->KeyValue().IsNull());
  // The key is given as text while id is an integer column, and the row is found all the same.
  Box->SetKeyValue(Variant(Id("Cord")));
  EXPECT_EQ(Box->Text(), "Cord");
  Box->SetFocus();
  Type("b");
  EXPECT_EQ(Box->Text(), "Bolt");
  EXPECT_EQ(Box->KeyValue().AsString(), Id("Bolt"));
}

TEST_P(DBLookupComboBoxTest, StreamsItsBindingsAndNotItsList) {
  AddOrders({{"A", Id("Bolt")}});
  Open();
  Box->SetDropDownRows(4);
  const std::string Text = WriteComponentText(*Form);
  const std::string Block = zel::testing::ObjectBlock(Text, "cbCustomer");
  // The lines are searched as one string, so the test also fixes their order and that no other
  // property is written between them.
  EXPECT_NE(Block.find("    DataField = 'customer_id'\n    DataSource = dsT\n"
                       "    DropDownRows = 4\n    KeyField = 'id'\n"
                       "    ListField = 'name;city'\n    ListSource = dsCustomers\n"),
            std::string::npos)
      << Block;
  for (const char* Absent : {"Items", "Style", "Text", "ItemIndex", "ListFieldIndex"})
    EXPECT_EQ(Block.find(Absent), std::string::npos) << Absent;
  EXPECT_EQ(WriteComponentText(*ReadComponentText(Text)), Text);
}

INSTANTIATE_TEST_SUITE_P(Engines, DBLookupComboBoxTest, ::testing::Values("sqlite", "postgresql"),
                         EngineName);

}  // namespace
}  // namespace vcl
