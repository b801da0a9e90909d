#include "dateedit/DateCheck.h"

#include <gtest/gtest.h>

#include "vcl/SysUtils.h"

namespace zel {
namespace {

TEST(DateCheck, Results) {
  struct Case {
    const char* Text;
    TDateTextCheck Result;
  } Cases[] = {
      {"2024-02-29", dcValid},
      {"2000-02-29", dcValid},
      {"1900-01-01", dcValid},
      {"2023- 7- 5", dcValid},
      {"9999-12-31", dcValid},
      {"2023-04-30", dcValid},
      {"2023-02-29", dcPastMonthEnd},
      {"1900-02-29", dcPastMonthEnd},
      {"2023-04-31", dcPastMonthEnd},
      {"2023-06-31", dcPastMonthEnd},
      {"2023-09-31", dcPastMonthEnd},
      {"2023-11-31", dcPastMonthEnd},
      {"2024-02-30", dcPastMonthEnd},
      {"1899-12-31", dcOutOfRange},
      {"2023-00-10", dcOutOfRange},
      {"2023-13-01", dcOutOfRange},
      {"2023-01-00", dcOutOfRange},
      {"2023-01-32", dcOutOfRange},
      {"  23-01-01", dcOutOfRange},
      {"1899-02-30", dcOutOfRange},  // out of range is told before the month end
      {"    -  -  ", dcEmpty},
  };
  for (const Case& C : Cases) EXPECT_EQ(CheckDateText(C.Text), C.Result) << C.Text;
}

TEST(DateCheck, SeparatorsAreNotLookedAt) {
  EXPECT_EQ(CheckDateText("2024.02.29"), dcValid);
  EXPECT_EQ(CheckDateText("2023x02y29"), dcPastMonthEnd);
}

// A partly typed date: a group that is blank or has a blank after a digit.
TEST(DateCheck, PartlyTypedDateIsAConvertError) {
  for (const char* Text : {"2023-7 -05", "2023-  -05", "    -01-01", "2023-01-  ", "20 3-01-01",
                           "2023-01-1 ", "    -  - 1", "", "2023-01"})
    EXPECT_THROW(CheckDateText(Text), vcl::EConvertError) << "'" << Text << "'";
}

// A group is digits after blanks: a sign is no part of a date.
TEST(DateCheck, SignedGroupIsAConvertError) {
  for (const char* Text :
       {"2023-+1-01", "-001-01-01", "+999-01-01", "2023-01--1", "2023- +-01", "2023-01- -"})
    EXPECT_THROW(CheckDateText(Text), vcl::EConvertError) << "'" << Text << "'";
}

// The date the pop-up opens on, read from the digit groups whatever the locale says.
TEST(DateCheck, DateOfTextReadsTheThreeGroups) {
  EXPECT_EQ(DateOfText("2024-03-05"), vcl::EncodeDate(2024, 3, 5));
  EXPECT_EQ(DateOfText("2023- 7- 5"), vcl::EncodeDate(2023, 7, 5));
  EXPECT_THROW(DateOfText("2023-02-30"), vcl::EConvertError);
  EXPECT_THROW(DateOfText("2023-7 -05"), vcl::EConvertError);
}

}  // namespace
}  // namespace zel
