#include "vcl/drivers/ParamMarkers.h"

#include "vcl/TypInfo.h"
#include "vcl/drivers/Driver.h"

namespace vcl {

namespace {

bool IsNameStart(unsigned char C) {
  return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || C == '_' || C >= 0x80;
}

bool IsNameChar(unsigned char C) { return IsNameStart(C) || (C >= '0' && C <= '9'); }

// The scanner below returns, for a run that must pass through unchanged and begins at
// Pos, the index just past its end (the end of the text when it is not closed).
class TScanner {
 public:
  TScanner(const std::string& Sql, TSqlDialect Dialect) : S(Sql), D(Dialect) {}

  std::size_t VerbatimEnd(std::size_t Pos) const {
    const char C = S[Pos];
    const char Next = Pos + 1 < S.size() ? S[Pos + 1] : '\0';
    if (C == '\'') return QuotedEnd(Pos, '\'', D == sdPostgres && IsEscapeString(Pos));
    if (C == '"') return QuotedEnd(Pos, '"', false);
    if (D == sdSqlite && C == '`') return QuotedEnd(Pos, '`', false);
    if (D == sdSqlite && C == '[') return Found(S.find(']', Pos + 1), 1);
    if (C == '-' && Next == '-') return Found(S.find('\n', Pos + 2), 0);
    if (C == '/' && Next == '*') return BlockCommentEnd(Pos);
    if (D == sdPostgres && C == '$') return DollarQuotedEnd(Pos);
    return Pos;
  }

 private:
  std::size_t Found(std::size_t At, std::size_t Length) const {
    return At == std::string::npos ? S.size() : At + Length;
  }

  // E'…' (PostgreSQL): the E must not end a longer word such as a column name.
  bool IsEscapeString(std::size_t Quote) const {
    if (Quote == 0 || (S[Quote - 1] != 'E' && S[Quote - 1] != 'e')) return false;
    return Quote == 1 || !IsNameChar(static_cast<unsigned char>(S[Quote - 2]));
  }

  std::size_t QuotedEnd(std::size_t Pos, char Quote, bool BackslashEscapes) const {
    for (std::size_t I = Pos + 1; I < S.size(); ++I) {
      if (BackslashEscapes && S[I] == '\\') {
        ++I;
      } else if (S[I] == Quote) {
        if (I + 1 < S.size() && S[I + 1] == Quote)
          ++I;  // a doubled quote stands for itself
        else
          return I + 1;
      }
    }
    return S.size();
  }

  std::size_t BlockCommentEnd(std::size_t Pos) const {
    int Depth = 0;
    for (std::size_t I = Pos; I + 1 < S.size(); ++I) {
      if (S[I] == '/' && S[I + 1] == '*' && (Depth == 0 || D == sdPostgres)) {
        ++Depth;
        ++I;
      } else if (S[I] == '*' && S[I + 1] == '/') {
        ++I;
        if (--Depth == 0) return I + 1;
      }
    }
    return S.size();
  }

  // $$…$$ or $tag$…$tag$; a $ inside a word or before a digit is not one.
  std::size_t DollarQuotedEnd(std::size_t Pos) const {
    if (Pos > 0 && IsNameChar(static_cast<unsigned char>(S[Pos - 1]))) return Pos;
    std::size_t I = Pos + 1;
    if (I < S.size() && IsNameStart(static_cast<unsigned char>(S[I]))) {
      while (I < S.size() && IsNameChar(static_cast<unsigned char>(S[I]))) ++I;
    }
    if (I >= S.size() || S[I] != '$') return Pos;
    const std::string Tag = S.substr(Pos, I + 1 - Pos);
    return Found(S.find(Tag, I + 1), Tag.size());
  }

  const std::string& S;
  TSqlDialect D;
};

}  // namespace

bool SameParamName(const std::string& A, const std::string& B) { return SameText(A, B); }

TParamMarkers TranslateParamMarkers(const std::string& Sql, TSqlDialect Dialect) {
  const TScanner Scanner(Sql, Dialect);
  const char Prefix = Dialect == sdPostgres ? '$' : '?';
  TParamMarkers Result;
  Result.Sql.reserve(Sql.size());
  std::size_t I = 0;
  while (I < Sql.size()) {
    if (const std::size_t End = Scanner.VerbatimEnd(I); End != I) {
      Result.Sql.append(Sql, I, End - I);
      I = End;
      continue;
    }
    if (Sql[I] == ':' && I + 1 < Sql.size() && Sql[I + 1] == ':') {
      std::size_t End = I;  // a :: cast, which a marker can never follow directly
      while (End < Sql.size() && Sql[End] == ':') ++End;
      Result.Sql.append(Sql, I, End - I);
      I = End;
      continue;
    }
    if (Sql[I] == ':' && I + 1 < Sql.size() &&
        IsNameStart(static_cast<unsigned char>(Sql[I + 1]))) {
      std::size_t End = I + 1;
      while (End < Sql.size() && IsNameChar(static_cast<unsigned char>(Sql[End]))) ++End;
      std::string Name = Sql.substr(I + 1, End - I - 1);
      std::size_t Number = 0;
      while (Number < Result.Names.size() && !SameParamName(Result.Names[Number], Name)) ++Number;
      if (Number == Result.Names.size()) Result.Names.push_back(std::move(Name));
      Result.Sql += Prefix;
      Result.Sql += std::to_string(Number + 1);
      I = End;
      continue;
    }
    Result.Sql += Sql[I++];
  }
  return Result;
}

void CheckNoParamMarkers(const std::string& Sql, TSqlDialect Dialect) {
  const TParamMarkers Markers = TranslateParamMarkers(Sql, Dialect);
  if (!Markers.Names.empty())
    throw EDatabaseError("The SQL has a parameter :" + Markers.Names.front() +
                         " but runs without parameters; prepare it and bind the value");
}

}  // namespace vcl
