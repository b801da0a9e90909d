// Reads any text as a runner script: the only failure allowed is the script error, which
// names a line of the text; the commands read come in the order of their lines.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "apps/zelkora-run/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  const std::string Text(reinterpret_cast<const char*>(Data), Size);
  const auto Lines = 1 + std::count(Text.begin(), Text.end(), '\n');
  try {
    int Last = 0;
    for (const zel::run::TScriptCommand& C : zel::run::ParseScript(Text)) {
      if (C.Line <= Last || C.Line > Lines) std::abort();
      if (C.Kind == zel::run::ckSelect && (C.Start < 0 || C.Length < 0)) std::abort();
      Last = C.Line;
    }
  } catch (const zel::run::EScriptError& E) {
    if (E.Line() < 1 || E.Line() > Lines || E.Message().empty()) std::abort();
  }
  return 0;
}
