// The key names of the runner's scripts ("Tab", "Shift+Tab", "Ctrl+V", "F5", "a") and the
// key stroke that types a character, as a US keyboard produces them.
#pragma once

#include <optional>
#include <string>
#include <vector>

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

// The stroke that types Char. A character no US key types (a control character, a Latin-1
// letter) comes with key code 0, as a window system reports a key of another layout.
TKeyStroke KeyStrokeOfChar(char Char);

// One character of a typed text: a key stroke, or (for a character beyond Latin-1, which a
// stroke's one byte cannot carry) its UTF-8 text, which an input method puts into the edit.
struct TTypedChar {
  TKeyStroke Stroke;
  std::string Text;  // empty for a stroke
};
// The characters of a UTF-8 text as typed: ASCII through KeyStrokeOfChar, U+0080..U+00FF
// as their Latin-1 byte, the others as text. A byte that starts no valid UTF-8 sequence is
// taken as the Latin-1 character of that byte.
std::vector<TTypedChar> TypedChars(const std::string& Text);
// A key name with Shift+, Ctrl+ and Alt+ in front (names and modifiers in any case; a
// single character stands for itself). nullopt for a name it does not know.
std::optional<TKeyStroke> KeyStrokeOfName(const std::string& Name);
// The named keys, for messages and help: "Tab Enter Escape ...".
std::string KeyNames();

}  // namespace zel::run
