#include "vcl/data/DataLink.h"

#include <gtest/gtest.h>

#include "DataTesting.h"

namespace vcl {
namespace {

// What a data-aware edit does with its link: show the field's text when told, write its
// own text back when asked, ask for edit mode before a key changes the text, and drop its
// data source when that component goes away.
class TFakeEdit : public TComponent {
 public:
  explicit TFakeEdit(TComponent* AOwner) : TComponent(AOwner) {
    Link.SetControl(this);
    Link.SetOnDataChange([this](TObject*) {
      ++DataChanges;
      if (Link.Field()) Text = Link.Field()->Text();
    });
    Link.SetOnUpdateData([this](TObject*) {
      ++Updates;
      Link.Field()->SetAsString(Text);
    });
  }
  void SetDataSource(TDataSource* Source) { SetLinkDataSource(Link, *this, Source); }
  void Type(const std::string& NewText) {
    if (!Link.Editing()) Link.Edit();
    Text = NewText;
    Link.Modified();
  }

  TFieldDataLink Link;
  std::string Text;
  int DataChanges = 0;
  int Updates = 0;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TComponent::Notification(AComponent, Operation);
    DataSourceRemoved(Link, AComponent, Operation);
  }
};

class DataLinkTest : public OrdersTest {
 protected:
  void SetUp() override {
    OrdersTest::SetUp();
    if (IsSkipped()) return;
    OpenOrders("('A', 1), ('B', 2)");
    Edit = new TFakeEdit(Form.get());
  }
  void Bind(const char* FieldName) {
    Edit->SetDataSource(Source);
    Edit->Link.SetFieldName(FieldName);
  }

  TFakeEdit* Edit = nullptr;
};

TEST_P(DataLinkTest, FieldFollowsSourceNameAndDataset) {
  EXPECT_EQ(Edit->Link.Field(), nullptr);
  Edit->Link.SetFieldName("code");
  EXPECT_EQ(Edit->Link.Field(), nullptr) << "no data source";
  Edit->SetDataSource(Source);
  EXPECT_EQ(Edit->Link.Field(), Q->FieldByName("code"));
  EXPECT_EQ(Edit->Text, "A");
  EXPECT_TRUE(Edit->Link.Active());

  int Seen = Edit->DataChanges;
  Q->Next();
  EXPECT_EQ(Edit->Text, "B");
  EXPECT_EQ(Edit->DataChanges, Seen + 1);

  // A change of this field from elsewhere is shown; one of another field is not its news.
  Q->Edit();
  Seen = Edit->DataChanges;
  Q->FieldByName("code")->SetAsString("B2");
  EXPECT_EQ(Edit->Text, "B2");
  Q->FieldByName("qty")->SetAsInteger(7);
  EXPECT_EQ(Edit->DataChanges, Seen + 1);
  Q->Cancel();
  EXPECT_EQ(Edit->Text, "B");

  Edit->Link.SetFieldName("nope");
  EXPECT_EQ(Edit->Link.Field(), nullptr) << "a name the dataset lacks binds nothing";
  Edit->Link.SetFieldName("code");

  Seen = Edit->DataChanges;
  Q->Close();
  EXPECT_EQ(Edit->Link.Field(), nullptr);
  EXPECT_FALSE(Edit->Link.Active());
  EXPECT_EQ(Edit->DataChanges, Seen + 1) << "closing is news too";
  EXPECT_EQ(Edit->Text, "B") << "the text stays as it was";
  Q->Open();
  EXPECT_EQ(Edit->Link.Field(), Q->FieldByName("code")) << "the new dynamic field";
  EXPECT_EQ(Edit->Text, "A");

  Source->SetEnabled(false);
  EXPECT_EQ(Edit->Link.Field(), nullptr) << "a disabled source shows no dataset";
  Source->SetEnabled(true);
  EXPECT_NE(Edit->Link.Field(), nullptr);
}

TEST_P(DataLinkTest, EditAsksOnlyWhenTheFieldCanBeModified) {
  Bind("code");
  EXPECT_FALSE(Edit->Link.Editing());
  EXPECT_TRUE(Edit->Link.CanModify());
  EXPECT_TRUE(Edit->Link.Edit());
  EXPECT_EQ(Q->State(), dsEdit);
  EXPECT_TRUE(Edit->Link.Editing());
  Q->Cancel();
  EXPECT_FALSE(Edit->Link.Editing());

  Source->SetAutoEdit(false);
  EXPECT_FALSE(Edit->Link.Edit());
  EXPECT_EQ(Q->State(), dsBrowse);
  Source->Edit();
  EXPECT_EQ(Q->State(), dsBrowse) << "the source edits only with AutoEdit";
  Source->SetAutoEdit(true);

  Q->FieldByName("code")->SetReadOnly(true);
  EXPECT_FALSE(Edit->Link.CanModify());
  EXPECT_FALSE(Edit->Link.Edit());
  EXPECT_EQ(Q->State(), dsBrowse) << "a read-only field does not ask";
  Q->Edit();
  EXPECT_FALSE(Edit->Link.Editing()) << "editing means this field can be changed";
  Q->Cancel();
  Q->FieldByName("code")->SetReadOnly(false);

  Edit->Link.SetReadOnly(true);
  EXPECT_FALSE(Edit->Link.Edit());
  EXPECT_EQ(Q->State(), dsBrowse);
  Edit->Link.SetReadOnly(false);

  Q->Insert();
  EXPECT_TRUE(Edit->Link.Editing());
  Source->Edit();
  EXPECT_EQ(Q->State(), dsInsert) << "the source edits only a browsing dataset";
  Q->Cancel();

  TQuery* ReadOnly = OpenQuery("SELECT code FROM orders", false);
  Source->SetDataSet(ReadOnly);
  EXPECT_EQ(Edit->Link.Field(), ReadOnly->FieldByName("code"));
  EXPECT_FALSE(Edit->Link.Edit());
  EXPECT_EQ(ReadOnly->State(), dsBrowse);
}

// The mark: set by the control, cleared when the field is read again and once the change
// is written; a failed write keeps it.
TEST_P(DataLinkTest, ModifiedMarkAndUpdateRecord) {
  Bind("code");
  Edit->Type("Z");
  EXPECT_EQ(Q->State(), dsEdit);
  const int Seen = Edit->DataChanges;
  Edit->Link.UpdateRecord();
  EXPECT_EQ(Edit->Updates, 1);
  EXPECT_EQ(Q->FieldByName("code")->AsString(), "Z");
  EXPECT_EQ(Edit->DataChanges, Seen) << "its own write is not reported back to it";
  Edit->Link.UpdateRecord();
  EXPECT_EQ(Edit->Updates, 1) << "nothing pending";

  Edit->Type("Q");
  Q->Post();  // the links write first
  EXPECT_EQ(Peek("SELECT code FROM orders WHERE qty = 1"), "Q");
  EXPECT_EQ(Edit->Updates, 2);

  // Showing the field again drops an unwritten change.
  Edit->Type("lost");
  Edit->Link.Reset();
  EXPECT_EQ(Edit->Text, "Q");
  Edit->Link.UpdateRecord();
  EXPECT_EQ(Edit->Updates, 2);
  Q->Cancel();

  Edit->Link.SetFieldName("qty");
  Edit->Type("x");
  EXPECT_THROW(Edit->Link.UpdateRecord(), EConvertError);
  EXPECT_THROW(Q->Post(), EConvertError) << "the mark stays: every attempt writes again";
  EXPECT_EQ(Q->State(), dsEdit);
  EXPECT_EQ(Edit->Updates, 4);
  Edit->Text = "5";
  Q->Post();
  EXPECT_EQ(Peek("SELECT qty FROM orders WHERE code = 'Q'"), "5");
}

TEST_P(DataLinkTest, SourceStateAndRemoval) {
  Bind("code");
  std::vector<std::string> States;
  Source->SetOnStateChange([&](TObject*) { States.push_back(StateName(Source->State())); });
  Q->Edit();
  Q->Cancel();
  Q->Close();
  Q->Open();
  EXPECT_EQ(Joined(States), "dsEdit dsBrowse dsInactive dsBrowse");
  EXPECT_EQ(Source->State(), dsBrowse);

  // The edit hears of its source's destruction through Notification, the link by itself.
  TFieldDataLink Bare;
  Bare.SetDataSource(Source);
  delete Source;
  EXPECT_EQ(Edit->Link.DataSource(), nullptr);
  EXPECT_EQ(Edit->Link.Field(), nullptr);
  EXPECT_EQ(Bare.DataSource(), nullptr);
  EXPECT_FALSE(Bare.Active());
  Edit->Type("unbound");  // keeps working, to no effect
  Edit->Link.UpdateRecord();
  EXPECT_EQ(Edit->Updates, 0);

  // A source that leaves its owner (without being destroyed) is let go as well; one the
  // edit no longer uses is no longer heard.
  auto* Kept = new TDataSource(Form.get());
  auto* Dropped = new TDataSource(Form.get());
  Edit->SetDataSource(Dropped);
  Edit->SetDataSource(Kept);
  delete Dropped;
  EXPECT_EQ(Edit->Link.DataSource(), Kept);
  Form->RemoveComponent(Kept);
  EXPECT_EQ(Edit->Link.DataSource(), nullptr);
  delete Kept;

  // A destroyed dataset leaves its sources empty.
  auto* Other = new TDataSource(Form.get());
  Other->SetDataSet(Q);
  delete Q;
  EXPECT_EQ(Other->DataSet(), nullptr);
  EXPECT_EQ(Other->State(), dsInactive);
}

INSTANTIATE_TEST_SUITE_P(Engines, DataLinkTest, ::testing::Values("sqlite", "postgresql"),
                         EngineName);

}  // namespace
}  // namespace vcl
