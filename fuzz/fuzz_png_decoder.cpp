// Decodes any bytes as a PNG file: the only failure allowed is EInvalidGraphic, and a
// decoded picture has exactly Width × Height pixels.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "vcl/Graphics.h"
#include "vcl/PngFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  try {
    const vcl::TBmpImage Image =
        vcl::DecodePng(std::string_view(reinterpret_cast<const char*>(Data), Size));
    if (Image.Width <= 0 || Image.Height <= 0 ||
        Image.Pixels.size() != static_cast<std::size_t>(Image.Width) * Image.Height)
      std::abort();
  } catch (const vcl::EInvalidGraphic&) {
  }
  return 0;
}
