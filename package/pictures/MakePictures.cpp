// zelpack-pictures OUTDIR: draws the package module's pictures, the palette image of each
// component (OUTDIR/TZELSTRINGEDIT.bmp ...) and the module icon (OUTDIR/MAINICON.ico); the
// build embeds them as resources of the module under those names.
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "package/pictures/Canvas.h"

namespace {

using namespace zel::pictures;

// A palette image: the upper-cased class name it is found under, its size and colour depth.
struct TPicture {
  const char* Name;
  int Width;
  int Height;
  int BitCount;
  std::function<void(TCanvas&)> Draw;
};

// The little calendar page the date edits show above their field: a red title band over a
// grid of days.
void CalendarPage(TCanvas& C, int X1, int Y1, int X2, int Y2) {
  C.Fill(X1, Y1, X2, Y2, White);
  C.Frame(X1, Y1, X2, Y2, Black);
  C.Fill(X1 + 1, Y1 + 1, X2 - 1, Y1 + 3, Red);
  for (int Y = Y1 + 5; Y < Y2; Y += 2)
    for (int X = X1 + 2; X < X2; X += 2) C.Plot(X, Y, Gray);
}

// A yellow key: the key fields the dataset keeps unique.
void Key(TCanvas& C, int X, int Y) {
  C.Fill(X, Y, X + 4, Y + 4, Yellow);
  C.Frame(X, Y, X + 4, Y + 4, Black);
  C.Plot(X + 2, Y + 2, Black);
  C.Fill(X + 5, Y + 2, X + 11, Y + 2, Black);
  C.Fill(X + 5, Y + 1, X + 11, Y + 1, Yellow);
  C.Plot(X + 9, Y + 3, Black);
  C.Plot(X + 11, Y + 3, Black);
  C.Plot(X + 9, Y + 4, Black);
  C.Plot(X + 11, Y + 4, Black);
}

const std::vector<TPicture>& PalettePictures() {
  static const std::vector<TPicture> Pictures = {
      {"TZELSTRINGEDIT", 24, 24, 8,
       [](TCanvas& C) {  // a text field, left aligned, with a tag hanging at its corner
         C.EditBox(1, 7, 22, 18);
         C.Text(4, 10, "Abc", Navy);
         C.Line(16, 9, 16, 15, Black);  // caret
         C.Fill(15, 1, 21, 5, CubeColor(255, 204, 102));
         C.Frame(15, 1, 21, 5, CubeColor(153, 102, 0));
         C.Plot(17, 3, Black);
         C.Line(16, 5, 13, 8, CubeColor(153, 102, 0));
       }},
      {"TZELDIGITEDIT", 24, 24, 8,
       [](TCanvas& C) {  // a number field, right aligned, with a grouped money value
         C.EditBox(1, 7, 22, 18);
         C.Text(20 - TCanvas::TextWidth("1,25"), 10, "1,25", CubeColor(0, 51, 153));
         for (int X = 2; X < 22; ++X) C.Plot(X, 20, CubeColor(0, 102, 204));
         C.Text(2, 1, "123", CubeColor(0, 102, 51));
       }},
      {"TZELDIGITDBEDIT", 32, 32, 4,
       [](TCanvas& C) {  // the number field joined to a database drum
         C.Drum(2, 1, 15, 16, Olive, Yellow);
         C.EditBox(1, 18, 30, 30);
         C.Text(28 - TCanvas::TextWidth("123"), 22, "123", Navy);
         C.Line(9, 16, 9, 18, Black);
       }},
      {"TTZELDATEEDIT", 24, 24, 4,
       [](TCanvas& C) {  // a masked date field: digit groups and separators
         CalendarPage(C, 6, 0, 17, 8);
         C.EditBox(0, 10, 23, 21);
         C.Text(2, 13, "12-31", Black);
       }},
      {"TZELDATEEDIT", 23, 23, 4,
       [](TCanvas& C) {  // the date field with its drop-down button, a calendar above
         CalendarPage(C, 2, 0, 15, 9);
         C.EditBox(0, 11, 22, 22);
         C.Text(3, 14, "31", Black);
         C.DropButton(13, 13, 20, 20);
       }},
      {"TZELDBDATEEDIT", 23, 23, 4,
       [](TCanvas& C) {  // the same field joined to a database drum
         C.Drum(1, 0, 10, 10, Olive, Yellow);
         CalendarPage(C, 12, 1, 21, 9);
         C.EditBox(0, 11, 22, 22);
         C.Text(3, 14, "31", Black);
         C.DropButton(13, 13, 20, 20);
       }},
      {"TZELDATASET", 32, 32, 4,
       [](TCanvas& C) {  // a query: a database drum, a key and the text SQL
         C.Drum(3, 2, 26, 27, Teal, Aqua);
         C.Text(9, 13, "SQL", White);
         Key(C, 17, 24);
       }},
  };
  return Pictures;
}

// The module icon: a white Z on a navy tile with a digit field under it.
void DrawIcon(TCanvas& C) {
  int S = C.Width();
  C.Fill(1, 1, S - 2, S - 2, Navy);
  C.Frame(1, 1, S - 2, S - 2, Blue);
  int M = S / 5, Top = S / 6, Bottom = S / 2 + S / 8;
  for (int T = 0; T < S / 10 + 1; ++T) {
    C.Line(M, Top + T, S - 1 - M, Top + T, White);
    C.Line(M, Bottom - T, S - 1 - M, Bottom - T, White);
    C.Line(S - 1 - M - T, Top, M - T + S / 10, Bottom, White);
  }
  if (S >= 32) {
    C.EditBox(M - 2, Bottom + 3, S - M + 1, S - 4);
    C.Text(S - M - 1 - TCanvas::TextWidth("12"), Bottom + 5, "12", Navy);
  }
}

bool WriteFile(const std::string& Path, const std::string& Data) {
  std::ofstream Out(Path, std::ios::binary);
  Out << Data;
  if (Out.flush()) return true;
  std::cerr << "zelpack-pictures: cannot write " << Path << "\n";
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: zelpack-pictures OUTDIR\n";
    return 2;
  }
  std::string Dir = argv[1];
  for (const TPicture& P : PalettePictures()) {
    TCanvas C(P.Width, P.Height, Silver);
    P.Draw(C);
    if (!WriteFile(Dir + "/" + P.Name + ".bmp", EncodeBmp(C, P.BitCount))) return 1;
  }
  TCanvas Large(32, 32, Fuchsia), Small(16, 16, Fuchsia);
  DrawIcon(Large);
  DrawIcon(Small);
  if (!WriteFile(Dir + "/MAINICON.ico", EncodeIcon({&Large, &Small}, Fuchsia, 16))) return 1;
}
