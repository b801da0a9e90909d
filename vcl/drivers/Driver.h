// The data drivers' one interface: a connection opened from an address, statements with
// :name parameters, rows of typed values, column metadata, keys and transactions. The
// datasets above are written against this file only; no engine header leaks past it.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "vcl/SysUtils.h"

namespace vcl {

// Any failure of a database operation; the message is the engine's own.
VCL_EXCEPTION_CLASS(EDatabaseError, Exception);
// A row or table that another session holds locked stayed locked for the whole lock timeout
// (TDbConnection::SetLockTimeout); nothing was written.
VCL_EXCEPTION_CLASS(EDatabaseLocked, EDatabaseError);

// The kind of a column, from its declared type. A value's own kind (TDbValueKind) says how
// it travels; this one says which field class shows it.
enum TFieldType : std::uint8_t {
  ftUnknown,
  ftString,
  ftInteger,   // up to 32 bits declared (INTEGER, INT, SMALLINT, int4)
  ftLargeint,  // 64 bits declared (BIGINT, int8)
  ftFloat,     // REAL, DOUBLE, FLOAT, NUMERIC, DECIMAL
  ftBoolean,
  ftDate,      // value: ISO text 'YYYY-MM-DD'
  ftDateTime,  // value: ISO text 'YYYY-MM-DD HH:MM:SS[.fff]'
  ftBlob,
};

enum TDbValueKind : std::uint8_t { dvNull, dvInteger, dvFloat, dvText, dvBoolean, dvBlob };

// A column value read in place: its text or bytes stay valid until the statement steps on,
// is reset or rebound, or the same column is read again.
struct TDbValueView {
  TDbValueKind Kind = dvNull;
  std::int64_t Integer = 0;  // dvInteger; dvBoolean as 0 or 1
  double Float = 0;          // dvFloat
  std::string_view Bytes;    // dvText, dvBlob
};

// One parameter or column value. Text is UTF-8; dates and times are ISO text, their kind
// is in the column's metadata. The As readers do not convert: reading a value as another
// kind is an EDatabaseError.
class TDbValue {
 public:
  TDbValue() = default;  // null
  TDbValue(std::nullptr_t) {}
  template <std::integral T>
  requires(!std::same_as<T, bool> && !std::same_as<T, char>) TDbValue(T Value)
      : FValue(static_cast<std::int64_t>(Value)) {}
  TDbValue(double Value) : FValue(Value) {}
  TDbValue(long double Value) : FValue(static_cast<double>(Value)) {}
  TDbValue(bool Value) : FValue(Value) {}
  TDbValue(std::string Value) : FValue(std::move(Value)) {}
  TDbValue(const char* Value) : FValue(std::string(Value)) {}
  static TDbValue Blob(std::string Bytes);
  explicit TDbValue(const TDbValueView& View);

  TDbValueKind Kind() const { return static_cast<TDbValueKind>(FValue.index()); }
  bool IsNull() const { return Kind() == dvNull; }
  std::int64_t AsInteger() const;
  double AsFloat() const;
  const std::string& AsText() const;
  bool AsBoolean() const;
  const std::string& AsBlob() const;

  friend bool operator==(const TDbValue&, const TDbValue&) = default;

 private:
  struct TBlob {
    std::string Bytes;
    friend bool operator==(const TBlob&, const TBlob&) = default;
  };
  std::variant<std::monostate, std::int64_t, double, std::string, bool, TBlob> FValue;
};

// What the engine says about one result column.
struct TDbColumn {
  std::string Name;  // as the result names it (the alias when there is one)
  TFieldType DataType = ftUnknown;
  std::string DeclaredType;  // the engine's spelling: "VARCHAR(20)", "character varying(20)"
  int Size = 0;              // declared length of a string column; 0 when not declared
  std::string SchemaName;    // where that table lives: its PostgreSQL schema, or its SQLite
                             // database (main, temp or an attached one)
  std::string TableName;     // the table the column is read from, as the engine stores
                             // its name; empty for an expression
  std::string OriginName;    // the column's name in that table
  bool Required = false;     // declared NOT NULL; known only when TableName is set
};

// A prepared statement. Parameters are the distinct :name markers of its text, in the
// order they first appear (a name used twice is one parameter); names match without
// regard to ASCII case. An unbound parameter is null. A statement belongs to one
// connection and is used from one thread at a time.
class TDbStatement {
 public:
  virtual ~TDbStatement() = default;
  TDbStatement(const TDbStatement&) = delete;
  TDbStatement& operator=(const TDbStatement&) = delete;

  int ParamCount() const { return static_cast<int>(FParamNames.size()); }
  // The names of an as-written statement's Count parameters: "1", "2", …
  static std::vector<std::string> NumberedParamNames(int Count);
  const std::string& ParamName(int Index) const;
  int ParamIndex(const std::string& Name) const;  // -1 when there is no such parameter
  // Binding rewinds a statement that has run, so that the next Step runs it again.
  virtual void Bind(int Index, const TDbValue& Value) = 0;    // Index counts from 0
  void Bind(const std::string& Name, const TDbValue& Value);  // with or without the ':'

  // Runs the statement on the first call; true while there is a current row. Once it
  // has returned false it keeps doing so until Reset or Bind.
  virtual bool Step() = 0;
  virtual void Reset() = 0;  // rewinds; the bindings stay

  // Known from Prepare on. An SQLite column without a declared type (an expression, or a
  // column declared without one) takes its kind from the first row's value once read.
  virtual const std::vector<TDbColumn>& Columns() const = 0;
  int ColumnCount() const { return static_cast<int>(Columns().size()); }
  // Of the current row, in place (one typed read), or as a value of its own.
  virtual TDbValueView ColumnView(int Index) const = 0;
  TDbValue Column(int Index) const { return TDbValue(ColumnView(Index)); }
  // Rows inserted, updated or deleted, once Step has returned false; 0 for a query.
  virtual std::int64_t RowsAffected() const = 0;

 protected:
  explicit TDbStatement(std::vector<std::string> ParamNames) : FParamNames(std::move(ParamNames)) {}
  void SetParamNames(std::vector<std::string> Names) { FParamNames = std::move(Names); }
  void CheckParamIndex(int Index) const;
  void CheckColumnIndex(int Index) const;

 private:
  std::vector<std::string> FParamNames;
};

// An open database. Values always travel as bound parameters; identifiers written into
// SQL text go through QuoteIdentifier. A connection and its statements are used from one
// thread at a time: the engine's handle takes no locks of its own.
class TDbConnection {
 public:
  virtual ~TDbConnection() = default;
  TDbConnection(const TDbConnection&) = delete;
  TDbConnection& operator=(const TDbConnection&) = delete;

  const std::string& Address() const { return FAddress; }

  // One statement, with :name markers for its values. PostgreSQL infers each parameter's
  // type from where it stands; where it cannot (SELECT :a + :b), cast it: CAST(:a AS INT).
  virtual std::unique_ptr<TDbStatement> Prepare(const std::string& Sql) = 0;
  // One statement sent exactly as written, for SQL whose ':' are its own: no :name marker is
  // taken out of it. Its parameters are the engine's own markers (SQLite's ?, ?N and :name,
  // PostgreSQL's $N), bound by position and named "1", "2", … in their engine's order.
  virtual std::unique_ptr<TDbStatement> PrepareAsWritten(const std::string& Sql) = 0;
  // A statement of Sql kept by the connection for its later calls with the same text: the
  // first call prepares it, later ones rewind it (its bindings stay). It lives until the
  // connection goes or forgets its statements (a reopened file, a failed run: see
  // ForgetStatement); a caller uses it for one run at a time and keeps no reference past it.
  TDbStatement& CachedStatement(const std::string& Sql);
  // Drops the kept statement of Sql, as after it failed: the next call prepares it afresh.
  void ForgetStatement(const std::string& Sql) { FStatements.erase(Sql); }
  // Runs SQL text without parameters (a :name marker is an EDatabaseError), possibly
  // several statements separated by ';'; returns the rows the last one inserted, updated
  // or deleted.
  virtual std::int64_t Execute(const std::string& Sql) = 0;

  virtual void BeginTransaction() = 0;  // EDatabaseError when one is active already
  virtual void Commit() = 0;            // EDatabaseError when none is active
  virtual void Rollback() = 0;          // nothing to do when none is active
  virtual bool InTransaction() const = 0;
  // After a failed statement inside a transaction, roll back: PostgreSQL refuses further
  // work in it (Commit rolls back and raises), where SQLite would commit the rest.

  // The primary key's columns in key order; empty when the table has none. Schema and Table
  // are the names as the engine stores them (the SchemaName and TableName of a column); an
  // empty Schema is the one the bare name reaches. EDatabaseError when there is no such table.
  virtual std::vector<std::string> PrimaryKey(const std::string& Schema,
                                              const std::string& Table) = 0;
  // The name under which the table's own row id can be selected and compared (SQLite: rowid,
  // _rowid_ or oid, the first that no column of the table takes); empty when the table has
  // no row id (PostgreSQL, SQLite WITHOUT ROWID) or its columns take all three names.
  virtual std::string RowIdName(const std::string& Schema, const std::string& Table) = 0;
  // The key the latest INSERT on this connection generated: SQLite's rowid, PostgreSQL's
  // most recent sequence value (serial and identity columns). INSERT ... RETURNING works
  // on both engines and names the column, so prefer it where the SQL is ours.
  virtual std::int64_t LastInsertId() = 0;

  // "name" with embedded quotes doubled; the name is then taken exactly as written.
  std::string QuoteIdentifier(const std::string& Name) const;
  // "schema"."table", each quoted; the table alone when Schema is empty.
  std::string QuoteTableName(const std::string& Schema, const std::string& Table) const;

  // How long a statement waits for a row or table another session holds locked before it
  // fails with EDatabaseLocked; 5000 ms unless set. Holds for the connection's later links.
  int LockTimeout() const { return FLockTimeout; }
  virtual void SetLockTimeout(int Milliseconds) = 0;

  // PostgreSQL: whether the link to the server was up at the latest operation. A lost
  // link is reported by the operation that met it; the next operation reconnects by
  // itself, except after a transaction was lost with the link: then every operation is
  // an EDatabaseError until Rollback acknowledges the loss. Reconnect forces a new link.
  virtual bool IsConnected() const = 0;
  virtual void Reconnect() = 0;

 protected:
  explicit TDbConnection(std::string Address) : FAddress(std::move(Address)) {}
  void StoreLockTimeout(int Milliseconds) { FLockTimeout = Milliseconds < 0 ? 0 : Milliseconds; }
  void ForgetStatements() { FStatements.clear(); }

 private:
  std::string FAddress;
  int FLockTimeout = 5000;
  std::unordered_map<std::string, std::unique_ptr<TDbStatement>> FStatements;
};

// "sqlite:PATH" (created when missing), "sqlite::memory:" (a new private database), or a
// PostgreSQL URI "postgresql://[user[:password]@]host[:port]/dbname[?param=value...]"
// ("postgres://" likewise). EDatabaseError for another scheme or a failed connection.
std::unique_ptr<TDbConnection> OpenConnection(const std::string& Address);

}  // namespace vcl
