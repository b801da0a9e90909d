/*
 * Checks the functions that write a year, month and day as fixed-width date text and read such
 * text back, in three field orders and with two separators. Most tests are tables of literal
 * inputs and expected results, with the row's data streamed after the assertion to identify a
 * failure. Parsing goes through Read, which starts from zeros, except where a test must see which
 * outputs were left untouched. A round trip over many triples then ties writing and reading
 * together.
 */
#include "edits/DateMask.h"

#include <gtest/gtest.h>

#include "vcl/SysUtils.h"

namespace zel {
namespace {

struct TTriple {
  // The rows below fill these by position, so the year comes first whatever the field order of the
  // text: {2024, 5, 3} belongs to both "05-03-2024" in ZelMDY and "2024-05-03" in ZelYMD.
  std::uint16_t Year, Month, Day;
  bool operator==(const TTriple&) const = default;
};

// GoogleTest finds this operator through the namespace of TTriple and prints a failing date with
// it instead of raw bytes.
std::ostream& operator<<(std::ostream& Out, const TTriple& T) {
  return Out << "(" << T.Year << ", " << T.Month << ", " << T.Day << ")";
}

// A conversion error passes through to the caller and the partial result is lost, so this suits
// only texts that are expected to parse.
TTriple Read(TZelDateOrder Order, const std::string& Text) {
  TTriple T{};
  DefineYMD(Order, Text, T.Year, T.Month, T.Day);
  return T;
}

const TZelDateOrder Orders[] = {ZelYMD, ZelMDY, ZelDMY};
const TZelDateSeparator Separators[] = {ZelHyphen, ZelDot};

TEST(DateMask, EditMaskOfEveryOrderAndSeparator) {
  struct Case {
    TZelDateOrder Order;
    TZelDateSeparator Sep;
    const char* Mask;
  } Cases[] = {
      {ZelYMD, ZelHyphen, "9999-99-99;1; "}, {ZelYMD, ZelDot, "9999.99.99;1; "},
      {ZelMDY, ZelHyphen, "99-99-9999;1; "}, {ZelMDY, ZelDot, "99.99.9999;1; "},
      {ZelDMY, ZelHyphen, "99-99-9999;1; "}, {ZelDMY, ZelDot, "99.99.9999;1; "},
  };
  for (const Case& C : Cases)
    EXPECT_EQ(DefineEditMask(C.Order, C.Sep), C.Mask) << int(C.Order) << int(C.Sep);
}

// Only the triple of three zeros becomes blanks; one nonzero field is enough to have the others
// written as zeros, as {0, 5, 0} gives "0000-05-00". No calendar check applies, so 99 passes as a
// month.
TEST(DateMask, DateText) {
  struct Case {
    TZelDateOrder Order;
    TZelDateSeparator Sep;
    TTriple Date;
    const char* Text;
  } Cases[] = {
      {ZelYMD, ZelHyphen, {0, 0, 0}, "    -  -  "},
      {ZelYMD, ZelDot, {0, 0, 0}, "    .  .  "},
      {ZelMDY, ZelHyphen, {0, 0, 0}, "  -  -    "},
      {ZelMDY, ZelDot, {0, 0, 0}, "  .  .    "},
      {ZelDMY, ZelHyphen, {0, 0, 0}, "  -  -    "},
      {ZelDMY, ZelDot, {0, 0, 0}, "  .  .    "},
      {ZelYMD, ZelHyphen, {5, 3, 7}, "0005-03-07"},
      {ZelYMD, ZelHyphen, {0, 5, 0}, "0000-05-00"},
      {ZelYMD, ZelHyphen, {0, 0, 1}, "0000-00-01"},
      {ZelMDY, ZelDot, {2024, 12, 31}, "12.31.2024"},
      {ZelDMY, ZelHyphen, {2024, 12, 31}, "31-12-2024"},
      {ZelDMY, ZelDot, {9999, 99, 99}, "99.99.9999"},
  };
  for (const Case& C : Cases)
    EXPECT_EQ(DefineDateText(C.Order, C.Sep, C.Date.Year, C.Date.Month, C.Date.Day), C.Text)
        << int(C.Order) << int(C.Sep) << C.Date;
}

// Fields are found by position and lose their blanks before conversion: in "20 4-1 -  " the year
// "20 4" becomes 204, the month "1 " becomes 1 and the blank day becomes 0.
TEST(DateMask, ReadingTheFields) {
  struct Case {
    TZelDateOrder Order;
    const char* Text;
    TTriple Date;
  } Cases[] = {
      {ZelMDY, "05-03-2024", {2024, 5, 3}},
      {ZelDMY, "05-03-2024", {2024, 3, 5}},
      {ZelMDY, "05.03.2024", {2024, 5, 3}},
      {ZelDMY, "05.03.2024", {2024, 3, 5}},
      {ZelYMD, "2024-05-03", {2024, 5, 3}},
      {ZelYMD, "2024x05y03", {2024, 5, 3}},  // the separator positions are not looked at
      {ZelYMD, "2024-5 -  ", {2024, 5, 0}},
      {ZelYMD, "20 4-1 -  ", {204, 1, 0}},
      {ZelYMD, "2 4 - 5- 7", {24, 5, 7}},
      {ZelYMD, "24  -01-01", {24, 1, 1}},  // no century is added
      {ZelDMY, " 1- 2-  24", {24, 2, 1}},
      {ZelYMD, "2024-05-\t\r", {2024, 5, 0}},  // a field of control characters is blank too
  };
  for (const Case& C : Cases) EXPECT_EQ(Read(C.Order, C.Text), C.Date) << C.Text;
}

TEST(DateMask, EveryBlankTextReadsAsTheEmptyDate) {
  for (TZelDateOrder Order : Orders)
    for (TZelDateSeparator Sep : Separators)
      EXPECT_EQ(Read(Order, DefineDateText(Order, Sep, 0, 0, 0)), (TTriple{0, 0, 0}));
}

TEST(DateMask, ShortTextReadsWhatItHas) {
  EXPECT_EQ(Read(ZelYMD, "2024-05"), (TTriple{2024, 5, 0}));
  EXPECT_EQ(Read(ZelYMD, ""), (TTriple{0, 0, 0}));
  // The year starts at the seventh character here and only "20" is left of it, which reads as 20.
  EXPECT_EQ(Read(ZelMDY, "12-31-20"), (TTriple{20, 12, 31}));
}

TEST(DateMask, ValuesKeepTheirLow16Bits) {
  // Only a text put in by program can hold a sign; the field is a 16-bit number.
  EXPECT_EQ(Read(ZelYMD, "-001-01-01").Year, 65535);
}

// A field that is no integer fails the conversion; what was read before it is kept.
TEST(DateMask, ConversionErrorLeavesTheFieldsReadBefore) {
  // The year is converted first, then the month, then the day, whatever their places in the text:
  // "03-0x-2024" in ZelDMY fails at the month with 2024 already stored.
  struct Case {
    TZelDateOrder Order;
    const char* Text;
    TTriple Kept;
  } Cases[] = {
      {ZelYMD, "20x4-05-03", {7, 7, 7}},
      {ZelYMD, "2024-0x-03", {2024, 7, 7}},
      {ZelYMD, "2024-05-0x", {2024, 5, 7}},
      {ZelDMY, "03-0x-2024", {2024, 7, 7}},
      {ZelMDY, "0x-03-2024", {2024, 7, 7}},
      {ZelYMD, "2\t24-05-03", {7, 7, 7}},     // only blanks are removed inside a field
      {ZelYMD, "2024-05-0\t", {2024, 5, 7}},  // ... and at its ends, once it holds a digit
  };
  for (const Case& C : Cases) {
    // Starting from 7 tells a field that was never written from one that was read as 0.
    TTriple T{7, 7, 7};
    EXPECT_THROW(DefineYMD(C.Order, C.Text, T.Year, T.Month, T.Day), vcl::EConvertError) << C.Text;
    EXPECT_EQ(T, C.Kept) << C.Text;
  }
}

TEST(DateMask, WrittenTriplesReadBack) {
  for (TZelDateOrder Order : Orders)
    for (TZelDateSeparator Sep : Separators)
      for (std::uint16_t Year : {0, 1, 9, 10, 99, 100, 999, 1000, 1900, 2024, 9999})
        for (std::uint16_t Month = 0; Month <= 99; Month += 7)
          for (std::uint16_t Day : {0, 1, 9, 10, 29, 31, 99}) {
            // This triple is written as blanks, which EveryBlankTextReadsAsTheEmptyDate covers.
            if (Year == 0 && Month == 0 && Day == 0) continue;
            const std::string Text = DefineDateText(Order, Sep, Year, Month, Day);
            // The loops make thousands of combinations, so ASSERT ends the test at the first
            // mismatch.
            ASSERT_EQ(Text.size(), 10u) << Text;
            ASSERT_EQ(Read(Order, Text), (TTriple{Year, Month, Day})) << Text;
          }
}

TEST(DateMask, LeapYears) {
  for (std::uint16_t Year : {0, 4, 400, 2000, 2024}) EXPECT_TRUE(IsLeapYear(Year)) << Year;
  // 100, 1900 and 2100 divide by 100 but not by 400; year 0 counts as leap above because it
  // divides by 400.
  for (std::uint16_t Year : {1, 100, 1900, 2023, 2100}) EXPECT_FALSE(IsLeapYear(Year)) << Year;
}

TEST(DateMask, TrimAllRemovesSpacesOnly) {
  EXPECT_EQ(TrimAll(" a b "), "ab");
  EXPECT_EQ(TrimAll("    "), "");
  EXPECT_EQ(TrimAll(""), "");
  EXPECT_EQ(TrimAll("\ta\n b\r"), "\ta\nb\r");
}

}  // namespace
}  // namespace zel
