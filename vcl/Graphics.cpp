#include "vcl/Graphics.h"

#include <cmath>
#include <fstream>
#include <iterator>

#include "vcl/BmpFormat.h"

namespace vcl {

// ---- Named values ---------------------------------------------------------------

const TTypeInfo& VclTypeInfo(TColor*) {
  static const TTypeInfo Info = MakeIntegerTypeInfo(
      "TColor", std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(),
      {{"clBlack", clBlack},
       {"clMaroon", clMaroon},
       {"clGreen", clGreen},
       {"clOlive", clOlive},
       {"clNavy", clNavy},
       {"clPurple", clPurple},
       {"clTeal", clTeal},
       {"clGray", clGray},
       {"clSilver", clSilver},
       {"clRed", clRed},
       {"clLime", clLime},
       {"clYellow", clYellow},
       {"clBlue", clBlue},
       {"clFuchsia", clFuchsia},
       {"clAqua", clAqua},
       {"clWhite", clWhite},
       {"clNone", clNone},
       {"clDefault", clDefault},
       {"clScrollBar", clScrollBar},
       {"clBackground", clBackground},
       {"clActiveCaption", clActiveCaption},
       {"clInactiveCaption", clInactiveCaption},
       {"clMenu", clMenu},
       {"clWindow", clWindow},
       {"clWindowFrame", clWindowFrame},
       {"clMenuText", clMenuText},
       {"clWindowText", clWindowText},
       {"clCaptionText", clCaptionText},
       {"clActiveBorder", clActiveBorder},
       {"clInactiveBorder", clInactiveBorder},
       {"clAppWorkSpace", clAppWorkSpace},
       {"clHighlight", clHighlight},
       {"clHighlightText", clHighlightText},
       {"clBtnFace", clBtnFace},
       {"clBtnShadow", clBtnShadow},
       {"clGrayText", clGrayText},
       {"clBtnText", clBtnText},
       {"clInactiveCaptionText", clInactiveCaptionText},
       {"clBtnHighlight", clBtnHighlight},
       {"cl3DDkShadow", cl3DDkShadow},
       {"cl3DLight", cl3DLight},
       {"clInfoText", clInfoText},
       {"clInfoBk", clInfoBk}});
  return Info;
}

const TTypeInfo& VclTypeInfo(TCursor*) {
  static const TTypeInfo Info = MakeIntegerTypeInfo(
      "TCursor", std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max(),
      {{"crDefault", crDefault},     {"crNone", crNone},           {"crArrow", crArrow},
       {"crCross", crCross},         {"crIBeam", crIBeam},         {"crSizeNESW", crSizeNESW},
       {"crSizeNS", crSizeNS},       {"crSizeNWSE", crSizeNWSE},   {"crSizeWE", crSizeWE},
       {"crUpArrow", crUpArrow},     {"crHourGlass", crHourGlass}, {"crDrag", crDrag},
       {"crNoDrop", crNoDrop},       {"crHSplit", crHSplit},       {"crVSplit", crVSplit},
       {"crMultiDrag", crMultiDrag}, {"crSQLWait", crSQLWait},     {"crNo", crNo},
       {"crAppStart", crAppStart},   {"crHelp", crHelp},           {"crHandPoint", crHandPoint},
       {"crSizeAll", crSizeAll}});
  return Info;
}

const TTypeInfo& VclTypeInfo(TFontCharset*) {
  static const TTypeInfo Info = MakeIntegerTypeInfo("TFontCharset", 0, 255,
                                                    {{"ANSI_CHARSET", ANSI_CHARSET},
                                                     {"DEFAULT_CHARSET", DEFAULT_CHARSET},
                                                     {"SYMBOL_CHARSET", SYMBOL_CHARSET},
                                                     {"MAC_CHARSET", MAC_CHARSET},
                                                     {"SHIFTJIS_CHARSET", SHIFTJIS_CHARSET},
                                                     {"HANGEUL_CHARSET", HANGEUL_CHARSET},
                                                     {"JOHAB_CHARSET", JOHAB_CHARSET},
                                                     {"GB2312_CHARSET", GB2312_CHARSET},
                                                     {"CHINESEBIG5_CHARSET", CHINESEBIG5_CHARSET},
                                                     {"GREEK_CHARSET", GREEK_CHARSET},
                                                     {"TURKISH_CHARSET", TURKISH_CHARSET},
                                                     {"VIETNAMESE_CHARSET", VIETNAMESE_CHARSET},
                                                     {"HEBREW_CHARSET", HEBREW_CHARSET},
                                                     {"ARABIC_CHARSET", ARABIC_CHARSET},
                                                     {"BALTIC_CHARSET", BALTIC_CHARSET},
                                                     {"RUSSIAN_CHARSET", RUSSIAN_CHARSET},
                                                     {"THAI_CHARSET", THAI_CHARSET},
                                                     {"EASTEUROPE_CHARSET", EASTEUROPE_CHARSET},
                                                     {"OEM_CHARSET", OEM_CHARSET}});
  return Info;
}

std::uint32_t ColorToRGB(TColor Color) {
  auto Value = static_cast<std::uint32_t>(Color);
  if ((Value & 0x80000000u) == 0) return Value & 0xFFFFFFu;
  // The classic desktop scheme, indexed like the system colours.
  static const std::uint32_t Scheme[] = {
      0xC0C0C0, 0x808000, 0x800000, 0x808080, 0xC0C0C0, 0xFFFFFF, 0x000000, 0x000000, 0x000000,
      0xFFFFFF, 0xC0C0C0, 0xC0C0C0, 0x808080, 0x800000, 0xFFFFFF, 0xC0C0C0, 0x808080, 0x808080,
      0x000000, 0xC0C0C0, 0xFFFFFF, 0x000000, 0xDFDFDF, 0x000000, 0xE1FFFF};
  std::uint32_t Index = Value & 0xFFu;
  return Index < std::size(Scheme) ? Scheme[Index] : 0;
}

// ---- TFont ----------------------------------------------------------------------

// Size is Height in points; a text form stores Height only.
VCL_REGISTER_CLASS(TFont, [](auto& C) {
  C.Property("Charset", &TFont::Charset, &TFont::SetCharset);
  C.Property("Color", &TFont::Color, &TFont::SetColor);
  C.Property("Height", &TFont::Height, &TFont::SetHeight);
  C.Property("Name", &TFont::Name, &TFont::SetName);
  C.Property("Pitch", &TFont::Pitch, &TFont::SetPitch).Default(fpDefault);
  C.Property("Size", &TFont::Size, &TFont::SetSize).Stored(false);
  C.Property("Style", &TFont::Style, &TFont::SetStyle);
})

void TFont::Changed() { FOnChange(this); }

void TFont::SetCharset(TFontCharset Value) {
  if (Value == FCharset) return;
  FCharset = Value;
  Changed();
}

void TFont::SetColor(TColor Value) {
  if (Value == FColor) return;
  FColor = Value;
  Changed();
}

void TFont::SetHeight(int Value) {
  if (Value == FHeight) return;
  FHeight = Value;
  Changed();
}

void TFont::SetName(const std::string& Value) {
  if (Value == FName || Value.empty()) return;
  FName = Value;
  Changed();
}

void TFont::SetPitch(TFontPitch Value) {
  if (Value == FPitch) return;
  FPitch = Value;
  Changed();
}

int TFont::Size() const {
  return static_cast<int>(std::lround(-FHeight * 72.0 / ScreenPixelsPerInch));
}

void TFont::SetSize(int Value) {
  SetHeight(
      -static_cast<int>(std::lround(Value * static_cast<double>(ScreenPixelsPerInch) / 72.0)));
}

void TFont::SetStyle(TFontStyles Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  Changed();
}

bool operator==(const TFont& A, const TFont& B) {
  return A.FCharset == B.FCharset && A.FColor == B.FColor && A.FHeight == B.FHeight &&
         A.FName == B.FName && A.FPitch == B.FPitch && A.FStyle == B.FStyle;
}

void TFont::Assign(const TPersistent& Source) {
  const auto* Other = dynamic_cast<const TFont*>(&Source);
  if (!Other) return TPersistent::Assign(Source);
  if (*Other == *this) return;
  FCharset = Other->FCharset;
  FColor = Other->FColor;
  FHeight = Other->FHeight;
  FName = Other->FName;
  FPitch = Other->FPitch;
  FStyle = Other->FStyle;
  Changed();
}

// ---- TBitmap --------------------------------------------------------------------

// A glyph has nothing a text form could store.
VCL_REGISTER_CLASS(TBitmap)

void TBitmap::Changed() { FOnChange(this); }

void TBitmap::SetSize(int AWidth, int AHeight) {
  if (AWidth < 0 || AHeight < 0) throw EInvalidGraphic("A bitmap cannot have a negative size");
  FWidth = AWidth;
  FHeight = AHeight;
  FPixelFormat = pf24bit;
  FPixels.assign(static_cast<size_t>(AWidth) * static_cast<size_t>(AHeight), clWhite);
  Changed();
}

TColor TBitmap::Pixels(int X, int Y) const {
  if (X < 0 || Y < 0 || X >= FWidth || Y >= FHeight)
    throw EInvalidGraphic("Pixel (" + std::to_string(X) + ", " + std::to_string(Y) +
                          ") lies outside the " + std::to_string(FWidth) + " x " +
                          std::to_string(FHeight) + " bitmap");
  return FPixels[static_cast<size_t>(Y) * static_cast<size_t>(FWidth) + static_cast<size_t>(X)];
}

void TBitmap::SetPixels(int X, int Y, TColor Value) {
  Pixels(X, Y);  // checks the position
  FPixels[static_cast<size_t>(Y) * static_cast<size_t>(FWidth) + static_cast<size_t>(X)] = Value;
  Changed();
}

TColor TBitmap::TransparentColor() const { return Empty() ? clNone : Pixels(0, FHeight - 1); }

void TBitmap::LoadFromData(std::string_view Data) {
  TBmpImage Image = DecodeBmp(Data);
  FWidth = Image.Width;
  FHeight = Image.Height;
  switch (Image.BitCount) {
    case 1: FPixelFormat = pf1bit; break;
    case 4: FPixelFormat = pf4bit; break;
    case 8: FPixelFormat = pf8bit; break;
    case 32: FPixelFormat = pf32bit; break;
    default: FPixelFormat = pf24bit; break;
  }
  FPixels.clear();
  FPixels.reserve(Image.Pixels.size());
  for (std::uint32_t P : Image.Pixels) FPixels.push_back(static_cast<TColor>(P));
  Changed();
}

void TBitmap::LoadFromFile(const std::string& FileName) {
  std::ifstream In(FileName, std::ios::binary);
  if (!In) throw EFOpenError("Cannot open file \"" + FileName + "\"");
  std::string Data((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
  try {
    LoadFromData(Data);
  } catch (const EInvalidGraphic& E) {
    throw EInvalidGraphic(FileName + ": " + E.Message());
  }
}

void TBitmap::LoadFromResourceName(HINSTANCE Instance, const std::string& Name) {
  const std::string& Data = ResourceData(Instance, Name);
  try {
    LoadFromData(Data);
  } catch (const EInvalidGraphic& E) {
    throw EInvalidGraphic("Resource " + Name + ": " + E.Message());
  }
}

bool operator==(const TBitmap& A, const TBitmap& B) {
  return A.FWidth == B.FWidth && A.FHeight == B.FHeight && A.FPixels == B.FPixels;
}

void TBitmap::Assign(const TPersistent& Source) {
  const auto* Other = dynamic_cast<const TBitmap*>(&Source);
  if (!Other) return TPersistent::Assign(Source);
  if (Other == this) return;
  FWidth = Other->FWidth;
  FHeight = Other->FHeight;
  FPixelFormat = Other->FPixelFormat;
  FPixels = Other->FPixels;
  Changed();
}

}  // namespace vcl
