#include <gtest/gtest.h>

#include "vcl/SysUtils.h"

namespace vcl {
namespace {

TEST(SysUtilsText, CaseOfAsciiLettersOnly) {
  const struct {
    const char *A, *B;
    bool Same;
  } Cases[] = {
      {"RowId", "rowid", true},        {"", "", true},    {"abc", "abd", false},
      {"abc", "abcd", false},          {"[", "{", false}, {"@", "`", false},
      {"\xC3\x84", "\xC3\xA4", false},  // Ä and ä: not ASCII, compared as they are
  };
  for (const auto& C : Cases) EXPECT_EQ(SameText(C.A, C.B), C.Same) << C.A << " / " << C.B;
  EXPECT_EQ(UpperCase("int8 Ä z"), "INT8 Ä Z");
  EXPECT_EQ(LowerCase("MiXeD [@]"), "mixed [@]");
}

}  // namespace
}  // namespace vcl
