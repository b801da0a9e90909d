// TQuery: a dataset of the rows an SQL text selects, on a connection named by its address.
// A live query (RequestLive on a SELECT of one table whose key it can find) writes each post
// as one INSERT or UPDATE and each delete as one DELETE, all with bound values.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "vcl/Classes.h"
#include "vcl/TypInfo.h"
#include "vcl/data/DB.h"

namespace vcl {

// How a live query finds the row it writes: by the table's key and the values the record
// was read with (all of them, or those the post changes), or by the key alone. A row that
// another user changed or deleted since is then not found, and the write fails with
// "Record changed by another user" instead of overwriting it (except under upWhereKeyOnly).
enum TUpdateMode : std::uint8_t { upWhereAll, upWhereChanged, upWhereKeyOnly };
VCL_ENUM(TUpdateMode, upWhereAll, upWhereChanged, upWhereKeyOnly)

struct TLiveTable;
class TMasterDataLink;

// What the class library's query tells a server-side query's handler while it runs; kept for
// forms that set it, never called here.
using TOnServerYieldEvent = TEvent<TDataSet*, bool&>;
struct TWriteStatement;
class TDatabase;

class TQuery : public TDataSet {
  VCL_CLASS(TQuery, TDataSet)

 public:
  explicit TQuery(TComponent* AOwner);
  ~TQuery() override;

  // The SQL text; changing it closes and unprepares the query and, under ParamCheck, makes
  // Params anew from its :name markers (a parameter whose name stays keeps its value).
  TStrings* SQL() const { return FSQL.get(); }
  void SetSQL(TStrings* Value);
  TParams& Params() { return *FParams; }
  const TParams& Params() const { return *FParams; }
  void SetParams(TParams* Value);  // copies Value's parameters
  TParam& ParamByName(const std::string& Name) { return FParams->ParamByName(Name); }
  int ParamCount() const { return FParams->Count(); }
  // Whether the SQL's :name markers are its parameters (the default). Off, the SQL goes to
  // the engine exactly as written, for SQL whose ':' are its own; Params stays as the
  // application makes it, bound in order to the engine's own markers (SQLite's ? and ?N,
  // PostgreSQL's $N). Changing it unprepares the query; turning it on reads the markers.
  bool ParamCheck() const { return FParamCheck; }
  void SetParamCheck(bool Value);

  // The master of a detail query: a parameter that has no value of its own takes the value
  // of the master dataset's field of the same name (case ignored), and the query opens
  // again whenever the master's current record changes as a whole (a scroll, a post, a
  // cancel, an insert), once each time; it closes with the master and opens again with it.
  // A source that leads back to this query, directly or through other details, is refused
  // with EDatabaseError.
  TDataSource* DataSource() const;
  void SetDataSource(TDataSource* Value);

  // Prepares the statement once, to be run again by every Open and ExecSQL until Unprepare,
  // a change of the SQL, ParamCheck, RequestLive or the database. EDatabaseError when the
  // engine refuses the SQL.
  void Prepare();
  void Unprepare();
  bool Prepared() const { return FPrepared != nullptr; }
  void SetPrepared(bool Value) { Value ? Prepare() : Unprepare(); }

  // The connection address: sqlite:PATH, sqlite::memory: or postgresql://…. Queries of the
  // same address in one process share one connection (and so one in-memory database), held
  // from their first use until the address changes or the query is destroyed. Changing it
  // closes the query.
  // An empty DatabaseName or 'default' stands for DefaultDatabaseName(). The DatabaseName of a
  // TDatabase is its alias instead: the query uses that database's connection.
  const std::string& DatabaseName() const { return FDatabaseName; }
  void SetDatabaseName(const std::string& Value);
  // The address the query connects to: its database's, DatabaseName, or the default.
  std::string DatabaseAddress() const;
  // The TDatabase of DatabaseName, or nullptr.
  TDatabase* Database() const;
  // Ask for an editable result; a result that cannot be live (several tables, no key) is
  // read-only, and Edit, Insert and Delete refuse with EDatabaseError.
  bool RequestLive() const { return FRequestLive; }
  void SetRequestLive(bool Value);
  TUpdateMode UpdateMode() const { return FUpdateMode; }
  void SetUpdateMode(TUpdateMode Value) { FUpdateMode = Value; }

  // A post always gives the record what the engine made of it (generated keys, defaults,
  // changes of triggers), read back with the write itself; AutoRefresh is kept for forms of
  // the class library, as are Constrained, ObjectView and SessionName (one session per
  // process), none of which changes anything on our engines.
  bool AutoRefresh() const { return FAutoRefresh; }
  void SetAutoRefresh(bool Value) { FAutoRefresh = Value; }
  bool Constrained() const { return FConstrained; }
  void SetConstrained(bool Value) { FConstrained = Value; }
  bool ObjectView() const { return FObjectView; }
  void SetObjectView(bool Value) { FObjectView = Value; }
  const std::string& SessionName() const { return FSessionName; }
  void SetSessionName(const std::string& Value) { FSessionName = Value; }

  // Runs a statement that returns no records (INSERT, UPDATE, DDL…) with the parameters
  // (the prepared one, when prepared).
  void ExecSQL();
  // Rows the latest ExecSQL inserted, updated or deleted.
  std::int64_t RowsAffected() const { return FRowsAffected; }

  // The query is open and its result live, or its cached updates go through an UpdateObject.
  bool CanModify() const override;
  // The shared connection of DatabaseName, opened on first use; EDatabaseError without one.
  TDbConnection& Connection();

 protected:
  void InternalOpen() override;
  void InternalClose() override;
  void InternalRefresh() override;
  bool InternalFetchNext(Variant* Row) override;
  void InternalInsertRecord(std::vector<Variant>& Values) override;
  void InternalUpdateRecord(const Variant* OldValues, std::vector<Variant>& Values) override;
  void InternalDeleteRecord(const Variant* Values) override;
  bool StartApplyUpdates() override;
  void EndApplyUpdates(bool Written) override;
  void StartApplyRecord() override;
  void EndApplyRecord(bool Written) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // The parameters stream as ParamData, after the published properties.
  void DefineProperties(TFiler& Filer) override;

 private:
  friend class TDatabase;
  friend class TMasterDataLink;
  // Its database closes: the query closes and lets go of the connection.
  void LeaveDatabase();
  // Its database rolled back: what the query shows is read again.
  void DatabaseRolledBack();
  void SQLChanged();
  void ReadParamNames();  // Params anew from the SQL's markers, under ParamCheck
  // The statement of Sql: its markers taken out under ParamCheck, as written otherwise.
  std::unique_ptr<TDbStatement> PrepareText(const std::string& Sql);
  std::unique_ptr<TDbStatement> PrepareSelect(std::unique_ptr<TLiveTable>& Live);
  void BindParams(TDbStatement& Statement) const;
  // What the statement's parameter Index takes: its own value, else the master's field.
  TDbValue ParamValue(const TDbStatement& Statement, int Index) const;
  // The master: its current record changed as a whole, it opened, it closed.
  void MasterChanged();
  void MasterOpened();
  void MasterClosed();
  void CheckMasterChain(const TDataSource* Source) const;  // refuses a source leading here
  // Reads every row; while opening, the field defs too (Live: what makes a column writable).
  void ReadRecords(TDbStatement& Statement, const TLiveTable* Live);
  void UseLiveTable(std::unique_ptr<TLiveTable> Live);
  void CheckLive() const;  // a write of the dataset's own needs a live result
  // Runs a write that must touch exactly this record's row, Isolated in a transaction (or a
  // savepoint of the application's) that is undone when it touched another number of rows;
  // what the row holds afterwards goes into Values.
  void WriteOneRow(const TWriteStatement& Write, std::vector<Variant>& Values, bool Isolated);
  // Runs the SELECT with the parameters and reads what it gives (see ReadRecords).
  void ReadResult();
  bool IsSqlite() const;

  std::unique_ptr<TStringList> FSQL;
  std::unique_ptr<TParams> FParams;
  bool FParamCheck = true;
  std::unique_ptr<TMasterDataLink> FMasterLink;
  bool FClosedByMaster = false;  // opens again when the master does
  bool FChangingMaster = false;  // SetDataSource at work
  std::string FDatabaseName;
  bool FRequestLive = false;
  TUpdateMode FUpdateMode = upWhereAll;
  bool FAutoRefresh = false;
  bool FConstrained = false;
  bool FObjectView = false;
  std::string FSessionName;
  TOnServerYieldEvent FOnServerYield;  // kept for forms that set it, never called
  std::int64_t FRowsAffected = 0;
  std::shared_ptr<TDbConnection> FConnection;
  TDatabase* FDatabase = nullptr;  // whose connection FConnection is
  bool FApplyNested = false;       // ApplyUpdates runs inside the application's transaction
  // While prepared: the statement, and what makes its result live (copied at each open).
  std::unique_ptr<TDbStatement> FPrepared;
  std::unique_ptr<TLiveTable> FPreparedLive;
  TDbStatement* FCursor = nullptr;           // forward only: the rows still to read
  std::unique_ptr<TDbStatement> FOwnCursor;  // FCursor when it is not the prepared one
  std::unique_ptr<TLiveTable> FLive;         // while open on a live result
};

// The database of queries whose DatabaseName is empty or 'default' (an application's or
// the form runner's --db); empty until set. Set it before such a query first connects.
const std::string& DefaultDatabaseName();
void SetDefaultDatabaseName(const std::string& Address);

}  // namespace vcl
