#include "vcl/Utf8.h"

namespace vcl {

void AppendUtf8(std::string& S, std::uint32_t Code) {
  if (Code < 0x80) {
    S += static_cast<char>(Code);
  } else if (Code < 0x800) {
    S += static_cast<char>(0xC0 | (Code >> 6));
    S += static_cast<char>(0x80 | (Code & 0x3F));
  } else if (Code < 0x10000) {
    S += static_cast<char>(0xE0 | (Code >> 12));
    S += static_cast<char>(0x80 | ((Code >> 6) & 0x3F));
    S += static_cast<char>(0x80 | (Code & 0x3F));
  } else {
    S += static_cast<char>(0xF0 | (Code >> 18));
    S += static_cast<char>(0x80 | ((Code >> 12) & 0x3F));
    S += static_cast<char>(0x80 | ((Code >> 6) & 0x3F));
    S += static_cast<char>(0x80 | (Code & 0x3F));
  }
}

bool NextUtf8(std::string_view S, std::size_t& Pos, std::uint32_t& Code) {
  if (Pos >= S.size()) return false;
  auto Byte = static_cast<unsigned char>(S[Pos]);
  if (Byte < 0x80) {
    Code = Byte;
    ++Pos;
    return true;
  }
  if (Byte < 0xC2 || Byte > 0xF4) return false;
  std::size_t Need = Byte >= 0xF0 ? 3 : Byte >= 0xE0 ? 2 : 1;
  if (S.size() - Pos <= Need) return false;
  std::uint32_t C = Byte & (0x3F >> Need);
  for (std::size_t K = 1; K <= Need; ++K) {
    auto Next = static_cast<unsigned char>(S[Pos + K]);
    if ((Next & 0xC0) != 0x80) return false;
    C = (C << 6) | (Next & 0x3F);
  }
  std::uint32_t Min = Need == 1 ? 0x80 : Need == 2 ? 0x800 : 0x10000;
  if (C < Min || C > 0x10FFFF || (C >= 0xD800 && C <= 0xDFFF)) return false;
  Code = C;
  Pos += Need + 1;
  return true;
}

}  // namespace vcl
