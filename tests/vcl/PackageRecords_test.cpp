#include "vcl/PackageRecords.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace vcl;

TPackageInfo SampleInfo() {
  TPackageInfo Info;
  Info.Flags = {pfPackage, pfNeverBuild};
  Info.Requires = {"VCLDB50", "vcl50"};
  Info.Contains = {{"Main", true}, {"SysInit", false}, {"Other_2", false}};
  return Info;
}

TVersionInfo SampleVersion() {
  TVersionInfo Info;
  Info.FileVersion = {1, 2, 3, 4};
  Info.ProductVersion = {5, 6, 7, 65535};
  Info.Language = 0x0804;
  Info.CodePage = 936;
  Info.Strings = {{"FileVersion", "1.2.3.4"}, {"Comments", ""}, {"ProductName", "Zelkora"}};
  return Info;
}

TEST(PackageRecords, RecordsReadBackAsWritten) {
  EXPECT_EQ(DecodePackageInfo(EncodePackageInfo(SampleInfo())), SampleInfo());
  TVersionInfo Version = DecodeVersionInfo(EncodeVersionInfo(SampleVersion()));
  EXPECT_EQ(Version, SampleVersion());
  EXPECT_EQ(Version.StringValue("ProductName"), "Zelkora");
  EXPECT_EQ(Version.StringValue("LegalCopyright"), "");
  EXPECT_EQ(VersionText(Version.ProductVersion), "5.6.7.65535");
}

TEST(PackageRecords, EveryCutOrCorruptRecordIsMalformed) {
  for (const std::string& Record :
       {EncodePackageInfo(SampleInfo()), EncodeVersionInfo(SampleVersion())}) {
    bool IsInfo = Record.starts_with("ZPKG");
    auto Decode = [&](const std::string& Data) {
      IsInfo ? (void)DecodePackageInfo(Data) : (void)DecodeVersionInfo(Data);
    };
    for (size_t Length = 0; Length < Record.size(); ++Length)
      EXPECT_THROW(Decode(Record.substr(0, Length)), EPackageError) << Length;
    EXPECT_THROW(Decode(Record + '\0'), EPackageError);
    std::string OtherFormat = Record;
    OtherFormat[4] = 2;
    EXPECT_THROW(Decode(OtherFormat), EPackageError);
  }
  struct TCase {
    const char* What;
    TPackageInfo Info;
    std::string Message;
  };
  auto With = [](auto Change) {
    TPackageInfo I = SampleInfo();
    Change(I);
    return I;
  };
  const TCase Cases[] = {
      {"no main unit", With([](TPackageInfo& I) { I.Contains[0].MainUnit = false; }),
       "exactly one main unit"},
      {"two main units", With([](TPackageInfo& I) { I.Contains[1].MainUnit = true; }),
       "exactly one main unit"},
      {"a name that is no identifier", With([](TPackageInfo& I) { I.Requires[0] = "../vcl"; }),
       "'../vcl' is not a package name"},
      {"design-only and run-only", With([](TPackageInfo& I) {
         I.Flags = {pfPackage, pfDesignOnly, pfRunOnly};
       }),
       "both design-only and run-only"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.What);
    try {
      DecodePackageInfo(EncodePackageInfo(C.Info));
      ADD_FAILURE() << "read";
    } catch (const EPackageError& E) {
      EXPECT_TRUE(E.Message().starts_with("The package information is malformed: ")) << E.Message();
      EXPECT_NE(E.Message().find(C.Message), std::string::npos) << E.Message();
    }
  }
  std::string UnknownFlag = EncodePackageInfo(SampleInfo());
  UnknownFlag[7] = 1;
  EXPECT_THROW(DecodePackageInfo(UnknownFlag), EPackageError);
  EXPECT_THROW(EncodePackageInfo(With([](TPackageInfo& I) { I.Requires[0] = ""; })), EPackageError);
}

TEST(PackageRecords, ResourceStringsAreUtf16) {
  const std::string Text = "Zelkora \xE7\xBB\x84\xE4\xBB\xB6 \xF0\x9F\x93\x85";  // CJK, and one
                                                                                 // beyond 16 bits
  std::string Wide = EncodeResourceString(Text);
  EXPECT_EQ(Wide.size(), 2u * (8 + 2 + 1 + 2));
  EXPECT_EQ(Wide.substr(0, 4), std::string("Z\0e\0", 4));
  EXPECT_EQ(Wide.substr(Wide.size() - 4), "\x3D\xD8\xC5\xDC");  // U+1F4C5 as a surrogate pair
  EXPECT_EQ(DecodeResourceString(Wide), Text);
  EXPECT_THROW(EncodeResourceString("\xC3"), EPackageError);
  EXPECT_THROW(DecodeResourceString("Z"), EPackageError);                 // odd length
  EXPECT_THROW(DecodeResourceString("\x3D\xD8"), EPackageError);          // a lone high half
  EXPECT_THROW(DecodeResourceString("\xC5\xDC\x3D\xD8"), EPackageError);  // halves swapped
}

}  // namespace
