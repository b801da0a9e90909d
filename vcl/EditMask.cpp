/*
 * Turns an edit mask into a list of positions, one per character of the edit text, and fits values
 * and keystrokes to that list. The constructor parses the mask once; the other methods only read
 * the result. Texts are split into cells, one per position, changed cell by cell and joined again,
 * which keeps the layout fixed. Accept decides on assigned, typed and pasted characters alike. The
 * key handling stores no text: an editing call reads the edit's text and selection, works on a
 * copy of the cells and writes it back with one Replace, so a call that returns early leaves the
 * edit untouched.
 */
#include "vcl/EditMask.h"

#include <utility>

namespace vcl {

namespace {

std::vector<std::string> SplitChars(const std::string& S) {
  std::vector<std::string> Chars;
  for (std::size_t I = 0; I < S.size(); ++I) {
    // A byte of the form 10xxxxxx continues the character before it. The first byte starts an
    // entry whatever it is, since back() needs one to exist.
    if (I == 0 || (static_cast<unsigned char>(S[I]) & 0xC0) != 0x80)
      Chars.emplace_back(1, S[I]);
    else
      Chars.back() += S[I];
  }
  return Chars;
}

// One well-formed UTF-8 sequence: what a position can hold. A lone continuation byte or a
// cut-off sequence would run into its neighbours and shift every position after it.
bool IsOneCharacter(const std::string& Ch) {
  if (Ch.empty()) return false;
  auto Lead = static_cast<unsigned char>(Ch[0]);
  std::size_t Length = Lead < 0x80                   ? 1
                       : Lead >= 0xF0 && Lead < 0xF5 ? 4
                       : Lead >= 0xE0                ? 3
                       : Lead >= 0xC2                ? 2
                                                     : 0;
  // A lone continuation byte gets length 0, which no non-empty string has; a two-byte character
  // with lead C3 gets 2 and matches.
  if (Length != Ch.size()) return false;
  for (std::size_t I = 1; I < Length; ++I)
    if ((static_cast<unsigned char>(Ch[I]) & 0xC0) != 0x80) return false;
  return true;
}

bool IsDigit(char C) { return C >= '0' && C <= '9'; }
bool IsLetter(char C) { return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z'); }

}  // namespace

// ---- The mask -------------------------------------------------------------------

void TEditMask::Fail(const std::string& Reason) const {
  throw EMaskError("Invalid edit mask '" + FMask + "': " + Reason);
}

// FMask holds the whole mask before parsing starts, so Fail can quote it. An empty mask leaves no
// positions, which is what Empty() tests.
TEditMask::TEditMask(const std::string& Mask) : FMask(Mask) {
  if (Mask.empty()) return;
  // The positions end at the first ';' that no '\' escapes.
  std::size_t End = 0;
  while (End < Mask.size() && Mask[End] != ';') End += Mask[End] == '\\' ? 2 : 1;
  // A '\' as the last byte takes End one past the size, so the cut is held to the size and
  // ParsePositions gets to see and report the dangling escape.
  ParsePositions(Mask.substr(0, End < Mask.size() ? End : Mask.size()));
  if (End >= Mask.size()) return;

  std::string Rest = Mask.substr(End + 1);
  std::size_t Split = Rest.find(';');
  std::string Flag = Rest.substr(0, Split);
  if (Flag == "0")
    FSaveLiterals = false;
  else if (!Flag.empty() && Flag != "1")
    Fail("the literal flag after the first ';' must be 0 or 1, not '" + Flag + "'");
  if (Split == std::string::npos) return;

  // Only the first ';' of the rest splits it, so "99;1;;" makes ';' itself the blank.
  std::string BlankField = Rest.substr(Split + 1);
  if (BlankField.empty()) return;
  if (!IsOneCharacter(BlankField) || static_cast<unsigned char>(BlankField[0]) < 0x20 ||
      BlankField == "\x7f")
    Fail("the blank after the second ';' must be one printable character, not '" + BlankField +
         "'");
  FBlank = BlankField;
}

void TEditMask::ParsePositions(const std::string& Field) {
  std::vector<std::string> Chars = SplitChars(Field);
  TEditCharCase Case = ecNormal;
  for (std::size_t I = 0; I < Chars.size(); ++I) {
    const std::string& Ch = Chars[I];
    TMaskPosition P;
    // The case in force is copied into each position: in ">LL<>99" only the two letters are
    // upper-cased. The case characters and '!' continue the loop before the push, so they take up
    // no position.
    P.Case = Case;
    if (Ch == "\\") {
      if (I + 1 == Chars.size()) Fail("it ends with a '\\' that escapes nothing");
      P.Literal = Chars[++I];
      FPositions.push_back(P);
      continue;
    }
    // A multi-byte character is mapped to '\0' and so ends up as a literal.
    switch (Ch.size() == 1 ? Ch[0] : '\0') {
      case '!': FLeadingBlanks = true; continue;
      case '>': Case = ecUpperCase; continue;
      case '<':
        // "<>" must be taken as a pair; read singly, its '>' would switch to upper case.
        if (I + 1 < Chars.size() && Chars[I + 1] == ">") {
          ++I;
          Case = ecNormal;
        } else {
          Case = ecLowerCase;
        }
        continue;
      case '9': P.Kind = mkDigit; break;
      case '0':
        P.Kind = mkDigit;
        P.Required = true;
        break;
      case '#': P.Kind = mkDigitOrSign; break;
      case 'l': P.Kind = mkLetter; break;
      case 'L':
        P.Kind = mkLetter;
        P.Required = true;
        break;
      case 'a': P.Kind = mkLetterOrDigit; break;
      case 'A':
        P.Kind = mkLetterOrDigit;
        P.Required = true;
        break;
      case 'c': P.Kind = mkAnyChar; break;
      case 'C':
        P.Kind = mkAnyChar;
        P.Required = true;
        break;
      default: P.Literal = Ch; break;
    }
    FPositions.push_back(P);
  }
  if (FPositions.empty()) Fail("it has no character positions");
}

// Out-of-range positions count as not editable. Accept and the caret loops rely on this, because a
// search that finds nothing returns Length() or -1.
bool TEditMask::IsEditable(int Pos) const {
  return Pos >= 0 && Pos < Length() && Position(Pos).Kind != mkLiteral;
}

std::optional<std::string> TEditMask::Accept(int Pos, const std::string& Ch) const {
  if (!IsEditable(Pos) || !IsOneCharacter(Ch)) return std::nullopt;
  const TMaskPosition& P = Position(Pos);
  char C = Ch.size() == 1 ? Ch[0] : '\0';  // a multi-byte character is no digit or letter
  bool Fits = false;
  switch (P.Kind) {
    case mkDigit: Fits = IsDigit(C); break;
    case mkDigitOrSign: Fits = IsDigit(C) || C == '+' || C == '-'; break;
    case mkLetter: Fits = IsLetter(C); break;
    case mkLetterOrDigit: Fits = IsLetter(C) || IsDigit(C); break;
    case mkAnyChar: Fits = static_cast<unsigned char>(Ch[0]) >= 0x20 && Ch != "\x7f"; break;
    case mkLiteral: break;
  }
  if (!Fits) return std::nullopt;
  return ApplyCharCase(Ch, P.Case);
}

int TEditMask::NextEditable(int From) const {
  int Pos = From < 0 ? 0 : From;
  while (Pos < Length() && !IsEditable(Pos)) ++Pos;
  return Pos < Length() ? Pos : Length();
}

int TEditMask::PrevEditable(int Before) const {
  int Pos = (Before > Length() ? Length() : Before) - 1;
  while (Pos >= 0 && !IsEditable(Pos)) --Pos;
  return Pos;
}

// Literals come from the mask whatever the text has there, surplus characters are dropped and a
// short text is filled up with blanks: on "99-99", "12/3" gives "12-3_".
std::vector<std::string> TEditMask::Cells(const std::string& EditText) const {
  std::vector<std::string> Chars = SplitChars(EditText);
  std::vector<std::string> Result(FPositions.size());
  for (std::size_t I = 0; I < FPositions.size(); ++I) {
    if (FPositions[I].Kind == mkLiteral)
      Result[I] = FPositions[I].Literal;
    else
      Result[I] = I < Chars.size() ? Chars[I] : FBlank;
  }
  return Result;
}

std::string TEditMask::Join(const std::vector<std::string>& Cells) const {
  std::string Result;
  for (const std::string& Cell : Cells) Result += Cell;
  return Result;
}

std::string TEditMask::BlankText() const { return Join(Cells({})); }

std::string TEditMask::LayOver(const std::string& Value) const {
  std::vector<std::string> Chars = SplitChars(Value);
  std::vector<std::string> Result = Cells({});
  int Count = static_cast<int>(Chars.size());
  // With '!' a short value is moved right to end at the last position: "12" on "!999" has offset 1
  // and gives "_12".
  int Offset = FLeadingBlanks && Count < Length() ? Length() - Count : 0;
  for (int Pos = 0; Pos < Length(); ++Pos) {
    int From = Pos - Offset;
    if (From < 0 || From >= Count) continue;
    if (std::optional<std::string> Taken = Accept(Pos, Chars[static_cast<std::size_t>(From)]))
      Result[static_cast<std::size_t>(Pos)] = std::move(*Taken);
  }
  return Join(Result);
}

std::string TEditMask::EditTextOf(const std::string& Value) const {
  if (FSaveLiterals) return LayOver(Value);
  std::vector<std::string> Chars = SplitChars(Value);
  std::vector<std::string> Result = Cells({});
  int Editable = 0;
  for (int Pos = 0; Pos < Length(); ++Pos) Editable += IsEditable(Pos);
  int Count = static_cast<int>(Chars.size());
  int Offset = FLeadingBlanks && Count < Editable ? Editable - Count : 0;
  for (int Pos = 0, Index = 0; Pos < Length(); ++Pos) {
    if (!IsEditable(Pos)) continue;
    // Index advances at every editable position, even when the character is then refused, so later
    // characters keep their places. "123" on "!99-99;0" has offset 1 and gives "_1-23".
    int From = Index++ - Offset;
    if (From < 0 || From >= Count) continue;
    if (std::optional<std::string> Taken = Accept(Pos, Chars[static_cast<std::size_t>(From)]))
      Result[static_cast<std::size_t>(Pos)] = std::move(*Taken);
  }
  return Join(Result);
}

std::string TEditMask::TextOf(const std::string& EditText) const {
  std::vector<std::string> Cells = this->Cells(EditText);
  // A cell counts as filled when it differs from the blank character; nothing else records it.
  auto Filled = [&](int Pos) { return Cells[static_cast<std::size_t>(Pos)] != FBlank; };
  // Without the literals, the unfilled positions at the end (at the start with !) go too.
  int First = 0, Last = Length();
  if (!FSaveLiterals && FLeadingBlanks)
    while (First < Last && (!IsEditable(First) || !Filled(First))) ++First;
  if (!FSaveLiterals && !FLeadingBlanks)
    while (Last > First && (!IsEditable(Last - 1) || !Filled(Last - 1))) --Last;
  std::string Result;
  for (int Pos = First; Pos < Last; ++Pos) {
    if (!IsEditable(Pos)) {
      if (FSaveLiterals) Result += Cells[static_cast<std::size_t>(Pos)];
    } else {
      // An inner gap stays as a space to hold the places after it. On "99-99;0", "1_-3_" reads "1
      // 3", and EditTextOf restores the gap because a digit position refuses the space.
      Result += Filled(Pos) ? Cells[static_cast<std::size_t>(Pos)] : std::string(1, ' ');
    }
  }
  return Result;
}

int TEditMask::FirstMissing(const std::string& EditText) const {
  // Cells pads a short text with blanks, so required positions beyond its end are found too.
  std::vector<std::string> Cells = this->Cells(EditText);
  for (int Pos = 0; Pos < Length(); ++Pos)
    if (Position(Pos).Required && Cells[static_cast<std::size_t>(Pos)] == FBlank) return Pos;
  return -1;
}

// ---- Masked key handling --------------------------------------------------------

void TMaskKeys::BlankRange(std::vector<std::string>& Cells, int Start, int Length) const {
  for (int Pos = Start; Pos < Start + Length && Pos < FMask.Length(); ++Pos)
    if (FMask.IsEditable(Pos)) Cells[static_cast<std::size_t>(Pos)] = FMask.Blank();
}

bool TMaskKeys::Put(std::vector<std::string>& Cells, int& Caret, const std::string& Ch) const {
  // Only a literal right at the caret is stepped over, leaving Cells unchanged. On "99-99" with
  // the caret at 2, '-' moves it to 3, while '7' fills position 3 and moves it to 4.
  if (Caret < FMask.Length() && !FMask.IsEditable(Caret) && FMask.Position(Caret).Literal == Ch) {
    Caret = FMask.NextEditable(Caret + 1);
    return true;
  }
  int Pos = FMask.NextEditable(Caret);
  // With no editable position left, Pos is Length() and Accept refuses it.
  std::optional<std::string> Taken = FMask.Accept(Pos, Ch);
  if (!Taken) return false;
  Cells[static_cast<std::size_t>(Pos)] = std::move(*Taken);
  Caret = FMask.NextEditable(Pos + 1);
  return true;
}

bool TMaskKeys::TypeChar(const std::string& Ch) {
  if (FEdit.ReadOnly()) return false;
  std::vector<std::string> Cells = FMask.Cells(FEdit.Text());
  int Start = FEdit.SelStart(), Length = FEdit.SelLength();
  int Caret = Start;
  int First = FMask.NextEditable(Start);
  // Ch goes to the first editable position selected, not to a literal in front of it: with "-3"
  // selected in "12-34", '5' replaces the 3 and '-' is refused. A selection of literals alone acts
  // like a bare caret at Start.
  if (Length > 0 && First < Start + Length) {
    if (!FMask.Accept(First, Ch)) return false;
    BlankRange(Cells, Start, Length);
    Caret = First;
  }
  if (!Put(Cells, Caret, Ch)) return false;
  return FEdit.Replace(FMask.Join(Cells), Caret, Caret);
}

bool TMaskKeys::Delete() {
  if (FEdit.ReadOnly()) return false;
  std::vector<std::string> Cells = FMask.Cells(FEdit.Text());
  int Start = FEdit.SelStart(), Length = FEdit.SelLength();
  // Without a selection, a literal at the caret means nothing is blanked. The caret stays at
  // Start, as no character shifts.
  BlankRange(Cells, Start, Length > 0 ? Length : 1);
  return FEdit.Replace(FMask.Join(Cells), Start, Start);
}

bool TMaskKeys::Backspace() {
  if (FEdit.ReadOnly()) return false;
  if (FEdit.SelLength() > 0) return Delete();
  // The search skips literals: in "12-34" with the caret at 3, the 2 is blanked and the caret
  // lands on 1.
  int Pos = FMask.PrevEditable(FEdit.Caret());
  if (Pos < 0) return false;
  std::vector<std::string> Cells = FMask.Cells(FEdit.Text());
  BlankRange(Cells, Pos, 1);
  return FEdit.Replace(FMask.Join(Cells), Pos, Pos);
}

void TMaskKeys::MoveCaret(TCaretMove Move, bool Extend) {
  int Caret = FEdit.Caret();
  // A plain Left or Right over a selection is left to the edit's own handling instead of the
  // position search.
  if (!Extend && FEdit.SelLength() > 0 && (Move == cmCharLeft || Move == cmCharRight)) {
    FEdit.MoveCaret(Move, false);
    return;
  }
  int Target = Caret;
  switch (Move) {
    case cmCharLeft: {
      int Pos = FMask.PrevEditable(Caret);
      if (Pos >= 0) Target = Pos;
      break;
    }
    case cmCharRight: Target = FMask.NextEditable(Caret + 1); break;
    // Steps back over literals, then to the start of that run of editable positions: in "12-34",
    // from 5 to 3, then to 0.
    case cmWordLeft: {
      int Pos = FMask.PrevEditable(Caret);
      if (Pos < 0) break;
      while (Pos > 0 && FMask.IsEditable(Pos - 1)) --Pos;
      Target = Pos;
      break;
    }
    case cmWordRight: {
      int Pos = Caret;
      while (FMask.IsEditable(Pos)) ++Pos;
      Target = FMask.NextEditable(Pos);
      break;
    }
    case cmLineStart:
    case cmTextStart: {
      int Pos = FMask.NextEditable(0);
      Target = Pos < FMask.Length() ? Pos : 0;
      break;
    }
    case cmLineEnd:
    case cmTextEnd: {
      int Pos = FMask.PrevEditable(FMask.Length());
      // Lands just after the last editable position, before any closing literals: 2 for "99)".
      Target = Pos >= 0 ? Pos + 1 : FMask.Length();
      break;
    }
    case cmLineUp:
    case cmLineDown: break;  // one line
  }
  FEdit.MoveCaretTo(Target, Extend);
}

bool TMaskKeys::Paste(const std::string& Text) {
  if (FEdit.ReadOnly()) return false;
  std::vector<std::string> Cells = FMask.Cells(FEdit.Text());
  int Caret = FEdit.SelStart();
  BlankRange(Cells, Caret, FEdit.SelLength());
  // Put's result is ignored, so refused characters drop out: on "99-99", "12/34", "12-34" and
  // "1234" all give "12-34".
  for (const std::string& Ch : SplitChars(Text.substr(0, Text.find_first_of("\r\n"))))
    Put(Cells, Caret, Ch);
  return FEdit.Replace(FMask.Join(Cells), Caret, Caret);
}

bool TMaskKeys::Cut(TEditClipboard& Clipboard) {
  // The selection check matters because Delete without one would blank the position at the caret.
  // Copy has to come first, while the selected characters are still there.
  if (FEdit.ReadOnly() || FEdit.SelLength() == 0) return false;
  FEdit.Copy(Clipboard);
  return Delete();
}

}  // namespace vcl
