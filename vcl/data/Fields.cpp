#include "vcl/data/Fields.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "vcl/Streaming.h"
#include "vcl/data/DataSet.h"

namespace vcl {

// ---- TField ---------------------------------------------------------------------

// Name and Tag come from TComponent; Tag is streamed after FieldName, where forms put it.
VCL_REGISTER_ABSTRACT_CLASS(TField, [](auto& C) {
  C.IgnoresInsertions();  // its Notification reacts to removals only
  C.Publish("Name");
  C.Property("Alignment", &TField::Alignment, &TField::SetAlignment).Default(taLeftJustify);
  C.Property("DisplayLabel", &TField::DisplayLabel, &TField::SetDisplayLabel)
      .Stored([](const TField& F) { return !F.FDisplayLabel.empty(); });
  C.Property("DisplayWidth", &TField::DisplayWidth, &TField::SetDisplayWidth)
      .Stored([](const TField& F) { return F.FDisplayWidth > 0; });
  C.Property("FieldKind", &TField::FieldKind, &TField::SetFieldKind).Default(fkData);
  C.Property("FieldName", &TField::FieldName, &TField::SetFieldName);
  C.Publish("Tag");
  C.Property("LookupDataSet", &TField::LookupDataSet, &TField::SetLookupDataSet);
  C.Property("LookupKeyFields", &TField::LookupKeyFields, &TField::SetLookupKeyFields).Default("");
  C.Property("LookupResultField", &TField::LookupResultField, &TField::SetLookupResultField)
      .Default("");
  C.Property("KeyFields", &TField::KeyFields, &TField::SetKeyFields).Default("");
  C.Property("ReadOnly", &TField::ReadOnly, &TField::SetReadOnly).Default(false);
  C.Property("Required", &TField::Required, &TField::SetRequired).Default(false);
  C.Property("Visible", &TField::Visible, &TField::SetVisible).Default(true);
})

namespace {

bool IsBlank(const std::string& Text) { return Trim(Text).empty(); }

// Reads a date and time from text: ISO form first, then the locale's short date.
TDateTime ParseDateTime(const std::string& Text) {
  const std::string Trimmed = Trim(Text);
  TDateTime Value;
  if (TryIsoTextToDateTime(Trimmed, Value)) return Value;
  return StrToDate(Trimmed);
}

std::string TimeOfDayText(TDateTime Value) {
  const std::string Full = IsoDateTimeText(Value);
  return Full.substr(Full.find(' ') + 1);
}

}  // namespace

TField::TField(TComponent* AOwner) : TComponent(AOwner), FAlignment(taLeftJustify) {}

TField::~TField() {
  SetLookupDataSet(nullptr);
  if (FDataSet) FDataSet->RemoveField(this);
}

// Forms of older designers mark the kind this way; they are written back the same way.
void TField::DefineProperties(TFiler& Filer) {
  TComponent::DefineProperties(Filer);
  for (const TFieldKind Kind : {fkCalculated, fkLookup})
    Filer.DefineProperty(
        Kind == fkCalculated ? "Calculated" : "Lookup", TypeInfoOf<bool>(),
        [this, Kind](const TPropValue& V) {
          if (FromPropValue<bool>(V))
            SetFieldKind(Kind);
          else if (FFieldKind == Kind)
            SetFieldKind(fkData);
        },
        [] { return ToPropValue(true); }, FFieldKind == Kind);
}

void TField::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FLookupDataSet) FLookupDataSet = nullptr;
}

void TField::SetFieldKind(TFieldKind Value) {
  if (Value == FFieldKind) return;
  if (FDataSet && FDataSet->Active())
    throw EDatabaseError("Cannot change the kind of the field '" + FFieldName +
                         "' while its dataset is open; close the dataset first");
  FFieldKind = Value;
}

void TField::SetLookupDataSet(TDataSet* Value) {
  if (Value == FLookupDataSet) return;
  if (FLookupDataSet) FLookupDataSet->RemoveFreeNotification(this);
  FLookupDataSet = Value;
  if (Value) Value->FreeNotification(this);
}

void TField::SetDataSet(TDataSet* Value) {
  if (Value == FDataSet) return;
  if ((FDataSet && FDataSet->Active()) || (Value && Value->Active()))
    throw EDatabaseError("Cannot move the field '" + FFieldName +
                         "' while its dataset is open; close the dataset first");
  if (FDataSet) FDataSet->RemoveField(this);
  if (Value) Value->AddField(this);
}

void TField::SetFieldName(const std::string& Value) {
  if (FDataSet && FDataSet->Active() && Value != FFieldName)
    throw EDatabaseError("Cannot rename the field '" + FFieldName +
                         "' while its dataset is open; close the dataset first");
  FFieldName = Value;
}

int TField::Index() const { return FDataSet ? FDataSet->FieldList().IndexOf(this) : -1; }

TComponent* TField::GetParentComponent() const { return FDataSet; }

void TField::SetParentComponent(TComponent* Value) {
  auto* Set = dynamic_cast<TDataSet*>(Value);
  if (Value && !Set)
    throw EDatabaseError(Value->ClassName() + " is not a dataset: fields belong to datasets");
  SetDataSet(Set);
}

void TField::SetSize(int Value) {
  if (FDataSet && FDataSet->Active())
    throw EDatabaseError("Cannot change the size of the field '" + FFieldName +
                         "' while its dataset is open");
  FSize = Value;
}

TVariantView TField::StoredView() const {
  return FDataSet ? FDataSet->FieldView(FSlot) : TVariantView();
}

Variant TField::Stored() const { return StoredView().ToVariant(); }

Variant TField::Value() const {
  const Variant V = Stored();
  return V.IsNull() ? V : Convert(V);
}

void TField::SetValue(const Variant& Value) {
  if (!FDataSet) throw EDatabaseError(Described() + " belongs to no dataset");
  FDataSet->SetFieldValue(*this, Value.IsNull() ? Variant() : Convert(Value));
}

bool TField::IsNull() const { return StoredView().IsNull(); }

std::string TField::AsString() const {
  const Variant V = Stored();
  return V.IsNull() ? std::string() : Format(Convert(V));
}

void TField::SetAsString(const std::string& Value) { SetValue(Parse(Value)); }

Integer TField::AsInteger() const {
  const std::int64_t Value = AsLargeInt();
  if (Value < std::numeric_limits<Integer>::min() || Value > std::numeric_limits<Integer>::max())
    throw EConvertError(Described() + " holds " + IntToStr(Value) +
                        ", which does not fit in 32 bits; read it with AsLargeInt");
  return static_cast<Integer>(Value);
}

std::int64_t TField::AsLargeInt() const {
  const Variant V = Stored();
  return V.IsNull() ? 0 : Convert(V).AsInteger();
}

double TField::AsFloat() const {
  const Variant V = Stored();
  return V.IsNull() ? 0 : Convert(V).AsFloat();
}

bool TField::AsBoolean() const {
  const Variant V = Stored();
  return V.IsNull() ? false : Convert(V).AsBoolean();
}

TDateTime TField::AsDateTime() const {
  const Variant V = Stored();
  return V.IsNull() ? 0 : Convert(V).AsDateTime();
}

std::string TField::DisplayText() const {
  const Variant V = Stored();
  return V.IsNull() ? std::string() : FormatDisplay(Convert(V));
}

std::string TField::DisplayTextAt(int Row) const {
  if (!FDataSet) return {};
  const Variant V = FDataSet->FieldValueAt(*this, Row);
  return V.IsNull() ? std::string() : FormatDisplay(Convert(V));
}

bool TField::CanModify() const {
  if (FReadOnly || !FDataSet || FSlot < 0 || !FDataSet->CanModify()) return false;
  switch (FFieldKind) {
    case fkCalculated: return false;
    case fkLookup: {
      const std::vector<std::string> Keys = SplitFieldNames(FKeyFields);
      return !Keys.empty() && std::all_of(Keys.begin(), Keys.end(), [this](const std::string& K) {
        const TField* Key = FDataSet->FindField(K);
        return Key && Key->FFieldKind == fkData && Key->CanModify();
      });
    }
    default: return !FDataSet->FieldDefs()[static_cast<std::size_t>(FSlot)].ReadOnly;
  }
}

// ---- Kinds ----------------------------------------------------------------------

VCL_REGISTER_CLASS(TStringField, [](auto& C) {
  C.PublishInherited();
  C.Property("Size", &TStringField::Size, &TStringField::SetSize).Default(20);
})

VCL_REGISTER_ABSTRACT_CLASS(TNumericField, [](auto& C) {
  C.PublishInherited();
  C.Publish("Alignment").Default(taRightJustify);
})

VCL_REGISTER_CLASS(TIntegerField)
VCL_REGISTER_CLASS(TLargeintField)
VCL_REGISTER_CLASS(TFloatField)
VCL_REGISTER_CLASS(TBooleanField)
VCL_REGISTER_CLASS(TDateTimeField)
VCL_REGISTER_CLASS(TDateField)

TStringField::TStringField(TComponent* AOwner) : TField(AOwner) { SetSize(20); }

Variant TStringField::Convert(const Variant& Value) const {
  return Value.VarType() == varString ? Value : Variant(Value.AsString());
}

TNumericField::TNumericField(TComponent* AOwner) : TField(AOwner) { SetAlignment(taRightJustify); }

Variant TIntegerField::Convert(const Variant& Value) const {
  const std::int64_t V = Value.AsInteger();
  if (V < std::numeric_limits<Integer>::min() || V > std::numeric_limits<Integer>::max())
    throw EConvertError(IntToStr(V) + " is not a valid value for " + Described() +
                        ": the allowed range is -2147483648 to 2147483647");
  return Variant(V);
}

Variant TIntegerField::Parse(const std::string& Text) const {
  if (IsBlank(Text)) return {};
  return Convert(Variant(Text));
}

Variant TLargeintField::Parse(const std::string& Text) const {
  if (IsBlank(Text)) return {};
  return Variant(Variant(Text).AsInteger());
}

Variant TFloatField::Parse(const std::string& Text) const {
  if (IsBlank(Text)) return {};
  return Variant(static_cast<double>(StrToFloat(Text)));
}

Variant TBooleanField::Parse(const std::string& Text) const {
  if (IsBlank(Text)) return {};
  return Variant(Variant(Text).AsBoolean());
}

Variant TDateTimeField::Convert(const Variant& Value) const {
  return Variant::FromDateTime(Value.AsDateTime());
}

Variant TDateTimeField::Parse(const std::string& Text) const {
  if (IsBlank(Text)) return {};
  return Convert(Variant::FromDateTime(ParseDateTime(Text)));
}

std::string TDateTimeField::Format(const Variant& Value) const {
  return IsoDateTimeText(Value.AsDateTime());
}

std::string TDateTimeField::FormatDisplay(const Variant& Value) const {
  const TDateTime V = Value.AsDateTime();
  return FormatDateTime(FormatSettings().ShortDateFormat, V) + " " + TimeOfDayText(V);
}

Variant TDateField::Convert(const Variant& Value) const {
  return Variant::FromDateTime(std::trunc(Value.AsDateTime()));
}

std::string TDateField::Format(const Variant& Value) const {
  return IsoDateText(Value.AsDateTime());
}

std::string TDateField::FormatDisplay(const Variant& Value) const {
  return FormatDateTime(FormatSettings().ShortDateFormat, Value.AsDateTime());
}

// ---- TFields --------------------------------------------------------------------

TField* TFields::Fields(int Index) const {
  if (Index < 0 || Index >= Count())
    throw EDatabaseError("Field index " + std::to_string(Index) + " out of range (" +
                         std::to_string(Count()) + " fields)");
  return FList[static_cast<std::size_t>(Index)];
}

int TFields::IndexOf(const TField* Field) const {
  for (std::size_t I = 0; I < FList.size(); ++I)
    if (FList[I] == Field) return static_cast<int>(I);
  return -1;
}

TField* TFields::FindField(const std::string& FieldName) const {
  for (TField* Field : FList)
    if (SameText(Field->FieldName(), FieldName)) return Field;
  return nullptr;
}

TField* TFields::FieldByName(const std::string& FieldName) const {
  if (TField* Field = FindField(FieldName)) return Field;
  const std::string Owner = FDataSet && !FDataSet->Name().empty() ? FDataSet->Name() + ": " : "";
  throw EDatabaseError(Owner + "Field '" + FieldName + "' not found");
}

std::vector<std::string> SplitFieldNames(const std::string& Names) {
  std::vector<std::string> List;
  std::size_t Start = 0;
  for (;;) {
    const std::size_t Sep = Names.find(';', Start);
    const std::string Name =
        Trim(Names.substr(Start, Sep == std::string::npos ? Sep : Sep - Start));
    if (!Name.empty()) List.push_back(Name);
    if (Sep == std::string::npos) return List;
    Start = Sep + 1;
  }
}

const TClassInfo& FieldClassOf(TFieldType DataType) {
  switch (DataType) {
    case ftInteger: return TIntegerField::ClassInfoStatic();
    case ftLargeint: return TLargeintField::ClassInfoStatic();
    case ftFloat: return TFloatField::ClassInfoStatic();
    case ftBoolean: return TBooleanField::ClassInfoStatic();
    case ftDate: return TDateField::ClassInfoStatic();
    case ftDateTime: return TDateTimeField::ClassInfoStatic();
    default: return TStringField::ClassInfoStatic();
  }
}

}  // namespace vcl
