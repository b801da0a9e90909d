// Builds small PNG files in memory for the picture tests.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace pngtest {

inline void Put32(std::string& S, std::uint32_t V) {
  for (int Shift = 24; Shift >= 0; Shift -= 8) S += static_cast<char>((V >> Shift) & 0xFF);
}

inline void Chunk(std::string& File, const char* Type, const std::string& Body) {
  Put32(File, static_cast<std::uint32_t>(Body.size()));
  std::string TypeAndBody = std::string(Type, 4) + Body;
  File += TypeAndBody;
  Put32(File,
        static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(TypeAndBody.data()),
                                         static_cast<uInt>(TypeAndBody.size()))));
}

struct TPng {
  int Width = 0, Height = 0, Depth = 8, ColorType = 2;
  bool Interlaced = false;
  int Filter = 0;                      // the row filter every row is written with
  std::vector<std::uint32_t> Palette;  // 0xRRGGBB
  std::string Alpha;                   // tRNS entries for a palette
  // Samples per pixel in row-major order (gray; R G B; index; gray A; R G B A).
  std::vector<int> Samples;
};

inline int Paeth(int A, int B, int C) {
  int P = A + B - C, PA = std::abs(P - A), PB = std::abs(P - B), PC = std::abs(P - C);
  return PA <= PB && PA <= PC ? A : PB <= PC ? B : C;
}

inline std::string MakePng(const TPng& P) {
  static const int Channels[] = {1, 0, 3, 1, 2, 0, 4};
  int N = Channels[P.ColorType];
  int Bits = N * P.Depth;
  size_t Bpp = static_cast<size_t>((Bits + 7) / 8);
  struct TPass {
    int X0, Y0, DX, DY;
  };
  std::vector<TPass> Passes = {{0, 0, 1, 1}};
  if (P.Interlaced)
    Passes = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
              {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
  std::string Raw;
  for (const TPass& Pass : Passes) {
    std::vector<unsigned char> Prior;
    for (int Y = Pass.Y0; Y < P.Height; Y += Pass.DY) {
      std::vector<unsigned char> Line;
      int BitPos = 0;
      for (int X = Pass.X0; X < P.Width; X += Pass.DX) {
        for (int C = 0; C < N; ++C) {
          int V = P.Samples[static_cast<size_t>((Y * P.Width + X) * N + C)];
          if (P.Depth == 16) {
            Line.push_back(static_cast<unsigned char>(V >> 8));
            Line.push_back(static_cast<unsigned char>(V & 0xFF));
          } else if (P.Depth == 8) {
            Line.push_back(static_cast<unsigned char>(V));
          } else {
            if (BitPos % 8 == 0) Line.push_back(0);
            Line.back() =
                static_cast<unsigned char>(Line.back() | (V << (8 - P.Depth - BitPos % 8)));
            BitPos += P.Depth;
          }
        }
      }
      if (Line.empty()) break;
      if (Prior.empty()) Prior.assign(Line.size(), 0);
      Raw += static_cast<char>(P.Filter);
      for (size_t I = 0; I < Line.size(); ++I) {
        int A = I >= Bpp ? Line[I - Bpp] : 0, B = Prior[I], C = I >= Bpp ? Prior[I - Bpp] : 0;
        int Pred = P.Filter == 1   ? A
                   : P.Filter == 2 ? B
                   : P.Filter == 3 ? (A + B) / 2
                   : P.Filter == 4 ? Paeth(A, B, C)
                                   : 0;
        Raw += static_cast<char>(Line[I] - Pred);
      }
      Prior = Line;
    }
  }
  std::string Compressed(compressBound(static_cast<uLong>(Raw.size())), '\0');
  uLongf Length = static_cast<uLongf>(Compressed.size());
  compress(reinterpret_cast<Bytef*>(Compressed.data()), &Length,
           reinterpret_cast<const Bytef*>(Raw.data()), static_cast<uLong>(Raw.size()));
  Compressed.resize(Length);

  std::string File("\x89PNG\r\n\x1a\n", 8);
  std::string Header;
  Put32(Header, static_cast<std::uint32_t>(P.Width));
  Put32(Header, static_cast<std::uint32_t>(P.Height));
  Header += static_cast<char>(P.Depth);
  Header += static_cast<char>(P.ColorType);
  Header += std::string(2, '\0');
  Header += static_cast<char>(P.Interlaced ? 1 : 0);
  Chunk(File, "IHDR", Header);
  if (!P.Palette.empty()) {
    std::string Body;
    for (std::uint32_t C : P.Palette) {
      Body += static_cast<char>((C >> 16) & 0xFF);
      Body += static_cast<char>((C >> 8) & 0xFF);
      Body += static_cast<char>(C & 0xFF);
    }
    Chunk(File, "PLTE", Body);
  }
  if (!P.Alpha.empty()) Chunk(File, "tRNS", P.Alpha);
  Chunk(File, "IDAT", Compressed);
  Chunk(File, "IEND", "");
  return File;
}

}  // namespace pngtest
