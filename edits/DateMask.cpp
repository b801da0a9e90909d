// The date text rules of the masked date edit.
#include "edits/DateMask.h"

#include "vcl/SysUtils.h"

namespace zel {

namespace {

// Where each field starts in the ten-character text. The layout is usually told in
// positions counted from 1 (ZelYMD: year 1-4, month 6-7, day 9-10); these are from 0.
struct TFieldStarts {
  std::size_t Year, Month, Day;
};

TFieldStarts FieldStarts(TZelDateOrder Order) {
  switch (Order) {
    case ZelMDY: return {6, 0, 3};
    case ZelDMY: return {6, 3, 0};
    case ZelYMD: break;
  }
  return {0, 5, 8};
}

// The three fields in the order's sequence, joined by the separator.
std::string JoinFields(TZelDateOrder Order, TZelDateSeparator Separator, const std::string& Year,
                       const std::string& Month, const std::string& Day) {
  const char Sep = DateSeparatorChar(Separator);
  switch (Order) {
    case ZelMDY: return Month + Sep + Day + Sep + Year;
    case ZelDMY: return Day + Sep + Month + Sep + Year;
    case ZelYMD: break;
  }
  return Year + Sep + Month + Sep + Day;
}

// A piece of the text as the class library's Copy cuts it: short or empty past the end,
// so that a text put in by program that is too short still reads (or fails) field by field.
std::string Piece(const std::string& Text, std::size_t Start, std::size_t Length) {
  return Start < Text.size() ? Text.substr(Start, Length) : std::string();
}

std::uint16_t ReadField(const std::string& Piece) {
  if (vcl::Trim(Piece).empty()) return 0;
  // Only the low 16 bits are kept, as the fields are 16-bit numbers.
  return static_cast<std::uint16_t>(vcl::StrToInt(TrimAll(Piece)));
}

}  // namespace

char DateSeparatorChar(TZelDateSeparator Separator) { return Separator == ZelDot ? '.' : '-'; }

std::string DefineEditMask(TZelDateOrder Order, TZelDateSeparator Separator) {
  const char Sep = DateSeparatorChar(Separator);
  if (Order == ZelYMD) return std::string("9999") + Sep + "99" + Sep + "99;1; ";
  return std::string("99") + Sep + "99" + Sep + "9999;1; ";
}

std::string DefineDateText(TZelDateOrder Order, TZelDateSeparator Separator, std::uint16_t Year,
                           std::uint16_t Month, std::uint16_t Day) {
  if (Year == 0 && Month == 0 && Day == 0) return JoinFields(Order, Separator, "    ", "  ", "  ");
  return JoinFields(Order, Separator, vcl::Format("%0.4d", {Year}), vcl::Format("%0.2d", {Month}),
                    vcl::Format("%0.2d", {Day}));
}

void DefineYMD(TZelDateOrder Order, const std::string& Text, std::uint16_t& Year,
               std::uint16_t& Month, std::uint16_t& Day) {
  const TFieldStarts Starts = FieldStarts(Order);
  Year = ReadField(Piece(Text, Starts.Year, 4));
  Month = ReadField(Piece(Text, Starts.Month, 2));
  Day = ReadField(Piece(Text, Starts.Day, 2));
}

bool IsLeapYear(std::uint16_t Year) {
  return Year % 4 == 0 && (Year % 100 != 0 || Year % 400 == 0);
}

std::string TrimAll(const std::string& S) {
  std::string Result;
  Result.reserve(S.size());
  for (char C : S)
    if (C != ' ') Result += C;
  return Result;
}

}  // namespace zel
