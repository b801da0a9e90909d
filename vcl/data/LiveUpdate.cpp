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

  // The row id's name is one of the engine's own, which no column of the table takes.
  std::string Column(int Slot) const {
    return Slot == FLive.RowidSlot
               ? FLive.RowidName
               : FDb.QuoteIdentifier(FLive.Columns[static_cast<std::size_t>(Slot)]);
  }
  std::string Table() const { return FDb.QuoteTableName(FLive.Name.Schema, FLive.Name.Table); }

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
    // A key finds one row only while it holds no null; a row id always does.
    const bool KeyAlone = Slots.size() == FLive.KeySlots.size() && FLive.RowidSlot < 0;
    if (KeyAlone && std::any_of(Slots.begin(), Slots.end(), [&](int S) { return Old[S].IsNull(); }))
      throw EDatabaseError(
          "The record cannot be told apart from others of the table: its key holds no value, "
          "and rows whose key holds none are all alike to it; nothing was written");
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

TTableName SingleTable(const std::vector<TDbColumn>& Columns) {
  TTableName Name;
  for (const TDbColumn& Column : Columns) {
    if (Column.TableName.empty()) continue;
    const TTableName Of{Column.SchemaName, Column.TableName};
    if (!Name.Table.empty() && Of != Name) return {};
    Name = Of;
  }
  return Name;
}

std::unique_ptr<TLiveTable> MakeLiveTable(const TTableName& Name,
                                          const std::vector<TDbColumn>& Columns,
                                          const std::vector<std::string>& Key,
                                          const std::string& RowidName) {
  const bool WithRowid = !RowidName.empty();
  if (WithRowid && Columns.empty()) return nullptr;
  auto Live = std::make_unique<TLiveTable>();
  Live->Name = Name;
  Live->Columns.resize(Columns.size());
  Live->Types.resize(Columns.size());
  for (std::size_t I = 0; I < Columns.size(); ++I) {
    const TDbColumn& Column = Columns[I];
    Live->Types[I] = Column.DataType;
    if (WithRowid && I == 0) continue;
    if (TTableName{Column.SchemaName, Column.TableName} != Name || Column.OriginName.empty())
      continue;
    // A column shown twice is written through its first slot only.
    if (std::find(Live->Columns.begin(), Live->Columns.end(), Column.OriginName) !=
        Live->Columns.end())
      continue;
    Live->Columns[I] = Column.OriginName;
  }
  bool HasKey = !Key.empty();
  for (const std::string& Part : Key) {
    auto Found = std::find(Live->Columns.begin(), Live->Columns.end(), Part);
    if (Found == Live->Columns.end())
      Found = std::find_if(Live->Columns.begin(), Live->Columns.end(),
                           [&](const std::string& C) { return SameText(C, Part); });
    if (Found == Live->Columns.end()) {
      HasKey = false;
      break;
    }
    Live->KeySlots.push_back(static_cast<int>(Found - Live->Columns.begin()));
  }
  if (!HasKey) Live->KeySlots.clear();
  if (WithRowid) {
    Live->Columns[0] = RowidName;
    Live->RowidName = RowidName;
    Live->RowidSlot = 0;
    Live->KeySlots.push_back(0);
  }
  if (Live->KeySlots.empty()) return nullptr;
  return Live;
}

bool KeyMayBeNull(const TLiveTable& Live, const std::vector<TDbColumn>& Columns) {
  if (Live.KeySlots.size() == 1 && Live.RowidSlot < 0) {
    // SQLite's INTEGER PRIMARY KEY is the row id under another name: never null.
    const TDbColumn& Only = Columns[static_cast<std::size_t>(Live.KeySlots[0])];
    if (SameText(Only.DeclaredType, "INTEGER")) return false;
  }
  return std::any_of(Live.KeySlots.begin(), Live.KeySlots.end(), [&](int Slot) {
    return Slot != Live.RowidSlot && !Columns[static_cast<std::size_t>(Slot)].Required;
  });
}

std::string SelectWithRowid(const std::string& Sql, const std::string& RowidName) {
  const std::size_t Start = SkipBlanks(Sql, 0);
  const std::string Select = WordAt(Sql, Start);
  if (!SameText(Select, "select")) return {};
  const std::size_t After = Start + Select.size();
  const std::string Next = WordAt(Sql, SkipBlanks(Sql, After));
  if (SameText(Next, "distinct") || SameText(Next, "all")) return {};
  return Sql.substr(0, After) + " " + RowidName + " AS zel_rowid," + Sql.substr(After);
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
