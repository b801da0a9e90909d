#include "vcl/Utf8.h"

#include <gtest/gtest.h>

namespace {

using namespace vcl;

TEST(Utf8, CodePointsGoOutAndComeBack) {
  for (std::uint32_t Code : {0x41u, 0x7Fu, 0x80u, 0x7FFu, 0x800u, 0xFFFFu, 0x10000u, 0x10FFFFu}) {
    std::string S;
    AppendUtf8(S, Code);
    size_t Pos = 0;
    std::uint32_t Read = 0;
    EXPECT_TRUE(NextUtf8(S, Pos, Read)) << Code;
    EXPECT_EQ(Read, Code);
    EXPECT_EQ(Pos, S.size());
  }
}

TEST(Utf8, IllFormedSequencesAreRefusedInPlace) {
  for (const char* S : {"\x80", "\xC0\x80", "\xC3", "\xE2\x82", "\xED\xA0\x80", "\xF4\x90\x80\x80",
                        "\xE0\x80\x80", "\xC3\x28"}) {
    size_t Pos = 0;
    std::uint32_t Code = 7;
    EXPECT_FALSE(NextUtf8(S, Pos, Code)) << S;
    EXPECT_EQ(Pos, 0u);
    EXPECT_EQ(Code, 7u);
  }
}

}  // namespace
