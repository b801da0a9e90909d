#include "package/Module.h"

#include "vcl/Packages.h"

namespace zel {

namespace {
const char ModuleTag = 0;  // an object of this module, to find the module by
}  // namespace

vcl::HINSTANCE HInstance() {
  static const vcl::HINSTANCE Instance = vcl::FindHInstance(&ModuleTag);
  return Instance;
}

}  // namespace zel
