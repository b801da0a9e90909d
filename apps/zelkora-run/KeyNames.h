// The key names of the runner's scripts ("Tab", "Shift+Tab", "Ctrl+V", "F5", "a") and the
// key stroke that types a character, as a US keyboard produces them.
#pragma once

#include <optional>
#include <string>

#include "vcl/Controls.h"

namespace zel::run {

// One stroke as a window system reports it: the virtual key, the modifiers held, and the
// character the stroke produces (0: none).
struct TKeyStroke {
  vcl::Word Key = 0;
  vcl::TShiftState Shift;
  char Char = 0;
  friend bool operator==(const TKeyStroke&, const TKeyStroke&) = default;
};

// The stroke that types Char. A byte that no key produces (a control character, a byte of
// a UTF-8 sequence) comes as that character with key code 0, as an input method sends it.
TKeyStroke KeyStrokeOfChar(char Char);
// A key name with Shift+, Ctrl+ and Alt+ in front (names and modifiers in any case; a
// single character stands for itself). nullopt for a name it does not know.
std::optional<TKeyStroke> KeyStrokeOfName(const std::string& Name);
// The named keys, for messages and help: "Tab Enter Escape ...".
std::string KeyNames();

}  // namespace zel::run
