#include "vcl/data/LiveUpdate.h"

#include <algorithm>
#include <cctype>

#include "vcl/TypInfo.h"
#include "vcl/data/Params.h"

namespace vcl {

namespace {

// Values of these kinds have no dependable equality on every engine (PostgreSQL's json has
// none at all), so they never find a row.
bool Comparable(TFieldType Type) { return Type != ftUnknown && Type != ftBlob; }

// Builds one statement: SQL text and the values of its markers.
class TBuilder {
 public:
  TBuilder(const TLiveTable& Live, const TDbConnection& Db) : FLive(Live), FDb(Db) {}

  std::string Column(int Slot) const {
    return Slot == FLive.RowidSlot
               ? std::string("rowid")
               : FDb.QuoteIdentifier(FLive.Columns[static_cast<std::size_t>(Slot)]);
  }
  std::string Table() const { return FDb.QuoteIdentifier(FLive.Table); }

  // A marker for Value, in the kind of the slot's column.
  std::string Marker(int Slot, const Variant& Value) {
    FStatement.Values.push_back(ToDbValue(Value, FLive.Types[static_cast<std::size_t>(Slot)]));
    return ":v" + std::to_string(FStatement.Values.size());
  }

  // "col" = :vN, or "col" IS NULL: the row as it was read.
  std::string Condition(int Slot, const Variant& Old) {
    return Old.IsNull() ? Column(Slot) + " IS NULL" : Column(Slot) + " = " + Marker(Slot, Old);
  }

  std::string Where(TUpdateMode Mode, const Variant* Old, const std::vector<int>& Changed) {
    std::vector<int> Slots = FLive.KeySlots;
    auto Add = [&](int Slot) {
      if (std::find(Slots.begin(), Slots.end(), Slot) == Slots.end() &&
          Comparable(FLive.Types[static_cast<std::size_t>(Slot)]))
        Slots.push_back(Slot);
    };
    if (Mode == upWhereAll) {
      for (int Slot = 0; Slot < static_cast<int>(FLive.Columns.size()); ++Slot)
        if (FLive.Writable(Slot)) Add(Slot);
    } else if (Mode == upWhereChanged) {
      for (int Slot : Changed) Add(Slot);
    }
    std::string Text;
    for (int Slot : Slots)
      Text += (Text.empty() ? " WHERE " : " AND ") + Condition(Slot, Old[Slot]);
    return Text;
  }

  // Every column of the table the records show, so that the record gets what the engine
  // made of it (a generated key, defaults, trigger changes).
  std::string Returning() {
    std::string Text;
    for (int Slot = 0; Slot < static_cast<int>(FLive.Columns.size()); ++Slot) {
      if (FLive.Columns[static_cast<std::size_t>(Slot)].empty()) continue;
      Text += (Text.empty() ? " RETURNING " : ", ") + Column(Slot);
      FStatement.Returned.push_back(Slot);
    }
    return Text;
  }

  TWriteStatement Finish(std::string Sql) {
    FStatement.Sql = std::move(Sql);
    return std::move(FStatement);
  }

 private:
  const TLiveTable& FLive;
  const TDbConnection& FDb;
  TWriteStatement FStatement;
};

// Skips blanks and comments from Pos on.
std::size_t SkipBlanks(const std::string& Sql, std::size_t Pos) {
  for (;;) {
    while (Pos < Sql.size() && static_cast<unsigned char>(Sql[Pos]) <= ' ') ++Pos;
    if (Sql.compare(Pos, 2, "--") == 0) {
      Pos = Sql.find('\n', Pos);
      if (Pos == std::string::npos) return Sql.size();
    } else if (Sql.compare(Pos, 2, "/*") == 0) {
      Pos = Sql.find("*/", Pos + 2);
      if (Pos == std::string::npos) return Sql.size();
      Pos += 2;
    } else {
      return Pos;
    }
  }
}

std::string WordAt(const std::string& Sql, std::size_t Pos) {
  std::size_t End = Pos;
  while (End < Sql.size() &&
         (std::isalnum(static_cast<unsigned char>(Sql[End])) || Sql[End] == '_'))
    ++End;
  return Sql.substr(Pos, End - Pos);
}

}  // namespace

std::string SingleTable(const std::vector<TDbColumn>& Columns) {
  std::string Table;
  for (const TDbColumn& Column : Columns) {
    if (Column.TableName.empty()) continue;
    if (!Table.empty() && Column.TableName != Table) return {};
    Table = Column.TableName;
  }
  return Table;
}

std::unique_ptr<TLiveTable> MakeLiveTable(const std::string& Table,
                                          const std::vector<TDbColumn>& Columns,
                                          const std::vector<std::string>& Key, bool WithRowid) {
  auto Live = std::make_unique<TLiveTable>();
  Live->Table = Table;
  Live->Columns.resize(Columns.size());
  Live->Types.resize(Columns.size());
  for (std::size_t I = 0; I < Columns.size(); ++I) {
    const TDbColumn& Column = Columns[I];
    Live->Types[I] = Column.DataType;
    if (WithRowid && I == 0) continue;
    if (Column.TableName != Table || Column.OriginName.empty()) continue;
    // A column shown twice is written through its first slot only.
    if (std::find(Live->Columns.begin(), Live->Columns.end(), Column.OriginName) !=
        Live->Columns.end())
      continue;
    Live->Columns[I] = Column.OriginName;
  }
  if (WithRowid) {
    if (Columns.empty()) return nullptr;
    Live->Columns[0] = "rowid";
    Live->RowidSlot = 0;
    Live->KeySlots = {0};
    return Live;
  }
  if (Key.empty()) return nullptr;
  for (const std::string& Part : Key) {
    auto Found = std::find(Live->Columns.begin(), Live->Columns.end(), Part);
    if (Found == Live->Columns.end())
      Found = std::find_if(Live->Columns.begin(), Live->Columns.end(),
                           [&](const std::string& C) { return detail::SameIdent(C, Part); });
    if (Found == Live->Columns.end()) return nullptr;
    Live->KeySlots.push_back(static_cast<int>(Found - Live->Columns.begin()));
  }
  return Live;
}

std::string SelectWithRowid(const std::string& Sql) {
  const std::size_t Start = SkipBlanks(Sql, 0);
  const std::string Select = WordAt(Sql, Start);
  if (!detail::SameIdent(Select, "select")) return {};
  const std::size_t After = Start + Select.size();
  const std::string Next = WordAt(Sql, SkipBlanks(Sql, After));
  if (detail::SameIdent(Next, "distinct") || detail::SameIdent(Next, "all")) return {};
  return Sql.substr(0, After) + " rowid AS zel_rowid," + Sql.substr(After);
}

TWriteStatement InsertStatement(const TLiveTable& Live, const TDbConnection& Db,
                                const std::vector<Variant>& Values) {
  TBuilder B(Live, Db);
  std::string Columns, Markers;
  for (int Slot = 0; Slot < static_cast<int>(Live.Columns.size()); ++Slot) {
    // An empty value is left out, so that the column's default (a generated key) applies.
    if (!Live.Writable(Slot) || Values[static_cast<std::size_t>(Slot)].IsNull()) continue;
    Columns += (Columns.empty() ? "" : ", ") + B.Column(Slot);
    Markers +=
        (Markers.empty() ? "" : ", ") + B.Marker(Slot, Values[static_cast<std::size_t>(Slot)]);
  }
  std::string Sql =
      "INSERT INTO " + B.Table() +
      (Columns.empty() ? " DEFAULT VALUES" : " (" + Columns + ") VALUES (" + Markers + ")");
  Sql += B.Returning();
  return B.Finish(std::move(Sql));
}

TWriteStatement UpdateStatement(const TLiveTable& Live, const TDbConnection& Db, TUpdateMode Mode,
                                const Variant* OldValues, const std::vector<Variant>& Values) {
  TBuilder B(Live, Db);
  std::vector<int> Changed;
  for (int Slot = 0; Slot < static_cast<int>(Live.Columns.size()); ++Slot)
    if (Live.Writable(Slot) && !(OldValues[Slot] == Values[static_cast<std::size_t>(Slot)]))
      Changed.push_back(Slot);
  if (Changed.empty()) return {};
  std::string Set;
  for (int Slot : Changed)
    Set += (Set.empty() ? "" : ", ") + B.Column(Slot) + " = " +
           B.Marker(Slot, Values[static_cast<std::size_t>(Slot)]);
  std::string Sql = "UPDATE " + B.Table() + " SET " + Set + B.Where(Mode, OldValues, Changed);
  Sql += B.Returning();
  return B.Finish(std::move(Sql));
}

TWriteStatement DeleteStatement(const TLiveTable& Live, const TDbConnection& Db, TUpdateMode Mode,
                                const Variant* OldValues) {
  TBuilder B(Live, Db);
  // Nothing changes in a delete: "changed" finds the row by its key.
  return B.Finish("DELETE FROM " + B.Table() + B.Where(Mode, OldValues, {}));
}

}  // namespace vcl
