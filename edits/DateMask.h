// The rules that tie the ten-character text of the masked date edit to a year, month and
// day: the edit mask for each field order and separator, the text for a date, and back.
#pragma once

#include <cstdint>
#include <string>

namespace zel {

enum TZelDateOrder : std::uint8_t { ZelYMD, ZelMDY, ZelDMY };
enum TZelDateSeparator : std::uint8_t { ZelHyphen, ZelDot };

// '-' or '.'.
char DateSeparatorChar(TZelDateSeparator Separator);

// "9999-99-99;1; " and its kin: digits optional, literals kept in the text, blank filler.
std::string DefineEditMask(TZelDateOrder Order, TZelDateSeparator Separator);

// The text for a date; (0, 0, 0) is the blank text, any other triple is written in full,
// zero fields included.
std::string DefineDateText(TZelDateOrder Order, TZelDateSeparator Separator, std::uint16_t Year,
                           std::uint16_t Month, std::uint16_t Day);

// Reads the fields of Text by position (the separators are not looked at); a blank field
// reads as 0 and blanks inside a field are ignored. A field that is still no integer raises
// vcl::EConvertError; the fields before it have been stored by then (year, month, day).
void DefineYMD(TZelDateOrder Order, const std::string& Text, std::uint16_t& Year,
               std::uint16_t& Month, std::uint16_t& Day);

// The Gregorian rule; the year 0 is a leap year.
bool IsLeapYear(std::uint16_t Year);

// S without any space character; every other character stays.
std::string TrimAll(const std::string& S);

}  // namespace zel
