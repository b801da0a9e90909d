#include "vcl/drivers/SqliteDriver.h"

#include <sqlite3.h>

#include <algorithm>
#include <utility>

#include "vcl/drivers/ParamMarkers.h"

namespace vcl {

namespace {

// The open database handle, shared by the connection and its statements so that a
// statement never outlives the handle it was prepared on.
class TSqliteDatabase {
 public:
  TSqliteDatabase(const std::string& Path, int LockTimeout) {
    auto Check = [this, &Path](int Rc) {
      if (Rc == SQLITE_OK) return;
      const std::string Message = FDb ? sqlite3_errmsg(FDb) : sqlite3_errstr(Rc);
      sqlite3_close(FDb);
      throw EDatabaseError("Cannot open the SQLite database '" + Path + "': " + Message);
    };
    // A connection and its statements are used from one thread at a time (the user-interface
    // thread), so SQLite need not lock the handle on every call of its own.
    Check(sqlite3_open_v2(Path.c_str(), &FDb,
                          SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                          nullptr));
    // Another connection's writer is waited for, up to the lock timeout.
    sqlite3_busy_timeout(FDb, LockTimeout);
    // Foreign keys are enforced, as on every other engine.
    Check(sqlite3_exec(FDb, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr));
    // SQLite reads the file only when a statement needs it: read its header now, so that a
    // file that is not a database fails to open rather than at some later statement.
    Check(sqlite3_exec(FDb, "PRAGMA schema_version", nullptr, nullptr, nullptr));
  }
  ~TSqliteDatabase() { sqlite3_close(FDb); }
  TSqliteDatabase(const TSqliteDatabase&) = delete;
  TSqliteDatabase& operator=(const TSqliteDatabase&) = delete;

  sqlite3* Handle() const { return FDb; }
  // A file that could not be written when it was opened stays read-only for its handle,
  // even once its permissions allow writing: a write that met that asks for a new handle.
  bool MetReadOnly() const { return FMetReadOnly; }

  // The error of the latest call on the handle as an exception: EDatabaseLocked when
  // another connection held the lock for the whole timeout.
  [[noreturn]] void Fail() { Fail(sqlite3_errcode(FDb), sqlite3_errmsg(FDb)); }
  [[noreturn]] void Fail(int Code, const std::string& Message) {
    switch (Code & 0xFF) {
      case SQLITE_BUSY:
      case SQLITE_LOCKED: throw EDatabaseLocked(Message);
      case SQLITE_READONLY:
        // Only a file opened read-only; not a database the application made query-only.
        FMetReadOnly = FMetReadOnly || sqlite3_db_readonly(FDb, "main") == 1;
        break;
      default: break;
    }
    throw EDatabaseError(Message);
  }

 private:
  sqlite3* FDb = nullptr;
  bool FMetReadOnly = false;
};

// SQLite keeps the declared type as written; the kind follows the words in it, in the
// spirit of SQLite's own affinity rules, but telling 32 from 64 bits and dates from text.
TFieldType KindOfDeclaredType(const std::string& Declared) {
  const std::string T = UpperCase(Declared);
  auto Has = [&T](const char* Word) { return T.find(Word) != std::string::npos; };
  if (Has("BOOL")) return ftBoolean;
  if (Has("BIGINT") || Has("INT8")) return ftLargeint;
  if (Has("INT")) return ftInteger;
  if (Has("DATETIME") || Has("TIMESTAMP")) return ftDateTime;
  if (Has("DATE")) return ftDate;
  if (Has("CHAR") || Has("CLOB") || Has("TEXT")) return ftString;
  if (Has("BLOB") || Has("BYTEA")) return ftBlob;
  if (Has("REAL") || Has("FLOA") || Has("DOUB") || Has("NUMERIC") || Has("DECIMAL")) return ftFloat;
  return ftUnknown;
}

// The n of "VARCHAR(n)"; 0 when there is none.
int DeclaredLength(const std::string& Declared) {
  const std::size_t Open = Declared.find('(');
  if (Open == std::string::npos) return 0;
  int Length = 0;
  for (std::size_t I = Open + 1; I < Declared.size() && Declared[I] >= '0' && Declared[I] <= '9';
       ++I)
    Length = std::min(Length * 10 + (Declared[I] - '0'), 1 << 30);
  return Length;
}

// For a column without a declared type (an expression), the kind of its first value.
TFieldType KindOfValue(int SqliteType) {
  switch (SqliteType) {
    case SQLITE_INTEGER: return ftLargeint;
    case SQLITE_FLOAT: return ftFloat;
    case SQLITE_TEXT: return ftString;
    case SQLITE_BLOB: return ftBlob;
    default: return ftUnknown;
  }
}

class TSqliteStatement final : public TDbStatement {
 public:
  TSqliteStatement(std::shared_ptr<TSqliteDatabase> Database, sqlite3_stmt* Stmt,
                   std::vector<std::string> ParamNames)
      : TDbStatement(std::move(ParamNames)), FDatabase(std::move(Database)), FStmt(Stmt) {
    ReadColumns();
  }
  ~TSqliteStatement() override { sqlite3_finalize(FStmt); }

  using TDbStatement::Bind;
  void Bind(int Index, const TDbValue& Value) override {
    CheckParamIndex(Index);
    Reset();
    const int N = Index + 1;  // SQLite numbers parameters from 1
    int Rc = SQLITE_OK;
    switch (Value.Kind()) {
      case dvNull: Rc = sqlite3_bind_null(FStmt, N); break;
      case dvInteger: Rc = sqlite3_bind_int64(FStmt, N, Value.AsInteger()); break;
      case dvFloat: Rc = sqlite3_bind_double(FStmt, N, Value.AsFloat()); break;
      case dvBoolean: Rc = sqlite3_bind_int(FStmt, N, Value.AsBoolean() ? 1 : 0); break;
      case dvText:
        Rc = sqlite3_bind_text64(FStmt, N, Value.AsText().data(), Value.AsText().size(),
                                 SQLITE_TRANSIENT, SQLITE_UTF8);
        break;
      case dvBlob:
        Rc = sqlite3_bind_blob64(FStmt, N, Value.AsBlob().data(), Value.AsBlob().size(),
                                 SQLITE_TRANSIENT);
        break;
    }
    if (Rc != SQLITE_OK) FDatabase->Fail();
  }

  bool Step() override {
    if (FDone) return false;
    sqlite3* Db = FDatabase->Handle();
    if (!FStarted) FChangesBefore = sqlite3_total_changes64(Db);
    FStarted = true;
    const int Rc = sqlite3_step(FStmt);
    FHasRow = Rc == SQLITE_ROW;
    if (FHasRow) {
      if (!FKindsRefined) RefineKinds();
      return true;
    }
    if (Rc == SQLITE_DONE) {
      FDone = true;
      // sqlite3_changes64 still holds the count of an earlier statement after DDL.
      FRowsAffected = sqlite3_total_changes64(Db) == FChangesBefore ? 0 : sqlite3_changes64(Db);
      return false;
    }
    const std::string Message = sqlite3_errmsg(Db);
    Reset();  // so that the statement can be tried again
    FDatabase->Fail(Rc, Message);
  }

  void Reset() override {
    if (FStarted) sqlite3_reset(FStmt);
    FStarted = FHasRow = FDone = false;
    FRowsAffected = 0;
  }

  const std::vector<TDbColumn>& Columns() const override { return FColumns; }

  // One call for the value's storage class, then the one read that matches it.
  TDbValueView ColumnView(int Index) const override {
    if (static_cast<std::size_t>(Index) >= FColumns.size()) CheckColumnIndex(Index);
    if (!FHasRow) throw EDatabaseError("The statement has no current row");
    TDbValueView View;
    switch (sqlite3_column_type(FStmt, Index)) {
      case SQLITE_INTEGER: {
        const sqlite3_int64 V = sqlite3_column_int64(FStmt, Index);
        // SQLite has no boolean storage, and keeps whole numbers of a NUMERIC column as
        // integers; the declared kind brings both back.
        switch (FColumns[static_cast<std::size_t>(Index)].DataType) {
          case ftBoolean:
            View.Kind = dvBoolean;
            View.Integer = V != 0 ? 1 : 0;
            break;
          case ftFloat:
            View.Kind = dvFloat;
            View.Float = static_cast<double>(V);
            break;
          default:
            View.Kind = dvInteger;
            View.Integer = V;
            break;
        }
        break;
      }
      case SQLITE_FLOAT:
        View.Kind = dvFloat;
        View.Float = sqlite3_column_double(FStmt, Index);
        break;
      case SQLITE_TEXT: {
        const auto* Text = reinterpret_cast<const char*>(sqlite3_column_text(FStmt, Index));
        View.Kind = dvText;
        View.Bytes = {Text, static_cast<std::size_t>(sqlite3_column_bytes(FStmt, Index))};
        break;
      }
      case SQLITE_BLOB: {
        const auto* Bytes = static_cast<const char*>(sqlite3_column_blob(FStmt, Index));
        const auto Size = static_cast<std::size_t>(sqlite3_column_bytes(FStmt, Index));
        View.Kind = dvBlob;
        if (Bytes) View.Bytes = {Bytes, Size};
        break;
      }
      default: break;
    }
    return View;
  }

  std::int64_t RowsAffected() const override { return FRowsAffected; }

 private:
  void ReadColumns() {
    sqlite3* Db = FDatabase->Handle();
    const int Count = sqlite3_column_count(FStmt);
    for (int I = 0; I < Count; ++I) {
      TDbColumn Column;
      Column.Name = sqlite3_column_name(FStmt, I);
      if (const char* Declared = sqlite3_column_decltype(FStmt, I)) Column.DeclaredType = Declared;
      Column.DataType = KindOfDeclaredType(Column.DeclaredType);
      if (Column.DataType == ftString) Column.Size = DeclaredLength(Column.DeclaredType);
      const char* Schema = sqlite3_column_database_name(FStmt, I);
      const char* Table = sqlite3_column_table_name(FStmt, I);
      const char* Origin = sqlite3_column_origin_name(FStmt, I);
      if (Schema && Table && Origin) {
        Column.SchemaName = Schema;
        Column.TableName = Table;
        Column.OriginName = Origin;
        int NotNull = 0;
        if (sqlite3_table_column_metadata(Db, Schema, Table, Origin, nullptr, nullptr, &NotNull,
                                          nullptr, nullptr) == SQLITE_OK)
          Column.Required = NotNull != 0;
      }
      FColumns.push_back(std::move(Column));
    }
  }

  void RefineKinds() {
    for (std::size_t I = 0; I < FColumns.size(); ++I)
      if (FColumns[I].DeclaredType.empty())
        FColumns[I].DataType = KindOfValue(sqlite3_column_type(FStmt, static_cast<int>(I)));
    FKindsRefined = true;
  }

  std::shared_ptr<TSqliteDatabase> FDatabase;
  sqlite3_stmt* FStmt;
  std::vector<TDbColumn> FColumns;
  bool FKindsRefined = false;
  bool FStarted = false;
  bool FHasRow = false;
  bool FDone = false;
  sqlite3_int64 FChangesBefore = 0;
  std::int64_t FRowsAffected = 0;
};

class TSqliteConnection final : public TDbConnection {
 public:
  TSqliteConnection(const std::string& Address, const std::string& Path)
      : TDbConnection(Address),
        FPath(Path),
        FDatabase(std::make_shared<TSqliteDatabase>(Path, LockTimeout())) {}

  std::unique_ptr<TDbStatement> Prepare(const std::string& Sql) override {
    TParamMarkers Markers = TranslateParamMarkers(Sql, sdSqlite);
    return PrepareText(Markers.Sql, &Markers.Names);
  }

  std::unique_ptr<TDbStatement> PrepareAsWritten(const std::string& Sql) override {
    return PrepareText(Sql, nullptr);
  }

  // Names: the parameters' names, or nullptr for the engine's own markers.
  std::unique_ptr<TDbStatement> PrepareText(const std::string& Sql,
                                            std::vector<std::string>* Names) {
    const char* End = Sql.c_str() + Sql.size();
    const char* Tail = nullptr;
    ReopenIfStale();
    sqlite3_stmt* Stmt = PrepareOne(Sql.c_str(), End, Tail);
    if (!Stmt) throw EDatabaseError("The SQL text holds no statement");
    auto Statement = std::make_unique<TSqliteStatement>(
        FDatabase, Stmt,
        Names ? std::move(*Names)
              : TDbStatement::NumberedParamNames(sqlite3_bind_parameter_count(Stmt)));
    // A second statement would be silently ignored; whitespace and comments are fine.
    const char* Rest = nullptr;
    if (sqlite3_stmt* Extra = PrepareOne(Tail, End, Rest)) {
      sqlite3_finalize(Extra);
      throw EDatabaseError("The SQL text holds more than one statement; prepare them one by one");
    }
    return Statement;
  }

  std::int64_t Execute(const std::string& Sql) override {
    CheckNoParamMarkers(Sql, sdSqlite);
    ReopenIfStale();
    const char* Tail = Sql.c_str();
    const char* End = Tail + Sql.size();
    std::int64_t Rows = 0;
    while (Tail < End) {
      sqlite3_stmt* Stmt = PrepareOne(Tail, End, Tail);
      if (!Stmt) break;  // only whitespace or comments were left
      TSqliteStatement Statement(FDatabase, Stmt, {});
      while (Statement.Step()) {
      }
      Rows = Statement.RowsAffected();
    }
    return Rows;
  }

  void BeginTransaction() override {
    if (InTransaction()) throw EDatabaseError("A transaction is already active");
    Execute("BEGIN");
  }
  void Commit() override {
    if (!InTransaction()) throw EDatabaseError("No transaction is active");
    Execute("COMMIT");
  }
  void Rollback() override {
    if (InTransaction()) Execute("ROLLBACK");
  }
  bool InTransaction() const override { return sqlite3_get_autocommit(FDatabase->Handle()) == 0; }

  std::vector<std::string> PrimaryKey(const std::string& Schema,
                                      const std::string& Table) override {
    auto Info = TableInfo("SELECT name, pk FROM pragma_table_info", Schema, Table);
    std::vector<std::pair<std::int64_t, std::string>> Key;
    bool Found = false;
    while (Info->Step()) {
      Found = true;  // every table has a column
      if (const std::int64_t Position = Info->Column(1).AsInteger(); Position > 0)
        Key.emplace_back(Position, Info->Column(0).AsText());
    }
    if (!Found) throw EDatabaseError("There is no table named '" + Table + "'");
    std::sort(Key.begin(), Key.end());
    std::vector<std::string> Names;
    for (auto& Part : Key) Names.push_back(std::move(Part.second));
    return Names;
  }

  std::string RowIdName(const std::string& Schema, const std::string& Table) override {
    // A bare name reaches temp before main before the attached databases.
    auto List = Prepare(
        "SELECT wr FROM pragma_table_list(:table) WHERE schema = :schema OR :schema = '' "
        "ORDER BY schema <> 'temp', schema <> 'main' LIMIT 1");
    List->Bind(0, Table);
    List->Bind(1, Schema);
    if (!List->Step() || List->Column(0).AsInteger() != 0) return {};  // WITHOUT ROWID or a view
    std::vector<std::string> Taken;
    auto Columns = TableInfo("SELECT name FROM pragma_table_xinfo", Schema, Table);
    while (Columns->Step()) Taken.push_back(Columns->Column(0).AsText());
    for (const char* Name : {"rowid", "_rowid_", "oid"})
      if (std::none_of(Taken.begin(), Taken.end(),
                       [Name](const std::string& Column) { return SameText(Column, Name); }))
        return Name;
    return {};
  }

  std::int64_t LastInsertId() override { return sqlite3_last_insert_rowid(FDatabase->Handle()); }

  void SetLockTimeout(int Milliseconds) override {
    StoreLockTimeout(Milliseconds);
    sqlite3_busy_timeout(FDatabase->Handle(), LockTimeout());
  }

  // An embedded database has no link to lose.
  bool IsConnected() const override { return true; }
  void Reconnect() override {}

 private:
  // A table-valued pragma over one table; with a schema, of that database only.
  std::unique_ptr<TDbStatement> TableInfo(const std::string& Select, const std::string& Schema,
                                          const std::string& Table) {
    auto Info = Prepare(Select + (Schema.empty() ? "(:table)" : "(:table, :schema)"));
    Info->Bind(0, Table);
    if (!Schema.empty()) Info->Bind(1, Schema);
    return Info;
  }

  // After a write met a file opened read-only, the next use outside a transaction opens the
  // file again, so that permissions fixed since take effect. The statements kept for the old
  // handle go with it.
  void ReopenIfStale() {
    if (!FDatabase->MetReadOnly() || InTransaction()) return;
    FDatabase = std::make_shared<TSqliteDatabase>(FPath, LockTimeout());
    ForgetStatements();
  }

  // Prepares the first statement of [Text, End); null when it holds only whitespace
  // and comments.
  sqlite3_stmt* PrepareOne(const char* Text, const char* End, const char*& Tail) {
    sqlite3_stmt* Stmt = nullptr;
    if (sqlite3_prepare_v2(FDatabase->Handle(), Text, static_cast<int>(End - Text), &Stmt, &Tail) !=
        SQLITE_OK)
      FDatabase->Fail();
    return Stmt;
  }

  std::string FPath;
  std::shared_ptr<TSqliteDatabase> FDatabase;
};

}  // namespace

std::unique_ptr<TDbConnection> OpenSqliteConnection(const std::string& Address,
                                                    const std::string& Path) {
  if (Path.empty()) throw EDatabaseError("The address '" + Address + "' names no database file");
  return std::make_unique<TSqliteConnection>(Address, Path);
}

}  // namespace vcl
