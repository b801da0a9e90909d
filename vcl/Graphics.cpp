/*
 * Turns colours, fonts, bitmaps, pictures and icons into named values and stored bytes, and back.
 * Setters and loaders update an object's fields first and then fire its OnChange, so a handler
 * sees the finished state. Picture bytes take one path: a file or resource is read whole, its
 * format is decoded by the window system or, for a TBitmap, by the BMP reader as a fallback, and
 * the pixels are then taken over in one step. TBitmap and TPicture also keep the bytes they were
 * given, so that streaming can write them back unchanged. TPicture holds a TBitmap for display
 * beside those bytes and feeds it through TBitmap's private TakeImage.
 */
#include "vcl/Graphics.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>

#include "vcl/BmpFormat.h"
#include "vcl/Streaming.h"
#include "vcl/Types.h"
#include "vcl/widgetset/WidgetSet.h"

namespace vcl {

// ---- Named values ---------------------------------------------------------------

const TTypeInfo& VclTypeInfo(TColor*) {
  // Built once, on the first call; the pointer parameter only selects the overload and is not
  // read. The range is the whole of int32 because system colours have the top bit set and are
  // therefore negative as signed values.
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
  // The range is that of the enum's 16-bit base type, so cursor numbers without a name here,
  // positive ones included, still lie within it.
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
  // The range 0 to 255 is that of the enum's one-byte base type; numbers without a name in the
  // list lie within it too.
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

// Tells the two kinds of colour apart by the top bit. The result keeps the order of TColor, blue
// in the high byte and red in the low one: clRed gives 0x0000FF.
std::uint32_t ColorToRGB(TColor Color) {
  auto Value = static_cast<std::uint32_t>(Color);
  // The mask drops the flag bits of the special colours, so clNone (0x1FFFFFFF) comes out as
  // 0xFFFFFF and clDefault (0x20000000) as 0.
  if ((Value & 0x80000000u) == 0) return Value & 0xFFFFFFu;
  // The classic desktop scheme, indexed like the system colours.
  static const std::uint32_t Scheme[] = {
      0xC0C0C0, 0x808000, 0x800000, 0x808080, 0xC0C0C0, 0xFFFFFF, 0x000000, 0x000000, 0x000000,
      0xFFFFFF, 0xC0C0C0, 0xC0C0C0, 0x808080, 0x800000, 0xFFFFFF, 0xC0C0C0, 0x808080, 0x808080,
      0x000000, 0xC0C0C0, 0xFFFFFF, 0x000000, 0xDFDFDF, 0x000000, 0xE1FFFF};
  // Only the low byte selects the entry: clBtnFace is 0x8000000F, so index 15, which gives
  // 0xC0C0C0. The table ends at index 24 (clInfoBk); a higher index gives black instead of reading
  // past the end.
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
  // An unchanged value returns early, so OnChange is not fired for nothing. The other font setters
  // keep the same rule.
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
  // An empty name is ignored without an error, so the font keeps the name it has.
  if (Value == FName || Value.empty()) return;
  FName = Value;
  Changed();
}

void TFont::SetPitch(TFontPitch Value) {
  if (Value == FPitch) return;
  FPitch = Value;
  Changed();
}

// Derived from FHeight on each call, since no point size is stored. The default height of -11
// gives 11 * 72 / 96 = 8.25, rounded to 8; a positive height gives a negative size.
int TFont::Size() const {
  return ClampToInt(std::llround(-static_cast<double>(FHeight) * 72.0 / ScreenPixelsPerInch));
}

void TFont::SetSize(int Value) {
  // Goes through SetHeight, which stores the value and fires OnChange only if the height in pixels
  // differs. Size 8 gives 8 * 96 / 72 = 10.67, rounded to 11 and stored as -11, which Size reads
  // back as 8.
  SetHeight(ClampToInt(-std::llround(Value * static_cast<double>(ScreenPixelsPerInch) / 72.0)));
}

void TFont::SetStyle(TFontStyles Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  Changed();
}

// Compares the six attributes and leaves out the OnChange handler, so fonts with different owners
// can be equal. An attribute added to the class must be added here too, or Assign will take two
// differing fonts for equal and skip the copy.
bool operator==(const TFont& A, const TFont& B) {
  return A.FCharset == B.FCharset && A.FColor == B.FColor && A.FHeight == B.FHeight &&
         A.FName == B.FName && A.FPitch == B.FPitch && A.FStyle == B.FStyle;
}

void TFont::Assign(const TPersistent& Source) {
  const auto* Other = dynamic_cast<const TFont*>(&Source);
  if (!Other) return TPersistent::Assign(Source);
  // Covers assignment to itself as well as from an equal font; neither fires OnChange.
  if (*Other == *this) return;
  FCharset = Other->FCharset;
  FColor = Other->FColor;
  FHeight = Other->FHeight;
  FName = Other->FName;
  FPitch = Other->FPitch;
  FStyle = Other->FStyle;
  // The fields are copied directly, not through the setters, so the whole assignment fires
  // OnChange once. The handler itself is not copied and stays that of this font.
  Changed();
}

// ---- TBitmap --------------------------------------------------------------------

// A glyph has nothing a text form could store.
VCL_REGISTER_CLASS(TBitmap)

void TBitmap::Changed() { FOnChange(this); }

namespace {

// Reads the first four bytes as a little-endian number, so Data must hold at least four. The bytes
// 36 01 00 00 (hex) give 0x136, which is 310.
std::uint32_t Little32(std::string_view Data) {
  std::uint32_t V = 0;
  // Starts at the last byte, the most significant one. The cast to unsigned char keeps bytes from
  // 0x80 up from being sign-extended and spoiling the higher bits.
  for (int I = 3; I >= 0; --I)
    V = (V << 8) | static_cast<unsigned char>(Data[static_cast<size_t>(I)]);
  return V;
}

// The inverse of Little32: the lowest byte goes first, so 310 becomes 36 01 00 00 (hex).
std::string Little32Text(size_t V) {
  std::string S(4, '\0');
  for (int I = 0; I < 4; ++I) S[static_cast<size_t>(I)] = static_cast<char>((V >> (8 * I)) & 0xFF);
  return S;
}

// The data of a graphic that leads with its size in four bytes (a bitmap's, a JPEG's): the
// file after it. Data that does not lead so is the file itself.
// Reads FileName and hands its bytes to Load; a picture error names the file.
template <class F>
void LoadPictureFile(const std::string& FileName, F&& Load) {
  // Binary mode keeps the bytes as they are; text mode on Windows would translate line ends and
  // damage the picture.
  std::ifstream In(FileName, std::ios::binary);
  if (!In) throw EFOpenError("Cannot open file \"" + FileName + "\"");
  // The extra parentheses around the first iterator make this a variable; without them the line
  // would declare a function.
  std::string Data((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
  try {
    Load(Data);
  } catch (const EInvalidGraphic& E) {
    // Only picture errors get the file name put in front; other exceptions pass through unchanged.
    throw EInvalidGraphic(FileName + ": " + E.Message());
  }
}

std::string_view SizedFile(std::string_view Data) {
  // The size must match exactly: 104 bytes that start with the number 100 lose their first four,
  // while any other leading number leaves the data whole. The length test comes first because
  // Little32 reads four bytes.
  if (Data.size() >= 4 && Little32(Data) == Data.size() - 4) return Data.substr(4);
  return Data;
}

}  // namespace

// Gives the bytes that SetData accepts. A picture that was changed, or was loaded from a plain
// file, has no stored bytes and is encoded anew as a BMP.
std::string TBitmap::Data() const {
  if (!FStored.empty() || Empty()) return FStored;
  TBmpImage Image;
  Image.Width = FWidth;
  Image.Height = FHeight;
  // The pixels may hold system colours set through SetPixels; a BMP can only hold real ones, so
  // they are resolved here.
  for (TColor C : FPixels) Image.Pixels.push_back(ColorToRGB(C));
  std::string File = EncodeBmp(Image);
  return Little32Text(File.size()) + File;
}

void TBitmap::SetData(const std::string& Value) {
  // Little32 needs these four bytes, and the subtraction in the next test would wrap around with
  // fewer.
  if (Value.size() < 4) throw EInvalidGraphic("Bitmap data is too short");
  std::uint32_t Size = Little32(Value);
  if (Size > Value.size() - 4) throw EInvalidGraphic("Bitmap data is shorter than it says");
  // Only Size bytes are decoded; bytes after them are tolerated and stay in the stored copy.
  LoadImage(std::string_view(Value).substr(4, Size));
  // Must follow LoadImage, which clears FStored when it takes the pixels, and must come before
  // Changed, so that a handler calling Data gets the original bytes.
  FStored = Value;
  Changed();
}

void TBitmap::DefineProperties(TFiler& Filer) {
  TPersistent::DefineProperties(Filer);
  // The value is handled as one binary string, read through SetData and written through Data. The
  // last argument is true only when there is a picture.
  Filer.DefineProperty(
      "Data", BinaryTypeInfo(), [this](const TPropValue& V) { SetData(std::get<std::string>(V)); },
      [this] { return TPropValue(Data()); }, !Empty());
}

void TBitmap::SetSize(int AWidth, int AHeight) {
  // Tested before any field is touched, so a refused size leaves the picture as it was. Zero is
  // allowed and makes the bitmap empty.
  if (AWidth < 0 || AHeight < 0) throw EInvalidGraphic("A bitmap cannot have a negative size");
  FWidth = AWidth;
  FHeight = AHeight;
  FPixelFormat = pf24bit;
  // Both factors are widened before they are multiplied, so the product is not limited to the
  // range of int. Earlier pixels are not kept.
  FPixels.assign(static_cast<size_t>(AWidth) * static_cast<size_t>(AHeight), clWhite);
  FStored.clear();
  Changed();
}

TColor TBitmap::Pixels(int X, int Y) const {
  if (X < 0 || Y < 0 || X >= FWidth || Y >= FHeight)
    throw EInvalidGraphic("Pixel (" + std::to_string(X) + ", " + std::to_string(Y) +
                          ") lies outside the " + std::to_string(FWidth) + " x " +
                          std::to_string(FHeight) + " bitmap");
  // Rows follow one another from the top: in a bitmap 3 wide, pixel (1, 2) is element 2 * 3 + 1 =
  // 7.
  return FPixels[static_cast<size_t>(Y) * static_cast<size_t>(FWidth) + static_cast<size_t>(X)];
}

void TBitmap::SetPixels(int X, int Y, TColor Value) {
  Pixels(X, Y);  // checks the position
  FPixels[static_cast<size_t>(Y) * static_cast<size_t>(FWidth) + static_cast<size_t>(X)] = Value;
  // The stored bytes no longer match the pixels; if they were kept, Data would return the old
  // picture.
  FStored.clear();
  Changed();
}

// Rows count from the top, so the lower-left pixel is in row FHeight - 1. The empty test is needed
// because Pixels throws when there is no such row.
TColor TBitmap::TransparentColor() const { return Empty() ? clNone : Pixels(0, FHeight - 1); }

void TBitmap::LoadFromData(std::string_view Data) {
  LoadImage(Data);
  Changed();
}

// The window system is asked first, and only if it returns no image is the data read as a BMP.
// Decoding ends before TakeImage changes a field, so an exception from either reader leaves the
// picture as it was.
void TBitmap::LoadImage(std::string_view Data) {
  std::optional<TBmpImage> Read = WidgetSet().DecodeImage(Data);
  TakeImage(Read ? std::move(*Read) : DecodeBmp(Data));
}

// Replaces size, depth and pixels together, and leaves it to the caller to fire OnChange once its
// own state is complete.
void TBitmap::TakeImage(TBmpImage Image) {
  FWidth = Image.Width;
  FHeight = Image.Height;
  switch (Image.BitCount) {
    case 1: FPixelFormat = pf1bit; break;
    case 4: FPixelFormat = pf4bit; break;
    case 8: FPixelFormat = pf8bit; break;
    case 32: FPixelFormat = pf32bit; break;
    // A depth without a case of its own is recorded as pf24bit. The pixels are held as full
    // colours whatever the depth, so this affects only what PixelFormat reports.
    default: FPixelFormat = pf24bit; break;
  }
  FPixels.clear();
  FPixels.reserve(Image.Pixels.size());
  for (std::uint32_t P : Image.Pixels) FPixels.push_back(static_cast<TColor>(P));
  FStored.clear();
}

void TBitmap::LoadFromFile(const std::string& FileName) {
  LoadPictureFile(FileName, [this](const std::string& Data) { LoadFromData(Data); });
}

void TBitmap::LoadFromResourceName(HINSTANCE Instance, const std::string& Name) {
  // Stands outside the try block, so a missing resource is reported with its own exception; only
  // decoding errors get the resource name added.
  const std::string& Data = ResourceData(Instance, Name);
  try {
    LoadFromData(Data);
  } catch (const EInvalidGraphic& E) {
    throw EInvalidGraphic("Resource " + Name + ": " + E.Message());
  }
}

// Compares what is shown: pixel format and stored bytes do not count. Colours are compared as they
// are held, so clWindow and clWhite differ although both resolve to white.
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
  // Copying the stored bytes too lets the copy write back the same data as the source. The
  // OnChange handler is not copied.
  FStored = Other->FStored;
  Changed();
}

// ---- TPicture -------------------------------------------------------------------

VCL_REGISTER_CLASS(TPicture)

namespace {

// Recognises a format by its leading bytes and returns null for an unknown one. Data shorter than
// a signature merely fails to match, as substr then gives a shorter view.
const char* GraphicClassOf(std::string_view File) {
  if (File.substr(0, 2) == "BM") return "TBitmap";
  if (File.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8)) return "TPngImage";
  if (File.substr(0, 3) == std::string_view("\xFF\xD8\xFF", 3)) return "TJPEGImage";
  return nullptr;
}

}  // namespace

void TPicture::Clear() {
  // A picture that is already empty stays silent, so clearing twice fires OnChange once.
  if (Empty()) return;
  FGraphicClass.clear();
  FGraphicData.clear();
  FBitmap.SetSize(0, 0);
  Changed();
}

// Builds the stored form and passes it to SetData, so a loaded file and a streamed picture end up
// in the same state. For a BMP file of 310 bytes that is the byte 7, "TBitmap", the bytes 36 01 00
// 00 (hex) and then the file.
void TPicture::LoadFromData(const std::string& FileData) {
  const char* Class = GraphicClassOf(FileData);
  if (!Class) throw EInvalidGraphic("Unknown picture file format");
  // A bitmap and a JPEG picture store their size first, a PNG picture only its file.
  bool Sized = std::string_view(Class) != "TPngImage";
  std::string Value(1, static_cast<char>(std::strlen(Class)));
  Value += Class;
  Value += Sized ? Little32Text(FileData.size()) + FileData : FileData;
  SetData(Value);
}

void TPicture::LoadFromFile(const std::string& FileName) {
  LoadPictureFile(FileName, [this](const std::string& Data) { LoadFromData(Data); });
}

std::string TPicture::Data() const {
  if (Empty()) return {};
  // The class name came either from a single length byte in SetData or is "TBitmap" from Assign,
  // so its length fits in one byte.
  return std::string(1, static_cast<char>(FGraphicClass.size())) + FGraphicClass + FGraphicData;
}

// Takes the class name as it stands, known or not, so graphics of other classes survive loading
// and saving. Empty data clears the picture.
void TPicture::SetData(const std::string& Value) {
  if (Value.empty()) {
    Clear();
    return;
  }
  // Read as unsigned, so lengths from 128 up do not turn negative.
  size_t NameLength = static_cast<unsigned char>(Value[0]);
  // The length byte itself counts too: a name of 7 characters needs at least 8 bytes. With exactly
  // 8 the graphic's data is empty, which is accepted.
  if (NameLength == 0 || NameLength + 1 > Value.size())
    throw EInvalidGraphic("Picture data does not name its graphic class");
  std::string Class = Value.substr(1, NameLength);
  std::string GraphicData = Value.substr(NameLength + 1);
  TBitmap Bitmap;
  // A format the window system cannot read keeps its bytes and shows nothing.
  std::string_view File = SizedFile(GraphicData);
  // The format is judged by the bytes, not by the class name; data with no known signature is not
  // given to the decoder.
  if (GraphicClassOf(File))
    if (std::optional<TBmpImage> Image = WidgetSet().DecodeImage(File))
      Bitmap.TakeImage(std::move(*Image));
  FGraphicClass = std::move(Class);
  FGraphicData = std::move(GraphicData);
  // Assigned even when nothing was decoded, as the local bitmap is then empty and the colours of
  // the previous picture must go.
  FBitmap.Assign(Bitmap);
  Changed();
}

void TPicture::Assign(const TPersistent& Source) {
  if (const auto* Other = dynamic_cast<const TPicture*>(&Source)) {
    if (Other == this) return;
    FGraphicClass = Other->FGraphicClass;
    FGraphicData = Other->FGraphicData;
    FBitmap.Assign(Other->FBitmap);
    Changed();
    return;
  }
  if (const auto* Bitmap = dynamic_cast<const TBitmap*>(&Source)) {
    // An empty bitmap leaves no picture at all, rather than one of class TBitmap without data.
    if (Bitmap->Empty()) return Clear();
    FGraphicClass = "TBitmap";
    // TBitmap's Data already leads with the size, which is the form that LoadFromData builds for a
    // bitmap, so no prefix is added here.
    FGraphicData = Bitmap->Data();
    FBitmap.Assign(*Bitmap);
    Changed();
    return;
  }
  TPersistent::Assign(Source);
}

void TPicture::DefineProperties(TFiler& Filer) {
  TPersistent::DefineProperties(Filer);
  // Emptiness goes by the class name, so a picture whose format could not be decoded still passes
  // true here and keeps its bytes.
  Filer.DefineProperty(
      "Data", BinaryTypeInfo(), [this](const TPropValue& V) { SetData(std::get<std::string>(V)); },
      [this] { return TPropValue(Data()); }, !Empty());
}

// ---- TIcon ----------------------------------------------------------------------

VCL_REGISTER_CLASS(TIcon)

void TIcon::SetData(const std::string& Value) {
  // The bytes are kept without being decoded or checked, and OnChange fires even when they equal
  // the old ones.
  FData = Value;
  FOnChange(this);
}

void TIcon::Assign(const TPersistent& Source) {
  // Goes through SetData, so OnChange fires here as well, even when an icon is assigned to itself.
  if (const auto* Other = dynamic_cast<const TIcon*>(&Source)) return SetData(Other->FData);
  TPersistent::Assign(Source);
}

void TIcon::DefineProperties(TFiler& Filer) {
  TPersistent::DefineProperties(Filer);
  Filer.DefineProperty(
      "Data", BinaryTypeInfo(), [this](const TPropValue& V) { SetData(std::get<std::string>(V)); },
      [this] { return TPropValue(FData); }, !FData.empty());
}

}  // namespace vcl
