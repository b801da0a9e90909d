#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "vcl/SysUtils.h"

namespace vcl {
namespace {

// Settings are process-wide; every test gets them back afterwards.
class Numbers : public ::testing::Test {
 protected:
  void SetUp() override {
    Saved = FormatSettings();
    FormatSettings() = {'.', ',', "\xC2\xA5", 0, 2, '-', "yyyy-MM-dd"};  // ¥
  }
  void TearDown() override { FormatSettings() = Saved; }
  TFormatSettings Saved;
};

TEST_F(Numbers, FormatIntegersStringsAndPercent) {
  EXPECT_EQ(Format("%0.4d", {5}), "0005");
  EXPECT_EQ(Format("%0.2d", {7}), "07");
  EXPECT_EQ(Format("%0.2d", {123}), "123");  // precision is a minimum, never cuts
  EXPECT_EQ(Format("%.4d", {-5}), "-0005");  // zeros go after the sign
  EXPECT_EQ(Format("%d", {std::numeric_limits<long long>::min()}), "-9223372036854775808");
  EXPECT_EQ(Format("%5d|%-5d|", {42, 42}), "   42|42   |");
  EXPECT_EQ(Format("%s and %.2s", {"one", "three"}), "one and th");
  EXPECT_EQ(Format("100%% of %s", {std::string("it")}), "100% of it");
  EXPECT_EQ(Format("%D/%S", {1, "x"}), "1/x");
}

TEST_F(Numbers, FormatRejectsWhatDoesNotFit) {
  EXPECT_THROW(Format("%d", {1.5L}), EConvertError);
  EXPECT_THROW(Format("%f", {1}), EConvertError);
  EXPECT_THROW(Format("%s", {1}), EConvertError);
  EXPECT_THROW(Format("%d %d", {1}), EConvertError);  // too few arguments
  EXPECT_THROW(Format("%q", {1}), EConvertError);
  EXPECT_THROW(Format("%5", {1}), EConvertError);
  EXPECT_THROW(Format("%.d", {1}), EConvertError);
}

TEST_F(Numbers, FixedPointWidthPadsButNeverCuts) {
  const std::string Short = Format("%32.2f", {1.5L});
  EXPECT_EQ(Short, std::string(28, ' ') + "1.50");
  const std::string Long = Format("%32.16f", {123456789012345678.0L});
  EXPECT_EQ(Long, "123456789012345678.0000000000000000");
  EXPECT_EQ(Format("%-8.1f|", {2.25L}), "2.3     |");
  EXPECT_EQ(Format("%f", {2.0L}), "2.00");  // no precision: two places
}

// The value goes to 18 significant digits first, then that decimal is rounded with halves
// away from zero; the binary error of 2.675 or 1.005 never shows.
TEST_F(Numbers, FixedPointRoundsTheEighteenDigitDecimal) {
  struct Case {
    Extended Value;
    int Decimals;
    const char* Expected;
  } Cases[] = {
      {2.675L, 2, "2.68"},
      {1.005L, 2, "1.01"},
      {-2.675L, 2, "-2.68"},
      {0.5L, 0, "1"},
      {-0.5L, 0, "-1"},
      {1.5L, 0, "2"},
      {2.5L, 0, "3"},
      {0.125L, 2, "0.13"},
      {999.999L, 2, "1000.00"},
      {0.0L, 3, "0.000"},
      {0.05L, 1, "0.1"},
      {0.0049L, 2, "0.00"},
      {1e-30L, 16, "0.0000000000000000"},
      {0.1L, 16, "0.1000000000000000"},
      // 18 significant digits and nothing below them
      {1.0L / 3, 16, "0.3333333333333333"},
      {123456.0L / 7, 16, "17636.5714285714286000"},
      {9.99999999999999999e17L, 0, "999999999999999999"},
      {0.999999999999999999L, 16, "1.0000000000000000"},
  };
  for (const Case& C : Cases)
    EXPECT_EQ(Format("%." + std::to_string(C.Decimals) + "f", {C.Value}), C.Expected)
        << static_cast<double>(C.Value) << " at " << C.Decimals;
}

TEST_F(Numbers, NegativeThatRoundsToZeroHasNoMinus) {
  EXPECT_EQ(Format("%.2f", {-0.001L}), "0.00");
  EXPECT_EQ(Format("%.0n", {-0.4L}), "0");
  EXPECT_EQ(Format("%.2m", {-0.004L}),
            "\xC2\xA5"
            "0.00");
  EXPECT_EQ(Format("%.2f", {-0.0L}), "0.00");
  EXPECT_EQ(Format("%.2f", {-0.005L}), "-0.01");
}

TEST_F(Numbers, GroupingCountsFromTheDecimalSeparator) {
  struct Case {
    Extended Value;
    int Decimals;
    const char* Expected;
  } Cases[] = {
      {0, 0, "0"},
      {999, 0, "999"},
      {1000, 0, "1,000"},
      {-100000, 1, "-100,000.0"},
      {1234567.891L, 2, "1,234,567.89"},
      {999999.995L, 2, "1,000,000.00"},  // the carry opens a new group
  };
  for (const Case& C : Cases)
    EXPECT_EQ(Format("%." + std::to_string(C.Decimals) + "n", {C.Value}), C.Expected);
}

TEST_F(Numbers, CurrencyLayouts) {
  const char* Positive[] = {"C1,234.50", "1,234.50C", "C 1,234.50", "1,234.50 C"};
  const char* Negative[] = {"(C1,234.50)", "-C1,234.50",  "C-1,234.50",   "C1,234.50-",
                            "(1,234.50C)", "-1,234.50C",  "1,234.50-C",   "1,234.50C-",
                            "-1,234.50 C", "-C 1,234.50", "1,234.50 C-",  "C 1,234.50-",
                            "C -1,234.50", "1,234.50- C", "(C 1,234.50)", "(1,234.50 C)"};
  FormatSettings().CurrencyString = "C";
  for (std::uint8_t Layout = 0; Layout < 4; ++Layout) {
    FormatSettings().CurrencyFormat = Layout;
    EXPECT_EQ(Format("%.2m", {1234.5L}), Positive[Layout]) << int(Layout);
  }
  for (std::uint8_t Layout = 0; Layout < 16; ++Layout) {
    FormatSettings().NegCurrFormat = Layout;
    EXPECT_EQ(Format("%.2m", {-1234.5L}), Negative[Layout]) << int(Layout);
  }
  FormatSettings().CurrencyString = "kr.";
  FormatSettings().CurrencyFormat = 3;
  EXPECT_EQ(Format("%12.0m", {5.0L}), "       5 kr.");
}

TEST_F(Numbers, TheLocaleSeparatorsAreUsed) {
  FormatSettings().DecimalSeparator = ',';
  FormatSettings().ThousandSeparator = '.';
  EXPECT_EQ(Format("%.2n", {1234.5L}), "1.234,50");
  EXPECT_EQ(Format("%.2f", {-1234.5L}), "-1234,50");
  EXPECT_EQ(FloatToStr(0.25L), "0,25");
}

// Beyond 18 digits the integer part is written in full, zeros past the 18th digit, and
// reading that text gives the value it shows.
TEST_F(Numbers, HugeMagnitudes) {
  const Extended V = 123456789012345678901234.0L;
  const std::string Text = Format("%.2f", {V});
  EXPECT_EQ(Text, "123456789012345679000000.00");
  EXPECT_EQ(StrToFloat(Text), StrToFloat("1.23456789012345679e23"));
  EXPECT_EQ(Format("%.0n", {1e18L}), "1,000,000,000,000,000,000");

  const std::string Max = Format("%.0f", {std::numeric_limits<Extended>::max()});
  EXPECT_EQ(Max.size(), 4933u);
  EXPECT_EQ(Max.substr(0, 19), "1189731495357231770");
  EXPECT_EQ(Format("%.1f", {std::numeric_limits<Extended>::infinity()}), "INF");
  EXPECT_EQ(Format("%.1f", {-std::numeric_limits<Extended>::infinity()}), "-INF");
  EXPECT_EQ(Format("%.1n", {std::numeric_limits<Extended>::quiet_NaN()}), "NAN");
}

TEST_F(Numbers, FloatToStrGeneralForm) {
  struct Case {
    Extended Value;
    const char* Expected;
  } Cases[] = {
      {0, "0"},
      {-0.5L, "-0.5"},
      {100, "100"},
      {123.456L, "123.456"},
      {1.0L / 3, "0.333333333333333"},
      {2.0L / 3, "0.666666666666667"},
      {999999999999999, "999999999999999"},
      {999999999999999.9L, "1E15"},  // rounds to 15 digits first
      {1e15L, "1E15"},
      {1.5e15L, "1.5E15"},
      {-1e100L, "-1E100"},
      {0.00001L, "0.00001"},
      {0.000012345L, "0.000012345"},
      {0.000001L, "1E-6"},
      {1.25e-7L, "1.25E-7"},
      {std::numeric_limits<Extended>::infinity(), "INF"},
      {std::numeric_limits<Extended>::quiet_NaN(), "NAN"},
  };
  for (const Case& C : Cases) EXPECT_EQ(FloatToStr(C.Value), C.Expected);
}

TEST_F(Numbers, StrToFloatReadsItsForm) {
  struct Case {
    const char* Text;
    Extended Expected;
  } Cases[] = {
      {"0", 0},
      {"1.5", 1.5L},
      {"  -2.5e3 ", -2500},
      {"+.5", 0.5L},
      {"1.", 1},
      {"1E-6", 1e-6L},
      {"0.1", 0.1L},
      {"\t7\n", 7},
      {"000123.4500", 123.45L},
      {"1e+2", 100},
      {"123456789012345678", 123456789012345678.0L},
      {"0.000000000000000000000000000001", 1e-30L},
  };
  for (const Case& C : Cases) EXPECT_EQ(StrToFloat(C.Text), C.Expected) << C.Text;
  EXPECT_TRUE(std::signbit(StrToFloat("-0")));
}

// Beyond 19 digits or 10^27 the C library reads the number; both roads give the nearest value.
TEST_F(Numbers, StrToFloatIsCorrectlyRounded) {
  const char* Texts[] = {"1.2345678901234567890123",
                         "3.141592653589793238462643383279",
                         "9007199254740993",
                         "1e300",
                         "4.9e-4950",
                         "18446744073709551615",
                         "18446744073709551616.5",
                         "0.30000000000000000001",
                         "123456789e-40"};
  for (const char* Text : Texts) EXPECT_EQ(StrToFloat(Text), std::strtold(Text, nullptr)) << Text;
}

TEST_F(Numbers, StrToFloatErrorsNameTheText) {
  const char* Invalid[] = {"",    " ",   ".",     "1.2.3", "3-5",  "abc", "1e",
                           "1e+", "--1", "+-1",   "1,5",   "0x10", "inf", "nan",
                           "1 2", "e5",  "1e5.0", "- 1",   "1-"};
  for (const char* Text : Invalid) {
    Extended Value = 42;
    EXPECT_FALSE(TryStrToFloat(Text, Value)) << Text;
    EXPECT_EQ(Value, 42) << "a failed read leaves the variable alone";
    try {
      StrToFloat(Text);
      ADD_FAILURE() << "no error for '" << Text << "'";
    } catch (const EConvertError& E) {
      EXPECT_EQ(E.Message(), "'" + std::string(Text) + "' is not a valid number");
    }
  }
  EXPECT_THROW(StrToFloat("1e5000"), EConvertError);
  EXPECT_EQ(StrToFloat("1e-99999"), 0);  // underflow is zero, not an error
}

TEST_F(Numbers, StrToFloatUsesTheLocaleDecimalSeparator) {
  FormatSettings().DecimalSeparator = ',';
  EXPECT_EQ(StrToFloat("1234,5"), 1234.5L);
  EXPECT_EQ(StrToFloat("1,23456789012345678901"), std::strtold("1.23456789012345678901", nullptr));
  EXPECT_THROW(StrToFloat("1234.5"), EConvertError);
}

TEST_F(Numbers, StrToInt) {
  struct Case {
    const char* Text;
    Integer Expected;
  } Valid[] = {
      {"0", 0},
      {"42", 42},
      {"  42", 42},
      {"\t+7", 7},
      {"-0", 0},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"007", 7},
  };
  for (const Case& C : Valid) EXPECT_EQ(StrToInt(C.Text), C.Expected) << C.Text;
  const char* Invalid[] = {"", " ", "-", "1.0", "42 ", "- 1", "0x10", "$10", "1e3", "++1", "x"};
  for (const char* Text : Invalid) {
    try {
      StrToInt(Text);
      ADD_FAILURE() << "no error for '" << Text << "'";
    } catch (const EConvertError& E) {
      EXPECT_EQ(E.Message(), "'" + std::string(Text) + "' is not a valid integer");
    }
  }
  for (const char* Text : {"2147483648", "-2147483649", "99999999999999999999999"})
    EXPECT_THROW(StrToInt(Text), EConvertError) << Text;
}

TEST(IntToStr, Decimal) {
  EXPECT_EQ(IntToStr(0), "0");
  EXPECT_EQ(IntToStr(-5), "-5");
  EXPECT_EQ(IntToStr(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
}

TEST(Trim, RemovesControlsAndSpacesOnly) {
  EXPECT_EQ(Trim("\t\n x y \r"), "x y");
  EXPECT_EQ(Trim(" \x01\x1f "), "");
  EXPECT_EQ(Trim("\xC2\xA0"
                 "1\xC2\xA0"),
            "\xC2\xA0"
            "1\xC2\xA0");  // UTF-8 bytes are text
}

TEST(Abort, IsTheSilentException) {
  EXPECT_THROW(Abort(), EAbort);
  try {
    Abort();
  } catch (const Exception& E) {
    EXPECT_STREQ(E.ClassName(), "EAbort");
  }
}

}  // namespace
}  // namespace vcl
