/*
 * Turns the text of a form into tokens and parses property values from them by recursive descent.
 * FToken is the one token of lookahead: Next fills it from FPos, and each parsing method starts on
 * its first token and leaves FToken on the token after its construct. ParseProp calls ParseValue,
 * which can reach ParseProp again through ReadCollection. Binary data is the exception to tokens,
 * read character by character straight from FPos. Errors are thrown as EReadError, with the line
 * number in front if that was asked for.
 */
#include "vcl/FormParser.h"

#include <charconv>
#include <cstring>

#include "vcl/Classes.h"
#include "vcl/TypInfo.h"
#include "vcl/Utf8.h"

namespace vcl {

namespace {

bool IsAlpha(char Ch) { return (Ch >= 'A' && Ch <= 'Z') || (Ch >= 'a' && Ch <= 'z') || Ch == '_'; }
bool IsDigit(char Ch) { return Ch >= '0' && Ch <= '9'; }
bool IsHexDigit(char Ch) {
  return IsDigit(Ch) || (Ch >= 'A' && Ch <= 'F') || (Ch >= 'a' && Ch <= 'f');
}

}  // namespace

// Loads the first token at once, so a malformed start already throws from the constructor.
TFormParser::TFormParser(const std::string& Text, bool LineNumbers)
    : FText(Text), FLineNumbers(LineNumbers) {
  Next();
}

void TFormParser::ErrorAt(int Line, const std::string& Message) const {
  throw EReadError(FLineNumbers ? "line " + std::to_string(Line) + ": " + Message : Message);
}

void TFormParser::SkipBlanks() {
  while (FPos < FText.size()) {
    char Ch = FText[FPos];
    if (Ch == '\n') {
      ++FLine;
    } else if (Ch == '\r') {
      // A '\r' followed by '\n' is not counted here, as the '\n' counts the line; a lone '\r' is a
      // line break of its own.
      if (FPos + 1 >= FText.size() || FText[FPos + 1] != '\n') ++FLine;
    } else if (Ch != ' ' && Ch != '\t') {
      return;
    }
    ++FPos;
  }
}

void TFormParser::Next() {
  SkipBlanks();
  FToken = TFormToken{};
  // Taken after the blanks are skipped, so it is the line on which the token starts.
  FToken.Line = FLine;
  if (FPos >= FText.size()) return;
  char Ch = FText[FPos];
  if (IsAlpha(Ch)) {
    size_t Start = FPos;
    while (true) {
      while (FPos < FText.size() && (IsAlpha(FText[FPos]) || IsDigit(FText[FPos]))) ++FPos;
      // A dot joins the identifier only when a letter or underscore follows, so "Font.Name" is one
      // token.
      if (FPos + 1 < FText.size() && FText[FPos] == '.' && IsAlpha(FText[FPos + 1]))
        ++FPos;
      else
        break;
    }
    FToken.Kind = ftIdent;
    FToken.Text = FText.substr(Start, FPos - Start);
  } else if (IsDigit(Ch) || Ch == '$' || Ch == '-') {
    ReadNumber();
  } else if (Ch == '\'' || Ch == '#') {
    ReadString();
  } else if (std::strchr("=:[](),+{}<>", Ch)) {
    FToken.Kind = ftSymbol;
    FToken.Text = std::string(1, Ch);
    ++FPos;
  } else {
    unsigned char Byte = static_cast<unsigned char>(Ch);
    Error(Byte >= 32 && Byte < 127 ? std::string("unexpected character '") + Ch + "'"
                                   : "unexpected character #" + std::to_string(Byte));
  }
}

// Reads an optional '-', an optional '$' and the digits. Start marks the whole token for messages,
// while Digits marks where the conversion begins, past sign and prefix.
void TFormParser::ReadNumber() {
  size_t Start = FPos;
  bool Negative = FText[FPos] == '-';
  if (Negative) ++FPos;
  bool Hex = FPos < FText.size() && FText[FPos] == '$';
  if (Hex) ++FPos;
  size_t Digits = FPos;
  while (FPos < FText.size() && (Hex ? IsHexDigit(FText[FPos]) : IsDigit(FText[FPos]))) ++FPos;
  if (FPos == Digits) Error("a number needs digits");
  bool IsFloat = false;
  if (!Hex) {
    if (FPos + 1 < FText.size() && FText[FPos] == '.' && IsDigit(FText[FPos + 1])) {
      IsFloat = true;
      ++FPos;
      while (FPos < FText.size() && IsDigit(FText[FPos])) ++FPos;
    }
    if (FPos < FText.size() && (FText[FPos] == 'e' || FText[FPos] == 'E')) {
      size_t Exp = FPos + 1;
      if (Exp < FText.size() && (FText[Exp] == '+' || FText[Exp] == '-')) ++Exp;
      // An 'e' without digits after it is not taken as an exponent; it stays unread and makes the
      // number malformed below.
      if (Exp < FText.size() && IsDigit(FText[Exp])) {
        IsFloat = true;
        FPos = Exp;
        while (FPos < FText.size() && IsDigit(FText[FPos])) ++FPos;
      }
    }
  }
  // A date variant's day number carries a 'd' (45356d, 45356.5d).
  const char* Last = FText.data() + FPos;
  const bool Dated =
      !Hex && FPos < FText.size() && (FText[FPos] == 'd' || FText[FPos] == 'D') &&
      (FPos + 1 == FText.size() || !(IsAlpha(FText[FPos + 1]) || IsDigit(FText[FPos + 1])));
  // A dated number is a float even without a fraction: "45356d" gives 45356.0, with the suffix
  // kept in the token's text.
  if (Dated) {
    IsFloat = true;
    ++FPos;
  }
  // Keeps "12abc" from being read as a number followed by an identifier.
  if (FPos < FText.size() && (IsAlpha(FText[FPos]) || IsDigit(FText[FPos])))
    Error("malformed number");
  FToken.Text = FText.substr(Start, FPos - Start);
  const char* First = FText.data() + Digits;
  if (IsFloat) {
    FToken.Kind = ftFloat;
    auto R = std::from_chars(First, Last, FToken.Float);
    if (R.ec != std::errc() || R.ptr != Last) Error("number out of range: " + FToken.Text);
    if (Negative) FToken.Float = -FToken.Float;
    return;
  }
  FToken.Kind = ftInteger;
  std::uint64_t Magnitude = 0;
  auto R = std::from_chars(First, Last, Magnitude, Hex ? 16 : 10);
  // Unsigned hexadecimal is a bit pattern and may fill all 64 bits; the property it is given
  // to decides what the pattern means. With a sign, it is a number like any other.
  std::uint64_t Limit = Hex && !Negative
                            ? ~std::uint64_t{0}
                            : static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) +
                                  (Negative ? 1 : 0);
  if (R.ec != std::errc() || Magnitude > Limit) Error("number out of range: " + FToken.Text);
  // Negated as unsigned because the magnitude of the lowest value, 2^63, does not fit a signed
  // 64-bit integer. Without a sign, $FFFFFFFFFFFFFFFF becomes -1.
  FToken.Int = static_cast<std::int64_t>(Negative ? std::uint64_t{0} - Magnitude : Magnitude);
}

// Joins quoted parts and character codes that touch each other into one UTF-8 string: 'a'#13#10'b'
// is a single token. A blank between them ends the token.
void TFormParser::ReadString() {
  FToken.Kind = ftString;
  std::string& S = FToken.Text;
  std::uint32_t PendingHigh = 0;  // a UTF-16 high surrogate waiting for its low half
  // Called wherever something other than a low surrogate follows, so half a pair never gets into
  // the text. Zero can stand for "none" because a high surrogate is at least 0xD800.
  auto FlushHigh = [&] {
    if (PendingHigh) Error("unpaired surrogate #" + std::to_string(PendingHigh) + " in a string");
  };
  while (FPos < FText.size() && (FText[FPos] == '\'' || FText[FPos] == '#')) {
    if (FText[FPos] == '\'') {
      FlushHigh();
      ++FPos;
      while (true) {
        // A quoted part cannot run over a line end, so FLine needs no update in here.
        if (FPos >= FText.size() || FText[FPos] == '\n' || FText[FPos] == '\r')
          Error("unterminated string");
        if (FText[FPos] == '\'') {
          // A doubled quote stands for one quote character: 'it''s' gives it's.
          if (FPos + 1 < FText.size() && FText[FPos + 1] == '\'') {
            S += '\'';
            FPos += 2;
            continue;
          }
          ++FPos;
          break;
        }
        S += FText[FPos++];
      }
      continue;
    }
    ++FPos;
    bool Hex = FPos < FText.size() && FText[FPos] == '$';
    if (Hex) ++FPos;
    size_t Digits = FPos;
    while (FPos < FText.size() && (Hex ? IsHexDigit(FText[FPos]) : IsDigit(FText[FPos]))) ++FPos;
    std::uint32_t Code = 0;
    auto R = std::from_chars(FText.data() + Digits, FText.data() + FPos, Code, Hex ? 16 : 10);
    if (FPos == Digits || R.ec != std::errc() || Code > 0x10FFFF)
      Error("malformed character code in a string");
    if (Code >= 0xDC00 && Code <= 0xDFFF) {
      if (!PendingHigh) Error("unpaired surrogate #" + std::to_string(Code) + " in a string");
      // Combines the two halves: #$D83D#$DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
      AppendUtf8(S, 0x10000 + ((PendingHigh - 0xD800) << 10) + (Code - 0xDC00));
      PendingHigh = 0;
    } else {
      FlushHigh();
      if (Code >= 0xD800 && Code <= 0xDBFF)
        PendingHigh = Code;
      else
        AppendUtf8(S, Code);
    }
  }
  FlushHigh();
}

// Expects FToken to be the '{' and FPos to stand right behind it; calling Next first would swallow
// digits as a token.
void TFormParser::ReadBinary(TFormValue& V) {
  // The digits are read as characters, not tokens: "0A1B" would not be one token.
  V.Kind = TFormValue::fvBinary;
  int High = -1;  // the first digit of a byte whose second is still to come
  while (true) {
    if (FPos >= FText.size()) ErrorAt(V.Line, "unterminated binary data");
    char Ch = FText[FPos];
    if (Ch == '}') break;
    if (Ch == ' ' || Ch == '\t' || Ch == '\r' || Ch == '\n') {
      // Called for its line counting. High is kept across blanks, so the two digits of a byte may
      // even stand on different lines.
      SkipBlanks();
      continue;
    }
    if (!IsHexDigit(Ch)) {
      // FToken is still the opening '{', so its line is moved to that of the bad character for the
      // message.
      FToken.Line = FLine;
      unsigned char Byte = static_cast<unsigned char>(Ch);
      Error(Byte >= 32 && Byte < 127
                ? std::string("unexpected character '") + Ch + "' in binary data"
                : "unexpected character #" + std::to_string(Byte) + " in binary data");
    }
    // Setting bit 0x20 turns a capital into a small letter: 'B' becomes 'b', which gives 11.
    int Digit = IsDigit(Ch) ? Ch - '0' : (Ch | 0x20) - 'a' + 10;
    if (High < 0) {
      High = Digit;
    } else {
      V.Text += static_cast<char>((High << 4) | Digit);
      High = -1;
    }
    ++FPos;
  }
  if (High >= 0) ErrorAt(FLine, "binary data ends in half a byte");
  // Steps over the '}' by hand before normal tokens resume.
  ++FPos;
  Next();
}

void TFormParser::ReadCollection(TFormValue& V) {
  V.Kind = TFormValue::fvCollection;
  // Deeper than any real form; it keeps a hostile text from exhausting the stack.
  if (FDepth >= 32) Error("collections are nested too deeply");
  ++FDepth;
  Next();
  while (!IsSymbol('>')) {
    if (!IsIdent("item")) Error("expected 'item' or '>' in a collection but found " + Describe());
    // The reference stays valid while the item is parsed, because nested collections grow vectors
    // of their own and not V.Collection.
    TFormItem& Item = V.Collection.emplace_back();
    Item.Line = FToken.Line;
    Next();
    // The word "end" always closes the item, so it cannot be a property name. At the end of the
    // text neither loop finds its closing token, and the kind checks raise the error.
    while (!IsIdent("end")) {
      if (FToken.Kind != ftIdent)
        Error("expected a property or 'end' in a collection item but found " + Describe());
      Item.Props.push_back(ParseProp());
    }
    Next();
  }
  --FDepth;
  Next();
}

TFormProp TFormParser::ParseProp() {
  TFormProp P;
  // Saved before ExpectIdent moves on to the next token.
  P.Line = FToken.Line;
  P.Name = ExpectIdent("a property name");
  ExpectSymbol('=');
  P.Value = ParseValue();
  return P;
}

bool TFormParser::IsSymbol(char Symbol) const {
  return FToken.Kind == ftSymbol && FToken.Text[0] == Symbol;
}

// Compares with SameText, so "END" closes an item as well as "end".
bool TFormParser::IsIdent(const char* Word) const {
  return FToken.Kind == ftIdent && SameText(FToken.Text, Word);
}

// Names the current token for messages. A string is only called a string; its contents are left
// out.
std::string TFormParser::Describe() const {
  switch (FToken.Kind) {
    case ftEnd: return "the end of the text";
    case ftString: return "a string";
    default: return "'" + FToken.Text + "'";
  }
}

void TFormParser::ExpectSymbol(char Symbol) {
  if (!IsSymbol(Symbol)) Error(std::string("expected '") + Symbol + "' but found " + Describe());
  Next();
}

std::string TFormParser::ExpectIdent(const char* What) {
  if (FToken.Kind != ftIdent) Error(std::string("expected ") + What + " but found " + Describe());
  // Copied before Next replaces the token.
  std::string Ident = FToken.Text;
  Next();
  return Ident;
}

void TFormParser::ExpectEnd() {
  if (FToken.Kind != ftEnd) Error("unexpected " + Describe() + " after the end");
}

TFormValue TFormParser::ParseValue() {
  TFormValue V;
  V.Line = FToken.Line;
  // Reads 'abc' + 'def' as one string and stops at the first token that is not a '+'. Moving the
  // text out is fine because Next builds a fresh token.
  auto ReadJoinedString = [&] {
    std::string S = std::move(FToken.Text);
    Next();
    while (IsSymbol('+')) {
      Next();
      if (FToken.Kind != ftString) Error("expected a string after '+' but found " + Describe());
      S += FToken.Text;
      Next();
    }
    return S;
  };
  switch (FToken.Kind) {
    case ftString:
      V.Kind = TFormValue::fvString;
      V.Text = ReadJoinedString();
      return V;
    case ftInteger:
    case ftFloat:
    case ftIdent:
      V.Kind = FToken.Kind == ftInteger ? TFormValue::fvInteger
               : FToken.Kind == ftFloat ? TFormValue::fvFloat
                                        : TFormValue::fvIdent;
      // Both numbers are copied whatever the kind; V.Kind tells which field counts.
      V.Int = FToken.Int;
      V.Float = FToken.Float;
      V.Text = std::move(FToken.Text);  // Next() starts a new token
      Next();
      return V;
    case ftSymbol:
      if (IsSymbol('[')) {
        V.Kind = TFormValue::fvSet;
        Next();
        // "[]" is an empty set. After a comma an element is required, so "[a,]" is an error.
        if (!IsSymbol(']')) {
          V.Items.push_back(ExpectIdent("a set element"));
          while (IsSymbol(',')) {
            Next();
            V.Items.push_back(ExpectIdent("a set element"));
          }
        }
        ExpectSymbol(']');
        return V;
      }
      if (IsSymbol('(')) {
        // A list holds strings (a string list) or integers (a designer's size), not both.
        V.Kind = TFormValue::fvList;
        Next();
        // The first token settles the kind for the whole list, and "()" is an empty string list.
        // Elements have no separator: ('a' 'b') holds two strings, ('a' + 'b') one.
        if (FToken.Kind == ftInteger) V.Kind = TFormValue::fvIntegers;
        while (!IsSymbol(')')) {
          if (V.Kind == TFormValue::fvIntegers) {
            if (FToken.Kind != ftInteger)
              Error("expected an integer in the list but found " + Describe());
            V.Ints.push_back(FToken.Int);
            Next();
            continue;
          }
          if (FToken.Kind != ftString)
            Error("expected a string in the list but found " + Describe());
          V.Items.push_back(ReadJoinedString());
        }
        Next();
        return V;
      }
      if (IsSymbol('{')) {
        // Handed over with '{' still the current token, as ReadBinary requires.
        ReadBinary(V);
        return V;
      }
      if (IsSymbol('<')) {
        ReadCollection(V);
        return V;
      }
      break;
    case ftEnd: break;
  }
  // Reached at the end of the text and for symbols that cannot start a value, such as '=' or ')'.
  // It has to throw, since no value is returned after it.
  Error("expected a value but found " + Describe());
}

}  // namespace vcl
