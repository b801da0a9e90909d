// zelkora-palette PACKAGE.so [--png FILE.png]: loads a package as a form designer does, has
// its units register their components, and prints what a designer knows of it: description,
// version, flags, required packages, units in start-up order and each palette page with its
// components and their images. With --png it also draws the palette (each image above its
// class name) in a real window, offscreen where there is no display.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "vcl/BmpFormat.h"
#include "vcl/Buttons.h"
#include "vcl/Forms.h"
#include "vcl/Packages.h"
#include "vcl/StdLabels.h"
#include "vcl/TypInfo.h"
#include "vcl/widgetset/WidgetSet.h"
#ifdef ZEL_PALETTE_QT
#include "vcl/widgetset/qt/QtWidgetSet.h"
#endif

namespace {

constexpr int kExitRefused = 1;
constexpr int kExitUsage = 2;

std::string Join(const std::vector<std::string>& Items) {
  std::string Out;
  for (const std::string& Item : Items) Out += (Out.empty() ? "" : ", ") + Item;
  return Out;
}

std::string FlagsText(const vcl::TPackageFlags& Flags) {
  std::vector<std::string> Words;
  if (Flags.Contains(vcl::pfPackage)) Words.push_back("package");
  if (Flags.Contains(vcl::pfNeverBuild)) Words.push_back("never rebuilt implicitly");
  if (Flags.Contains(vcl::pfDesignOnly))
    Words.push_back("design-time only");
  else if (Flags.Contains(vcl::pfRunOnly))
    Words.push_back("run-time only");
  else
    Words.push_back("design-time and run-time");
  return Join(Words);
}

std::string RequiredText(const std::string& Name) {
  for (const vcl::TProvidedPackage& P : vcl::ProvidedPackages())
    if (vcl::SameText(P.Name, Name)) return Name + ": " + P.Module;
  for (const vcl::TLoadedPackage* P : vcl::LoadedPackages())
    if (vcl::SameText(P->Name, Name)) return Name + ": " + P->Library;
  return Name + ": not provided";
}

// "23 x 23, 16 colours", or what is missing.
std::string ImageText(vcl::HMODULE Module, const vcl::TClassInfo& Class) {
  const std::string* Data = vcl::FindPaletteImage(Module, Class);
  if (!Data) return "no palette image";
  try {
    vcl::TBmpImage Image = vcl::DecodeBmp(*Data);
    std::string Depth = Image.BitCount <= 8 ? std::to_string(1 << Image.BitCount) + " colours"
                                            : std::to_string(Image.BitCount) + "-bit colour";
    return std::to_string(Image.Width) + " x " + std::to_string(Image.Height) + ", " + Depth;
  } catch (const std::exception& E) {
    return std::string("palette image unreadable: ") + E.what();
  }
}

void PrintPackage(const vcl::TLoadedPackage& P) {
  std::cout << P.Name << ": " << P.Description << "\n";
  auto BaseName = [](const std::string& Path) { return Path.substr(Path.find_last_of('/') + 1); };
  std::cout << "  file       " << BaseName(P.FileName) << " -> " << BaseName(P.Library);
  if (!P.SoName.empty()) std::cout << " (soname " << P.SoName << ")";
  char Translation[48];
  std::snprintf(Translation, sizeof Translation, "language 0x%04X, code page %u",
                P.Version.Language, P.Version.CodePage);
  std::cout << "\n  version    " << vcl::VersionText(P.Version.FileVersion) << " (product "
            << vcl::VersionText(P.Version.ProductVersion) << "), " << Translation << "\n";
  std::cout << "  flags      " << FlagsText(P.Info.Flags) << "\n";
  std::cout << "  requires   " << Join(P.Info.Requires) << "\n";
  for (const std::string& Name : P.Info.Requires) std::cout << "    " << RequiredText(Name) << "\n";
  std::vector<std::string> Contains;
  for (const vcl::TPackageUnitInfo& U : P.Info.Contains)
    Contains.push_back(U.Name + (U.MainUnit ? " (main unit)" : ""));
  std::cout << "  contains   " << Join(Contains) << "\n";
  std::cout << "  start-up   " << Join(P.Units) << "\n";
  for (const vcl::TPalettePage& Page : vcl::PalettePages()) {
    std::cout << "Palette page \"" << Page.Name << "\": " << Page.Classes.size() << " components\n";
    for (const vcl::TClassInfo* C : Page.Classes) {
      std::string Name = C->ClassName();
      Name.resize(std::max<size_t>(Name.size(), 18), ' ');
      std::cout << "  " << Name << " " << ImageText(P.Handle, *C) << "\n";
    }
  }
}

// The palette as a designer shows it: per page a title, then a button with each component's
// image and the class name under it.
std::unique_ptr<vcl::TForm> PaletteForm(vcl::HMODULE Module) {
  auto Form = std::make_unique<vcl::TForm>(nullptr);
  Form->SetCaption("Component palette");
  Form->SetColor(vcl::clBtnFace);
  constexpr int Margin = 8, ButtonSize = 40, Gap = 6;
  int Top = Margin, Width = 0;
  for (const vcl::TPalettePage& Page : vcl::PalettePages()) {
    auto* Title = new vcl::TLabel(Form.get());
    Title->SetParent(Form.get());
    Title->SetCaption(Page.Name);
    Title->Font()->SetStyle({vcl::fsBold});
    Title->SetBounds(Margin, Top, 300, 16);
    Top += 22;
    int Left = Margin;
    for (const vcl::TClassInfo* C : Page.Classes) {
      int TextWidth = vcl::WidgetSet().TextExtent(*Form->Font(), C->ClassName()).cx;
      int Column = std::max(ButtonSize, TextWidth);
      auto* Button = new vcl::TSpeedButton(Form.get());
      Button->SetParent(Form.get());
      Button->SetBounds(Left + (Column - ButtonSize) / 2, Top, ButtonSize, ButtonSize);
      if (const std::string* Image = vcl::FindPaletteImage(Module, *C)) {
        vcl::TBitmap Glyph;
        Glyph.LoadFromData(*Image);
        Button->SetGlyph(&Glyph);
      }
      auto* Name = new vcl::TLabel(Form.get());
      Name->SetParent(Form.get());
      Name->SetCaption(C->ClassName());
      Name->SetBounds(Left + (Column - TextWidth) / 2, Top + ButtonSize + 4, TextWidth, 16);
      Left += Column + Gap * 2;
    }
    Width = std::max(Width, Left - Gap * 2 + Margin);
    Top += ButtonSize + 4 + 16 + Margin * 2;
  }
  Form->SetClientWidth(std::max(Width, 200));
  Form->SetClientHeight(Top);
  return Form;
}

int DrawPalette(vcl::HMODULE Module, const std::string& FileName) {
#ifdef ZEL_PALETTE_QT
  if (!vcl::QtDisplayAvailable()) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  vcl::SetWidgetSet(std::make_unique<vcl::TQtWidgetSet>());
  int Status = 0;
  {
    std::unique_ptr<vcl::TForm> Form = PaletteForm(Module);
    Form->Show();
    try {
      vcl::WidgetSet().Screenshot(*Form, FileName);
    } catch (const std::exception& E) {
      std::cerr << "zelkora-palette: cannot save " << FileName << ": " << E.what() << "\n";
      Status = kExitRefused;
    }
  }
  vcl::SetWidgetSet(nullptr);
  return Status;
#else
  (void)Module;
  std::cerr << "zelkora-palette: cannot draw " << FileName
            << ": this build has no window system that draws\n";
  return kExitRefused;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  std::string Package, Png;
  for (int I = 1; I < argc; ++I) {
    std::string Arg = argv[I];
    if (Arg == "--png" && I + 1 < argc) {
      Png = argv[++I];
    } else if (Arg == "--help" || Arg == "-h") {
      std::cout << "usage: zelkora-palette PACKAGE.so [--png FILE.png]\n";
      return 0;
    } else if (Package.empty() && !Arg.starts_with("-")) {
      Package = Arg;
    } else {
      std::cerr << "usage: zelkora-palette PACKAGE.so [--png FILE.png]\n";
      return kExitUsage;
    }
  }
  if (Package.empty()) {
    std::cerr << "usage: zelkora-palette PACKAGE.so [--png FILE.png]\n";
    return kExitUsage;
  }
  vcl::HMODULE Module = nullptr;
  try {
    Module = vcl::LoadPackage(Package, vcl::plDesigner);
  } catch (const vcl::EPackageError& E) {
    std::cerr << "zelkora-palette: " << E.Message() << "\n";
    return kExitRefused;
  }
  PrintPackage(*vcl::FindLoadedPackage(Module));
  int Status = Png.empty() ? 0 : DrawPalette(Module, Png);
  vcl::UnloadPackage(Module);
  return Status;
}
