#include "apps/zelkora-run/KeyNames.h"

#include <gtest/gtest.h>

namespace zel::run {
namespace {

using vcl::ssAlt;
using vcl::ssCtrl;
using vcl::ssShift;

struct TNameCase {
  const char* Name;
  TKeyStroke Stroke;
};

TEST(KeyNames, NamesGiveTheStrokeAWindowSystemReports) {
  const TNameCase Cases[] = {
      {"Tab", {vcl::VK_TAB, {}, '\t'}},
      {"Shift+Tab", {vcl::VK_TAB, {ssShift}, '\t'}},
      {"enter", {vcl::VK_RETURN, {}, '\r'}},
      {"Escape", {vcl::VK_ESCAPE, {}, 27}},
      {"Backspace", {vcl::VK_BACK, {}, '\b'}},
      {"Delete", {vcl::VK_DELETE, {}, 0}},
      {"Shift+Delete", {vcl::VK_DELETE, {ssShift}, 0}},
      {"Shift+Insert", {vcl::VK_INSERT, {ssShift}, 0}},
      {"Ctrl+Insert", {vcl::VK_INSERT, {ssCtrl}, 0}},
      {"Shift+Left", {vcl::VK_LEFT, {ssShift}, 0}},
      {"Home", {vcl::VK_HOME, {}, 0}},
      {"F1", {vcl::VK_F1, {}, 0}},
      {"F12", {vcl::VK_F12, {}, 0}},
      {"Alt+F4", {vcl::VK_F4, {ssAlt}, 0}},
      {"Space", {vcl::VK_SPACE, {}, ' '}},
      // Characters: the key that types them, Shift where the US layout needs it.
      {"a", {'A', {}, 'a'}},
      {"A", {'A', {ssShift}, 'A'}},
      {"Shift+a", {'A', {ssShift}, 'A'}},
      {"5", {'5', {}, '5'}},
      {"Shift+5", {'5', {ssShift}, '%'}},
      {"-", {0xBD, {}, '-'}},
      {".", {0xBE, {}, '.'}},
      {"+", {0xBB, {ssShift}, '+'}},
      // Ctrl makes the control codes that edits act on (#3 copy, #22 paste, #26 undo).
      {"Ctrl+C", {'C', {ssCtrl}, 3}},
      {"ctrl+v", {'V', {ssCtrl}, 22}},
      {"Ctrl+Shift+Z", {'Z', {ssCtrl, ssShift}, 26}},
      {"Ctrl+1", {'1', {ssCtrl}, 0}},
      {"Ctrl++", {0xBB, {ssCtrl, ssShift}, 0}},
      {"Alt+a", {'A', {ssAlt}, 0}},
      {"Alt+A", {'A', {ssAlt}, 0}},
  };
  for (const TNameCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto Stroke = KeyStrokeOfName(C.Name);
    ASSERT_TRUE(Stroke.has_value());
    EXPECT_EQ(Stroke->Key, C.Stroke.Key);
    EXPECT_EQ(Stroke->Shift.Bits(), C.Stroke.Shift.Bits());
    EXPECT_EQ(Stroke->Char, C.Stroke.Char);
  }
}

TEST(KeyNames, UnknownNamesAreRefused) {
  for (const char* Name : {"", "Tabb", "F0", "F13", "F01", "Meta+a", "Shift+", "Ctrl+Foo", "ab",
                           "\xC3\xA9", " "})
    EXPECT_FALSE(KeyStrokeOfName(Name).has_value()) << Name;
}

TEST(KeyNames, EveryPrintableCharacterIsTypedByAKeyThatGivesItBack) {
  for (char Ch = ' '; Ch < 0x7F; ++Ch) {
    const TKeyStroke S = KeyStrokeOfChar(Ch);
    EXPECT_NE(S.Key, 0) << Ch;
    EXPECT_EQ(S.Char, Ch);
  }
  // Bytes no key types arrive as characters alone.
  EXPECT_EQ(KeyStrokeOfChar('\xC3'), (TKeyStroke{0, {}, '\xC3'}));
  EXPECT_EQ(KeyStrokeOfChar('\x01'), (TKeyStroke{0, {}, '\x01'}));
  EXPECT_EQ(KeyStrokeOfChar('\t'), (TKeyStroke{vcl::VK_TAB, {}, '\t'}));
}

}  // namespace
}  // namespace zel::run
