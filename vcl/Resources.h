// Named resources of modules: byte blobs (bitmaps, form layouts) a module registers when it
// loads, found again by the module's instance handle and the resource name.
#pragma once

#include <string>
#include <string_view>

#include "vcl/SysUtils.h"

namespace vcl {

// Identifies a module. A module uses the address of an object of its own as its handle (see
// the package module); resources registered with nullptr belong to the program itself.
using HINSTANCE = const void*;

VCL_EXCEPTION_CLASS(EResNotFound, Exception);

// Adds or replaces the resource Name (case does not matter) of Instance.
void RegisterResource(HINSTANCE Instance, const std::string& Name, std::string_view Data);
// Forgets every resource of Instance (a module that unloads).
void UnregisterResources(HINSTANCE Instance);
// The bytes of the resource, or nullptr. A null Instance searches every module.
const std::string* FindResource(HINSTANCE Instance, const std::string& Name);
// The same; EResNotFound "Resource NAME not found" when it is missing.
const std::string& ResourceData(HINSTANCE Instance, const std::string& Name);

}  // namespace vcl
