/*
 * Chooses where the orders database lives and makes it ready for use. DefaultAddress builds a
 * SQLite address in the user's data folder and creates that folder. PrepareDatabase checks that
 * the database can be written and opened, accepts it if it carries the application's mark, refuses
 * it if it holds other tables, and otherwise creates the schema and sample rows in one
 * transaction.
 */
#include "examples/orders/OrdersDatabase.h"

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "vcl/Scope.h"
#include "vcl/data/DBTables.h"

namespace orders {

namespace fs = std::filesystem;

namespace {

// What marks a database as this application's own.
constexpr const char* kApplication = "zelkora-orders";

// Searching backwards from position 0 can match only at the start, so this is a prefix test. An
// address without the prefix is handled as PostgreSQL.
bool IsSqlite(const std::string& Address) { return Address.rfind("sqlite:", 0) == 0; }

// The tables of the current schema, however the engine lists them.
int TableCount(zel::run::TRunDatabase& Database) {
  const char* Sql = IsSqlite(Database.Address())
                        ? "select count(*) from sqlite_master where type = 'table'"
                        : "select count(*) from information_schema.tables "
                          "where table_schema = current_schema()";
  return std::stoi(Database.Run(Sql).at(0));
}

bool IsOurs(zel::run::TRunDatabase& Database) {
  try {
    auto Rows = Database.Run("select value from app_info where name = 'application'");
    // An app_info table with another value, or without the row, does not count; PrepareDatabase
    // then finds tables and refuses the database.
    return Rows.size() == 1 && Rows[0] == kApplication;
  } catch (const vcl::EDatabaseError&) {
    return false;  // no such table
  }
}

// A file the application must not write to: not a plain file, or one without write
// permission (checked by its mode too, as the superuser may write anything).
void CheckWritable(const fs::path& File) {
  std::error_code Error;
  const fs::file_status Status = fs::status(File, Error);
  // A missing file passes, as does one whose status cannot be read; opening the database decides
  // about those.
  if (Error || !fs::exists(Status)) return;
  if (!fs::is_regular_file(Status))
    throw EOrdersDatabase(File.string() + " is not a file; give another with --db sqlite:FILE");
  const fs::perms Write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  // Mode 0444 shares no bit with the write mask and is refused even when access() would allow it.
  // access() in turn catches a 0644 file that belongs to another user.
  if ((Status.permissions() & Write) == fs::perms::none || access(File.c_str(), W_OK) != 0)
    throw EOrdersDatabase(File.string() +
                          " is read-only: orders could not be saved; make it writable or give "
                          "another file with --db sqlite:FILE");
}

// The names are primary keys in customers, so they must stay distinct and within 40 characters.
const std::array<const char*, 12> kCustomers = {
    "Acme Tools",      "Birch & Sons",   "Cobalt Foods", "Delta Print",
    "Elm Street Cafe", "Fjord Marine",   "Granite Labs", "Harbor Books",
    "Ivy Textiles",    "Juniper Garden", "Kestrel Air",  "Lumen Optics"};
const std::array<const char*, 6> kCities = {"Leeds", "York", "Bath", "Hull", "Derby", "Ely"};
const std::array<const char*, 5> kNotes = {"", "rush", "gift wrap", "call before delivery",
                                           "invoice monthly"};

void CreateSchema(vcl::TQuery& Q, bool Sqlite) {
  // Either form lets the engine number the orders, so the inserts leave id out.
  const std::string Key = Sqlite ? "integer primary key" : "serial primary key";
  // The order of the statements matters: orders refers to customers, which has to exist first.
  for (const std::string& Sql :
       {std::string("create table app_info (name varchar(40) primary key, value varchar(200))"),
        std::string("create table customers (name varchar(40) primary key, city varchar(40))"),
        "create table orders (id " + Key +
            ", order_no varchar(12) not null, customer varchar(40) references customers(name), "
            "ordered date, amount double precision, qty integer, note varchar(80), shipped "
            "date)"}) {
    Q.SQL()->SetText(Sql);
    Q.ExecSQL();
  }
}

void InsertSamples(vcl::TQuery& Q) {
  Q.SQL()->SetText("insert into app_info (name, value) values (:name, :value)");
  Q.ParamByName("name").SetAsString("application");
  Q.ParamByName("value").SetAsString(kApplication);
  Q.ExecSQL();

  // Customers go in before the orders that refer to them by name.
  Q.SQL()->SetText("insert into customers (name, city) values (:name, :city)");
  for (size_t I = 0; I < kCustomers.size(); ++I) {
    Q.ParamByName("name").SetAsString(kCustomers[I]);
    Q.ParamByName("city").SetAsString(kCities[I % kCities.size()]);
    Q.ExecSQL();
  }

  // Fifty orders a week apart through 2024, the older ones shipped three days after.
  Q.SQL()->SetText(
      "insert into orders (order_no, customer, ordered, amount, qty, note, shipped) "
      "values (:order_no, :customer, :ordered, :amount, :qty, :note, :shipped)");
  const vcl::TDateTime First = vcl::EncodeDate(2024, 1, 2);
  for (int I = 0; I < 50; ++I) {
    const vcl::TDateTime Ordered = First + 7 * I;
    Q.ParamByName("order_no").SetAsString("A-" + std::to_string(1001 + I));
    // A step of 5 shares no factor with 12, so twelve orders in a row name twelve different
    // customers: 0, 5, 10, 3 and so on.
    Q.ParamByName("customer").SetAsString(kCustomers[(I * 5) % kCustomers.size()]);
    Q.ParamByName("ordered").SetAsDate(Ordered);
    // The remainder is in cents, giving amounts from 25.00 to at most 424.99; I = 6 gives 7514,
    // hence 100.14.
    Q.ParamByName("amount").SetAsFloat(((I * 7919) % 40000) / 100.0 + 25);
    Q.ParamByName("qty").SetAsInteger(1 + (I * 3) % 9);
    Q.ParamByName("note").SetAsString(kNotes[I % kNotes.size()]);
    // The last ten orders get a null date, which marks them as not shipped.
    if (I < 40)
      Q.ParamByName("shipped").SetAsDate(Ordered + 3);
    else
      Q.ParamByName("shipped").Clear();
    Q.ExecSQL();
  }
}

}  // namespace

std::string DefaultAddress() {
  fs::path Folder;
  const char* Data = std::getenv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is treated as if it were unset, so the folder does not depend on the
  // working directory.
  if (Data && fs::path(Data).is_absolute()) {
    Folder = fs::path(Data) / "zelkora";
  } else {
    const char* Home = std::getenv("HOME");
    if (!Home || !*Home)
      throw EOrdersDatabase(
          "neither XDG_DATA_HOME nor HOME is set: give the database with --db ADDRESS");
    Folder = fs::path(Home) / ".local" / "share" / "zelkora";
  }
  std::error_code Error;
  fs::create_directories(Folder, Error);
  // Error is what tells of a failure, since create_directories also returns false when the folder
  // is already there.
  if (Error)
    throw EOrdersDatabase("cannot make the folder " + Folder.string() + ": " + Error.message());
  return "sqlite:" + (Folder / "orders.db").string();
}

void PrepareDatabase(zel::run::TRunDatabase& Database) {
  const std::string& Address = Database.Address();
  const bool Sqlite = IsSqlite(Address);
  // The 7 is the length of "sqlite:", leaving the file path. An in-memory database has no file to
  // check.
  if (Sqlite && Address != "sqlite::memory:") CheckWritable(Address.substr(7));
  try {
    Database.CheckOpens();
  } catch (const vcl::Exception& E) {
    throw EOrdersDatabase(E.Message());
  }
  try {
    // Has to come before the count: the application's own database holds tables too and would be
    // refused by it.
    if (IsOurs(Database)) return;
    if (TableCount(Database) != 0)
      throw EOrdersDatabase(
          (Sqlite ? Address.substr(7) : std::string("the PostgreSQL database")) +
          " holds tables of another application; it was left as it is. Give another with --db");
    vcl::TQuery Q(nullptr);
    Q.SetDatabaseName(Address);
    vcl::TDbConnection& Connection = Q.Connection();
    // The mark is written along with the rest, so a failure halfway must not leave it behind: the
    // next start would take the unfinished database for a complete one.
    Connection.BeginTransaction();
    // Declared after Q, so it is destroyed before Q while the connection it refers to is still in
    // use.
    vcl::TScopeExit RollBack([&Connection] { Connection.Rollback(); });
    CreateSchema(Q, Sqlite);
    InsertSamples(Q);
    Connection.Commit();
  } catch (const vcl::EDatabaseError& E) {
    throw EOrdersDatabase("cannot make the orders database: " + E.Message());
  }
}

}  // namespace orders
