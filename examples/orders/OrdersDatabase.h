// Where the orders live and how a database becomes one: the embedded SQLite file in the
// user's data folder by default, or a PostgreSQL database; the schema and the sample orders
// are made on first use, and a database that holds something else is left alone.
#pragma once

#include <string>

#include "apps/zelkora-run/Database.h"
#include "vcl/SysUtils.h"

namespace orders {

// A database the application cannot use; the message says why and what to do.
class EOrdersDatabase : public vcl::Exception {
 public:
  using vcl::Exception::Exception;
  const char* ClassName() const noexcept override { return "EOrdersDatabase"; }
};

// "sqlite:" and the orders.db of $XDG_DATA_HOME/zelkora, or of ~/.local/share/zelkora when
// XDG_DATA_HOME is unset or not an absolute path; the folder is made when missing.
std::string DefaultAddress();

// Makes Database ready for the form: creates the schema with the sample customers and
// orders in a database that has no tables yet, and accepts one this application made.
// EOrdersDatabase for a read-only file, a database of another application, or one that
// cannot be opened; nothing is written then.
void PrepareDatabase(zel::run::TRunDatabase& Database);

}  // namespace orders
