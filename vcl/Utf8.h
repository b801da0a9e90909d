// UTF-8, the encoding of every text in the class library: code points in and out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vcl {

// Appends the code point Code (at most 0x10FFFF, not a surrogate) to S.
void AppendUtf8(std::string& S, std::uint32_t Code);
// Reads the code point that starts at byte Pos of S into Code and moves Pos past it; false
// (and Pos unchanged) when no well-formed, shortest-form sequence starts there.
bool NextUtf8(std::string_view S, std::size_t& Pos, std::uint32_t& Code);

}  // namespace vcl
