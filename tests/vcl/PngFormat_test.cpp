#include "vcl/PngFormat.h"

#include <gtest/gtest.h>

#include "PngTesting.h"
#include "vcl/Graphics.h"

namespace {

using namespace vcl;
using pngtest::MakePng;
using pngtest::TPng;

// Colours as 0x00BBGGRR, what the decoder returns.
constexpr std::uint32_t Bgr(std::uint32_t Rgb) {
  return ((Rgb >> 16) & 0xFF) | (Rgb & 0xFF00) | ((Rgb & 0xFF) << 16);
}

// A 9 x 9 picture of distinct colours: wide enough for every interlacing pass.
std::vector<std::uint32_t> Pattern() {
  std::vector<std::uint32_t> P;
  for (int Y = 0; Y < 9; ++Y)
    for (int X = 0; X < 9; ++X)
      P.push_back(static_cast<std::uint32_t>((X * 28) << 16 | (Y * 28) << 8 | ((X + Y) * 14)));
  return P;
}

TEST(PngFormat, TrueColourWithEveryFilterAndInterlacing) {
  for (int Filter = 0; Filter <= 4; ++Filter) {
    for (bool Interlaced : {false, true}) {
      TPng P;
      P.Width = P.Height = 9;
      P.Filter = Filter;
      P.Interlaced = Interlaced;
      for (std::uint32_t C : Pattern()) {
        P.Samples.push_back(static_cast<int>(C >> 16));
        P.Samples.push_back(static_cast<int>((C >> 8) & 0xFF));
        P.Samples.push_back(static_cast<int>(C & 0xFF));
      }
      TBmpImage Image = DecodePng(MakePng(P));
      ASSERT_EQ(Image.Width, 9);
      ASSERT_EQ(Image.Height, 9);
      std::vector<std::uint32_t> Expected;
      for (std::uint32_t C : Pattern()) Expected.push_back(Bgr(C));
      EXPECT_EQ(Image.Pixels, Expected) << "filter " << Filter << " interlaced " << Interlaced;
    }
  }
}

TEST(PngFormat, GrayPaletteAndAlpha) {
  struct {
    const char* Name;
    TPng Png;
    std::vector<std::uint32_t> Expected;  // 0xRRGGBB
  } Cases[] = {
      {"gray 1 bit", {3, 1, 1, 0, false, 0, {}, {}, {1, 0, 1}}, {0xFFFFFF, 0x000000, 0xFFFFFF}},
      {"gray 16 bits", {2, 1, 16, 0, false, 1, {}, {}, {0x8000, 0xFFFF}}, {0x808080, 0xFFFFFF}},
      {"palette 4 bits with transparency",
       {3,
        1,
        4,
        3,
        false,
        2,
        {0xFF0000, 0x00FF00, 0x0000FF},
        std::string("\xFF\x00", 2),
        {0, 1, 2}},
       {0xFF0000, 0xFFFFFF, 0x0000FF}},
      {"gray with alpha", {1, 1, 8, 4, false, 0, {}, {}, {0, 0}}, {0xFFFFFF}},
      {"colour with half alpha", {1, 1, 8, 6, false, 3, {}, {}, {255, 0, 0, 128}}, {0xFF7F7F}},
  };
  for (const auto& C : Cases) {
    TBmpImage Image = DecodePng(MakePng(C.Png));
    std::vector<std::uint32_t> Expected;
    for (std::uint32_t RGB : C.Expected) Expected.push_back(Bgr(RGB));
    EXPECT_EQ(Image.Pixels, Expected) << C.Name;
  }
}

TEST(PngFormat, RefusesWhatItCannotRead) {
  TPng Good{2, 1, 8, 3, false, 0, {0xFF0000}, {}, {0, 0}};
  std::string File = MakePng(Good);
  TPng OutOfPalette = Good;
  OutOfPalette.Samples = {0, 5};
  TPng BadDepth = Good;
  BadDepth.ColorType = 2;
  BadDepth.Depth = 4;
  BadDepth.Samples = {0, 0, 0, 0, 0, 0};  // three channels a pixel
  std::string BadFilter = File;
  struct {
    const char* Name;
    std::string Data;
    const char* Message;
  } Cases[] = {
      {"not a PNG", "BM....", "it does not start with the PNG signature"},
      {"cut short", File.substr(0, 12), "the file ends too early"},
      {"chunk past the end", File.substr(0, File.size() - 14), "a chunk runs past the end"},
      {"index outside the palette", MakePng(OutOfPalette), "outside the palette"},
      {"no such depth", MakePng(BadDepth), "colour type 2 with 4 bits is not a PNG format"},
  };
  for (const auto& C : Cases) {
    try {
      DecodePng(C.Data);
      ADD_FAILURE() << C.Name;
    } catch (const EInvalidGraphic& E) {
      EXPECT_NE(E.Message().find(C.Message), std::string::npos) << C.Name << ": " << E.Message();
    }
  }
}

}  // namespace
