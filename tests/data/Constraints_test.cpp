#include "vcl/data/Constraints.h"

#include <gtest/gtest.h>

#include "DataTesting.h"
#include "vcl/Streaming.h"

namespace vcl {
namespace {

// Orders A 1, B 2 and the check constraints qty > 0 (with its message) and code <> 'X'.
class ConstraintsTest : public OrdersTest {
 protected:
  void SetUp() override {
    OrdersTest::SetUp();
    if (IsSkipped()) return;
    OpenOrders("('A', 1), ('B', 2)");
    TCheckConstraint* Positive = Q->Constraints()->Add();
    Positive->SetCustomConstraint("qty > 0");
    Positive->SetErrorMessage("The quantity must be positive");
    Q->Constraints()->Add()->SetCustomConstraint("code <> 'X'");
  }
  std::string Table() { return ListOf("code", "orders") + "/" + ListOf("qty", "orders"); }
  void Type(const char* Code, const Variant& Qty) {
    Q->FieldByName("code")->SetAsString(Code);
    Q->FieldByName("qty")->SetValue(Qty);
  }
};

// A record that breaks a constraint is not written: the post fails with the constraint's
// message (or one naming it), and the record stays as typed in its state, to be mended.
TEST_P(ConstraintsTest, ABrokenConstraintStopsThePostBeforeAnythingIsWritten) {
  const struct {
    bool Insert;
    const char* Code;
    int Qty;
    const char* Message;
  } Cases[] = {
      {false, "A", 0, "The quantity must be positive"},
      {true, "C", -1, "The quantity must be positive"},
      {false, "X", 5, "The record breaks the check constraint 'code <> 'X''"},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Code);
    C.Insert ? Q->Append() : Q->Edit();
    Type(C.Code, Variant(C.Qty));
    const std::string Message = DatabaseErrorOf([&] { Q->Post(); });
    EXPECT_NE(Message.find(C.Message), std::string::npos) << Message;
    EXPECT_EQ(Q->State(), C.Insert ? dsInsert : dsEdit);
    EXPECT_EQ(Q->FieldByName("code")->AsString(), C.Code);
    EXPECT_EQ(Table(), "A,B/1,2");
    Q->Cancel();
  }
  Q->Edit();
  Type("A", Variant(0));
  EXPECT_THROW(Q->Post(), EDatabaseError);
  Q->FieldByName("qty")->SetAsInteger(5);
  Q->Post();
  EXPECT_EQ(Q->State(), dsBrowse);
  EXPECT_EQ(Table(), "A,B/5,2");
}

// As a check constraint of a table: a condition a null leaves unknown holds. The record is
// tried after BeforePost, which may still mend it, and a broken constraint reaches
// OnPostError like any failed post.
TEST_P(ConstraintsTest, NullsHoldAndTheRecordIsTriedAfterBeforePost) {
  Q->Edit();
  Q->FieldByName("qty")->Clear();
  Q->Post();
  EXPECT_EQ(Peek("SELECT code FROM orders WHERE qty IS NULL"), "A");

  Q->SetBeforePost([](TDataSet* D) {
    if (D->FieldByName("qty")->IsNull()) D->FieldByName("qty")->SetAsInteger(1);
  });
  Q->Next();
  Q->Edit();
  Q->FieldByName("qty")->Clear();
  Q->Post();
  EXPECT_EQ(Table(), "A,B/1");

  Q->SetBeforePost({});
  std::string Heard;
  Q->SetOnPostError([&](TDataSet*, EDatabaseError& E, TDataAction& Action) {
    Heard = E.Message();
    Action = daAbort;
  });
  Q->Edit();
  Q->FieldByName("qty")->SetAsInteger(-3);
  EXPECT_THROW(Q->Post(), EAbort);
  EXPECT_EQ(Heard, "The quantity must be positive");
  EXPECT_EQ(Q->State(), dsEdit);
  EXPECT_EQ(Table(), "A,B/1");
}

// Under cached updates too, a post that breaks a constraint changes nothing.
TEST_P(ConstraintsTest, CachedUpdatesAreCheckedAtThePost) {
  Q->SetCachedUpdates(true);
  Q->Edit();
  Q->FieldByName("qty")->SetAsInteger(0);
  EXPECT_THROW(Q->Post(), EDatabaseError);
  Q->Cancel();
  EXPECT_FALSE(Q->UpdatesPending());
}

INSTANTIATE_TEST_SUITE_P(Engines, ConstraintsTest, ::testing::Values("sqlite", "postgresql"),
                         EngineName);

// Stored as the class library stores them, and only when there are some; text that is no
// condition is refused when it is set.
TEST(CheckConstraints, StreamAsItemsAndRefuseTextThatIsNoCondition) {
  const std::string Text =
      "object Form1: TComponent\n"
      "  object qOrders: TQuery\n"
      "    Constraints = <\n"
      "      item\n"
      "        CustomConstraint = 'qty > 0'\n"
      "        ErrorMessage = 'The quantity must be positive'\n"
      "      end\n"
      "      item\n"
      "        FromDictionary = False\n"
      "        ImportedConstraint = 'code IS NOT NULL'\n"
      "      end>\n"
      "  end\n"
      "end\n";
  std::unique_ptr<TComponent> Loaded = ReadComponentText(Text);
  auto* Q = dynamic_cast<TQuery*>(Loaded->FindComponent("qOrders"));
  ASSERT_NE(Q, nullptr);
  ASSERT_EQ(Q->Constraints()->Count(), 2);
  EXPECT_TRUE(Q->Constraints()->Items(0)->FromDictionary());
  EXPECT_EQ(Q->Constraints()->Items(1)->ImportedConstraint(), "code IS NOT NULL");
  EXPECT_EQ(WriteComponentText(*Loaded), Text);

  Q->Constraints()->Clear();
  EXPECT_EQ(WriteComponentText(*Loaded),
            "object Form1: TComponent\n  object qOrders: TQuery\n  end\nend\n");

  TCheckConstraint* Item = Q->Constraints()->Add();
  Item->SetCustomConstraint("qty > 0");
  try {
    Item->SetCustomConstraint("qty >");
    ADD_FAILURE() << "accepted";
  } catch (const EDatabaseError& E) {
    EXPECT_NE(E.Message().find("Check constraint 'qty >'"), std::string::npos) << E.Message();
  }
  EXPECT_EQ(Item->CustomConstraint(), "qty > 0");
}

}  // namespace
}  // namespace vcl
