// The package module's instance handle: the address the library is loaded at, which its
// resources (bitmaps, form layouts, package records) are registered under and found by, and
// which LoadPackage returns for it.
#pragma once

#include "vcl/Resources.h"

namespace zel {

vcl::HINSTANCE HInstance();

}  // namespace zel
