// Builds small BMP files in memory for the bitmap tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bmptest {

inline void Put16(std::string& S, unsigned V) {
  S += static_cast<char>(V & 0xFF);
  S += static_cast<char>((V >> 8) & 0xFF);
}
inline void Put32(std::string& S, std::uint32_t V) {
  Put16(S, V & 0xFFFF);
  Put16(S, V >> 16);
}

// Rows are given top row first as palette indexes (BitCount <= 8) or 0xRRGGBB values (24);
// the file stores them bottom-up unless TopDown.
inline std::string MakeBmp(int BitCount, const std::vector<std::uint32_t>& PaletteRGB,
                           const std::vector<std::vector<std::uint32_t>>& Rows,
                           bool TopDown = false) {
  int Height = static_cast<int>(Rows.size());
  int Width = static_cast<int>(Rows[0].size());
  size_t RowBytes = ((static_cast<size_t>(Width) * BitCount + 31) / 32) * 4;
  std::string Pixels;
  for (int I = 0; I < Height; ++I) {
    const auto& Row = Rows[static_cast<size_t>(TopDown ? I : Height - 1 - I)];
    std::string Line(RowBytes, '\0');
    for (int X = 0; X < Width; ++X) {
      std::uint32_t V = Row[static_cast<size_t>(X)];
      if (BitCount == 24) {
        Line[static_cast<size_t>(X) * 3] = static_cast<char>(V & 0xFF);              // blue
        Line[static_cast<size_t>(X) * 3 + 1] = static_cast<char>((V >> 8) & 0xFF);   // green
        Line[static_cast<size_t>(X) * 3 + 2] = static_cast<char>((V >> 16) & 0xFF);  // red
      } else {
        size_t Bit = static_cast<size_t>(X) * BitCount;
        unsigned Shift = 8 - BitCount - Bit % 8;
        Line[Bit / 8] = static_cast<char>(static_cast<unsigned char>(Line[Bit / 8]) | (V << Shift));
      }
    }
    Pixels += Line;
  }
  std::string Palette;
  for (std::uint32_t RGB : PaletteRGB) Put32(Palette, RGB & 0xFFFFFF);  // B, G, R, 0
  std::string File = "BM";
  std::uint32_t Offset = 14 + 40 + static_cast<std::uint32_t>(Palette.size());
  Put32(File, Offset + static_cast<std::uint32_t>(Pixels.size()));
  Put32(File, 0);
  Put32(File, Offset);
  Put32(File, 40);
  Put32(File, static_cast<std::uint32_t>(Width));
  Put32(File, static_cast<std::uint32_t>(TopDown ? -Height : Height));
  Put16(File, 1);
  Put16(File, static_cast<unsigned>(BitCount));
  Put32(File, 0);  // no compression
  Put32(File, static_cast<std::uint32_t>(Pixels.size()));
  Put32(File, 2835);
  Put32(File, 2835);
  Put32(File, static_cast<std::uint32_t>(PaletteRGB.size()));
  Put32(File, 0);
  return File + Palette + Pixels;
}

}  // namespace bmptest
