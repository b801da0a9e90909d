// The runner's database: the address given with --db, made the default database of the
// form's queries (those whose DatabaseName is empty or 'default'), and the statements of the sql
// command, run on the connection those queries share (so that sqlite::memory: is one database for
// both).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "vcl/data/DBTables.h"

namespace zel::run {

class TRunDatabase {
 public:
  // Makes Address the default database for as long as this object lives.
  explicit TRunDatabase(std::string Address);
  ~TRunDatabase();

  const std::string& Address() const { return FAddress; }
  // Runs one statement (opening the database on first use) and gives its rows, each
  // with its fields joined by | and a null as nothing. ECannotRun when the database cannot
  // be opened; EDatabaseError from the engine for the statement.
  std::vector<std::string> Run(const std::string& Sql);
  // ECannotRun when the database cannot be opened (what a query of the form that failed to
  // open is asked after its error); nothing otherwise.
  void CheckOpens();

 private:
  std::string FAddress;
  // A query of the address that is never opened: it holds the connection shared by the
  // queries of that address.
  std::unique_ptr<vcl::TQuery> FLink;
};

// How a row's field shows: integers in decimal, floats in their shortest form, text as it
// stands, Booleans True/False, a null as nothing.
std::string DbValueText(const vcl::TDbValue& Value);

}  // namespace zel::run
