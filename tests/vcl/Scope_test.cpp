#include "vcl/Scope.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace vcl {
namespace {

enum TWayOut { woEnd, woReturn, woThrow };

TEST(Scope, EveryWayOutPutsTheStateBack) {
  for (TWayOut Way : {woEnd, woReturn, woThrow}) {
    bool Flag = false;
    bool SeenInside = false;
    int Runs = 0;
    auto Leave = [&] {
      TRestore Set(Flag, true);
      TScopeExit Count([&] { ++Runs; });
      SeenInside = Flag;
      if (Way == woReturn) return;
      if (Way == woThrow) throw std::runtime_error("out");
    };
    if (Way == woThrow)
      EXPECT_THROW(Leave(), std::runtime_error);
    else
      Leave();
    EXPECT_TRUE(SeenInside) << Way;
    EXPECT_FALSE(Flag) << Way;
    EXPECT_EQ(Runs, 1) << Way;
  }
}

TEST(Scope, RestoreKeepsTheValueOfEntryWhateverHappensInside) {
  std::string Text = "kept";
  {
    TRestore Keep(Text);
    Text = "changed";
  }
  EXPECT_EQ(Text, "kept");
  bool Flag = true;  // nested guards give each level its own value back
  {
    TRestore Outer(Flag, false);
    { TRestore Inner(Flag, true); }
    EXPECT_FALSE(Flag);
  }
  EXPECT_TRUE(Flag);
}

// What the exit code throws reaches the caller, unless another error is already leaving the
// scope: that first error is the one that goes on.
TEST(Scope, TheFirstErrorGoesOn) {
  auto Failing = [] { throw std::logic_error("cleanup"); };
  EXPECT_THROW({ TScopeExit Exit(Failing); }, std::logic_error);
  EXPECT_THROW(
      {
        TScopeExit Exit(Failing);
        throw std::runtime_error("first");
      },
      std::runtime_error);
}

}  // namespace
}  // namespace vcl
