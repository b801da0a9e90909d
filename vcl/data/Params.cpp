#include "vcl/data/Params.h"

#include <algorithm>
#include <limits>

#include "vcl/Scope.h"
#include "vcl/Streaming.h"
#include "vcl/drivers/ParamMarkers.h"

namespace vcl {

VCL_REGISTER_CLASS(TParam, [](auto& C) {
  C.PublishInherited();
  C.Property("DataType", &TParam::DataType, &TParam::SetDataType);
  C.Property("Name", &TParam::Name, &TParam::SetName);
  C.Property("ParamType", &TParam::ParamType, &TParam::SetParamType);
})

VCL_REGISTER_CLASS(TParams)

namespace {

// The value in the kind it is bound as: numbers for number kinds, text for text, a date-time
// for dates (text that reads as one, or a day number).
Variant InKind(const Variant& Value, TFieldType Kind) {
  if (Value.IsNull()) return Value;
  const TVarType Type = Value.VarType();
  switch (Kind) {
    case ftInteger:
    case ftLargeint: return Type == varInteger ? Value : Variant(Value.AsInteger());
    case ftFloat: return Type == varDouble ? Value : Variant(Value.AsFloat());
    case ftBoolean: return Type == varBoolean ? Value : Variant(Value.AsBoolean());
    case ftDate:
    case ftDateTime: return Type == varDate ? Value : Variant::FromDateTime(Value.AsDateTime());
    case ftString:
    case ftBlob: return Type == varString ? Value : Variant(Value.AsString());
    case ftUnknown: break;
  }
  return Value;
}

// A date's day number with its fraction of a day, written with a 'd' after it (45356d).
const TTypeInfo& DateValueType() {
  static const TTypeInfo Info = [] {
    TTypeInfo Type = TypeInfoOf<double>();
    Type.Name = "TDateTime";
    Type.FloatSuffix = 'd';
    return Type;
  }();
  return Info;
}

// The type a stored value of a parameter of that kind is written and read as.
const TTypeInfo& StoredValueType(TFieldType Kind, const Variant& Value) {
  switch (Kind == ftUnknown ? ftString : Kind) {
    case ftInteger:
    case ftLargeint: return TypeInfoOf<std::int64_t>();
    case ftFloat: return TypeInfoOf<double>();
    case ftDate:
    case ftDateTime: return DateValueType();
    case ftBoolean: return BooleanTypeInfo();
    default: break;
  }
  // Of a parameter without a kind, the value's own type.
  switch (Kind == ftUnknown ? Value.VarType() : varString) {
    case varInteger: return TypeInfoOf<std::int64_t>();
    case varDouble: return TypeInfoOf<double>();
    case varDate: return DateValueType();
    case varBoolean: return BooleanTypeInfo();
    default: return StringTypeInfo();
  }
}

}  // namespace

Integer TParam::AsInteger() const {
  const std::int64_t Value = AsLargeInt();
  if (Value < std::numeric_limits<Integer>::min() || Value > std::numeric_limits<Integer>::max())
    throw EConvertError("Parameter '" + FName + "' holds " + IntToStr(Value) +
                        ", which does not fit in 32 bits; read it with AsLargeInt");
  return static_cast<Integer>(Value);
}

TDbValue TParam::DbValue() const {
  try {
    return ToDbValue(InKind(FValue, FDataType), FDataType);
  } catch (const EConvertError& E) {
    throw EConvertError("Parameter '" + FName + "': " + E.Message());
  }
}

void TParam::Assign(const TPersistent& Source) {
  if (const auto* Other = dynamic_cast<const TParam*>(&Source)) {
    FName = Other->FName;
    FDataType = Other->FDataType;
    FParamType = Other->FParamType;
    FValue = Other->FValue;
    return;
  }
  TCollectionItem::Assign(Source);
}

void TParam::DefineProperties(TFiler& Filer) {
  TCollectionItem::DefineProperties(Filer);
  const TTypeInfo& Type = StoredValueType(FDataType, FValue);
  Filer.DefineProperty(
      "Value", Type,
      [this, &Type](const TPropValue& V) {
        if (const auto* Number = std::get_if<std::int64_t>(&V))
          FValue = &Type == &BooleanTypeInfo() ? Variant(*Number != 0) : Variant(*Number);
        else if (const auto* Float = std::get_if<long double>(&V))
          FValue = &Type == &DateValueType() ? Variant::FromDateTime(static_cast<double>(*Float))
                                             : Variant(*Float);
        else
          FValue = std::get<std::string>(V);
      },
      [this]() -> TPropValue {
        const Variant V = FDataType == ftUnknown ? FValue : InKind(FValue, FDataType);
        switch (V.VarType()) {
          case varInteger: return V.AsInteger();
          case varDouble:
          case varDate: return static_cast<long double>(V.AsFloat());
          case varBoolean: return std::int64_t{V.AsBoolean() ? 1 : 0};
          default: return V.AsString();
        }
      },
      !FValue.IsNull());
}

TParams::TParams(TPersistent* AOwner)
    : TCollection([](TCollection& C) { return std::make_unique<TParam>(&C); }, AOwner) {}

TParam& TParams::Items(int Index) {
  return const_cast<TParam&>(static_cast<const TParams&>(*this).Items(Index));
}

const TParam& TParams::Items(int Index) const {
  if (Index < 0 || Index >= Count())
    throw EDatabaseError("Parameter index " + std::to_string(Index) + " out of range (" +
                         std::to_string(Count()) + " parameters)");
  return *static_cast<const TParam*>(TCollection::Items(Index));
}

TParam* TParams::FindParam(const std::string& Name) {
  return const_cast<TParam*>(static_cast<const TParams&>(*this).FindParam(Name));
}

const TParam* TParams::FindParam(const std::string& Name) const {
  for (int I = 0; I < Count(); ++I)
    if (SameParamName(Items(I).Name(), Name)) return &Items(I);
  return nullptr;
}

TParam& TParams::ParamByName(const std::string& Name) {
  if (TParam* P = FindParam(Name)) return *P;
  throw EDatabaseError("Parameter '" + Name + "' not found");
}

TParam& TParams::CreateParam(TFieldType DataType, const std::string& Name, TParamType ParamType) {
  auto* Param = static_cast<TParam*>(Add());
  Param->SetName(Name);
  Param->SetDataType(DataType);
  Param->SetParamType(ParamType);
  return *Param;
}

void TParams::SetNames(const std::vector<std::string>& Names) {
  BeginUpdate();
  TScopeExit End([this] { EndUpdate(); });
  for (std::size_t I = 0; I < Names.size(); ++I) {
    const int At = static_cast<int>(I);
    int Found = -1;
    for (int J = At; J < Count() && Found < 0; ++J)
      if (SameParamName(Items(J).Name(), Names[I])) Found = J;
    if (Found < 0) {
      Add();
      Found = Count() - 1;
      Items(Found).SetName(Names[I]);
    }
    if (Found != At) Move(Found, At);
  }
  while (Count() > static_cast<int>(Names.size())) Delete(Count() - 1);
}

namespace {

// Whether a text that reads as an ISO date is laid out as IsoDateText (ftDate) or
// IsoDateTimeText writes it, so that writing the value back gives the same text. The reader
// has checked the digits of every part it took; only the layout is left.
bool IsWrittenForm(std::string_view Text, TFieldType Kind) {
  if (Kind == ftDate) return Text.size() == 10;
  const bool Seconds = Text.size() >= 19 && Text[10] == ' ' && Text[13] == ':' && Text[16] == ':';
  if (Text.size() == 19) return Seconds;
  return Seconds && Text.size() == 23 && Text[19] == '.' && Text.compare(20, 3, "000") != 0 &&
         std::all_of(Text.begin() + 20, Text.end(), [](char C) { return C >= '0' && C <= '9'; });
}

}  // namespace

bool TryDbDateTime(std::string_view Text, TFieldType Kind, TDateTime& Value) {
  return (Kind == ftDate || Kind == ftDateTime) && TryIsoTextToDateTime(Text, Value) &&
         IsWrittenForm(Text, Kind);
}

TDbValue ToDbValue(const Variant& Value, TFieldType Kind) {
  switch (Value.VarType()) {
    case varNull: return {};
    case varInteger: return Value.AsInteger();
    case varDouble: return Value.AsFloat();
    case varBoolean: return Value.AsBoolean();
    case varDate:
      switch (Kind) {
        case ftDate: return IsoDateText(Value.AsDateTime());
        case ftDateTime: return IsoDateTimeText(Value.AsDateTime());
        default: return IsoText(Value.AsDateTime());
      }
    case varString:
      if (Kind == ftBlob) return TDbValue::Blob(Value.AsString());
      return Value.AsString();
  }
  return {};
}

Variant FromDbValue(const TDbValueView& Value, TFieldType Kind) {
  switch (Value.Kind) {
    case dvNull: return {};
    case dvInteger: return Value.Integer;
    case dvFloat: return Value.Float;
    case dvBoolean: return Value.Integer != 0;
    case dvBlob: return std::string(Value.Bytes);
    case dvText: {
      TDateTime DateTime;
      if (TryDbDateTime(Value.Bytes, Kind, DateTime)) return Variant::FromDateTime(DateTime);
      return std::string(Value.Bytes);
    }
  }
  return {};
}

}  // namespace vcl
