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
  for (const char* Name :
       {"", "Tabb", "F0", "F13", "F01", "Meta+a", "Shift+", "Ctrl+Foo", "ab", "\xC3\xA9", " "})
    EXPECT_FALSE(KeyStrokeOfName(Name).has_value()) << Name;
}

TEST(KeyNames, EveryPrintableCharacterIsTypedByAKeyThatGivesItBack) {
  for (char Ch = ' '; Ch < 0x7F; ++Ch) {
    const TKeyStroke S = KeyStrokeOfChar(Ch);
    EXPECT_NE(S.Key, 0) << Ch;
    EXPECT_EQ(S.Char, Ch);
  }
  // Characters no US key types arrive as characters alone.
  EXPECT_EQ(KeyStrokeOfChar('\xE9'), (TKeyStroke{0, {}, '\xE9'}));
  EXPECT_EQ(KeyStrokeOfChar('\x01'), (TKeyStroke{0, {}, '\x01'}));
  EXPECT_EQ(KeyStrokeOfChar('\t'), (TKeyStroke{vcl::VK_TAB, {}, '\t'}));
}

TEST(KeyNames, TypedTextComesAsOneStrokeOrOneInputPerCharacter) {
  // "aé€" then a stray continuation byte: a key, a Latin-1 character, an input method's
  // text, and the byte taken as Latin-1.
  const auto Chars = TypedChars("a\xC3\xA9\xE2\x82\xAC\xA9");
  ASSERT_EQ(Chars.size(), 4u);
  EXPECT_EQ(Chars[0].Stroke, (TKeyStroke{'A', {}, 'a'}));
  EXPECT_TRUE(Chars[0].Text.empty());
  EXPECT_EQ(Chars[1].Stroke, (TKeyStroke{0, {}, '\xE9'}));
  EXPECT_EQ(Chars[2].Text, "\xE2\x82\xAC");
  EXPECT_EQ(Chars[3].Stroke, (TKeyStroke{0, {}, '\xA9'}));
  // A sequence cut short at the end is bytes, not a character.
  const auto Cut = TypedChars("\xE2\x82");
  ASSERT_EQ(Cut.size(), 2u);
  EXPECT_EQ(Cut[0].Stroke.Char, '\xE2');
  EXPECT_TRUE(TypedChars("").empty());
}

}  // namespace
}  // namespace zel::run
