// Decoding of Windows BMP files (uncompressed, 1, 4, 8, 24 or 32 bits per pixel) into colours,
// and the 24-bit file of a picture made in code.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {

struct TBmpImage {
  int Width = 0;
  int Height = 0;
  int BitCount = 0;
  std::vector<std::uint32_t> Pixels;  // 0x00BBGGRR, row-major, top row first
};

// EInvalidGraphic naming what is wrong with Data.
TBmpImage DecodeBmp(std::string_view Data);
// A 24-bit uncompressed BMP file of Image (its BitCount is not looked at).
std::string EncodeBmp(const TBmpImage& Image);

}  // namespace vcl
