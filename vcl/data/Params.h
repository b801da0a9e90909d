// Query parameters: the values of the :name markers of an SQL text. They are always handed to
// the database driver as bound values, never written into the SQL text.
#pragma once

#include <string>
#include <vector>

#include "vcl/data/Variant.h"
#include "vcl/drivers/Driver.h"

namespace vcl {

class TParam {
 public:
  explicit TParam(std::string AName) : FName(std::move(AName)) {}

  const std::string& Name() const { return FName; }
  // The kind the value travels as; set by the typed writers, ftUnknown until then (the
  // value's own type decides). A date-time value goes as ISO text, a date alone when the
  // kind is ftDate.
  TFieldType DataType() const { return FDataType; }
  void SetDataType(TFieldType Value) { FDataType = Value; }

  const Variant& Value() const { return FValue; }
  void SetValue(const Variant& Value) { FValue = Value; }
  bool IsNull() const { return FValue.IsNull(); }
  void Clear() { FValue = Variant(); }

  std::string AsString() const { return VarToStr(FValue); }
  void SetAsString(const std::string& Value) { Assign(Variant(Value), ftString); }
  Integer AsInteger() const;  // EConvertError beyond 32 bits
  void SetAsInteger(Integer Value) { Assign(Variant(Value), ftInteger); }
  std::int64_t AsLargeInt() const { return IsNull() ? 0 : FValue.AsInteger(); }
  void SetAsLargeInt(std::int64_t Value) { Assign(Variant(Value), ftLargeint); }
  double AsFloat() const { return IsNull() ? 0 : FValue.AsFloat(); }
  void SetAsFloat(double Value) { Assign(Variant(Value), ftFloat); }
  bool AsBoolean() const { return IsNull() ? false : FValue.AsBoolean(); }
  void SetAsBoolean(bool Value) { Assign(Variant(Value), ftBoolean); }
  TDateTime AsDateTime() const { return IsNull() ? 0 : FValue.AsDateTime(); }
  void SetAsDateTime(TDateTime Value) { Assign(Variant::FromDateTime(Value), ftDateTime); }
  void SetAsDate(TDateTime Value) { Assign(Variant::FromDateTime(Value), ftDate); }

  // The value as the driver takes it.
  TDbValue DbValue() const;

 private:
  void Assign(Variant Value, TFieldType Type) {
    FValue = std::move(Value);
    FDataType = Type;
  }

  std::string FName;
  TFieldType FDataType = ftUnknown;
  Variant FValue;
};

// The parameters of one SQL text, in the order their names first appear.
class TParams {
 public:
  int Count() const { return static_cast<int>(FItems.size()); }
  TParam& Items(int Index);  // EDatabaseError out of range
  const TParam& Items(int Index) const;
  TParam& operator[](int Index) { return Items(Index); }
  TParam* FindParam(const std::string& Name);  // ASCII case ignored; nullptr when none
  const TParam* FindParam(const std::string& Name) const;
  TParam& ParamByName(const std::string& Name);  // EDatabaseError "Parameter 'x' not found"

  // The parameters become Names; one whose name stays keeps its value and kind.
  void SetNames(const std::vector<std::string>& Names);
  void Clear() { FItems.clear(); }

 private:
  std::vector<TParam> FItems;
};

// The value a driver binds for a variant, given the kind of its column or parameter.
TDbValue ToDbValue(const Variant& Value, TFieldType Kind);
// The variant a column value becomes: ISO text of a date or date-time column becomes a
// date-time when it reads back as the same text (so writing it back gives that text again),
// blobs become strings.
Variant FromDbValue(const TDbValue& Value, TFieldType Kind);

}  // namespace vcl
