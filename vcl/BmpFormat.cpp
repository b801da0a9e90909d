#include "vcl/BmpFormat.h"

#include <string>

#include "vcl/Graphics.h"

namespace vcl {

namespace {

constexpr std::int64_t MaxPixels = 64 * 1024 * 1024;  // refuses absurd sizes before allocating

[[noreturn]] void Invalid(const std::string& Why) {
  throw EInvalidGraphic("Bitmap image is not valid: " + Why);
}

class TBytes {
 public:
  explicit TBytes(std::string_view Data) : FData(Data) {}
  size_t Size() const { return FData.size(); }
  std::uint8_t U8(size_t At) const {
    Need(At, 1);
    return static_cast<std::uint8_t>(FData[At]);
  }
  std::uint16_t U16(size_t At) const {
    return static_cast<std::uint16_t>(U8(At) | (U8(At + 1) << 8));
  }
  std::uint32_t U32(size_t At) const {
    return static_cast<std::uint32_t>(U16(At)) | (static_cast<std::uint32_t>(U16(At + 2)) << 16);
  }
  std::int32_t S32(size_t At) const { return static_cast<std::int32_t>(U32(At)); }
  void Need(size_t At, size_t Count) const {
    if (At > FData.size() || Count > FData.size() - At) Invalid("the file ends too early");
  }

 private:
  std::string_view FData;
};

std::uint32_t Rgb(std::uint8_t R, std::uint8_t G, std::uint8_t B) {
  return static_cast<std::uint32_t>(R) | (static_cast<std::uint32_t>(G) << 8) |
         (static_cast<std::uint32_t>(B) << 16);
}

}  // namespace

TBmpImage DecodeBmp(std::string_view Data) {
  TBytes In(Data);
  if (In.Size() < 2 || Data[0] != 'B' || Data[1] != 'M') Invalid("it does not start with BM");
  std::uint32_t PixelOffset = In.U32(10);
  std::uint32_t HeaderSize = In.U32(14);

  std::int64_t Width = 0, Height = 0;
  int BitCount = 0;
  std::uint32_t Compression = 0, ColorsUsed = 0;
  size_t PaletteEntrySize = 4;
  if (HeaderSize == 12) {  // the old OS/2 header: 16-bit sizes, 3-byte palette entries
    Width = In.U16(18);
    Height = In.U16(20);
    BitCount = In.U16(24);
    PaletteEntrySize = 3;
  } else if (HeaderSize >= 40) {
    Width = In.S32(18);
    Height = In.S32(22);
    BitCount = In.U16(28);
    Compression = In.U32(30);
    ColorsUsed = In.U32(46);
  } else {
    Invalid("unknown header size " + std::to_string(HeaderSize));
  }
  bool TopDown = Height < 0;
  if (TopDown) Height = -Height;
  if (Width <= 0 || Height <= 0) Invalid("its size is empty");
  if (Width * Height > MaxPixels) Invalid("it is too large");
  if (BitCount != 1 && BitCount != 4 && BitCount != 8 && BitCount != 24 && BitCount != 32)
    Invalid(std::to_string(BitCount) + " bits per pixel are not supported");
  if (Compression != 0) Invalid("compressed bitmaps are not supported");

  std::vector<std::uint32_t> Palette;
  if (BitCount <= 8) {
    std::uint32_t Count = ColorsUsed ? ColorsUsed : (1u << BitCount);
    if (Count > (1u << BitCount)) Invalid("the palette has more colours than the pixels can name");
    size_t At = 14 + HeaderSize;
    In.Need(At, Count * PaletteEntrySize);
    for (std::uint32_t I = 0; I < Count; ++I, At += PaletteEntrySize)
      Palette.push_back(Rgb(In.U8(At + 2), In.U8(At + 1), In.U8(At)));
  }

  size_t RowBytes = ((static_cast<size_t>(Width) * static_cast<size_t>(BitCount) + 31) / 32) * 4;
  In.Need(PixelOffset, RowBytes * static_cast<size_t>(Height));

  TBmpImage Image;
  Image.Width = static_cast<int>(Width);
  Image.Height = static_cast<int>(Height);
  Image.BitCount = BitCount;
  Image.Pixels.resize(static_cast<size_t>(Width * Height));
  for (std::int64_t Row = 0; Row < Height; ++Row) {
    size_t Line = PixelOffset + static_cast<size_t>(Row) * RowBytes;
    std::int64_t Y = TopDown ? Row : Height - 1 - Row;
    std::uint32_t* Out = &Image.Pixels[static_cast<size_t>(Y * Width)];
    for (std::int64_t X = 0; X < Width; ++X) {
      if (BitCount >= 24) {
        size_t At = Line + static_cast<size_t>(X) * static_cast<size_t>(BitCount / 8);
        Out[X] = Rgb(In.U8(At + 2), In.U8(At + 1), In.U8(At));
        continue;
      }
      size_t Bit = static_cast<size_t>(X) * static_cast<size_t>(BitCount);
      std::uint8_t Byte = In.U8(Line + Bit / 8);
      unsigned Shift = 8 - static_cast<unsigned>(BitCount) - static_cast<unsigned>(Bit % 8);
      unsigned Index = (Byte >> Shift) & ((1u << BitCount) - 1);
      if (Index >= Palette.size())
        Invalid("a pixel names colour " + std::to_string(Index) + " beyond the palette");
      Out[X] = Palette[Index];
    }
  }
  return Image;
}

std::string EncodeBmp(const TBmpImage& Image) {
  const size_t W = static_cast<size_t>(Image.Width), H = static_cast<size_t>(Image.Height);
  const size_t RowBytes = (W * 3 + 3) & ~size_t{3};
  const size_t Size = 54 + RowBytes * H;
  std::string Out(Size, '\0');
  auto Put16 = [&](size_t At, std::uint32_t V) {
    Out[At] = static_cast<char>(V & 0xFF);
    Out[At + 1] = static_cast<char>((V >> 8) & 0xFF);
  };
  auto Put32 = [&](size_t At, std::uint32_t V) {
    Put16(At, V & 0xFFFF);
    Put16(At + 2, V >> 16);
  };
  Out[0] = 'B';
  Out[1] = 'M';
  Put32(2, static_cast<std::uint32_t>(Size));
  Put32(10, 54);
  Put32(14, 40);
  Put32(18, static_cast<std::uint32_t>(W));
  Put32(22, static_cast<std::uint32_t>(H));
  Put16(26, 1);
  Put16(28, 24);
  Put32(34, static_cast<std::uint32_t>(RowBytes * H));
  for (size_t Y = 0; Y < H; ++Y) {
    size_t Row = 54 + (H - 1 - Y) * RowBytes;  // bottom row first
    for (size_t X = 0; X < W; ++X) {
      std::uint32_t P = Image.Pixels[Y * W + X];
      Out[Row + X * 3] = static_cast<char>((P >> 16) & 0xFF);
      Out[Row + X * 3 + 1] = static_cast<char>((P >> 8) & 0xFF);
      Out[Row + X * 3 + 2] = static_cast<char>(P & 0xFF);
    }
  }
  return Out;
}

}  // namespace vcl
