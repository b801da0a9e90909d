// The text model of an edit (single-line, or a memo's several lines), apart from any window: the
// text, the selection with its anchor and caret, the editing a user does with keys and the
// clipboard, and one level of undo. TCustomEdit keeps its state in one of these; the masked edit
// rewrites it through Replace (vcl/EditMask.h).
//
// Positions count characters, not bytes, as a Windows edit counts them: the text is UTF-8,
// and every byte that does not continue a UTF-8 sequence starts a character, so a text that
// is not valid UTF-8 still has well-defined positions.
#pragma once

#include <cstdint>
#include <string>

#include "vcl/SysUtils.h"

namespace vcl {

enum TEditCharCase : std::uint8_t { ecNormal, ecUpperCase, ecLowerCase };

// Where a caret key takes the caret.
enum TCaretMove : std::uint8_t {
  cmCharLeft,
  cmCharRight,  // one character
  cmWordLeft,
  cmWordRight,  // start of the word before / after the caret
  cmLineStart,
  cmLineEnd,  // of the caret's line
  cmLineUp,
  cmLineDown,  // to the line above / below, as near the column it started from as it has
  cmTextStart,
  cmTextEnd,
};

// Where cut and copied text goes and pasted text comes from; the edit controls pass the
// window system's clipboard.
class TEditClipboard {
 public:
  virtual ~TEditClipboard() = default;
  virtual std::string GetText() = 0;
  virtual void SetText(const std::string& Text) = 0;
};

// ---- UTF-8 positions ------------------------------------------------------------

int Utf8Length(const std::string& S);
// Byte offset of character Pos (0..Utf8Length); Pos beyond the end gives S.size().
std::size_t Utf8Offset(const std::string& S, int Pos);
// Characters Start .. Start + Count - 1 (clamped to the text).
std::string Utf8Copy(const std::string& S, int Start, int Count);
// ASCII letters changed to the case; other characters as they stand.
std::string ApplyCharCase(const std::string& S, TEditCharCase Case);

// ---- The model ------------------------------------------------------------------

class TEditText {
 public:
  const std::string& Text() const { return FText; }
  int Length() const { return FLength; }
  // A text set by the program: CharCase applies, MaxLength does not (as with a Windows
  // edit). When that changes the text, the caret goes to the start, the undo is forgotten
  // and Modified is cleared; the text it already has changes nothing. Returns whether the
  // text changed.
  bool SetText(const std::string& Value);

  // The selection runs from the anchor to the caret, either way round.
  int SelStart() const { return FAnchor < FCaret ? FAnchor : FCaret; }
  int SelLength() const { return FAnchor < FCaret ? FCaret - FAnchor : FAnchor - FCaret; }
  int Anchor() const { return FAnchor; }
  int Caret() const { return FCaret; }
  std::string SelText() const;
  // Anchor at Start, caret at Start + Length (a negative Length selects leftwards); both
  // clamped to the text.
  void SetSelection(int Start, int Length);
  void SelectAll() { SetSelection(0, FLength); }
  // Moves the caret; Extend (Shift held) keeps the anchor. Without Extend, a character move
  // over a selection only collapses it to the side the move goes to.
  void MoveCaret(TCaretMove Move, bool Extend);
  void MoveCaretTo(int Pos, bool Extend);

  // The user's editing. Each returns whether the text changed; a read-only text refuses
  // every one of them, and with MaxLength set an insertion keeps only what fits.
  // TypeText: one typed character (or an input method's composed text). Consecutive typing
  // is one step of undo, as in a Windows edit.
  bool TypeText(const std::string& S);
  // The first line of Text replaces the selection (a single-line edit drops the rest).
  bool Paste(const std::string& Text);
  bool DeleteBackward();  // the selection, or the character before the caret
  bool DeleteForward();   // the selection, or the character after the caret
  bool DeleteSelection();
  void Copy(TEditClipboard& Clipboard) const;
  bool Cut(TEditClipboard& Clipboard);
  bool Paste(TEditClipboard& Clipboard) { return Paste(Clipboard.GetText()); }
  // Swaps the text and selection with those before the last edit: undoing twice redoes.
  bool Undo();
  bool CanUndo() const { return FCanUndo; }
  // A user edit worked out elsewhere (the masked edit): the new text with its selection,
  // undoable and marking the text modified; refused when read-only. No CharCase, no
  // MaxLength. Returns whether the text changed.
  bool Replace(const std::string& NewText, int NewAnchor, int NewCaret);

  // Set by every user edit that changes the text, cleared by SetText.
  bool Modified() const { return FModified; }
  void SetModified(bool Value) { FModified = Value; }
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value) { FReadOnly = Value; }
  // Several lines, broken by "\n" (a text set or pasted with "\r\n" or "\r" is taken with
  // "\n"): a paste keeps every line and the line moves keep to the caret's line. A single
  // line takes only the first line of a paste, and its line is the whole text.
  bool MultiLine() const { return FMultiLine; }
  void SetMultiLine(bool Value) { FMultiLine = Value; }
  // Characters a user may bring the text to; 0 is no limit. Lowering it cuts nothing.
  int MaxLength() const { return FMaxLength; }
  void SetMaxLength(int Value) { FMaxLength = Value < 0 ? 0 : Value; }
  TEditCharCase CharCase() const { return FCharCase; }
  // Converts the current text too (as a program change: see SetText).
  bool SetCharCase(TEditCharCase Value);

 private:
  enum TLastEdit : std::uint8_t { leOther, leTyping };
  // Characters Start .. Start + Removed - 1 become S (typed, pasted or nothing).
  bool ReplaceRange(int Start, int Removed, std::string S, TLastEdit Kind);
  void Commit(std::string NewText, int NewAnchor, int NewCaret, TLastEdit Kind);
  // The state before an edit, kept for undo unless the edit is typing that merges into the
  // typing before it; and the state after it.
  void KeepUndo(TLastEdit Kind);
  void Edited(int NewAnchor, int NewCaret, TLastEdit Kind);
  std::size_t Offset(int Pos) const;  // byte offset of character Pos of FText
  void Assign(std::string NewText);
  int Clamp(int Pos) const { return Pos < 0 ? 0 : Pos > FLength ? FLength : Pos; }
  int WordLeft(int Pos) const;
  int WordRight(int Pos) const;
  int LineStart(int Pos) const;
  int LineEnd(int Pos) const;
  std::string LineBreaks(const std::string& S) const;  // "\r\n" and "\r" as "\n"

  std::string FText;
  int FLength = 0;
  int FAnchor = 0;
  int FCaret = 0;
  bool FModified = false;
  bool FReadOnly = false;
  int FMaxLength = 0;
  TEditCharCase FCharCase = ecNormal;
  bool FMultiLine = false;
  // The column Up and Down aim for while they follow one another; -1 after anything else.
  int FGoalColumn = -1;

  // One level of undo: the state before the last edit.
  bool FCanUndo = false;
  std::string FUndoText;
  int FUndoAnchor = 0;
  int FUndoCaret = 0;
  // Typing right after typing (no caret move between) merges into the same step.
  TLastEdit FLastEdit = leOther;
};

}  // namespace vcl
