#include "vcl/data/DBTables.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "vcl/Scope.h"
#include "vcl/Streaming.h"
#include "vcl/TypInfo.h"
#include "vcl/data/Database.h"
#include "vcl/data/LiveUpdate.h"
#include "vcl/data/MasterDetail.h"
#include "vcl/drivers/ParamMarkers.h"

namespace vcl {

// The order the class library's forms store a query in: the dataset's properties and
// events, the database's, then the query's own.
VCL_REGISTER_CLASS(TQuery, [](auto& C) {
  C.IgnoresInsertions();  // its Notification reacts to removals only
  C.PublishInherited();
  C.Publish("Active");
  C.Publish("AutoCalcFields");
  C.Publish("CachedUpdates");
  C.Publish("Filter");
  C.Publish("Filtered");
  C.Publish("FilterOptions");
  C.Publish("BeforeOpen");
  C.Publish("AfterOpen");
  C.Publish("BeforeClose");
  C.Publish("AfterClose");
  C.Publish("BeforeInsert");
  C.Publish("AfterInsert");
  C.Publish("BeforeEdit");
  C.Publish("AfterEdit");
  C.Publish("BeforePost");
  C.Publish("AfterPost");
  C.Publish("BeforeCancel");
  C.Publish("AfterCancel");
  C.Publish("BeforeDelete");
  C.Publish("AfterDelete");
  C.Publish("BeforeScroll");
  C.Publish("AfterScroll");
  C.Publish("BeforeRefresh");
  C.Publish("AfterRefresh");
  C.Publish("OnCalcFields");
  C.Publish("OnDeleteError");
  C.Publish("OnEditError");
  C.Publish("OnFilterRecord");
  C.Publish("OnNewRecord");
  C.Publish("OnPostError");
  C.Property("OnServerYield", &TQuery::FOnServerYield, &TQuery::FOnServerYield);
  C.Publish("OnUpdateError");
  C.Publish("OnUpdateRecord");
  C.Property("AutoRefresh", &TQuery::AutoRefresh, &TQuery::SetAutoRefresh).Default(false);
  C.Property("DatabaseName", &TQuery::DatabaseName, &TQuery::SetDatabaseName).Default("");
  C.Property("SessionName", &TQuery::SessionName, &TQuery::SetSessionName).Default("");
  C.Property("Constrained", &TQuery::Constrained, &TQuery::SetConstrained).Default(false);
  C.Publish("Constraints");
  C.Property("DataSource", &TQuery::DataSource, &TQuery::SetDataSource);
  C.Property("ObjectView", &TQuery::ObjectView, &TQuery::SetObjectView).Default(false);
  C.Property("ParamCheck", &TQuery::ParamCheck, &TQuery::SetParamCheck).Default(true);
  C.Property("RequestLive", &TQuery::RequestLive, &TQuery::SetRequestLive).Default(false);
  C.Property("SQL", &TQuery::SQL, &TQuery::SetSQL);
  C.Property(
       "Params", [](const TQuery& Q) { return Q.FParams.get(); }, &TQuery::SetParams)
      .Stored(false);
  C.Publish("UniDirectional");
  C.Property("UpdateMode", &TQuery::UpdateMode, &TQuery::SetUpdateMode).Default(upWhereAll);
  C.Publish("UpdateObject");
})

namespace {

// One connection per address in the process, alive while a query holds it.
std::shared_ptr<TDbConnection> SharedConnection(const std::string& Address) {
  static std::mutex Lock;
  static std::map<std::string, std::weak_ptr<TDbConnection>> Open;
  const std::lock_guard<std::mutex> Guard(Lock);
  std::erase_if(Open, [](const auto& Entry) { return Entry.second.expired(); });
  if (auto Existing = Open[Address].lock()) return Existing;
  std::shared_ptr<TDbConnection> Connection = OpenConnection(Address);
  Open[Address] = Connection;
  return Connection;
}

}  // namespace

TQuery::TQuery(TComponent* AOwner)
    : TDataSet(AOwner),
      FSQL(std::make_unique<TStringList>()),
      FParams(std::make_unique<TParams>(this)),
      FMasterLink(std::make_unique<TMasterDataLink>(*this)) {
  FSQL->SetOnChange([this](TObject*) { SQLChanged(); });
  FMasterLink->OnMasterChange = [this] { MasterChanged(); };
  FMasterLink->OnMasterOpen = [this] { MasterOpened(); };
  FMasterLink->OnMasterClose = [this] { MasterClosed(); };
}

TQuery::~TQuery() {
  Destroying();
  FMasterLink->SetDataSource(nullptr);
  Close();
  Unprepare();
  if (FDatabase) FDatabase->Detach(this);
}

void TQuery::DefineProperties(TFiler& Filer) {
  TDataSet::DefineProperties(Filer);
  Filer.DefineProperty(
      "ParamData", TParams::ClassInfoStatic().TypeInfo(), [](const TPropValue&) {},
      [this] { return TPropValue(static_cast<TObject*>(FParams.get())); }, FParams->IsStored());
}

void TQuery::SetParams(TParams* Value) {
  if (Value && Value != FParams.get()) FParams->Assign(*Value);
}

void TQuery::SetParamCheck(bool Value) {
  if (Value == FParamCheck) return;
  Unprepare();
  FParamCheck = Value;
  ReadParamNames();
}

// ---- Master and detail ----------------------------------------------------------

TDataSource* TQuery::DataSource() const { return FMasterLink->DataSource(); }

void TQuery::SetDataSource(TDataSource* Value) {
  if (Value == DataSource()) return;
  CheckMasterChain(Value);
  FClosedByMaster = false;
  {
    // A new master is no master opening or closing: an open detail reads once, below.
    TRestore Changing(FChangingMaster, true);
    SetLinkDataSource(*FMasterLink, *this, Value);
  }
  MasterChanged();
}

void TQuery::Notification(TComponent* AComponent, TOperation Operation) {
  TDataSet::Notification(AComponent, Operation);
  DataSourceRemoved(*FMasterLink, AComponent, Operation);
}

void TQuery::CheckMasterChain(const TDataSource* Source) const {
  // Each query has one source, so a chain that does not come back here ends; one that loops
  // elsewhere is cut off after as many steps as the process could hold queries in it.
  std::vector<const TDataSet*> Seen;
  for (; Source && Source->DataSet();) {
    const TDataSet* Master = Source->DataSet();
    if (Master == this)
      DatabaseError("The query cannot be its own master: its DataSource " +
                    (Source->Name().empty() ? std::string("") : "'" + Source->Name() + "' ") +
                    "leads back to it");
    if (std::find(Seen.begin(), Seen.end(), Master) != Seen.end()) return;
    Seen.push_back(Master);
    const auto* Query = dynamic_cast<const TQuery*>(Master);
    Source = Query ? Query->DataSource() : nullptr;
  }
}

// The detail reads again with the master's new values, its controls shown the result once.
// A record typed into the detail is posted first: a cancel of the master does not settle
// its details as a move does.
void TQuery::MasterChanged() {
  if (FChangingMaster || !Active() || ComponentState().Contains(csLoading)) return;
  FMasterLink->SettleDetail();
  DisableControls();
  TScopeExit Enable([this] { EnableControls(); });
  Close();
  Open();
}

void TQuery::MasterOpened() {
  if (FChangingMaster) return;
  if (!FClosedByMaster) return MasterChanged();
  FClosedByMaster = false;
  if (!ComponentState().Contains(csLoading)) Open();
}

void TQuery::MasterClosed() {
  if (FChangingMaster || !Active()) return;
  Close();
  FClosedByMaster = true;
}

TDatabase* TQuery::Database() const { return FindDatabase(FDatabaseName); }

void TQuery::LeaveDatabase() {
  if (Active()) Close();
  Unprepare();
  FConnection.reset();
  if (FDatabase) FDatabase->Detach(this);
  FDatabase = nullptr;
}

void TQuery::DatabaseRolledBack() {
  UnapplyUpdates();
  if (State() == dsBrowse && !UpdatesPending()) Refresh();
}

namespace {
std::string& DefaultDatabaseNameRef() {
  static std::string Address;
  return Address;
}
}  // namespace

const std::string& DefaultDatabaseName() { return DefaultDatabaseNameRef(); }
void SetDefaultDatabaseName(const std::string& Address) { DefaultDatabaseNameRef() = Address; }

std::string TQuery::DatabaseAddress() const {
  if (const TDatabase* Db = Database()) return Db->Address();
  if (FDatabaseName.empty() || SameText(FDatabaseName, "default")) return DefaultDatabaseName();
  return FDatabaseName;
}

bool TQuery::IsSqlite() const { return DatabaseAddress().starts_with("sqlite:"); }

void TQuery::SetSQL(TStrings* Value) {
  if (Value && Value != FSQL.get()) FSQL->Assign(*Value);
}

// The engines quote a little differently, so the markers depend on the address too.
void TQuery::ReadParamNames() {
  if (!FParamCheck) return;
  FParams->SetNames(TranslateParamMarkers(FSQL->Text(), IsSqlite() ? sdSqlite : sdPostgres).Names);
}

// Closing only what is open: while a form is read, Close would forget a streamed Active.
void TQuery::SQLChanged() {
  if (Active()) Close();
  Unprepare();
  ReadParamNames();
}

void TQuery::SetDatabaseName(const std::string& Value) {
  if (Value == FDatabaseName) return;
  LeaveDatabase();
  FDatabaseName = Value;
  ReadParamNames();
}

void TQuery::SetRequestLive(bool Value) {
  if (Value == FRequestLive) return;
  if (Active()) DatabaseError("Cannot change RequestLive of an open query; close it first");
  Unprepare();
  FRequestLive = Value;
}

bool TQuery::CanModify() const {
  return Active() && (FLive != nullptr || (CachedUpdates() && UpdateObject()));
}

void TQuery::CheckLive() const {
  if (!FLive)
    DatabaseError(
        "The result is read-only (not a single table with its key): give the query "
        "an UpdateObject to write its cached updates");
}

TDbConnection& TQuery::Connection() {
  if (!FConnection) {
    if (TDatabase* Db = Database()) {
      FConnection = Db->Attach(this);
      FDatabase = Db;
      return *FConnection;
    }
    const std::string Address = DatabaseAddress();
    if (Address.empty())
      DatabaseError("No database for " + (Name().empty() ? std::string("the query") : Name()) +
                    ": give DatabaseName the address of a database (sqlite:PATH, "
                    "sqlite::memory: or postgresql://host/dbname), or set the default one");
    FConnection = SharedConnection(Address);
  }
  return *FConnection;
}

std::unique_ptr<TDbStatement> TQuery::PrepareText(const std::string& Sql) {
  TDbConnection& Db = Connection();
  return FParamCheck ? Db.Prepare(Sql) : Db.PrepareAsWritten(Sql);
}

TDbValue TQuery::ParamValue(const TDbStatement& Statement, int Index) const {
  // Under ParamCheck the markers are the parameters' names; otherwise they go in order.
  const TParam* Param = FParamCheck                ? FParams->FindParam(Statement.ParamName(Index))
                        : Index < FParams->Count() ? &FParams->Items(Index)
                                                   : nullptr;
  if (Param && !Param->IsNull()) return Param->DbValue();
  const std::string Name = Param ? Param->Name() : FParamCheck ? Statement.ParamName(Index) : "";
  if (const TField* Field = Name.empty() ? nullptr : FMasterLink->MasterField(Name))
    return ToDbValue(Field->Value(), Field->DataType());
  return Param ? Param->DbValue() : TDbValue();
}

void TQuery::BindParams(TDbStatement& Statement) const {
  Statement.Reset();
  for (int I = 0; I < Statement.ParamCount(); ++I) Statement.Bind(I, ParamValue(Statement, I));
}

void TQuery::Prepare() {
  if (FPrepared) return;
  std::unique_ptr<TLiveTable> Live;
  FPrepared = PrepareSelect(Live);
  FPreparedLive = std::move(Live);
}

void TQuery::Unprepare() {
  // An open forward-only result still reads from the statement.
  if (FCursor && FCursor == FPrepared.get()) FOwnCursor = std::move(FPrepared);
  FPrepared.reset();
  FPreparedLive.reset();
}

void TQuery::ExecSQL() {
  if (Trim(FSQL->Text()).empty()) DatabaseError("The SQL text is empty");
  std::unique_ptr<TDbStatement> Own;
  TDbStatement* Statement = FPrepared.get();
  if (!Statement) {
    Own = PrepareText(FSQL->Text());
    Statement = Own.get();
  }
  BindParams(*Statement);
  while (Statement->Step()) {
  }
  FRowsAffected = Statement->RowsAffected();
  Statement->Reset();
}

// ---- Reading --------------------------------------------------------------------

std::unique_ptr<TDbStatement> TQuery::PrepareSelect(std::unique_ptr<TLiveTable>& Live) {
  Live.reset();
  const std::string Sql = FSQL->Text();
  if (Trim(Sql).empty()) DatabaseError("The SQL text is empty: give the query a SELECT");
  TDbConnection& Db = Connection();
  auto Statement = PrepareText(Sql);
  if (!FRequestLive || UniDirectional()) return Statement;
  const TTableName Table = SingleTable(Statement->Columns());
  if (Table.Table.empty()) return Statement;
  std::vector<std::string> Key;
  try {
    Key = Db.PrimaryKey(Table.Schema, Table.Table);
  } catch (const EDatabaseError&) {
    return Statement;  // a table the catalog does not show us: the result stays read-only
  }
  Live = MakeLiveTable(Table, Statement->Columns(), Key, {});
  if (Live && !KeyMayBeNull(*Live, Statement->Columns())) return Statement;
  // No key among the columns, or one that may hold nulls: the row id finds the row too,
  // where the table has one.
  const std::string RowidName = Db.RowIdName(Table.Schema, Table.Table);
  const std::string WithRowid = RowidName.empty() ? "" : SelectWithRowid(Sql, RowidName);
  if (WithRowid.empty()) return Statement;
  std::unique_ptr<TDbStatement> RowidStatement;
  try {
    RowidStatement = PrepareText(WithRowid);
  } catch (const EDatabaseError&) {
    return Statement;  // the row id cannot be selected here (a join): keep to the key
  }
  // The row id must come from the same table as the rest.
  if (SingleTable(RowidStatement->Columns()) != Table) return Statement;
  Live = MakeLiveTable(Table, RowidStatement->Columns(), Key, RowidName);
  return RowidStatement;
}

namespace {

// A column value into its cell, as FromDbValue makes it a variant.
void WriteCell(TRecordStore::TRowWriter& Row, std::size_t Column, const TDbValueView& Value,
               TFieldType Kind) {
  switch (Value.Kind) {
    case dvNull: break;  // the row starts as nulls
    case dvInteger: Row.SetInteger(Column, Value.Integer); break;
    case dvFloat: Row.SetFloat(Column, Value.Float); break;
    case dvBoolean: Row.SetBoolean(Column, Value.Integer != 0); break;
    case dvBlob: Row.SetText(Column, Value.Bytes); break;
    case dvText: {
      TDateTime DateTime;
      if (TryDbDateTime(Value.Bytes, Kind, DateTime))
        Row.SetDateTime(Column, DateTime);
      else
        Row.SetText(Column, Value.Bytes);
      break;
    }
  }
}

}  // namespace

void TQuery::ReadRecords(TDbStatement& Statement, const TLiveTable* Live) {
  bool HasRow = Statement.Step();
  // SQLite knows the kind of an untyped column once it has read a row.
  const std::vector<TDbColumn>& Columns = Statement.Columns();
  if (!Active()) {
    std::vector<TFieldDef> List;
    for (std::size_t I = 0; I < Columns.size(); ++I) {
      const int Slot = static_cast<int>(I);
      TFieldDef Def;
      Def.Name = Columns[I].Name;
      Def.DataType = Columns[I].DataType;
      Def.Size = Columns[I].Size;
      Def.Required = Columns[I].Required;
      // An update object writes whatever the application changes.
      Def.ReadOnly = (!Live || !Live->Writable(Slot)) && !(CachedUpdates() && UpdateObject());
      Def.Hidden = Live && Slot == Live->RowidSlot;
      List.push_back(std::move(Def));
    }
    SetFieldDefs(std::move(List));
  } else if (Columns.size() != FieldDefs().size()) {
    DatabaseError("The query's columns changed since it was opened; close and open it again");
  }
  ClearRecords();
  const std::vector<TFieldDef>& Defs = FieldDefs();
  const int Width = static_cast<int>(Defs.size());
  while (HasRow) {
    TRecordStore::TRowWriter Row = AddRecord();
    for (int I = 0; I < Width; ++I)
      WriteCell(Row, static_cast<std::size_t>(I), Statement.ColumnView(I),
                Defs[static_cast<std::size_t>(I)].DataType);
    if (UniDirectional()) return;  // the rest as the cursor moves on
    HasRow = Statement.Step();
  }
}

// The kinds the records were read with are the ones values are written back with.
void TQuery::UseLiveTable(std::unique_ptr<TLiveTable> Live) {
  FLive = std::move(Live);
  if (FLive)
    for (std::size_t I = 0; I < FLive->Types.size(); ++I) FLive->Types[I] = FieldDefs()[I].DataType;
}

void TQuery::ReadResult() {
  std::unique_ptr<TLiveTable> Live;
  std::unique_ptr<TDbStatement> Own;
  TDbStatement* Statement = FPrepared.get();
  if (Statement) {
    if (FPreparedLive && !UniDirectional()) Live = std::make_unique<TLiveTable>(*FPreparedLive);
  } else {
    Own = PrepareSelect(Live);
    Statement = Own.get();
  }
  BindParams(*Statement);
  ReadRecords(*Statement, Live.get());
  UseLiveTable(std::move(Live));
  FCursor = nullptr;
  FOwnCursor.reset();
  if (UniDirectional()) {
    FOwnCursor = std::move(Own);
    FCursor = Statement;
  } else {
    Statement->Reset();  // a prepared statement lets go of its result
  }
}

bool TQuery::InternalFetchNext(Variant* Row) {
  if (!FCursor) return false;
  if (!FCursor->Step()) {
    FCursor = nullptr;
    FOwnCursor.reset();
    return false;
  }
  const std::vector<TFieldDef>& Defs = FieldDefs();
  for (std::size_t I = 0; I < Defs.size(); ++I)
    Row[I] = FromDbValue(FCursor->ColumnView(static_cast<int>(I)), Defs[I].DataType);
  return true;
}

void TQuery::InternalOpen() {
  CheckMasterChain(DataSource());
  ReadResult();
}

void TQuery::InternalClose() {
  if (FCursor) FCursor->Reset();
  FCursor = nullptr;
  FOwnCursor.reset();
  FLive.reset();
}

void TQuery::InternalRefresh() {
  // The current record is found again by its key; without one, by its position.
  const std::vector<int> KeySlots = FLive ? FLive->KeySlots : std::vector<int>();
  std::vector<Variant> Key;
  if (!IsEmpty())
    for (int Slot : KeySlots) Key.push_back(RecordValue(RecordIndex(), Slot));
  const int Position = RecordIndex();
  ReadResult();
  SetRecordIndex(Position);
  if (Key.empty() || !FLive || FLive->KeySlots != KeySlots) return;
  for (int I = 0; I < RecordCount(); ++I) {
    bool Same = true;
    for (std::size_t K = 0; K < Key.size() && Same; ++K)
      Same = RecordValue(I, KeySlots[K]) == Key[K];
    if (Same) {
      SetRecordIndex(I);
      return;
    }
  }
}

// ---- Writing --------------------------------------------------------------------

namespace {

// Runs a write through the connection's kept statement of its text; the values it gives back
// (RETURNING) go into Into, at the slots of Write.Returned, when it touched one row. Returns
// the rows it touched.
std::int64_t RunWrite(TDbConnection& Db, const TWriteStatement& Write, const TLiveTable& Live,
                      std::vector<Variant>& Into) {
  try {
    TDbStatement& Statement = Db.CachedStatement(Write.Sql);
    for (std::size_t I = 0; I < Write.Values.size(); ++I)
      Statement.Bind(static_cast<int>(I), Write.Values[I]);
    std::vector<Variant> Returned;
    std::int64_t Rows = 0;
    while (Statement.Step()) {
      if (Rows++ > 0) continue;
      for (std::size_t K = 0; K < Write.Returned.size(); ++K)
        Returned.push_back(FromDbValue(Statement.ColumnView(static_cast<int>(K)),
                                       Live.Types[static_cast<std::size_t>(Write.Returned[K])]));
    }
    if (Write.Returned.empty()) Rows = Statement.RowsAffected();
    Statement.Reset();
    if (Rows == 1)
      for (std::size_t K = 0; K < Returned.size(); ++K)
        Into[static_cast<std::size_t>(Write.Returned[K])] = std::move(Returned[K]);
    return Rows;
  } catch (const EDatabaseError&) {
    Db.ForgetStatement(Write.Sql);  // prepared afresh next time, whatever went wrong
    throw;
  }
}

// Undoes a write that failed or touched other than one row: the transaction it began, or
// its savepoint inside the application's. An error here would hide the one that led here;
// the engine ends the transaction by itself where the undo cannot.
void UndoWrite(TDbConnection& Db, bool Nested) noexcept {
  try {
    if (Nested)
      Db.Execute("ROLLBACK TO SAVEPOINT zel_write; RELEASE SAVEPOINT zel_write");
    else
      Db.Rollback();
  } catch (...) {
  }
}

}  // namespace

void TQuery::WriteOneRow(const TWriteStatement& Write, std::vector<Variant>& Values,
                         bool Isolated) {
  TDbConnection& Db = Connection();
  // An INSERT of one row of values cannot store several; an UPDATE or DELETE is kept apart
  // so that it can be undone when it found other than exactly one row.
  const bool Nested = Isolated && Db.InTransaction();
  std::int64_t Rows = 0;
  try {
    if (Isolated) Nested ? (void)Db.Execute("SAVEPOINT zel_write") : Db.BeginTransaction();
    Rows = RunWrite(Db, Write, *FLive, Values);
    if (Rows != 1 && Isolated) {
      UndoWrite(Db, Nested);
    } else if (Isolated) {
      Nested ? (void)Db.Execute("RELEASE SAVEPOINT zel_write") : Db.Commit();
    }
  } catch (const EDatabaseLocked&) {
    if (Isolated) UndoWrite(Db, Nested);
    throw EDatabaseLocked((Name().empty() ? "" : Name() + ": ") +
                          "Cannot write: the record is locked by another user");
  } catch (const EDatabaseError&) {
    if (Isolated) UndoWrite(Db, Nested);
    throw;
  }
  if (Rows == 0) DatabaseError("Record changed by another user");
  if (Rows != 1)
    DatabaseError("The write would have changed " + std::to_string(Rows) +
                  " rows instead of this record's one, so nothing was written");
}

void TQuery::InternalInsertRecord(std::vector<Variant>& Values) {
  CheckCanModify();
  CheckLive();
  WriteOneRow(InsertStatement(*FLive, Connection(), Values), Values, false);
}

void TQuery::InternalUpdateRecord(const Variant* OldValues, std::vector<Variant>& Values) {
  CheckCanModify();
  CheckLive();
  const TWriteStatement Write =
      UpdateStatement(*FLive, Connection(), FUpdateMode, OldValues, Values);
  if (Write.Sql.empty()) return;
  std::vector<Variant> Written = Values;
  WriteOneRow(Write, Written, true);
  Values = std::move(Written);
}

void TQuery::InternalDeleteRecord(const Variant* Values) {
  CheckCanModify();
  CheckLive();
  std::vector<Variant> Nothing;  // a delete gives nothing back
  WriteOneRow(DeleteStatement(*FLive, Connection(), FUpdateMode, Values), Nothing, true);
}

}  // namespace vcl

namespace vcl {

// ---- Cached updates: all in one transaction, each record in a savepoint of it ----

bool TQuery::StartApplyUpdates() {
  TDbConnection& Db = Connection();
  FApplyNested = Db.InTransaction();
  if (FApplyNested)
    Db.Execute("SAVEPOINT zel_apply");
  else
    Db.BeginTransaction();
  return !FApplyNested;
}

void TQuery::EndApplyUpdates(bool Written) {
  TDbConnection& Db = Connection();
  if (Written) {
    FApplyNested ? (void)Db.Execute("RELEASE SAVEPOINT zel_apply") : Db.Commit();
    return;
  }
  try {  // on the way out of a failure, which must not be hidden
    FApplyNested ? (void)Db.Execute("ROLLBACK TO SAVEPOINT zel_apply; RELEASE SAVEPOINT zel_apply")
                 : Db.Rollback();
  } catch (const EDatabaseError&) {
  }
}

void TQuery::StartApplyRecord() { Connection().Execute("SAVEPOINT zel_apply_record"); }

void TQuery::EndApplyRecord(bool Written) {
  TDbConnection& Db = Connection();
  if (Written) {
    Db.Execute("RELEASE SAVEPOINT zel_apply_record");
    return;
  }
  try {
    Db.Execute("ROLLBACK TO SAVEPOINT zel_apply_record; RELEASE SAVEPOINT zel_apply_record");
  } catch (const EDatabaseError&) {
  }
}

}  // namespace vcl
