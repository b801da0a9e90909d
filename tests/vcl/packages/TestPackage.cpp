// A small package module for the loader's tests. Built several times: as it stands it is a
// sound package with two units and one component; each TEST_PACK_* definition breaks it in
// one way. Its procedures report to TestPackageLog where the program that loads it exports
// one (the loader's tests do).
#include "vcl/Packages.h"
#include "vcl/TypInfo.h"

extern "C" [[gnu::weak]] void TestPackageLog(const char* Line);
extern "C" const char* PackageDescription();

namespace {

void Log(const char* Line) {
  if (TestPackageLog) TestPackageLog(Line);
}

#ifndef TEST_PACK_REQUIRES
#define TEST_PACK_REQUIRES "vcl50"
#endif

#if !defined(TEST_PACK_NO_INITIALIZE) && !defined(TEST_PACK_BAD_INFO) && \
    !defined(TEST_PACK_DESIGN_ONLY) && !defined(TEST_PACK_NEEDS_MISSING)
class TTestPackComponent : public vcl::TComponent {
  VCL_CLASS(TTestPackComponent, vcl::TComponent)

 public:
  using TComponent::TComponent;
};
VCL_REGISTER_CLASS(TTestPackComponent)

void RegisterA() {
  Log("register TestUnitA");
  vcl::RegisterComponents("Test Pack", {&TTestPackComponent::ClassInfoStatic()});
}
#else
void RegisterA() { Log("register TestUnitA"); }
#endif

void InitA() { Log("init TestUnitA"); }
void FInitA() { Log("finit TestUnitA"); }
void InitB() { Log("init TestUnitB"); }
void FInitB() { Log("finit TestUnitB"); }

const vcl::TPackageUnitEntry Units[] = {
    {"TestUnitA", &InitA, &FInitA, &RegisterA},
    {"TestUnitB", &InitB, &FInitB, nullptr},
    {"TestPack", nullptr, nullptr, nullptr},
};
const vcl::TPackageInfoTable Table = {3, Units};

std::string Info() {
  vcl::TPackageInfo I;
  I.Flags = {vcl::pfPackage};
#ifdef TEST_PACK_DESIGN_ONLY
  I.Flags.Include(vcl::pfDesignOnly);
#endif
  I.Requires = {TEST_PACK_REQUIRES};
  I.Contains = {{"TestPack", true}, {"TestUnitA", false}, {"TestUnitB", false}};
  std::string Record = vcl::EncodePackageInfo(I);
#ifdef TEST_PACK_BAD_INFO
  Record.pop_back();  // the last unit's name ends early
#endif
  return Record;
}

const vcl::TResourceRegistration InfoResource(vcl::FindHInstance(&Table), "PACKAGEINFO", Info());
// A name no other module uses: while it can be found, the library is there.
const vcl::TResourceRegistration Marker(vcl::FindHInstance(&Table), "TESTPACKMARKER", "");

}  // namespace

const char* PackageDescription() { return "Test package"; }

extern "C" {
const vcl::TPackageInfoTable* GetPackageInfoTable() { return &Table; }
#ifndef TEST_PACK_NO_INITIALIZE
void Initialize() { vcl::InitializePackage(Table); }
#endif
void Finalize() { vcl::FinalizePackage(Table); }
}
