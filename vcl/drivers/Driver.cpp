#include "vcl/drivers/Driver.h"

#include "vcl/drivers/ParamMarkers.h"
#ifdef ZEL_POSTGRESQL
#include "vcl/drivers/PostgresDriver.h"
#endif
#include "vcl/drivers/SqliteDriver.h"

namespace vcl {

namespace {

const char* KindName(TDbValueKind Kind) {
  switch (Kind) {
    case dvNull: return "null";
    case dvInteger: return "an integer";
    case dvFloat: return "a float";
    case dvText: return "text";
    case dvBoolean: return "a boolean";
    case dvBlob: return "a blob";
  }
  return "unknown";
}

[[noreturn]] void WrongKind(TDbValueKind Is, TDbValueKind Wanted) {
  throw EDatabaseError(std::string("The value is ") + KindName(Is) + ", not " + KindName(Wanted));
}

}  // namespace

TDbValue TDbValue::Blob(std::string Bytes) {
  TDbValue Value;
  Value.FValue = TBlob{std::move(Bytes)};
  return Value;
}

TDbValue::TDbValue(const TDbValueView& View) {
  switch (View.Kind) {
    case dvNull: break;
    case dvInteger: FValue = View.Integer; break;
    case dvFloat: FValue = View.Float; break;
    case dvText: FValue = std::string(View.Bytes); break;
    case dvBoolean: FValue = View.Integer != 0; break;
    case dvBlob: FValue = TBlob{std::string(View.Bytes)}; break;
  }
}

std::int64_t TDbValue::AsInteger() const {
  if (Kind() != dvInteger) WrongKind(Kind(), dvInteger);
  return std::get<std::int64_t>(FValue);
}

double TDbValue::AsFloat() const {
  if (Kind() != dvFloat) WrongKind(Kind(), dvFloat);
  return std::get<double>(FValue);
}

const std::string& TDbValue::AsText() const {
  if (Kind() != dvText) WrongKind(Kind(), dvText);
  return std::get<std::string>(FValue);
}

bool TDbValue::AsBoolean() const {
  if (Kind() != dvBoolean) WrongKind(Kind(), dvBoolean);
  return std::get<bool>(FValue);
}

const std::string& TDbValue::AsBlob() const {
  if (Kind() != dvBlob) WrongKind(Kind(), dvBlob);
  return std::get<TBlob>(FValue).Bytes;
}

const std::string& TDbStatement::ParamName(int Index) const {
  CheckParamIndex(Index);
  return FParamNames[static_cast<std::size_t>(Index)];
}

std::vector<std::string> TDbStatement::NumberedParamNames(int Count) {
  std::vector<std::string> Names;
  for (int I = 1; I <= Count; ++I) Names.push_back(std::to_string(I));
  return Names;
}

int TDbStatement::ParamIndex(const std::string& Name) const {
  const std::string Bare = Name.starts_with(":") ? Name.substr(1) : Name;
  for (std::size_t I = 0; I < FParamNames.size(); ++I)
    if (SameParamName(FParamNames[I], Bare)) return static_cast<int>(I);
  return -1;
}

void TDbStatement::Bind(const std::string& Name, const TDbValue& Value) {
  const int Index = ParamIndex(Name);
  if (Index < 0) throw EDatabaseError("The statement has no parameter named '" + Name + "'");
  Bind(Index, Value);
}

void TDbStatement::CheckParamIndex(int Index) const {
  if (Index < 0 || Index >= ParamCount())
    throw EDatabaseError("Parameter index " + std::to_string(Index) + " is out of range (" +
                         std::to_string(ParamCount()) + " parameters)");
}

void TDbStatement::CheckColumnIndex(int Index) const {
  if (Index < 0 || Index >= ColumnCount())
    throw EDatabaseError("Column index " + std::to_string(Index) + " is out of range (" +
                         std::to_string(ColumnCount()) + " columns)");
}

std::string TDbConnection::QuoteIdentifier(const std::string& Name) const {
  std::string Quoted = "\"";
  for (char C : Name) {
    if (C == '"') Quoted += '"';
    Quoted += C;
  }
  return Quoted + '"';
}

std::string TDbConnection::QuoteTableName(const std::string& Schema,
                                          const std::string& Table) const {
  return Schema.empty() ? QuoteIdentifier(Table)
                        : QuoteIdentifier(Schema) + "." + QuoteIdentifier(Table);
}

TDbStatement& TDbConnection::CachedStatement(const std::string& Sql) {
  // Texts are made by the datasets from a few shapes per table; a run that makes ever new
  // ones (hand-built SQL in a loop) starts over rather than grow without end.
  constexpr std::size_t Most = 256;
  if (auto Found = FStatements.find(Sql); Found != FStatements.end()) {
    Found->second->Reset();
    return *Found->second;
  }
  std::unique_ptr<TDbStatement> Statement = Prepare(Sql);
  if (FStatements.size() >= Most) FStatements.clear();
  return *FStatements.emplace(Sql, std::move(Statement)).first->second;
}

std::unique_ptr<TDbConnection> OpenConnection(const std::string& Address) {
  if (Address.starts_with("sqlite:")) return OpenSqliteConnection(Address, Address.substr(7));
  if (Address.starts_with("postgresql://") || Address.starts_with("postgres://")) {
#ifdef ZEL_POSTGRESQL
    return OpenPostgresConnection(Address);
#else
    throw EDatabaseError(
        "This build of Zelkora has no PostgreSQL support: rebuild it with "
        "libpq installed (ZEL_POSTGRESQL=ON)");
#endif
  }
  // Only the scheme goes into the message: the rest may hold a password.
  const std::size_t Colon = Address.find(':');
  const std::string Shown = Colon == std::string::npos ? Address : Address.substr(0, Colon) + ":…";
  throw EDatabaseError("Unknown kind of database address '" + Shown +
                       "': use sqlite:PATH, sqlite::memory: or postgresql://host/dbname");
}

}  // namespace vcl
