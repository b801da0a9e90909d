// Named resources of modules: byte blobs (bitmaps, form layouts) a module registers when it
// loads, found again by the module's instance handle and the resource name.
#pragma once

#include <string>
#include <string_view>

#include "vcl/SysUtils.h"

namespace vcl {

// Identifies a module: a library's handle is the address it is loaded at (FindHInstance in
// vcl/Packages.h), which is also what LoadPackage returns; resources registered with nullptr
// belong to the program itself.
using HINSTANCE = const void*;

VCL_EXCEPTION_CLASS(EResNotFound, Exception);

// Adds or replaces the resource Name (case does not matter) of Instance.
void RegisterResource(HINSTANCE Instance, const std::string& Name, std::string_view Data);
// Forgets every resource of Instance (a module that unloads), or the one named Name.
void UnregisterResources(HINSTANCE Instance);
void UnregisterResource(HINSTANCE Instance, const std::string& Name);
// The bytes of the resource, or nullptr. A null Instance searches every module.
const std::string* FindResource(HINSTANCE Instance, const std::string& Name);
// The same; EResNotFound "Resource NAME not found" when it is missing.
const std::string& ResourceData(HINSTANCE Instance, const std::string& Name);

// A resource a module carries, registered for as long as this object lives: a module defines
// one at namespace scope per resource, so that its resources come and go with its code. Data
// is copied.
class TResourceRegistration {
 public:
  TResourceRegistration(HINSTANCE Instance, std::string Name, std::string_view Data);
  ~TResourceRegistration();
  TResourceRegistration(const TResourceRegistration&) = delete;
  TResourceRegistration& operator=(const TResourceRegistration&) = delete;

 private:
  HINSTANCE FInstance;
  std::string FName;
};

}  // namespace vcl
