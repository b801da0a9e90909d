// Query parameters: the values of the :name markers of an SQL text. They are always handed to
// the database driver as bound values, never written into the SQL text. A query's parameters
// are a collection; a form stores them as the query's ParamData, each item with its DataType,
// Name, ParamType and (when it has one) Value.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vcl/Collection.h"
#include "vcl/TypInfo.h"
#include "vcl/data/Variant.h"
#include "vcl/drivers/Driver.h"

namespace vcl {

VCL_ENUM(TFieldType, ftUnknown, ftString, ftInteger, ftLargeint, ftFloat, ftBoolean, ftDate,
         ftDateTime, ftBlob)

// What a parameter is for. Every parameter of our engines is an input; the kind is kept for
// the forms that set it.
enum TParamType : std::uint8_t { ptUnknown, ptInput, ptOutput, ptInputOutput, ptResult };
VCL_ENUM(TParamType, ptUnknown, ptInput, ptOutput, ptInputOutput, ptResult)

class TParams;

class TParam : public TCollectionItem {
  VCL_CLASS(TParam, TCollectionItem)

 public:
  explicit TParam(TCollection* ACollection) : TCollectionItem(ACollection) {}

  const std::string& Name() const { return FName; }
  void SetName(const std::string& Value) { FName = Value; }
  // The kind the value travels as: set by the typed writers, or by the application; the
  // value is converted to it when bound (EConvertError for a value it cannot hold). While it
  // is ftUnknown the value's own type decides. A date-time value goes as ISO text, a date
  // alone when the kind is ftDate.
  TFieldType DataType() const { return FDataType; }
  void SetDataType(TFieldType Value) { FDataType = Value; }
  TParamType ParamType() const { return FParamType; }
  void SetParamType(TParamType Value) { FParamType = Value; }

  const Variant& Value() const { return FValue; }
  void SetValue(const Variant& Value) { FValue = Value; }
  bool IsNull() const { return FValue.IsNull(); }
  void Clear() { FValue = Variant(); }

  std::string AsString() const { return VarToStr(FValue); }
  void SetAsString(const std::string& Value) { SetTyped(Variant(Value), ftString); }
  Integer AsInteger() const;  // EConvertError beyond 32 bits
  void SetAsInteger(Integer Value) { SetTyped(Variant(Value), ftInteger); }
  std::int64_t AsLargeInt() const { return IsNull() ? 0 : FValue.AsInteger(); }
  void SetAsLargeInt(std::int64_t Value) { SetTyped(Variant(Value), ftLargeint); }
  double AsFloat() const { return IsNull() ? 0 : FValue.AsFloat(); }
  void SetAsFloat(double Value) { SetTyped(Variant(Value), ftFloat); }
  bool AsBoolean() const { return IsNull() ? false : FValue.AsBoolean(); }
  void SetAsBoolean(bool Value) { SetTyped(Variant(Value), ftBoolean); }
  TDateTime AsDateTime() const { return IsNull() ? 0 : FValue.AsDateTime(); }
  void SetAsDateTime(TDateTime Value) { SetTyped(Variant::FromDateTime(Value), ftDateTime); }
  void SetAsDate(TDateTime Value) { SetTyped(Variant::FromDateTime(Value), ftDate); }

  // The value as the driver takes it, in DataType.
  TDbValue DbValue() const;

  // Name, kinds and value of another parameter.
  void Assign(const TPersistent& Source) override;
  // Value is stored beside the published properties, written as a value of DataType (a
  // date as its day number with its fraction and a 'd': 45356.5d), and only when there is
  // one.
  void DefineProperties(TFiler& Filer) override;

 private:
  void SetTyped(Variant Value, TFieldType Type) {
    FValue = std::move(Value);
    FDataType = Type;
  }

  std::string FName;
  TFieldType FDataType = ftUnknown;
  TParamType FParamType = ptUnknown;
  Variant FValue;
};

// The parameters of one SQL text, in the order their names first appear.
class TParams : public TCollection {
  VCL_CLASS(TParams, TCollection)

 public:
  explicit TParams(TPersistent* AOwner = nullptr);

  TParam& Items(int Index);  // EDatabaseError out of range
  const TParam& Items(int Index) const;
  TParam& operator[](int Index) { return Items(Index); }
  TParam* FindParam(const std::string& Name);  // ASCII case ignored; nullptr when none
  const TParam* FindParam(const std::string& Name) const;
  TParam& ParamByName(const std::string& Name);  // EDatabaseError "Parameter 'x' not found"
  // A new parameter at the end.
  TParam& CreateParam(TFieldType DataType, const std::string& Name, TParamType ParamType);

  // The parameters become Names; one whose name stays keeps its value and kinds.
  void SetNames(const std::vector<std::string>& Names);
};

// The value a driver binds for a variant, given the kind of its column or parameter.
TDbValue ToDbValue(const Variant& Value, TFieldType Kind);
// The variant a column value becomes: ISO text of a date or date-time column becomes a
// date-time when it reads back as the same text (so writing it back gives that text again),
// blobs become strings.
Variant FromDbValue(const TDbValueView& Value, TFieldType Kind);
// The date-time of such a text, when it is one.
bool TryDbDateTime(std::string_view Text, TFieldType Kind, TDateTime& Value);

}  // namespace vcl
