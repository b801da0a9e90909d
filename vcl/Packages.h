// Packages: libraries of components loaded while a program runs, as a form designer loads
// them to put their components on its palette and as an application loads its run-time
// packages. A package module is a shared library that exports three C entry points,
// Initialize, Finalize and GetPackageInfoTable, an 8-bit description returned by the C
// function PackageDescription, and carries, as resources of its own (see vcl/Resources.h), its
// package information ("PACKAGEINFO"), its version information ("VERSIONINFO") and its
// description again ("DESCRIPTION", 16-bit), in the layouts of vcl/PackageRecords.h.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/Classes.h"
#include "vcl/PackageRecords.h"
#include "vcl/Resources.h"

namespace vcl {

using HMODULE = HINSTANCE;

// The handle of the module (library or program) whose code or data holds Address: the address
// the module is loaded at. A module finds its own handle by passing an object of its own.
HINSTANCE FindHInstance(const void* Address);

// ---- What a package module exports --------------------------------------------------

// One unit of the package: its start-up and shut-down procedures and its Register procedure
// (put the unit's components on the palette), each nullptr when the unit has none.
struct TPackageUnitEntry {
  const char* Name;
  void (*Init)();
  void (*FInit)();
  void (*Register)();
};
// What GetPackageInfoTable returns: the units in start-up order.
struct TPackageInfoTable {
  std::uint32_t UnitCount;
  const TPackageUnitEntry* Units;
};

// The three entry points, with C linkage, under these names.
extern "C" {
using TPackageInitializeProc = void (*)();
using TPackageFinalizeProc = void (*)();
using TGetPackageInfoTableProc = const TPackageInfoTable* (*)();
}

// What a module's Initialize and Finalize hand their table to: run the units' start-ups in
// table order, or their shut-downs in the reverse order. A start-up that raises has the units
// started before it shut down again (last first) before the exception goes on.
void InitializePackage(const TPackageInfoTable& Table);
void FinalizePackage(const TPackageInfoTable& Table);

// ---- Loading --------------------------------------------------------------------------

// A package name this process provides without loading anything: the class library's own
// modules, under the names packages written for the original platform require.
struct TProvidedPackage {
  std::string Name;    // as a package requires it
  std::string Module;  // what provides it here
  std::string Class;   // a class of the family it stands for, registered while it is there
};
const std::vector<TProvidedPackage>& ProvidedPackages();

// What the loader knows of a loaded package.
struct TLoadedPackage {
  HMODULE Handle = nullptr;
  std::string FileName;  // as given to LoadPackage
  std::string Library;   // the file actually loaded, symbolic links followed
  std::string SoName;    // the library's own versioned name, empty when it has none
  std::string Name;      // its main unit's name
  std::string Description;
  TPackageInfo Info;
  TVersionInfo Version;
  std::vector<std::string> Units;  // in start-up order
  int LoadCount = 0;
};

enum TPackageLoadMode : std::uint8_t {
  plRunTime,   // an application: the classes can be used
  plDesigner,  // a form designer: the units' Register procedures run too
};

// Opens the library FileName, checks its package information (entry points, record, required
// packages, flags against Mode), runs its units' start-ups and, as a designer, their Register
// procedures in start-up order. Loading a package again gives the same handle and counts (a
// designer's load of a package loaded without its Register procedures runs them then).
// EPackageError says why a module is refused; nothing of it stays loaded then.
HMODULE LoadPackage(const std::string& FileName, TPackageLoadMode Mode = plRunTime);
// Counts a load off; the last one runs the shut-downs in reverse order and closes the library,
// whose classes and resources go with it. EPackageError for a handle that is not a loaded
// package.
void UnloadPackage(HMODULE Module);
// The loaded package, or nullptr.
const TLoadedPackage* FindLoadedPackage(HMODULE Module);
std::vector<const TLoadedPackage*> LoadedPackages();

// The palette image a form designer shows for Class: the module's bitmap resource under the
// class's name in upper case, or nullptr (a resource of another kind, such as a form layout
// of the same name, is none).
const std::string* FindPaletteImage(HMODULE Module, const TClassInfo& Class);

// Told of each unit a package starts (Starting) or shuts down, as the loader runs it: a
// designer's event log. Replaces the previous listener; an empty one stops the telling.
using TPackageUnitListener = std::function<void(const std::string& Unit, bool Starting)>;
void SetPackageUnitListener(TPackageUnitListener Listener);

}  // namespace vcl
