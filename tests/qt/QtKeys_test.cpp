#include "vcl/widgetset/qt/QtKeys.h"

#include <gtest/gtest.h>

namespace {

using namespace vcl;

struct KeyCase {
  const char* What;
  int QtKey;
  Qt::KeyboardModifiers Mods;
  const char* QtText;
  Word Key;
  TShiftState Shift;
  char Char;
  const char* Text;
};

// What a Windows keyboard would deliver for the same stroke on a US layout.
const KeyCase Cases[] = {
    {"letter", Qt::Key_A, Qt::NoModifier, "a", 'A', {}, 'a', ""},
    {"capital", Qt::Key_A, Qt::ShiftModifier, "A", 'A', {ssShift}, 'A', ""},
    {"digit", Qt::Key_7, Qt::NoModifier, "7", '7', {}, '7', ""},
    {"shifted digit names the digit key",
     Qt::Key_Dollar,
     Qt::ShiftModifier,
     "$",
     '4',
     {ssShift},
     '$',
     ""},
    {"period", Qt::Key_Period, Qt::NoModifier, ".", 0xBE, {}, '.', ""},
    {"comma", Qt::Key_Comma, Qt::NoModifier, ",", 0xBC, {}, ',', ""},
    {"minus", Qt::Key_Minus, Qt::NoModifier, "-", 0xBD, {}, '-', ""},
    {"plus is shifted equals", Qt::Key_Plus, Qt::ShiftModifier, "+", 0xBB, {ssShift}, '+', ""},
    {"keypad digit", Qt::Key_5, Qt::KeypadModifier, "5", 0x65, {}, '5', ""},
    {"keypad point", Qt::Key_Period, Qt::KeypadModifier, ".", 0x6E, {}, '.', ""},
    {"space", Qt::Key_Space, Qt::NoModifier, " ", VK_SPACE, {}, ' ', ""},
    {"backspace types #8", Qt::Key_Backspace, Qt::NoModifier, "\b", VK_BACK, {}, '\b', ""},
    {"enter types #13", Qt::Key_Return, Qt::NoModifier, "\r", VK_RETURN, {}, '\r', ""},
    {"keypad enter", Qt::Key_Enter, Qt::KeypadModifier, "\r", VK_RETURN, {}, '\r', ""},
    {"escape types #27", Qt::Key_Escape, Qt::NoModifier, "\x1b", VK_ESCAPE, {}, '\x1b', ""},
    {"tab types #9", Qt::Key_Tab, Qt::NoModifier, "\t", VK_TAB, {}, '\t', ""},
    {"backtab is shift+tab", Qt::Key_Backtab, Qt::ShiftModifier, "", VK_TAB, {ssShift}, '\t', ""},
    {"backtab without the modifier",
     Qt::Key_Backtab,
     Qt::NoModifier,
     "",
     VK_TAB,
     {ssShift},
     '\t',
     ""},
    {"delete types nothing", Qt::Key_Delete, Qt::NoModifier, "\x7f", VK_DELETE, {}, 0, ""},
    {"caret key", Qt::Key_Left, Qt::ShiftModifier, "", VK_LEFT, {ssShift}, 0, ""},
    {"home", Qt::Key_Home, Qt::NoModifier, "", VK_HOME, {}, 0, ""},
    {"function key", Qt::Key_F10, Qt::NoModifier, "", VK_F10, {}, 0, ""},
    {"insert", Qt::Key_Insert, Qt::ShiftModifier, "", VK_INSERT, {ssShift}, 0, ""},
    {"page down", Qt::Key_PageDown, Qt::NoModifier, "", VK_NEXT, {}, 0, ""},
    {"shift alone", Qt::Key_Shift, Qt::ShiftModifier, "", VK_SHIFT, {ssShift}, 0, ""},
    {"ctrl+c types #3", Qt::Key_C, Qt::ControlModifier, "\x03", 'C', {ssCtrl}, '\x03', ""},
    {"ctrl+v from a test tool that sends the letter",
     Qt::Key_V,
     Qt::ControlModifier,
     "v",
     'V',
     {ssCtrl},
     '\x16',
     ""},
    {"ctrl+digit types nothing", Qt::Key_1, Qt::ControlModifier, "1", '1', {ssCtrl}, 0, ""},
    {"alt+letter types nothing", Qt::Key_F, Qt::AltModifier, "f", 'F', {ssAlt}, 0, ""},
    {"alt+backspace types nothing",
     Qt::Key_Backspace,
     Qt::AltModifier,
     "\b",
     VK_BACK,
     {ssAlt},
     0,
     ""},
    {"latin-1 letter is one byte", Qt::Key_Eacute, Qt::NoModifier, "\xC3\xA9", 0, {}, '\xE9', ""},
    {"beyond latin-1 is text", 0x416, Qt::NoModifier, "\xD0\x96", 0, {}, 0, "\xD0\x96"},
    {"a character outside the basic plane",
     0,
     Qt::NoModifier,
     "\xF0\x9F\x98\x80",
     0,
     {},
     0,
     "\xF0\x9F\x98\x80"},
    {"a control code in the text types nothing",
     Qt::Key_unknown,
     Qt::NoModifier,
     "\x01",
     0,
     {},
     0,
     ""},
    {"a key with no text", Qt::Key_VolumeUp, Qt::NoModifier, "", 0, {}, 0, ""},
};

TEST(QtKeys, TranslatesLikeAWindowsKeyboard) {
  const TFormatSettings Saved = FormatSettings();
  FormatSettings().DecimalSeparator = '.';  // what the keypad's decimal key types
  for (const KeyCase& C : Cases) {
    SCOPED_TRACE(C.What);
    QKeyEvent Event(QEvent::KeyPress, C.QtKey, C.Mods, QString::fromUtf8(C.QtText));
    TQtKeyStroke S = TranslateKeyEvent(Event);
    EXPECT_EQ(S.Key, C.Key);
    EXPECT_EQ(S.Shift, C.Shift);
    EXPECT_EQ(S.Char, C.Char);
    EXPECT_EQ(S.Text, C.Text);
  }
  FormatSettings() = Saved;
}

}  // namespace
