#include "vcl/TextFiles.h"

#include <atomic>
#include <filesystem>
#include <fstream>

#include "vcl/Classes.h"

namespace vcl {

namespace {

std::atomic<std::uintmax_t> MaxSize{std::uintmax_t{256} << 20};

[[noreturn]] void TooLarge(const std::string& What, std::uintmax_t Limit) {
  throw EFilerError(What + " is larger than the limit of " + SizeText(Limit));
}

}  // namespace

std::uintmax_t MaxTextFileSize() { return MaxSize; }
void SetMaxTextFileSize(std::uintmax_t Bytes) { MaxSize = Bytes; }

std::string SizeText(std::uintmax_t Bytes) {
  constexpr const char* Units[] = {"bytes", "KB", "MB", "GB", "TB"};
  std::size_t Unit = 0;
  while (Unit + 1 < std::size(Units) && Bytes >= 1024 && Bytes % 1024 == 0) {
    Bytes /= 1024;
    ++Unit;
  }
  return std::to_string(Bytes) + " " + Units[Unit];
}

std::string ReadTextStream(std::istream& In, const std::string& What, std::uintmax_t MaxSize) {
  std::string Text;
  char Buffer[1 << 16];
  while (In.read(Buffer, sizeof Buffer) || In.gcount() > 0) {
    const auto Got = static_cast<std::size_t>(In.gcount());
    if (Text.size() + Got > MaxSize) TooLarge(What, MaxSize);
    Text.append(Buffer, Got);
  }
  if (In.bad()) throw EFilerError("Cannot read " + What);
  return Text;
}

std::string ReadTextFile(const std::string& FileName, std::uintmax_t MaxSize) {
  std::error_code Error;
  const auto Status = std::filesystem::status(FileName, Error);
  if (std::filesystem::is_directory(Status))
    throw EFilerError(FileName + " is a folder, not a file");
  // A regular file tells its size; a device or a pipe is read until it passes the limit.
  if (std::filesystem::is_regular_file(Status)) {
    const auto Size = std::filesystem::file_size(FileName, Error);
    if (!Error && Size > MaxSize) TooLarge(FileName, MaxSize);
  }
  std::ifstream In(FileName, std::ios::binary);
  if (!In) throw EFilerError("Cannot open file " + FileName);
  return ReadTextStream(In, FileName, MaxSize);
}

}  // namespace vcl
