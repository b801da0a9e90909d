/*
 * Draws small pictures as palette indexes and turns them into the bytes of BMP and icon files. The
 * drawing methods build on one another down to Plot, which clips, so shapes may hang over the
 * edge. The canvas accepts any index; whether it exists in the chosen palette is tested only when
 * an encoder reads the pixels back through Pixel. EncodeBmp stores the indexes with a colour
 * table, while EncodeIcon resolves them to 32-bit colours and adds a transparency mask. Both build
 * their output in strings through Put16 and Put32, which write the low byte first as these formats
 * demand.
 */
#include "package/pictures/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace zel::pictures {

namespace {

// The order must match TColorIndex, whose values index this table: Silver is 7, and entry 7 is
// 0xC0C0C0.
constexpr std::uint32_t Standard16[16] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
constexpr int CubeStart = 16;
constexpr int CubeLevels[6] = {0, 51, 102, 153, 204, 255};

// 3 x 5 glyphs, one string of 15 cells per character, '#' set.
struct TGlyph {
  char Ch;
  // Rows run top to bottom, three cells each: '1' is ".#.", "##.", ".#.", ".#.", "###".
  const char* Cells;
};
constexpr TGlyph Font[] = {
    {'0', "####.##.##.####"}, {'1', ".#.##..#..#.###"}, {'2', "###..#####..###"},
    {'3', "###..####..####"}, {'4', "#.##.####..#..#"}, {'5', "####..###..####"},
    {'6', "####..####.####"}, {'7', "###..#..#..#..#"}, {'8', "####.#####.####"},
    {'9', "####.####..####"}, {'-', "......###......"}, {'.', ".............#."},
    {',', "..........#.#.."}, {':', "....#.....#...."}, {'A', ".#.#.#####.##.#"},
    {'b', "#..#..###.####."}, {'c', "......####..###"}, {'Q', "####.##.####..#"},
    {'L', "#..#..#..#..###"}, {'S', "####...#...####"}, {'Z', "###..#.#.#..###"},
};

void Put16(std::string& S, unsigned V) {
  S += static_cast<char>(V & 0xFF);
  S += static_cast<char>((V >> 8) & 0xFF);
}
void Put32(std::string& S, std::uint32_t V) {
  Put16(S, V & 0xFFFF);
  Put16(S, V >> 16);
}

// BITMAPINFOHEADER; an icon's image states twice its height (colour rows, then mask rows).
void InfoHeader(std::string& S, int Width, int Height, int BitCount, std::uint32_t ImageSize,
                int PaletteSize) {
  // The header's own size; the fields below must add up to these 40 bytes, in this order.
  Put32(S, 40);
  Put32(S, static_cast<std::uint32_t>(Width));
  // A positive height tells readers that the bottom row comes first, which is how both encoders
  // emit their rows.
  Put32(S, static_cast<std::uint32_t>(Height));
  Put16(S, 1);
  Put16(S, static_cast<unsigned>(BitCount));
  Put32(S, 0);  // no compression
  Put32(S, ImageSize);
  Put32(S, 2835);  // 72 dots an inch
  Put32(S, 2835);
  Put32(S, static_cast<std::uint32_t>(PaletteSize));
  Put32(S, 0);
}

}  // namespace

std::vector<std::uint32_t> Palette(int Colors) {
  std::vector<std::uint32_t> P(Standard16, Standard16 + 16);
  if (Colors == 16) return P;
  if (Colors != 256) throw std::invalid_argument("a palette has 16 or 256 colours");
  // Blue varies fastest, so a cube colour sits at 16 + 36 * R + 6 * G + B with levels 0..5;
  // CubeColor relies on this nesting.
  for (int R : CubeLevels)
    for (int G : CubeLevels)
      for (int B : CubeLevels) P.push_back(static_cast<std::uint32_t>(R << 16 | G << 8 | B));
  // The 24 greys run from 8 to 238 in steps of 10 and fill indexes 232..255.
  for (int I = 0; I < 24; ++I) {
    std::uint32_t V = static_cast<std::uint32_t>(8 + I * 10);
    P.push_back(V << 16 | V << 8 | V);
  }
  return P;
}

std::uint8_t CubeColor(int R, int G, int B) {
  // Adding 25 before dividing rounds to the nearest multiple of 51: 25 gives level 0, 26 gives
  // level 1. So (255, 204, 102) has levels 5, 4, 2 and index 16 + 180 + 24 + 2 = 222.
  auto Level = [](int V) { return std::clamp((V + 25) / 51, 0, 5); };
  return static_cast<std::uint8_t>(CubeStart + Level(R) * 36 + Level(G) * 6 + Level(B));
}

TCanvas::TCanvas(int Width, int Height, std::uint8_t Background)
    : FWidth(Width),
      FHeight(Height),
      FPixels(static_cast<size_t>(Width) * static_cast<size_t>(Height), Background) {}

std::uint8_t TCanvas::Pixel(int X, int Y) const {
  // X must lie within the row, since at() tests only the combined offset: on a 24-wide canvas X =
  // 24, Y = 0 means the first pixel of row 1.
  return FPixels.at(static_cast<size_t>(Y) * static_cast<size_t>(FWidth) + static_cast<size_t>(X));
}

void TCanvas::Plot(int X, int Y, std::uint8_t Color) {
  if (X < 0 || Y < 0 || X >= FWidth || Y >= FHeight) return;
  FPixels[static_cast<size_t>(Y) * static_cast<size_t>(FWidth) + static_cast<size_t>(X)] = Color;
}

// The corners must come in ascending order, as a reversed pair draws nothing; Line accepts either
// direction.
void TCanvas::Fill(int X1, int Y1, int X2, int Y2, std::uint8_t Color) {
  for (int Y = Y1; Y <= Y2; ++Y)
    for (int X = X1; X <= X2; ++X) Plot(X, Y, Color);
}

void TCanvas::Frame(int X1, int Y1, int X2, int Y2, std::uint8_t Color) {
  Line(X1, Y1, X2, Y1, Color);
  Line(X1, Y2, X2, Y2, Color);
  Line(X1, Y1, X1, Y2, Color);
  Line(X2, Y1, X2, Y2, Color);
}

// Bresenham's algorithm in integers, with both end points drawn. DY is kept negative so that one
// error term serves every slope.
void TCanvas::Line(int X1, int Y1, int X2, int Y2, std::uint8_t Color) {
  int DX = std::abs(X2 - X1), DY = -std::abs(Y2 - Y1);
  int SX = X1 < X2 ? 1 : -1, SY = Y1 < Y2 ? 1 : -1;
  int Error = DX + DY;
  while (true) {
    Plot(X1, Y1, Color);
    if (X1 == X2 && Y1 == Y2) return;
    // Taken once, so both tests judge the same error and may both pass, giving a diagonal step.
    // From (0,0) to (2,1) the error starts at 1, and the points are (0,0), (1,1), (2,1).
    int E2 = 2 * Error;
    if (E2 >= DY) {
      Error += DY;
      X1 += SX;
    }
    if (E2 <= DX) {
      Error += DX;
      Y1 += SY;
    }
  }
}

void TCanvas::EditBox(int X1, int Y1, int X2, int Y2) {
  // The white fill goes first: its right column and bottom row stay visible as the outer light
  // edge, because the lines below stop short of them.
  Fill(X1, Y1, X2, Y2, White);
  Line(X1, Y1, X2 - 1, Y1, Gray);
  Line(X1, Y1, X1, Y2 - 1, Gray);
  Line(X1 + 1, Y1 + 1, X2 - 2, Y1 + 1, Black);
  Line(X1 + 1, Y1 + 1, X1 + 1, Y2 - 2, Black);
  Line(X1 + 1, Y2 - 1, X2 - 1, Y2 - 1, Silver);
  Line(X2 - 1, Y1 + 1, X2 - 1, Y2 - 1, Silver);
}

void TCanvas::DropButton(int X1, int Y1, int X2, int Y2) {
  Fill(X1, Y1, X2, Y2, Silver);
  Line(X1, Y1, X2, Y1, White);
  Line(X1, Y1, X1, Y2, White);
  Line(X1, Y2, X2, Y2, Gray);
  Line(X2, Y1, X2, Y2, Gray);
  int CX = (X1 + X2) / 2, CY = (Y1 + Y2) / 2 - 1;
  // Rows of 5, 3 and 1 pixels form the arrow; for corners 13,13 and 20,20 they are centred on
  // column 16, in rows 15 to 17.
  for (int Row = 0; Row < 3; ++Row) Line(CX - 2 + Row, CY + Row, CX + 2 - Row, CY + Row, Black);
}

void TCanvas::Drum(int X1, int Y1, int X2, int Y2, std::uint8_t Side, std::uint8_t Top) {
  int RX = (X2 - X1) / 2, CX = X1 + RX;
  int RY = std::max(1, RX / 3);
  // Works column by column: H is the ellipse's half-height at DX, rounded, and falls to 0 at both
  // ends. LowerOnly leaves out the upper half.
  auto Ellipse = [&](int CY, bool Filled, std::uint8_t Color, bool LowerOnly) {
    for (int DX = -RX; DX <= RX; ++DX) {
      double T = 1.0 - static_cast<double>(DX * DX) / static_cast<double>(RX * RX);
      int H = static_cast<int>(RY * (T > 0 ? std::sqrt(T) : 0) + 0.5);
      if (Filled) {
        for (int DY = LowerOnly ? 0 : -H; DY <= H; ++DY) Plot(CX + DX, CY + DY, Color);
      } else {
        Plot(CX + DX, CY + H, Color);
        if (!LowerOnly) Plot(CX + DX, CY - H, Color);
      }
    }
  };
  int TopY = Y1 + RY, BottomY = Y2 - RY;
  Fill(X1, TopY, X2, BottomY, Side);
  Ellipse(BottomY, true, Side, true);
  Ellipse(BottomY, false, Black, true);
  // The + 1 keeps the step above zero on a short drum. With Y1 = 1, Y2 = 16 and RY = 2 the body
  // spans 3..14 and the rings fall at 6 and 10.
  for (int Ring = TopY + (BottomY - TopY) / 3; Ring < BottomY; Ring += (BottomY - TopY) / 3 + 1)
    Ellipse(Ring, false, Black, true);
  Line(X1, TopY, X1, BottomY, Black);
  Line(X2, TopY, X2, BottomY, Black);
  // Drawn last, so that the whole top face covers the upper part of the body and side lines.
  Ellipse(TopY, true, Top, false);
  Ellipse(TopY, false, Black, false);
}

void TCanvas::Text(int X, int Y, std::string_view S, std::uint8_t Color) {
  for (char Ch : S) {
    auto It =
        std::find_if(std::begin(Font), std::end(Font), [&](const TGlyph& G) { return G.Ch == Ch; });
    if (It == std::end(Font) && Ch != ' ')
      throw std::invalid_argument(std::string("no glyph for '") + Ch + "'");
    // A space has no glyph, so this loop is skipped and only the advance below applies.
    for (int Cell = 0; It != std::end(Font) && Cell < 15; ++Cell)
      if (It->Cells[Cell] == '#') Plot(X + Cell % 3, Y + Cell / 3, Color);
    X += 4;
  }
}

std::string EncodeBmp(const TCanvas& Canvas, int BitCount) {
  std::vector<std::uint32_t> Colors = Palette(BitCount == 4 ? 16 : 256);
  if (BitCount != 4 && BitCount != 8) throw std::invalid_argument("BMPs of 4 or 8 bits only");
  // Rows are padded to a multiple of 4 bytes: 23 pixels of 4 bits are 92 bits, which round up to
  // 96, or 12 bytes.
  size_t RowBytes =
      ((static_cast<size_t>(Canvas.Width()) * static_cast<size_t>(BitCount) + 31) / 32) * 4;
  std::string Pixels;
  for (int Y = Canvas.Height() - 1; Y >= 0; --Y) {
    std::string Row(RowBytes, '\0');
    for (int X = 0; X < Canvas.Width(); ++X) {
      unsigned Index = Canvas.Pixel(X, Y);
      // Without this test, an index above 15 would spill into the neighbouring pixel's half of a
      // 4-bit byte.
      if (Index >= Colors.size()) throw std::invalid_argument("a colour outside the palette");
      if (BitCount == 8) {
        Row[static_cast<size_t>(X)] = static_cast<char>(Index);
      } else {
        size_t At = static_cast<size_t>(X) / 2;
        // The left pixel of each pair takes the high four bits.
        unsigned Shift = X % 2 ? 0 : 4;
        Row[At] = static_cast<char>(static_cast<unsigned char>(Row[At]) | (Index << Shift));
      }
    }
    Pixels += Row;
  }
  std::string Table;
  for (std::uint32_t RGB : Colors) Put32(Table, RGB);  // blue, green, red, 0
  // File header, info header and colour table precede the pixels: 14 + 40 + 64 = 118 for 16
  // colours.
  std::uint32_t Offset = 14 + 40 + static_cast<std::uint32_t>(Table.size());
  std::string File = "BM";
  Put32(File, Offset + static_cast<std::uint32_t>(Pixels.size()));
  Put32(File, 0);
  Put32(File, Offset);
  InfoHeader(File, Canvas.Width(), Canvas.Height(), BitCount,
             static_cast<std::uint32_t>(Pixels.size()), static_cast<int>(Colors.size()));
  return File + Table + Pixels;
}

std::string EncodeIcon(const std::vector<const TCanvas*>& Images, std::uint8_t Transparent,
                       int Colors) {
  std::vector<std::uint32_t> RGB = Palette(Colors);
  std::vector<std::string> Bodies;
  for (const TCanvas* C : Images) {
    if (C->Width() > 256 || C->Height() > 256)
      throw std::invalid_argument("icons are 256 pixels at most");
    std::string Body;
    // The mask has one bit a pixel, its rows padded to 4 bytes; the 32-bit colour rows need no
    // padding.
    size_t MaskRow = ((static_cast<size_t>(C->Width()) + 31) / 32) * 4;
    std::uint32_t ColorBytes = static_cast<std::uint32_t>(C->Width() * C->Height() * 4);
    InfoHeader(Body, C->Width(), C->Height() * 2, 32,
               ColorBytes + static_cast<std::uint32_t>(MaskRow * static_cast<size_t>(C->Height())),
               0);
    for (int Y = C->Height() - 1; Y >= 0; --Y)
      for (int X = 0; X < C->Width(); ++X) {
        std::uint8_t Index = C->Pixel(X, Y);
        std::uint32_t Alpha = Index == Transparent ? 0 : 0xFF;
        // A see-through pixel is written as zero here and gets a set bit in the mask below, so the
        // two agree.
        Put32(Body, (Alpha << 24) | (Index == Transparent ? 0 : RGB.at(Index)));
      }
    for (int Y = C->Height() - 1; Y >= 0; --Y) {
      std::string Row(MaskRow, '\0');
      for (int X = 0; X < C->Width(); ++X)
        if (C->Pixel(X, Y) == Transparent)
          Row[static_cast<size_t>(X) / 8] = static_cast<char>(
              static_cast<unsigned char>(Row[static_cast<size_t>(X) / 8]) | (0x80u >> (X % 8)));
      Body += Row;
    }
    Bodies.push_back(std::move(Body));
  }
  std::string File;
  Put16(File, 0);  // reserved
  Put16(File, 1);  // an icon (2 would be a cursor)
  Put16(File, static_cast<unsigned>(Images.size()));
  // Image data starts after the 6-byte header and one 16-byte entry per image. With 32 x 32 and 16
  // x 16 images the first body is at 38 and, being 40 + 4096 + 128 = 4264 bytes long, puts the
  // second at 4302.
  std::uint32_t Offset = 6 + 16 * static_cast<std::uint32_t>(Images.size());
  for (size_t I = 0; I < Images.size(); ++I) {
    File += static_cast<char>(Images[I]->Width() % 256);  // 0 stands for 256
    File += static_cast<char>(Images[I]->Height() % 256);
    File += '\0';  // no palette: true colour
    File += '\0';
    Put16(File, 1);   // planes
    Put16(File, 32);  // bits per pixel
    Put32(File, static_cast<std::uint32_t>(Bodies[I].size()));
    Put32(File, Offset);
    Offset += static_cast<std::uint32_t>(Bodies[I].size());
  }
  // Bodies must follow in the order of the entries, since the offsets were summed that way.
  for (const std::string& Body : Bodies) File += Body;
  return File;
}

}  // namespace zel::pictures
