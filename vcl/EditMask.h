// The edit-mask language of the masked edit and its key handling, apart from any window.
//
// A mask is up to three fields split by ';': the positions, the literal flag and the blank
// character ("9999-99-99;1; "). In the positions field:
//   9 digit, optional      0 digit, required      # digit or sign (+ -), optional
//   l letter, optional     L letter, required     (letters are the ASCII ones)
//   a letter or digit, optional                   A letter or digit, required
//   c any character, optional                     C any character, required
//   >  upper-cases the positions that follow, <  lower-cases them, <>  stops converting
//   !  an assigned text shorter than the mask fills its last positions (leading blanks),
//      and Text without literals drops the leading unfilled positions instead of the
//      trailing ones
//   \x the character x as a literal; every other character is a literal as it stands.
// The literal flag is 0 (Text leaves the literals out) or 1 (Text keeps them; the default);
// the blank character (default '_') stands in the edit text for an unfilled position.
// Positions count characters; the edit text always has one character per position.
#pragma once

#include <cassert>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "vcl/EditText.h"
#include "vcl/SysUtils.h"

namespace vcl {

// A mask that does not parse; the message names the mask and what is wrong with it.
VCL_EXCEPTION_CLASS(EMaskError, Exception);

enum TMaskCharKind : std::uint8_t {
  mkLiteral,
  mkDigit,
  mkDigitOrSign,
  mkLetter,
  mkLetterOrDigit,
  mkAnyChar,
};

struct TMaskPosition {
  TMaskCharKind Kind = mkLiteral;
  bool Required = false;
  TEditCharCase Case = ecNormal;  // applied to what the position takes
  std::string Literal;            // the character of a literal position
};

class TEditMask {
 public:
  TEditMask() = default;                        // no mask: the edit is not masked
  explicit TEditMask(const std::string& Mask);  // EMaskError

  const std::string& Mask() const { return FMask; }
  bool Empty() const { return FPositions.empty(); }
  int Length() const { return static_cast<int>(FPositions.size()); }
  // Pos is a position of the mask (0 .. Length() - 1); callers check it against Length().
  const TMaskPosition& Position(int Pos) const {
    assert(Pos >= 0 && Pos < Length());
    return FPositions[static_cast<std::size_t>(Pos)];
  }
  bool IsEditable(int Pos) const;
  bool SaveLiterals() const { return FSaveLiterals; }
  const std::string& Blank() const { return FBlank; }
  bool LeadingBlanks() const { return FLeadingBlanks; }

  // Ch (one character) as position Pos takes it, in the position's case, or nothing when
  // the position refuses it (every literal position refuses everything).
  std::optional<std::string> Accept(int Pos, const std::string& Ch) const;
  // The first editable position at or after From, Length() when there is none.
  int NextEditable(int From) const;
  // The last editable position before Before, -1 when there is none.
  int PrevEditable(int Before) const;

  // The edit text of the empty value: literals in place, blanks elsewhere ("    -  -  ").
  std::string BlankText() const;
  // The edit text for an assigned Text: with the literal flag 1 the value is laid over the
  // positions one character each, without it its characters fill the editable positions in
  // turn; a character its position refuses leaves a blank there.
  std::string EditTextOf(const std::string& Value) const;
  // The edit text for an assigned EditText: laid over the positions whatever the flag.
  std::string LayOver(const std::string& Value) const;
  // Text of an edit text: unfilled positions read as spaces; without the literal flag the
  // literals are left out, and so are the unfilled positions at the end (at the start with !).
  std::string TextOf(const std::string& EditText) const;
  // The first required position that is unfilled in EditText, -1 when there is none.
  int FirstMissing(const std::string& EditText) const;

  // One character per position of EditText (a blank for a position the text lacks).
  std::vector<std::string> Cells(const std::string& EditText) const;
  std::string Join(const std::vector<std::string>& Cells) const;

 private:
  [[noreturn]] void Fail(const std::string& Reason) const;
  void ParsePositions(const std::string& Field);

  std::string FMask;
  std::vector<TMaskPosition> FPositions;
  bool FSaveLiterals = true;
  bool FLeadingBlanks = false;
  std::string FBlank = "_";
};

// The masked edit's key handling on an edit's text model, which must hold a text of the
// mask: a typed character overwrites the position at the caret, the caret steps over the
// literals, and deleting blanks positions rather than removing them, so the text keeps its
// layout. The editing operations return whether the text changed; a read-only edit refuses
// them and keeps its caret.
class TMaskKeys {
 public:
  TMaskKeys(const TEditMask& Mask, TEditText& Edit) : FMask(Mask), FEdit(Edit) {}

  // Over a selection, blanks the selected positions and puts Ch into the first of them;
  // otherwise into the first editable position from the caret on. A character the
  // position refuses is dropped and nothing changes. Typing the literal at the caret steps
  // over it.
  bool TypeChar(const std::string& Ch);
  bool Delete();     // blanks the selected positions, or the one at the caret
  bool Backspace();  // blanks the selected positions, or the one before the caret
  // Left and Right go from editable position to editable position, Home and End to the
  // first and past the last of them, the word moves from field to field.
  void MoveCaret(TCaretMove Move, bool Extend);
  // The first line of Text typed in at the selection, as one change; characters the
  // positions refuse are skipped.
  bool Paste(const std::string& Text);
  bool Paste(TEditClipboard& Clipboard) { return Paste(Clipboard.GetText()); }
  bool Cut(TEditClipboard& Clipboard);

 private:
  // Types Ch into Cells at Caret; false when it was refused.
  bool Put(std::vector<std::string>& Cells, int& Caret, const std::string& Ch) const;
  void BlankRange(std::vector<std::string>& Cells, int Start, int Length) const;

  const TEditMask& FMask;
  TEditText& FEdit;
};

}  // namespace vcl
