#include "vcl/drivers/PostgresDriver.h"

#include <libpq-fe.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>

#include "vcl/drivers/ParamMarkers.h"

namespace vcl {

namespace {

// Type numbers fixed in every PostgreSQL catalog (pg_type), for the types the fields know.
enum : Oid {
  BoolOid = 16,
  ByteaOid = 17,
  CharOid = 18,
  NameOid = 19,
  Int8Oid = 20,
  Int2Oid = 21,
  Int4Oid = 23,
  TextOid = 25,
  OidOid = 26,
  Float4Oid = 700,
  Float8Oid = 701,
  BpcharOid = 1042,
  VarcharOid = 1043,
  DateOid = 1082,
  TimestampOid = 1114,
  TimestamptzOid = 1184,
  NumericOid = 1700,
};

TFieldType KindOfType(Oid Type) {
  switch (Type) {
    case BoolOid: return ftBoolean;
    case Int2Oid:
    case Int4Oid: return ftInteger;
    case Int8Oid:
    case OidOid: return ftLargeint;
    case Float4Oid:
    case Float8Oid:
    case NumericOid: return ftFloat;
    case CharOid:
    case NameOid:
    case TextOid:
    case BpcharOid:
    case VarcharOid: return ftString;
    case DateOid: return ftDate;
    case TimestampOid:
    case TimestamptzOid: return ftDateTime;
    case ByteaOid: return ftBlob;
    default: return ftUnknown;
  }
}

using TPgResult = std::unique_ptr<PGresult, decltype(&PQclear)>;

// libpq's messages run over several lines with tabs; ours are one line.
std::string OneLine(const std::string& Text) {
  std::string Line;
  for (char C : Text) {
    const bool Blank = C == '\n' || C == '\t' || C == '\r' || C == ' ';
    if (!Blank)
      Line += C;
    else if (!Line.empty() && Line.back() != ' ')
      Line += ' ';
  }
  while (!Line.empty() && Line.back() == ' ') Line.pop_back();
  return Line;
}

// The server's message and its detail ("Key (code)=(A) already exists."), else libpq's.
std::string ErrorText(const PGresult* Result, const PGconn* Conn) {
  if (Result) {
    if (const char* Primary = PQresultErrorField(Result, PG_DIAG_MESSAGE_PRIMARY)) {
      std::string Message = Primary;
      if (const char* Detail = PQresultErrorField(Result, PG_DIAG_MESSAGE_DETAIL))
        Message += std::string(": ") + Detail;
      return OneLine(Message);
    }
    if (*PQresultErrorMessage(Result)) return OneLine(PQresultErrorMessage(Result));
  }
  return OneLine(PQerrorMessage(Conn));
}

// Session settings the value conversions below rely on, made again on every new link.
const char* const SessionSetup =
    "SET client_encoding = 'UTF8'; SET DateStyle = 'ISO, YMD'; SET bytea_output = 'hex'";

// The link to the server, shared by the connection and its statements.
class TPgSession {
 public:
  TPgSession(const std::string& Uri, int LockTimeout)
      : FConn(PQconnectdb(Uri.c_str())), FLockTimeout(LockTimeout) {
    if (PQstatus(FConn) != CONNECTION_OK) {
      const std::string Message = ErrorText(nullptr, FConn);
      PQfinish(FConn);
      throw EDatabaseError("Cannot connect to the database server: " + Message);
    }
    try {
      Setup();
    } catch (...) {
      PQfinish(FConn);
      throw;
    }
  }
  ~TPgSession() { PQfinish(FConn); }
  TPgSession(const TPgSession&) = delete;
  TPgSession& operator=(const TPgSession&) = delete;

  // Counts the links made; a statement prepared on an earlier one is prepared again.
  std::uint64_t Generation() const { return FGeneration; }
  // Made on every link, the new one included.
  void SetLockTimeout(int Milliseconds) {
    FLockTimeout = Milliseconds;
    if (IsConnected()) Exec(LockTimeoutSetting().c_str());
  }
  bool IsConnected() const { return PQstatus(FConn) == CONNECTION_OK; }
  PGTransactionStatusType TransactionStatus() const { return PQtransactionStatus(FConn); }
  bool LostTransaction() const { return FLostTransaction; }
  void AcknowledgeLostTransaction() { FLostTransaction = false; }

  // Called before every operation: makes a new link when the old one broke, unless a
  // transaction went with it and nobody has acknowledged that yet.
  void CheckUsable() {
    if (FLostTransaction)
      throw EDatabaseError(
          "The connection to the database server was lost during a transaction, and the "
          "transaction's changes with it; roll the transaction back, then try again");
    if (!IsConnected()) Reconnect();
  }

  void Reconnect() {
    // A transaction open on the old link ends with it, and that must not pass unnoticed.
    if (IsConnected() && TransactionStatus() != PQTRANS_IDLE) FLostTransaction = true;
    PQreset(FConn);
    ++FGeneration;
    FStaleStatements.clear();  // the server forgot them with the old link
    if (!IsConnected())
      throw EDatabaseError("Cannot connect to the database server: " + ErrorText(nullptr, FConn));
    Setup();
  }

  // Runs one libpq call that returns a result; a failure becomes an EDatabaseError.
  template <typename TCall>
  TPgResult Run(TCall&& Call) {
    const bool WasInTransaction = TransactionStatus() != PQTRANS_IDLE;
    TPgResult Result(Call(FConn), &PQclear);
    const ExecStatusType Status = Result ? PQresultStatus(Result.get()) : PGRES_FATAL_ERROR;
    if (Status != PGRES_COMMAND_OK && Status != PGRES_TUPLES_OK && Status != PGRES_EMPTY_QUERY)
      Fail(Result.get(), WasInTransaction);
    if (!FStaleStatements.empty() && TransactionStatus() == PQTRANS_IDLE) DeallocateStale();
    return Result;
  }

  TPgResult Exec(const char* Sql) {
    return Run([Sql](PGconn* Conn) { return PQexec(Conn, Sql); });
  }

  std::string NewStatementName() { return "zel_" + std::to_string(++FStatementCount); }

  // A statement is gone: the server may forget its plan. Inside a failed transaction
  // the server takes no command but ROLLBACK, so the name waits for the transaction's end.
  void ForgetStatement(const std::string& Name, std::uint64_t Generation) noexcept {
    if (Generation != FGeneration || !IsConnected()) return;
    try {
      if (TransactionStatus() == PQTRANS_INERROR)
        FStaleStatements.push_back(Name);
      else
        Deallocate(Name);
    } catch (...) {
      // Only memory can fail here; the plan then lives until the link closes.
    }
  }

 private:
  [[noreturn]] void Fail(const PGresult* Result, bool WasInTransaction) {
    std::string Message = ErrorText(Result, FConn);
    // 55P03: lock_not_available, as the lock timeout ends a wait.
    if (const char* State = Result ? PQresultErrorField(Result, PG_DIAG_SQLSTATE) : nullptr;
        State && std::string_view(State) == "55P03")
      throw EDatabaseLocked(Message);
    if (!IsConnected()) {
      FLostTransaction = FLostTransaction || WasInTransaction;
      Message = "Lost the connection to the database server: " + Message;
    }
    throw EDatabaseError(Message);
  }

  void Setup() {
    // Notices ("table does not exist, skipping") are not errors, and stderr is not ours.
    PQsetNoticeProcessor(
        FConn, [](void*, const char*) {}, nullptr);
    Exec(SessionSetup);
    Exec(LockTimeoutSetting().c_str());
  }

  // A row another session holds locked is waited for this long; 0 would wait without end,
  // so it is a millisecond at least.
  std::string LockTimeoutSetting() const {
    return "SET lock_timeout = " + std::to_string(FLockTimeout > 0 ? FLockTimeout : 1);
  }

  void Deallocate(const std::string& Name) {
    PQclear(PQexec(FConn, ("DEALLOCATE " + Name).c_str()));
  }

  void DeallocateStale() {
    std::vector<std::string> Names = std::move(FStaleStatements);
    FStaleStatements.clear();
    for (const std::string& Name : Names) Deallocate(Name);
  }

  PGconn* FConn;
  int FLockTimeout;
  std::uint64_t FGeneration = 0;
  std::uint64_t FStatementCount = 0;
  bool FLostTransaction = false;
  std::vector<std::string> FStaleStatements;
};

// Where a result column comes from and how its type is spelled, in one catalog query
// for all columns.
const char* const ColumnCatalogQuery =
    "SELECT format_type(u.type, NULLIF(u.mod, -1)), c.relname, a.attname, a.attnotnull, "
    "n.nspname "
    "FROM unnest($1::oid[], $2::int4[], $3::oid[], $4::int2[]) WITH ORDINALITY "
    "AS u(type, mod, rel, col, n) "
    "LEFT JOIN pg_class c ON c.oid = u.rel "
    "LEFT JOIN pg_namespace n ON n.oid = c.relnamespace "
    "LEFT JOIN pg_attribute a ON a.attrelid = u.rel AND a.attnum = u.col "
    "ORDER BY u.n";

std::string ArrayText(const std::vector<long long>& Items) {
  std::string Text = "{";
  for (std::size_t I = 0; I < Items.size(); ++I) Text += (I ? "," : "") + std::to_string(Items[I]);
  return Text + "}";
}

std::string FloatText(double Value) {
  if (std::isnan(Value)) return "NaN";
  if (std::isinf(Value)) return Value > 0 ? "Infinity" : "-Infinity";
  char Buffer[32];
  const auto End = std::to_chars(Buffer, Buffer + sizeof Buffer, Value).ptr;
  return std::string(Buffer, End);
}

template <typename T>
T ParseNumber(const char* Text, int Length) {
  T Value{};
  const auto [End, Error] = std::from_chars(Text, Text + Length, Value);
  if (Error != std::errc() || End != Text + Length)
    throw EDatabaseError("The server sent the number '" + std::string(Text, Length) +
                         "', which does not fit");
  return Value;
}

// The count of "INSERT 0 3", "UPDATE 2", "DELETE 1"; a query ("SELECT 5") writes nothing.
std::int64_t RowsWritten(PGresult* Result) {
  const char* Rows = PQcmdTuples(Result);
  if (!*Rows || std::string(PQcmdStatus(Result)).rfind("SELECT", 0) == 0) return 0;
  return std::atoll(Rows);
}

// bytea in hex output: \x followed by two hex digits a byte.
std::string DecodeBytea(const char* Text, int Length) {
  auto Nibble = [](char C) { return C <= '9' ? C - '0' : (C | 0x20) - 'a' + 10; };
  std::string Bytes;
  for (int I = 2; I + 1 < Length; I += 2)
    Bytes += static_cast<char>(Nibble(Text[I]) << 4 | Nibble(Text[I + 1]));
  return Bytes;
}

class TPgStatement final : public TDbStatement {
 public:
  // AsWritten: the markers are the server's own, known once it has described the statement.
  TPgStatement(std::shared_ptr<TPgSession> Session, TParamMarkers&& Markers, bool AsWritten)
      : TDbStatement(std::move(Markers.Names)),
        FSession(std::move(Session)),
        FSql(std::move(Markers.Sql)),
        FName(FSession->NewStatementName()) {
    PrepareOnServer();
    try {
      Describe();
    } catch (...) {
      FSession->ForgetStatement(FName, FGeneration);
      throw;
    }
    if (AsWritten) SetParamNames(NumberedParamNames(FServerParamCount));
    FParams.resize(static_cast<std::size_t>(ParamCount()));
    FBinary.resize(static_cast<std::size_t>(ParamCount()));
  }
  ~TPgStatement() override { FSession->ForgetStatement(FName, FGeneration); }

  using TDbStatement::Bind;
  void Bind(int Index, const TDbValue& Value) override {
    CheckParamIndex(Index);
    Reset();
    const auto I = static_cast<std::size_t>(Index);
    FBinary[I] = false;
    switch (Value.Kind()) {
      case dvNull: FParams[I].reset(); break;
      case dvInteger: FParams[I] = std::to_string(Value.AsInteger()); break;
      case dvFloat: FParams[I] = FloatText(Value.AsFloat()); break;
      case dvBoolean: FParams[I] = Value.AsBoolean() ? "true" : "false"; break;
      case dvText:
        if (Value.AsText().find('\0') != std::string::npos)
          throw EDatabaseError(
              "PostgreSQL text cannot hold a NUL character (parameter :" + ParamName(Index) + ")");
        FParams[I] = Value.AsText();
        break;
      case dvBlob:
        FParams[I] = Value.AsBlob();
        FBinary[I] = true;
        break;
    }
  }

  bool Step() override {
    if (FDone) return false;
    if (!FResult) Run();
    if (++FRow < PQntuples(FResult.get())) return true;
    FDone = true;
    return false;
  }

  void Reset() override {
    FResult.reset();
    FRow = -1;
    FDone = false;
    FRowsAffected = 0;
  }

  const std::vector<TDbColumn>& Columns() const override { return FColumns; }

  TDbValueView ColumnView(int Index) const override {
    CheckColumnIndex(Index);
    if (!FResult || FDone) throw EDatabaseError("The statement has no current row");
    const PGresult* R = FResult.get();
    TDbValueView View;
    if (PQgetisnull(R, FRow, Index)) return View;
    const char* Text = PQgetvalue(R, FRow, Index);
    const int Length = PQgetlength(R, FRow, Index);
    switch (FTypes[static_cast<std::size_t>(Index)]) {
      case BoolOid:
        View.Kind = dvBoolean;
        View.Integer = Text[0] == 't' ? 1 : 0;
        break;
      case Int2Oid:
      case Int4Oid:
      case Int8Oid:
      case OidOid:
        View.Kind = dvInteger;
        View.Integer = ParseNumber<std::int64_t>(Text, Length);
        break;
      case Float4Oid:
      case Float8Oid:
      case NumericOid:
        View.Kind = dvFloat;
        View.Float = ParseNumber<double>(Text, Length);
        break;
      case ByteaOid: {
        // The bytes are decoded from the text form, and kept until the column is read again.
        std::string& Bytes = FDecoded[static_cast<std::size_t>(Index)];
        Bytes = DecodeBytea(Text, Length);
        View.Kind = dvBlob;
        View.Bytes = Bytes;
        break;
      }
      default:
        View.Kind = dvText;
        View.Bytes = {Text, static_cast<std::size_t>(Length)};
        break;
    }
    return View;
  }

  std::int64_t RowsAffected() const override { return FRowsAffected; }

 private:
  void PrepareOnServer() {
    FSession->CheckUsable();
    // Parameter types are left to the server, which infers them from the SQL.
    FSession->Run(
        [this](PGconn* Conn) { return PQprepare(Conn, FName.c_str(), FSql.c_str(), 0, nullptr); });
    FGeneration = FSession->Generation();
  }

  void Describe() {
    const TPgResult Description =
        FSession->Run([this](PGconn* Conn) { return PQdescribePrepared(Conn, FName.c_str()); });
    const PGresult* D = Description.get();
    FServerParamCount = PQnparams(D);
    const int Count = PQnfields(D);
    if (Count == 0) return;
    std::vector<long long> Types, Mods, Tables, TableColumns;
    for (int I = 0; I < Count; ++I) {
      TDbColumn Column;
      Column.Name = PQfname(D, I);
      const Oid Type = PQftype(D, I);
      Column.DataType = KindOfType(Type);
      if ((Type == VarcharOid || Type == BpcharOid) && PQfmod(D, I) >= 4)
        Column.Size = PQfmod(D, I) - 4;
      FTypes.push_back(Type);
      FDecoded.emplace_back();
      FColumns.push_back(std::move(Column));
      Types.push_back(Type);
      Mods.push_back(PQfmod(D, I));
      Tables.push_back(PQftable(D, I));
      TableColumns.push_back(PQftablecol(D, I));
    }
    const std::string Arrays[] = {ArrayText(Types), ArrayText(Mods), ArrayText(Tables),
                                  ArrayText(TableColumns)};
    const char* Values[] = {Arrays[0].c_str(), Arrays[1].c_str(), Arrays[2].c_str(),
                            Arrays[3].c_str()};
    const TPgResult Catalog = FSession->Run([&Values](PGconn* Conn) {
      return PQexecParams(Conn, ColumnCatalogQuery, 4, nullptr, Values, nullptr, nullptr, 0);
    });
    for (int I = 0; I < Count && I < PQntuples(Catalog.get()); ++I) {
      TDbColumn& Column = FColumns[static_cast<std::size_t>(I)];
      Column.DeclaredType = PQgetvalue(Catalog.get(), I, 0);
      if (!PQgetisnull(Catalog.get(), I, 2)) {
        Column.SchemaName = PQgetvalue(Catalog.get(), I, 4);
        Column.TableName = PQgetvalue(Catalog.get(), I, 1);
        Column.OriginName = PQgetvalue(Catalog.get(), I, 2);
        Column.Required = PQgetvalue(Catalog.get(), I, 3)[0] == 't';
      }
    }
  }

  void Run() {
    FSession->CheckUsable();
    if (FGeneration != FSession->Generation()) PrepareOnServer();
    const auto Count = static_cast<std::size_t>(FServerParamCount);
    std::vector<const char*> Values(Count, nullptr);
    std::vector<int> Lengths(Count, 0), Formats(Count, 0);
    for (std::size_t I = 0; I < Count && I < FParams.size(); ++I) {
      if (FParams[I]) {
        Values[I] = FParams[I]->data();
        Lengths[I] = static_cast<int>(FParams[I]->size());
      }
      Formats[I] = FBinary[I] ? 1 : 0;
    }
    FResult = FSession->Run([&](PGconn* Conn) {
      return PQexecPrepared(Conn, FName.c_str(), FServerParamCount, Values.data(), Lengths.data(),
                            Formats.data(), 0);
    });
    FRow = -1;
    FRowsAffected = RowsWritten(FResult.get());
  }

  std::shared_ptr<TPgSession> FSession;
  std::string FSql;
  std::string FName;
  std::uint64_t FGeneration = 0;
  int FServerParamCount = 0;
  std::vector<std::optional<std::string>> FParams;  // text form; raw bytes where FBinary
  std::vector<bool> FBinary;
  std::vector<TDbColumn> FColumns;
  std::vector<Oid> FTypes;
  mutable std::vector<std::string> FDecoded;  // per column: the bytes of a bytea last read
  TPgResult FResult{nullptr, &PQclear};
  int FRow = -1;
  bool FDone = false;
  std::int64_t FRowsAffected = 0;
};

class TPgConnection final : public TDbConnection {
 public:
  explicit TPgConnection(const std::string& Address)
      : TDbConnection(Address), FSession(std::make_shared<TPgSession>(Address, LockTimeout())) {}

  std::unique_ptr<TDbStatement> Prepare(const std::string& Sql) override {
    return std::make_unique<TPgStatement>(FSession, TranslateParamMarkers(Sql, sdPostgres), false);
  }

  std::unique_ptr<TDbStatement> PrepareAsWritten(const std::string& Sql) override {
    return std::make_unique<TPgStatement>(FSession, TParamMarkers{Sql, {}}, true);
  }

  std::int64_t Execute(const std::string& Sql) override {
    CheckNoParamMarkers(Sql, sdPostgres);
    FSession->CheckUsable();
    return RowsWritten(FSession->Exec(Sql.c_str()).get());
  }

  void BeginTransaction() override {
    FSession->CheckUsable();
    if (FSession->TransactionStatus() != PQTRANS_IDLE)
      throw EDatabaseError("A transaction is already active");
    FSession->Exec("BEGIN");
  }

  void Commit() override {
    FSession->CheckUsable();
    switch (FSession->TransactionStatus()) {
      case PQTRANS_IDLE: throw EDatabaseError("No transaction is active");
      case PQTRANS_INERROR:
        // The server would answer COMMIT with a silent rollback.
        FSession->Exec("ROLLBACK");
        throw EDatabaseError("A statement of the transaction failed, so it was rolled back");
      default: FSession->Exec("COMMIT");
    }
  }

  void Rollback() override {
    if (FSession->LostTransaction()) {
      FSession->AcknowledgeLostTransaction();  // the server rolled it back when the link broke
      return;
    }
    if (!FSession->IsConnected() || FSession->TransactionStatus() == PQTRANS_IDLE) return;
    try {
      FSession->Exec("ROLLBACK");
    } catch (const EDatabaseError&) {
      if (FSession->IsConnected()) throw;
      FSession->AcknowledgeLostTransaction();  // the server ends it with the link
    }
  }

  bool InTransaction() const override {
    if (FSession->LostTransaction()) return true;
    const PGTransactionStatusType Status = FSession->TransactionStatus();
    return Status == PQTRANS_INTRANS || Status == PQTRANS_INERROR || Status == PQTRANS_ACTIVE;
  }

  std::vector<std::string> PrimaryKey(const std::string& Schema,
                                      const std::string& Table) override {
    auto Key = Prepare(
        "SELECT r.oid IS NOT NULL, a.attname "
        "FROM (SELECT to_regclass(:table::text) AS oid) r "
        "LEFT JOIN pg_index i ON i.indrelid = r.oid AND i.indisprimary "
        "LEFT JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = ANY(i.indkey) "
        "ORDER BY array_position(i.indkey::int2[], a.attnum)");
    Key->Bind(0, QuoteTableName(Schema, Table));
    std::vector<std::string> Names;
    while (Key->Step()) {
      if (!Key->Column(0).AsBoolean())
        throw EDatabaseError("There is no table named '" + Table + "'");
      if (const TDbValue Name = Key->Column(1); !Name.IsNull()) Names.push_back(Name.AsText());
    }
    return Names;
  }

  std::int64_t LastInsertId() override {
    auto Last = Prepare("SELECT lastval()");
    Last->Step();
    return Last->Column(0).AsInteger();
  }

  // PostgreSQL has no row id a dataset could keep: ctid moves with every update.
  std::string RowIdName(const std::string&, const std::string&) override { return {}; }

  void SetLockTimeout(int Milliseconds) override {
    StoreLockTimeout(Milliseconds);
    FSession->SetLockTimeout(LockTimeout());
  }

  bool IsConnected() const override { return FSession->IsConnected(); }
  void Reconnect() override { FSession->Reconnect(); }

 private:
  std::shared_ptr<TPgSession> FSession;
};

}  // namespace

std::unique_ptr<TDbConnection> OpenPostgresConnection(const std::string& Address) {
  return std::make_unique<TPgConnection>(Address);
}

}  // namespace vcl
