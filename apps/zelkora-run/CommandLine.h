// The runner's command line and its help text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vcl/SysUtils.h"

namespace zel::run {

// A command line the runner cannot follow; the message says what is wrong.
class ECommandLineError : public vcl::Exception {
 public:
  using vcl::Exception::Exception;
  const char* ClassName() const noexcept override { return "ECommandLineError"; }
};

// An input the runner cannot use (the form, the script, the database): the run ends with
// exit status kExitCannotRun and the message.
class ECannotRun : public vcl::Exception {
 public:
  using vcl::Exception::Exception;
  const char* ClassName() const noexcept override { return "ECannotRun"; }
};

struct TRunOptions {
  std::string FormFile;
  std::string Database;    // a connection address; DefaultDatabase(FormFile) when not given
  std::string ScriptFile;  // empty: no script; "-": standard input
  bool Headless = false;
  std::string ScreenshotFile;                              // empty: none
  std::uintmax_t MaxFileSize = std::uintmax_t{256} << 20;  // the form and the script, bytes
  bool Help = false;
};

// Args without the program name. Options may come before or after the form, as
// "--db ADDRESS" or "--db=ADDRESS"; "--help" (or "-h") makes everything else optional.
// "--max-file-size SIZE" takes bytes, or a whole number of K, M or G (1024 based).
TRunOptions ParseCommandLine(const std::vector<std::string>& Args);

// The SQLite file beside the form, named after it: "sqlite:forms/orders.db" for
// "forms/orders.dfm".
std::string DefaultDatabase(const std::string& FormFile);

// Exit statuses.
constexpr int kExitOk = 0;
constexpr int kExitExpectFailed = 1;
constexpr int kExitScriptError = 2;  // also a command line it cannot follow
constexpr int kExitCannotRun = 3;    // the form, the script file or the database cannot be used

const std::string& HelpText();

}  // namespace zel::run
