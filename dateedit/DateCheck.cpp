// The date check of the drop-down date edit.
#include "dateedit/DateCheck.h"

#include "vcl/SysUtils.h"

namespace zel {

namespace {

// A digit group: leading blanks, then digits and nothing else. The integer conversion would
// also take a sign, which would let "-001" through as a year; a sign is the same conversion
// error as any other stray character. Cut the way the class library's Copy cuts, so a short
// text is no fault.
std::uint16_t ReadGroup(const std::string& Text, std::size_t Start, std::size_t Length) {
  const std::string Group = Start < Text.size() ? Text.substr(Start, Length) : std::string();
  std::size_t First = 0;
  while (First < Group.size() && static_cast<unsigned char>(Group[First]) <= ' ') ++First;
  if (First < Group.size() && (Group[First] == '+' || Group[First] == '-'))
    throw vcl::EConvertError("'" + Group + "' is not a valid integer");
  return static_cast<std::uint16_t>(vcl::StrToInt(Group));
}

// The drop-down date edit is a design of its own, apart from the masked date edit's rules in
// edits/DateMask: the two share no code, so that either may change without the other.
bool IsLeap(unsigned Year) { return Year % 4 == 0 && (Year % 100 != 0 || Year % 400 == 0); }

}  // namespace

TDateTextCheck CheckDateText(const std::string& Text) {
  if (Text == EmptyDateText) return dcEmpty;
  // Year in positions 1-4, month in 6-7, day in 9-10 when counted from 1.
  const std::uint16_t Year = ReadGroup(Text, 0, 4);
  const std::uint16_t Month = ReadGroup(Text, 5, 2);
  const std::uint16_t Day = ReadGroup(Text, 8, 2);
  if (Year < 1900 || Month < 1 || Month > 12 || Day < 1 || Day > 31) return dcOutOfRange;
  const bool PastMonthEnd = (Month == 2 && Day > (IsLeap(Year) ? 29 : 28)) ||
                            ((Month == 4 || Month == 6 || Month == 9 || Month == 11) && Day > 30);
  return PastMonthEnd ? dcPastMonthEnd : dcValid;
}

vcl::TDateTime DateOfText(const std::string& Text) {
  return vcl::EncodeDate(ReadGroup(Text, 0, 4), ReadGroup(Text, 5, 2), ReadGroup(Text, 8, 2));
}

}  // namespace zel
