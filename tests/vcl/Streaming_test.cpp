#include "vcl/Streaming.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "vcl/Collection.h"

using namespace vcl;

namespace form {

enum TWidgetShape : std::uint8_t { wsSquare, wsCircle, wsTriangle };
VCL_ENUM(TWidgetShape, wsSquare, wsCircle, wsTriangle)
enum TWidgetSide { wdLeft, wdTop, wdRight, wdBottom };
VCL_ENUM(TWidgetSide, wdLeft, wdTop, wdRight, wdBottom)
using TWidgetSides = TSet<TWidgetSide>;
enum TWidgetColor : std::int32_t {};
VCL_INT_IDENTS(TWidgetColor, {{"wcRed", 1}, {"wcFace", -2147483633}})

std::vector<std::string> LoadLog;

class TWidgetFont : public TPersistent {
  VCL_CLASS(TWidgetFont, TPersistent)

 public:
  int Height = 0;
  std::string Name;
  TWidgetColor Color = TWidgetColor(1);
  TWidgetSides Style;
};

VCL_REGISTER_CLASS(TWidgetFont, [](auto& C) {
  C.Property("Height", &TWidgetFont::Height, &TWidgetFont::Height).Default(0);
  C.Property("Name", &TWidgetFont::Name, &TWidgetFont::Name);
  C.Property("Color", &TWidgetFont::Color, &TWidgetFont::Color).Default(TWidgetColor(1));
  C.Property("Style", &TWidgetFont::Style, &TWidgetFont::Style).Default(TWidgetSides{});
})

class TTestPanel;

// A control: nested in its container in a form, placed by published Left and Top.
class TWidgetControl : public TComponent {
  VCL_CLASS(TWidgetControl, TComponent)

 public:
  using TComponent::TComponent;
  ~TWidgetControl() override;
  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* Value) override;
  TTestPanel* Parent() const { return FParent; }
  void SetParent(TTestPanel* Value);

  int Left = 0;
  int Top = 0;

 protected:
  void Loaded() override;

 private:
  friend class TTestPanel;
  TTestPanel* FParent = nullptr;
};

VCL_REGISTER_ABSTRACT_CLASS(TWidgetControl, [](auto& C) {
  C.PublishInherited();
  C.Property("Left", &TWidgetControl::Left, &TWidgetControl::Left);
  C.Property("Top", &TWidgetControl::Top, &TWidgetControl::Top);
})

class TTestPanel : public TWidgetControl {
  VCL_CLASS(TTestPanel, TWidgetControl)

 public:
  using TWidgetControl::TWidgetControl;
  ~TTestPanel() override {
    for (TWidgetControl* C : Controls) C->FParent = nullptr;
  }
  std::string Caption;
  std::vector<TWidgetControl*> Controls;
};

VCL_REGISTER_CLASS(TTestPanel, [](auto& C) {
  C.PublishInherited();
  C.Property("Caption", &TTestPanel::Caption, &TTestPanel::Caption);
})

TWidgetControl::~TWidgetControl() { SetParent(nullptr); }

TComponent* TWidgetControl::GetParentComponent() const { return FParent; }

void TWidgetControl::SetParentComponent(TComponent* Value) {
  if (auto* Panel = dynamic_cast<TTestPanel*>(Value)) SetParent(Panel);
}

void TWidgetControl::SetParent(TTestPanel* Value) {
  if (FParent) std::erase(FParent->Controls, this);
  FParent = Value;
  if (FParent) FParent->Controls.push_back(this);
}

class TWidgetControl;

// An item of a collection; items nest collections of their own.
class TTestItem : public TCollectionItem {
  VCL_CLASS(TTestItem, TCollectionItem)

 public:
  explicit TTestItem(TCollection* C) : TCollectionItem(C) {}
  TCollection* Items() const { return FItems.get(); }
  std::string Caption;
  int Size = 0;
  TWidgetControl* Widget = nullptr;

 private:
  std::unique_ptr<TCollectionOf<TTestItem>> FItems = std::make_unique<TCollectionOf<TTestItem>>();
};

VCL_REGISTER_CLASS(TTestItem, [](auto& C) {
  C.Property("Caption", &TTestItem::Caption, &TTestItem::Caption);
  C.Property("Size", &TTestItem::Size, &TTestItem::Size).Default(0);
  C.Property("Widget", &TTestItem::Widget, &TTestItem::Widget);
  C.Property("Items", &TTestItem::Items);
})

// A picture-like sub-object whose bytes are a defined binary property.
class TTestGlyph : public TPersistent {
  VCL_CLASS(TTestGlyph, TPersistent)

 public:
  std::string Bytes;
  void DefineProperties(TFiler& Filer) override {
    Filer.DefineProperty(
        "Data", BinaryTypeInfo(), [this](const TPropValue& V) { Bytes = std::get<std::string>(V); },
        [this] { return TPropValue(Bytes); }, !Bytes.empty());
  }
};

VCL_REGISTER_CLASS(TTestGlyph)

class TTestWidget : public TWidgetControl {
  VCL_CLASS(TTestWidget, TWidgetControl)

 public:
  using TWidgetControl::TWidgetControl;
  int Count() const { return FCount; }
  void SetCount(int Value) {
    if (Value > 1000) throw EConvertError("Count must not exceed 1000");
    FCount = Value;
  }
  TWidgetFont* Font() const { return FFont.get(); }
  TStrings* Lines() const { return FLines.get(); }
  void SetLines(TStrings* Value) { FLines->Assign(*Value); }
  TWidgetControl* Buddy() const { return FBuddy; }
  void SetBuddy(TWidgetControl* Value) {
    if (FBuddy) FBuddy->RemoveFreeNotification(this);
    FBuddy = Value;
    if (FBuddy) FBuddy->FreeNotification(this);
  }

  std::string Caption;
  long double Ratio = 0;
  TWidgetShape Shape = wsSquare;
  TWidgetSides Sides{wdLeft, wdTop};
  bool Visible = true;
  char PasswordChar = '\0';
  TNotifyEvent OnClick;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override {
    inherited::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FBuddy) FBuddy = nullptr;
  }

 private:
  int FCount = 0;
  std::unique_ptr<TWidgetFont> FFont = std::make_unique<TWidgetFont>();
  std::unique_ptr<TStringList> FLines = std::make_unique<TStringList>();
  TWidgetControl* FBuddy = nullptr;

 public:
  TCollectionOf<TTestItem>* Items() const { return FItems.get(); }
  TTestGlyph* Glyph() const { return FGlyph.get(); }

 private:
  std::unique_ptr<TCollectionOf<TTestItem>> FItems = std::make_unique<TCollectionOf<TTestItem>>();
  std::unique_ptr<TTestGlyph> FGlyph = std::make_unique<TTestGlyph>();
};

VCL_REGISTER_CLASS(TTestWidget, [](auto& C) {
  C.PublishInherited();
  C.Property("Caption", &TTestWidget::Caption, &TTestWidget::Caption);
  C.Property("Count", &TTestWidget::Count, &TTestWidget::SetCount).Default(0);
  C.Property("Ratio", &TTestWidget::Ratio, &TTestWidget::Ratio);
  C.Property("Shape", &TTestWidget::Shape, &TTestWidget::Shape).Default(wsSquare);
  C.Property("Sides", &TTestWidget::Sides, &TTestWidget::Sides)
      .Default(TWidgetSides{wdLeft, wdTop});
  C.Property("Visible", &TTestWidget::Visible, &TTestWidget::Visible).Default(true);
  C.Property("PasswordChar", &TTestWidget::PasswordChar, &TTestWidget::PasswordChar).Default('\0');
  C.Property("Font", &TTestWidget::Font);
  C.Property("Lines", &TTestWidget::Lines, &TTestWidget::SetLines);
  C.Property("Buddy", &TTestWidget::Buddy, &TTestWidget::SetBuddy);
  C.Property("OnClick", &TTestWidget::OnClick, &TTestWidget::OnClick);
  C.Property("Items", &TTestWidget::Items);
  C.Property("Glyph", &TTestWidget::Glyph);
})

void TWidgetControl::Loaded() {
  std::string Entry = Name();
  if (ComponentState().Contains(csLoading)) Entry += " loading";
  if (ComponentState().Contains(csReading)) Entry += " reading";
  if (auto* W = dynamic_cast<TTestWidget*>(this); W && W->Buddy())
    Entry += " buddy=" + W->Buddy()->Name();
  LoadLog.push_back(Entry);
  inherited::Loaded();
}

class TTestForm : public TTestPanel {
  VCL_CLASS(TTestForm, TTestPanel)

 public:
  using TTestPanel::TTestPanel;
  // The controls call their parent while they die: free them while the form is whole.
  ~TTestForm() override { DestroyComponents(); }
  void WidgetClick(TObject* Sender) { Clicks.push_back(Sender); }
  void FormShow(TObject*) {}
  void KeyDown(TObject*, int&) {}

  bool KeyPreview = false;
  TNotifyEvent OnShow;
  std::vector<TObject*> Clicks;
};

VCL_REGISTER_CLASS(TTestForm, [](auto& C) {
  C.PublishInherited();
  C.Property("KeyPreview", &TTestForm::KeyPreview, &TTestForm::KeyPreview).Default(false);
  C.Property("OnShow", &TTestForm::OnShow, &TTestForm::OnShow);
  C.Method("WidgetClick", &TTestForm::WidgetClick);
  C.Method("FormShow", &TTestForm::FormShow);
  C.Method("KeyDown", &TTestForm::KeyDown);
})

// A non-visual component: its design position is streamed as Left and Top.
class TTestSource : public TComponent {
  VCL_CLASS(TTestSource, TComponent)

 public:
  using TComponent::TComponent;
  TTestWidget* Target = nullptr;
  bool Active = false;

 protected:
  void Loaded() override {
    LoadLog.push_back(Name() + (Target ? " target=" + Target->Name() : ""));
    inherited::Loaded();
  }
};

VCL_REGISTER_CLASS(TTestSource, [](auto& C) {
  C.PublishInherited();
  C.Property("Target", &TTestSource::Target, &TTestSource::Target);
  C.Property("Active", &TTestSource::Active, &TTestSource::Active).Default(false);
})

class TBrokenLoad : public TComponent {
  VCL_CLASS(TBrokenLoad, TComponent)

 public:
  using TComponent::TComponent;

 protected:
  void Loaded() override { throw EConvertError("no data"); }
};

VCL_REGISTER_CLASS(TBrokenLoad)

}  // namespace form

namespace {

using namespace form;

// The canonical text: what the writer gives back for it, byte for byte.
const char* const Canonical =
    R"(object frmMain: TTestForm
  Left = 200
  Top = 120
  Caption = 'Orders'
  KeyPreview = True
  OnShow = FormShow
  object edAmount: TTestWidget
    Tag = 7
    Left = 80
    Top = 8
    Caption = 'Amount (Caf'#233' '#39'A'#39')'
    Count = -3
    Ratio = 1234.500000000000000000
    Shape = wsCircle
    Sides = [wdLeft, wdTop, wdRight]
    Visible = False
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Color = wcFace
    Lines.Strings = (
      'select id, order_no'
      'from orders')
    Buddy = edNote
    OnClick = WidgetClick
  end
  object pnlBox: TTestPanel
    Left = 10
    Top = 40
    Caption = 'Box'
    object edNote: TTestWidget
      Left = 80
      Top = 40
      Caption =
        'A long text is written in pieces joined by a plus sign at the e' +
        'nd of each line'
      Ratio = 0.000000000000000000
      Sides = []
      Buddy = frmMain
    end
  end
  object srcOrders: TTestSource
    Target = edAmount
    Left = 400
    Top = 8
  end
end
)";

// The same form as a hand might write it: other spacing, case, quoting and number forms.
const char* const Handwritten =
    "object frmMain: TTestForm\r\n"
    "  left = $C8\n"
    "  Top = 120\n"
    "  Caption = 'Ord' + 'ers'\n"
    "  KeyPreview = true\n"
    "  OnShow = formshow\n"
    "  object edAmount: TTestWidget\n"
    "    Buddy = EDNOTE\n"
    "    Caption = 'Amount (Caf'#$E9' ''A'#39')'\n"
    "    Tag = 7  Left = 80 Top = 8\n"
    "    Count = -3\n"
    "    Ratio = 1234.5\n"
    "    Shape = WSCIRCLE\n"
    "    Sides = [wdRight,wdLeft, wdTop]\n"
    "    Visible = False\n"
    "    Font.Height = -11\n"
    "    Font.Name = 'MS Sans Serif'\n"
    "    Font.Color = -2147483633\n"
    "    Font.Style = []\n"
    "    Lines.Strings = ('select id, ' + 'order_no'\n"
    "      'from orders')\n"
    "    OnClick = WidgetClick\n"
    "  end\n"
    "  object pnlBox: TTestPanel\n"
    "    Left = 10\n"
    "    Top = 40\n"
    "    Caption = 'Box'\n"
    "    object edNote: TTestWidget\n"
    "      Left = 80\n"
    "      Top = 40\n"
    "      Caption = 'A long text is written in pieces joined by a plus sign at the end of each "
    "line'\n"
    "      Ratio = 0\n"
    "      Sides = []\n"
    "      Buddy = frmMain\n"
    "    end\n"
    "  end\n"
    "  object srcOrders: TTestSource\n"
    "    Target = edAmount\n"
    "    Left = 400\n"
    "    Top = 8\n"
    "  end\n"
    "end\n";

template <class T>
T* Find(TComponent& Root, const char* Name) {
  auto* C = dynamic_cast<T*>(Root.FindComponent(Name));
  EXPECT_NE(C, nullptr) << Name;
  return C;
}

class StreamingTest : public ::testing::Test {
 protected:
  void SetUp() override { LoadLog.clear(); }
};

TEST_F(StreamingTest, ReadsEveryKindOfValue) {
  std::unique_ptr<TComponent> Root = ReadComponentText(Handwritten);
  auto* Form = dynamic_cast<TTestForm*>(Root.get());
  ASSERT_NE(Form, nullptr);
  EXPECT_EQ(Form->Name(), "frmMain");
  EXPECT_EQ(Form->Left, 200);
  EXPECT_EQ(Form->Caption, "Orders");
  EXPECT_TRUE(Form->KeyPreview);
  EXPECT_EQ(Form->OnShow.MethodName, "FormShow");
  EXPECT_EQ(Form->ComponentCount(), 4);

  auto* Amount = Find<TTestWidget>(*Form, "edAmount");
  auto* Box = Find<TTestPanel>(*Form, "pnlBox");
  auto* Note = Find<TTestWidget>(*Form, "edNote");
  auto* Source = Find<TTestSource>(*Form, "srcOrders");
  ASSERT_TRUE(Amount && Box && Note && Source);
  EXPECT_EQ(Amount->Tag(), 7);
  EXPECT_EQ(Amount->Caption, "Amount (Caf\xC3\xA9 'A')");
  EXPECT_EQ(Amount->Count(), -3);
  EXPECT_EQ(Amount->Ratio, 1234.5L);
  EXPECT_EQ(Amount->Shape, wsCircle);
  EXPECT_EQ(Amount->Sides, (TWidgetSides{wdLeft, wdTop, wdRight}));
  EXPECT_FALSE(Amount->Visible);
  EXPECT_EQ(Amount->Font()->Height, -11);
  EXPECT_EQ(Amount->Font()->Name, "MS Sans Serif");
  EXPECT_EQ(Amount->Font()->Color, TWidgetColor(-2147483633));
  EXPECT_EQ(Amount->Lines()->ToVector(),
            (std::vector<std::string>{"select id, order_no", "from orders"}));
  EXPECT_EQ(Amount->Buddy(), Note);  // named before it was read
  EXPECT_EQ(Note->Buddy(), Form);    // the root itself
  EXPECT_EQ(Source->Target, Amount);
  EXPECT_EQ(Source->DesignInfo(), (TDesignInfo{400, 8}));
  EXPECT_EQ(Note->Caption,
            "A long text is written in pieces joined by a plus sign at the end of each line");
  EXPECT_TRUE(Note->Sides.Empty());

  // Nesting gives the parents; every component is owned by the root.
  EXPECT_EQ(Amount->Parent(), Form);
  EXPECT_EQ(Note->Parent(), Box);
  EXPECT_EQ(Box->Controls, std::vector<TWidgetControl*>{Note});
  EXPECT_EQ(Note->Owner(), Form);

  Amount->OnClick(Amount);
  EXPECT_EQ(Form->Clicks, std::vector<TObject*>{Amount});

  // Loaded once everything is read and resolved, in reading order, still loading.
  EXPECT_EQ(LoadLog, (std::vector<std::string>{"frmMain loading", "edAmount loading buddy=edNote",
                                               "pnlBox loading", "edNote loading buddy=frmMain",
                                               "srcOrders target=edAmount"}));
  for (int I = 0; I < Form->ComponentCount(); ++I)
    EXPECT_TRUE(
        (Form->Components(I)->ComponentState() & TComponentState{csLoading, csReading}).Empty());
}

TEST_F(StreamingTest, WritesTheCanonicalTextBack) {
  EXPECT_EQ(WriteComponentText(*ReadComponentText(Canonical)), Canonical);
  EXPECT_EQ(WriteComponentText(*ReadComponentText(Handwritten)), Canonical);
}

TEST_F(StreamingTest, WritesNothingThatEqualsItsDefault) {
  auto Form = std::make_unique<TTestForm>(nullptr);
  Form->SetName("frmEmpty");
  auto* W = new TTestWidget(Form.get());
  W->SetName("edPlain");
  W->SetParent(Form.get());
  new TTestWidget(Form.get());  // unnamed: not written
  auto* S = new TTestSource(Form.get());
  S->SetName("srcPlain");
  W->OnClick = [](TObject*) {};  // a handler without a name cannot be written
  EXPECT_EQ(WriteComponentText(*Form),
            "object frmEmpty: TTestForm\n"
            "  Left = 0\n"
            "  Top = 0\n"
            "  object edPlain: TTestWidget\n"
            "    Left = 0\n"
            "    Top = 0\n"
            "    Ratio = 0.000000000000000000\n"
            "  end\n"
            "  object srcPlain: TTestSource\n"
            "  end\n"
            "end\n");
}

TEST_F(StreamingTest, ReferencesOutsideTheFormAreNotWritten) {
  auto Form = std::make_unique<TTestForm>(nullptr);
  Form->SetName("frmA");
  auto Other = std::make_unique<TTestForm>(nullptr);
  auto* Foreign = new TTestWidget(Other.get());
  Foreign->SetName("edForeign");
  auto* S = new TTestSource(Form.get());
  S->SetName("src");
  S->Target = Foreign;
  EXPECT_EQ(WriteComponentText(*Form).find("Target"), std::string::npos);
}

TEST_F(StreamingTest, StringValueText) {
  struct {
    std::string Value;
    const char* Text;
  } Cases[] = {
      {"", "''"},
      {"plain", "'plain'"},
      {"it's", "'it'#39's'"},
      {"a\r\nb", "'a'#13#10'b'"},
      {"\t", "#9"},
      {"Caf\xC3\xA9", "'Caf'#233"},
      {"\xF0\x9F\x98\x80!", "#128512'!'"},
  };
  const TTypeInfo& Str = StringTypeInfo();
  for (const auto& C : Cases) {
    EXPECT_EQ(ValueToText(C.Value, Str), C.Text);
    auto W = std::make_unique<TTestWidget>(nullptr);
    SetPropFromText(*W, *GetPropInfo(*W, "Caption"), C.Text, nullptr);
    EXPECT_EQ(W->Caption, C.Value) << C.Text;
  }
  // A byte that is not UTF-8 is written as its value.
  EXPECT_EQ(ValueToText(std::string("\xFF"), Str), "#255");
  // UTF-16 surrogate pairs, as older writers give them, and hexadecimal codes.
  auto W = std::make_unique<TTestWidget>(nullptr);
  const TPropInfo& Caption = *GetPropInfo(*W, "Caption");
  SetPropFromText(*W, Caption, "#55357#56832#$41", nullptr);
  EXPECT_EQ(W->Caption,
            "\xF0\x9F\x98\x80"
            "A");
  EXPECT_THROW(SetPropFromText(*W, Caption, "#55357'x'", nullptr), EReadError);
  EXPECT_THROW(SetPropFromText(*W, Caption, "#1114112", nullptr), EReadError);
}

// Unsigned hexadecimal is the property's bit pattern; with a sign it is a plain number.
TEST_F(StreamingTest, HexIntegerText) {
  struct {
    const char* Text;
    int Value;
  } Cases[] = {
      {"$C8", 200},
      {"$FFFFFFFF", -1},
      {"$80000000", -2147483647 - 1},
      {"-$80000000", -2147483647 - 1},
      {"-$10", -16},
      {"$3E8", 1000},
  };
  auto W = std::make_unique<TTestWidget>(nullptr);
  const TPropInfo& Count = *GetPropInfo(*W, "Count");
  for (const auto& C : Cases) {
    W->SetCount(0);
    SetPropFromText(*W, Count, C.Text, nullptr);
    EXPECT_EQ(W->Count(), C.Value) << C.Text;
  }
}

TEST_F(StreamingTest, CharValueText) {
  auto W = std::make_unique<TTestWidget>(nullptr);
  const TPropInfo& Char = *GetPropInfo(*W, "PasswordChar");
  EXPECT_EQ(Char.Type->Kind, tkChar);
  struct {
    char Value;
    const char* Text;
  } Cases[] = {{'*', "'*'"}, {'\0', "#0"}, {'\'', "#39"}, {static_cast<char>(233), "#233"}};
  for (const auto& C : Cases) {
    W->PasswordChar = C.Value;
    EXPECT_EQ(PropValueToText(*W, Char), C.Text);
    W->PasswordChar = 'x';
    SetPropFromText(*W, Char, C.Text, nullptr);
    EXPECT_EQ(W->PasswordChar, C.Value) << C.Text;
  }
  EXPECT_THROW(SetPropFromText(*W, Char, "'ab'", nullptr), EReadError);
  EXPECT_THROW(SetPropFromText(*W, Char, "#256", nullptr), EReadError);
}

TEST_F(StreamingTest, LongStringsGoOntoContinuationLines) {
  auto Form = std::make_unique<TTestForm>(nullptr);
  Form->SetName("f");
  Form->Caption = std::string(64, 'x');
  auto* W = new TTestWidget(Form.get());
  W->SetName("w");
  W->Lines()->SetText(std::string(70, 'y') + "\nshort");
  std::string Text = WriteComponentText(*Form);
  EXPECT_NE(Text.find("  Caption = '" + std::string(64, 'x') + "'\n"), std::string::npos);
  EXPECT_NE(Text.find("    Lines.Strings = (\n"
                      "      '" +
                      std::string(63, 'y') +
                      "' +\n"
                      "      'yyyyyyy'\n"
                      "      'short')\n"),
            std::string::npos)
      << Text;
  Form->Caption += "x";
  Text = WriteComponentText(*Form);
  EXPECT_NE(Text.find("  Caption =\n    '" + std::string(63, 'x') + "' +\n    'xx'\n"),
            std::string::npos)
      << Text;
  auto Back = ReadComponentText(Text);
  EXPECT_EQ(dynamic_cast<TTestForm&>(*Back).Caption, std::string(65, 'x'));
  EXPECT_EQ(Find<TTestWidget>(*Back, "w")->Lines()->ToVector(), W->Lines()->ToVector());
}

TEST_F(StreamingTest, FloatValueText) {
  struct {
    long double Value;
    const char* Text;
  } Cases[] = {
      {0, "0.000000000000000000"},          {-0.0L, "0.000000000000000000"},
      {1234.5L, "1234.500000000000000000"}, {-0.25L, "-0.250000000000000000"},
      {1e20L, "1.00000000000000000E+20"},   {-2.5e-10L, "-2.50000000000000000E-10"},
  };
  const TTypeInfo& Float = TypeInfoOf<long double>();
  auto W = std::make_unique<TTestWidget>(nullptr);
  const TPropInfo& Ratio = *GetPropInfo(*W, "Ratio");
  for (const auto& C : Cases) {
    EXPECT_EQ(ValueToText(C.Value, Float), C.Text);
    SetPropFromText(*W, Ratio, C.Text, nullptr);
    EXPECT_EQ(W->Ratio, C.Value) << C.Text;
  }
  SetPropFromText(*W, Ratio, "12", nullptr);
  EXPECT_EQ(W->Ratio, 12.0L);
}

TEST_F(StreamingTest, ValueTextForTheRunner) {
  auto Form = ReadComponentText(Canonical);
  auto* Amount = Find<TTestWidget>(*Form, "edAmount");
  auto Text = [&](TObject& O, const char* Path) {
    TPropTarget T = FindPropPath(O, Path);
    return PropValueToText(*T.Instance, *T.Prop);
  };
  EXPECT_EQ(Text(*Amount, "Sides"), "[wdLeft, wdTop, wdRight]");
  EXPECT_EQ(Text(*Amount, "Visible"), "False");
  EXPECT_EQ(Text(*Amount, "Font.Color"), "wcFace");
  EXPECT_EQ(Text(*Amount, "Font"), "(TWidgetFont)");
  EXPECT_EQ(Text(*Amount, "Lines.Strings"), "('select id, order_no' 'from orders')");
  EXPECT_EQ(Text(*Amount, "Buddy"), "edNote");
  EXPECT_EQ(Text(*Amount, "OnClick"), "WidgetClick");
  EXPECT_EQ(Text(*Find<TTestWidget>(*Form, "edNote"), "OnClick"), "nil");

  SetPropFromText(*Amount, *GetPropInfo(*Amount, "Buddy"), "pnlBox", Form.get());
  EXPECT_EQ(Text(*Amount, "Buddy"), "pnlBox");
  SetPropFromText(*Amount, *GetPropInfo(*Amount, "Buddy"), "nil", Form.get());
  EXPECT_EQ(Amount->Buddy(), nullptr);
  SetPropFromText(*Amount, *GetPropInfo(*Amount, "OnClick"), "nil", Form.get());
  EXPECT_FALSE(Amount->OnClick);
  TPropValue V = ParsePropValue(*GetPropInfo(*Amount, "Shape"), "wsTriangle", Form.get());
  EXPECT_EQ(std::get<std::int64_t>(V), wsTriangle);
  try {
    ParsePropValue(*GetPropInfo(*Amount, "Count"), "12 13", Form.get());
    FAIL();
  } catch (const EReadError& E) {
    EXPECT_STREQ(E.what(), "unexpected '13' after the end");  // no line for a single value
  }
  // A setter's own failure reaches the caller unchanged.
  EXPECT_THROW(SetPropFromText(*Amount, *GetPropInfo(*Amount, "Count"), "5000", Form.get()),
               EConvertError);
}

TEST_F(StreamingTest, ReadsALayoutIntoAFormMadeInCode) {
  auto Form = std::make_unique<TTestForm>(nullptr);
  auto* Existing = new TTestSource(Form.get());
  Existing->SetName("srcExisting");
  ReadComponentTextInto(
      "object frmLayout: TTestPanel\n"  // an ancestor's name is fine
      "  Caption = 'Laid out'\n"
      "  object edOne: TTestWidget\n"
      "    Buddy = frmLayout\n"
      "  end\n"
      "end\n",
      *Form);
  EXPECT_EQ(Form->Name(), "frmLayout");
  EXPECT_EQ(Form->Caption, "Laid out");
  ASSERT_EQ(Form->ComponentCount(), 2);
  EXPECT_EQ(Form->Components(0), Existing);
  EXPECT_EQ(Find<TTestWidget>(*Form, "edOne")->Buddy(), Form.get());
  EXPECT_FALSE(Form->ComponentState().Contains(csLoading));
  EXPECT_THROW(ReadComponentTextInto("object x: TTestWidget\nend\n", *Form), EReadError);
}

TEST_F(StreamingTest, TheRootMayHaveAnOwner) {
  auto App = std::make_unique<TComponent>(nullptr);
  TComponent* Form = ReadComponentText("object frmOwned: TTestForm\nend\n", App.get()).release();
  EXPECT_EQ(Form->Owner(), App.get());
  EXPECT_EQ(App->FindComponent("frmOwned"), Form);
}

TEST_F(StreamingTest, FileVariants) {
  auto Path =
      std::filesystem::temp_directory_path() / ("cls_form_" + std::to_string(::getpid()) + ".dfm");
  WriteComponentFile(Path.string(), *ReadComponentText(Canonical));
  EXPECT_EQ(WriteComponentText(*ReadComponentFile(Path.string())), Canonical);
  std::filesystem::remove(Path);
  EXPECT_THROW(ReadComponentFile(Path.string()), EFilerError);
}

// Every failure names its line and leaves the form as it was.
TEST_F(StreamingTest, ReadErrorsNameTheLineAndLeaveNothingBehind) {
  const std::string Before =
      "object frmMain: TTestForm\n"
      "  object edA: TTestWidget\n"
      "    ";
  const std::string After =
      "\n"
      "  end\n"
      "  object src: TTestSource\n"
      "  end\n"
      "end\n";
  struct {
    const char* Line3;
    const char* Message;
  } Cases[] = {
      {"Nope = 1", "line 3: unknown property 'Nope' of TTestWidget"},
      {"Font.Nope = 1", "line 3: unknown property 'Font.Nope' of TTestWidget"},
      {"Buddy.Left = 1", "line 3: unknown property 'Buddy.Left' of TTestWidget"},
      {"Shape = wsHexagon", "line 3: 'wsHexagon' is not a value of TWidgetShape (Shape)"},
      {"Sides = [wdLeft, wdMiddle]", "line 3: 'wdMiddle' is not a value of TWidgetSide (Sides)"},
      {"Visible = Yes", "line 3: 'Yes' is not a value of Boolean (Visible)"},
      {"Font.Color = wcBlue", "line 3: 'wcBlue' is not a value of TWidgetColor (Font.Color)"},
      {"Count = 'ten'", "line 3: expected an integer for Count"},
      {"Count = 99999999999",
       "line 3: 99999999999 is out of range for Count (-2147483648..2147483647)"},
      {"Count = 99999999999999999999", "line 3: number out of range: 99999999999999999999"},
      // Hexadecimal beyond the property's 32 bits, whichever way it would wrap.
      {"Count = $100000000",
       "line 3: $100000000 is out of range for Count (-2147483648..2147483647)"},
      {"Count = $FFFFFFFFFFFFFFFF",
       "line 3: $FFFFFFFFFFFFFFFF is out of range for Count (-2147483648..2147483647)"},
      {"Count = $8000000000000000",
       "line 3: $8000000000000000 is out of range for Count (-2147483648..2147483647)"},
      {"Count = -$FFFFFFFF",
       "line 3: -$FFFFFFFF is out of range for Count (-2147483648..2147483647)"},
      {"Count = -$FFFFFFFFFFFFFFFF", "line 3: number out of range: -$FFFFFFFFFFFFFFFF"},
      {"Count = 5000", "line 3: cannot set Count of edA: Count must not exceed 1000"},
      {"Font = 1", "line 3: the properties of Font are set one by one (Font.Name = ...)"},
      {"OnClick = Nope", "line 3: unknown method 'Nope' of TTestForm for OnClick"},
      {"OnClick = KeyDown", "line 3: method KeyDown does not fit event OnClick"},
      {"Buddy = edNope", "line 3: unknown component 'edNope' for Buddy"},
      {"Buddy = src", "line 3: src is a TTestSource, not a TWidgetControl (Buddy)"},
      {"Buddy = 'edA'", "line 3: expected a component name for Buddy"},
      {"Caption = 'open", "line 3: unterminated string"},
      {"Caption 'x'", "line 3: expected '=' but found a string"},
      {"Caption = 'a' +", "line 4: expected a string after '+' but found 'end'"},
      {"Caption = ", "line 4: expected a string for Caption"},
      {"Caption = 12abc", "line 3: malformed number"},
      {"Caption = @", "line 3: unexpected character '@'"},
      {"Lines.Strings = ('a' 1)", "line 3: expected a string in the list but found '1'"},
      {"Caption = {0A0B}", "line 3: expected a string for Caption"},
      {"Caption = <>", "line 3: Caption is not a collection"},
      {"Glyph.Data = 'x'", "line 3: expected binary data such as {0A1B} for Glyph.Data"},
      {"Glyph.Data = {0A0}", "line 3: binary data ends in half a byte"},
      {"Glyph.Data = {0A\n 0G}", "line 4: unexpected character 'G' in binary data"},
      {"Glyph.Data = {0A;}", "line 3: unexpected character ';' in binary data"},
      {"Items = <foo>", "line 3: expected 'item' or '>' in a collection but found 'foo'"},
      {"Items = <item\n Nope = 1 end>", "line 4: unknown property 'Nope' of TTestItem"},
      {"Items = <item Widget = edNope end>", "line 3: unknown component 'edNope' for Widget"},
      {"Items = <item Caption = 'a' end> Items = <>", "line 3: Items is given twice"},
      {"Items = <item Caption = 'a'>",
       "line 3: expected a property or 'end' in a collection "
       "item but found '>'"},
      {"Items = <item Caption = 'a' end",
       "line 4: expected 'item' or '>' in a collection but "
       "found 'end'"},
      {"object x: TNope\n  end", "line 3: unknown class TNope"},
      {"object x: TWidgetFont\n  end",
       "line 3: TWidgetFont is not a component class that can be created"},
      {"object x: TWidgetControl\n  end",
       "line 3: TWidgetControl is not a component class that can be created"},
      {"object edA: TTestWidget\n  end", "line 3: A component named edA already exists"},
      {"object 1x: TTestWidget\n  end", "line 3: malformed number"},
      {"inherited x: TTestWidget\n  end",
       "line 3: 'inherited' objects are not supported, only 'object'"},
      {"object b: TBrokenLoad\n  end", "line 3: loading b failed: no data"},
  };
  for (const auto& C : Cases) {
    std::string Text = Before + C.Line3 + After;
    try {
      ReadComponentText(Text);
      ADD_FAILURE() << C.Line3;
    } catch (const EReadError& E) {
      EXPECT_EQ(E.Message(), C.Message);
    }
    // Into a form made in code: it keeps what it had, and nothing else.
    auto Form = std::make_unique<TTestForm>(nullptr);
    auto* Existing = new TTestSource(Form.get());
    Existing->SetName("srcExisting");
    EXPECT_THROW(ReadComponentTextInto(Text, *Form), EReadError) << C.Line3;
    ASSERT_EQ(Form->ComponentCount(), 1) << C.Line3;
    EXPECT_EQ(Form->Components(0), Existing);
    EXPECT_TRUE(Form->Controls.empty()) << C.Line3;
    EXPECT_TRUE((Form->ComponentState() & TComponentState{csLoading, csReading}).Empty());
    EXPECT_TRUE((Existing->ComponentState() & TComponentState{csLoading, csReading}).Empty());
  }
}

// Binary data in lines of 32 bytes, collections with nested collections and references to
// components read later: written back byte for byte.
TEST_F(StreamingTest, BinaryDataAndCollectionsReadAndWriteBack) {
  const std::string Text =
      "object frmMain: TTestForm\n"
      "  Left = 0\n"
      "  Top = 0\n"
      "  object edA: TTestWidget\n"
      "    Left = 0\n"
      "    Top = 0\n"
      "    Ratio = 0.000000000000000000\n"
      "    Items = <\n"
      "      item\n"
      "        Caption = 'first'\n"
      "        Widget = edB\n"
      "      end\n"
      "      item\n"
      "        Size = 3\n"
      "        Items = <\n"
      "          item\n"
      "            Caption = 'inner'\n"
      "          end>\n"
      "      end\n"
      "      item\n"
      "      end>\n"
      "    Glyph.Data = {\n"
      "      000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F\n"
      "      20FF}\n"
      "  end\n"
      "  object edB: TTestWidget\n"
      "    Left = 0\n"
      "    Top = 0\n"
      "    Ratio = 0.000000000000000000\n"
      "  end\n"
      "end\n";
  auto Root = ReadComponentText(Text);
  auto* A = Find<TTestWidget>(*Root, "edA");
  ASSERT_EQ(A->Items()->Count(), 3);
  EXPECT_EQ(A->Items()->Items(0)->Widget, Root->FindComponent("edB"));
  auto* Inner = static_cast<TTestItem*>(A->Items()->Items(1)->Items()->Items(0));
  EXPECT_EQ(Inner->Caption, "inner");
  ASSERT_EQ(A->Glyph()->Bytes.size(), 34u);
  EXPECT_EQ(A->Glyph()->Bytes[31], '\x1F');
  EXPECT_EQ(A->Glyph()->Bytes[33], '\xFF');
  EXPECT_EQ(WriteComponentText(*Root), Text);

  // Spacing and case as a hand writes them; an empty collection empties the list.
  auto Loose = ReadComponentText(
      "object f: TTestForm object w: TTestWidget\n"
      "  Glyph.Data = { 0a ff\r\n 10 }\n"
      "  Items = <>\n"
      "end end");
  auto* W = Find<TTestWidget>(*Loose, "w");
  EXPECT_EQ(W->Glyph()->Bytes, std::string("\x0A\xFF\x10"));
  EXPECT_EQ(W->Items()->Count(), 0);
  EXPECT_EQ(ValueToText(std::string("\x0A\xFF"), BinaryTypeInfo()), "{0AFF}");
}

// An empty collection is written when the form stored it as `<>`, and only then: forms from
// designers that write every collection and from those that leave empty ones out both come
// back as they were.
TEST_F(StreamingTest, AnEmptyCollectionIsWrittenBackAsItWasStored) {
  const std::string Text =
      "object frmMain: TTestForm\n"
      "  Left = 0\n"
      "  Top = 0\n"
      "  object edA: TTestWidget\n"
      "    Left = 0\n"
      "    Top = 0\n"
      "    Ratio = 0.000000000000000000\n"
      "    Items = <>\n"
      "  end\n"
      "  object edB: TTestWidget\n"
      "    Left = 0\n"
      "    Top = 0\n"
      "    Ratio = 0.000000000000000000\n"
      "    Items = <\n"
      "      item\n"
      "        Items = <>\n"
      "      end\n"
      "      item\n"
      "      end>\n"
      "  end\n"
      "  object edC: TTestWidget\n"
      "    Left = 0\n"
      "    Top = 0\n"
      "    Ratio = 0.000000000000000000\n"
      "  end\n"
      "end\n";
  auto Root = ReadComponentText(Text);
  EXPECT_EQ(WriteComponentText(*Root), Text);

  // Filled and emptied again by the program, each keeps the form it was read in.
  for (const char* Name : {"edA", "edC"}) {
    auto* W = Find<TTestWidget>(*Root, Name);
    W->Items()->Add()->Caption = "x";
    EXPECT_NE(WriteComponentText(*Root).find("Caption = 'x'"), std::string::npos) << Name;
    W->Items()->Clear();
  }
  EXPECT_EQ(WriteComponentText(*Root), Text);
}

// A host reads what the strict reader refuses: a root of an unknown class, made by the host,
// and events naming methods the root lacks, kept by name and written back as they were.
TEST_F(StreamingTest, AHostReadsFormsOfClassesAndHandlersItDoesNotHave) {
  const std::string Text =
      "object frmMain: TFrmMain\n"
      "  Left = 0\n"
      "  Top = 0\n"
      "  OnShow = FormShow\n"
      "  object edA: TTestWidget\n"
      "    Left = 0\n"
      "    Top = 0\n"
      "    Ratio = 0.000000000000000000\n"
      "    OnClick = EdAClick\n"
      "  end\n"
      "  object edB: TTestWidget\n"
      "    Left = 0\n"
      "    Top = 0\n"
      "    Ratio = 0.000000000000000000\n"
      "    OnClick = edaclick\n"
      "  end\n"
      "end\n";
  EXPECT_THROW(ReadComponentText(Text), EReadError);
  std::vector<std::string> Notes;
  std::vector<std::string> Made;
  TReadHost Host;
  Host.MakeRoot = [&](const std::string& ClassName, TComponent* Owner) -> TComponent* {
    Made.push_back(ClassName);
    return new TTestForm(Owner);
  };
  Host.Note = [&](const std::string& Note) { Notes.push_back(Note); };
  auto Root = ReadComponentTextAsHost(Text, Host);
  EXPECT_EQ(Made, std::vector<std::string>{"TFrmMain"});
  auto* A = Find<TTestWidget>(*Root, "edA");
  EXPECT_EQ(A->OnClick.MethodName, "EdAClick");
  EXPECT_FALSE(A->OnClick);  // kept, not bound: a click does nothing
  EXPECT_TRUE(static_cast<TTestForm*>(Root.get())->OnShow);  // a method it has is bound
  ASSERT_EQ(Notes.size(), 2u);
  EXPECT_EQ(Notes[0],
            "line 1: no class TFrmMain here: read as a form of that class, descending "
            "from TTestPanel");
  EXPECT_EQ(Notes[1], "TTestForm has no method EdAClick: the events naming it are kept, not bound");
  std::string Written = WriteComponentText(*Root);
  // Each event keeps the name as it was spelt; the root is the class the host made.
  EXPECT_EQ(Written.substr(Written.find("  object edA")), Text.substr(Text.find("  object edA")));

  // A nested component of an unknown class is still an error naming it and its line.
  try {
    ReadComponentTextAsHost("object f: TFrmMain\n  object x: TNope\n  end\nend\n", Host);
    ADD_FAILURE();
  } catch (const EReadError& E) {
    EXPECT_EQ(E.Message(), "line 2: unknown class TNope");
  }
}

TEST_F(StreamingTest, MalformedFormStructure) {
  struct {
    std::string Text;
    const char* Message;
  } Cases[] = {
      {"", "line 1: expected 'object'"},
      {"object frmMain: TNope\nend\n", "line 1: unknown class TNope"},
      {"object frmMain TTestForm\nend\n", "line 1: expected ':' but found 'TTestForm'"},
      {"object frmMain: TTestForm\n", "line 2: expected a property, 'object' or 'end'"},
      {"object frmMain: TTestForm\nend\nend\n", "line 3: unexpected 'end' after the end"},
      {"object frmMain: TTestForm\n  Caption = {0A", "line 2: unterminated binary data"},
      {"object frmMain: TTestForm\n  object a: TTestPanel\n    Left = 1\n    object b: "
       "TTestWidget\n"
       "    end\n    Top = 2\n  end\nend\n",
       "line 6: expected 'object' or 'end' after the nested objects but found 'Top'"},
  };
  for (const auto& C : Cases) {
    try {
      ReadComponentText(C.Text);
      ADD_FAILURE() << C.Text;
    } catch (const EReadError& E) {
      EXPECT_EQ(E.Message(), C.Message);
    }
  }
  std::string Deep = "object frmMain: TTestForm\n";
  for (int I = 0; I < 100; ++I) Deep += "object p" + std::to_string(I) + ": TTestPanel\n";
  for (int I = 0; I < 101; ++I) Deep += "end\n";
  EXPECT_THROW(ReadComponentText(Deep), EReadError);
}

}  // namespace
