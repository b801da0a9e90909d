// The package module's instance handle: the module its resources (bitmaps, form layouts)
// are registered under and found by.
#pragma once

#include "vcl/Resources.h"

namespace zel {

vcl::HINSTANCE HInstance();

}  // namespace zel
