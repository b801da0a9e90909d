// A palette picture being drawn for the package module's resources, and its encodings as a
// Windows BMP file and as an icon file. Colours are palette indexes; the palettes are the
// standard 16 colours of a Windows display, which the 256-colour palette starts with too.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zel::pictures {

// Indexes of the 16 standard colours.
enum TColorIndex : std::uint8_t {
  Black,
  Maroon,
  Green,
  Olive,
  Navy,
  Purple,
  Teal,
  Silver,
  Gray,
  Red,
  Lime,
  Yellow,
  Blue,
  Fuchsia,
  Aqua,
  White
};

// 0xRRGGBB values: the 16 standard colours, then (for 256) a 6 x 6 x 6 colour cube and greys.
std::vector<std::uint32_t> Palette(int Colors);
// The index of the 256-colour palette's cube colour nearest to R, G, B (each 0..255).
std::uint8_t CubeColor(int R, int G, int B);

class TCanvas {
 public:
  TCanvas(int Width, int Height, std::uint8_t Background);

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  std::uint8_t Pixel(int X, int Y) const;
  // Drawing outside the picture is clipped.
  void Plot(int X, int Y, std::uint8_t Color);
  void Fill(int X1, int Y1, int X2, int Y2, std::uint8_t Color);  // inclusive corners
  void Frame(int X1, int Y1, int X2, int Y2, std::uint8_t Color);
  void Line(int X1, int Y1, int X2, int Y2, std::uint8_t Color);
  // A sunken edit field: dark top and left edges, light bottom and right, white inside.
  void EditBox(int X1, int Y1, int X2, int Y2);
  // A raised button face with a black down-pointing arrow in the middle.
  void DropButton(int X1, int Y1, int X2, int Y2);
  // A database drum: an elliptic cylinder with its top face showing.
  void Drum(int X1, int Y1, int X2, int Y2, std::uint8_t Side, std::uint8_t Top);
  // Text in a 3 x 5 pixel font (digits, '-', '.', ',', ':' and the letters A, b, c, Q, L, S,
  // Z); each character takes 4 columns. X, Y is the top left of the first character.
  void Text(int X, int Y, std::string_view S, std::uint8_t Color);
  static int TextWidth(std::string_view S) { return static_cast<int>(S.size()) * 4 - 1; }

 private:
  int FWidth;
  int FHeight;
  std::vector<std::uint8_t> FPixels;  // top row first
};

// A BMP file of Canvas with BitCount 4 (16 colours) or 8 (256 colours), bottom-up rows.
std::string EncodeBmp(const TCanvas& Canvas, int BitCount);
// An icon file holding the canvases as 32-bit images; the colour Transparent is see-through.
std::string EncodeIcon(const std::vector<const TCanvas*>& Images, std::uint8_t Transparent,
                       int Colors);

}  // namespace zel::pictures
