#include "vcl/BmpFormat.h"

#include <gtest/gtest.h>

#include "BmpTesting.h"
#include "vcl/Graphics.h"

namespace {

using bmptest::MakeBmp;
using vcl::DecodeBmp;

// Palette entries are 0xRRGGBB; decoded colours are 0xBBGGRR.
TEST(BmpFormat, DecodesEachDepthWithRowPaddingAndBottomUpRows) {
  const std::vector<std::uint32_t> Palette16 = {
      0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
      0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
  struct TCase {
    int BitCount;
    std::vector<std::uint32_t> Palette;
    std::vector<std::vector<std::uint32_t>> Rows;
    std::vector<std::uint32_t> Expected;  // top row first
  };
  const TCase Cases[] = {
      {1, {0x000000, 0xFFFFFF}, {{1, 0, 1}, {0, 1, 0}}, {0xFFFFFF, 0, 0xFFFFFF, 0, 0xFFFFFF, 0}},
      {4,
       Palette16,
       {{9, 15, 0}, {7, 12, 1}},
       {0x0000FF, 0xFFFFFF, 0x000000, 0xC0C0C0, 0xFF0000, 0x000080}},
      {8,
       {0x102030, 0x405060, 0x708090},
       {{2, 1, 0}, {0, 0, 2}},
       {0x908070, 0x605040, 0x302010, 0x302010, 0x302010, 0x908070}},
      {24,
       {},
       {{0xFF0000, 0x00FF00, 0x0000FF}, {0x123456, 0xFFFFFF, 0x000000}},
       {0x0000FF, 0x00FF00, 0xFF0000, 0x563412, 0xFFFFFF, 0x000000}},
  };
  for (const TCase& Case : Cases) {
    vcl::TBmpImage Image = DecodeBmp(MakeBmp(Case.BitCount, Case.Palette, Case.Rows));
    EXPECT_EQ(Image.Width, 3) << Case.BitCount;
    EXPECT_EQ(Image.Height, 2) << Case.BitCount;
    EXPECT_EQ(Image.BitCount, Case.BitCount);
    EXPECT_EQ(Image.Pixels, Case.Expected) << Case.BitCount << " bits";
    vcl::TBmpImage TopDown = DecodeBmp(MakeBmp(Case.BitCount, Case.Palette, Case.Rows, true));
    EXPECT_EQ(TopDown.Pixels, Case.Expected) << Case.BitCount << " bits, top-down";
  }
}

TEST(BmpFormat, RefusesWhatItCannotRead) {
  std::string Good = MakeBmp(4, {0x000000, 0xFFFFFF}, {{0, 1}, {1, 0}});
  auto With = [&](size_t At, std::string Bytes) {
    std::string S = Good;
    S.replace(At, Bytes.size(), Bytes);
    return S;
  };
  struct TCase {
    const char* What;
    std::string Data;
    const char* Message;
  };
  const TCase Cases[] = {
      {"empty", "", "does not start with BM"},
      {"another format", "GIF89a", "does not start with BM"},
      {"cut in the header", Good.substr(0, 20), "ends too early"},
      {"cut in the pixels", Good.substr(0, Good.size() - 1), "ends too early"},
      {"run-length compressed", With(30, std::string("\x02\0\0\0", 4)), "compressed"},
      {"16 bits", With(28, std::string("\x10\0", 2)), "16 bits per pixel"},
      {"no width", With(18, std::string(4, '\0')), "empty"},
      {"huge", With(18, std::string("\xFF\xFF\0\0\xFF\xFF\0\0", 8)), "too large"},
      {"odd header", With(14, std::string("\x20\0\0\0", 4)), "header size 32"},
      {"index beyond the palette", MakeBmp(4, {0x000000, 0xFFFFFF}, {{0, 5}}), "colour 5"},
  };
  for (const TCase& Case : Cases) {
    try {
      DecodeBmp(Case.Data);
      ADD_FAILURE() << Case.What << ": no error";
    } catch (const vcl::EInvalidGraphic& E) {
      EXPECT_NE(E.Message().find(Case.Message), std::string::npos)
          << Case.What << ": " << E.Message();
    }
  }
}

}  // namespace
