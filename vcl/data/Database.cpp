#include "vcl/data/Database.h"

#include <algorithm>

#include "vcl/data/DBTables.h"

namespace vcl {

VCL_REGISTER_CLASS(TDatabase, [](auto& C) {
  C.PublishInherited();
  C.Property("AliasName", &TDatabase::AliasName, &TDatabase::SetAliasName).Default("");
  C.Property("Connected", &TDatabase::Connected, &TDatabase::SetConnected).Default(false);
  C.Property("DatabaseName", &TDatabase::DatabaseName, &TDatabase::SetDatabaseName).Default("");
  C.Property("DriverName", &TDatabase::DriverName, &TDatabase::SetDriverName).Default("");
  C.Property("Exclusive", &TDatabase::Exclusive, &TDatabase::SetExclusive).Default(false);
  C.Property("HandleShared", &TDatabase::HandleShared, &TDatabase::SetHandleShared).Default(false);
  C.Property("KeepConnection", &TDatabase::KeepConnection, &TDatabase::SetKeepConnection)
      .Default(true);
  C.Property("LoginPrompt", &TDatabase::LoginPrompt, &TDatabase::SetLoginPrompt).Default(true);
  C.Property("Params", &TDatabase::Params, &TDatabase::SetParams);
  C.Property("ReadOnly", &TDatabase::ReadOnly, &TDatabase::SetReadOnly).Default(false);
  C.Property("SessionName", &TDatabase::SessionName, &TDatabase::SetSessionName).Default("");
  C.Property("TransIsolation", &TDatabase::TransIsolation, &TDatabase::SetTransIsolation)
      .Default(tiReadCommitted);
  C.Property("AfterConnect", &TDatabase::AfterConnect, &TDatabase::SetAfterConnect);
  C.Property("AfterDisconnect", &TDatabase::AfterDisconnect, &TDatabase::SetAfterDisconnect);
  C.Property("BeforeConnect", &TDatabase::BeforeConnect, &TDatabase::SetBeforeConnect);
  C.Property("BeforeDisconnect", &TDatabase::BeforeDisconnect, &TDatabase::SetBeforeDisconnect);
  C.Property("OnLogin", &TDatabase::OnLogin, &TDatabase::SetOnLogin);
})

namespace {

std::vector<TDatabase*>& Databases() {
  static std::vector<TDatabase*> List;
  return List;
}

// The value of the Name=Value line of that name (case ignored), or "".
std::string ParamValue(const TStrings& Lines, const std::string& Name) {
  for (int I = 0; I < Lines.Count(); ++I) {
    const std::string Line = Lines.Strings(I);
    const std::size_t Eq = Line.find('=');
    if (Eq != std::string::npos && SameText(Trim(Line.substr(0, Eq)), Name))
      return Line.substr(Eq + 1);
  }
  return "";
}

bool IsPostgresAddress(const std::string& Address) {
  return Address.starts_with("postgresql:") || Address.starts_with("postgres:");
}

// Text as one value of a URI's query: everything but the unreserved characters escaped, so
// that no value can add a parameter of its own.
std::string UriEscaped(const std::string& Text) {
  static const char Hex[] = "0123456789ABCDEF";
  std::string Out;
  for (const unsigned char C : Text) {
    if (std::isalnum(C) || C == '-' || C == '.' || C == '_' || C == '~') {
      Out += static_cast<char>(C);
    } else {
      Out += '%';
      Out += Hex[C >> 4];
      Out += Hex[C & 15];
    }
  }
  return Out;
}

std::string WithUriParam(const std::string& Address, const std::string& Name,
                         const std::string& Value) {
  return Address + (Address.find('?') == std::string::npos ? '?' : '&') + Name + "=" +
         UriEscaped(Value);
}

// The address with one more server setting in its options parameter (which may be there
// already: a second one would replace the first).
std::string WithServerOption(const std::string& Address, const std::string& Option) {
  const std::size_t Query = Address.find('?');
  if (Query != std::string::npos) {
    for (std::size_t At = Query; At != std::string::npos; At = Address.find('&', At + 1)) {
      if (Address.compare(At + 1, 8, "options=") != 0) continue;
      std::string With = Address;
      return With.insert(At + 9, UriEscaped(Option) + "%20");
    }
  }
  return WithUriParam(Address, "options", Option);
}

// A PostgreSQL address that says a password: "user:password@" or a password parameter.
bool HoldsPassword(const std::string& Address) {
  const std::size_t Scheme = Address.find("://");
  if (Scheme == std::string::npos) return false;
  const std::size_t AuthorityEnd = Address.find_first_of("/?", Scheme + 3);
  const std::string Authority = Address.substr(Scheme + 3, AuthorityEnd - (Scheme + 3));
  const std::size_t At = Authority.rfind('@');
  if (At != std::string::npos && Authority.substr(0, At).find(':') != std::string::npos)
    return true;
  const std::size_t Query = Address.find('?');
  if (Query == std::string::npos) return false;
  std::string Rest = "&" + Address.substr(Query + 1);
  for (char& C : Rest) C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
  return Rest.find("&password=") != std::string::npos;
}

}  // namespace

TDatabase* FindDatabase(const std::string& DatabaseName) {
  if (DatabaseName.empty()) return nullptr;
  for (TDatabase* Database : Databases())
    if (SameText(Database->DatabaseName(), DatabaseName)) return Database;
  return nullptr;
}

TDatabase::TDatabase(TComponent* AOwner)
    : TComponent(AOwner), FParams(std::make_unique<TStringList>()) {
  Databases().push_back(this);
}

TDatabase::~TDatabase() {
  Destroying();
  Disconnect();
  std::erase(Databases(), this);
}

void TDatabase::DatabaseError(const std::string& Message) const {
  throw EDatabaseError(Name().empty() ? Message : Name() + ": " + Message);
}

void TDatabase::CheckInactive(const char* What) const {
  if (Connected())
    DatabaseError(std::string("Cannot change ") + What +
                  " of a connected database; close it first");
}

void TDatabase::SetDatabaseName(const std::string& Value) {
  if (Value == FDatabaseName) return;
  CheckInactive("DatabaseName");
  const TDatabase* Other = FindDatabase(Value);
  if (Other && Other != this) DatabaseError("Duplicate database name '" + Value + "'");
  FDatabaseName = Value;
}

void TDatabase::SetParams(TStrings* Value) {
  if (!Value || Value == FParams.get()) return;
  CheckInactive("Params");
  FParams->Assign(*Value);
}

void TDatabase::SetReadOnly(bool Value) {
  if (Value == FReadOnly) return;
  CheckInactive("ReadOnly");
  FReadOnly = Value;
}

std::string TDatabase::Address() const {
  const std::string Address = Trim(ParamValue(*FParams, "ADDRESS"));
  return Address.empty() ? DefaultDatabaseName() : Address;
}

void TDatabase::SetConnected(bool Value) {
  if (ComponentState().Contains(csLoading)) {
    FStreamedConnected = Value;
    return;
  }
  if (Value == Connected()) return;
  if (Value)
    Connect();
  else
    Disconnect();
}

void TDatabase::Loaded() {
  TComponent::Loaded();
  if (FStreamedConnected) SetConnected(true);
}

void TDatabase::Connect() {
  if (FDatabaseName.empty())
    DatabaseError("The database needs a DatabaseName, the alias its queries use");
  if (!ParamValue(*FParams, "PASSWORD").empty() || HoldsPassword(Address()))
    DatabaseError(
        "A password is not kept in the database's Params, which the form stores as they stand: "
        "give it in OnLogin, or in PostgreSQL's password file");
  std::string Address = this->Address();
  if (Address.empty())
    DatabaseError("No address for the database " + FDatabaseName +
                  ": give Params a line ADDRESS=sqlite:PATH or ADDRESS=postgresql://host/dbname, "
                  "or set the default database");
  FBeforeConnect(this);
  if (IsPostgresAddress(Address)) {
    TStringList Login;
    Login.Add("USER NAME=" + ParamValue(*FParams, "USER NAME"));
    Login.Add("PASSWORD=");
    if (FLoginPrompt) FOnLogin(this, &Login);
    const std::string User = ParamValue(Login, "USER NAME");
    const std::string Password = ParamValue(Login, "PASSWORD");
    if (!User.empty()) Address = WithUriParam(Address, "user", User);
    if (!Password.empty()) Address = WithUriParam(Address, "password", Password);
    // On the address, so that it holds for the links the connection makes again later too.
    if (FReadOnly) Address = WithServerOption(Address, "-cdefault_transaction_read_only=on");
  }
  std::shared_ptr<TDbConnection> Connection;
  try {
    Connection = OpenConnection(Address);
    if (FReadOnly && !IsPostgresAddress(Address)) Connection->Execute("PRAGMA query_only = ON");
  } catch (const EDatabaseError& E) {
    // The engine's message, never the address: it may hold the password.
    DatabaseError("Cannot connect to the database " + FDatabaseName + ": " + E.Message());
  }
  FConnection = std::move(Connection);
  FAfterConnect(this);
}

void TDatabase::Disconnect() {
  if (!FConnection) return;
  const bool Notify = !ComponentState().Contains(csDestroying);
  if (Notify) FBeforeDisconnect(this);
  // The queries close before the connection goes; a transaction still open is undone.
  while (!FDataSets.empty()) FDataSets.back()->LeaveDatabase();
  if (FConnection->InTransaction()) {
    try {
      FConnection->Rollback();
    } catch (const EDatabaseError&) {
      // The engine undoes a transaction whose connection closes by itself.
    }
  }
  FConnection.reset();
  if (Notify) FAfterDisconnect(this);
}

TDbConnection& TDatabase::Connection() {
  if (!FConnection) Connect();
  return *FConnection;
}

std::shared_ptr<TDbConnection> TDatabase::Attach(TQuery* Query) {
  Connection();
  if (std::find(FDataSets.begin(), FDataSets.end(), Query) == FDataSets.end())
    FDataSets.push_back(Query);
  return FConnection;
}

void TDatabase::Detach(TQuery* Query) { std::erase(FDataSets, Query); }

void TDatabase::StartTransaction() {
  TDbConnection& Db = Connection();
  if (Db.InTransaction()) DatabaseError("A transaction is already active");
  Db.BeginTransaction();
  if (!IsPostgresAddress(Db.Address())) return;
  static const char* const Levels[] = {"READ UNCOMMITTED", "READ COMMITTED", "REPEATABLE READ"};
  try {
    Db.Execute(std::string("SET TRANSACTION ISOLATION LEVEL ") + Levels[FTransIsolation]);
  } catch (const EDatabaseError&) {
    Db.Rollback();
    throw;
  }
}

void TDatabase::Commit() {
  if (!InTransaction()) DatabaseError("No transaction is active");
  FConnection->Commit();
}

void TDatabase::Rollback() {
  if (!InTransaction()) return;
  FConnection->Rollback();
  const std::vector<TQuery*> Queries = FDataSets;
  for (TQuery* Query : Queries) Query->DatabaseRolledBack();
}

bool TDatabase::InTransaction() const { return FConnection && FConnection->InTransaction(); }

}  // namespace vcl
