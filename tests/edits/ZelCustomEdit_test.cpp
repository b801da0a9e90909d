/*
 * Drives the edit controls on a headless form and checks their alignment, typing, published
 * properties and form text. The AlignedEdit tests run once for each of three edit classes and
 * reach Alignment by its property name, since they hold the control only as a TWinControl.
 * Controls are made and set up first, Form->Show() then creates their windows, and only after that
 * is the headless peer inspected. The StringEdit tests work on the concrete class and go on to
 * write a form as text, read it back and reject malformed text.
 */
#include "edits/ZelCustomEdit.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "FormTesting.h"
#include "edits/ZelMekComponents.h"
#include "vcl/Streaming.h"
#include "vcl/TypInfo.h"

namespace zel {
namespace {

using testing::FormTest;
using testing::ObjectBlock;
using vcl::HeadlessPeer;

// Collecting starts at First and then takes every later property, because a non-empty Names keeps
// the condition true. If First is not published, the result is empty.
std::vector<std::string> PublishedFrom(const vcl::TClassInfo& Class, const std::string& First) {
  std::vector<std::string> Names;
  for (const vcl::TPropInfo* P : Class.Published())
    if (!Names.empty() || P->Name == First) Names.push_back(P->Name);
  return Names;
}

// Every aligned edit of the package, made on a form and given an alignment through its
// published property, as a form would set it.
struct AlignedEditKind {
  // This also becomes the suffix of the test name, so it may hold only characters GoogleTest
  // accepts there: letters, digits and underscores.
  const char* ClassName;
  // A factory rather than a control, because parameters are created before any test runs while the
  // owning form exists only within its fixture.
  std::function<vcl::TWinControl*(FormTest&)> Make;
};
// GoogleTest picks this up by its name and signature; without it a failing parameter would be
// dumped as bytes.
void PrintTo(const AlignedEditKind& Kind, std::ostream* Out) { *Out << Kind.ClassName; }

// The name is built from the control count before the new edit is added, giving E0, E1 and so on,
// so one test can put several edits on the form.
template <class Edit>
vcl::TWinControl* AddEdit(FormTest& Test) {
  return Test.Add<Edit>("E" + std::to_string(Test.Form->ControlCount()));
}

class AlignedEdit : public FormTest, public ::testing::WithParamInterface<AlignedEditKind> {
 protected:
  vcl::TWinControl* Make() { return GetParam().Make(*this); }
  // The enumeration value travels as a 64-bit integer, the same type the recreation test takes out
  // of GetPropValue.
  static void SetAlignment(vcl::TWinControl* Edit, vcl::TAlignment Value) {
    vcl::SetPropValue(*Edit, "Alignment", std::int64_t{Value});
  }
};

TEST_P(AlignedEdit, WindowStyleFollowsAlignmentMirroredForRightToLeft) {
  struct Row {
    vcl::TBiDiMode BiDiMode;
    vcl::TAlignment Alignment;
    std::uint32_t Style;
  };
  // Only a right-to-left layout of alignment mirrors; a right-to-left reading order alone
  // keeps the sides.
  const Row Rows[] = {
      {vcl::bdLeftToRight, vcl::taLeftJustify, vcl::ES_LEFT},
      {vcl::bdLeftToRight, vcl::taRightJustify, vcl::ES_RIGHT},
      {vcl::bdLeftToRight, vcl::taCenter, vcl::ES_CENTER},
      {vcl::bdRightToLeft, vcl::taLeftJustify, vcl::ES_RIGHT},
      {vcl::bdRightToLeft, vcl::taRightJustify, vcl::ES_LEFT},
      {vcl::bdRightToLeft, vcl::taCenter, vcl::ES_CENTER},
      {vcl::bdRightToLeftNoAlign, vcl::taLeftJustify, vcl::ES_LEFT},
      {vcl::bdRightToLeftReadingOnly, vcl::taRightJustify, vcl::ES_RIGHT},
  };
  // The pairs point into Rows, which must therefore outlive this vector.
  std::vector<std::pair<vcl::TWinControl*, const Row*>> Edits;
  for (const Row& R : Rows) {
    vcl::TWinControl* Edit = Make();
    Edit->SetBiDiMode(R.BiDiMode);
    SetAlignment(Edit, R.Alignment);
    Edits.emplace_back(Edit, &R);
  }
  // All rows are configured before this call, so each window is made with its final reading order
  // and alignment and no recreation is involved.
  Form->Show();
  for (auto [Edit, R] : Edits) {
    ASSERT_NE(HeadlessPeer(*Edit), nullptr);
    EXPECT_EQ(HeadlessPeer(*Edit)->Alignment(), R->Style)
        << "BiDiMode " << int(R->BiDiMode) << ", Alignment " << int(R->Alignment);
    EXPECT_EQ(HeadlessPeer(*Edit)->Params().WindowClass, "EDIT");
  }
  // The base edit's own styles are still there beside the alignment.
  EXPECT_NE(HeadlessPeer(*Edits[0].first)->Params().Style & vcl::ES_AUTOHSCROLL, 0u);
}

TEST_P(AlignedEdit, AlignmentChangeRecreatesTheWindowOnlyWhenItChanges) {
  vcl::TWinControl* Edit = Make();
  // Needed so that a later window exists; with the edit alone its window would be the newest from
  // the start and recreation could not be seen.
  Add<vcl::TEdit>("Other");
  Form->Show();
  // The focus is given before the change so that the last check can show it survives the new
  // window.
  Edit->SetFocus();
  const std::string Text = Edit->Text();
  // The window made last is the newest one; the edit's was made before Other's.
  auto IsNewest = [&] { return WS.Peers().back() == HeadlessPeer(*Edit); };
  // Were this not so, the checks below would prove nothing about recreation.
  ASSERT_FALSE(IsNewest());

  // The value is read from the control instead of assumed, so the test does not depend on all the
  // classes sharing one default.
  const auto Current =
      static_cast<vcl::TAlignment>(std::get<std::int64_t>(vcl::GetPropValue(*Edit, "Alignment")));
  SetAlignment(Edit, Current);
  EXPECT_FALSE(IsNewest()) << "the same alignment made a new window";

  // This must be a real change, so a class added to the suite with taCenter as its default would
  // fail here.
  SetAlignment(Edit, vcl::taCenter);
  EXPECT_TRUE(IsNewest());
  EXPECT_EQ(HeadlessPeer(*Edit)->Alignment(), vcl::ES_CENTER);
  EXPECT_EQ(HeadlessPeer(*Edit)->Text(), Text);
  EXPECT_EQ(Edit->Text(), Text);
  EXPECT_TRUE(Edit->Focused());
}

TEST_P(AlignedEdit, AlignmentSetBeforeTheWindowExistsIsTakenWhenItIsMade) {
  vcl::TWinControl* Edit = Make();
  SetAlignment(Edit, vcl::taCenter);
  // Setting the property must not create the window by itself; the value has to wait in the
  // control until Show.
  EXPECT_FALSE(Edit->HandleAllocated());
  Form->Show();
  EXPECT_EQ(HeadlessPeer(*Edit)->Alignment(), vcl::ES_CENTER);
}

// The empty prefix leaves the suite name as it is, and the lambda replaces the numeric suffix with
// the class name. A further aligned edit needs only another entry here.
INSTANTIATE_TEST_SUITE_P(
    , AlignedEdit,
    ::testing::Values(AlignedEditKind{"TZelStringEdit", &AddEdit<TZelStringEdit>},
                      AlignedEditKind{"TZelDigitEdit", &AddEdit<TZelDigitEdit>},
                      AlignedEditKind{"TTZelDateEdit", &AddEdit<TTZelDateEdit>}),
    [](const auto& Info) { return std::string(Info.param.ClassName); });

class StringEdit : public FormTest {};

TEST_F(StringEdit, TakesEveryKeyThePlatformEditTakes) {
  auto* Edit = Add<TZelStringEdit>("Edit1");
  auto* Plain = Add<vcl::TEdit>("Edit2");
  Form->Show();
  // The backspace removes the x before the y is typed, which is why the expected text has neither
  // x nor a control character.
  const std::string Keys = "Ab 1,5$-+.x\by?";
  for (vcl::TWinControl* E : std::initializer_list<vcl::TWinControl*>{Edit, Plain}) {
    E->SetFocus();
    Type(Keys);
  }
  // The literal is checked as well as the plain edit, since two controls that dropped the same key
  // would still agree with each other.
  EXPECT_EQ(Edit->Text(), "Ab 1,5$-+.y?");
  EXPECT_EQ(Edit->Text(), Plain->Text());
  EXPECT_EQ(HeadlessPeer(*Edit)->Text(), Edit->Text());
}

TEST_F(StringEdit, NewEditIsLeftJustifiedWithEmptyTextAndTag) {
  auto* Edit = Add<TZelStringEdit>("Edit1");
  EXPECT_EQ(Edit->Alignment(), vcl::taLeftJustify);
  EXPECT_EQ(Edit->StrTag(), "");
  // Add has already named the control "Edit1", so this also shows that the name does not become
  // the text.
  EXPECT_EQ(Edit->Text(), "");
  EXPECT_TRUE(Edit->TabStop());
}

TEST_F(StringEdit, PublishesInTheStreamedOrder) {
  std::vector<std::string> Expected = {
      "TabStop",     "Text",           "Alignment",      "Anchors",     "AutoSelect",
      "AutoSize",    "BiDiMode",       "BorderStyle",    "CharCase",    "Color",
      "Constraints", "Ctl3D",          "DragCursor",     "DragKind",    "DragMode",
      "Enabled",     "Font",           "HideSelection",  "ImeMode",     "ImeName",
      "MaxLength",   "OEMConvert",     "ParentBiDiMode", "ParentColor", "ParentCtl3D",
      "ParentFont",  "ParentShowHint", "PasswordChar",   "PopupMenu",   "ReadOnly",
      "ShowHint",    "StrTag",         "TabOrder",       "Visible"};
  // The events must come after all the properties, and the comparison is exact: a missing, extra
  // or moved entry fails.
  Expected.insert(Expected.end(), std::begin(EditEvents), std::end(EditEvents));
  EXPECT_EQ(PublishedFrom(TZelStringEdit::ClassInfoStatic(), "TabStop"), Expected);
  EXPECT_EQ(&vcl::FindClass("TZelStringEdit"), &TZelStringEdit::ClassInfoStatic());
  // The base class can be found by name too, but only as an abstract one.
  EXPECT_TRUE(vcl::FindClass("TZelCustomEdit").IsAbstract());
}

TEST_F(StringEdit, FormKeepsDeclaredOrderAndLeavesDefaultsOut) {
  Add<TZelStringEdit>("Plain");
  auto* Set = Add<TZelStringEdit>("Set");
  Set->SetText("it's");
  Set->SetAlignment(vcl::taCenter);
  Set->SetStrTag("\xC3\xA9tiquette 'x'");  // any string, quotes and UTF-8 included
  // This has to follow SetText for "it's" to be converted in place; StrTag keeps its lower case.
  Set->SetCharCase(vcl::ecUpperCase);      // converts the text
  Set->SetMaxLength(8);
  Set->SetTabStop(false);
  const std::string Text = vcl::WriteComponentText(*Form);

  EXPECT_EQ(ObjectBlock(Text, "Plain"),
            "  object Plain: TZelStringEdit\n"
            "    Left = 8\n"
            "    Top = 8\n"
            "    Width = 120\n"
            "    Height = 21\n"
            "    TabOrder = 0\n"
            "  end\n");
  // Lines follow the published order, not the order of the calls above: TabStop was set last and
  // comes first. An apostrophe leaves the quotes as #39, and the two UTF-8 bytes of the accented
  // letter become the single code #233. Top is 8 + 30 * 1 = 38 for the second control.
  EXPECT_EQ(ObjectBlock(Text, "Set"),
            "  object Set: TZelStringEdit\n"
            "    Left = 8\n"
            "    Top = 38\n"
            "    Width = 120\n"
            "    Height = 21\n"
            "    TabStop = False\n"
            "    Text = 'IT'#39'S'\n"
            "    Alignment = taCenter\n"
            "    CharCase = ecUpperCase\n"
            "    MaxLength = 8\n"
            "    StrTag = #233'tiquette '#39'x'#39\n"
            "    TabOrder = 1\n"
            "  end\n");

  auto Read = vcl::ReadComponentText(Text);
  auto* Back = dynamic_cast<TZelStringEdit*>(Read->FindComponent("Set"));
  ASSERT_NE(Back, nullptr);
  EXPECT_EQ(Back->Text(), "IT'S");
  EXPECT_EQ(Back->Alignment(), vcl::taCenter);
  EXPECT_EQ(Back->StrTag(), Set->StrTag());
  EXPECT_EQ(Back->CharCase(), vcl::ecUpperCase);
  EXPECT_FALSE(Back->TabStop());
  // Writing the form again covers whatever the single checks above leave out, such as MaxLength
  // and the bounds.
  EXPECT_EQ(vcl::WriteComponentText(*Read), Text);
}

TEST_F(StringEdit, MalformedFormIsAReadErrorNamingTheLine) {
  const std::string Head =
      "object Form1: TForm\n"
      "  object Edit1: TZelStringEdit\n";
  struct Row {
    std::string Body;
    std::string Says;
  };
  const Row Rows[] = {
      {"    Alignment = taMiddle\n  end\nend\n", "line 3"},
      {"    Colour = clRed\n  end\nend\n", "line 3"},
      {"    StrTag = 'open\n  end\nend\n", "line 3"},
      {"    StrTag = 'x'\n", "line 4"},  // the text ends inside the object
  };
  for (const Row& R : Rows) {
    // The message is needed, which EXPECT_THROW would not give; an exception of another type
    // leaves the loop and fails the test.
    try {
      vcl::ReadComponentText(Head + R.Body);
      ADD_FAILURE() << "read: " << R.Body;
    } catch (const vcl::EReadError& E) {
      EXPECT_NE(std::string(E.what()).find(R.Says), std::string::npos) << E.what();
    }
  }
}

}  // namespace
}  // namespace zel
