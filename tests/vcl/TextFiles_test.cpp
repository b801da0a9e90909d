#include "vcl/TextFiles.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "vcl/Classes.h"

namespace vcl {
namespace {

std::string Refusal(const std::string& FileName, std::uintmax_t MaxSize) {
  try {
    ReadTextFile(FileName, MaxSize);
  } catch (const EFilerError& E) {
    return E.Message();
  }
  return "read";
}

TEST(TextFiles, FilesThatCannotBeReadWholeAreRefusedWithTheReason) {
  const auto Dir =
      std::filesystem::temp_directory_path() / ("zel-text-" + std::to_string(getpid()));
  std::filesystem::create_directories(Dir);
  const std::string File = (Dir / "form.dfm").string();
  std::ofstream(File, std::ios::binary) << std::string(100, 'x');

  EXPECT_EQ(ReadTextFile(File, 100), std::string(100, 'x'));
  EXPECT_EQ(Refusal(File, 99), File + " is larger than the limit of 99 bytes");
  EXPECT_EQ(Refusal(Dir.string(), 100), Dir.string() + " is a folder, not a file");
  EXPECT_EQ(Refusal((Dir / "none").string(), 100), "Cannot open file " + (Dir / "none").string());
  // A device that never ends is read up to the limit, not until the memory runs out.
  EXPECT_EQ(Refusal("/dev/zero", 64 << 10), "/dev/zero is larger than the limit of 64 KB");
  EXPECT_EQ(ReadTextFile("/dev/null", 0), "");
  std::filesystem::remove_all(Dir);
}

TEST(TextFiles, StreamsAreReadToTheirEndWithinTheLimit) {
  std::istringstream Small("a\nb\n");
  EXPECT_EQ(ReadTextStream(Small, "standard input", 4), "a\nb\n");
  std::istringstream Big(std::string(200000, 'y'));
  EXPECT_THROW(ReadTextStream(Big, "standard input", 199999), EFilerError);
}

TEST(TextFiles, SizesAreNamedInTheirLargestWholeUnit) {
  EXPECT_EQ(SizeText(256u << 20), "256 MB");
  EXPECT_EQ(SizeText(1536), "1536 bytes");
  EXPECT_EQ(SizeText(std::uintmax_t{3} << 30), "3 GB");
  EXPECT_EQ(SizeText(0), "0 bytes");
}

}  // namespace
}  // namespace vcl
