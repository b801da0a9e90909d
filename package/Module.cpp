#include "package/Module.h"

namespace zel {

namespace {
const char ModuleTag = 0;  // its address tells this module's resources from others'
}  // namespace

vcl::HINSTANCE HInstance() { return &ModuleTag; }

}  // namespace zel
