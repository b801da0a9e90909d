#include "vcl/widgetset/qt/QtKeys.h"

#include <algorithm>

#include "vcl/widgetset/qt/QtConvert.h"

namespace vcl {

namespace {

// Codes of keys the controls do not name, with the Windows values (US layout for the
// punctuation keys).
constexpr Word VK_LWIN = 0x5B;
constexpr Word VK_APPS = 0x5D;
constexpr Word VK_NUMPAD0 = 0x60;
constexpr Word VK_MULTIPLY = 0x6A;
constexpr Word VK_ADD = 0x6B;
constexpr Word VK_SUBTRACT = 0x6D;
constexpr Word VK_DECIMAL = 0x6E;
constexpr Word VK_DIVIDE = 0x6F;
constexpr Word VK_OEM_1 = 0xBA;       // ; :
constexpr Word VK_OEM_PLUS = 0xBB;    // = +
constexpr Word VK_OEM_COMMA = 0xBC;   // , <
constexpr Word VK_OEM_MINUS = 0xBD;   // - _
constexpr Word VK_OEM_PERIOD = 0xBE;  // . >
constexpr Word VK_OEM_2 = 0xBF;       // / ?
constexpr Word VK_OEM_3 = 0xC0;       // ` ~
constexpr Word VK_OEM_4 = 0xDB;       // [ {
constexpr Word VK_OEM_5 = 0xDC;       // \ |
constexpr Word VK_OEM_6 = 0xDD;       // ] }
constexpr Word VK_OEM_7 = 0xDE;       // ' "

Word KeypadKey(int Key) {
  if (Key >= Qt::Key_0 && Key <= Qt::Key_9) return VK_NUMPAD0 + (Key - Qt::Key_0);
  switch (Key) {
    case Qt::Key_Asterisk: return VK_MULTIPLY;
    case Qt::Key_Plus: return VK_ADD;
    case Qt::Key_Minus: return VK_SUBTRACT;
    case Qt::Key_Period:
    case Qt::Key_Comma: return VK_DECIMAL;
    case Qt::Key_Slash: return VK_DIVIDE;
    default: return 0;
  }
}

// The key a printable character lies on; Qt names shifted symbols by the symbol.
Word SymbolKey(int Key) {
  if (Key >= Qt::Key_A && Key <= Qt::Key_Z) return static_cast<Word>(Key);
  if (Key >= Qt::Key_0 && Key <= Qt::Key_9) return static_cast<Word>(Key);
  switch (Key) {
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_Exclam: return '1';
    case Qt::Key_At: return '2';
    case Qt::Key_NumberSign: return '3';
    case Qt::Key_Dollar: return '4';
    case Qt::Key_Percent: return '5';
    case Qt::Key_AsciiCircum: return '6';
    case Qt::Key_Ampersand: return '7';
    case Qt::Key_Asterisk: return '8';
    case Qt::Key_ParenLeft: return '9';
    case Qt::Key_ParenRight: return '0';
    case Qt::Key_Semicolon:
    case Qt::Key_Colon: return VK_OEM_1;
    case Qt::Key_Equal:
    case Qt::Key_Plus: return VK_OEM_PLUS;
    case Qt::Key_Comma:
    case Qt::Key_Less: return VK_OEM_COMMA;
    case Qt::Key_Minus:
    case Qt::Key_Underscore: return VK_OEM_MINUS;
    case Qt::Key_Period:
    case Qt::Key_Greater: return VK_OEM_PERIOD;
    case Qt::Key_Slash:
    case Qt::Key_Question: return VK_OEM_2;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde: return VK_OEM_3;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return VK_OEM_4;
    case Qt::Key_Backslash:
    case Qt::Key_Bar: return VK_OEM_5;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return VK_OEM_6;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl: return VK_OEM_7;
    default: return 0;
  }
}

Word ControlKey(int Key) {
  if (Key >= Qt::Key_F1 && Key <= Qt::Key_F24) return VK_F1 + (Key - Qt::Key_F1);
  switch (Key) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Meta: return VK_LWIN;
    case Qt::Key_Menu: return VK_APPS;
    default: return 0;
  }
}

// The character of a key that types a control code, as a Windows edit receives it.
char ControlChar(int Key) {
  switch (Key) {
    case Qt::Key_Backspace: return '\b';
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return '\t';
    case Qt::Key_Return:
    case Qt::Key_Enter: return '\r';
    case Qt::Key_Escape: return '\x1B';
    default: return 0;
  }
}

}  // namespace

TQtKeyStroke TranslateKeyEvent(const QKeyEvent& Event) {
  TQtKeyStroke Stroke;
  Qt::KeyboardModifiers Mods = Event.modifiers();
  if (Mods & Qt::ShiftModifier) Stroke.Shift.Include(ssShift);
  if (Mods & Qt::ControlModifier) Stroke.Shift.Include(ssCtrl);
  if (Mods & Qt::AltModifier) Stroke.Shift.Include(ssAlt);
  int Key = Event.key();
  // Qt's name for Shift+Tab; and a modifier key is held while it goes down.
  if (Key == Qt::Key_Backtab || Key == Qt::Key_Shift) Stroke.Shift.Include(ssShift);
  if (Key == Qt::Key_Control) Stroke.Shift.Include(ssCtrl);
  if (Key == Qt::Key_Alt) Stroke.Shift.Include(ssAlt);

  if (Word Code = ControlKey(Key)) {
    Stroke.Key = Code;
    if (!Stroke.Shift.Contains(ssAlt)) Stroke.Char = ControlChar(Key);
    return Stroke;
  }
  Stroke.Key = (Mods & Qt::KeypadModifier) ? KeypadKey(Key) : 0;
  if (Stroke.Key == 0) Stroke.Key = SymbolKey(Key);

  bool Ctrl = Stroke.Shift.Contains(ssCtrl);
  bool Alt = Stroke.Shift.Contains(ssAlt);
  if (Alt && !Ctrl) return Stroke;  // a menu accelerator types nothing
  if (Ctrl) {
    // Ctrl+letter types the control codes #1..#26 (Ctrl+C is #3); other Ctrl keys type nothing.
    if (!Alt && Key >= Qt::Key_A && Key <= Qt::Key_Z)
      Stroke.Char = static_cast<char>(Key - Qt::Key_A + 1);
    return Stroke;
  }
  QString Text = Event.text();
  if (Text.isEmpty()) return Stroke;
  auto Printable = [](char32_t C) { return C >= 0x20 && C != 0x7F && (C < 0x80 || C >= 0xA0); };
  QList<uint> Codes = Text.toUcs4();
  if (!std::all_of(Codes.begin(), Codes.end(), Printable)) return Stroke;
  if (Codes.size() == 1 && Codes[0] <= 0xFF)
    Stroke.Char = static_cast<char>(static_cast<unsigned char>(Codes[0]));
  else
    Stroke.Text = FromQString(Text);
  // The keypad's decimal key types the locale's decimal separator, whatever the keyboard
  // layout prints on it, as desktops have it do.
  if (Stroke.Key == VK_DECIMAL && (Stroke.Char == '.' || Stroke.Char == ','))
    Stroke.Char = FormatSettings().DecimalSeparator;
  return Stroke;
}

}  // namespace vcl
