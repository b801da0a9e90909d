// The package module as a form designer and an application load it. This program does not
// link the package: everything it knows of it comes through the loader.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "vcl/BmpFormat.h"
#include "vcl/Classes.h"
#include "vcl/Packages.h"
#include "vcl/TypInfo.h"

namespace {

using namespace vcl;

// Loads the package for one test and unloads it again.
struct TLoaded {
  // The handle is the only state. A test declares a TLoaded first so that it is destroyed last,
  // after whatever else in the scope still uses the package.
  HMODULE Module;
  explicit TLoaded(TPackageLoadMode Mode) : Module(LoadPackage(ZELPACK_LIBRARY, Mode)) {}
  ~TLoaded() { UnloadPackage(Module); }
  // The reference belongs to the loader's record of the module, so use it only while this TLoaded
  // lives. The dereference relies on the load having succeeded.
  const TLoadedPackage& Package() const { return *FindLoadedPackage(Module); }
};

// Class names of the palette page with this name, in the order the page holds them. The result is
// empty when there is no such page, which is how the tests tell a run-time load from a designer
// load.
std::vector<std::string> PageClasses(const std::string& Page) {
  std::vector<std::string> Names;
  for (const TPalettePage& P : PalettePages())
    if (P.Name == Page)
      for (const TClassInfo* C : P.Classes) Names.push_back(C->ClassName());
  return Names;
}

std::string Upper(std::string S) {
  // The cast to unsigned char comes first because toupper is undefined for negative values, which
  // a plain char may hold.
  for (char& Ch : S) Ch = static_cast<char>(std::toupper(static_cast<unsigned char>(Ch)));
  return S;
}

TEST(ZelPack, DescribesItselfThroughTheLoader) {
  TLoaded L(plRunTime);
  const TLoadedPackage& P = L.Package();
  EXPECT_EQ(P.Name, "ZelPack");
  EXPECT_EQ(P.Description, "Zelkora Component Package 2.0");
  EXPECT_EQ(DecodeResourceString(ResourceData(L.Module, "DESCRIPTION")),
            "Zelkora Component Package 2.0");
  // The resource takes two bytes per character and nothing more: the 29 characters make 58 bytes,
  // leaving no room for a length prefix or a terminator.
  EXPECT_EQ(ResourceData(L.Module, "DESCRIPTION").size(), 2 * P.Description.size());

  EXPECT_EQ(P.Info.Flags, (TPackageFlags{pfPackage, pfNeverBuild}));
  // Both lists are compared as vectors, so order counts. The order of the contained units is not
  // the order in which they start, which the next test checks.
  EXPECT_EQ(P.Info.Requires,
            (std::vector<std::string>{"VCLBDE50", "VCLADO50", "VCLDB50", "vcl50"}));
  EXPECT_EQ(P.Info.Contains, (std::vector<TPackageUnitInfo>{{"ZelPack", true},
                                                            {"ZelMekComponents", false},
                                                            {"SysInit", false},
                                                            {"ZelMekADODataSet", false},
                                                            {"uCalendar", false},
                                                            {"DateEdit", false}}));

  EXPECT_EQ(VersionText(P.Version.FileVersion), "1.0.0.0");
  EXPECT_EQ(VersionText(P.Version.ProductVersion), "1.0.0.0");
  EXPECT_EQ(P.Version.Language, 0x0804);
  EXPECT_EQ(P.Version.CodePage, 936);
  EXPECT_FALSE(P.Version.Strings.empty());
  // Every other version string must be present but empty; the name is printed on failure to tell
  // which one differs.
  for (const auto& [Name, Value] : P.Version.Strings)
    EXPECT_EQ(Value, Name == "FileVersion" || Name == "ProductVersion" ? "1.0.0.0" : "") << Name;
  // The library carries the same version as its own.
  EXPECT_EQ(P.SoName, "libZelPack.so.1");
  EXPECT_TRUE(P.Library.ends_with("libZelPack.so.1.0.0.0")) << P.Library;
}

TEST(ZelPack, UnitsStartInOrderAndStopInReverseAndTheModuleLoadsAgain) {
  std::vector<std::string> Notices;
  // Set before the first load, or the start notices would be missed. It captures Notices by
  // reference and is therefore cleared at the end of the test.
  SetPackageUnitListener([&](const std::string& Unit, bool Starting) {
    Notices.push_back((Starting ? "start " : "stop ") + Unit);
  });
  const std::vector<std::string> Order = {"uCalendar", "DateEdit", "ZelMekADODataSet",
                                          "ZelMekComponents", "ZelPack"};
  // The second round shows that unloading left nothing behind that would stop the module from
  // registering its units and classes again.
  for (int Round = 0; Round < 2; ++Round) {
    SCOPED_TRACE(Round);
    Notices.clear();
    {
      // L is declared before Owner, so Owner frees the edit while the package's code is still
      // loaded. In the other order the edit's destructor would run from an unloaded module.
      TLoaded L(plRunTime);
      EXPECT_EQ(L.Package().Units, Order);
      // Loaded, the classes are there to use.
      auto Owner = std::make_unique<TComponent>(nullptr);
      TComponent* Edit = FindClass("TZelStringEdit").CreateInstance(Owner.get());
      SetPropValue(*Edit, "StrTag", TPropValue(std::string("customer")));
      EXPECT_EQ(std::get<std::string>(GetPropValue(*Edit, "StrTag")), "customer");
      EXPECT_NE(GetClass("TZelDataSet"), nullptr);
      EXPECT_TRUE(PageClasses("Zelkora").empty());  // an application has no palette
    }
    // Built after the inner scope has closed, since the stop notices arrive only on unloading:
    // five starts in order, then five stops from ZelPack back to uCalendar.
    std::vector<std::string> Expected;
    for (const std::string& U : Order) Expected.push_back("start " + U);
    for (auto U = Order.rbegin(); U != Order.rend(); ++U) Expected.push_back("stop " + *U);
    EXPECT_EQ(Notices, Expected);
    // Unloaded, nothing of the package is left.
    EXPECT_EQ(GetClass("TZelStringEdit"), nullptr);
    EXPECT_EQ(GetClass("TZelDataSet"), nullptr);
    EXPECT_EQ(FindResource(nullptr, "TZELDATASET"), nullptr);
    EXPECT_EQ(FindResource(nullptr, "PACKAGEINFO"), nullptr);
  }
  SetPackageUnitListener({});
}

TEST(ZelPack, ADesignerFindsItsComponentsOnThePalettePageInOrder) {
  TLoaded L(plDesigner);
  EXPECT_EQ(
      PageClasses("Zelkora"),
      (std::vector<std::string>{"TZelDateEdit", "TZelDBDateEdit", "TZelDataSet", "TZelStringEdit",
                                "TZelDigitEdit", "TZelDigitDBEdit", "TTZelDateEdit"}));
  EXPECT_EQ(PalettePages().size(), 1u);
}

TEST(ZelPack, EveryComponentHasItsImageUnderItsUpperCasedNameAndNoOtherClassHasOne) {
  struct TImage {
    const char* Class;
    int Width, Height, BitCount;
  };
  const TImage Images[] = {
      {"TZelStringEdit", 24, 24, 8}, {"TZelDigitEdit", 24, 24, 8}, {"TZelDigitDBEdit", 32, 32, 4},
      {"TTZelDateEdit", 24, 24, 4},  {"TZelDateEdit", 23, 23, 4},  {"TZelDBDateEdit", 23, 23, 4},
      {"TZelDataSet", 32, 32, 4},
  };
  TLoaded L(plDesigner);
  // Starts with every class on the page and loses each one found in the table, so a component
  // added without a table row is left over and fails the test.
  std::set<std::string> Registered;
  for (const std::string& Name : PageClasses("Zelkora")) Registered.insert(Name);
  for (const TImage& I : Images) {
    SCOPED_TRACE(I.Class);
    const std::string* Data = FindResource(L.Module, Upper(I.Class));
    ASSERT_NE(Data, nullptr);
    // Compares addresses, not contents: the palette lookup must return the very string stored
    // under the upper-cased name.
    EXPECT_EQ(FindPaletteImage(L.Module, FindClass(I.Class)), Data);
    TBmpImage Bmp = DecodeBmp(*Data);
    EXPECT_EQ(Bmp.Width, I.Width);
    EXPECT_EQ(Bmp.Height, I.Height);
    EXPECT_EQ(Bmp.BitCount, I.BitCount);
    // A drawing, not an empty tile: much of it differs from the see-through lower-left colour.
    std::uint32_t Background = Bmp.Pixels[Bmp.Pixels.size() - static_cast<size_t>(Bmp.Width)];
    size_t Drawn = 0;
    for (std::uint32_t Pixel : Bmp.Pixels) Drawn += Pixel != Background;
    // More than a quarter must differ, multiplied out to avoid rounding: a 24 by 24 image has 576
    // pixels, so at least 145.
    EXPECT_GT(Drawn * 4, Bmp.Pixels.size());
    Registered.erase(I.Class);
  }
  // The streamed message is evaluated only on failure, so begin() is never dereferenced on an
  // empty set.
  EXPECT_TRUE(Registered.empty()) << "components without an image: " << *Registered.begin();
  // The abstract bases and the calendar form have none (TFRMCALENDAR is the form's layout).
  for (const char* Base : {"TZelCustomEdit", "TZelCustomStringEdit", "TZelCustomDigitEdit",
                           "TZelCustomDateEdit", "TfrmCalendar"}) {
    ASSERT_NE(GetClass(Base), nullptr) << Base;
    EXPECT_EQ(FindPaletteImage(L.Module, *GetClass(Base)), nullptr) << Base;
  }
  // A resource does exist under the form's upper-cased name, so the null image above shows that
  // the palette lookup does not accept just any resource with a matching name.
  EXPECT_NE(FindResource(L.Module, "TFRMCALENDAR"), nullptr);
}

// Reads two bytes, low byte first: 28 00 in hex gives 40. The casts prevent sign extension, and
// at() throws if the data is too short.
std::uint32_t U16(const std::string& S, size_t At) {
  return static_cast<unsigned char>(S.at(At)) | static_cast<unsigned char>(S.at(At + 1)) << 8;
}
std::uint32_t U32(const std::string& S, size_t At) { return U16(S, At) | U16(S, At + 2) << 16; }

TEST(ZelPack, MainIconIsAnIconFile) {
  TLoaded L(plRunTime);
  const std::string& Icon = ResourceData(L.Module, "MAINICON");
  ASSERT_GE(Icon.size(), 6u);
  EXPECT_EQ(U16(Icon, 0), 0u);  // reserved
  EXPECT_EQ(U16(Icon, 2), 1u);  // an icon
  std::uint32_t Count = U16(Icon, 4);
  ASSERT_GE(Count, 1u);
  std::set<int> Sizes;
  for (std::uint32_t I = 0; I < Count; ++I) {
    // The directory follows the 6-byte header with 16 bytes per entry, so the second entry starts
    // at 22.
    size_t Entry = 6 + 16 * I;
    int Width = static_cast<unsigned char>(Icon.at(Entry));
    std::uint32_t Size = U32(Icon, Entry + 8), Offset = U32(Icon, Entry + 12);
    // Widened before adding so that a large offset and size cannot wrap around in 32 bits and pass
    // the check.
    ASSERT_LE(static_cast<size_t>(Offset) + Size, Icon.size());
    // Each image is a device-independent bitmap of twice the height (colours, then the mask);
    // its colour half reads as a bitmap of the entry's size.
    EXPECT_EQ(U32(Icon, Offset), 40u);
    EXPECT_EQ(static_cast<int>(U32(Icon, Offset + 8)), 2 * Width);
    std::string Dib = Icon.substr(Offset, Size);
    // Bytes 8 and 9 are the low half of the height. Writing the width there halves it, for example
    // from 64 to 32, so the decoder reads the colour rows and ignores the mask.
    Dib[8] = static_cast<char>(Width);
    Dib[9] = 0;
    // An icon image lacks the 14-byte file header that the decoder expects, so one is put in
    // front: the signature, eight zero bytes and the four-byte pixel offset.
    std::string File = "BM" + std::string(8, '\0') + std::string(4, '\0') + Dib;
    // 14 bytes of file header plus 40 of bitmap header; this holds only for an image without a
    // colour table.
    File[10] = 54;  // the pixels follow the two headers
    TBmpImage Bmp = DecodeBmp(File);
    EXPECT_EQ(Bmp.Width, Width);
    EXPECT_EQ(Bmp.Height, Width);
    Sizes.insert(Width);
  }
  // A set, so several entries of one size count once, while any size other than these two fails.
  EXPECT_EQ(Sizes, (std::set<int>{16, 32}));
}

}  // namespace
