// Reads any text as a form with ReadComponentText, ReadComponentTextInto and, as the runner
// reads a form of an application's own class, ReadComponentTextAsHost (binary data and
// collections among the values): the only failures allowed are the class library's
// exceptions, a failed read into a form leaves it with exactly the components it had, and a
// form that was read writes a text that reads back (the same way) to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "vcl/Collection.h"
#include "vcl/Forms.h"
#include "vcl/Streaming.h"
#include "vcl/Utf8.h"

namespace fuzzform {

using namespace vcl;

enum TFuzzFormat : std::uint8_t { ZfCommon, ZfDigit, ZfRMB, ZfUSD };
VCL_ENUM(TFuzzFormat, ZfCommon, ZfDigit, ZfRMB, ZfUSD)
enum TFuzzAnchor { fakLeft, fakTop, fakRight, fakBottom };
VCL_ENUM(TFuzzAnchor, fakLeft, fakTop, fakRight, fakBottom)
enum TFuzzColor : std::int32_t {};
VCL_INT_IDENTS(TFuzzColor, {{"fclBtnFace", -2147483633}, {"fclWindowText", -2147483640}})

class TFuzzFont : public TPersistent {
  VCL_CLASS(TFuzzFont, TPersistent)

 public:
  int Height = 0;
  std::string Name;
  TFuzzColor Color{};
  TSet<TFuzzAnchor> Style;
};

VCL_REGISTER_CLASS(TFuzzFont, [](auto& C) {
  C.Property("Color", &TFuzzFont::Color, &TFuzzFont::Color).Default(TFuzzColor{});
  C.Property("Height", &TFuzzFont::Height, &TFuzzFont::Height).Default(0);
  C.Property("Name", &TFuzzFont::Name, &TFuzzFont::Name);
  C.Property("Style", &TFuzzFont::Style, &TFuzzFont::Style);
})

class TFuzzContainer;
class TFuzzControl;

// Items of a collection, with collections of their own and references to controls.
class TFuzzItem : public TCollectionItem {
  VCL_CLASS(TFuzzItem, TCollectionItem)

 public:
  explicit TFuzzItem(TCollection* C) : TCollectionItem(C) {}
  TCollection* Items() const { return FItems.get(); }
  std::string Caption;
  int Width = 50;
  TFuzzControl* Control = nullptr;  // the fuzzer never frees components one by one

 private:
  std::unique_ptr<TCollectionOf<TFuzzItem>> FItems = std::make_unique<TCollectionOf<TFuzzItem>>();
};

VCL_REGISTER_CLASS(TFuzzItem, [](auto& C) {
  C.Property("Caption", &TFuzzItem::Caption, &TFuzzItem::Caption);
  C.Property("Width", &TFuzzItem::Width, &TFuzzItem::Width).Default(50);
  C.Property("Control", &TFuzzItem::Control, &TFuzzItem::Control);
  C.Property("Items", &TFuzzItem::Items);
})

// Bytes streamed as binary data, and a list of integers beside them.
class TFuzzGlyph : public TPersistent {
  VCL_CLASS(TFuzzGlyph, TPersistent)

 public:
  std::string Bytes;
  std::vector<std::int64_t> Size;
  void DefineProperties(TFiler& Filer) override {
    Filer.DefineProperty(
        "Data", BinaryTypeInfo(), [this](const TPropValue& V) { Bytes = std::get<std::string>(V); },
        [this] { return TPropValue(Bytes); }, !Bytes.empty());
    Filer.DefineProperty(
        "DesignSize", IntegerListTypeInfo(),
        [this](const TPropValue& V) { Size = std::get<std::vector<std::int64_t>>(V); },
        [this] { return TPropValue(Size); }, !Size.empty());
  }
};

VCL_REGISTER_CLASS(TFuzzGlyph)

// Controls nest in containers and call them when they go.
class TFuzzControl : public TComponent {
  VCL_CLASS(TFuzzControl, TComponent)

 public:
  using TComponent::TComponent;
  ~TFuzzControl() override { SetParent(nullptr); }
  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* Value) override;
  void SetParent(TFuzzContainer* Value);

  int Left = 0, Top = 0, Width = 0, Height = 0;
  std::string Caption;
  TFuzzColor Color{};
  TFuzzFont* Font() const { return FFont.get(); }
  TNotifyEvent OnClick;
  TEvent<TObject*, int&> OnKeyDown;

 private:
  friend class TFuzzContainer;
  TFuzzContainer* FParent = nullptr;
  std::unique_ptr<TFuzzFont> FFont = std::make_unique<TFuzzFont>();
};

VCL_REGISTER_ABSTRACT_CLASS(TFuzzControl, [](auto& C) {
  C.PublishInherited();
  C.Property("Left", &TFuzzControl::Left, &TFuzzControl::Left);
  C.Property("Top", &TFuzzControl::Top, &TFuzzControl::Top);
  C.Property("Width", &TFuzzControl::Width, &TFuzzControl::Width);
  C.Property("Height", &TFuzzControl::Height, &TFuzzControl::Height);
  C.Property("Caption", &TFuzzControl::Caption, &TFuzzControl::Caption);
  C.Property("Color", &TFuzzControl::Color, &TFuzzControl::Color).Default(TFuzzColor{});
  C.Property("Font", &TFuzzControl::Font);
  C.Property("OnClick", &TFuzzControl::OnClick, &TFuzzControl::OnClick);
  C.Property("OnKeyDown", &TFuzzControl::OnKeyDown, &TFuzzControl::OnKeyDown);
})

class TFuzzContainer : public TFuzzControl {
  VCL_CLASS(TFuzzContainer, TFuzzControl)

 public:
  using TFuzzControl::TFuzzControl;
  ~TFuzzContainer() override {
    for (TFuzzControl* C : Controls) C->FParent = nullptr;
  }
  std::vector<TFuzzControl*> Controls;
};

VCL_REGISTER_CLASS(TFuzzContainer)

TComponent* TFuzzControl::GetParentComponent() const { return FParent; }

void TFuzzControl::SetParentComponent(TComponent* Value) {
  SetParent(dynamic_cast<TFuzzContainer*>(Value));
}

void TFuzzControl::SetParent(TFuzzContainer* Value) {
  if (FParent) std::erase(FParent->Controls, this);
  FParent = Value;
  if (FParent) FParent->Controls.push_back(this);
}

class TFuzzSource;

class TFuzzEdit : public TFuzzControl {
  VCL_CLASS(TFuzzEdit, TFuzzControl)

 public:
  using TFuzzControl::TFuzzControl;
  void SetDecimals(int Value) {
    if (Value < 0 || Value > 16) throw EConvertError("Decimals must be between 0 and 16");
    Decimals = Value;
  }
  TSet<TFuzzAnchor> Anchors{fakLeft, fakTop};
  int Decimals = 2;
  TFuzzFormat DigitFormat = ZfDigit;
  int TabOrder = -1;
  long double Value = 0;
  std::string Text, StrTag, DataField;
  TFuzzSource* DataSource = nullptr;  // the fuzzer never frees components one by one
  TCollection* Items() const { return FItems.get(); }
  TFuzzGlyph* Glyph() const { return FGlyph.get(); }

 private:
  std::unique_ptr<TCollectionOf<TFuzzItem>> FItems = std::make_unique<TCollectionOf<TFuzzItem>>();
  std::unique_ptr<TFuzzGlyph> FGlyph = std::make_unique<TFuzzGlyph>();
};

VCL_REGISTER_CLASS(TFuzzEdit, [](auto& C) {
  C.PublishInherited();
  C.Property("Anchors", &TFuzzEdit::Anchors, &TFuzzEdit::Anchors)
      .Default(TSet<TFuzzAnchor>{fakLeft, fakTop});
  C.Property("Decimals", &TFuzzEdit::Decimals, &TFuzzEdit::SetDecimals);
  C.Property("DigitFormat", &TFuzzEdit::DigitFormat, &TFuzzEdit::DigitFormat);
  C.Property("TabOrder", &TFuzzEdit::TabOrder, &TFuzzEdit::TabOrder).Default(-1);
  C.Property("Text", &TFuzzEdit::Text, &TFuzzEdit::Text);
  C.Property("Value", &TFuzzEdit::Value, &TFuzzEdit::Value);
  C.Property("DataSource", &TFuzzEdit::DataSource, &TFuzzEdit::DataSource);
  C.Property("DataField", &TFuzzEdit::DataField, &TFuzzEdit::DataField);
  C.Property("StrTag", &TFuzzEdit::StrTag, &TFuzzEdit::StrTag);
  C.Property("Items", &TFuzzEdit::Items);
  C.Property("Glyph", &TFuzzEdit::Glyph);
})

class TFuzzForm : public TFuzzContainer {
  VCL_CLASS(TFuzzForm, TFuzzContainer)

 public:
  using TFuzzContainer::TFuzzContainer;
  ~TFuzzForm() override { DestroyComponents(); }
  void FormKeyDown(TObject*, int&) {}
  void ButtonClick(TObject*) {}
  bool KeyPreview = false;
};

VCL_REGISTER_CLASS(TFuzzForm, [](auto& C) {
  C.PublishInherited();
  C.Property("KeyPreview", &TFuzzForm::KeyPreview, &TFuzzForm::KeyPreview).Default(false);
  C.Method("FormKeyDown", &TFuzzForm::FormKeyDown);
  C.Method("ButtonClick", &TFuzzForm::ButtonClick);
})

class TFuzzDataSet;

// A field nests in its dataset.
class TFuzzField : public TComponent {
  VCL_CLASS(TFuzzField, TComponent)

 public:
  using TComponent::TComponent;
  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override { return FDataSet; }
  void SetParentComponent(TComponent* Value) override;
  std::string FieldName, DisplayLabel;
  int Size = 0;

 private:
  TComponent* FDataSet = nullptr;
};

VCL_REGISTER_CLASS(TFuzzField, [](auto& C) {
  C.PublishInherited();
  C.Property("DisplayLabel", &TFuzzField::DisplayLabel, &TFuzzField::DisplayLabel);
  C.Property("FieldName", &TFuzzField::FieldName, &TFuzzField::FieldName);
  C.Property("Size", &TFuzzField::Size, &TFuzzField::Size).Default(0);
})

class TFuzzDataSet : public TComponent {
  VCL_CLASS(TFuzzDataSet, TComponent)

 public:
  using TComponent::TComponent;
  TStrings* SQL() const { return FSQL.get(); }
  void SetSQL(TStrings* Value) { FSQL->Assign(*Value); }
  std::string DatabaseName, HintMessage;
  bool RequestLive = false;

 private:
  std::unique_ptr<TStringList> FSQL = std::make_unique<TStringList>();
};

VCL_REGISTER_CLASS(TFuzzDataSet, [](auto& C) {
  C.PublishInherited();
  C.Property("DatabaseName", &TFuzzDataSet::DatabaseName, &TFuzzDataSet::DatabaseName);
  C.Property("RequestLive", &TFuzzDataSet::RequestLive, &TFuzzDataSet::RequestLive).Default(false);
  C.Property("SQL", &TFuzzDataSet::SQL, &TFuzzDataSet::SetSQL);
  C.Property("HintMessage", &TFuzzDataSet::HintMessage, &TFuzzDataSet::HintMessage);
})

void TFuzzField::SetParentComponent(TComponent* Value) {
  FDataSet = dynamic_cast<TFuzzDataSet*>(Value);
}

class TFuzzSource : public TComponent {
  VCL_CLASS(TFuzzSource, TComponent)

 public:
  using TComponent::TComponent;
  TFuzzDataSet* DataSet = nullptr;
};

VCL_REGISTER_CLASS(TFuzzSource, [](auto& C) {
  C.PublishInherited();
  C.Property("DataSet", &TFuzzSource::DataSet, &TFuzzSource::DataSet);
})

}  // namespace fuzzform

namespace {

// A byte that is not UTF-8 is written as the character of its value and so read back as that
// character: for such a text the written form is stable only from the first write on.
bool IsUtf8(const std::string& S) {
  std::size_t Pos = 0;
  std::uint32_t Code = 0;
  while (Pos < S.size())
    if (!vcl::NextUtf8(S, Pos, Code)) return false;
  return true;
}

// Reads Text with Read and writes it; what was written must read back to the same text.
template <class TRead>
void CheckRoundTrip(const std::string& Text, TRead Read) {
  std::string Written;
  try {
    Written = vcl::WriteComponentText(*Read(Text));
  } catch (const vcl::Exception&) {
  }
  if (Written.empty() || !IsUtf8(Text)) return;
  std::string Again;
  try {
    Again = vcl::WriteComponentText(*Read(Written));
  } catch (const vcl::Exception&) {
    std::abort();  // the writer wrote something the reader refuses
  }
  if (Again != Written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  const std::string Text(reinterpret_cast<const char*>(Data), Size);
  CheckRoundTrip(Text, [](const std::string& T) { return vcl::ReadComponentText(T); });
  static const vcl::TReadHost Host = vcl::FormHost({});
  CheckRoundTrip(Text, [](const std::string& T) { return vcl::ReadComponentTextAsHost(T, Host); });

  fuzzform::TFuzzForm Form(nullptr);
  auto* Kept = new fuzzform::TFuzzEdit(&Form);
  Kept->SetName("Kept");
  Kept->SetParent(&Form);
  try {
    vcl::ReadComponentTextInto(Text, Form);
  } catch (const vcl::Exception&) {
    if (Form.ComponentCount() != 1 || Form.Components(0) != Kept || Form.Controls.size() != 1)
      std::abort();
  }
  return 0;
}
