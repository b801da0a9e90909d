#include "vcl/data/Fields.h"

#include <gtest/gtest.h>

#include "DataTesting.h"
#include "vcl/Controls.h"
#include "vcl/Streaming.h"

namespace vcl {
namespace {

class FieldsTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    if (IsSkipped()) return;
    Saved = FormatSettings();
    FormatSettings().DecimalSeparator = '.';
    FormatSettings().DateSeparator = '/';
    FormatSettings().ShortDateFormat = "dd/mm/yyyy";
    Db->Execute(std::string("CREATE TABLE kinds (id ") + AutoKey() +
                ", s VARCHAR(12), i INTEGER, l BIGINT, f DOUBLE PRECISION, b BOOLEAN, d DATE, "
                "t TIMESTAMP)");
    Db->Execute(
        "INSERT INTO kinds (s, i, l, f, b, d, t) VALUES ('abc', 7, 9007199254740993, "
        "1.5, TRUE, '2024-03-05', '2024-03-05 18:30:00')");
    Db->Execute("INSERT INTO kinds (s) VALUES (NULL)");
  }
  void TearDown() override {
    if (!IsSkipped()) FormatSettings() = Saved;
    DataTest::TearDown();
  }
  TFormatSettings Saved;
};

const TDateTime March5 = EncodeDate(2024, 3, 5);

// Each column kind of both engines gets the field class that shows it.
TEST_P(FieldsTest, DynamicFieldsFollowTheColumnKinds) {
  TQuery* Q = OpenQuery("SELECT id, s, i, l, f, b, d, t FROM kinds ORDER BY id");
  struct Case {
    const char* Name;
    const char* Class;
    const char* Text;
  } Cases[] = {
      {"s", "TStringField", "abc"},
      {"i", "TIntegerField", "7"},
      {"l", "TLargeintField", "9007199254740993"},
      {"f", "TFloatField", "1.5"},
      {"b", "TBooleanField", "True"},
      {"d", "TDateField", "2024-03-05"},
      {"t", "TDateTimeField", "2024-03-05 18:30:00"},
  };
  ASSERT_EQ(Q->FieldCount(), 8);
  for (const Case& C : Cases) {
    TField* F = Q->FieldByName(C.Name);
    EXPECT_EQ(F->ClassName(), C.Class) << C.Name;
    EXPECT_EQ(F->AsString(), C.Text) << C.Name;
    EXPECT_EQ(F->Text(), C.Text) << C.Name;
    EXPECT_EQ(F->Owner(), Q) << "dynamic fields belong to their dataset";
    EXPECT_EQ(F->DataSet(), Q);
  }
  EXPECT_EQ(Q->FieldByName("s")->Size(), 12);
  EXPECT_EQ(Q->FieldByName("l")->AsLargeInt(), 9007199254740993);
  EXPECT_THROW(Q->FieldByName("l")->AsInteger(), EConvertError);
  EXPECT_DOUBLE_EQ(Q->FieldByName("d")->AsDateTime(), March5);
  EXPECT_EQ(Q->FieldByName("d")->DisplayText(), "05/03/2024");
  EXPECT_EQ(Q->FieldByName("t")->DisplayText(), "05/03/2024 18:30:00");
  EXPECT_EQ(Q->FieldByName("i")->Alignment(), taRightJustify);
  EXPECT_EQ(Q->FieldByName("s")->Alignment(), taLeftJustify);
  EXPECT_EQ(Q->Fields(2), Q->FieldByName("I")) << "names match without regard to case";
  EXPECT_EQ(Q->FindField("nope"), nullptr);
  EXPECT_NE(DatabaseErrorOf([&] { Q->FieldByName("nope"); }).find("'nope' not found"),
            std::string::npos);

  Q->Next();  // every field empty
  for (const Case& C : Cases) {
    TField* F = Q->FieldByName(C.Name);
    EXPECT_TRUE(F->IsNull()) << C.Name;
    EXPECT_EQ(F->AsString(), "") << C.Name;
    EXPECT_EQ(F->EditText(), "") << C.Name;
    EXPECT_THROW(F->Value().AsString(), EConvertError) << "a null value has no text";
  }
  EXPECT_EQ(Q->FieldByName("i")->AsInteger(), 0);
  EXPECT_FALSE(Q->FieldByName("b")->AsBoolean());

  Q->Close();
  EXPECT_EQ(Q->FieldCount(), 0) << "dynamic fields go with the close";
}

// Text written into a field is read by the field's own rules, and survives a post and a
// fresh read on both engines.
TEST_P(FieldsTest, TextIsConvertedByTheFieldsKind) {
  TQuery* Q = OpenQuery("SELECT id, s, i, l, f, b, d, t FROM kinds ORDER BY id");
  Q->Next();
  Q->Edit();
  struct Case {
    const char* Name;
    const char* Typed;
    const char* Read;
  } Cases[] = {
      {"s", " x'y ", " x'y "},
      {"i", " -12", "-12"},
      {"l", "-9007199254740993", "-9007199254740993"},
      {"f", "1234.5", "1234.5"},
      {"b", "false", "False"},
      {"d", "2023-12-31", "2023-12-31"},
      {"t", "2023-12-31 23:59:58", "2023-12-31 23:59:58"},
  };
  for (const Case& C : Cases) Q->FieldByName(C.Name)->SetAsString(C.Typed);
  Q->FieldByName("d")->SetAsString("31/12/2023");  // the locale's short date is read too
  EXPECT_TRUE(Q->Modified());
  Q->Post();
  Q->Close();
  Q->Open();
  Q->Last();
  for (const Case& C : Cases) EXPECT_EQ(Q->FieldByName(C.Name)->AsString(), C.Read) << C.Name;

  Q->Edit();
  for (const char* Name : {"i", "l", "f", "b", "d", "t"}) {
    Q->FieldByName(Name)->SetAsString("");
    EXPECT_TRUE(Q->FieldByName(Name)->IsNull()) << "the empty text empties " << Name;
  }
  Q->FieldByName("s")->SetAsString("");
  EXPECT_FALSE(Q->FieldByName("s")->IsNull()) << "a string field keeps the empty text";
  Q->Cancel();
}

TEST_P(FieldsTest, TextThatDoesNotFitIsRejected) {
  TQuery* Q = OpenQuery("SELECT id, i, f, b, d FROM kinds ORDER BY id");
  Q->Edit();
  struct Case {
    const char* Name;
    const char* Text;
  } Cases[] = {
      {"i", "1.5"}, {"i", "12abc"},      {"i", "99999999999"}, {"f", "1,5"},
      {"b", "yes"}, {"d", "2023-13-01"}, {"d", "2023-02-29"},
  };
  for (const Case& C : Cases) {
    EXPECT_THROW(Q->FieldByName(C.Name)->SetAsString(C.Text), EConvertError)
        << C.Name << " " << C.Text;
    EXPECT_EQ(Q->State(), dsEdit);
  }
  EXPECT_FALSE(Q->Modified()) << "a rejected text changes nothing";
  EXPECT_EQ(Q->FieldByName("i")->AsInteger(), 7);
  EXPECT_THROW(Q->FieldByName("i")->SetAsFloat(2.5), EConvertError);
  Q->FieldByName("i")->SetAsFloat(3.0);  // a whole float is an integer
  EXPECT_EQ(Q->FieldByName("i")->AsInteger(), 3);
  Q->FieldByName("d")->SetAsDateTime(March5 + 0.75);
  EXPECT_EQ(Q->FieldByName("d")->AsString(), "2024-03-05") << "a date field drops the time";
  Q->Cancel();
}

TEST_P(FieldsTest, WritingNeedsAnEditingDatasetAndAModifiableField) {
  TQuery* Q = OpenQuery("SELECT id, s, i + 1 AS next_i FROM kinds ORDER BY id");
  TField* S = Q->FieldByName("s");
  TField* Next = Q->FieldByName("next_i");
  EXPECT_TRUE(S->CanModify());
  EXPECT_FALSE(Next->CanModify()) << "an expression is not a column of the table";
  EXPECT_NE(DatabaseErrorOf([&] { S->SetAsString("x"); }).find("not in edit or insert mode"),
            std::string::npos);
  Q->Edit();
  EXPECT_NE(DatabaseErrorOf([&] { Next->SetAsInteger(1); }).find("cannot be modified"),
            std::string::npos);
  S->SetReadOnly(true);
  EXPECT_FALSE(S->CanModify());
  EXPECT_THROW(S->SetAsString("x"), EDatabaseError);
  EXPECT_EQ(S->AsString(), "abc");
  Q->Cancel();

  TQuery* ReadOnly = OpenQuery("SELECT id, s FROM kinds", false);
  EXPECT_FALSE(ReadOnly->FieldByName("s")->CanModify());
}

// Persistent fields come from a text form: nested in their dataset's object, owned by the
// form, bound by FieldName when the dataset opens.
TEST_P(FieldsTest, PersistentFieldsFromATextForm) {
  std::string Quoted;
  for (char C : Address()) Quoted += C == '\'' ? std::string("''") : std::string(1, C);
  const std::string Text =
      "object Form1: TComponent\n"
      "  object qKinds: TQuery\n"
      "    DatabaseName = '" +
      Quoted +
      "'\n"
      "    RequestLive = True\n"
      "    SQL.Strings = (\n"
      "      'select id, s, d'\n"
      "      'from kinds order by id')\n"
      "    Left = 400\n"
      "    Top = 8\n"
      "    object qKindsid: TIntegerField\n"
      "      FieldName = 'id'\n"
      "      ReadOnly = True\n"
      "    end\n"
      "    object qKindss: TStringField\n"
      "      DisplayLabel = 'Code'\n"
      "      FieldName = 's'\n"
      "      Tag = 2\n"
      "      Size = 12\n"
      "    end\n"
      "    object qKindsd: TDateField\n"
      "      Alignment = taCenter\n"
      "      DisplayWidth = 12\n"
      "      FieldName = 'd'\n"
      "      Required = True\n"
      "      Visible = False\n"
      "    end\n"
      "  end\n"
      "  object dsKinds: TDataSource\n"
      "    DataSet = qKinds\n"
      "    AutoEdit = False\n"
      "  end\n"
      "end\n";
  std::unique_ptr<TComponent> Loaded = ReadComponentText(Text);
  auto* Q = dynamic_cast<TQuery*>(Loaded->FindComponent("qKinds"));
  auto* S = dynamic_cast<TStringField*>(Loaded->FindComponent("qKindss"));
  auto* D = dynamic_cast<TDateField*>(Loaded->FindComponent("qKindsd"));
  auto* Source = dynamic_cast<TDataSource*>(Loaded->FindComponent("dsKinds"));
  ASSERT_TRUE(Q && S && D && Source);
  EXPECT_EQ(S->Owner(), Loaded.get());
  EXPECT_EQ(S->DataSet(), Q);
  EXPECT_EQ(Source->DataSet(), Q);
  EXPECT_FALSE(Source->AutoEdit());
  EXPECT_EQ(Q->FieldCount(), 3);
  EXPECT_EQ(S->Tag(), 2);
  EXPECT_EQ(S->DisplayLabel(), "Code");
  EXPECT_EQ(D->DisplayLabel(), "d");
  EXPECT_EQ(D->DisplayWidth(), 12);
  EXPECT_EQ(D->Alignment(), taCenter);
  EXPECT_TRUE(D->Required());
  EXPECT_FALSE(D->Visible());

  Q->Open();
  EXPECT_EQ(Q->Fields(1), S) << "persistent fields are the dataset's fields, in form order";
  EXPECT_EQ(S->AsString(), "abc");
  EXPECT_EQ(D->AsDateTime(), March5);
  EXPECT_FALSE(Q->FieldByName("id")->CanModify());
  Q->Edit();
  D->Clear();
  EXPECT_NE(DatabaseErrorOf([&] { Q->Post(); }).find("Field 'd' must have a value"),
            std::string::npos);
  EXPECT_EQ(Q->State(), dsEdit);
  Q->Cancel();

  // Written back, the form reads as the same form, and an active query opens once the
  // whole form is read.
  const std::string Written = WriteComponentText(*Loaded);
  EXPECT_NE(Written.find("    object qKindss: TStringField\n"), std::string::npos) << Written;
  EXPECT_NE(Written.find("Active = True"), std::string::npos) << Written;
  std::unique_ptr<TComponent> Again = ReadComponentText(Written);
  auto* QAgain = dynamic_cast<TQuery*>(Again->FindComponent("qKinds"));
  ASSERT_TRUE(QAgain && QAgain->Active());
  EXPECT_EQ(QAgain->FieldByName("s"), Again->FindComponent("qKindss"));
  EXPECT_EQ(WriteComponentText(*Again), Written);

  Q->Close();
  EXPECT_FALSE(S->CanModify()) << "no field can be written while its dataset is closed";

  // A field whose column the result lacks stops the open and is named.
  S->SetFieldName("code");
  const std::string Message = DatabaseErrorOf([&] { Q->Open(); });
  EXPECT_NE(Message.find("'code'"), std::string::npos) << Message;
  EXPECT_NE(Message.find("qKindss"), std::string::npos) << Message;
  EXPECT_FALSE(Q->Active());

  // Destroying an open dataset's field closes the dataset; the dataset forgets it.
  S->SetFieldName("s");
  Q->Open();
  delete S;
  EXPECT_FALSE(Q->Active());
  EXPECT_EQ(Q->FieldCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(Engines, FieldsTest, ::testing::Values("sqlite", "postgresql"),
                         EngineName);

}  // namespace
}  // namespace vcl
