#include "vcl/Graphics.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <limits>

#include "BmpTesting.h"
#include "PngTesting.h"
#include "vcl/Buttons.h"
#include "vcl/Forms.h"
#include "vcl/Streaming.h"

namespace {

using namespace vcl;
using bmptest::MakeBmp;

// The 12 x 12 glyph of a date edit: 16 colours, black band on top, silver corner bottom left.
std::string CalendarGlyph() {
  const std::vector<std::uint32_t> Palette16 = {
      0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
      0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
  std::vector<std::vector<std::uint32_t>> Rows(12, std::vector<std::uint32_t>(12, 15));
  Rows[0].assign(12, 0);
  Rows[11][0] = 7;
  return MakeBmp(4, Palette16, Rows);
}

TEST(Graphics, BitmapFromFileAndResource) {
  std::string Path = ::testing::TempDir() + "ctl_glyph.bmp";
  std::ofstream(Path, std::ios::binary) << CalendarGlyph();
  TBitmap Bitmap;
  int Changes = 0;
  Bitmap.SetOnChange([&](TObject*) { ++Changes; });
  Bitmap.LoadFromFile(Path);
  std::remove(Path.c_str());
  EXPECT_EQ(Changes, 1);
  EXPECT_EQ(Bitmap.Width(), 12);
  EXPECT_EQ(Bitmap.Height(), 12);
  EXPECT_EQ(Bitmap.PixelFormat(), pf4bit);
  EXPECT_EQ(Bitmap.Pixels(3, 0), clBlack);
  EXPECT_EQ(Bitmap.Pixels(3, 5), clWhite);
  EXPECT_EQ(Bitmap.TransparentColor(), clSilver);

  static const int Module = 0;  // this test's module handle
  RegisterResource(&Module, "CONTROLICON", CalendarGlyph());
  TBitmap FromResource;
  FromResource.LoadFromResourceName(&Module, "ControlIcon");
  EXPECT_TRUE(FromResource == Bitmap);
  EXPECT_THROW(FromResource.LoadFromResourceName(&Module, "NOSUCH"), EResNotFound);
  EXPECT_THROW(FromResource.LoadFromFile(Path), EFOpenError);
  EXPECT_TRUE(FromResource == Bitmap);  // a failed load changes nothing
  UnregisterResources(&Module);
}

TEST(Graphics, BitmapPixelsAndCopies) {
  TBitmap Bitmap;
  EXPECT_TRUE(Bitmap.Empty());
  EXPECT_EQ(Bitmap.TransparentColor(), clNone);
  Bitmap.SetSize(3, 2);
  Bitmap.SetPixels(0, 1, clRed);
  EXPECT_EQ(Bitmap.TransparentColor(), clRed);
  EXPECT_THROW(Bitmap.Pixels(3, 0), EInvalidGraphic);
  EXPECT_THROW(Bitmap.SetPixels(0, -1, clRed), EInvalidGraphic);
  TBitmap Copy;
  Copy.Assign(Bitmap);
  EXPECT_TRUE(Copy == Bitmap);
  TFont Font;
  EXPECT_THROW(Copy.Assign(Font), EConvertError);
}

std::string Sized(const std::string& File) {
  std::string S;
  bmptest::Put32(S, static_cast<std::uint32_t>(File.size()));
  return S + File;
}

TEST(Graphics, GlyphDataIsWrittenBackByteForByte) {
  // A stored glyph may carry bytes after its file; they are kept too.
  const std::string Data = Sized(CalendarGlyph()) + std::string("\0\0", 2);
  TForm Form(nullptr);
  Form.SetName("F");
  auto* Button = new TSpeedButton(&Form);
  Button->SetName("B");
  Button->SetParent(&Form);
  Button->Glyph()->SetData(Data);
  EXPECT_EQ(Button->Glyph()->TransparentColor(), clSilver);
  const std::string Text = WriteComponentText(Form);
  EXPECT_NE(Text.find("    Glyph.Data = {\n      D6000000424DD6"), std::string::npos) << Text;
  auto Read = ReadComponentText(Text);
  auto* Again = dynamic_cast<TSpeedButton*>(Read->FindComponent("B"));
  ASSERT_NE(Again, nullptr);
  EXPECT_EQ(Again->Glyph()->Data(), Data);
  EXPECT_TRUE(*Again->Glyph() == *Button->Glyph());
  EXPECT_EQ(WriteComponentText(*Read), Text);

  // A changed glyph is stored as a 24-bit file of what it shows now.
  Again->Glyph()->SetPixels(1, 1, clRed);
  TBitmap Changed;
  Changed.SetData(Again->Glyph()->Data());
  EXPECT_TRUE(Changed == *Again->Glyph());
  EXPECT_EQ(Changed.PixelFormat(), pf24bit);
  EXPECT_THROW(Changed.SetData("\x10\0\0\0BM"), EInvalidGraphic);
}

TEST(Graphics, PictureKeepsItsGraphicClassAndBytes) {
  pngtest::TPng P{2, 1, 8, 2, false, 0, {}, {}, {255, 0, 0, 0, 0, 255}};
  const std::string Png = pngtest::MakePng(P);
  const std::string Jpeg = "\xFF\xD8\xFF\xE0 not decoded headless \xFF\xD9";
  struct {
    const char* Name;
    std::string Data;
    int Width;
  } Cases[] = {
      {"bitmap", "\x07TBitmap" + Sized(CalendarGlyph()), 12},
      {"png", "\x09TPngImage" + Png, 2},
      {"jpeg (kept, not shown)", "\x0ATJPEGImage" + Sized(Jpeg), 0},
  };
  for (const auto& C : Cases) {
    TPicture Picture;
    Picture.SetData(C.Data);
    EXPECT_FALSE(Picture.Empty()) << C.Name;
    EXPECT_EQ(Picture.Width(), C.Width) << C.Name;
    EXPECT_EQ(Picture.Data(), C.Data) << C.Name;
    TPicture Copy;
    Copy.Assign(Picture);
    EXPECT_EQ(Copy.Data(), C.Data) << C.Name;
  }
  TPicture Picture;
  Picture.LoadFromData(Png);
  EXPECT_EQ(Picture.GraphicClassName(), "TPngImage");
  EXPECT_EQ(Picture.Bitmap().Pixels(1, 0), clBlue);
  Picture.LoadFromData(CalendarGlyph());
  EXPECT_EQ(Picture.Data(), "\x07TBitmap" + Sized(CalendarGlyph()));
  EXPECT_THROW(Picture.LoadFromData("GIF89a"), EInvalidGraphic);
  EXPECT_THROW(Picture.SetData(std::string("\x20TBitmap")), EInvalidGraphic);
  EXPECT_THROW(Picture.SetData("\x09TPngImage" + Png.substr(0, 20)), EInvalidGraphic);
  EXPECT_EQ(Picture.GraphicClassName(), "TBitmap");  // a failed read changes nothing
}

TEST(Graphics, FontSizeAndHeightAreTheSameMeasure) {
  TFont Font;
  EXPECT_EQ(Font.Height(), -11);
  EXPECT_EQ(Font.Size(), 8);
  int Changes = 0;
  Font.SetOnChange([&](TObject*) { ++Changes; });
  Font.SetSize(12);
  EXPECT_EQ(Font.Height(), -16);
  Font.SetHeight(-16);  // unchanged: no notice
  Font.SetStyle({fsBold, fsItalic});
  EXPECT_EQ(Changes, 2);
  // At the ends of the range: the size of the largest height, the height of the largest size.
  Font.SetHeight(std::numeric_limits<int>::min());
  EXPECT_EQ(Font.Size(), 1610612736);
  Font.SetSize(std::numeric_limits<int>::max());
  EXPECT_EQ(Font.Height(), std::numeric_limits<int>::min());
  Font.SetHeight(-16);
  TFont Other;
  Other.Assign(Font);
  EXPECT_TRUE(Other == Font);
  EXPECT_EQ(Other.Style(), (TFontStyles{fsBold, fsItalic}));
}

TEST(Graphics, NamedValuesInTextForms) {
  struct TCase {
    TPropValue Value;
    const TTypeInfo& Type;
    const char* Text;
  };
  const TCase Cases[] = {
      {ToPropValue(clBtnFace), TypeInfoOf<TColor>(), "clBtnFace"},
      {ToPropValue(clWindowText), TypeInfoOf<TColor>(), "clWindowText"},
      {ToPropValue(RGB(1, 2, 3)), TypeInfoOf<TColor>(), "197121"},
      {ToPropValue(crArrow), TypeInfoOf<TCursor>(), "crArrow"},
      {ToPropValue(crDrag), TypeInfoOf<TCursor>(), "crDrag"},
      {ToPropValue(GB2312_CHARSET), TypeInfoOf<TFontCharset>(), "GB2312_CHARSET"},
  };
  for (const TCase& Case : Cases) EXPECT_EQ(ValueToText(Case.Value, Case.Type), Case.Text);
  EXPECT_EQ(ColorToRGB(clBtnFace), 0xC0C0C0u);
  EXPECT_EQ(ColorToRGB(clWindow), 0xFFFFFFu);
  EXPECT_EQ(ColorToRGB(RGB(1, 2, 3)), 0x030201u);
}

}  // namespace
