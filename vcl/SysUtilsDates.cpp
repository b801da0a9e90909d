// The date routines of SysUtils: today, the calendar arithmetic behind TDateTime, and the
// conversions between dates and their text forms.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <vector>

#include "vcl/SysUtils.h"

namespace vcl {

namespace {

constexpr int MinYear = 1;
constexpr int MaxYear = 9999;
// TDateTime counts from 1899-12-30; the civil-day arithmetic below counts from 1970-01-01.
constexpr long UnixEpochSerial = 25569;
constexpr long MinSerial = -693593;  // 0001-01-01
constexpr long MaxSerial = 2958465;  // 9999-12-31

bool IsLeap(int Year) { return Year % 4 == 0 && (Year % 100 != 0 || Year % 400 == 0); }

int DaysInMonth(int Year, int Month) {
  static constexpr int Days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return Month == 2 && IsLeap(Year) ? 29 : Days[Month - 1];
}

// Days from 1970-01-01 in the proleptic Gregorian calendar, after Howard Hinnant's
// days_from_civil: the year is shifted to start in March so that the leap day comes last,
// and counted in 400-year eras of 146097 days. Years here are 1..9999, so the shifted year
// is never negative and plain division is exact.
long DaysFromCivil(int Year, int Month, int Day) {
  const int ShiftedYear = Month <= 2 ? Year - 1 : Year;
  const long Era = ShiftedYear / 400;
  const long YearOfEra = ShiftedYear - Era * 400;
  const long DayOfYear = (153 * (Month > 2 ? Month - 3 : Month + 9) + 2) / 5 + Day - 1;
  const long DayOfEra = YearOfEra * 365 + YearOfEra / 4 - YearOfEra / 100 + DayOfYear;
  return Era * 146097 + DayOfEra - 719468;
}

// The inverse of DaysFromCivil, for days from 0001-01-01 on (never negative once shifted).
void CivilFromDays(long Days, int& Year, int& Month, int& Day) {
  const long Shifted = Days + 719468;
  const long Era = Shifted / 146097;
  const long DayOfEra = Shifted - Era * 146097;
  const long YearOfEra = (DayOfEra - DayOfEra / 1460 + DayOfEra / 36524 - DayOfEra / 146096) / 365;
  const long DayOfYear = DayOfEra - (365 * YearOfEra + YearOfEra / 4 - YearOfEra / 100);
  const long MonthFromMarch = (5 * DayOfYear + 2) / 153;
  Day = static_cast<int>(DayOfYear - (153 * MonthFromMarch + 2) / 5 + 1);
  Month = static_cast<int>(MonthFromMarch < 10 ? MonthFromMarch + 3 : MonthFromMarch - 9);
  Year = static_cast<int>(YearOfEra + Era * 400 + (Month <= 2 ? 1 : 0));
}

std::string ZeroPadded(int Value, int Digits) {
  std::string Text = std::to_string(Value);
  return Text.size() < static_cast<std::size_t>(Digits)
             ? std::string(Digits - Text.size(), '0') + Text
             : Text;
}

enum class TDateOrder { YMD, MDY, DMY };

// The order is that of the first year, month or day letter of the short date format;
// a format that names none of them reads month first, as the class library's default does.
TDateOrder ShortDateOrder(const std::string& ShortDateFormat) {
  for (char C : ShortDateFormat) {
    switch (std::tolower(static_cast<unsigned char>(C))) {
      case 'y': return TDateOrder::YMD;
      case 'm': return TDateOrder::MDY;
      case 'd': return TDateOrder::DMY;
      default: break;
    }
  }
  return TDateOrder::MDY;
}

// A year written with one or two digits takes the century that puts it within the 100
// years from 50 years before the current year: in 2024, "74" is 1974 and "73" is 2073.
int WindowedYear(int TwoDigitYear, int CurrentYear) {
  const int WindowStart = CurrentYear - 50;
  const int Year = WindowStart / 100 * 100 + TwoDigitYear;
  return Year < WindowStart ? Year + 100 : Year;
}

// One number of a date text: blanks around it, then one to four digits.
bool ReadDateNumber(const std::string& Field, int& Value, std::size_t& Digits) {
  const std::string Number = Trim(Field);
  if (Number.empty() || Number.size() > 4) return false;
  Value = 0;
  for (char C : Number) {
    if (C < '0' || C > '9') return false;
    Value = Value * 10 + (C - '0');
  }
  Digits = Number.size();
  return true;
}

}  // namespace

TDateTime Date() {
  const std::time_t Now = std::time(nullptr);
  std::tm Local{};
  localtime_r(&Now, &Local);
  return EncodeDate(static_cast<Word>(Local.tm_year + 1900), static_cast<Word>(Local.tm_mon + 1),
                    static_cast<Word>(Local.tm_mday));
}

TDateTime EncodeDate(Word Year, Word Month, Word Day) {
  if (Year < MinYear || Year > MaxYear)
    throw EConvertError("Year " + std::to_string(Year) +
                        " is not valid in a date: years run from 1 to 9999");
  if (Month < 1 || Month > 12)
    throw EConvertError("Month " + std::to_string(Month) +
                        " is not valid in a date: months run from 1 to 12");
  const int MonthDays = DaysInMonth(Year, Month);
  if (Day < 1 || Day > MonthDays)
    throw EConvertError("Day " + std::to_string(Day) + " is not valid in " + ZeroPadded(Year, 4) +
                        "-" + ZeroPadded(Month, 2) + ": that month has " +
                        std::to_string(MonthDays) + " days");
  return static_cast<TDateTime>(DaysFromCivil(Year, Month, Day) + UnixEpochSerial);
}

void DecodeDate(TDateTime Date, Word& Year, Word& Month, Word& Day) {
  // The integer part is the date, for negative values too: -1.25 is 1899-12-29, 6:00.
  const double Serial = std::trunc(Date);
  if (!(Serial >= MinSerial && Serial <= MaxSerial)) {
    char Text[64];
    std::snprintf(Text, sizeof Text, "%.15g", Date);
    throw EConvertError(std::string(Text) + " is not a date between 0001-01-01 and 9999-12-31");
  }
  int Y, M, D;
  CivilFromDays(static_cast<long>(Serial) - UnixEpochSerial, Y, M, D);
  Year = static_cast<Word>(Y);
  Month = static_cast<Word>(M);
  Day = static_cast<Word>(D);
}

std::string FormatDateTime(const std::string& Fmt, TDateTime DateTime) {
  Word Year, Month, Day;
  DecodeDate(DateTime, Year, Month, Day);
  std::string Result;
  std::size_t I = 0;
  while (I < Fmt.size()) {
    const char C = Fmt[I];
    const char Lower = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
    if (C == '"' || C == '\'') {
      // An unterminated literal runs to the end of the format.
      const std::size_t Close = Fmt.find(C, I + 1);
      const std::size_t End = Close == std::string::npos ? Fmt.size() : Close;
      Result.append(Fmt, I + 1, End - I - 1);
      I = Close == std::string::npos ? End : Close + 1;
      continue;
    }
    if (C == '/') {
      Result += FormatSettings().DateSeparator;
      ++I;
      continue;
    }
    if (Lower != 'y' && Lower != 'm' && Lower != 'd') {
      Result += C;
      ++I;
      continue;
    }
    // A run of one letter is one token. Longer runs than the forms listed here (month and
    // day names elsewhere) read as the longest form this library has.
    std::size_t Run = 1;
    while (I + Run < Fmt.size() && std::tolower(static_cast<unsigned char>(Fmt[I + Run])) == Lower)
      ++Run;
    I += Run;
    switch (Lower) {
      case 'y': Result += Run <= 2 ? ZeroPadded(Year % 100, 2) : ZeroPadded(Year, 4); break;
      case 'm': Result += Run == 1 ? std::to_string(Month) : ZeroPadded(Month, 2); break;
      default: Result += Run == 1 ? std::to_string(Day) : ZeroPadded(Day, 2); break;
    }
  }
  return Result;
}

TDateTime StrToDate(const std::string& S) {
  const auto Invalid = [&S] { return EConvertError("'" + S + "' is not a valid date"); };
  const TFormatSettings& Settings = FormatSettings();

  std::vector<std::string> Fields;
  std::size_t Start = 0;
  for (;;) {
    const std::size_t Sep = S.find(Settings.DateSeparator, Start);
    Fields.push_back(S.substr(Start, Sep == std::string::npos ? std::string::npos : Sep - Start));
    if (Sep == std::string::npos) break;
    Start = Sep + 1;
  }
  if (Fields.size() < 2 || Fields.size() > 3) throw Invalid();

  int Numbers[3] = {0, 0, 0};
  std::size_t Digits[3] = {0, 0, 0};
  for (std::size_t K = 0; K < Fields.size(); ++K)
    if (!ReadDateNumber(Fields[K], Numbers[K], Digits[K])) throw Invalid();

  Word CurrentYear, CurrentMonth, CurrentDay;
  DecodeDate(Date(), CurrentYear, CurrentMonth, CurrentDay);

  int Year = CurrentYear, Month = 0, Day = 0;
  const TDateOrder Order = ShortDateOrder(Settings.ShortDateFormat);
  if (Fields.size() == 2) {
    // Month and day alone: a date of the current year.
    Month = Order == TDateOrder::DMY ? Numbers[1] : Numbers[0];
    Day = Order == TDateOrder::DMY ? Numbers[0] : Numbers[1];
  } else {
    int YearIndex = 0;
    switch (Order) {
      case TDateOrder::YMD:
        YearIndex = 0;
        Month = Numbers[1];
        Day = Numbers[2];
        break;
      case TDateOrder::MDY:
        YearIndex = 2;
        Month = Numbers[0];
        Day = Numbers[1];
        break;
      case TDateOrder::DMY:
        YearIndex = 2;
        Month = Numbers[1];
        Day = Numbers[0];
        break;
    }
    Year =
        Digits[YearIndex] <= 2 ? WindowedYear(Numbers[YearIndex], CurrentYear) : Numbers[YearIndex];
  }
  try {
    return EncodeDate(static_cast<Word>(Year), static_cast<Word>(Month), static_cast<Word>(Day));
  } catch (const EConvertError&) {
    throw Invalid();
  }
}

}  // namespace vcl
