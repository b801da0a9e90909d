/*
 * Checks the date half of vcl/SysUtils.h: conversion between calendar dates and day serials
 * counted from 1899-12-30, and between serials and text. EncodeDate and DecodeDate are pinned
 * first, against fixed serials and an independent calendar walk, because the later text tests use
 * them to build or take apart expected values. The text tests depend on the separator and short
 * date order held in FormatSettings(), so they run on a fixture that sets both before calling
 * StrToDate or FormatDateTime.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>

#include "vcl/SysUtils.h"

namespace vcl {
namespace {

bool Leap(int Y) { return Y % 4 == 0 && (Y % 100 != 0 || Y % 400 == 0); }

// M must be 1 to 12, since it indexes the table directly. February 2024 gives 29, while February
// 1900 gives 28.
int MonthLength(int Y, int M) {
  static const int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return M == 2 && Leap(Y) ? 29 : Days[M - 1];
}

// Settings are process-wide; every test that changes them gets them back afterwards.
class DateSettings : public ::testing::Test {
 protected:
  void SetUp() override { Saved = FormatSettings(); }
  void TearDown() override { FormatSettings() = Saved; }
  void Use(char Separator, const std::string& ShortDateFormat) {
    FormatSettings().DateSeparator = Separator;
    FormatSettings().ShortDateFormat = ShortDateFormat;
  }
  TFormatSettings Saved;
};

// 1900-03-01 shows that 1900 is not a leap year: serial 2 for January 1 plus 31 and 28 days gives
// 61.
TEST(EncodeDate, KnownSerials) {
  struct Case {
    Word Y, M, D;
    double Serial;
  } Cases[] = {
      {1899, 12, 30, 0},    {1899, 12, 29, -1},  {1900, 1, 1, 2},
      {1900, 3, 1, 61},     {1970, 1, 1, 25569}, {2000, 1, 1, 36526},
      {2024, 2, 29, 45351}, {1, 1, 1, -693593},  {9999, 12, 31, 2958465},
  };
  for (const Case& C : Cases)
    EXPECT_EQ(EncodeDate(C.Y, C.M, C.D), C.Serial) << C.Y << "-" << C.M << "-" << C.D;
}

// Every day from 0001-01-01 to 9999-12-31 decodes to the day after the one before it,
// and encodes back to its serial.
TEST(DecodeDate, EveryDayFollowsTheOneBefore) {
  // The expected date is advanced by hand rather than taken from the library, so a matching error
  // in both conversions cannot hide.
  int Y = 1, M = 1, D = 1;
  for (long Serial = -693593; Serial <= 2958465; ++Serial) {
    Word Year, Month, Day;
    DecodeDate(static_cast<TDateTime>(Serial), Year, Month, Day);
    // ASSERT rather than EXPECT, because one wrong day would otherwise be reported again for
    // millions of later serials.
    ASSERT_TRUE(Year == Y && Month == M && Day == D)
        << Serial << " gave " << Year << "-" << Month << "-" << Day << ", expected " << Y << "-"
        << M << "-" << D;
    ASSERT_EQ(EncodeDate(Year, Month, Day), Serial);
    if (++D > MonthLength(Y, M)) {
      D = 1;
      if (++M > 12) {
        M = 1;
        ++Y;
      }
    }
  }
  // Stepping past 9999-12-31 leaves the walk in year 10000, which proves that the serial range
  // covers exactly the whole calendar.
  EXPECT_EQ(Y, 10000);
}

// The fraction is cut toward zero, not rounded down: -1.25 is day -1, 1899-12-29, and -0.5 is
// still day 0.
TEST(DecodeDate, TimeOfDayIsIgnoredOnBothSidesOfTheEpoch) {
  struct Case {
    double Value;
    Word Y, M, D;
  } Cases[] = {
      {0.999, 1899, 12, 30},   {-0.5, 1899, 12, 30},      {-1.25, 1899, 12, 29},
      {45351.75, 2024, 2, 29}, {2958465.9, 9999, 12, 31}, {-693593.5, 1, 1, 1},
  };
  for (const Case& C : Cases) {
    Word Y, M, D;
    DecodeDate(C.Value, Y, M, D);
    EXPECT_TRUE(Y == C.Y && M == C.M && D == C.D) << C.Value;
  }
}

TEST(DecodeDate, ValueOutsideTheCalendarIsAConvertError) {
  // The first two values are one day past either end. NaN compares false with everything, so a
  // range check must be phrased to reject it too.
  for (double Value : {-693594.0, 2958466.0, 1e300, std::nan("")}) {
    Word Y, M, D;
    EXPECT_THROW(DecodeDate(Value, Y, M, D), EConvertError) << Value;
  }
}

TEST(EncodeDate, ImpossibleDateNamesTheBadPart) {
  struct Case {
    Word Y, M, D;
    const char* Says;
  } Cases[] = {
      {0, 1, 1, "Year 0"},       {10000, 1, 1, "Year 10000"}, {2024, 0, 1, "Month 0"},
      {2024, 13, 1, "Month 13"}, {2024, 1, 0, "Day 0"},       {2023, 2, 29, "28 days"},
      {1900, 2, 29, "28 days"},  {2024, 2, 30, "29 days"},    {2024, 4, 31, "30 days"},
  };
  for (const Case& C : Cases) {
    try {
      // Reaching the next line means nothing was thrown, which has to be recorded as a failure
      // explicitly.
      EncodeDate(C.Y, C.M, C.D);
      ADD_FAILURE() << C.Y << "-" << C.M << "-" << C.D << " was accepted";
    } catch (const EConvertError& E) {
      EXPECT_NE(E.Message().find(C.Says), std::string::npos) << E.Message();
    }
  }
  EXPECT_NO_THROW(EncodeDate(2000, 2, 29));
}

TEST(Date, IsTodayWithoutTimeOfDay) {
  const std::time_t Now = std::time(nullptr);
  std::tm Local{};
  localtime_r(&Now, &Local);
  const TDateTime Today = Date();
  EXPECT_EQ(Today, std::trunc(Today));
  Word Y, M, D;
  DecodeDate(Today, Y, M, D);
  // A test run across midnight may see the next day; the year and month rarely differ.
  EXPECT_EQ(Y, Local.tm_year + 1900);
  // tm_mon counts months from 0, whereas DecodeDate counts from 1.
  EXPECT_EQ(M, Local.tm_mon + 1);
  EXPECT_NEAR(D, Local.tm_mday, 1);
}

// Letters work in either case, a single m or d is unpadded, and quoted text is copied without its
// quotes. A quote that is never closed makes the rest literal, so yyyy stays as letters there.
TEST_F(DateSettings, FormatDateTimeTokens) {
  Use('/', "yyyy/mm/dd");
  struct Case {
    const char* Fmt;
    Word Y, M, D;
    const char* Text;
  } Cases[] = {
      {"YYYY-MM-DD", 2024, 5, 3, "2024-05-03"},
      {"yyyy-mm-dd", 2024, 5, 3, "2024-05-03"},
      {"yyyy/mm/dd", 2024, 12, 31, "2024/12/31"},
      {"m/d/yy", 2024, 5, 3, "5/3/24"},
      {"d.m.yyyy", 2024, 11, 25, "25.11.2024"},
      {"yy", 2005, 1, 1, "05"},
      {"yyyy", 5, 1, 1, "0005"},
      {"YYYY-MM-DD", 1, 1, 1, "0001-01-01"},
      {"YYYY-MM-DD", 9999, 12, 31, "9999-12-31"},
      {"\"y\" yyyy 'm' mm", 2024, 5, 3, "y 2024 m 05"},
      {"'unterminated yyyy", 2024, 5, 3, "unterminated yyyy"},
      {"dd 'of' mm, yyyy!", 2024, 2, 9, "09 of 02, 2024!"},
      {"", 2024, 5, 3, ""},
  };
  for (const Case& C : Cases)
    EXPECT_EQ(FormatDateTime(C.Fmt, EncodeDate(C.Y, C.M, C.D)), C.Text) << C.Fmt;
}

TEST_F(DateSettings, SlashIsTheDateSeparatorOfTheSettings) {
  Use('.', "dd.mm.yyyy");
  EXPECT_EQ(FormatDateTime("dd/mm/yyyy", EncodeDate(2024, 5, 3)), "03.05.2024");
  // Inside quotes the slash is plain text and is not replaced by the dot.
  EXPECT_EQ(FormatDateTime("dd'/'mm", EncodeDate(2024, 5, 3)), "03/05");
}

// Padding zeros are optional and blanks around the text are accepted, but the order of the parts
// comes from the settings.
TEST_F(DateSettings, StrToDateFollowsTheShortDateOrder) {
  struct Case {
    char Sep;
    const char* Order;
    const char* Text;
    Word Y, M, D;
  } Cases[] = {
      {'/', "yyyy/MM/dd", "2024/05/03", 2024, 5, 3},
      {'-', "yyyy-MM-dd", "2024-5-3", 2024, 5, 3},
      {'/', "M/d/yyyy", "12/31/1999", 1999, 12, 31},
      {'.', "dd.MM.yyyy", "31.12.1999", 1999, 12, 31},
      {'.', "dd.MM.yyyy", " 29.02.2024 ", 2024, 2, 29},
      {'/', "yyyy/MM/dd", "0001/01/01", 1, 1, 1},
      {'/', "yyyy/MM/dd", "9999/12/31", 9999, 12, 31},
      {'/', "yyyy/MM/dd", "100/1/1", 100, 1, 1},
  };
  for (const Case& C : Cases) {
    Use(C.Sep, C.Order);
    EXPECT_EQ(StrToDate(C.Text), EncodeDate(C.Y, C.M, C.D)) << C.Order << " " << C.Text;
  }
}

TEST_F(DateSettings, StrToDateRejectsWhatIsNoDate) {
  // With month first, 13/01/1999 fails on month 13 instead of being reread as day first.
  Use('/', "M/d/yyyy");
  for (const char* Text :
       {"", "   ", "x", "12-31-1999", "13/01/1999", "02/29/2023", "00/10/2000", "1/2/3/4", "1/2/",
        "/1/2", "a/b/c", "1/2/19999", "+1/2/2000", "1 2/3/2000", "2/30"}) {
    try {
      StrToDate(Text);
      ADD_FAILURE() << "'" << Text << "' was accepted";
    } catch (const EConvertError& E) {
      // The message quotes the input unchanged, so blank input keeps its spaces between the
      // quotes.
      EXPECT_EQ(E.Message(), "'" + std::string(Text) + "' is not a valid date");
    }
  }
}

TEST_F(DateSettings, StrToDateWithoutYearTakesTheCurrentYear) {
  Word Y, M, D;
  DecodeDate(Date(), Y, M, D);
  Use('/', "M/d/yyyy");
  // May 3 is written as 5/3 and then as 3.5, showing that the configured order still applies when
  // the year is left out.
  EXPECT_EQ(StrToDate("5/3"), EncodeDate(Y, 5, 3));
  Use('.', "dd.MM.yyyy");
  EXPECT_EQ(StrToDate("3.5"), EncodeDate(Y, 5, 3));
}

// A one- or two-digit year lands within 50 years before and 49 after this year.
TEST_F(DateSettings, TwoDigitYearsUseAHundredYearWindowAroundToday) {
  Word ThisYear, M, D;
  DecodeDate(Date(), ThisYear, M, D);
  Use('/', "M/d/yy");
  for (int YY = 0; YY < 100; ++YY) {
    Word Y;
    DecodeDate(StrToDate("1/1/" + std::to_string(YY)), Y, M, D);
    // The window holds exactly 100 years, so these last two digits and the two bounds together
    // allow a single answer. If this year were 2024, 73 would mean 2073 and 74 would mean 1974.
    EXPECT_EQ(Y % 100, YY);
    EXPECT_GE(Y, ThisYear - 50);
    EXPECT_LE(Y, ThisYear + 49);
  }
  Word Y;
  DecodeDate(StrToDate("1/1/024"), Y, M, D);
  EXPECT_EQ(Y, 24) << "three digits are taken as written";
}

TEST_F(DateSettings, FormattedDatesReadBack) {
  Use('-', "yyyy-MM-dd");
  // The slashes in the format come out as the configured dash, which is what StrToDate then
  // expects. The range crosses two year ends and 2000-02-29.
  for (TDateTime Day = EncodeDate(1999, 12, 1); Day <= EncodeDate(2001, 3, 31); Day += 1)
    ASSERT_EQ(StrToDate(FormatDateTime("yyyy/mm/dd", Day)), Day);
}

}  // namespace
}  // namespace vcl
