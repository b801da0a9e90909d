#include "vcl/data/Variant.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "vcl/TypInfo.h"

namespace vcl {

namespace {

constexpr double MillisecondsPerDay = 86400000.0;

[[noreturn]] void CannotConvert(TVarType From, const char* To) {
  throw EConvertError(std::string("Could not convert variant of type (") + VarTypeName(From) +
                      ") into type (" + To + ")");
}

std::string Padded(long Value, int Digits) {
  std::string Text = std::to_string(Value);
  if (static_cast<int>(Text.size()) < Digits) Text.insert(0, Digits - Text.size(), '0');
  return Text;
}

// Milliseconds since midnight of a date-time; the fraction counts from midnight for
// negative values too (-1.25 is 06:00), as DecodeDate takes the integer part as the date.
long TimeMilliseconds(TDateTime Value) {
  const double Fraction = std::fabs(Value - std::trunc(Value));
  return std::lround(Fraction * MillisecondsPerDay);
}

// Splits Value into the date serial and the milliseconds of its time, carrying a time that
// rounds up to 24:00 over to the next day.
void SplitDateTime(TDateTime Value, double& Day, long& Milliseconds) {
  Day = std::trunc(Value);
  Milliseconds = TimeMilliseconds(Value);
  if (Milliseconds >= 86400000L) {
    Milliseconds -= 86400000L;
    Day += Value < 0 ? -1 : 1;
  }
}

std::string TimeText(long Milliseconds) {
  std::string Text = Padded(Milliseconds / 3600000, 2) + ":" +
                     Padded(Milliseconds / 60000 % 60, 2) + ":" +
                     Padded(Milliseconds / 1000 % 60, 2);
  if (Milliseconds % 1000) Text += "." + Padded(Milliseconds % 1000, 3);
  return Text;
}

// Reads exactly Count digits at Text[Pos].
bool ReadDigits(std::string_view Text, std::size_t& Pos, int Count, int& Value) {
  if (Pos + static_cast<std::size_t>(Count) > Text.size()) return false;
  Value = 0;
  for (int I = 0; I < Count; ++I) {
    const char C = Text[Pos + static_cast<std::size_t>(I)];
    if (C < '0' || C > '9') return false;
    Value = Value * 10 + (C - '0');
  }
  Pos += static_cast<std::size_t>(Count);
  return true;
}

bool Expect(std::string_view Text, std::size_t& Pos, char C) {
  if (Pos >= Text.size() || Text[Pos] != C) return false;
  ++Pos;
  return true;
}

// A zone suffix after the time: Z, +HH, +HHMM, +HH:MM (or -).
bool IsZoneSuffix(std::string_view Text, std::size_t Pos) {
  if (Pos == Text.size()) return true;
  if (Text[Pos] == 'Z' || Text[Pos] == 'z') return Pos + 1 == Text.size();
  if (Text[Pos] != '+' && Text[Pos] != '-') return false;
  ++Pos;
  int Unused;
  if (!ReadDigits(Text, Pos, 2, Unused)) return false;
  if (Pos == Text.size()) return true;
  if (Text[Pos] == ':') ++Pos;
  return ReadDigits(Text, Pos, 2, Unused) && Pos == Text.size();
}

}  // namespace

Variant Variant::FromDateTime(TDateTime Value) {
  Variant V;
  V.FValue = TDate{Value};
  return V;
}

Variant TVariantView::ToVariant() const {
  switch (Type) {
    case varNull: break;
    case varInteger: return Integer;
    case varDouble: return Number;
    case varString: return std::string(Text);
    case varBoolean: return Integer != 0;
    case varDate: return Variant::FromDateTime(Number);
  }
  return {};
}

TVariantView Variant::View() const {
  TVariantView View;
  View.Type = VarType();
  switch (View.Type) {
    case varNull: break;
    case varInteger: View.Integer = std::get<std::int64_t>(FValue); break;
    case varDouble: View.Number = std::get<double>(FValue); break;
    case varString: View.Text = std::get<std::string>(FValue); break;
    case varBoolean: View.Integer = std::get<bool>(FValue) ? 1 : 0; break;
    case varDate: View.Number = std::get<TDate>(FValue).Value; break;
  }
  return View;
}

const char* VarTypeName(TVarType Type) {
  switch (Type) {
    case varNull: return "Null";
    case varInteger: return "Int64";
    case varDouble: return "Double";
    case varString: return "String";
    case varBoolean: return "Boolean";
    case varDate: return "Date";
  }
  return "Unknown";
}

std::string Variant::AsString() const {
  switch (VarType()) {
    case varNull: CannotConvert(varNull, "String");
    case varInteger: return IntToStr(std::get<std::int64_t>(FValue));
    case varDouble: return FloatToStr(std::get<double>(FValue));
    case varString: return std::get<std::string>(FValue);
    case varBoolean: return std::get<bool>(FValue) ? "True" : "False";
    case varDate: return IsoText(std::get<TDate>(FValue).Value);
  }
  CannotConvert(VarType(), "String");
}

std::int64_t Variant::AsInteger() const {
  switch (VarType()) {
    case varInteger: return std::get<std::int64_t>(FValue);
    case varBoolean: return std::get<bool>(FValue) ? 1 : 0;
    case varDouble: {
      const double D = std::get<double>(FValue);
      // 2^63 is exactly representable; anything from there on does not fit.
      if (D == std::trunc(D) && D >= -9223372036854775808.0 && D < 9223372036854775808.0)
        return static_cast<std::int64_t>(D);
      throw EConvertError("'" + FloatToStr(D) + "' is not a whole number");
    }
    case varString: {
      const std::string Text = Trim(std::get<std::string>(FValue));
      std::int64_t Value = 0;
      const char* Begin = Text.data() + (Text.starts_with('+') ? 1 : 0);
      const auto [End, Error] = std::from_chars(Begin, Text.data() + Text.size(), Value);
      if (Text.empty() || Error != std::errc() || End != Text.data() + Text.size())
        throw EConvertError("'" + std::get<std::string>(FValue) + "' is not a valid integer value");
      return Value;
    }
    default: CannotConvert(VarType(), "Int64");
  }
}

double Variant::AsFloat() const {
  switch (VarType()) {
    case varInteger: return static_cast<double>(std::get<std::int64_t>(FValue));
    case varDouble: return std::get<double>(FValue);
    case varBoolean: return std::get<bool>(FValue) ? 1 : 0;
    case varDate: return std::get<TDate>(FValue).Value;
    case varString: return static_cast<double>(StrToFloat(std::get<std::string>(FValue)));
    default: CannotConvert(VarType(), "Double");
  }
}

bool Variant::AsBoolean() const {
  switch (VarType()) {
    case varBoolean: return std::get<bool>(FValue);
    case varInteger: return std::get<std::int64_t>(FValue) != 0;
    case varDouble: return std::get<double>(FValue) != 0;
    case varString: {
      const std::string Text = Trim(std::get<std::string>(FValue));
      if (SameText(Text, "true")) return true;
      if (SameText(Text, "false")) return false;
      throw EConvertError("'" + std::get<std::string>(FValue) + "' is not a valid boolean value");
    }
    default: CannotConvert(VarType(), "Boolean");
  }
}

TDateTime Variant::AsDateTime() const {
  switch (VarType()) {
    case varDate: return std::get<TDate>(FValue).Value;
    case varDouble: return std::get<double>(FValue);
    case varInteger: return static_cast<TDateTime>(std::get<std::int64_t>(FValue));
    case varString: {
      const std::string Text = Trim(std::get<std::string>(FValue));
      TDateTime Value;
      if (TryIsoTextToDateTime(Text, Value)) return Value;
      return StrToDate(Text);
    }
    default: CannotConvert(VarType(), "Date");
  }
}

std::string VarToStr(const Variant& V) { return V.IsNull() ? std::string() : V.AsString(); }

std::string IsoDateText(TDateTime Value) {
  double Day;
  long Milliseconds;
  SplitDateTime(Value, Day, Milliseconds);
  Word Year, Month, DayOfMonth;
  DecodeDate(Day, Year, Month, DayOfMonth);
  return Padded(Year, 4) + "-" + Padded(Month, 2) + "-" + Padded(DayOfMonth, 2);
}

std::string IsoDateTimeText(TDateTime Value) {
  double Day;
  long Milliseconds;
  SplitDateTime(Value, Day, Milliseconds);
  return IsoDateText(Day) + " " + TimeText(Milliseconds);
}

std::string IsoText(TDateTime Value) {
  double Day;
  long Milliseconds;
  SplitDateTime(Value, Day, Milliseconds);
  return Milliseconds == 0 ? IsoDateText(Day) : IsoDateTimeText(Value);
}

bool TryIsoTextToDateTime(std::string_view Text, TDateTime& Value) {
  std::size_t Pos = 0;
  int Year, Month, Day;
  if (!ReadDigits(Text, Pos, 4, Year) || !Expect(Text, Pos, '-') ||
      !ReadDigits(Text, Pos, 2, Month) || !Expect(Text, Pos, '-') || !ReadDigits(Text, Pos, 2, Day))
    return false;
  double Date;
  try {
    Date = EncodeDate(static_cast<Word>(Year), static_cast<Word>(Month), static_cast<Word>(Day));
  } catch (const EConvertError&) {
    return false;
  }
  long Milliseconds = 0;
  if (Pos < Text.size() && (Text[Pos] == ' ' || Text[Pos] == 'T' || Text[Pos] == 't')) {
    ++Pos;
    int Hour, Minute, Second = 0;
    if (!ReadDigits(Text, Pos, 2, Hour) || !Expect(Text, Pos, ':') ||
        !ReadDigits(Text, Pos, 2, Minute) || Hour > 23 || Minute > 59)
      return false;
    double Fraction = 0;
    if (Pos < Text.size() && Text[Pos] == ':') {
      ++Pos;
      if (!ReadDigits(Text, Pos, 2, Second) || Second > 59) return false;
      if (Pos < Text.size() && Text[Pos] == '.') {
        ++Pos;
        double Scale = 0.1;
        const std::size_t Start = Pos;
        for (; Pos < Text.size() && Text[Pos] >= '0' && Text[Pos] <= '9'; ++Pos, Scale /= 10)
          Fraction += (Text[Pos] - '0') * Scale;
        if (Pos == Start) return false;
      }
    }
    Milliseconds = (Hour * 3600L + Minute * 60L + Second) * 1000L + std::lround(Fraction * 1000);
  }
  if (!IsZoneSuffix(Text, Pos)) return false;
  // Dates before 1899-12-30 are negative and carry their time as a positive fraction.
  const double Time = Milliseconds / MillisecondsPerDay;
  Value = Date < 0 ? Date - Time : Date + Time;
  return true;
}

}  // namespace vcl
