#include "vcl/PngFormat.h"

#include <zlib.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "vcl/Graphics.h"

namespace vcl {

namespace {

constexpr std::int64_t MaxPixels = 64 * 1024 * 1024;  // refuses absurd sizes before allocating
constexpr std::string_view Signature("\x89PNG\r\n\x1a\n", 8);

[[noreturn]] void Invalid(const std::string& Why) {
  throw EInvalidGraphic("PNG image is not valid: " + Why);
}

std::uint32_t Big32(std::string_view Data, size_t At) {
  auto B = [&](size_t I) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(Data[I]));
  };
  return (B(At) << 24) | (B(At + 1) << 16) | (B(At + 2) << 8) | B(At + 3);
}

std::string Inflate(const std::string& Compressed, size_t Expected) {
  // Deflate packs at most about 1032 bytes into one: more than that cannot be in there, and
  // is not allocated for.
  if (Expected / 1032 > Compressed.size() + 1) Invalid("the compressed pixel data is too short");
  std::string Out(Expected, '\0');
  z_stream Z{};
  if (inflateInit(&Z) != Z_OK) Invalid("cannot start decompression");
  Z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(Compressed.data()));
  Z.avail_in = static_cast<uInt>(Compressed.size());
  Z.next_out = reinterpret_cast<Bytef*>(Out.data());
  Z.avail_out = static_cast<uInt>(Out.size());
  int R = inflate(&Z, Z_FINISH);
  size_t Produced = Out.size() - Z.avail_out;
  inflateEnd(&Z);
  if ((R != Z_STREAM_END && R != Z_BUF_ERROR) || Produced != Expected)
    Invalid("the compressed pixel data is damaged or too short");
  return Out;
}

int Paeth(int A, int B, int C) {
  int P = A + B - C;
  int PA = std::abs(P - A), PB = std::abs(P - B), PC = std::abs(P - C);
  if (PA <= PB && PA <= PC) return A;
  return PB <= PC ? B : C;
}

// Undoes the row filters of one (sub-)image in place; returns the unfiltered rows.
void Unfilter(std::string& Rows, size_t Start, size_t RowBytes, size_t Height, size_t Bpp) {
  std::vector<unsigned char> Prior(RowBytes, 0);
  for (size_t Y = 0; Y < Height; ++Y) {
    auto* Row = reinterpret_cast<unsigned char*>(&Rows[Start + Y * (RowBytes + 1)]);
    unsigned char Filter = Row[0];
    unsigned char* Line = Row + 1;
    for (size_t X = 0; X < RowBytes; ++X) {
      int A = X >= Bpp ? Line[X - Bpp] : 0, B = Prior[X], C = X >= Bpp ? Prior[X - Bpp] : 0;
      int Add = 0;
      switch (Filter) {
        case 0: break;
        case 1: Add = A; break;
        case 2: Add = B; break;
        case 3: Add = (A + B) / 2; break;
        case 4: Add = Paeth(A, B, C); break;
        default: Invalid("unknown row filter " + std::to_string(Filter));
      }
      Line[X] = static_cast<unsigned char>(Line[X] + Add);
    }
    std::copy(Line, Line + RowBytes, Prior.begin());
  }
}

}  // namespace

bool IsPng(std::string_view Data) { return Data.substr(0, 8) == Signature; }

TBmpImage DecodePng(std::string_view Data) {
  if (!IsPng(Data)) Invalid("it does not start with the PNG signature");
  std::int64_t Width = 0, Height = 0;
  int Depth = 0, ColorType = 0, Interlace = 0;
  std::vector<std::uint32_t> Palette;
  std::vector<int> PaletteAlpha;
  std::string Compressed;
  bool Header = false;
  for (size_t At = 8;;) {
    if (Data.size() - At < 12) Invalid("the file ends too early");
    std::uint32_t Length = Big32(Data, At);
    std::string_view Type = Data.substr(At + 4, 4);
    if (Length > Data.size() - At - 12) Invalid("a chunk runs past the end of the file");
    std::string_view Body = Data.substr(At + 8, Length);
    At += 12 + Length;
    if (Type == "IHDR") {
      if (Length != 13) Invalid("the header has the wrong size");
      Width = Big32(Body, 0);
      Height = Big32(Body, 4);
      Depth = static_cast<unsigned char>(Body[8]);
      ColorType = static_cast<unsigned char>(Body[9]);
      Interlace = static_cast<unsigned char>(Body[12]);
      Header = true;
    } else if (!Header) {
      Invalid("the header is not the first chunk");
    } else if (Type == "PLTE") {
      for (size_t I = 0; I + 2 < Body.size(); I += 3)
        Palette.push_back(
            static_cast<unsigned char>(Body[I]) | (static_cast<unsigned char>(Body[I + 1]) << 8) |
            (static_cast<std::uint32_t>(static_cast<unsigned char>(Body[I + 2])) << 16));
    } else if (Type == "tRNS" && ColorType == 3) {
      for (char A : Body) PaletteAlpha.push_back(static_cast<unsigned char>(A));
    } else if (Type == "IDAT") {
      Compressed.append(Body);
    } else if (Type == "IEND") {
      break;
    }
  }
  if (!Header) Invalid("it has no header");
  if (Width <= 0 || Height <= 0 || Width > MaxPixels || Height > MaxPixels ||
      Width * Height > MaxPixels)
    Invalid("its size is not usable");
  static const std::array<int, 7> Channels{1, 0, 3, 1, 2, 0, 4};
  bool DepthFits = ColorType == 3 ? (Depth == 1 || Depth == 2 || Depth == 4 || Depth == 8)
                   : ColorType == 0
                       ? (Depth == 1 || Depth == 2 || Depth == 4 || Depth == 8 || Depth == 16)
                       : (Depth == 8 || Depth == 16);
  if (ColorType > 6 || Channels[static_cast<size_t>(ColorType)] == 0 || !DepthFits)
    Invalid("colour type " + std::to_string(ColorType) + " with " + std::to_string(Depth) +
            " bits is not a PNG format");
  if (Interlace > 1) Invalid("unknown interlace method");
  if (ColorType == 3 && Palette.empty()) Invalid("the palette is missing");

  const size_t BitsPerPixel = static_cast<size_t>(Channels[static_cast<size_t>(ColorType)] * Depth);
  const size_t Bpp = (BitsPerPixel + 7) / 8;
  // The seven passes of interlacing (start x, start y, step x, step y); one pass without.
  struct TPass {
    int X0, Y0, DX, DY;
  };
  static const TPass Adam7[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
  static const TPass Whole[] = {{0, 0, 1, 1}};
  const TPass* Passes = Interlace ? Adam7 : Whole;
  const int PassCount = Interlace ? 7 : 1;
  struct TSub {
    size_t W, H, RowBytes, Start;
  };
  std::vector<TSub> Subs;
  size_t Total = 0;
  for (int P = 0; P < PassCount; ++P) {
    const TPass& Pass = Passes[P];
    size_t W = Width > Pass.X0 ? static_cast<size_t>((Width - Pass.X0 + Pass.DX - 1) / Pass.DX) : 0;
    size_t H =
        Height > Pass.Y0 ? static_cast<size_t>((Height - Pass.Y0 + Pass.DY - 1) / Pass.DY) : 0;
    size_t RowBytes = (W * BitsPerPixel + 7) / 8;
    Subs.push_back({W, H, RowBytes, Total});
    if (W && H) Total += H * (RowBytes + 1);
  }
  std::string Raw = Inflate(Compressed, Total);

  TBmpImage Image;
  Image.Width = static_cast<int>(Width);
  Image.Height = static_cast<int>(Height);
  Image.BitCount = static_cast<int>(BitsPerPixel);
  Image.Pixels.assign(static_cast<size_t>(Width * Height), 0xFFFFFF);
  auto Sample = [&](const unsigned char* Line, size_t Index) -> int {
    // The Index-th sample of a row, scaled to 0..255 (a palette index is returned as is).
    if (Depth == 8) return Line[Index];
    if (Depth == 16) return Line[Index * 2];
    size_t Bit = Index * static_cast<size_t>(Depth);
    int V = (Line[Bit / 8] >> (8 - Depth - static_cast<int>(Bit % 8))) & ((1 << Depth) - 1);
    return ColorType == 3 ? V : V * 255 / ((1 << Depth) - 1);
  };
  auto Blend = [](int C, int A) { return (C * A + 255 * (255 - A)) / 255; };
  for (int P = 0; P < PassCount; ++P) {
    const TSub& S = Subs[static_cast<size_t>(P)];
    if (!S.W || !S.H) continue;
    Unfilter(Raw, S.Start, S.RowBytes, S.H, Bpp);
    for (size_t Y = 0; Y < S.H; ++Y) {
      const auto* Line =
          reinterpret_cast<const unsigned char*>(&Raw[S.Start + Y * (S.RowBytes + 1) + 1]);
      for (size_t X = 0; X < S.W; ++X) {
        int R, G, B, A = 255;
        size_t N = static_cast<size_t>(Channels[static_cast<size_t>(ColorType)]);
        switch (ColorType) {
          case 0: R = G = B = Sample(Line, X); break;
          case 4:
            R = G = B = Sample(Line, X * N);
            A = Sample(Line, X * N + 1);
            break;
          case 3: {
            size_t Index = static_cast<size_t>(Sample(Line, X));
            if (Index >= Palette.size()) Invalid("a pixel names a colour outside the palette");
            std::uint32_t C = Palette[Index];
            R = C & 0xFF;
            G = (C >> 8) & 0xFF;
            B = (C >> 16) & 0xFF;
            if (Index < PaletteAlpha.size()) A = PaletteAlpha[Index];
            break;
          }
          default:
            R = Sample(Line, X * N);
            G = Sample(Line, X * N + 1);
            B = Sample(Line, X * N + 2);
            if (ColorType == 6) A = Sample(Line, X * N + 3);
            break;
        }
        size_t PX = static_cast<size_t>(Passes[P].X0) + X * static_cast<size_t>(Passes[P].DX);
        size_t PY = static_cast<size_t>(Passes[P].Y0) + Y * static_cast<size_t>(Passes[P].DY);
        Image.Pixels[PY * static_cast<size_t>(Width) + PX] =
            static_cast<std::uint32_t>(Blend(R, A)) |
            (static_cast<std::uint32_t>(Blend(G, A)) << 8) |
            (static_cast<std::uint32_t>(Blend(B, A)) << 16);
      }
    }
  }
  return Image;
}

}  // namespace vcl
