// The tokens and values of the text form format, shared by the form reader and by the
// parser of single values (the form runner's set and expect). Values come out untyped;
// the reader gives them their property's type.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vcl {

enum TFormTokenKind { ftEnd, ftIdent, ftInteger, ftFloat, ftString, ftSymbol };

struct TFormToken {
  TFormTokenKind Kind = ftEnd;
  std::string Text;  // identifier, decoded string (UTF-8), symbol, or the number as written
  std::int64_t Int = 0;
  long double Float = 0;
  int Line = 1;
};

// One value as written: a number, a string (pieces joined by +), an identifier (True,
// taRightJustify, clBtnFace, dsOrders, FormKeyDown, nil), a set of identifiers or a list
// of strings.
struct TFormValue {
  enum TKind { fvInteger, fvFloat, fvString, fvIdent, fvSet, fvList };
  TKind Kind = fvInteger;
  std::int64_t Int = 0;
  long double Float = 0;
  std::string Text;                // fvString, fvIdent
  std::vector<std::string> Items;  // fvSet: identifiers; fvList: strings
  int Line = 1;
};

// Splits text form text into tokens, one token of look-ahead. Every error is an EReadError;
// with LineNumbers its message starts with "line N: ".
class TFormParser {
 public:
  explicit TFormParser(const std::string& Text, bool LineNumbers = true);

  const TFormToken& Token() const { return FToken; }
  void Next();
  bool IsSymbol(char Symbol) const;
  bool IsIdent(const char* Word) const;  // case ignored
  void ExpectSymbol(char Symbol);
  std::string ExpectIdent(const char* What);
  void ExpectEnd();

  TFormValue ParseValue();

  [[noreturn]] void Error(const std::string& Message) const { ErrorAt(FToken.Line, Message); }
  [[noreturn]] void ErrorAt(int Line, const std::string& Message) const;

 private:
  void SkipBlanks();
  void ReadNumber();
  void ReadString();
  std::string Describe() const;  // the current token, for messages

  const std::string& FText;
  bool FLineNumbers;
  size_t FPos = 0;
  int FLine = 1;
  TFormToken FToken;
};

}  // namespace vcl
