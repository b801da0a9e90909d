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

struct TLiveTable {
  std::string Table;                 // as the engine stores the name
  std::vector<std::string> Columns;  // per record slot: its column in the table, or empty
  std::vector<TFieldType> Types;     // per record slot
  std::vector<int> KeySlots;         // the slots that find a row
  int RowidSlot = -1;                // SQLite's rowid, read for a table without a usable key

  bool Writable(int Slot) const {
    return !Columns[static_cast<std::size_t>(Slot)].empty() && Slot != RowidSlot;
  }
};

// The single table all columns that come from a table share; empty when there are several,
// or none.
std::string SingleTable(const std::vector<TDbColumn>& Columns);
// The live table of a result whose key columns (Key) are among its columns, or of a result
// whose first column is the rowid (WithRowid true); nullptr when the key is not there.
std::unique_ptr<TLiveTable> MakeLiveTable(const std::string& Table,
                                          const std::vector<TDbColumn>& Columns,
                                          const std::vector<std::string>& Key, bool WithRowid);
// Sql with the rowid put first in its column list ("SELECT rowid AS …, …"); empty when Sql
// is not a plain SELECT (DISTINCT, ALL, or not a SELECT at all).
std::string SelectWithRowid(const std::string& Sql);

struct TWriteStatement {
  std::string Sql;               // empty: there is nothing to write
  std::vector<TDbValue> Values;  // for the markers :v1, :v2, … in order
  std::vector<int> Returned;     // the slots of the RETURNING columns, in order
};

TWriteStatement InsertStatement(const TLiveTable& Live, const TDbConnection& Db,
                                const std::vector<Variant>& Values);
// Sets the columns whose value differs from the one read.
TWriteStatement UpdateStatement(const TLiveTable& Live, const TDbConnection& Db, TUpdateMode Mode,
                                const Variant* OldValues, const std::vector<Variant>& Values);
TWriteStatement DeleteStatement(const TLiveTable& Live, const TDbConnection& Db, TUpdateMode Mode,
                                const Variant* OldValues);

}  // namespace vcl
