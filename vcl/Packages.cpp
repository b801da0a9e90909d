/*
 * Loads shared libraries as packages, keeps a counted record of each, and shuts them down and
 * closes them when their last load is given back. LoadPackage opens the library, finds its entry
 * points, has ReadPackage check its resources and unit table, and only then calls Initialize; a
 * designer's load also runs the Register procedures. A module's Initialize and Finalize can hand
 * their table to InitializePackage and FinalizePackage, which run the units and tell the listener.
 * The list behind Records() is shared by loading, unloading, lookup and the test for required
 * packages.
 */
#include "vcl/Packages.h"

#include <dlfcn.h>
#include <elf.h>
#include <link.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>

#include "vcl/TypInfo.h"

namespace vcl {

namespace {

// A function-local static exists from the first call on, so it can be used during the start-up of
// other modules.
TPackageUnitListener& UnitListener() {
  static TPackageUnitListener Listener;
  return Listener;
}

// A null unit name is told as an empty one, because a std::string cannot be built from a null
// pointer.
void TellUnit(const char* Unit, bool Starting) {
  if (UnitListener()) UnitListener()(Unit ? Unit : "", Starting);
}

// A loaded package and the library behind it.
struct TPackageRecord {
  void* Library = nullptr;  // what dlopen gave
  TPackageFinalizeProc Finalize = nullptr;
  const TPackageInfoTable* Table = nullptr;
  // Set once the Register procedures have run, so that a designer's load after a run-time load
  // knows whether they are still due.
  bool Registered = false;
  TLoadedPackage Package;
};

// Records are held by pointer so that their addresses stay put when the vector grows; callers of
// FindLoadedPackage and LoadedPackages hold pointers into them.
std::vector<std::unique_ptr<TPackageRecord>>& Records() {
  static std::vector<std::unique_ptr<TPackageRecord>> R;
  return R;
}

// Closes a library opened for a load that did not get through.
struct TLibraryGuard {
  // Setting this to nullptr disarms the guard and leaves the library open.
  void* Library;
  ~TLibraryGuard() {
    if (Library) dlclose(Library);
  }
};

link_map* LinkMap(void* Library) {
  link_map* Map = nullptr;
  return dlinfo(Library, RTLD_DI_LINKMAP, &Map) == 0 ? Map : nullptr;
}

// The library's own symbol Name (not one of a library it uses), or nullptr.
void* OwnSymbol(void* Library, const char* Name) {
  // dlsym on a handle also searches the libraries it depends on. Without the owner check below, a
  // library merely linked to a package would seem to export that package's entry points.
  void* Symbol = dlsym(Library, Name);
  if (!Symbol) return nullptr;
  Dl_info Info;
  link_map* Owner = nullptr;
  if (!dladdr1(Symbol, &Info, reinterpret_cast<void**>(&Owner), RTLD_DL_LINKMAP)) return nullptr;
  return Owner == LinkMap(Library) ? Symbol : nullptr;
}

// DT_SONAME of the library, read from its dynamic section.
std::string SoNameOf(void* Library) {
  link_map* Map = LinkMap(Library);
  if (!Map || !Map->l_ld) return {};
  ElfW(Addr) Strings = 0;
  ElfW(Xword) SoName = 0;
  bool HasSoName = false;
  // The string table and the name's offset in it can come in either order, so both are collected
  // before they are added together.
  for (const ElfW(Dyn)* D = Map->l_ld; D->d_tag != DT_NULL; ++D) {
    if (D->d_tag == DT_STRTAB) Strings = D->d_un.d_ptr;
    if (D->d_tag == DT_SONAME) {
      SoName = D->d_un.d_val;
      HasSoName = true;
    }
  }
  if (!HasSoName || !Strings) return {};
  // Most platforms relocate the dynamic section in place; the others leave it as linked.
  if (Strings < Map->l_addr) Strings += Map->l_addr;
  // The characters lie in the library's own memory; returning a std::string copies them, so the
  // name outlives the library.
  return reinterpret_cast<const char*>(Strings + SoName);
}

// Falls back in two steps: to Fallback when the loader recorded no name, and to the recorded name
// when realpath cannot resolve it.
std::string RealPath(void* Library, const std::string& Fallback) {
  link_map* Map = LinkMap(Library);
  if (!Map || !Map->l_name || !*Map->l_name) return Fallback;
  char Buffer[PATH_MAX];
  return realpath(Map->l_name, Buffer) ? std::string(Buffer) : std::string(Map->l_name);
}

// A name from the fixed list is settled by its class being registered, and loaded packages are not
// consulted for it. Other names match the main unit name of a package loaded earlier, so required
// packages must be loaded first.
bool Provided(const std::string& Name) {
  for (const TProvidedPackage& P : ProvidedPackages())
    if (SameText(P.Name, Name)) return GetClass(P.Class) != nullptr;
  for (const auto& R : Records())
    if (SameText(R->Package.Name, Name)) return true;
  return false;
}

// Also called when a package is loaded again, since the second load may ask for a different mode.
void CheckMode(const TPackageInfo& Info, const std::string& FileName, TPackageLoadMode Mode) {
  if (Mode == plDesigner && Info.Flags.Contains(pfRunOnly))
    throw EPackageError("Package " + FileName +
                        " is a run-time only package; a form designer does not load it");
  if (Mode == plRunTime && Info.Flags.Contains(pfDesignOnly))
    throw EPackageError("Package " + FileName +
                        " is a design-time only package; only a form designer loads it");
}

void RunRegister(TPackageRecord& R) {
  for (std::uint32_t I = 0; I < R.Table->UnitCount; ++I)
    if (R.Table->Units[I].Register) R.Table->Units[I].Register();
  // Reached only when no Register procedure raised.
  R.Registered = true;
}

// Reads and checks what the module says about itself; EPackageError when it cannot be a
// package loaded in Mode.
void ReadPackage(TPackageRecord& R, const std::string& FileName, TPackageLoadMode Mode) {
  TLoadedPackage& P = R.Package;
  auto Refuse = [&](const std::string& Why) {
    throw EPackageError("Package " + FileName + " " + Why);
  };
  const std::string* InfoData = FindResource(P.Handle, "PACKAGEINFO");
  if (!InfoData) Refuse("has no package information");
  // Decoding errors do not know the file, so they are raised again with its name in front.
  try {
    P.Info = DecodePackageInfo(*InfoData);
  } catch (const EPackageError& E) {
    Refuse("cannot be loaded: " + E.Message());
  }
  if (!P.Info.Flags.Contains(pfPackage)) Refuse("is not marked as a package");
  CheckMode(P.Info, FileName, Mode);
  // Decoding has made sure that there is exactly one main unit, so Name is set here.
  for (const TPackageUnitInfo& Unit : P.Info.Contains)
    if (Unit.MainUnit) P.Name = Unit.Name;
  for (const std::string& Required : P.Info.Requires)
    if (!Provided(Required))
      Refuse("requires package " + Required + ", which this process cannot provide");

  // A null Units is accepted when the count is 0, as the loops then never touch it.
  if (!R.Table || (R.Table->UnitCount && !R.Table->Units))
    Refuse("cannot be loaded: its unit table is missing");
  // Each table entry must name a unit of the record, in the same letter case. The reverse is not
  // required: a contained unit may be absent from the table.
  for (std::uint32_t I = 0; I < R.Table->UnitCount; ++I) {
    const char* Name = R.Table->Units[I].Name;
    std::string Unit = Name ? Name : "";
    bool Contained = std::any_of(P.Info.Contains.begin(), P.Info.Contains.end(),
                                 [&](const TPackageUnitInfo& U) { return U.Name == Unit; });
    if (!Contained)
      Refuse("cannot be loaded: its unit table names '" + Unit + "', which it does not contain");
    P.Units.push_back(Unit);
  }

  // Version information is optional: without it the version keeps its zeros, but a malformed
  // record refuses the package.
  if (const std::string* Version = FindResource(P.Handle, "VERSIONINFO")) {
    try {
      P.Version = DecodeVersionInfo(*Version);
    } catch (const EPackageError& E) {
      Refuse("cannot be loaded: " + E.Message());
    }
  }
}

}  // namespace

// The handle is the module's load address, a different value from the one dlopen returns. An
// address outside any loaded module gives nullptr.
HINSTANCE FindHInstance(const void* Address) {
  Dl_info Info;
  return dladdr(Address, &Info) ? Info.dli_fbase : nullptr;
}

void InitializePackage(const TPackageInfoTable& Table) {
  std::uint32_t Started = 0;
  try {
    for (; Started < Table.UnitCount; ++Started) {
      const TPackageUnitEntry& Unit = Table.Units[Started];
      if (Unit.Init) Unit.Init();
      TellUnit(Unit.Name, true);
    }
  } catch (...) {
    // Started is the index of the unit that raised, and that unit is not shut down itself. If the
    // third Init raises, Started is 2 and units 1 and 0 are shut down.
    while (Started > 0) {
      const TPackageUnitEntry& Unit = Table.Units[--Started];
      try {
        if (Unit.FInit) Unit.FInit();
      } catch (...) {  // the start-up's own exception is the one to report
      }
      TellUnit(Unit.Name, false);
    }
    throw;
  }
}

void FinalizePackage(const TPackageInfoTable& Table) {
  std::exception_ptr First;
  for (std::uint32_t I = Table.UnitCount; I > 0; --I) {
    const TPackageUnitEntry& Unit = Table.Units[I - 1];
    try {
      if (Unit.FInit) Unit.FInit();
    } catch (...) {
      if (!First) First = std::current_exception();
    }
    TellUnit(Unit.Name, false);
  }
  if (First) std::rethrow_exception(First);
}

const std::vector<TProvidedPackage>& ProvidedPackages() {
  // The class library is one module; each name stands for a part of it, present when a class
  // of that part is registered.
  static const std::vector<TProvidedPackage> Packages = [] {
    Dl_info Info;
    std::string Module =
        dladdr(reinterpret_cast<const void*>(&ProvidedPackages), &Info) && Info.dli_fname
            ? Info.dli_fname
            : "the class library";
    // Keeps the part after the last slash: "lib/a.so" gives "a.so". With no slash, npos + 1 wraps
    // to 0 and the whole name stays.
    Module = Module.substr(Module.find_last_of('/') + 1);
    return std::vector<TProvidedPackage>{
        {"vcl50", Module + " (base classes, controls and forms)", "TForm"},
        {"VCLDB50", Module + " (data units: datasets, fields, data-aware links)", "TDataSource"},
        {"VCLBDE50", Module + " (query datasets on the database drivers)", "TQuery"},
        {"VCLADO50", Module + " (query datasets on the database drivers)", "TQuery"},
    };
  }();
  return Packages;
}

HMODULE LoadPackage(const std::string& FileName, TPackageLoadMode Mode) {
  // A path without a slash would be searched for on the library path; a package is named by
  // its file.
  std::string Path = FileName.find('/') == std::string::npos ? "./" + FileName : FileName;
  // RTLD_NOW makes an unresolved symbol fail here instead of at some later call. RTLD_LOCAL keeps
  // a package's symbols out of the global scope, as packages export entry points of the same
  // names.
  void* Library = dlopen(Path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!Library) {
    const char* Why = dlerror();
    throw EPackageError("Cannot load package " + FileName + ": " + (Why ? Why : "unknown error"));
  }
  TLibraryGuard Guard{Library};
  for (auto& R : Records()) {
    // dlopen returns the same handle for a library that is already open, so this recognises a
    // package even under another path.
    if (R->Library != Library) continue;
    CheckMode(R->Package.Info, FileName, Mode);
    // Comes before the count goes up, so an exception from a Register procedure leaves the count
    // as it was.
    if (Mode == plDesigner && !R->Registered) RunRegister(*R);
    ++R->Package.LoadCount;
    return R->Package.Handle;  // the guard gives back the reference this dlopen took
  }

  auto R = std::make_unique<TPackageRecord>();
  R->Library = Library;
  auto Entry = [&](const char* Name) {
    void* Symbol = OwnSymbol(Library, Name);
    if (!Symbol)
      throw EPackageError("Package " + FileName + " is not a package: it exports no " + Name);
    return Symbol;
  };
  auto Initialize = reinterpret_cast<TPackageInitializeProc>(Entry("Initialize"));
  R->Finalize = reinterpret_cast<TPackageFinalizeProc>(Entry("Finalize"));
  auto GetTable = reinterpret_cast<TGetPackageInfoTableProc>(Entry("GetPackageInfoTable"));
  TLoadedPackage& P = R->Package;
  // Taken from the address of Initialize, which Entry has shown to lie in this library.
  // ReadPackage finds the resources through this handle.
  P.Handle = FindHInstance(reinterpret_cast<const void*>(Initialize));
  P.FileName = FileName;
  P.Library = RealPath(Library, Path);
  P.SoName = SoNameOf(Library);
  using TDescriptionProc = const char* (*)();
  // The description is optional, so its absence is no error, unlike that of the three entry
  // points.
  if (auto Description =
          reinterpret_cast<TDescriptionProc>(OwnSymbol(Library, "PackageDescription")))
    P.Description = Description();
  R->Table = GetTable();
  ReadPackage(*R, FileName, Mode);

  // If this raises, the record is not yet in the list and the guard closes the library.
  Initialize();
  P.LoadCount = 1;
  // Moving the pointer leaves the record where it is, so P stays valid after R has been emptied.
  TPackageRecord& Loaded = *Records().emplace_back(std::move(R));
  if (Mode == plDesigner) {
    try {
      RunRegister(Loaded);
    } catch (...) {
      // The units have been started, so they are shut down while their code is still mapped; the
      // guard closes the library afterwards, as the exception leaves.
      Loaded.Finalize();
      std::erase_if(Records(), [&](const auto& Each) { return Each.get() == &Loaded; });
      throw;
    }
  }
  // From here on the list's record answers for the library, and UnloadPackage closes it.
  Guard.Library = nullptr;
  return P.Handle;
}

void UnloadPackage(HMODULE Module) {
  auto& All = Records();
  auto It = std::find_if(All.begin(), All.end(),
                         [&](const auto& R) { return R->Package.Handle == Module; });
  if (It == All.end()) throw EPackageError("Cannot unload a module that is not a loaded package");
  // Earlier loads are still outstanding, so the package stays as it is.
  if (--(*It)->Package.LoadCount > 0) return;
  // The record leaves the list before Finalize runs, so shut-down code no longer finds the package
  // there, and an exception cannot leave a closed library listed.
  std::unique_ptr<TPackageRecord> R = std::move(*It);
  All.erase(It);
  TLibraryGuard Guard{R->Library};  // closed even when a shut-down raises
  R->Finalize();
}

const TLoadedPackage* FindLoadedPackage(HMODULE Module) {
  for (const auto& R : Records())
    if (R->Package.Handle == Module) return &R->Package;
  return nullptr;
}

// In load order. The pointers refer to the live records and dangle once their package is unloaded.
std::vector<const TLoadedPackage*> LoadedPackages() {
  std::vector<const TLoadedPackage*> List;
  for (const auto& R : Records()) List.push_back(&R->Package);
  return List;
}

const std::string* FindPaletteImage(HMODULE Module, const TClassInfo& Class) {
  const std::string* Data = FindResource(Module, Class.ClassName());  // names ignore case
  // A bitmap file starts with the letters BM, which tells it from another resource of the same
  // name.
  return Data && Data->starts_with("BM") ? Data : nullptr;
}

void SetPackageUnitListener(TPackageUnitListener Listener) { UnitListener() = std::move(Listener); }

}  // namespace vcl
