// Reading a whole file or stream into memory with a bound on its size, so that a folder, a
// device without an end or a file of gigabytes is refused with a reason instead of being
// read until the memory runs out.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

namespace vcl {

// The largest file ReadTextFile takes, process-wide; 256 MB unless set.
std::uintmax_t MaxTextFileSize();
void SetMaxTextFileSize(std::uintmax_t Bytes);
// "256 MB", "64 KB" or "100 bytes": a size as the refusals name it.
std::string SizeText(std::uintmax_t Bytes);

// The contents of FileName. EFilerError when it cannot be opened, names a folder, or holds
// more than MaxSize bytes; a regular file is measured before anything of it is read.
std::string ReadTextFile(const std::string& FileName, std::uintmax_t MaxSize = MaxTextFileSize());
// All of In up to its end; EFilerError naming What when more than MaxSize bytes come.
std::string ReadTextStream(std::istream& In, const std::string& What,
                           std::uintmax_t MaxSize = MaxTextFileSize());

}  // namespace vcl
