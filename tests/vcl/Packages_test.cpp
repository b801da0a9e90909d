#include "vcl/Packages.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "vcl/TypInfo.h"

// What the test package's procedures did, in order.
std::vector<std::string> PackageLog;
extern "C" __attribute__((visibility("default"))) void TestPackageLog(const char* Line) {
  PackageLog.push_back(Line);
}

namespace {

using namespace vcl;

// Records the loader's unit notices while it lives.
struct TUnitNotices {
  std::vector<std::string> Lines;
  TUnitNotices() {
    PackageLog.clear();
    SetPackageUnitListener([this](const std::string& Unit, bool Starting) {
      Lines.push_back((Starting ? "start " : "stop ") + Unit);
    });
  }
  ~TUnitNotices() { SetPackageUnitListener({}); }
};

bool OnPage(const std::string& Page, const std::string& Class) {
  for (const TPalettePage& P : PalettePages())
    if (P.Name == Page)
      for (const TClassInfo* C : P.Classes)
        if (C->ClassName() == Class) return true;
  return false;
}

TEST(Packages, LoadStartsTheUnitsInOrderAndUnloadStopsThemInReverse) {
  TUnitNotices Notices;
  HMODULE Module = LoadPackage(TEST_PACK);
  EXPECT_EQ(PackageLog, (std::vector<std::string>{"init TestUnitA", "init TestUnitB"}));
  EXPECT_EQ(Notices.Lines,
            (std::vector<std::string>{"start TestUnitA", "start TestUnitB", "start TestPack"}));
  const TLoadedPackage* P = FindLoadedPackage(Module);
  ASSERT_NE(P, nullptr);
  EXPECT_EQ(P->Name, "TestPack");
  EXPECT_EQ(P->Description, "Test package");
  EXPECT_EQ(P->Units, (std::vector<std::string>{"TestUnitA", "TestUnitB", "TestPack"}));
  EXPECT_NE(GetClass("TTestPackComponent"), nullptr);  // usable, but not on the palette
  EXPECT_FALSE(OnPage("Test Pack", "TTestPackComponent"));
  EXPECT_NE(FindResource(Module, "PACKAGEINFO"), nullptr);
  EXPECT_NE(FindResource(nullptr, "TESTPACKMARKER"), nullptr);

  PackageLog.clear();
  Notices.Lines.clear();
  UnloadPackage(Module);
  EXPECT_EQ(PackageLog, (std::vector<std::string>{"finit TestUnitB", "finit TestUnitA"}));
  EXPECT_EQ(Notices.Lines,
            (std::vector<std::string>{"stop TestPack", "stop TestUnitB", "stop TestUnitA"}));
  // The library has gone, and its class and resources with it.
  EXPECT_EQ(FindLoadedPackage(Module), nullptr);
  EXPECT_EQ(GetClass("TTestPackComponent"), nullptr);
  EXPECT_EQ(FindResource(nullptr, "TESTPACKMARKER"), nullptr);
}

TEST(Packages, LoadsAreCountedAndRegisterRunsForADesignerOnly) {
  TUnitNotices Notices;
  HMODULE First = LoadPackage(TEST_PACK);
  HMODULE Second = LoadPackage(TEST_PACK, plDesigner);
  EXPECT_EQ(First, Second);
  EXPECT_EQ(FindLoadedPackage(First)->LoadCount, 2);
  EXPECT_EQ(PackageLog,
            (std::vector<std::string>{"init TestUnitA", "init TestUnitB", "register TestUnitA"}));
  EXPECT_TRUE(OnPage("Test Pack", "TTestPackComponent"));
  EXPECT_EQ(LoadPackage(TEST_PACK, plDesigner), First);  // registered once only
  EXPECT_EQ(PackageLog.size(), 3u);

  UnloadPackage(First);
  UnloadPackage(First);
  EXPECT_TRUE(OnPage("Test Pack", "TTestPackComponent"));  // one load is left
  UnloadPackage(First);
  EXPECT_FALSE(OnPage("Test Pack", "TTestPackComponent"));
  EXPECT_THROW(UnloadPackage(First), EPackageError);

  // Loaded again, the package starts afresh.
  PackageLog.clear();
  HMODULE Again = LoadPackage(TEST_PACK, plDesigner);
  EXPECT_EQ(PackageLog,
            (std::vector<std::string>{"init TestUnitA", "init TestUnitB", "register TestUnitA"}));
  EXPECT_TRUE(OnPage("Test Pack", "TTestPackComponent"));
  UnloadPackage(Again);
  EXPECT_TRUE(LoadedPackages().empty());
}

TEST(Packages, RefusesWhatCannotBeAPackageAndKeepsNothingOfIt) {
  struct TCase {
    std::string File;
    TPackageLoadMode Mode;
    std::string Message;  // a part of the message
  };
  const std::vector<TCase> Cases = {
      {TEST_PACK_NO_INITIALIZE, plRunTime, "is not a package: it exports no Initialize"},
      {TEST_PACK_BAD_INFO, plRunTime,
       "cannot be loaded: The package information is malformed: it ends inside unit name"},
      {TEST_PACK_NEEDS_MISSING, plRunTime,
       "requires package VCLNOSUCH50, which this process cannot provide"},
      {TEST_PACK_DESIGN_ONLY, plRunTime, "is a design-time only package"},
      {TEST_NOT_A_LIBRARY, plRunTime, "Cannot load package"},
      {"/nonexistent/libNoSuch.so", plDesigner, "Cannot load package /nonexistent/libNoSuch.so"},
  };
  TUnitNotices Notices;
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.File);
    try {
      LoadPackage(C.File, C.Mode);
      ADD_FAILURE() << "loaded";
    } catch (const EPackageError& E) {
      EXPECT_NE(E.Message().find(C.Message), std::string::npos) << E.Message();
    }
    EXPECT_TRUE(LoadedPackages().empty());
    EXPECT_EQ(FindResource(nullptr, "TESTPACKMARKER"), nullptr);  // the library is closed
  }
  EXPECT_TRUE(PackageLog.empty());  // no unit of a refused package started
  EXPECT_TRUE(Notices.Lines.empty());

  // What a designer may load, an application may not, and the other way round.
  HMODULE Designed = LoadPackage(TEST_PACK_DESIGN_ONLY, plDesigner);
  EXPECT_THROW(LoadPackage(TEST_PACK_DESIGN_ONLY, plRunTime), EPackageError);
  EXPECT_EQ(FindLoadedPackage(Designed)->LoadCount, 1);
  UnloadPackage(Designed);
}

TEST(Packages, AStartUpThatFailsStopsTheUnitsStartedBeforeIt) {
  static std::vector<std::string> Log;
  Log.clear();
  const TPackageUnitEntry Units[] = {
      {"A", [] { Log.push_back("init A"); }, [] { Log.push_back("finit A"); }, nullptr},
      {"B", [] { throw std::runtime_error("B cannot start"); }, [] { Log.push_back("finit B"); },
       nullptr},
      {"C", [] { Log.push_back("init C"); }, nullptr, nullptr},
  };
  EXPECT_THROW(InitializePackage({3, Units}), std::runtime_error);
  EXPECT_EQ(Log, (std::vector<std::string>{"init A", "finit A"}));

  // Shutting down goes through every unit, then reports the first failure.
  const TPackageUnitEntry Stopping[] = {
      {"A", nullptr, [] { Log.push_back("finit A"); }, nullptr},
      {"B", nullptr, [] { throw std::runtime_error("B cannot stop"); }, nullptr},
  };
  Log.clear();
  EXPECT_THROW(FinalizePackage({2, Stopping}), std::runtime_error);
  EXPECT_EQ(Log, (std::vector<std::string>{"finit A"}));
}

}  // namespace
