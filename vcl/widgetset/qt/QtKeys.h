// A Qt key press as the class library's key stroke: the Windows virtual-key code, the shift
// state and the character the stroke types (as a WM_CHAR would carry it).
#pragma once

#include <QKeyEvent>
#include <string>

#include "vcl/Controls.h"

namespace vcl {

struct TQtKeyStroke {
  Word Key = 0;  // 0: a key the class library has no code for
  TShiftState Shift;
  char Char = 0;  // 0: no character; above 127: a Latin-1 character
  // A typed text that one byte cannot carry (beyond Latin-1), UTF-8; Char is 0 then.
  std::string Text;
};

TQtKeyStroke TranslateKeyEvent(const QKeyEvent& Event);

}  // namespace vcl
