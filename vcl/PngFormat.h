// Decoding of PNG files (every colour type, bit depths 1 to 16, with or without interlacing)
// into colours, for window systems that have no image reader of their own.
#pragma once

#include <string_view>

#include "vcl/BmpFormat.h"

namespace vcl {

// True when Data starts with the PNG signature.
bool IsPng(std::string_view Data);
// EInvalidGraphic naming what is wrong with Data. Transparent pixels are blended onto white.
TBmpImage DecodePng(std::string_view Data);

}  // namespace vcl
