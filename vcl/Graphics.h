// Colours, cursors, fonts and bitmaps: the drawing attributes the controls publish and the
// glyphs they show. A colour is 0x00BBGGRR or a system colour (0x80000000 | COLOR_ index)
// that the window system resolves.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/BmpFormat.h"
#include "vcl/Classes.h"
#include "vcl/Resources.h"
#include "vcl/TypInfo.h"

namespace vcl {

// ---- Colours --------------------------------------------------------------------

enum TColor : std::int32_t {};

constexpr TColor SystemColor(int Index) {
  return static_cast<TColor>(static_cast<std::int32_t>(0x80000000u | static_cast<unsigned>(Index)));
}

constexpr TColor clBlack = TColor(0x000000);
constexpr TColor clMaroon = TColor(0x000080);
constexpr TColor clGreen = TColor(0x008000);
constexpr TColor clOlive = TColor(0x008080);
constexpr TColor clNavy = TColor(0x800000);
constexpr TColor clPurple = TColor(0x800080);
constexpr TColor clTeal = TColor(0x808000);
constexpr TColor clGray = TColor(0x808080);
constexpr TColor clSilver = TColor(0xC0C0C0);
constexpr TColor clRed = TColor(0x0000FF);
constexpr TColor clLime = TColor(0x00FF00);
constexpr TColor clYellow = TColor(0x00FFFF);
constexpr TColor clBlue = TColor(0xFF0000);
constexpr TColor clFuchsia = TColor(0xFF00FF);
constexpr TColor clAqua = TColor(0xFFFF00);
constexpr TColor clWhite = TColor(0xFFFFFF);
constexpr TColor clNone = TColor(0x1FFFFFFF);
constexpr TColor clDefault = TColor(0x20000000);

constexpr TColor clScrollBar = SystemColor(0);
constexpr TColor clBackground = SystemColor(1);
constexpr TColor clActiveCaption = SystemColor(2);
constexpr TColor clInactiveCaption = SystemColor(3);
constexpr TColor clMenu = SystemColor(4);
constexpr TColor clWindow = SystemColor(5);
constexpr TColor clWindowFrame = SystemColor(6);
constexpr TColor clMenuText = SystemColor(7);
constexpr TColor clWindowText = SystemColor(8);
constexpr TColor clCaptionText = SystemColor(9);
constexpr TColor clActiveBorder = SystemColor(10);
constexpr TColor clInactiveBorder = SystemColor(11);
constexpr TColor clAppWorkSpace = SystemColor(12);
constexpr TColor clHighlight = SystemColor(13);
constexpr TColor clHighlightText = SystemColor(14);
constexpr TColor clBtnFace = SystemColor(15);
constexpr TColor clBtnShadow = SystemColor(16);
constexpr TColor clGrayText = SystemColor(17);
constexpr TColor clBtnText = SystemColor(18);
constexpr TColor clInactiveCaptionText = SystemColor(19);
constexpr TColor clBtnHighlight = SystemColor(20);
constexpr TColor cl3DDkShadow = SystemColor(21);
constexpr TColor cl3DLight = SystemColor(22);
constexpr TColor clInfoText = SystemColor(23);
constexpr TColor clInfoBk = SystemColor(24);

const TTypeInfo& VclTypeInfo(TColor*);  // named colours: clBtnFace, clWindowText, ...

// The RGB value of a colour; system colours get the classic desktop scheme.
std::uint32_t ColorToRGB(TColor Color);
inline TColor RGB(std::uint8_t R, std::uint8_t G, std::uint8_t B) {
  return static_cast<TColor>(R | (G << 8) | (B << 16));
}

// ---- Cursors --------------------------------------------------------------------

enum TCursor : std::int16_t {};

constexpr TCursor crDefault = TCursor(0);
constexpr TCursor crNone = TCursor(-1);
constexpr TCursor crArrow = TCursor(-2);
constexpr TCursor crCross = TCursor(-3);
constexpr TCursor crIBeam = TCursor(-4);
constexpr TCursor crSizeNESW = TCursor(-6);
constexpr TCursor crSizeNS = TCursor(-7);
constexpr TCursor crSizeNWSE = TCursor(-8);
constexpr TCursor crSizeWE = TCursor(-9);
constexpr TCursor crUpArrow = TCursor(-10);
constexpr TCursor crHourGlass = TCursor(-11);
constexpr TCursor crDrag = TCursor(-12);
constexpr TCursor crNoDrop = TCursor(-13);
constexpr TCursor crHSplit = TCursor(-14);
constexpr TCursor crVSplit = TCursor(-15);
constexpr TCursor crMultiDrag = TCursor(-16);
constexpr TCursor crSQLWait = TCursor(-17);
constexpr TCursor crNo = TCursor(-18);
constexpr TCursor crAppStart = TCursor(-19);
constexpr TCursor crHelp = TCursor(-20);
constexpr TCursor crHandPoint = TCursor(-21);
constexpr TCursor crSizeAll = TCursor(-22);

const TTypeInfo& VclTypeInfo(TCursor*);

// ---- Fonts ----------------------------------------------------------------------

enum TFontCharset : std::uint8_t {};

constexpr TFontCharset ANSI_CHARSET = TFontCharset(0);
constexpr TFontCharset DEFAULT_CHARSET = TFontCharset(1);
constexpr TFontCharset SYMBOL_CHARSET = TFontCharset(2);
constexpr TFontCharset MAC_CHARSET = TFontCharset(77);
constexpr TFontCharset SHIFTJIS_CHARSET = TFontCharset(128);
constexpr TFontCharset HANGEUL_CHARSET = TFontCharset(129);
constexpr TFontCharset JOHAB_CHARSET = TFontCharset(130);
constexpr TFontCharset GB2312_CHARSET = TFontCharset(134);
constexpr TFontCharset CHINESEBIG5_CHARSET = TFontCharset(136);
constexpr TFontCharset GREEK_CHARSET = TFontCharset(161);
constexpr TFontCharset TURKISH_CHARSET = TFontCharset(162);
constexpr TFontCharset VIETNAMESE_CHARSET = TFontCharset(163);
constexpr TFontCharset HEBREW_CHARSET = TFontCharset(177);
constexpr TFontCharset ARABIC_CHARSET = TFontCharset(178);
constexpr TFontCharset BALTIC_CHARSET = TFontCharset(186);
constexpr TFontCharset RUSSIAN_CHARSET = TFontCharset(204);
constexpr TFontCharset THAI_CHARSET = TFontCharset(222);
constexpr TFontCharset EASTEUROPE_CHARSET = TFontCharset(238);
constexpr TFontCharset OEM_CHARSET = TFontCharset(255);

const TTypeInfo& VclTypeInfo(TFontCharset*);

enum TFontStyle : std::uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
VCL_ENUM(TFontStyle, fsBold, fsItalic, fsUnderline, fsStrikeOut)
using TFontStyles = TSet<TFontStyle>;

enum TFontPitch : std::uint8_t { fpDefault, fpVariable, fpFixed };
VCL_ENUM(TFontPitch, fpDefault, fpVariable, fpFixed)

// The screen resolution fonts are measured at: Size (points) = -Height * 72 / 96.
constexpr int ScreenPixelsPerInch = 96;

// A control's font. Height is in pixels (negative: the character height without the
// internal leading, as a text form stores it); Size is the same in points. Every change
// fires OnChange, through which the owning control mirrors it.
class TFont : public TPersistent {
  VCL_CLASS(TFont, TPersistent)

 public:
  TFont() = default;

  TFontCharset Charset() const { return FCharset; }
  void SetCharset(TFontCharset Value);
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  int Height() const { return FHeight; }
  void SetHeight(int Value);
  const std::string& Name() const { return FName; }
  void SetName(const std::string& Value);
  TFontPitch Pitch() const { return FPitch; }
  void SetPitch(TFontPitch Value);
  int Size() const;
  void SetSize(int Value);
  TFontStyles Style() const { return FStyle; }
  void SetStyle(TFontStyles Value);

  void Assign(const TPersistent& Source) override;
  friend bool operator==(const TFont& A, const TFont& B);

  VCL_EVENT(TNotifyEvent, OnChange)

 private:
  void Changed();

  TFontCharset FCharset = DEFAULT_CHARSET;
  TColor FColor = clWindowText;
  int FHeight = -11;
  std::string FName = "MS Sans Serif";
  TFontPitch FPitch = fpDefault;
  TFontStyles FStyle;
  TNotifyEvent FOnChange;
};

// ---- Bitmaps --------------------------------------------------------------------

enum TPixelFormat : std::uint8_t {
  pfDevice,
  pf1bit,
  pf4bit,
  pf8bit,
  pf15bit,
  pf16bit,
  pf24bit,
  pf32bit
};
VCL_ENUM(TPixelFormat, pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit)

// A picture held as colours, read from a Windows BMP file (1, 4, 8 or 24 bits per pixel,
// uncompressed), from any picture file the window system reads (PNG everywhere), or from a
// named resource of a module. Rows count from the top. A text form stores it as the binary
// property Data (the file's size in four bytes, then the file); what was read is written
// back byte for byte until the picture is changed.
class TBitmap : public TPersistent {
  VCL_CLASS(TBitmap, TPersistent)

 public:
  TBitmap() = default;

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  bool Empty() const { return FWidth == 0 || FHeight == 0; }
  // The bit depth of the file it was read from; pf24bit for one made in code.
  TPixelFormat PixelFormat() const { return FPixelFormat; }
  // A blank (white) picture of that size.
  void SetSize(int AWidth, int AHeight);
  // EInvalidGraphic outside the picture.
  TColor Pixels(int X, int Y) const;
  void SetPixels(int X, int Y, TColor Value);
  // The colour a glyph shows as transparent: its lower-left pixel (clNone when empty).
  TColor TransparentColor() const;

  // Every read failure is an EInvalidGraphic (or EFOpenError for a file that cannot be opened)
  // naming what is wrong; the picture is unchanged then.
  void LoadFromFile(const std::string& FileName);
  void LoadFromData(std::string_view Data);
  // The resource Name of the module Instance (see vcl/Resources.h); EResNotFound when missing.
  void LoadFromResourceName(HINSTANCE Instance, const std::string& Name);

  void Assign(const TPersistent& Source) override;
  friend bool operator==(const TBitmap& A, const TBitmap& B);
  void DefineProperties(TFiler& Filer) override;
  // The Data property's bytes; SetData reads them (EInvalidGraphic when they are not a picture).
  std::string Data() const;
  void SetData(const std::string& Value);

  VCL_EVENT(TNotifyEvent, OnChange)

 private:
  friend class TPicture;
  void Changed();
  void LoadImage(std::string_view Data);  // without telling OnChange
  void TakeImage(TBmpImage Image);        // the same, for a picture already read

  std::string FStored;  // the Data it was read from; empty once changed
  int FWidth = 0;
  int FHeight = 0;
  TPixelFormat FPixelFormat = pf24bit;
  std::vector<TColor> FPixels;  // row-major, top row first
  TNotifyEvent FOnChange;
};

// ---- Pictures -------------------------------------------------------------------

// The picture of an image control: a graphic of a named class (TBitmap, TPngImage,
// TJPEGImage, TIcon, ...) kept as the bytes it was stored in, with its colours where the
// window system can read the format. A text form stores it as the binary property Data (the
// class name as a length byte and its characters, then the graphic's own data), written back
// byte for byte.
class TPicture : public TPersistent {
  VCL_CLASS(TPicture, TPersistent)

 public:
  TPicture() = default;

  // "TBitmap", "TPngImage", "TJPEGImage", ...; empty for no picture.
  const std::string& GraphicClassName() const { return FGraphicClass; }
  // The colours; empty when there is no picture or the window system cannot read its format.
  const TBitmap& Bitmap() const { return FBitmap; }
  int Width() const { return FBitmap.Width(); }
  int Height() const { return FBitmap.Height(); }
  bool Empty() const { return FGraphicClass.empty(); }
  // A BMP, PNG or JPEG file by its content; EFOpenError, EInvalidGraphic.
  void LoadFromFile(const std::string& FileName);
  void LoadFromData(const std::string& FileData);
  void Clear();

  void Assign(const TPersistent& Source) override;  // a TPicture or a TBitmap
  void DefineProperties(TFiler& Filer) override;
  std::string Data() const;
  void SetData(const std::string& Value);

  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(const TNotifyEvent& Value) { FOnChange = Value; }

 private:
  void Changed() { FOnChange(this); }

  std::string FGraphicClass;
  std::string FGraphicData;  // the graphic's own data, as stored after the class name
  TBitmap FBitmap;
  TNotifyEvent FOnChange;
};

// A window's icon, kept as the icon file it was stored as (binary property Data).
class TIcon : public TPersistent {
  VCL_CLASS(TIcon, TPersistent)

 public:
  TIcon() = default;
  bool Empty() const { return FData.empty(); }
  const std::string& Data() const { return FData; }
  void SetData(const std::string& Value);
  void Assign(const TPersistent& Source) override;
  void DefineProperties(TFiler& Filer) override;

  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(const TNotifyEvent& Value) { FOnChange = Value; }

 private:
  std::string FData;
  TNotifyEvent FOnChange;
};

VCL_EXCEPTION_CLASS(EInvalidGraphic, Exception);
VCL_EXCEPTION_CLASS(EFOpenError, Exception);

}  // namespace vcl
