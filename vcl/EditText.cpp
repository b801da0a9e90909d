/*
 * Keeps the text, selection and single undo step of an edit, and carries out caret moves and user
 * edits on them. Typing, pastes and deletions go through ReplaceRange, which saves the undo state,
 * changes FText in place and then sets the caret; Undo and Replace put in a whole new text through
 * Commit, in the same order. Positions count characters and are turned into byte offsets before
 * FText is cut or searched. FLength caches the character count and must be current before Clamp is
 * used. FLastEdit decides whether typing joins the previous undo step.
 */
#include "vcl/EditText.h"

#include <cassert>
#include <utility>

namespace vcl {

namespace {

bool StartsCharacter(unsigned char Byte) { return (Byte & 0xC0) != 0x80; }

// Only space and tab are blanks, so the word moves treat a '\n' like a letter. A position at or
// past the end is not blank.
bool IsBlankAt(const std::string& S, int Pos) {
  std::size_t Offset = Utf8Offset(S, Pos);
  return Offset < S.size() && (S[Offset] == ' ' || S[Offset] == '\t');
}

}  // namespace

// ---- UTF-8 positions ------------------------------------------------------------

int Utf8Length(const std::string& S) {
  int Count = 0;
  // Byte 0 counts even when it is a continuation byte. Utf8Offset starts its walk at byte 1 for
  // the same reason, and the two must agree.
  for (std::size_t I = 0; I < S.size(); ++I)
    if (I == 0 || StartsCharacter(static_cast<unsigned char>(S[I]))) ++Count;
  return Count;
}

std::size_t Utf8Offset(const std::string& S, int Pos) {
  if (Pos <= 0) return 0;
  // Counts the character starts after byte 0: in "aéb", which has 4 bytes, Pos 2 is found at byte
  // 3.
  int Seen = 0;
  for (std::size_t I = 1; I < S.size(); ++I)
    if (StartsCharacter(static_cast<unsigned char>(S[I])) && ++Seen == Pos) return I;
  return S.size();
}

std::string Utf8Copy(const std::string& S, int Start, int Count) {
  if (Count <= 0) return {};
  std::size_t From = Utf8Offset(S, Start);
  return S.substr(From, Utf8Offset(S, Start + Count) - From);
}

std::string ApplyCharCase(const std::string& S, TEditCharCase Case) {
  if (Case == ecNormal) return S;
  std::string Result = S;
  // The bytes of a multi-byte character lie outside both letter ranges, so byte and character
  // counts stay the same.
  for (char& C : Result) {
    if (Case == ecUpperCase && C >= 'a' && C <= 'z') C = static_cast<char>(C - 'a' + 'A');
    if (Case == ecLowerCase && C >= 'A' && C <= 'Z') C = static_cast<char>(C - 'A' + 'a');
  }
  return Result;
}

// ---- The model ------------------------------------------------------------------

void TEditText::Assign(std::string NewText) {
  FText = std::move(NewText);
  FLength = Utf8Length(FText);
}

bool TEditText::SetText(const std::string& Value) {
  // Normalised before the comparison: setting "a\r\nb" on a multi-line text that already holds
  // "a\nb" leaves caret, undo and Modified alone.
  std::string NewText = ApplyCharCase(LineBreaks(Value), FCharCase);
  if (NewText == FText) return false;
  Assign(std::move(NewText));
  FAnchor = FCaret = 0;
  FModified = false;
  FCanUndo = false;
  FLastEdit = leOther;
  return true;
}

bool TEditText::SetCharCase(TEditCharCase Value) {
  FCharCase = Value;
  return SetText(FText);
}

std::string TEditText::SelText() const { return Utf8Copy(FText, SelStart(), SelLength()); }

void TEditText::SetSelection(int Start, int Length) {
  FGoalColumn = -1;
  FAnchor = Clamp(Start);
  // Counted from the clamped anchor: in a text of 5 characters, Start 9 and Length -2 give anchor
  // 5 and caret 3.
  FCaret = Clamp(FAnchor + Length);
  FLastEdit = leOther;
}

void TEditText::MoveCaretTo(int Pos, bool Extend) {
  FGoalColumn = -1;
  FCaret = Clamp(Pos);
  if (!Extend) FAnchor = FCaret;
  FLastEdit = leOther;
}

// Skips blanks, then the word before them: in "one  two", position 5 goes back to 3 and then to 0.
int TEditText::WordLeft(int Pos) const {
  while (Pos > 0 && IsBlankAt(FText, Pos - 1)) --Pos;
  while (Pos > 0 && !IsBlankAt(FText, Pos - 1)) --Pos;
  return Pos;
}

int TEditText::WordRight(int Pos) const {
  while (Pos < FLength && !IsBlankAt(FText, Pos)) ++Pos;
  while (Pos < FLength && IsBlankAt(FText, Pos)) ++Pos;
  return Pos;
}

int TEditText::LineStart(int Pos) const {
  if (!FMultiLine) return 0;
  const std::size_t At = Offset(Pos);
  // The search starts before At because a caret in front of a '\n' still belongs to the line which
  // that '\n' ends. At 0 is handled apart, since At - 1 would wrap round and search the whole
  // text.
  const std::size_t Break = At == 0 ? std::string::npos : FText.rfind('\n', At - 1);
  return Break == std::string::npos ? 0 : Utf8Length(FText.substr(0, Break + 1));
}

int TEditText::LineEnd(int Pos) const {
  if (!FMultiLine) return FLength;
  const std::size_t Break = FText.find('\n', Offset(Pos));
  return Break == std::string::npos ? FLength : Utf8Length(FText.substr(0, Break));
}

std::string TEditText::LineBreaks(const std::string& S) const {
  if (!FMultiLine || S.find('\r') == std::string::npos) return S;
  std::string Result;
  for (std::size_t I = 0; I < S.size(); ++I) {
    if (S[I] != '\r') {
      Result += S[I];
      continue;
    }
    Result += '\n';
    if (I + 1 < S.size() && S[I + 1] == '\n') ++I;
  }
  return Result;
}

void TEditText::MoveCaret(TCaretMove Move, bool Extend) {
  if (Move == cmLineUp || Move == cmLineDown) {
    const int Start = LineStart(FCaret);
    // In "abcdef\nxy", Down from position 5 aims for column 5 but stops at 9, the end of "xy". Up
    // then still aims for column 5 and returns to position 5.
    const int Column = FGoalColumn >= 0 ? FGoalColumn : FCaret - Start;
    int Target;
    if (Move == cmLineUp)
      Target = Start == 0 ? FCaret : std::min(LineStart(Start - 1) + Column, Start - 1);
    else if (const int End = LineEnd(FCaret); End == FLength)
      Target = FCaret;
    else
      Target = std::min(End + 1 + Column, LineEnd(End + 1));
    MoveCaretTo(Target, Extend);
    // Has to follow MoveCaretTo, which resets the goal column.
    FGoalColumn = Column;
    return;
  }
  FGoalColumn = -1;
  if (!Extend && SelLength() > 0 && (Move == cmCharLeft || Move == cmCharRight)) {
    MoveCaretTo(Move == cmCharLeft ? SelStart() : SelStart() + SelLength(), false);
    return;
  }
  switch (Move) {
    case cmCharLeft: MoveCaretTo(FCaret - 1, Extend); break;
    case cmCharRight: MoveCaretTo(FCaret + 1, Extend); break;
    case cmWordLeft: MoveCaretTo(WordLeft(FCaret), Extend); break;
    case cmWordRight: MoveCaretTo(WordRight(FCaret), Extend); break;
    case cmLineStart: MoveCaretTo(LineStart(FCaret), Extend); break;
    case cmLineEnd: MoveCaretTo(LineEnd(FCaret), Extend); break;
    case cmTextStart: MoveCaretTo(0, Extend); break;
    case cmTextEnd: MoveCaretTo(FLength, Extend); break;
    case cmLineUp:
    case cmLineDown: break;
  }
}

std::size_t TEditText::Offset(int Pos) const {
  // A caret at the end and a text of single-byte characters need no walk through the text,
  // so that typing at the end of a long text costs the same for every stroke.
  if (Pos >= FLength) return FText.size();
  // Equal counts mean that every character is one byte, so the position is the offset.
  if (static_cast<std::size_t>(FLength) == FText.size()) return Pos < 0 ? 0 : Pos;
  return Utf8Offset(FText, Pos);
}

// Must run before FText, FAnchor or FCaret change. After typing "a" and "b" in a row, the saved
// state is still the one before "a", so one Undo removes both.
void TEditText::KeepUndo(TLastEdit Kind) {
  if (Kind == leTyping && FLastEdit == leTyping && FCanUndo) return;  // merges into the step
  FUndoText = FText;
  FUndoAnchor = FAnchor;
  FUndoCaret = FCaret;
  FCanUndo = true;
}

void TEditText::Edited(int NewAnchor, int NewCaret, TLastEdit Kind) {
  FGoalColumn = -1;
  FAnchor = Clamp(NewAnchor);
  FCaret = Clamp(NewCaret);
  FModified = true;
  FLastEdit = Kind;
}

// Assign comes before Edited because the new selection is clamped to the new length.
void TEditText::Commit(std::string NewText, int NewAnchor, int NewCaret, TLastEdit Kind) {
  KeepUndo(Kind);
  Assign(std::move(NewText));
  Edited(NewAnchor, NewCaret, Kind);
}

bool TEditText::ReplaceRange(int Start, int Removed, std::string S, TLastEdit Kind) {
  assert(Start >= 0 && Removed >= 0 && Start + Removed <= FLength);
  if (FReadOnly) return false;
  S = ApplyCharCase(S, FCharCase);
  int Inserted = Utf8Length(S);
  if (FMaxLength > 0) {
    // Removed characters free their room first: with a limit of 10, a length of 9 and 2 selected,
    // 3 characters fit. A pure deletion skips this check and works even on a text over the limit.
    int Room = FMaxLength - (FLength - Removed);
    if (Inserted > 0 && Room < Inserted) {
      if (Room <= 0) return false;  // nothing fits: the stroke or paste is refused whole
      Inserted = Room;
      S = Utf8Copy(S, 0, Inserted);
    }
  }
  if (Inserted == 0 && Removed == 0) return false;
  KeepUndo(Kind);
  // In place: a character typed at the end is appended, not the whole text rebuilt.
  const std::size_t From = Offset(Start);
  // Both offsets are taken from the old text and the old FLength, so the length may only be
  // adjusted afterwards.
  FText.replace(From, Offset(Start + Removed) - From, S);
  FLength += Inserted - Removed;
  Edited(Start + Inserted, Start + Inserted, Kind);
  return true;
}

bool TEditText::TypeText(const std::string& S) {
  if (S.empty()) return false;
  return ReplaceRange(SelStart(), SelLength(), S, leTyping);
}

bool TEditText::Paste(const std::string& Text) {
  if (FMultiLine) return ReplaceRange(SelStart(), SelLength(), LineBreaks(Text), leOther);
  // Text that starts with a line break gives an empty insertion, which still deletes a selection.
  return ReplaceRange(SelStart(), SelLength(), Text.substr(0, Text.find_first_of("\r\n")), leOther);
}

bool TEditText::DeleteSelection() {
  return SelLength() > 0 && ReplaceRange(SelStart(), SelLength(), {}, leOther);
}

bool TEditText::DeleteBackward() {
  if (SelLength() > 0) return DeleteSelection();
  return FCaret > 0 && ReplaceRange(FCaret - 1, 1, {}, leOther);
}

bool TEditText::DeleteForward() {
  if (SelLength() > 0) return DeleteSelection();
  return FCaret < FLength && ReplaceRange(FCaret, 1, {}, leOther);
}

void TEditText::Copy(TEditClipboard& Clipboard) const {
  if (SelLength() > 0) Clipboard.SetText(SelText());
}

bool TEditText::Cut(TEditClipboard& Clipboard) {
  // Checked before Copy, so a refused cut leaves the clipboard as it was.
  if (FReadOnly || SelLength() == 0) return false;
  Copy(Clipboard);
  return DeleteSelection();
}

bool TEditText::Undo() {
  if (FReadOnly || !FCanUndo) return false;
  // Copied out first, because Commit overwrites the undo fields with the current state. That
  // exchange is what makes a second Undo a redo.
  std::string Text = FUndoText;
  int Anchor = FUndoAnchor, Caret = FUndoCaret;
  bool Changed = Text != FText;
  Commit(std::move(Text), Anchor, Caret, leOther);
  return Changed;
}

bool TEditText::Replace(const std::string& NewText, int NewAnchor, int NewCaret) {
  if (FReadOnly) return false;
  // With an equal text only the selection moves; the undo step and Modified stay, but later typing
  // starts a new step.
  if (NewText == FText) {
    FAnchor = Clamp(NewAnchor);
    FCaret = Clamp(NewCaret);
    FLastEdit = leOther;
    return false;
  }
  Commit(NewText, NewAnchor, NewCaret, leOther);
  return true;
}

}  // namespace vcl
