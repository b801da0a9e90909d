// Variant: the value of a field or a parameter whose type is known only at run time (null,
// integer, float, string, Boolean, date-time), with the class library's conversions; and the
// ISO text of dates and times that fields, parameters and the database drivers exchange.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "vcl/SysUtils.h"

namespace vcl {

enum TVarType : std::uint8_t { varNull, varInteger, varDouble, varString, varBoolean, varDate };

class Variant;

// A value read where it is kept, without a copy: its type and its number or text. The text
// stays valid while what it was read from is left as it is.
struct TVariantView {
  TVarType Type = varNull;
  std::int64_t Integer = 0;  // varInteger; varBoolean as 0 or 1
  double Number = 0;         // varDouble; varDate, as a TDateTime
  std::string_view Text;     // varString
  bool IsNull() const { return Type == varNull; }
  Variant ToVariant() const;
};

class Variant {
 public:
  Variant() = default;  // null
  Variant(std::nullptr_t) {}
  template <std::integral T>
  requires(!std::same_as<T, bool> && !std::same_as<T, char>) Variant(T Value)
      : FValue(static_cast<std::int64_t>(Value)) {}
  Variant(double Value) : FValue(Value) {}
  Variant(long double Value) : FValue(static_cast<double>(Value)) {}
  Variant(bool Value) : FValue(Value) {}
  Variant(std::string Value) : FValue(std::move(Value)) {}
  Variant(const char* Value) : FValue(std::string(Value)) {}
  // TDateTime is a double, so a date-time variant is made by name.
  static Variant FromDateTime(TDateTime Value);

  TVarType VarType() const { return static_cast<TVarType>(FValue.index()); }
  bool IsNull() const { return VarType() == varNull; }
  TVariantView View() const;

  // The strict conversions of assigning a variant to a typed variable: a null value, or one
  // that has no such form (the text "abc" as a number), is an EConvertError.
  // Text: integers in decimal, floats as FloatToStr, Booleans True/False, date-times as
  // IsoDateTimeText; equal values always give equal texts.
  std::string AsString() const;
  explicit operator std::string() const { return AsString(); }
  std::int64_t AsInteger() const;  // a float must be whole; True is 1
  double AsFloat() const;
  bool AsBoolean() const;        // numbers: not 0; text: True or False, case ignored
  TDateTime AsDateTime() const;  // text: ISO form, else the locale's short date

  // Same type and same value: the integer 1 and the float 1.0 differ.
  friend bool operator==(const Variant&, const Variant&) = default;

 private:
  struct TDate {
    double Value;
    friend bool operator==(const TDate&, const TDate&) = default;
  };
  std::variant<std::monostate, std::int64_t, double, std::string, bool, TDate> FValue;
};

inline Variant Null() { return {}; }
inline bool VarIsNull(const Variant& V) { return V.IsNull(); }
// The lenient conversion for showing a value: a null is the empty text.
std::string VarToStr(const Variant& V);
// "(Null)", "Integer", … as the conversion errors name them.
const char* VarTypeName(TVarType Type);

// ---- ISO text of dates and times ------------------------------------------------

// "2024-03-05".
std::string IsoDateText(TDateTime Value);
// "2024-03-05 14:07:09", with ".250" when there are milliseconds.
std::string IsoDateTimeText(TDateTime Value);
// The date alone when the value has no time of day, else IsoDateTimeText.
std::string IsoText(TDateTime Value);
// Reads "YYYY-MM-DD" with an optional time "HH:MM[:SS[.fraction]]" after a blank or a T;
// a zone suffix (Z, +01, -05:30) is ignored. False for anything else or no such date.
bool TryIsoTextToDateTime(std::string_view Text, TDateTime& Value);

}  // namespace vcl
