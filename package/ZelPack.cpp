#include "package/ZelPack.h"

#include "dataset/ZelMekADODataSet.h"
#include "dateedit/DateEdit.h"
#include "edits/ZelMekComponents.h"
#include "package/Module.h"
#include "vcl/Packages.h"

// The module's description slot: the 8-bit description a package loader reads. A function
// rather than an array, as every package exports one of this name and several may share a
// process.
namespace {
constexpr char Description[] = "Zelkora Component Package 2.0";
}
extern "C" const char* PackageDescription();
const char* PackageDescription() { return Description; }

namespace zel {

namespace {

// The units in start-up order, each after the units it uses. None does work of its own when it
// starts or stops: the classes and the module's resources are registered while the module's
// code is loaded, by the objects that carry them (VCL_REGISTER_CLASS, the embedded resources).
const vcl::TPackageUnitEntry Units[] = {
    {"uCalendar", nullptr, nullptr, nullptr},
    {"DateEdit", nullptr, nullptr, &DateEdit::Register},
    {"ZelMekADODataSet", nullptr, nullptr, &ZelMekADODataSet::Register},
    {"ZelMekComponents", nullptr, nullptr, &ZelMekComponents::Register},
    {"ZelPack", nullptr, nullptr, nullptr},
};
const vcl::TPackageInfoTable UnitTable = {sizeof Units / sizeof Units[0], Units};

vcl::TPackageInfo PackageInfo() {
  vcl::TPackageInfo Info;
  Info.Flags = {vcl::pfPackage, vcl::pfNeverBuild};  // for designers and applications alike
  // The class library's parts, under the names the package has always required them by.
  Info.Requires = {"VCLBDE50", "VCLADO50", "VCLDB50", "vcl50"};
  // SysInit stands for the module's own start-up code, which runs as the library is opened.
  Info.Contains = {{"ZelPack", true},           {"ZelMekComponents", false}, {"SysInit", false},
                   {"ZelMekADODataSet", false}, {"uCalendar", false},        {"DateEdit", false}};
  return Info;
}

vcl::TVersionInfo VersionInfo() {
  vcl::TVersionInfo Info;
  Info.FileVersion = {1, 0, 0, 0};
  Info.ProductVersion = {1, 0, 0, 0};
  Info.Language = 0x0804;  // Chinese (PRC)
  Info.CodePage = 936;
  for (const char* Name :
       {"CompanyName", "FileDescription", "FileVersion", "InternalName", "LegalCopyright",
        "LegalTrademarks", "OriginalFilename", "ProductName", "ProductVersion", "Comments"})
    Info.Strings.emplace_back(Name, "");
  for (auto& [Name, Value] : Info.Strings)
    if (Name == "FileVersion" || Name == "ProductVersion") Value = "1.0.0.0";
  return Info;
}

const vcl::TResourceRegistration Records[] = {
    {HInstance(), "PACKAGEINFO", vcl::EncodePackageInfo(PackageInfo())},
    {HInstance(), "VERSIONINFO", vcl::EncodeVersionInfo(VersionInfo())},
    {HInstance(), "DESCRIPTION", vcl::EncodeResourceString(Description)},
};

}  // namespace
}  // namespace zel

// The entry points a package loader looks for.
extern "C" {
const vcl::TPackageInfoTable* GetPackageInfoTable() { return &zel::UnitTable; }
void Initialize() { vcl::InitializePackage(zel::UnitTable); }
void Finalize() { vcl::FinalizePackage(zel::UnitTable); }
}
