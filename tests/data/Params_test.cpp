#include "vcl/data/Params.h"

#include <gtest/gtest.h>

#include <cstdint>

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
    TParam P("amount");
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

}  // namespace
}  // namespace vcl
