#include "vcl/data/Params.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "vcl/Streaming.h"
#include "vcl/data/DBTables.h"

namespace vcl {
namespace {

// A 32-bit reader never hands back a wrapped-around number for a value it cannot hold.
TEST(Param, AsIntegerRefusesWhatDoesNotFitIn32Bits) {
  struct Case {
    std::int64_t Value;
    bool Fits;
  };
  for (const Case& C :
       {Case{2147483647, true}, Case{-2147483648LL, true}, Case{2147483648LL, false},
        Case{5000000000LL, false}, Case{-2147483649LL, false}}) {
    TParams Params;
    TParam& P = Params.CreateParam(ftUnknown, "amount", ptInput);
    P.SetAsLargeInt(C.Value);
    EXPECT_EQ(P.AsLargeInt(), C.Value);
    if (C.Fits) {
      EXPECT_EQ(P.AsInteger(), C.Value);
      continue;
    }
    try {
      const Integer Read = P.AsInteger();
      ADD_FAILURE() << C.Value << " read as " << Read;
    } catch (const EConvertError& E) {
      EXPECT_NE(E.Message().find("'amount'"), std::string::npos) << E.Message();
      EXPECT_NE(E.Message().find("AsLargeInt"), std::string::npos) << E.Message();
    }
  }
}

// A value travels as its parameter's kind, whatever type it was given in; without a kind
// it travels as itself.
TEST(Param, DbValueIsOfTheParametersKind) {
  const TDateTime March5 = EncodeDate(2024, 3, 5);
  struct Case {
    TFieldType Kind;
    Variant Value;
    TDbValue Bound;
  };
  for (const Case& C : {
           Case{ftInteger, Variant("42"), TDbValue(42)},
           Case{ftLargeint, Variant(3.0), TDbValue(3)},
           Case{ftFloat, Variant(3), TDbValue(3.0)},
           Case{ftString, Variant(7), TDbValue("7")},
           Case{ftBoolean, Variant("true"), TDbValue(true)},
           Case{ftDate, Variant("2024-03-05"), TDbValue("2024-03-05")},
           Case{ftDateTime, Variant::FromDateTime(March5), TDbValue("2024-03-05 00:00:00")},
           Case{ftUnknown, Variant(5), TDbValue(5)},
           Case{ftInteger, Variant(), TDbValue()},
       }) {
    TParams Params;
    TParam& P = Params.CreateParam(C.Kind, "p", ptInput);
    P.SetValue(C.Value);
    EXPECT_EQ(P.DbValue(), C.Bound) << VarToStr(C.Value);
  }
  TParams Params;
  TParam& Bad = Params.CreateParam(ftInteger, "qty", ptInput);
  Bad.SetValue(Variant("many"));
  try {
    (void)Bad.DbValue();
    ADD_FAILURE() << "bound text that is no number";
  } catch (const EConvertError& E) {
    EXPECT_NE(E.Message().find("'qty'"), std::string::npos) << E.Message();
  }
}

// Each kind's value as a form stores it is read as that kind and written back as it was.
TEST(Params, StoredValuesRoundTripInTheirKinds) {
  struct Case {
    const char* DataType;
    const char* Value;  // as written; nullptr: none
    Variant Read;
  };
  for (const Case& C : {
           Case{"ftInteger", "-2147483648", Variant(-2147483648LL)},
           Case{"ftLargeint", "9000000000", Variant(9000000000LL)},
           Case{"ftFloat", "-0.250000000000000000", Variant(-0.25)},
           Case{"ftString", "'it'#39's'", Variant("it's")},
           Case{"ftBoolean", "True", Variant(true)},
           Case{"ftDate", "45356d", Variant::FromDateTime(EncodeDate(2024, 3, 5))},
           Case{"ftDateTime", "45356.5d", Variant::FromDateTime(EncodeDate(2024, 3, 5) + 0.5)},
           Case{"ftString", nullptr, Variant()},
       }) {
    SCOPED_TRACE(C.DataType);
    const std::string Text = std::string("object qItems: TQuery\n") +
                             "  ParamData = <\n"
                             "    item\n"
                             "      DataType = " +
                             C.DataType +
                             "\n"
                             "      Name = 'p'\n"
                             "      ParamType = ptInput\n" +
                             (C.Value ? std::string("      Value = ") + C.Value + "\n" : "") +
                             "    end>\n"
                             "end\n";
    std::unique_ptr<TComponent> Loaded = ReadComponentText(Text);
    auto& Q = dynamic_cast<TQuery&>(*Loaded);
    ASSERT_EQ(Q.ParamCount(), 1);
    EXPECT_EQ(Q.Params()[0].Value(), C.Read);
    EXPECT_EQ(WriteComponentText(Q), Text);
  }
  // A value that is not of the parameter's kind is an error of the form.
  EXPECT_THROW(ReadComponentText("object qItems: TQuery\n"
                                 "  ParamData = <\n"
                                 "    item\n"
                                 "      DataType = ftInteger\n"
                                 "      Value = 'ten'\n"
                                 "    end>\n"
                                 "end\n"),
               EReadError);
}

// A query stored with empty Constraints and ParamData (a designer that writes every
// collection) is written back with them.
TEST(Params, EmptyParamDataAndConstraintsWriteBackAsStored) {
  const std::string Text =
      "object qItems: TQuery\n"
      "  Constraints = <>\n"
      "  ParamData = <>\n"
      "end\n";
  std::unique_ptr<TComponent> Loaded = ReadComponentText(Text);
  EXPECT_EQ(dynamic_cast<TQuery&>(*Loaded).ParamCount(), 0);
  EXPECT_EQ(WriteComponentText(*Loaded), Text);
}

// New names keep the parameters of the names that stay, values and kinds with them.
TEST(Params, SetNamesKeepsWhatStays) {
  TParams Params;
  Params.SetNames({"a", "b", "c"});
  Params.ParamByName("b").SetAsInteger(2);
  Params.ParamByName("c").SetAsString("x");
  Params.SetNames({"C", "d", "b"});
  ASSERT_EQ(Params.Count(), 3);
  EXPECT_EQ(Params[0].Name() + Params[1].Name() + Params[2].Name(), "cdb");
  EXPECT_EQ(Params[0].AsString(), "x");
  EXPECT_TRUE(Params[1].IsNull());
  EXPECT_EQ(Params[2].DataType(), ftInteger);
  EXPECT_EQ(Params[2].AsInteger(), 2);
  EXPECT_THROW(Params.ParamByName("a"), EDatabaseError);
}

}  // namespace
}  // namespace vcl
