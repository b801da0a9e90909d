/*
 * Checks TEditText, the model of an edit's text, caret, selection and undo, without any window.
 * Most tests are tables of a start state, a list of steps and the expected state; Check parses the
 * start, applies optional settings, runs the steps and compares the printed result. Return values,
 * the modified flag and clipboard contents are checked by direct calls where the notation cannot
 * show them. The last test covers the UTF-8 helpers that turn character positions into byte
 * offsets.
 */
#include "vcl/EditText.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "EditTesting.h"

namespace vcl {
namespace {

using namespace vcl::testing;

// Runs blank-separated steps: a word names a key, "'x" types x, "paste:xyz" pastes xyz.
// Every step must report a change exactly when it changed the text.
void RunSteps(TEditText& Edit, const std::string& Steps, TestClipboard& Clip) {
  std::istringstream In(Steps);
  for (std::string Step; In >> Step;) {
    std::string Before = Edit.Text();
    bool StepChanged = false;
    // Shift is taken off before the key is looked up and matters only to the caret moves, where it
    // extends the selection.
    bool Shift = Step.rfind("S-", 0) == 0;
    std::string Key = Shift ? Step.substr(2) : Step;
    if (Key[0] == '\'')
      StepChanged = Edit.TypeText(Key.substr(1));
    else if (Key.rfind("paste:", 0) == 0)
      StepChanged = Edit.Paste(Key.substr(6));
    else if (Key == "bs")
      StepChanged = Edit.DeleteBackward();
    else if (Key == "del")
      StepChanged = Edit.DeleteForward();
    else if (Key == "left")
      Edit.MoveCaret(cmCharLeft, Shift);
    else if (Key == "right")
      Edit.MoveCaret(cmCharRight, Shift);
    else if (Key == "wordleft")
      Edit.MoveCaret(cmWordLeft, Shift);
    else if (Key == "wordright")
      Edit.MoveCaret(cmWordRight, Shift);
    else if (Key == "home")
      Edit.MoveCaret(cmLineStart, Shift);
    else if (Key == "end")
      Edit.MoveCaret(cmLineEnd, Shift);
    else if (Key == "up")
      Edit.MoveCaret(cmLineUp, Shift);
    else if (Key == "down")
      Edit.MoveCaret(cmLineDown, Shift);
    else if (Key == "top")
      Edit.MoveCaret(cmTextStart, Shift);
    else if (Key == "bottom")
      Edit.MoveCaret(cmTextEnd, Shift);
    else if (Key == "all")
      Edit.SelectAll();
    else if (Key == "copy")
      Edit.Copy(Clip);
    else if (Key == "cut")
      StepChanged = Edit.Cut(Clip);
    else if (Key == "paste")
      StepChanged = Edit.Paste(Clip);
    else if (Key == "undo")
      StepChanged = Edit.Undo();
    else
      ADD_FAILURE() << "unknown step " << Step;
    // Steps that only move, select or copy leave StepChanged false, so this also catches one that
    // alters the text.
    EXPECT_EQ(StepChanged, Edit.Text() != Before) << "step " << Step;
  }
}

// Start and Expected are states with '|' and '{' marks, and Steps is the list RunSteps splits at
// white space.
struct Case {
  const char* Start;
  const char* Steps;
  const char* Expected;
};

void Check(const std::vector<Case>& Cases, void (*Setup)(TEditText&) = nullptr) {
  for (const Case& C : Cases) {
    TEditText Edit = Parse(C.Start);
    // Setup runs after the start text is loaded, so a length limit or read-only flag applies to
    // the steps only. The multi-line cases rely on this order keeping the breaks and the caret of
    // the start state. A plain function pointer takes only lambdas without captures.
    if (Setup) Setup(Edit);
    TestClipboard Clip;
    RunSteps(Edit, C.Steps, Clip);
    EXPECT_EQ(Show(Edit), C.Expected) << C.Start << " after " << C.Steps;
  }
}

// The other tables lean on this notation, so it is checked first, with an empty text and with the
// caret on either side of the anchor.
TEST(EditText, NotationRoundTrips) {
  for (const char* S : {"|", "ab|c", "a{bc|d", "a|bc{d", "{abc|", "|abc{"})
    EXPECT_EQ(Show(Parse(S)), S);
}

TEST(EditText, TypingAndDeleting) {
  Check({
      {"ab|c", "'X", "abX|c"},
      {"a{bc|d", "'X", "aX|d"},
      {"a|bc{d", "'X", "aX|d"},
      {"|", "'a 'b 'c", "abc|"},
      {"ab|c", "bs", "a|c"},
      {"|abc", "bs", "|abc"},
      {"a{bc|d", "bs", "a|d"},
      {"ab|c", "del", "ab|"},
      {"abc|", "del", "abc|"},
      {"a|bc{d", "del", "a|d"},
      {"{abcd|", "del", "|"},
  });
}

// With Shift the anchor stays put and the caret may cross it: from "a{b|cd" two steps left take
// the caret from 2 to 0 while the anchor stays at 1. Word moves stop at the start of a word, so
// from the end of "one" the next stop is 4.
TEST(EditText, CaretMovesAndTheAnchor) {
  Check({
      {"ab|cd", "left", "a|bcd"},
      {"|ab", "left", "|ab"},
      {"ab|", "right", "ab|"},
      // Without Shift a selection collapses to the side of the move, whichever end the
      // caret is at.
      {"a{bc|d", "left", "a|bcd"},
      {"a{bc|d", "right", "abc|d"},
      {"a|bc{d", "right", "abc|d"},
      {"a|bcd", "S-right S-right", "a{bc|d"},
      {"a{bc|d", "S-left", "a{b|cd"},
      {"a{b|cd", "S-left S-left", "|a{bcd"},
      {"ab|cd", "S-home", "|ab{cd"},
      {"ab|cd", "S-end", "ab{cd|"},
      {"ab|cd", "S-end home", "|abcd"},
      {"ab|cd", "end", "abcd|"},
      {"one two| three", "wordleft", "one |two three"},
      {"one two| three", "wordleft wordleft", "|one two three"},
      {"one| two three", "wordright", "one |two three"},
      {"one two |three", "S-wordright", "one two {three|"},
      {"ab|c", "all", "{abc|"},
  });
}

// Several lines: the line moves keep to the caret's line, Up and Down aim for the column
// they started from, and a paste keeps its lines with every break taken as "\n".
TEST(EditText, MultiLineMovesAndPastes) {
  // The column aimed for survives a shorter line: from column 7, Down stops at 2 in "ab", and the
  // next Down returns to 7. A sideways move sets a new one, so "down left down" ends in column 1.
  // Up on the first line and Down on the last leave the caret where it is.
  Check(
      {
          {"ab|c\nde", "down", "abc\nde|"},
          {"abc\nd|e", "up", "a|bc\nde"},
          {"long li|ne\nab\nlong line", "down down", "long line\nab\nlong li|ne"},
          {"long li|ne\nab\nlong line", "down left down", "long line\nab\nl|ong line"},
          {"a|b\ncd", "up", "a|b\ncd"},
          {"ab\nc|d", "down", "ab\nc|d"},
          {"ab\n|\ncd", "down", "ab\n\n|cd"},
          {"ab\nc|d", "home", "ab\n|cd"},
          {"a|b\ncd", "end", "ab|\ncd"},
          {"ab\nc|d", "top", "|ab\ncd"},
          {"a|b\ncd", "S-bottom", "a{b\ncd|"},
          {"a|b\ncd", "S-down", "a{b\nc|d"},
          {"ab\n|cd", "bs", "ab|cd"},
      },
      [](TEditText& Edit) { Edit.SetMultiLine(true); });
  TEditText Edit;
  Edit.SetMultiLine(true);
  Edit.SetText("a\r\nb\rc");
  EXPECT_EQ(Edit.Text(), "a\nb\nc");
  Edit.SetSelection(1, 0);
  // The CR LF pair counts as one break, so five characters go in at 1 and the caret ends at 6.
  EXPECT_TRUE(Edit.Paste("x\r\ny\rz"));
  EXPECT_EQ(Edit.Text(), "ax\ny\nz\nb\nc");
  EXPECT_EQ(Edit.Caret(), 6);
}

// Start is clamped before the length is added, so -5 with length 2 selects 0 to 2. A negative
// length puts the caret at the left end: 4 with -3 leaves the anchor at 4 and the caret at 1,
// while SelStart still reports the lower end.
TEST(EditText, SelectionIsClampedAndMayRunLeftwards) {
  TEditText Edit;
  Edit.SetText("abcdef");
  struct {
    int Start, Length, SelStart, SelLength, Caret;
  } Cases[] = {
      {2, 3, 2, 3, 5}, {4, -3, 1, 3, 1}, {-5, 2, 0, 2, 2}, {4, 10, 4, 2, 6}, {9, 0, 6, 0, 6},
  };
  for (const auto& C : Cases) {
    Edit.SetSelection(C.Start, C.Length);
    EXPECT_EQ(Edit.SelStart(), C.SelStart) << C.Start << "," << C.Length;
    EXPECT_EQ(Edit.SelLength(), C.SelLength) << C.Start << "," << C.Length;
    EXPECT_EQ(Edit.Caret(), C.Caret) << C.Start << "," << C.Length;
  }
}

// Replacing a selection frees its room first. In "a{b|c" with a limit of 3, one character goes and
// one fits, so pasting "xyz" keeps just the x.
TEST(EditText, MaxLengthKeepsWhatFitsAndRefusesTheRest) {
  Check(
      {
          {"ab|", "'c", "abc|"},
          {"abc|", "'d", "abc|"},
          {"a{b|c", "'X", "aX|c"},
          {"a{b|c", "paste:xyz", "ax|c"},
          {"ab|", "paste:xyz", "abx|"},
          {"abc|", "paste:xyz", "abc|"},
      },
      [](TEditText& E) { E.SetMaxLength(3); });
  // A text set by the program may be longer; the user can still delete from it.
  TEditText Edit;
  Edit.SetMaxLength(2);
  EXPECT_TRUE(Edit.SetText("abcd"));
  Edit.SetSelection(4, 0);
  EXPECT_FALSE(Edit.TypeText("e"));
  // The result still has three characters against a limit of two; deleting must not be held to the
  // limit, or an overlong text could not be shortened.
  EXPECT_TRUE(Edit.DeleteBackward());
  EXPECT_EQ(Edit.Text(), "abc");
}

TEST(EditText, CharCaseConvertsTypedPastedAndAssignedText) {
  TEditText Edit;
  Edit.SetText("Mixed");
  // Changing the case converts the text already there, and the result tells whether that altered
  // it.
  EXPECT_TRUE(Edit.SetCharCase(ecUpperCase));
  EXPECT_EQ(Edit.Text(), "MIXED");
  Edit.SetSelection(5, 0);
  Edit.TypeText("a");
  Edit.Paste("bé");
  EXPECT_EQ(Edit.Text(), "MIXEDABé");  // letters beyond ASCII keep their case
  Edit.SetCharCase(ecLowerCase);
  Edit.SetText("ABC");
  EXPECT_EQ(Edit.Text(), "abc");
  // Going back to normal does not restore the earlier letters, so nothing changes and the call
  // returns false.
  EXPECT_FALSE(Edit.SetCharCase(ecNormal));
  EXPECT_EQ(Edit.Text(), "abc");
}

TEST(EditText, ReadOnlyRefusesEditsButMovesAndCopies) {
  Check(
      {
          {"ab|c", "'x", "ab|c"},
          {"ab|c", "bs", "ab|c"},
          {"ab|c", "del", "ab|c"},
          {"a{b|c", "cut", "a{b|c"},
          {"ab|c", "paste:x", "ab|c"},
          {"ab|c", "S-left", "a|b{c"},
      },
      [](TEditText& E) { E.SetReadOnly(true); });
  TEditText Edit = Parse("a{bc|d");
  Edit.SetReadOnly(true);
  TestClipboard Clip;
  Edit.Copy(Clip);
  EXPECT_EQ(Clip.Text, "bc");
}

// Both LF and CR LF end the first line, while a tab is kept as a character. A paste starting with
// a break has an empty first line, yet it still replaces the selection, so "a{b|" becomes "a|".
TEST(EditText, PasteTakesTheFirstLine) {
  struct {
    const char* Start;
    const char* Pasted;
    const char* Expected;
  } Cases[] = {
      {"a|b", "x\ny", "ax|b"},
      {"a|b", "x\r\ny", "ax|b"},
      {"a{b|", "\nz", "a|"},
      {"a|b", "\tq", "a\tq|b"},
  };
  for (const auto& C : Cases) {
    TEditText Edit = Parse(C.Start);
    Edit.Paste(C.Pasted);
    EXPECT_EQ(Show(Edit), C.Expected) << C.Pasted;
  }
}

TEST(EditText, ClipboardRoundTrip) {
  TEditText Edit = Parse("ab{cd|ef");
  TestClipboard Clip;
  // The old content shows that Cut replaces what the clipboard held rather than adding to it.
  Clip.Text = "old";
  EXPECT_TRUE(Edit.Cut(Clip));
  EXPECT_EQ(Clip.Text, "cd");
  EXPECT_EQ(Show(Edit), "ab|ef");
  Edit.Copy(Clip);  // nothing selected: the clipboard keeps what it has
  EXPECT_EQ(Clip.Text, "cd");
  EXPECT_FALSE(Edit.Cut(Clip));
  Edit.MoveCaret(cmLineEnd, false);
  EXPECT_TRUE(Edit.Paste(Clip));
  EXPECT_EQ(Show(Edit), "abefcd|");
}

// Undo swaps with the state before the last step, so a second one brings the step back. Each
// Backspace is a step of its own: two of them on "abc" leave "a", and one undo gives "ab". Typing
// after a paste starts a new step, so undo removes the z and keeps XY. The selection returns along
// with the text.
TEST(EditText, UndoTakesBackTheLastStepAndRedoesOnTheSecond) {
  Check({
      // A run of typing is one step; a caret move in between starts another.
      {"|", "'a 'b 'c undo", "|"},
      {"|", "'a 'b 'c undo undo", "abc|"},
      {"|", "'a 'b left right 'c undo", "ab|"},
      {"ab{cd|", "del undo", "ab{cd|"},
      {"abc|", "bs bs undo", "ab|"},
      {"a{b|c", "paste:XY 'z undo", "aXY|c"},
      {"a|", "undo", "a|"},
  });
  TEditText Edit = Parse("x|");
  Edit.TypeText("y");
  // Text assigned by the program drops the history, so the typed y can no longer be undone.
  Edit.SetText("new");
  EXPECT_FALSE(Edit.CanUndo());
  EXPECT_FALSE(Edit.Undo());
}

TEST(EditText, ModifiedFollowsUserEditsOnly) {
  TEditText Edit;
  EXPECT_FALSE(Edit.SetText(""));
  EXPECT_TRUE(Edit.SetText("abc"));
  EXPECT_FALSE(Edit.Modified());
  Edit.MoveCaret(cmLineEnd, false);
  // At the end of the text there is nothing to delete, and an edit that does nothing must not set
  // the modified flag.
  EXPECT_FALSE(Edit.DeleteForward());
  EXPECT_FALSE(Edit.Modified());
  EXPECT_TRUE(Edit.DeleteBackward());
  EXPECT_TRUE(Edit.Modified());
  // The text is now "ab". The selection is set so that the next assignment can be seen to leave it
  // alone, together with the flag and the undo step.
  Edit.SetSelection(1, 1);
  EXPECT_FALSE(Edit.SetText("ab"));  // the same text: nothing happens at all
  EXPECT_TRUE(Edit.Modified());
  EXPECT_EQ(Edit.SelLength(), 1);
  EXPECT_TRUE(Edit.CanUndo());
  EXPECT_TRUE(Edit.SetText("abc"));
  EXPECT_FALSE(Edit.Modified());
}

TEST(EditText, PositionsCountCharacters) {
  TEditText Edit;
  Edit.SetText("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z");  // a é € 😀 z
  // The five characters take 1, 2, 3, 4 and 1 bytes, so any position counted in bytes would show
  // up in the checks below.
  EXPECT_EQ(Edit.Length(), 5);
  Edit.SetSelection(1, 3);
  EXPECT_EQ(Edit.SelText(), "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
  Edit.SetSelection(3, 0);
  EXPECT_TRUE(Edit.DeleteBackward());
  EXPECT_EQ(Edit.Text(), "a\xC3\xA9\xF0\x9F\x98\x80z");
  EXPECT_EQ(Edit.Caret(), 2);
  Edit.MoveCaret(cmCharRight, false);
  Edit.TypeText("\xC3\xB6");
  EXPECT_EQ(Edit.Text(), "a\xC3\xA9\xF0\x9F\x98\x80\xC3\xB6z");
  EXPECT_EQ(Edit.Caret(), 4);
}

// Leading continuation bytes share one position: "\x80\x80z" has length 2, and position 2 is byte
// 3, its end. A cut-off sequence still counts as one, and a position beyond the text gives its
// byte length, as 1 for the lone "\xC3".
TEST(Utf8, BytesThatContinueNothingStillHavePositions) {
  struct {
    const char* S;
    int Length;
    std::size_t OffsetOf2;
  } Cases[] = {
      {"", 0, 0}, {"abc", 3, 2}, {"\x80\x80z", 2, 3}, {"\xC3", 1, 1}, {"a\xE2\x82", 2, 3},
  };
  for (const auto& C : Cases) {
    EXPECT_EQ(Utf8Length(C.S), C.Length) << C.S;
    EXPECT_EQ(Utf8Offset(C.S, 2), C.OffsetOf2) << C.S;
  }
  EXPECT_EQ(Utf8Copy("a\xC3\xA9z", 1, 1), "\xC3\xA9");
  // A count past the end is cut short, and a negative one yields an empty string.
  EXPECT_EQ(Utf8Copy("abc", 2, 5), "c");
  EXPECT_EQ(Utf8Copy("abc", 1, -1), "");
}

}  // namespace
}  // namespace vcl
