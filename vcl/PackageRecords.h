// The records a package module carries as resources: its package information
// ("PACKAGEINFO"), its version information ("VERSIONINFO") and 16-bit resource strings
// ("DESCRIPTION"). The layouts are ours, little-endian, written and read here;
// docs/ARCHITECTURE.md spells them out byte by byte.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vcl/Classes.h"

namespace vcl {

// A module that cannot be loaded as a package, or a record that cannot be read.
VCL_EXCEPTION_CLASS(EPackageError, Exception);

// ---- Package information --------------------------------------------------------------

enum TPackageFlag : std::uint8_t {
  pfPackage,     // the module is a package (not a program or a plain library)
  pfNeverBuild,  // never rebuilt implicitly by a tool that compiles a package that uses it
  pfDesignOnly,  // only a form designer may load it
  pfRunOnly,     // a form designer does not load it
};
using TPackageFlags = TSet<TPackageFlag>;

struct TPackageUnitInfo {
  std::string Name;
  bool MainUnit = false;
  friend bool operator==(const TPackageUnitInfo&, const TPackageUnitInfo&) = default;
};

// The "PACKAGEINFO" record: flags, the packages this one needs, in order, and the units it
// contains, in order (one of them its main unit).
struct TPackageInfo {
  TPackageFlags Flags;
  std::vector<std::string> Requires;
  std::vector<TPackageUnitInfo> Contains;
  friend bool operator==(const TPackageInfo&, const TPackageInfo&) = default;
};

std::string EncodePackageInfo(const TPackageInfo& Info);
// EPackageError "... is malformed: WHY" for anything but a record EncodePackageInfo writes
// with names that are identifiers and exactly one main unit.
TPackageInfo DecodePackageInfo(std::string_view Data);

// The "VERSIONINFO" record: the fixed file and product versions (four numbers each), the
// translation the strings are in, and the version strings in order (name, value).
struct TVersionInfo {
  using TVersion = std::array<std::uint16_t, 4>;  // major, minor, release, build
  TVersion FileVersion{};
  TVersion ProductVersion{};
  std::uint16_t Language = 0;
  std::uint16_t CodePage = 0;
  std::vector<std::pair<std::string, std::string>> Strings;
  // The value of the string Name, empty when there is none.
  std::string StringValue(const std::string& Name) const;
  friend bool operator==(const TVersionInfo&, const TVersionInfo&) = default;
};

std::string EncodeVersionInfo(const TVersionInfo& Info);
TVersionInfo DecodeVersionInfo(std::string_view Data);  // EPackageError when malformed
// "1.0.0.0"
std::string VersionText(const TVersionInfo::TVersion& Version);

// A 16-bit resource string (UTF-16, little-endian, no terminator) from UTF-8 text and back.
std::string EncodeResourceString(std::string_view Text);
std::string DecodeResourceString(std::string_view Data);  // EPackageError when malformed

}  // namespace vcl
