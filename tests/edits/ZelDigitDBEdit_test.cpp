#include "edits/ZelDigitDBEdit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "FormTesting.h"
#include "data/DataTesting.h"
#include "edits/ZelMekComponents.h"
#include "vcl/Streaming.h"

namespace zel {
namespace {

using testing::ObjectBlock;
using vcl::dsBrowse;
using vcl::dsEdit;
using Lines = std::vector<std::string>;

// A shown form on a database of each engine: a string edit first in tab order (it has the
// focus) and the data-aware digit edit after it, bound through a data source to a live query
// over t. Tab enters the digit edit, Shift+Tab leaves it.
class DigitDBEdit : public testing::FormTestOn<vcl::DataTest> {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    if (IsSkipped()) return;
    Db->Execute(std::string("CREATE TABLE t (id ") + AutoKey() +
                ", amount DOUBLE PRECISION, qty INTEGER, price NUMERIC(15, 4), code VARCHAR(20)"
                ", needed DOUBLE PRECISION NOT NULL DEFAULT 0)");
    Before = Add<TZelStringEdit>("Before");
    Edit = Add<TZelDigitDBEdit>("Number");
    Source = new vcl::TDataSource(Form.get());
    Form->Show();
    Before->SetFocus();
  }

  // Rows as an INSERT lists them after VALUES, for (amount, qty, price, code).
  void AddRows(const std::string& Rows) {
    Db->Execute("INSERT INTO t (amount, qty, price, code) VALUES " + Rows);
  }
  // Opens the query over t in id order and binds the edit to Field.
  vcl::TQuery* Bind(const std::string& Field, bool Live = true) {
    delete Q;
    Q = OpenQuery("SELECT id, amount, qty, price, code, needed FROM t ORDER BY id", Live);
    Q->SetName("qT");
    Source->SetDataSet(Q);
    Edit->SetDataSource(Source);
    Edit->SetDataField(Field);
    return Q;
  }

  void Enter() {
    Before->SetFocus();
    Tab();
    ASSERT_TRUE(Edit->Focused());
  }
  void Leave() { Stroke(vcl::VK_TAB, {vcl::ssShift}, '\t'); }
  // Home, then Shift+End (the digit edit takes no Ctrl+A).
  void SelectAll() {
    Stroke(vcl::VK_HOME);
    Stroke(vcl::VK_END, {vcl::ssShift});
  }

  // The number in Column of row Id as the other connection reads it; NaN for null.
  double Stored(const std::string& Column, int Id = 1) {
    const vcl::TDbValue V = Scalar("SELECT " + Column + " FROM t WHERE id = " + std::to_string(Id));
    switch (V.Kind()) {
      case vcl::dvInteger: return static_cast<double>(V.AsInteger());
      case vcl::dvFloat: return V.AsFloat();
      case vcl::dvText: return std::stod(V.AsText());
      default: return NAN;
    }
  }

  TZelStringEdit* Before = nullptr;
  TZelDigitDBEdit* Edit = nullptr;
  vcl::TDataSource* Source = nullptr;
  vcl::TQuery* Q = nullptr;
};

TEST_P(DigitDBEdit, NewEditIsAPlainDigitEdit) {
  auto* Fresh = new TZelDigitDBEdit(Form.get());
  EXPECT_EQ(Fresh->Text(), "0.00");
  EXPECT_EQ(Fresh->DataSource(), nullptr);
  EXPECT_EQ(Fresh->DataField(), "");
  EXPECT_EQ(Fresh->Field(), nullptr);
  EXPECT_FALSE(Fresh->ReadOnly());
  // Unbound, it types, filters and renders as the digit edit does.
  Enter();
  SelectAll();
  Type("12x.5");
  Leave();
  EXPECT_EQ(Edit->Text(), "12.50");
}

// What the edit shows for each kind of field and value as the cursor walks over the records;
// showing never puts the dataset into edit mode, in any format.
TEST_P(DigitDBEdit, ShowsEachRecordWithoutEditingIt) {
  AddRows(
      "(1234.5, 7, 12.25, '42'), (NULL, NULL, NULL, NULL), (1E15, 2000000000, 0.0001, "
      "' -3.5 '), (0.000001, -5, 99999999999.9999, ''), (123456789012345, 0, -1, '1,234.5')");
  struct Row {
    const char* Field;
    int Decimals;
    Lines Shown;  // per record
  };
  const Row Rows[] = {
      {"amount", 2, {"1,234.50", "", "1,000,000,000,000,000.00", "0.00", "123,456,789,012,345.00"}},
      {"amount",
       6,
       {"1,234.500000", "", "1,000,000,000,000,000.000000", "0.000001",
        "123,456,789,012,345.000000"}},
      {"qty", 0, {"7", "", "2,000,000,000", "-5", "0"}},
      {"price", 4, {"12.2500", "", "0.0001", "99,999,999,999.9999", "-1.0000"}},
      {"code", 2, {"42.00", "", "-3.50", "", "1,234.50"}},
  };
  Bind("amount");
  for (const Row& R : Rows)
    for (TZelDigitFormat Format : {ZelDigit, ZelUSD}) {
      SCOPED_TRACE(std::string(R.Field) + (Format == ZelUSD ? " ZelUSD" : " ZelDigit"));
      Edit->SetDataField(R.Field);
      Edit->SetDecimals(R.Decimals);
      Edit->SetDigitFormat(Format);
      Q->First();
      for (const std::string& Expected : R.Shown) {
        const std::string Shown = Format == ZelUSD && !Expected.empty() ? "$" + Expected : Expected;
        EXPECT_EQ(Edit->Text(), Shown) << "record " << Q->RecNo();
        EXPECT_EQ(Q->State(), dsBrowse) << "record " << Q->RecNo();
        Q->Next();
      }
    }
}

// The Part's road: enter, type, leave, post, on float, integer, numeric and string fields.
TEST_P(DigitDBEdit, TypedNumberIsWrittenOnLeavingAndPosted) {
  AddRows("(1234.5, 7, 12.25, '42')");
  struct Row {
    const char* Field;
    int Decimals;
    const char* Typed;
    const char* Shown;  // after leaving
    double Stored;
  };
  const Row Rows[] = {
      {"amount", 2, "99", "99.00", 99},
      {"amount", 16, "1234.5678901234567", "1,234.5678901234567000", 1234.56789012346},
      {"qty", 0, "-12", "-12", -12},
      {"price", 4, "3.75", "3.7500", 3.75},
      {"code", 2, "15.5", "15.50", 15.5},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Field);
    Bind(R.Field);
    Edit->SetDecimals(R.Decimals);
    Enter();
    SelectAll();
    Type(R.Typed);
    EXPECT_EQ(Q->State(), dsEdit);
    Leave();
    EXPECT_TRUE(Before->Focused());
    EXPECT_EQ(Edit->Text(), R.Shown);
    Q->Post();
    EXPECT_DOUBLE_EQ(Stored(R.Field), R.Stored);
    Q->Close();
  }
  EXPECT_EQ(Scalar("SELECT code FROM t").AsText(), "15.5") << "FloatToStr of the number";
}

TEST_P(DigitDBEdit, FloatFieldFlowOfTheKeys) {
  AddRows("(1234.5, 1, 1, 'a')");
  Bind("amount");
  Watch(Edit);
  EXPECT_EQ(Edit->Text(), "1,234.50");
  Enter();
  EXPECT_EQ(Edit->Text(), "1234.50");
  EXPECT_EQ(Edit->SelLength(), 7) << "all selected";
  Stroke(vcl::VK_END);
  TypeChar('7');
  EXPECT_EQ(Edit->Text(), "1234.50") << "two decimals already";
  Stroke(vcl::VK_ESCAPE, {}, 27);
  EXPECT_EQ(Edit->Text(), "1234.50") << "Escape means nothing";
  SelectAll();
  Type("99");
  Leave();
  EXPECT_EQ(Q->FieldByName("amount")->AsFloat(), 99);
  EXPECT_EQ(Edit->Text(), "99.00");
  const Lines Log = TakeLog();
  EXPECT_EQ(std::count(Log.begin(), Log.end(), "enter Number"), 1) << "OnEnter once";
  // A post from the program while the edit has the focus writes what it holds first.
  Enter();
  SelectAll();
  Type("5");
  Q->Post();
  EXPECT_EQ(Stored("amount"), 5);
  EXPECT_TRUE(Edit->Focused());
}

TEST_P(DigitDBEdit, UsdShowsWithoutEditingAndWritesTheSameNumberBack) {
  AddRows("(-2.5, 1, 1, 'a'), (3, 1, 1, 'b')");
  Bind("amount");
  Edit->SetDigitFormat(ZelUSD);
  Q->First();
  EXPECT_EQ(Edit->Text(), "$-2.50");
  Q->Next();
  Q->Prior();
  EXPECT_EQ(Q->State(), dsBrowse);
  Enter();
  EXPECT_EQ(Edit->Text(), "-2.50");
  Leave();
  EXPECT_EQ(Q->State(), dsEdit) << "entering rewrote the text";
  EXPECT_EQ(Edit->Text(), "$-2.50");
  Q->Post();
  EXPECT_EQ(Stored("amount"), -2.5);
}

// A write that fails keeps the focus and the typed text, and is made again on the next exit.
TEST_P(DigitDBEdit, FailedWriteKeepsFocusAndText) {
  AddRows("(1, 1, 1, '1')");
  struct Row {
    const char* Name;
    const char* Field;
    bool Live;
    bool AutoEdit;
    const char* Pasted;  // put over the whole text through the clipboard
    const char* Error;   // the start of the reported error
  };
  const Row Rows[] = {
      {"no number", "code", true, true, "1.2.3", "error: EConvertError: '1.2.3'"},
      {"fraction into integer", "qty", true, true, "1.5", "error: EConvertError"},
      {"read-only result", "amount", false, true, "7", "error: EDatabaseError"},
      {"no automatic edit", "amount", true, false, "7", "error: EDatabaseError"},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Name);
    Bind(R.Field, R.Live);
    Source->SetAutoEdit(R.AutoEdit);
    Enter();
    WS.SetClipboardText(R.Pasted);
    SelectAll();
    Stroke(vcl::VK_INSERT, {vcl::ssShift});
    for (int Attempt = 0; Attempt < 2; ++Attempt) {
      TakeLog();
      Leave();
      EXPECT_TRUE(Edit->Focused()) << "attempt " << Attempt;
      EXPECT_EQ(Edit->Text(), R.Pasted);
      const Lines Log = TakeLog();
      ASSERT_EQ(Log.size(), 1u);
      EXPECT_EQ(Log[0].rfind(R.Error, 0), 0u) << Log[0];
    }
    // Mended, the same exit goes through.
    SelectAll();
    Type("3");
    Leave();
    EXPECT_EQ(Before->Focused(), R.Live && R.AutoEdit);
    if (!Before->Focused()) {
      SelectAll();
      Stroke(vcl::VK_DELETE);
      Q->Close();  // closing lets go of the field: the edit leaves as an unbound one
      Leave();
    }
    ASSERT_TRUE(Before->Focused());
    Source->SetAutoEdit(true);
    if (Q->Active()) Q->Cancel();
    Q->Close();
  }
}

TEST_P(DigitDBEdit, DataChangeOfLettersRaisesAndKeepsTheText) {
  AddRows("(1, 1, 1, '8'), (1, 1, 1, 'abc')");
  Bind("code");
  EXPECT_EQ(Edit->Text(), "8.00");
  EXPECT_THROW(Q->Next(), vcl::EConvertError);
  EXPECT_EQ(Edit->Text(), "8.00");
}

// An empty text and a null field stand for each other.
TEST_P(DigitDBEdit, EmptyTextIsNull) {
  AddRows("(5, 1, 1, 'a'), (NULL, 1, 1, 'b')");
  Bind("amount");
  Q->Last();
  EXPECT_EQ(Edit->Text(), "") << "not the previous record's number";
  Enter();
  EXPECT_EQ(Edit->Text(), "");
  Leave();
  EXPECT_EQ(Edit->Text(), "");
  EXPECT_EQ(Q->State(), dsBrowse) << "nothing written";
  Q->First();
  Enter();
  SelectAll();
  Stroke(vcl::VK_DELETE);
  Leave();
  EXPECT_EQ(Edit->Text(), "");
  EXPECT_TRUE(Q->FieldByName("amount")->IsNull());
  Q->Post();
  EXPECT_TRUE(std::isnan(Stored("amount")));
}

TEST_P(DigitDBEdit, ClearedRequiredFieldRefusesThePostAndKeepsTheFocus) {
  AddRows("(5, 1, 1, 'a')");
  Bind("needed");
  Q->FieldByName("needed")->SetRequired(true);
  Enter();
  SelectAll();
  Stroke(vcl::VK_BACK, {}, '\b');
  EXPECT_THROW(Q->Post(), vcl::EDatabaseError);
  EXPECT_EQ(Q->State(), dsEdit);
  EXPECT_TRUE(Edit->Focused());
  EXPECT_EQ(Edit->Text(), "");
}

TEST_P(DigitDBEdit, ReadOnlyRefusesTheUserAndNeverEdits) {
  AddRows("(5, 1, 1, 'a')");
  Bind("amount");
  Edit->SetReadOnly(true);
  Enter();
  EXPECT_EQ(Edit->Text(), "5.00");
  Type("9");
  Stroke(vcl::VK_DELETE);
  WS.SetClipboardText("7");
  Stroke(vcl::VK_INSERT, {vcl::ssShift});
  EXPECT_EQ(Edit->Text(), "5.00");
  Leave();
  EXPECT_TRUE(Before->Focused()) << "leaving never fails";
  EXPECT_EQ(Q->State(), dsBrowse);
  // Even with the dataset editing for another reason, the field is not written.
  Q->Edit();
  Q->FieldByName("amount")->SetAsFloat(6);
  Enter();
  Leave();
  EXPECT_EQ(Q->FieldByName("amount")->AsFloat(), 6);
  Edit->SetReadOnly(false);
  EXPECT_TRUE(Edit->Enabled());
  Enter();
  SelectAll();
  Type("8");
  Leave();
  EXPECT_EQ(Q->FieldByName("amount")->AsFloat(), 8);
}

TEST_P(DigitDBEdit, RemovedDataSourceLeavesTheEditUnbound) {
  AddRows("(5, 1, 1, 'a')");
  Bind("amount");
  delete Source;
  EXPECT_EQ(Edit->DataSource(), nullptr);
  EXPECT_EQ(Edit->Field(), nullptr);
  Enter();
  SelectAll();
  Type("3");
  Leave();
  EXPECT_EQ(Edit->Text(), "3.00");
  Source = new vcl::TDataSource(Form.get());  // for the fixture's teardown
}

// ReadOnly streams between PopupMenu and ShowHint, DataSource and DataField last; a read-back
// form is bound again.
TEST_P(DigitDBEdit, StreamsAndReadsBack) {
  const vcl::TClassInfo& Info = TZelDigitDBEdit::ClassInfoStatic();
  std::vector<std::string> Names;
  for (const vcl::TPropInfo* P : Info.Published()) Names.push_back(P->Name);
  auto At = [&](const char* Name) {
    return std::find(Names.begin(), Names.end(), Name) - Names.begin();
  };
  EXPECT_EQ(At("ReadOnly"), At("PopupMenu") + 1);
  EXPECT_EQ(At("ShowHint"), At("ReadOnly") + 1);
  EXPECT_EQ(Names[Names.size() - 3], "OnStartDrag");
  EXPECT_EQ(Names[Names.size() - 2], "DataSource");
  EXPECT_EQ(Names.back(), "DataField");

  AddRows("(5, 1, 1, 'a')");
  Source->SetName("dsT");
  Bind("amount");
  const std::string Text = vcl::WriteComponentText(*Form);
  const std::string Block = ObjectBlock(Text, "Number");
  EXPECT_EQ(Block.find("ReadOnly"), std::string::npos) << Block;
  EXPECT_NE(Block.find("DataSource = dsT\n    DataField = 'amount'\n  end"), std::string::npos)
      << Block;
  Edit->SetReadOnly(true);
  EXPECT_NE(ObjectBlock(vcl::WriteComponentText(*Form), "Number").find("ReadOnly = True"),
            std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Engines, DigitDBEdit, ::testing::Values("sqlite", "postgresql"),
                         vcl::EngineName);

}  // namespace
}  // namespace zel
