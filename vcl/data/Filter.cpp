#include "vcl/data/Filter.h"

#include <cctype>
#include <vector>

#include "vcl/drivers/Driver.h"

namespace vcl {

namespace {

enum TCompare : std::uint8_t {
  cmEqual,
  cmNotEqual,
  cmLess,
  cmGreater,
  cmLessEqual,
  cmGreaterEqual
};

// An operand: a field by name, or a literal (a null one for NULL).
struct TOperand {
  bool IsField = false;
  std::string Name;  // the field's
  Variant Literal;
  bool Wildcard = false;  // a string literal ending in '*': the text before it is a prefix
};

}  // namespace

struct TFilterExpression::TNode {
  enum TKind : std::uint8_t { nkAnd, nkOr, nkNot, nkCompare, nkIsNull } Kind;
  std::unique_ptr<TNode> Left, Right;  // nkAnd, nkOr; nkNot has Left only
  TOperand A, B;                       // nkCompare: A op B; nkIsNull: A (Negated: IS NOT)
  TCompare Op = cmEqual;
  bool Negated = false;
};

namespace {

using TNode = TFilterExpression::TNode;

struct TToken {
  enum TKind : std::uint8_t { tkEnd, tkName, tkString, tkNumber, tkSymbol } Kind = tkEnd;
  std::string Text;
  std::size_t Position = 0;
};

class TParser {
 public:
  TParser(const std::string& Text, TFilterOptions Options, const std::string& What)
      : FText(Text), FOptions(Options), FWhat(What) {
    Next();
  }

  std::unique_ptr<TNode> Parse() {
    auto Root = ParseOr();
    if (FToken.Kind != TToken::tkEnd) Fail("an operator or the end of the filter");
    return Root;
  }

 private:
  [[noreturn]] void Fail(const std::string& Wanted) const {
    const std::string Found = FToken.Kind == TToken::tkEnd ? "the end" : "'" + FToken.Text + "'";
    throw EDatabaseError(FWhat + " '" + FText + "': expected " + Wanted + " at " +
                         std::to_string(FToken.Position + 1) + ", found " + Found);
  }

  bool IsWord(const char* Word) const {
    return FToken.Kind == TToken::tkName && SameText(FToken.Text, Word);
  }
  bool IsSymbol(const char* Symbol) const {
    return FToken.Kind == TToken::tkSymbol && FToken.Text == Symbol;
  }

  void Next() {
    std::size_t& P = FPos;
    while (P < FText.size() && static_cast<unsigned char>(FText[P]) <= ' ') ++P;
    FToken = TToken{};
    FToken.Position = P;
    if (P >= FText.size()) return;
    const char C = FText[P];
    auto IsNameChar = [](char Ch) {
      return std::isalnum(static_cast<unsigned char>(Ch)) || Ch == '_' || Ch == '.' ||
             static_cast<unsigned char>(Ch) >= 0x80;
    };
    if (C == '\'' || C == '"') {
      // A literal; its quote doubled stands for itself.
      FToken.Kind = TToken::tkString;
      for (++P;; ++P) {
        if (P >= FText.size()) Fail("the end of the text literal");
        if (FText[P] == C) {
          if (P + 1 < FText.size() && FText[P + 1] == C) {
            FToken.Text += C;
            ++P;
            continue;
          }
          ++P;
          break;
        }
        FToken.Text += FText[P];
      }
    } else if (C == '[') {
      const std::size_t Close = FText.find(']', P);
      if (Close == std::string::npos) Fail("']' closing the field name");
      FToken.Kind = TToken::tkName;
      FToken.Text = FText.substr(P + 1, Close - P - 1);
      FQuotedName = true;
      P = Close + 1;
      return;
    } else if (std::isdigit(static_cast<unsigned char>(C)) ||
               ((C == '-' || C == '+') && P + 1 < FText.size() &&
                std::isdigit(static_cast<unsigned char>(FText[P + 1])))) {
      FToken.Kind = TToken::tkNumber;
      const std::size_t Start = P++;
      while (P < FText.size() && (std::isdigit(static_cast<unsigned char>(FText[P])) ||
                                  FText[P] == '.' || FText[P] == 'e' || FText[P] == 'E'))
        ++P;
      FToken.Text = FText.substr(Start, P - Start);
    } else if (IsNameChar(C)) {
      FToken.Kind = TToken::tkName;
      const std::size_t Start = P;
      while (P < FText.size() && IsNameChar(FText[P])) ++P;
      FToken.Text = FText.substr(Start, P - Start);
    } else {
      FToken.Kind = TToken::tkSymbol;
      for (const char* Symbol : {"<>", "<=", ">=", "=", "<", ">", "(", ")"})
        if (FText.compare(P, std::char_traits<char>::length(Symbol), Symbol) == 0) {
          FToken.Text = Symbol;
          P += FToken.Text.size();
          break;
        }
      if (FToken.Text.empty()) {
        FToken.Text = std::string(1, C);
        Fail("a field, a value or an operator");
      }
    }
    FQuotedName = false;
  }

  std::unique_ptr<TNode> Join(TNode::TKind Kind, std::unique_ptr<TNode> Left,
                              std::unique_ptr<TNode> Right) {
    auto Node = std::make_unique<TNode>();
    Node->Kind = Kind;
    Node->Left = std::move(Left);
    Node->Right = std::move(Right);
    return Node;
  }

  std::unique_ptr<TNode> ParseOr() {
    auto Left = ParseAnd();
    while (IsWord("or")) {
      Next();
      Left = Join(TNode::nkOr, std::move(Left), ParseAnd());
    }
    return Left;
  }

  std::unique_ptr<TNode> ParseAnd() {
    auto Left = ParseNot();
    while (IsWord("and")) {
      Next();
      Left = Join(TNode::nkAnd, std::move(Left), ParseNot());
    }
    return Left;
  }

  std::unique_ptr<TNode> ParseNot() {
    if (IsWord("not") && !FQuotedName) {
      Next();
      return Join(TNode::nkNot, ParseNot(), nullptr);
    }
    if (IsSymbol("(")) {
      Next();
      auto Inner = ParseOr();
      if (!IsSymbol(")")) Fail("')'");
      Next();
      return Inner;
    }
    auto Node = std::make_unique<TNode>();
    Node->A = ParseOperand();
    if (IsWord("is")) {
      Next();
      Node->Kind = TNode::nkIsNull;
      if (IsWord("not")) {
        Node->Negated = true;
        Next();
      }
      if (!IsWord("null")) Fail("NULL");
      Next();
      return Node;
    }
    static const std::pair<const char*, TCompare> Operators[] = {
        {"=", cmEqual},   {"<>", cmNotEqual},  {"<", cmLess},
        {">", cmGreater}, {"<=", cmLessEqual}, {">=", cmGreaterEqual}};
    Node->Kind = TNode::nkCompare;
    bool Found = false;
    for (const auto& [Symbol, Op] : Operators)
      if (IsSymbol(Symbol)) {
        Node->Op = Op;
        Found = true;
      }
    if (!Found) Fail("a comparison (=, <>, <, >, <=, >=) or IS NULL");
    Next();
    Node->B = ParseOperand();
    // Field = NULL reads as the class library's filters read it: IS NULL.
    for (TOperand* Side : {&Node->A, &Node->B})
      if (!Side->IsField && Side->Literal.IsNull() &&
          (Node->Op == cmEqual || Node->Op == cmNotEqual)) {
        TOperand Other = Side == &Node->A ? Node->B : Node->A;
        Node->Negated = Node->Op == cmNotEqual;
        Node->Kind = TNode::nkIsNull;
        Node->A = std::move(Other);
        break;
      }
    return Node;
  }

  TOperand ParseOperand() {
    TOperand Operand;
    switch (FToken.Kind) {
      case TToken::tkString:
        Operand.Literal = FToken.Text;
        if (!FOptions.Contains(foNoPartialCompare) && !FToken.Text.empty() &&
            FToken.Text.back() == '*') {
          Operand.Wildcard = true;
          Operand.Literal = FToken.Text.substr(0, FToken.Text.size() - 1);
        }
        break;
      case TToken::tkNumber: {
        Extended Number;
        if (!TryStrToFloat(FToken.Text, Number)) Fail("a number");
        if (FToken.Text.find_first_of(".eE") == std::string::npos)
          Operand.Literal = static_cast<std::int64_t>(Number);
        else
          Operand.Literal = static_cast<double>(Number);
        break;
      }
      case TToken::tkName:
        if (!FQuotedName && SameText(FToken.Text, "null")) break;
        if (!FQuotedName && SameText(FToken.Text, "true")) {
          Operand.Literal = true;
          break;
        }
        if (!FQuotedName && SameText(FToken.Text, "false")) {
          Operand.Literal = false;
          break;
        }
        if (!FQuotedName && (IsWord("and") || IsWord("or") || IsWord("not") || IsWord("is")))
          Fail("a field or a value");
        Operand.IsField = true;
        Operand.Name = FToken.Text;
        break;
      default: Fail("a field or a value");
    }
    Next();
    return Operand;
  }

  const std::string& FText;
  TFilterOptions FOptions;
  const std::string& FWhat;
  std::size_t FPos = 0;
  TToken FToken;
  bool FQuotedName = false;
};

bool IsNumber(const Variant& V) { return V.VarType() == varInteger || V.VarType() == varDouble; }

// -1, 0 or 1; the literal takes the kind of the value it is compared with where it can.
int Order(const Variant& A, const Variant& B, bool CaseInsensitive, bool Prefix) {
  auto Sign = [](auto X, auto Y) { return X < Y ? -1 : (Y < X ? 1 : 0); };
  if (IsNumber(A) && IsNumber(B)) {
    if (A.VarType() == varInteger && B.VarType() == varInteger)
      return Sign(A.AsInteger(), B.AsInteger());
    return Sign(A.AsFloat(), B.AsFloat());
  }
  if (A.VarType() == varDate || B.VarType() == varDate) return Sign(A.AsDateTime(), B.AsDateTime());
  if (A.VarType() == varBoolean || B.VarType() == varBoolean)
    return Sign(A.AsBoolean(), B.AsBoolean());
  if (IsNumber(A) || IsNumber(B)) return Sign(A.AsFloat(), B.AsFloat());
  std::string X = A.AsString(), Y = B.AsString();
  if (CaseInsensitive) {
    X = LowerCase(std::move(X));
    Y = LowerCase(std::move(Y));
  }
  if (Prefix) X = X.substr(0, Y.size());
  return X.compare(Y) < 0 ? -1 : (X == Y ? 0 : 1);
}

Variant ValueOfOperand(const TOperand& Operand,
                       const std::function<Variant(const std::string&)>& ValueOf) {
  return Operand.IsField ? ValueOf(Operand.Name) : Operand.Literal;
}

// Three-valued, as SQL has it: a comparison with a null is unknown where NullUnknown, and
// false otherwise (which leaves the other two values only).
enum TTruth : std::uint8_t { trFalse, trTrue, trUnknown };

TTruth Truth(bool Value) { return Value ? trTrue : trFalse; }

TTruth Evaluate(const TNode& Node, const std::function<Variant(const std::string&)>& ValueOf,
                TFilterOptions Options, bool NullUnknown) {
  switch (Node.Kind) {
    case TNode::nkAnd: {
      const TTruth Left = Evaluate(*Node.Left, ValueOf, Options, NullUnknown);
      if (Left == trFalse) return trFalse;
      const TTruth Right = Evaluate(*Node.Right, ValueOf, Options, NullUnknown);
      if (Right == trFalse) return trFalse;
      return Left == trTrue && Right == trTrue ? trTrue : trUnknown;
    }
    case TNode::nkOr: {
      const TTruth Left = Evaluate(*Node.Left, ValueOf, Options, NullUnknown);
      if (Left == trTrue) return trTrue;
      const TTruth Right = Evaluate(*Node.Right, ValueOf, Options, NullUnknown);
      if (Right == trTrue) return trTrue;
      return Left == trFalse && Right == trFalse ? trFalse : trUnknown;
    }
    case TNode::nkNot: {
      const TTruth Inner = Evaluate(*Node.Left, ValueOf, Options, NullUnknown);
      return Inner == trUnknown ? trUnknown : Truth(Inner == trFalse);
    }
    case TNode::nkIsNull: return Truth(ValueOfOperand(Node.A, ValueOf).IsNull() != Node.Negated);
    case TNode::nkCompare: {
      const Variant A = ValueOfOperand(Node.A, ValueOf);
      const Variant B = ValueOfOperand(Node.B, ValueOf);
      if (A.IsNull() || B.IsNull()) return NullUnknown ? trUnknown : trFalse;
      // A wildcard compares the beginning of the other side's text.
      const bool Prefix = Node.B.Wildcard && (Node.Op == cmEqual || Node.Op == cmNotEqual);
      int Result;
      try {
        Result = Order(A, B, Options.Contains(foCaseInsensitive), Prefix);
      } catch (const EConvertError&) {
        return Truth(Node.Op == cmNotEqual);  // values of no common kind are not equal
      }
      switch (Node.Op) {
        case cmEqual: return Truth(Result == 0);
        case cmNotEqual: return Truth(Result != 0);
        case cmLess: return Truth(Result < 0);
        case cmGreater: return Truth(Result > 0);
        case cmLessEqual: return Truth(Result <= 0);
        case cmGreaterEqual: return Truth(Result >= 0);
      }
    }
  }
  return trFalse;
}

}  // namespace

TFilterExpression::TFilterExpression(const std::string& Text, TFilterOptions Options,
                                     const std::string& What)
    : FRoot(TParser(Text, Options, What).Parse()), FOptions(Options) {}
TFilterExpression::~TFilterExpression() = default;
TFilterExpression::TFilterExpression(TFilterExpression&&) noexcept = default;
TFilterExpression& TFilterExpression::operator=(TFilterExpression&&) noexcept = default;

bool TFilterExpression::Matches(const std::function<Variant(const std::string&)>& ValueOf) const {
  return Evaluate(*FRoot, ValueOf, FOptions, false) == trTrue;
}

bool TFilterExpression::Holds(const std::function<Variant(const std::string&)>& ValueOf) const {
  return Evaluate(*FRoot, ValueOf, FOptions, true) != trFalse;
}

}  // namespace vcl
