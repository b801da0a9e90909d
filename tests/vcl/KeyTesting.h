// Key sequences for the tests of the controls that take the keyboard: "Down Down Enter",
// "Alt+Down", "Ctrl+Home", "'ban'" (each character of the quoted text typed), "Space".
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "vcl/Controls.h"

namespace ctltest {

inline void PressKeys(vcl::TWinControl& Control, const std::string& Keys) {
  using namespace vcl;
  std::istringstream In(Keys);
  std::string Token;
  while (In >> Token) {
    if (Token.size() >= 2 && Token.front() == '\'') {
      // The quoted text may hold blanks: read on to the closing quote.
      while (Token.back() != '\'' || Token.size() < 2) {
        std::string More;
        if (!(In >> More)) break;
        Token += ' ' + More;
      }
      for (char Ch : Token.substr(1, Token.size() - 2)) {
        Word Key =
            Ch >= 'a' && Ch <= 'z' ? Word(Ch - 'a' + 'A') : Word(static_cast<unsigned char>(Ch));
        TShiftState Shift = Ch >= 'A' && Ch <= 'Z' ? TShiftState{ssShift} : TShiftState{};
        Control.HandleKeyStroke(Key, Shift, Ch);
      }
      continue;
    }
    TShiftState Shift;
    for (auto [Prefix, Item] : {std::pair{"Shift+", ssShift}, {"Ctrl+", ssCtrl}, {"Alt+", ssAlt}})
      if (Token.rfind(Prefix, 0) == 0) {
        Shift.Include(Item);
        Token.erase(0, std::string(Prefix).size());
      }
    struct {
      const char* Name;
      Word Key;
      char Char;
    } const Names[] = {
        {"Up", VK_UP, 0},           {"Down", VK_DOWN, 0},       {"Left", VK_LEFT, 0},
        {"Right", VK_RIGHT, 0},     {"Home", VK_HOME, 0},       {"End", VK_END, 0},
        {"PgUp", VK_PRIOR, 0},      {"PgDn", VK_NEXT, 0},       {"F4", VK_F4, 0},
        {"Enter", VK_RETURN, '\r'}, {"Esc", VK_ESCAPE, '\x1b'}, {"Tab", VK_TAB, '\t'},
        {"Space", VK_SPACE, ' '},   {"Back", VK_BACK, '\b'},    {"Delete", VK_DELETE, 0}};
    bool Known = false;
    for (const auto& N : Names)
      if (Token == N.Name) {
        Known = true;
        Control.HandleKeyStroke(N.Key, Shift,
                                Shift.Contains(ssCtrl) || Shift.Contains(ssAlt) ? 0 : N.Char);
      }
    if (!Known) ADD_FAILURE() << "no key " << Token;
  }
}

}  // namespace ctltest
