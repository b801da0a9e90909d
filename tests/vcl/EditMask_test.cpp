/*
 * Checks edit masks in two layers. The first tests use TEditMask alone: parsing a mask, deciding
 * which characters a position takes, and converting between a stored value and the text shown with
 * literals and blanks. The later ones drive TMaskKeys, which applies keys and pastes to a
 * TEditText under a mask; their tables write text, caret and selection in one string, which Check
 * parses, runs through RunSteps and prints again for comparison. The edits land in the TEditText,
 * so its undo and read-only state take part as well.
 */
#include "vcl/EditMask.h"

#include <gtest/gtest.h>

#include <sstream>

#include "EditTesting.h"

namespace vcl {
namespace {

using namespace vcl::testing;

// The blank here is a space, so an empty date shows as "    -  -  "; ShownDate differs only in its
// blank, which keeps unfilled positions visible in the key tables.
const char* const DateMask = "9999-99-99;1; ";
const char* const DotDateMask = "99.99.9999;1; ";
const char* const ShownDate = "9999-99-99;1;_";  // the date mask with a blank that shows

// The kinds of a mask's positions, one letter each: the mask letter of an editable
// position (upper case when required), the literal itself otherwise.
std::string Kinds(const TEditMask& Mask) {
  std::string S;
  for (int Pos = 0; Pos < Mask.Length(); ++Pos) {
    const TMaskPosition& P = Mask.Position(Pos);
    // A sign position prints as '#' whether required or not, so a table cannot tell the two apart
    // for that kind.
    switch (P.Kind) {
      case mkLiteral: S += P.Literal; break;
      case mkDigit: S += P.Required ? '0' : '9'; break;
      case mkDigitOrSign: S += '#'; break;
      case mkLetter: S += P.Required ? 'L' : 'l'; break;
      case mkLetterOrDigit: S += P.Required ? 'A' : 'a'; break;
      case mkAnyChar: S += P.Required ? 'C' : 'c'; break;
    }
  }
  return S;
}

// Case switches and '!' take up no position: ">LL<ll<>cc!" has the six positions LLllcc. An empty
// literal flag means literals are saved, and an empty blank field means "_". The euro case has a
// multi-byte literal and a multi-byte blank, each filling one position.
TEST(EditMask, Parsing) {
  struct Case {
    const char* Mask;
    const char* Kinds;
    bool Save;
    const char* Blank;
    const char* BlankText;
  } Cases[] = {
      {DateMask, "9999-99-99", true, " ", "    -  -  "},
      {DotDateMask, "99.99.9999", true, " ", "  .  .    "},
      {"(999) 000-0000;0;_", "(999) 000-0000", false, "_", "(___) ___-____"},
      {"#9", "#9", true, "_", "__"},
      {"LlAaCc", "LlAaCc", true, "_", "______"},
      {"\\99\\\\", "99\\", true, "_", "9_\\"},  // an escaped mask letter is a literal
      {"99\\;9", "99;9", true, "_", "__;_"},    // and so is an escaped ';'
      {">LL<ll<>cc!", "LLllcc", true, "_", "______"},
      {"999;;*", "999", true, "*", "***"},
      {"999;1;", "999", true, "_", "___"},
      {"\xE2\x82\xAC"
       "99;0;\xC2\xB7",
       "\xE2\x82\xAC"
       "99",
       false, "\xC2\xB7", "\xE2\x82\xAC\xC2\xB7\xC2\xB7"},
  };
  for (const Case& C : Cases) {
    TEditMask Mask(C.Mask);
    EXPECT_EQ(Kinds(Mask), C.Kinds) << C.Mask;
    EXPECT_EQ(Mask.SaveLiterals(), C.Save) << C.Mask;
    EXPECT_EQ(Mask.Blank(), C.Blank) << C.Mask;
    EXPECT_EQ(Mask.BlankText(), C.BlankText) << C.Mask;
  }
  EXPECT_TRUE(TEditMask("").Empty());
  EXPECT_TRUE(TEditMask("!999").LeadingBlanks());
  EXPECT_FALSE(TEditMask("999").LeadingBlanks());
}

// The message has to quote the whole mask and name the faulty part, so each row pairs a mask with
// a fragment of the expected reason. A mask made of switches alone, such as ">!<", is refused
// because nothing is left to type into.
TEST(EditMask, BadMaskNamesTheMaskAndTheFault) {
  struct Case {
    const char* Mask;
    const char* Says;
  } Cases[] = {
      {"99\\", "escapes nothing"},
      {"99;2;_", "literal flag"},
      {"99;yes", "literal flag"},
      {"99;1;ab", "blank"},
      {"99;1;\t", "blank"},
      {"99;1;\x80", "blank"},  // not a character of its own
      {"99;1;\xC3", "blank"},
      {";1;_", "no character positions"},
      {">!<", "no character positions"},
  };
  for (const Case& C : Cases) {
    try {
      TEditMask Mask(C.Mask);
      // Reached only when the constructor did not throw; an exception of another type passes the
      // handler below and fails the test too.
      ADD_FAILURE() << C.Mask << " was taken";
    } catch (const EMaskError& E) {
      EXPECT_NE(E.Message().find(std::string("'") + C.Mask + "'"), std::string::npos)
          << E.Message();
      EXPECT_NE(E.Message().find(C.Says), std::string::npos) << E.Message();
    }
  }
}

// Taken is the character as it will be stored, after case conversion: ">l" turns x into X. A null
// Taken means refusal. A literal position refuses even its own character, as "9-9" does with '-'
// at 1, and a position just past the end (2 in "99") is refused quietly, where Position would stop
// the program.
TEST(EditMask, WhatAPositionAccepts) {
  struct Case {
    const char* Mask;
    int Pos;
    const char* Ch;
    const char* Taken;
  } Cases[] = {
      {"9", 0, "5", "5"},
      {"9", 0, "a", nullptr},
      {"9", 0, " ", nullptr},
      {"0", 0, "+", nullptr},
      {"#", 0, "+", "+"},
      {"#", 0, "-", "-"},
      {"#", 0, "7", "7"},
      {"#", 0, ".", nullptr},
      {"L", 0, "x", "x"},
      {"l", 0, "1", nullptr},
      {"L", 0, "\xC3\xA9", nullptr},
      {"A", 0, "x", "x"},
      {"a", 0, "1", "1"},
      {"A", 0, "-", nullptr},
      {"C", 0, "\xC3\xA9", "\xC3\xA9"},
      {"c", 0, " ", " "},
      {"C", 0, "\x01", nullptr},
      {">l", 0, "x", "X"},
      {"<L", 0, "Q", "q"},
      {"><>c", 0, "q", "q"},
      {">9", 0, "4", "4"},
      {"9-9", 1, "-", nullptr},
      {"99", 2, "1", nullptr},
      // Only whole characters: a byte that continues a sequence or a cut-off one is none.
      {"c", 0, "\x80", nullptr},
      {"c", 0, "\xC3", nullptr},
      {"c", 0, "ab", nullptr},
  };
  for (const Case& C : Cases) {
    std::optional<std::string> Taken = TEditMask(C.Mask).Accept(C.Pos, C.Ch);
    if (C.Taken)
      EXPECT_EQ(Taken.value_or("(refused)"), C.Taken) << C.Mask << " at " << C.Pos << ": " << C.Ch;
    else
      EXPECT_FALSE(Taken) << C.Mask << " at " << C.Pos << ": " << C.Ch;
  }
}

#ifndef NDEBUG
// A position outside the mask is a fault of the caller, stopped where it happens instead of
// read from beyond the positions.
TEST(EditMaskDeathTest, PositionOutsideTheMaskStops) {
  // The mask has five positions, 0 to 4, so Length() is the first index outside it and -1 the
  // nearest one below.
  const TEditMask Mask("00-99;1;_");
  EXPECT_DEATH(Mask.Position(Mask.Length()), "Pos < Length");
  EXPECT_DEATH(Mask.Position(-1), "Pos >= 0");
}
#endif

// With the literal flag set, each character of the value uses up one position. In "20240503" the
// fifth character, 0, falls on the first '-' and is lost, 50 lands in the month, and the final 3
// falls on the second '-', which gives "2024-50-  ". Without the flag only editable positions use
// up characters, so "5551234567" fills the phone mask completely. A leading '!' pushes a short
// value to the right: "12" in three positions becomes "_12".
TEST(EditMask, AssignedTextAndTextRead) {
  struct Case {
    const char* Mask;
    const char* Value;
    const char* EditText;
    const char* Text;
  } Cases[] = {
      {DateMask, "2024-05-03", "2024-05-03", "2024-05-03"},
      {DateMask, "", "    -  -  ", "    -  -  "},
      {DateMask, "2024-5", "2024-5 -  ", "2024-5 -  "},
      {DateMask, "20x4-05-03", "20 4-05-03", "20 4-05-03"},
      // With the literal flag the string is laid over the positions, literals included.
      {DateMask, "20240503", "2024-50-  ", "2024-50-  "},
      {DateMask, "2024-05-03-01", "2024-05-03", "2024-05-03"},
      {DotDateMask, "31.12.2024", "31.12.2024", "31.12.2024"},
      {ShownDate, "2024-05", "2024-05-__", "2024-05-  "},
      {"(999) 000-0000;0;_", "5551234567", "(555) 123-4567", "5551234567"},
      {"(999) 000-0000;0;_", "555", "(555) ___-____", "555"},
      {"(999) 000-0000;0;_", "5 5", "(5_5) ___-____", "5 5"},
      {"!999;0;_", "12", "_12", "12"},
      {"!999;1;_", "12", "_12", " 12"},
      {"999;1;_", "12", "12_", "12 "},
      {">LLL;1;_", "abc", "ABC", "ABC"},
      {"999;0;_", "1234", "123", "123"},
  };
  for (const Case& C : Cases) {
    TEditMask Mask(C.Mask);
    std::string EditText = Mask.EditTextOf(C.Value);
    EXPECT_EQ(EditText, C.EditText) << C.Mask << " <- '" << C.Value << "'";
    // Reads back the text just produced rather than the expected one, so each row checks the round
    // trip; blanks come back as spaces whatever character shows them.
    EXPECT_EQ(Mask.TextOf(EditText), C.Text) << C.Mask << " <- '" << C.Value << "'";
  }
}

// Only the unfilled run at one end is dropped, while gaps inside stay as spaces: "1_3" reads "1 3"
// and "1__" reads "1". With '!' the dropped end is the left one, so "1__" keeps its two trailing
// spaces and "__3" reads "3".
TEST(EditMask, TextLeavesOutUnfilledPositionsAtTheEndWithoutLiterals) {
  struct Case {
    const char* Mask;
    const char* EditText;
    const char* Text;
  } Cases[] = {
      {"999;0;_", "1_3", "1 3"},
      {"999;0;_", "__3", "  3"},
      {"999;0;_", "1__", "1"},
      {"!999;0;_", "1__", "1  "},
      {"!999;0;_", "__3", "3"},
      {"9-9;0;_", "_-_", ""},
      // A text too short for the mask reads as if blanks filled it.
      {"9-9;1;_", "1", "1- "},
  };
  for (const Case& C : Cases)
    EXPECT_EQ(TEditMask(C.Mask).TextOf(C.EditText), C.Text) << C.Mask << " " << C.EditText;
  // EditText itself is laid over the positions whatever the flag.
  EXPECT_EQ(TEditMask("(999);0;_").LayOver("(12"), "(12_)");
}

// FirstMissing gives the index of the first required position that is still blank, or -1. In
// "1_-__" that is 1; once both leading digits are there, the optional pair after the hyphen may
// stay empty. A mask with optional positions only, like DateMask, is never incomplete.
TEST(EditMask, RequiredPositions) {
  TEditMask Mask("00-99;1;_");
  EXPECT_EQ(Mask.FirstMissing("__-__"), 0);
  EXPECT_EQ(Mask.FirstMissing("1_-__"), 1);
  EXPECT_EQ(Mask.FirstMissing("12-__"), -1);
  EXPECT_EQ(TEditMask(DateMask).FirstMissing("    -  -  "), -1);
}

// ---- Key handling ---------------------------------------------------------------

// Runs blank-separated steps on a masked text: "'x" types x, a word names a key,
// "paste:xyz" pastes. Every step must report a change exactly when it made one.
void RunSteps(const TEditMask& Mask, TEditText& Edit, const std::string& Steps,
              TestClipboard& Clip) {
  TMaskKeys Keys(Mask, Edit);
  // Steps are split at white space, so a step cannot type or paste a blank or a line break.
  std::istringstream In(Steps);
  for (std::string Step; In >> Step;) {
    std::string Before = Edit.Text();
    bool Changed = false;
    bool Shift = Step.rfind("S-", 0) == 0;
    std::string Key = Shift ? Step.substr(2) : Step;
    // The "paste:" prefix carries its own text, while the bare word "paste" further down takes the
    // text from Clip. Undo is called on Edit because the key handler's changes are recorded there.
    if (Key[0] == '\'')
      Changed = Keys.TypeChar(Key.substr(1));
    else if (Key.rfind("paste:", 0) == 0)
      Changed = Keys.Paste(Key.substr(6));
    else if (Key == "del")
      Changed = Keys.Delete();
    else if (Key == "bs")
      Changed = Keys.Backspace();
    else if (Key == "left")
      Keys.MoveCaret(cmCharLeft, Shift);
    else if (Key == "right")
      Keys.MoveCaret(cmCharRight, Shift);
    else if (Key == "wordleft")
      Keys.MoveCaret(cmWordLeft, Shift);
    else if (Key == "wordright")
      Keys.MoveCaret(cmWordRight, Shift);
    else if (Key == "home")
      Keys.MoveCaret(cmLineStart, Shift);
    else if (Key == "end")
      Keys.MoveCaret(cmLineEnd, Shift);
    else if (Key == "cut")
      Changed = Keys.Cut(Clip);
    else if (Key == "paste")
      Changed = Keys.Paste(Clip);
    else if (Key == "undo")
      Changed = Edit.Undo();
    else
      ADD_FAILURE() << "unknown step " << Step;
    // Caret steps leave Changed false, so they fail here if they touch the text. Typing a '-' that
    // merely steps over a literal must report false as well, although the caret moves.
    EXPECT_EQ(Changed, Edit.Text() != Before) << "step " << Step;
  }
}

// Start and Expected use the '|' and '{' marks. Start is not run through the mask, so it must
// already have the mask's literals and blanks in place.
struct KeyCase {
  const char* Mask;
  const char* Start;
  const char* Steps;
  const char* Expected;
};

void Check(std::initializer_list<KeyCase> Cases, bool ReadOnly = false) {
  for (const KeyCase& C : Cases) {
    TEditMask Mask(C.Mask);
    // Each case gets its own text and clipboard, so nothing carries over from one row to the next.
    TEditText Edit = Parse(C.Start);
    Edit.SetReadOnly(ReadOnly);
    TestClipboard Clip;
    RunSteps(Mask, Edit, C.Steps, Clip);
    EXPECT_EQ(Show(Edit), C.Expected) << C.Mask << ": " << C.Start << " after " << C.Steps;
  }
}

// A typed character replaces the one at the caret and the caret then moves past any literal: after
// 2, 0, 2, 4 it stands at 5, not 4. A refused character changes neither text nor caret, as with
// the '+' in the "#99" row, where only the first position takes a sign.
TEST(MaskKeys, TypingOverwritesAndStepsOverLiterals) {
  Check({
      {ShownDate, "|____-__-__", "'2 '0 '2 '4", "2024-|__-__"},
      {ShownDate, "|____-__-__", "'2 '0 '2 '4 '0 '5 '0 '3", "2024-05-03|"},
      {ShownDate, "2024|-__-__", "'0", "2024-0|_-__"},
      {ShownDate, "2024|-__-__", "'-", "2024-|__-__"},  // the literal typed steps over it
      {ShownDate, "20|24-05-03", "'9", "209|4-05-03"},
      {ShownDate, "20|24-05-03", "'x", "20|24-05-03"},
      {ShownDate, "20|24-05-03", "'-", "20|24-05-03"},
      {ShownDate, "2024-05-0|3", "'7 '1", "2024-05-07|"},  // nothing to type into at the end
      {DotDateMask, "|  .  .    ", "'3 '1 '1 '2 '2 '0 '2 '4", "31.12.2024|"},
      {"(999) 000-0000;0;_", "|(___) ___-____", "'5", "(5|__) ___-____"},
      {">LL;1;_", "|__", "'a '1 'b", "AB|"},
      {"#99;1;_", "|___", "'- '4 '+", "-4|_"},
  });
}

// In "20{24-0|5-03" the 7 first blanks positions 2, 3 and 5, leaving the hyphen, then goes into
// position 2, giving "207_-_5-03". The character has to be tested before anything is blanked, or a
// refused one would wipe the selection. When only a literal is selected, the next editable
// position is overwritten.
TEST(MaskKeys, TypingOverASelectionBlanksItAndFillsItsFirstPosition) {
  Check({
      {ShownDate, "{2024-05-03|", "'1", "1|___-__-__"},
      {ShownDate, "|2024-05-03{", "'1", "1|___-__-__"},
      {ShownDate, "{2024-05-03|", "'x", "{2024-05-03|"},  // refused: nothing is blanked
      {ShownDate, "20{24-0|5-03", "'7", "207|_-_5-03"},
      {ShownDate, "2024{-|05-03", "'1", "2024-1|5-03"},  // only a literal selected
      {DateMask, "{2024-05-03|", "'2", "2|   -  -  "},
  });
}

// Deleting never shifts the rest to the left. Delete leaves the caret in place, so a second press
// changes nothing, and in front of a literal it does nothing. Backspace jumps over literals: from
// 5 in "2024-05-03" it blanks position 3 and stops there. Undo brings back the caret as well as
// the text.
TEST(MaskKeys, DeleteAndBackspaceBlank) {
  Check({
      {DateMask, "{2024-05-03|", "del", "|    -  -  "},
      {ShownDate, "{2024-05-03|", "del", "|____-__-__"},
      {ShownDate, "20|24-05-03", "del", "20|_4-05-03"},
      {ShownDate, "20|24-05-03", "del del", "20|_4-05-03"},
      {ShownDate, "2024|-05-03", "del", "2024|-05-03"},
      {ShownDate, "2024-05-03|", "del", "2024-05-03|"},
      {ShownDate, "20{24-0|5-03", "del", "20|__-_5-03"},
      {ShownDate, "2024-|05-03", "bs", "202|_-05-03"},
      {ShownDate, "2024-|05-03", "bs bs bs bs bs", "|____-05-03"},
      {ShownDate, "20{24|-05-03", "bs", "20|__-05-03"},
      {ShownDate, "{2024-05-03|", "bs", "|____-__-__"},
      {ShownDate, "2024-|05-03", "bs undo", "2024-|05-03"},
  });
}

// The caret skips literals, from 5 left to 3 and back. Home goes to the first editable position
// and End to just after the last, so in "(123)" they give 1 and 4; with no editable position End
// goes to the end of the text. Word moves jump between the groups that literals separate. A plain
// move with a selection collapses it to the side of the move.
TEST(MaskKeys, CaretKeysGoOverTheEditablePositions) {
  Check({
      {ShownDate, "2024-|05-03", "left", "202|4-05-03"},
      {ShownDate, "202|4-05-03", "right", "2024-|05-03"},
      {ShownDate, "2024|-05-03", "right", "2024-|05-03"},
      {ShownDate, "2024-05-03|", "right", "2024-05-03|"},
      {ShownDate, "2024-05-0|3", "right", "2024-05-03|"},
      {ShownDate, "|2024-05-03", "left", "|2024-05-03"},
      {"(999);1;_", "(|123)", "left", "(|123)"},
      {ShownDate, "202|4-05-03", "S-right", "202{4-|05-03"},
      {ShownDate, "202{4-|05-03", "left", "202|4-05-03"},
      {ShownDate, "202{4-|05-03", "right", "2024-|05-03"},
      {ShownDate, "2024-05|-03", "home", "|2024-05-03"},
      {ShownDate, "2024-05|-03", "S-end", "2024-05{-03|"},
      {"(999);1;_", "(12|3)", "home", "(|123)"},
      {"(999);1;_", "(|123)", "end", "(123|)"},
      {"---;1;_", "-|--", "end", "---|"},
      {ShownDate, "20|24-05-03", "wordright", "2024-|05-03"},
      {ShownDate, "2024-05-|03", "wordright", "2024-05-03|"},
      {ShownDate, "2024-0|5-03", "wordleft", "2024-|05-03"},
      {ShownDate, "2024-|05-03", "wordleft", "|2024-05-03"},
  });
}

// Characters that do not fit are skipped rather than ending the paste, so "ab12" enters 12.
// Hyphens in the pasted text step over the mask's own, which is why both spellings of the date
// give the same result.
TEST(MaskKeys, PasteTypesTheFirstLineAsOneChange) {
  Check({
      {ShownDate, "|____-__-__", "paste:2023-12-31", "2023-12-31|"},
      {ShownDate, "|____-__-__", "paste:20231231", "2023-12-31|"},
      {ShownDate, "|____-__-__", "paste:ab12", "12|__-__-__"},
      {ShownDate, "20{24-05|-03", "paste:9", "209|_-__-03"},
      {ShownDate, "|____-__-__", "paste:2023-12-31 home paste:1 undo", "|2023-12-31"},
  });
  // One clipboard is kept across these runs, so the cut text can be pasted twice, first where no
  // position is left and then at the start.
  TEditMask Mask(ShownDate);
  TEditText Edit = Parse("{2024|-05-03");
  TestClipboard Clip;
  RunSteps(Mask, Edit, "cut", Clip);
  EXPECT_EQ(Show(Edit), "|____-05-03");
  EXPECT_EQ(Clip.Text, "2024");
  RunSteps(Mask, Edit, "end paste", Clip);
  EXPECT_EQ(Show(Edit), "____-05-03|");  // nowhere to put it
  RunSteps(Mask, Edit, "home paste", Clip);
  EXPECT_EQ(Show(Edit), "2024-|05-03");
  Edit.SetSelection(0, 0);
  // Called directly because RunSteps would split the string at the line break. Only the 1 is
  // typed, over the first 2.
  EXPECT_TRUE(TMaskKeys(Mask, Edit).Paste("1\n2"));
  EXPECT_EQ(Show(Edit), "1|024-05-03");
}

// Refused edits must leave caret and selection alone too: Backspace stays at 5 instead of stepping
// back to 3. Plain caret moves still work.
TEST(MaskKeys, ReadOnlyRefusesEditsAndKeepsTheCaret) {
  Check(
      {
          {ShownDate, "20|24-05-03", "'1", "20|24-05-03"},
          {ShownDate, "{2024-05-03|", "del", "{2024-05-03|"},
          {ShownDate, "2024-|05-03", "bs", "2024-|05-03"},
          {ShownDate, "|____-__-__", "paste:2023", "|____-__-__"},
          {ShownDate, "{2024|-05-03", "cut", "{2024|-05-03"},
          {ShownDate, "2024-|05-03", "left", "202|4-05-03"},
      },
      true);
}

}  // namespace
}  // namespace vcl
