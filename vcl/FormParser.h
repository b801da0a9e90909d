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

struct TFormProp;

// One `item ... end` of a collection: its properties in the order written.
struct TFormItem {
  std::vector<TFormProp> Props;
  int Line = 1;
};

// One value as written: a number, a string (pieces joined by +), an identifier (True,
// taRightJustify, clBtnFace, dsOrders, FormKeyDown, nil), a set of identifiers, a list
// of strings or of integers (`(185 41)`), binary data (`{ 0A1B ... }`) or a collection
// (`<item ... end item ... end>`).
struct TFormValue {
  enum TKind {
    fvInteger,
    fvFloat,
    fvString,
    fvIdent,
    fvSet,
    fvList,
    fvIntegers,
    fvBinary,
    fvCollection
  };
  TKind Kind = fvInteger;
  std::int64_t Int = 0;
  long double Float = 0;
  std::string Text;                   // fvString, fvIdent; fvBinary: the bytes
  std::vector<std::string> Items;     // fvSet: identifiers; fvList: strings
  std::vector<std::int64_t> Ints;     // fvIntegers
  std::vector<TFormItem> Collection;  // fvCollection
  int Line = 1;
};

// `Name = Value` inside a collection item; Name may be a dotted path (Font.Style).
struct TFormProp {
  std::string Name;
  TFormValue Value;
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
  // Name = Value, the current token being the name.
  TFormProp ParseProp();

  [[noreturn]] void Error(const std::string& Message) const { ErrorAt(FToken.Line, Message); }
  [[noreturn]] void ErrorAt(int Line, const std::string& Message) const;

 private:
  void SkipBlanks();
  void ReadNumber();
  void ReadString();
  void ReadBinary(TFormValue& V);      // after '{', up to and with '}'
  void ReadCollection(TFormValue& V);  // after '<', up to and with '>'
  std::string Describe() const;        // the current token, for messages

  const std::string& FText;
  bool FLineNumbers;
  size_t FPos = 0;
  int FLine = 1;
  TFormToken FToken;
  int FDepth = 0;  // collections inside collections
};

}  // namespace vcl
