#include "apps/zelkora-run/Script.h"

#include <cctype>
#include <charconv>

#include "vcl/TypInfo.h"

namespace zel::run {
namespace {

using vcl::SameText;  // names of commands, keys and methods match in any case

constexpr const char* kMethodNames[] = {"Open",   "Close",  "First",  "Prior", "Next",
                                        "Last",   "Insert", "Append", "Edit",  "Post",
                                        "Cancel", "Delete", "Refresh"};

bool IsBlank(char C) { return C == ' ' || C == '\t'; }

std::string TrimBlanks(const std::string& S) {
  std::size_t Begin = 0, End = S.size();
  while (Begin < End && IsBlank(S[Begin])) ++Begin;
  while (End > Begin && IsBlank(S[End - 1])) --End;
  return S.substr(Begin, End - Begin);
}

bool IsIdentifier(const std::string& S) {
  if (S.empty() || std::isdigit(static_cast<unsigned char>(S[0]))) return false;
  for (char C : S)
    if (!std::isalnum(static_cast<unsigned char>(C)) && C != '_') return false;
  return true;
}

// One line being read: the command word has been taken; the arguments follow.
class TLineReader {
 public:
  TLineReader(int Line, std::string Command, std::string Rest)
      : FLine(Line), FCommand(std::move(Command)), FRest(std::move(Rest)) {}

  [[noreturn]] void Fail(const std::string& Message) const { throw EScriptError(FLine, Message); }

  // The next blank-separated word; fails with "COMMAND needs WHAT" when there is none.
  std::string Word(const char* What) {
    std::size_t Begin = 0;
    while (Begin < FRest.size() && IsBlank(FRest[Begin])) ++Begin;
    std::size_t End = Begin;
    while (End < FRest.size() && !IsBlank(FRest[End])) ++End;
    if (Begin == End) Fail(FCommand + " needs " + What);
    std::string W = FRest.substr(Begin, End - Begin);
    FRest.erase(0, End);
    return W;
  }
  bool AtEnd() const { return TrimBlanks(FRest).empty(); }
  // The next word without taking it ("" at the end).
  std::string Peek() const {
    std::size_t Begin = 0;
    while (Begin < FRest.size() && IsBlank(FRest[Begin])) ++Begin;
    std::size_t End = Begin;
    while (End < FRest.size() && !IsBlank(FRest[End])) ++End;
    return FRest.substr(Begin, End - Begin);
  }
  void ExpectEnd() const {
    if (!AtEnd()) Fail("unexpected '" + TrimBlanks(FRest) + "' after " + FCommand);
  }
  // The rest of the line without surrounding blanks; fails when it is empty.
  std::string RestTrimmed(const char* What) {
    std::string R = TrimBlanks(FRest);
    if (R.empty()) Fail(FCommand + " needs " + What);
    FRest.clear();
    return R;
  }
  // The rest of the line exactly as written.
  const std::string& RestAsWritten(const char* What) const {
    if (FRest.empty()) Fail(FCommand + " needs " + What);
    return FRest;
  }

  // NAME, or NAME.PART... for a part of a component (Date1.Popup.Calendar).
  std::string ComponentName() {
    std::string Name = Word("a component name");
    for (std::size_t From = 0, Next; From <= Name.size(); From = Next + 1) {
      Next = Name.find('.', From);
      if (Next == std::string::npos) Next = Name.size();
      if (!IsIdentifier(Name.substr(From, Next - From)))
        Fail("'" + Name + "' is not a component name");
    }
    return Name;
  }
  // NAME.MEMBER: the component's name and the rest after the first dot.
  void Target(TScriptCommand& C, const char* What) {
    std::string T = Word(What);
    const std::size_t Dot = T.find('.');
    if (Dot == std::string::npos || Dot + 1 == T.size() || !IsIdentifier(T.substr(0, Dot)))
      Fail("'" + T + "' is not " + What);
    C.Name = T.substr(0, Dot);
    C.Member = T.substr(Dot + 1);
    std::size_t From = 0;
    for (std::size_t Next; From <= C.Member.size(); From = Next + 1) {
      Next = C.Member.find('.', From);
      if (Next == std::string::npos) Next = C.Member.size();
      if (!IsIdentifier(C.Member.substr(From, Next - From))) Fail("'" + T + "' is not " + What);
    }
  }
  int Number(const char* What, int Min) {
    std::string W = Word(What);
    int Value = 0;
    auto [Ptr, Err] = std::from_chars(W.data(), W.data() + W.size(), Value);
    if (Err != std::errc() || Ptr != W.data() + W.size() || Value < Min)
      Fail("'" + W + "' is not " + What);
    return Value;
  }

 private:
  int FLine;
  std::string FCommand;
  std::string FRest;
};

TScriptCommand ParseLine(int Line, const std::string& Text) {
  std::size_t Begin = 0;
  while (Begin < Text.size() && IsBlank(Text[Begin])) ++Begin;
  std::size_t End = Begin;
  while (End < Text.size() && !IsBlank(Text[End])) ++End;
  const std::string Word = Text.substr(Begin, End - Begin);
  // The argument text starts after the one blank that follows the command word.
  TLineReader R(Line, Word, End < Text.size() ? Text.substr(End + 1) : std::string());

  TScriptCommand C;
  C.Line = Line;
  if (SameText(Word, "focus")) {
    C.Kind = ckFocus;
    C.Name = R.ComponentName();
  } else if (SameText(Word, "type")) {
    C.Kind = ckType;
    C.Text = R.RestAsWritten("the text to type");
    return C;
  } else if (SameText(Word, "key")) {
    C.Kind = ckKey;
    const std::string Name = R.Word("a key name");
    auto Stroke = KeyStrokeOfName(Name);
    if (!Stroke)
      R.Fail("unknown key '" + Name + "'; keys are " + KeyNames() +
             " or a single character, with Shift+, Ctrl+ or Alt+ in front");
    C.Stroke = *Stroke;
  } else if (SameText(Word, "select")) {
    C.Kind = ckSelect;
    C.Name = R.ComponentName();
    C.Start = R.Number("a selection start (0 or more)", 0);
    C.Length = R.Number("a selection length (0 or more)", 0);
  } else if (SameText(Word, "click") || SameText(Word, "dblclick")) {
    C.Kind = SameText(Word, "click") ? ckClick : ckDblClick;
    C.Name = R.ComponentName();
    if (!R.AtEnd() && SameText(R.Peek(), "row")) {
      R.Word("row");
      C.Row = R.Number("a row number (1 or more)", 1);
    } else if (!R.AtEnd()) {
      const int X = R.Number("a client X coordinate", INT32_MIN);
      const int Y = R.Number("a client Y coordinate", INT32_MIN);
      C.Point = vcl::Point(X, Y);
    }
  } else if (SameText(Word, "cursor")) {
    C.Kind = ckCursor;
    const int X = R.Number("a screen X coordinate", INT32_MIN);
    const int Y = R.Number("a screen Y coordinate", INT32_MIN);
    C.Point = vcl::Point(X, Y);
  } else if (SameText(Word, "screen")) {
    C.Kind = ckScreen;
    const int Width = R.Number("a screen width (1 or more)", 1);
    const int Height = R.Number("a screen height (1 or more)", 1);
    C.Point = vcl::Point(Width, Height);
  } else if (SameText(Word, "recreate")) {
    C.Kind = ckRecreate;
    C.Name = R.ComponentName();
  } else if (SameText(Word, "set") || SameText(Word, "expect")) {
    C.Kind = SameText(Word, "set") ? ckSet : ckExpect;
    R.Target(C, "NAME.PROP");
    C.Text = R.RestTrimmed("a value");
    return C;
  } else if (SameText(Word, "print")) {
    C.Kind = ckPrint;
    R.Target(C, "NAME.PROP");
  } else if (SameText(Word, "call")) {
    C.Kind = ckCall;
    R.Target(C, "NAME.METHOD");
    bool Known = false;
    for (std::size_t I = 0; I < std::size(kMethodNames) && !Known; ++I) {
      if (SameText(C.Member, kMethodNames[I])) {
        C.Method = static_cast<TDataSetMethod>(I);
        Known = true;
      }
    }
    if (!Known)
      R.Fail(
          "call knows the dataset methods Open Close First Prior Next Last Insert Append "
          "Edit Post Cancel Delete Refresh, not '" +
          C.Member + "'");
  } else if (SameText(Word, "sql")) {
    C.Kind = ckSql;
    C.Text = R.RestTrimmed("an SQL statement");
    return C;
  } else if (SameText(Word, "screenshot")) {
    C.Kind = ckScreenshot;
    C.Text = R.RestTrimmed("a file name");
    return C;
  } else if (SameText(Word, "menu")) {
    C.Kind = ckMenu;
    C.Text = R.RestTrimmed("a menu path (File.Save)");
    return C;
  } else if (SameText(Word, "answer")) {
    C.Kind = ckAnswer;
    const std::string A = R.Word("yes or no");
    if (!SameText(A, "yes") && !SameText(A, "no"))
      R.Fail("answer takes yes or no, not '" + A + "'");
    C.Answer = SameText(A, "yes");
  } else if (SameText(Word, "wait")) {
    C.Kind = ckWait;
    C.Milliseconds = R.Number("a time in milliseconds (0 or more)", 0);
  } else {
    R.Fail("unknown command '" + Word +
           "'; commands are focus type key select click dblclick cursor screen recreate set call "
           "print expect sql screenshot answer menu wait");
  }
  R.ExpectEnd();
  return C;
}

}  // namespace

std::vector<TScriptCommand> ParseScript(const std::string& Text) {
  std::vector<TScriptCommand> Commands;
  int Line = 0;
  for (std::size_t From = 0; From < Text.size();) {
    std::size_t To = Text.find('\n', From);
    if (To == std::string::npos) To = Text.size();
    std::string L = Text.substr(From, To - From);
    From = To + 1;
    ++Line;
    if (!L.empty() && L.back() == '\r') L.pop_back();
    const std::size_t First = L.find_first_not_of(" \t");
    if (First == std::string::npos || L[First] == '#') continue;
    Commands.push_back(ParseLine(Line, L));
  }
  return Commands;
}

const char* MethodName(TDataSetMethod Method) { return kMethodNames[Method]; }

}  // namespace zel::run
