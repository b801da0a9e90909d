#include "apps/zelkora-run/KeyNames.h"

#include <cctype>

#include "vcl/TypInfo.h"

namespace zel::run {
namespace {

using vcl::SameText;  // key names and modifiers match in any case
using vcl::Word;

// The keys of a US keyboard that type two characters, besides the letters.
struct TKeyCap {
  char Plain;
  char Shifted;
  Word Key;
};
constexpr TKeyCap kKeyCaps[] = {
    {'1', '!', '1'},   {'2', '@', '2'},           {'3', '#', '3'},   {'4', '$', '4'},
    {'5', '%', '5'},   {'6', '^', '6'},           {'7', '&', '7'},   {'8', '*', '8'},
    {'9', '(', '9'},   {'0', ')', '0'},           {';', ':', 0xBA},  {'=', '+', 0xBB},
    {',', '<', 0xBC},  {'-', '_', 0xBD},          {'.', '>', 0xBE},  {'/', '?', 0xBF},
    {'`', '~', 0xC0},  {'[', '{', 0xDB},          {'\\', '|', 0xDC}, {']', '}', 0xDD},
    {'\'', '"', 0xDE}, {' ', ' ', vcl::VK_SPACE},
};

const TKeyCap* KeyCapOf(Word Key) {
  for (const TKeyCap& Cap : kKeyCaps)
    if (Cap.Key == Key) return &Cap;
  return nullptr;
}

bool IsLetterKey(Word Key) { return Key >= 'A' && Key <= 'Z'; }

// The character a typing key gives with these modifiers: Ctrl makes the control codes of
// the letters and of [ \ ] (Ctrl+C is #3), Alt makes none (it is a menu accelerator).
char CharOfTypingKey(Word Key, vcl::TShiftState Shift) {
  const bool ShiftDown = Shift.Contains(vcl::ssShift);
  if (Shift.Contains(vcl::ssAlt)) return 0;
  if (Shift.Contains(vcl::ssCtrl)) {
    if (IsLetterKey(Key)) return static_cast<char>(Key - 'A' + 1);
    if (Key == 0xDB || Key == 0xDC || Key == 0xDD) return static_cast<char>(Key - 0xDB + 27);
    return Key == vcl::VK_SPACE ? ' ' : 0;
  }
  if (IsLetterKey(Key)) return static_cast<char>(ShiftDown ? Key : Key - 'A' + 'a');
  const TKeyCap* Cap = KeyCapOf(Key);
  return Cap ? (ShiftDown ? Cap->Shifted : Cap->Plain) : 0;
}

// Keys with names: their code, the character they give alone (or with Shift) and with Ctrl.
struct TNamedKey {
  const char* Name;
  Word Key;
  char Char;
  char CtrlChar;
};
constexpr TNamedKey kNamedKeys[] = {
    {"Tab", vcl::VK_TAB, '\t', 0},      {"Enter", vcl::VK_RETURN, '\r', '\n'},
    {"Escape", vcl::VK_ESCAPE, 27, 0},  {"Backspace", vcl::VK_BACK, '\b', 127},
    {"Delete", vcl::VK_DELETE, 0, 0},   {"Insert", vcl::VK_INSERT, 0, 0},
    {"Left", vcl::VK_LEFT, 0, 0},       {"Right", vcl::VK_RIGHT, 0, 0},
    {"Up", vcl::VK_UP, 0, 0},           {"Down", vcl::VK_DOWN, 0, 0},
    {"Home", vcl::VK_HOME, 0, 0},       {"End", vcl::VK_END, 0, 0},
    {"Space", vcl::VK_SPACE, ' ', ' '},
};

std::optional<TKeyStroke> NamedKey(const std::string& Name, vcl::TShiftState Shift) {
  for (const TNamedKey& K : kNamedKeys) {
    if (!SameText(Name, K.Name)) continue;
    const char Char = Shift.Contains(vcl::ssAlt)    ? 0
                      : Shift.Contains(vcl::ssCtrl) ? K.CtrlChar
                                                    : K.Char;
    return TKeyStroke{K.Key, Shift, Char};
  }
  // F1..F12 give no character.
  if (Name.size() >= 2 && Name.size() <= 3 && (Name[0] == 'F' || Name[0] == 'f')) {
    int Number = 0;
    for (std::size_t I = 1; I < Name.size(); ++I) {
      if (!std::isdigit(static_cast<unsigned char>(Name[I]))) return std::nullopt;
      Number = Number * 10 + (Name[I] - '0');
    }
    if (Number >= 1 && Number <= 12 && Name[1] != '0')
      return TKeyStroke{static_cast<Word>(vcl::VK_F1 + Number - 1), Shift, 0};
  }
  return std::nullopt;
}

}  // namespace

TKeyStroke KeyStrokeOfChar(char Char) {
  if (Char == '\t') return TKeyStroke{vcl::VK_TAB, {}, Char};
  if (Char >= 'a' && Char <= 'z') return TKeyStroke{static_cast<Word>(Char - 'a' + 'A'), {}, Char};
  if (Char >= 'A' && Char <= 'Z') return TKeyStroke{static_cast<Word>(Char), {vcl::ssShift}, Char};
  for (const TKeyCap& Cap : kKeyCaps) {
    if (Char == Cap.Plain) return TKeyStroke{Cap.Key, {}, Char};
    if (Char == Cap.Shifted) return TKeyStroke{Cap.Key, {vcl::ssShift}, Char};
  }
  return TKeyStroke{0, {}, Char};
}

std::vector<TTypedChar> TypedChars(const std::string& Text) {
  std::vector<TTypedChar> Chars;
  for (std::size_t I = 0; I < Text.size();) {
    const auto Lead = static_cast<unsigned char>(Text[I]);
    const std::size_t Length = Lead < 0x80             ? 1
                               : (Lead & 0xE0) == 0xC0 ? 2
                               : (Lead & 0xF0) == 0xE0 ? 3
                               : (Lead & 0xF8) == 0xF0 ? 4
                                                       : 0;
    char32_t Code = Length <= 1 ? Lead : Lead & (0x7F >> Length);
    bool Valid = Length > 0 && I + Length <= Text.size();
    for (std::size_t K = 1; Valid && K < Length; ++K) {
      const auto Next = static_cast<unsigned char>(Text[I + K]);
      Valid = (Next & 0xC0) == 0x80;
      Code = (Code << 6) | (Next & 0x3F);
    }
    if (!Valid) {
      Chars.push_back({KeyStrokeOfChar(Text[I]), {}});
      ++I;
      continue;
    }
    if (Code <= 0xFF)
      Chars.push_back({KeyStrokeOfChar(static_cast<char>(Code)), {}});
    else
      Chars.push_back({{}, Text.substr(I, Length)});
    I += Length;
  }
  return Chars;
}

std::optional<TKeyStroke> KeyStrokeOfName(const std::string& Name) {
  static const std::pair<const char*, vcl::TShiftStateItem> kModifiers[] = {
      {"Shift", vcl::ssShift}, {"Ctrl", vcl::ssCtrl}, {"Alt", vcl::ssAlt}};
  vcl::TShiftState Shift;
  std::string Rest = Name;
  // "Ctrl++" is Ctrl with the + key: a '+' ends a modifier only when something follows it.
  for (bool Found = true; Found;) {
    Found = false;
    const std::size_t Plus = Rest.find('+');
    if (Plus == std::string::npos || Plus == 0 || Plus + 1 >= Rest.size()) break;
    for (const auto& [ModName, Item] : kModifiers) {
      if (SameText(Rest.substr(0, Plus), ModName)) {
        Shift.Include(Item);
        Rest.erase(0, Plus + 1);
        Found = true;
        break;
      }
    }
  }
  if (Rest.size() == 1) {
    const auto Byte = static_cast<unsigned char>(Rest[0]);
    if (Byte <= ' ' || Byte >= 0x7F) return std::nullopt;
    // With Ctrl or Alt a letter names its key, as in "Ctrl+C"; alone, "A" types an A.
    const bool KeyOnly = Shift.Contains(vcl::ssCtrl) || Shift.Contains(vcl::ssAlt);
    TKeyStroke Stroke = KeyStrokeOfChar(KeyOnly ? static_cast<char>(std::tolower(Byte)) : Rest[0]);
    Stroke.Shift |= Shift;
    Stroke.Char = CharOfTypingKey(Stroke.Key, Stroke.Shift);
    return Stroke;
  }
  return NamedKey(Rest, Shift);
}

std::string KeyNames() {
  std::string Names;
  for (const TNamedKey& K : kNamedKeys) Names += std::string(Names.empty() ? "" : " ") + K.Name;
  return Names + " F1..F12";
}

}  // namespace zel::run
