// What a live query knows about the table its records come from, and the INSERT, UPDATE and
// DELETE statements that write one record back into it, every value bound.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "vcl/data/DBTables.h"
#include "vcl/data/Variant.h"
#include "vcl/drivers/Driver.h"

namespace vcl {

// A table as the engine stores its names: in Schema (a PostgreSQL schema, an SQLite database),
// which the statements always name, so that a table of the same name elsewhere on the search
// path (or a temporary one) is never written instead.
struct TTableName {
  std::string Schema;
  std::string Table;
  friend bool operator==(const TTableName&, const TTableName&) = default;
};

struct TLiveTable {
  TTableName Name;
  std::vector<std::string> Columns;  // per record slot: its column in the table, or empty
  std::vector<TFieldType> Types;     // per record slot
  std::vector<int> KeySlots;         // the slots that find a row: the key's, then the row id's
  int RowidSlot = -1;                // the table's row id (RowidName), when it was read
  std::string RowidName;

  bool Writable(int Slot) const {
    return !Columns[static_cast<std::size_t>(Slot)].empty() && Slot != RowidSlot;
  }
};

// The single table all columns that come from a table share; an empty name when there are
// several, or none.
TTableName SingleTable(const std::vector<TDbColumn>& Columns);
// The live table of a result whose key columns (Key) are among its columns, and whose first
// column is the row id when RowidName is given (SelectWithRowid); nullptr when neither the
// key nor the row id is there.
std::unique_ptr<TLiveTable> MakeLiveTable(const TTableName& Name,
                                          const std::vector<TDbColumn>& Columns,
                                          const std::vector<std::string>& Key,
                                          const std::string& RowidName);
// Whether a row of the table may hold a null in a key column of Live, so that the key alone
// does not always tell its rows apart (a primary key SQLite lets hold nulls).
bool KeyMayBeNull(const TLiveTable& Live, const std::vector<TDbColumn>& Columns);
// Sql with the row id put first in its column list ("SELECT rowid AS …, …"); empty when Sql
// is not a plain SELECT (DISTINCT, ALL, or not a SELECT at all).
std::string SelectWithRowid(const std::string& Sql, const std::string& RowidName);

struct TWriteStatement {
  std::string Sql;               // empty: there is nothing to write
  std::vector<TDbValue> Values;  // for the markers :v1, :v2, … in order
  std::vector<int> Returned;     // the slots of the RETURNING columns, in order
};

TWriteStatement InsertStatement(const TLiveTable& Live, const TDbConnection& Db,
                                const std::vector<Variant>& Values);
// Sets the columns whose value differs from the one read. An update or delete that would find
// its row by a key holding a null alone, which may match other rows too, is refused with
// EDatabaseError before anything is written.
TWriteStatement UpdateStatement(const TLiveTable& Live, const TDbConnection& Db, TUpdateMode Mode,
                                const Variant* OldValues, const std::vector<Variant>& Values);
TWriteStatement DeleteStatement(const TLiveTable& Live, const TDbConnection& Db, TUpdateMode Mode,
                                const Variant* OldValues);

}  // namespace vcl
