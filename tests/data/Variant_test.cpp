#include "vcl/data/Variant.h"

#include <gtest/gtest.h>

namespace vcl {
namespace {

// Settings are process-wide; a test that changes them gets them back afterwards.
class VariantTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Saved = FormatSettings();
    FormatSettings().DecimalSeparator = '.';
    FormatSettings().DateSeparator = '/';
    FormatSettings().ShortDateFormat = "dd/mm/yyyy";
  }
  void TearDown() override { FormatSettings() = Saved; }
  TFormatSettings Saved;
};

const TDateTime March5 = EncodeDate(2024, 3, 5);

// The strict text conversion: what the duplicate-key check of a dataset compares.
TEST_F(VariantTest, TextOfEachTypeAndNullFails) {
  struct Case {
    Variant Value;
    const char* Text;
  } Cases[] = {
      {Variant(42), "42"},
      {Variant(std::int64_t{-9007199254740993}), "-9007199254740993"},
      {Variant(1.5), "1.5"},
      {Variant(0.1 + 0.2), "0.3"},  // 15 significant digits, as FloatToStr
      {Variant(true), "True"},
      {Variant(false), "False"},
      {Variant("  Ab '; -- "), "  Ab '; -- "},
      {Variant(""), ""},
      {Variant::FromDateTime(March5), "2024-03-05"},
      {Variant::FromDateTime(March5 + 0.5), "2024-03-05 12:00:00"},
  };
  for (const Case& C : Cases) {
    EXPECT_EQ(C.Value.AsString(), C.Text);
    EXPECT_EQ(static_cast<std::string>(C.Value), C.Text);
  }
  EXPECT_THROW(Variant().AsString(), EConvertError);
  EXPECT_THROW(static_cast<std::string>(Null()), EConvertError);
  EXPECT_EQ(VarToStr(Null()), "");
  EXPECT_TRUE(VarIsNull(Variant(nullptr)));
}

TEST_F(VariantTest, EqualityIsTypeAndValue) {
  EXPECT_EQ(Variant(1), Variant(std::int64_t{1}));
  EXPECT_NE(Variant(1), Variant(1.0));
  EXPECT_NE(Variant("1"), Variant(1));
  EXPECT_EQ(Variant(), Null());
  EXPECT_NE(Variant(""), Null());
  EXPECT_NE(Variant::FromDateTime(1), Variant(1.0));
}

TEST_F(VariantTest, NumbersFromOtherTypes) {
  EXPECT_EQ(Variant(" 12 ").AsInteger(), 12);
  EXPECT_EQ(Variant("+7").AsInteger(), 7);
  EXPECT_EQ(Variant(2.0).AsInteger(), 2);
  EXPECT_EQ(Variant(true).AsInteger(), 1);
  EXPECT_DOUBLE_EQ(Variant("2.25").AsFloat(), 2.25);
  EXPECT_DOUBLE_EQ(Variant(3).AsFloat(), 3.0);
  for (const Variant& Bad :
       {Variant("1.5"), Variant("12abc"), Variant(""), Variant(1.5), Variant(1e19), Variant()})
    EXPECT_THROW(Bad.AsInteger(), EConvertError) << VarToStr(Bad);
  EXPECT_THROW(Variant("x").AsFloat(), EConvertError);
  EXPECT_THROW(Variant().AsFloat(), EConvertError);
}

TEST_F(VariantTest, BooleansAndDates) {
  EXPECT_TRUE(Variant("TRUE").AsBoolean());
  EXPECT_FALSE(Variant(" false ").AsBoolean());
  EXPECT_TRUE(Variant(5).AsBoolean());
  EXPECT_THROW(Variant("yes").AsBoolean(), EConvertError);
  EXPECT_THROW(Variant::FromDateTime(1).AsBoolean(), EConvertError);

  EXPECT_EQ(Variant("2024-03-05").AsDateTime(), March5);
  EXPECT_EQ(Variant("05/03/2024").AsDateTime(), March5);  // the locale's short date
  EXPECT_EQ(Variant("2024-03-05 06:00").AsDateTime(), March5 + 0.25);
  EXPECT_THROW(Variant("2024-13-05").AsDateTime(), EConvertError);
  EXPECT_THROW(Variant(true).AsDateTime(), EConvertError);
}

TEST(IsoText, ReadsWhatEnginesWrite) {
  struct Case {
    const char* Text;
    TDateTime Value;
  } Cases[] = {
      {"2024-03-05", March5},
      {"2024-03-05 18:00:00", March5 + 0.75},
      {"2024-03-05T18:00", March5 + 0.75},
      {"2024-03-05 18:00:00.5", March5 + (18 * 3600 + 0.5) / 86400},
      {"2024-03-05 18:00:00.123456+01", March5 + (18 * 3600 + 0.123) / 86400},
      {"2024-03-05 18:00:00Z", March5 + 0.75},
      {"2024-03-05 18:00:00-05:30", March5 + 0.75},
      {"1899-12-29 06:00:00", -1.25},  // before the epoch the time still counts forward
      {"2024-02-29", EncodeDate(2024, 2, 29)},
  };
  for (const Case& C : Cases) {
    TDateTime Value = 0;
    ASSERT_TRUE(TryIsoTextToDateTime(C.Text, Value)) << C.Text;
    EXPECT_NEAR(Value, C.Value, 1e-9) << C.Text;
  }
  for (const char* Bad :
       {"", "2024-3-05", "2023-02-29", "2024-03-05 24:00", "2024-03-05 12", "2024-03-05 12:00:61",
        "2024-03-05x", "05/03/2024", "2024-03-05 12:00:00."}) {
    TDateTime Value = 0;
    EXPECT_FALSE(TryIsoTextToDateTime(Bad, Value)) << Bad;
  }
}

TEST(IsoText, WritesWhatItReads) {
  for (const char* Text : {"2024-03-05 00:00:01", "1899-12-29 06:00:00", "0001-01-01 23:59:59.999",
                           "9999-12-31 12:30:00"}) {
    TDateTime Value = 0;
    ASSERT_TRUE(TryIsoTextToDateTime(Text, Value));
    EXPECT_EQ(IsoDateTimeText(Value), Text);
    EXPECT_EQ(IsoText(Value), Text);
  }
  EXPECT_EQ(IsoText(March5), "2024-03-05");
  EXPECT_EQ(IsoDateTimeText(March5), "2024-03-05 00:00:00");
  EXPECT_EQ(IsoDateText(March5 + 0.9), "2024-03-05");
  // A time that rounds to midnight belongs to the next day.
  EXPECT_EQ(IsoDateTimeText(March5 + 0.9999999999), "2024-03-06 00:00:00");
}

}  // namespace
}  // namespace vcl
