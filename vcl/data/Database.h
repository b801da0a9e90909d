// TDatabase: one named connection that queries reach by its DatabaseName (their alias), with
// the transaction the application controls. Queries whose DatabaseName is a TDatabase's share
// its connection, and so its transaction; any other DatabaseName is an address (see TQuery).
//
// Params are Name=Value lines. ADDRESS is the connection address (sqlite:PATH, sqlite::memory:
// or postgresql://host/dbname), the default database when it is missing; USER NAME is the
// PostgreSQL user. A password is never taken from Params, which a form stores in the clear:
// an OnLogin handler gives it while the database connects (LoginPrompt set), or PostgreSQL's
// own password file and environment do.
//
// Kept for forms of the class library, without effect on our engines: AliasName, DriverName,
// Exclusive, HandleShared, KeepConnection and SessionName (one session per process). No login
// dialog is ever shown. SQLite's transactions are serializable whatever TransIsolation says.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "vcl/Classes.h"
#include "vcl/TypInfo.h"
#include "vcl/drivers/Driver.h"

namespace vcl {

class TQuery;
class TDatabase;

// What other sessions' uncommitted or later changes a transaction sees (PostgreSQL reads
// tiDirtyRead as tiReadCommitted).
enum TTransIsolation : std::uint8_t { tiDirtyRead, tiReadCommitted, tiRepeatableRead };
VCL_ENUM(TTransIsolation, tiDirtyRead, tiReadCommitted, tiRepeatableRead)

// Login parameters to fill in (USER NAME, PASSWORD); they live only while connecting.
using TDatabaseLoginEvent = TEvent<TDatabase*, TStrings*>;

class TDatabase : public TComponent {
  VCL_CLASS(TDatabase, TComponent)

 public:
  explicit TDatabase(TComponent* AOwner);
  // Closes its queries and rolls back a transaction still open.
  ~TDatabase() override;

  // While a form is read, remembers the value and connects in Loaded. Disconnecting closes
  // the queries of the database and rolls back an open transaction.
  bool Connected() const { return FConnection != nullptr; }
  void SetConnected(bool Value);
  void Open() { SetConnected(true); }
  void Close() { SetConnected(false); }

  // The alias queries name in their DatabaseName; unique among the databases of the process
  // (ASCII case ignored). EDatabaseError while connected.
  const std::string& DatabaseName() const { return FDatabaseName; }
  void SetDatabaseName(const std::string& Value);
  TStrings* Params() const { return FParams.get(); }
  void SetParams(TStrings* Value);  // EDatabaseError while connected
  // The address Params give, or the default database's.
  std::string Address() const;

  bool LoginPrompt() const { return FLoginPrompt; }
  void SetLoginPrompt(bool Value) { FLoginPrompt = Value; }
  // A read-only database refuses every write on its connection.
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);  // EDatabaseError while connected
  TTransIsolation TransIsolation() const { return FTransIsolation; }
  void SetTransIsolation(TTransIsolation Value) { FTransIsolation = Value; }

  // The application's transaction, on the database's connection (which connects first).
  // Writes of its queries go into it; Rollback undoes them and reads the open queries again.
  void StartTransaction();  // EDatabaseError when one is active already
  void Commit();            // EDatabaseError when none is active
  void Rollback();          // nothing to do when none is active
  bool InTransaction() const;

  // The connection, connecting first; for the queries of the alias.
  TDbConnection& Connection();
  // The queries that use the connection now.
  const std::vector<TQuery*>& DataSets() const { return FDataSets; }

  const std::string& AliasName() const { return FAliasName; }
  void SetAliasName(const std::string& Value) { FAliasName = Value; }
  const std::string& DriverName() const { return FDriverName; }
  void SetDriverName(const std::string& Value) { FDriverName = Value; }
  bool Exclusive() const { return FExclusive; }
  void SetExclusive(bool Value) { FExclusive = Value; }
  bool HandleShared() const { return FHandleShared; }
  void SetHandleShared(bool Value) { FHandleShared = Value; }
  bool KeepConnection() const { return FKeepConnection; }
  void SetKeepConnection(bool Value) { FKeepConnection = Value; }
  const std::string& SessionName() const { return FSessionName; }
  void SetSessionName(const std::string& Value) { FSessionName = Value; }

  VCL_EVENT(TNotifyEvent, BeforeConnect)
  VCL_EVENT(TNotifyEvent, AfterConnect)
  VCL_EVENT(TNotifyEvent, BeforeDisconnect)
  VCL_EVENT(TNotifyEvent, AfterDisconnect)
  VCL_EVENT(TDatabaseLoginEvent, OnLogin)

 protected:
  void Loaded() override;

 private:
  friend class TQuery;
  // A query takes the connection, and lets go of it when it closes for good.
  std::shared_ptr<TDbConnection> Attach(TQuery* Query);
  void Detach(TQuery* Query);
  void Connect();
  void Disconnect();
  void CheckInactive(const char* What) const;
  [[noreturn]] void DatabaseError(const std::string& Message) const;

  std::string FDatabaseName;
  std::unique_ptr<TStringList> FParams;
  bool FLoginPrompt = true;
  bool FReadOnly = false;
  TTransIsolation FTransIsolation = tiReadCommitted;
  std::string FAliasName, FDriverName, FSessionName;
  bool FExclusive = false;
  bool FHandleShared = false;
  bool FKeepConnection = true;
  bool FStreamedConnected = false;
  std::shared_ptr<TDbConnection> FConnection;
  std::vector<TQuery*> FDataSets;
  TNotifyEvent FBeforeConnect, FAfterConnect, FBeforeDisconnect, FAfterDisconnect;
  TDatabaseLoginEvent FOnLogin;
};

// The database of that alias (ASCII case ignored), or nullptr.
TDatabase* FindDatabase(const std::string& DatabaseName);

}  // namespace vcl
