#include "vcl/data/Params.h"

#include <algorithm>
#include <limits>

#include "vcl/drivers/ParamMarkers.h"

namespace vcl {

Integer TParam::AsInteger() const {
  const std::int64_t Value = AsLargeInt();
  if (Value < std::numeric_limits<Integer>::min() || Value > std::numeric_limits<Integer>::max())
    throw EConvertError("Parameter '" + FName + "' holds " + IntToStr(Value) +
                        ", which does not fit in 32 bits; read it with AsLargeInt");
  return static_cast<Integer>(Value);
}

TDbValue TParam::DbValue() const { return ToDbValue(FValue, FDataType); }

TParam& TParams::Items(int Index) {
  return const_cast<TParam&>(static_cast<const TParams&>(*this).Items(Index));
}

const TParam& TParams::Items(int Index) const {
  if (Index < 0 || Index >= Count())
    throw EDatabaseError("Parameter index " + std::to_string(Index) + " out of range (" +
                         std::to_string(Count()) + " parameters)");
  return FItems[static_cast<std::size_t>(Index)];
}

TParam* TParams::FindParam(const std::string& Name) {
  return const_cast<TParam*>(static_cast<const TParams&>(*this).FindParam(Name));
}

const TParam* TParams::FindParam(const std::string& Name) const {
  for (const TParam& P : FItems)
    if (SameParamName(P.Name(), Name)) return &P;
  return nullptr;
}

TParam& TParams::ParamByName(const std::string& Name) {
  if (TParam* P = FindParam(Name)) return *P;
  throw EDatabaseError("Parameter '" + Name + "' not found");
}

void TParams::SetNames(const std::vector<std::string>& Names) {
  std::vector<TParam> Items;
  Items.reserve(Names.size());
  for (const std::string& Name : Names) {
    const TParam* Old = FindParam(Name);
    Items.push_back(Old ? *Old : TParam(Name));
  }
  FItems = std::move(Items);
}

namespace {

// Whether a text that reads as an ISO date is laid out as IsoDateText (ftDate) or
// IsoDateTimeText writes it, so that writing the value back gives the same text. The reader
// has checked the digits of every part it took; only the layout is left.
bool IsWrittenForm(const std::string& Text, TFieldType Kind) {
  if (Kind == ftDate) return Text.size() == 10;
  const bool Seconds = Text.size() >= 19 && Text[10] == ' ' && Text[13] == ':' && Text[16] == ':';
  if (Text.size() == 19) return Seconds;
  return Seconds && Text.size() == 23 && Text[19] == '.' && Text.compare(20, 3, "000") != 0 &&
         std::all_of(Text.begin() + 20, Text.end(), [](char C) { return C >= '0' && C <= '9'; });
}

}  // namespace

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

Variant FromDbValue(const TDbValue& Value, TFieldType Kind) {
  switch (Value.Kind()) {
    case dvNull: return {};
    case dvInteger: return Value.AsInteger();
    case dvFloat: return Value.AsFloat();
    case dvBoolean: return Value.AsBoolean();
    case dvBlob: return Value.AsBlob();
    case dvText: {
      const std::string& Text = Value.AsText();
      if (Kind == ftDate || Kind == ftDateTime) {
        TDateTime DateTime;
        if (TryIsoTextToDateTime(Text, DateTime) && IsWrittenForm(Text, Kind))
          return Variant::FromDateTime(DateTime);
      }
      return Text;
    }
  }
  return {};
}

}  // namespace vcl
