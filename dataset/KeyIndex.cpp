#include "dataset/KeyIndex.h"

#include <algorithm>
#include <functional>
#include <string_view>

namespace zel {

namespace {

std::size_t Mix(std::size_t Hash, std::string_view Text) {
  return Hash ^
         (std::hash<std::string_view>()(Text) + 0x9e3779b97f4a7c15ULL + (Hash << 6) + (Hash >> 2));
}

std::uint32_t Fold(std::size_t Hash) {
  return static_cast<std::uint32_t>(Hash ^ (static_cast<std::uint64_t>(Hash) >> 32));
}

vcl::TBookmark BookmarkOf(std::uint64_t Id, std::uint32_t Hint) { return {Id, Hint}; }

}  // namespace

std::optional<int> TKeyIndex::SecondRowWithKey(const vcl::TDataSet& DataSet,
                                               const std::vector<const vcl::TField*>& Fields,
                                               const std::vector<std::optional<std::string>>& Key) {
  for (const auto& Text : Key)
    if (!Text) return 0;
  if (!UpToDate(DataSet, Fields)) Rebuild(DataSet, Fields);
  if (FNotText) return std::nullopt;
  std::size_t Mixed = 0;
  for (const auto& Text : Key) Mixed = Mix(Mixed, *Text);
  const std::uint32_t Hash = Fold(Mixed);

  const std::uint64_t Current = DataSet.GetBookmark().RecordId;
  std::vector<int> Rows{DataSet.RecNo()};
  for (std::size_t Slot = Home(Hash); FSlots[Slot].Id != 0;) {
    TEntry& Entry = FSlots[Slot];
    if (Entry.Hash != Hash || Entry.Id == Current) {
      Slot = After(Slot);
      continue;
    }
    const int Row = DataSet.BookmarkRow(BookmarkOf(Entry.Id, Entry.Hint));
    std::uint32_t Now = 0;
    if (Row == 0 || ReadKey(DataSet, Row, Now) != TKeyKind::Text || Now != Hash) {
      Erase(Slot);  // gone, or written anew with another key; the next entry moved up here
      continue;
    }
    Entry.Hint = static_cast<std::uint32_t>(DataSet.BookmarkAt(Row).Hint);
    if (HoldsKey(DataSet, Row, Key)) Rows.push_back(Row);  // else another key of that hash
    Slot = After(Slot);
  }
  if (Rows.size() < 2) return 0;
  std::nth_element(Rows.begin(), Rows.begin() + 1, Rows.end());
  return Rows[1];
}

bool TKeyIndex::UpToDate(const vcl::TDataSet& DataSet,
                         const std::vector<const vcl::TField*>& Fields) {
  if (&DataSet != FDataSet || Fields != FFields) return false;
  const std::uint64_t Now = DataSet.ChangeCount();
  if (Now - FChangeCount > vcl::TDataSet::RecordChangesKept) return false;
  std::vector<vcl::TDataSet::TRecordChange> Changes;
  for (std::uint64_t Count = FChangeCount + 1; Count <= Now; ++Count) {
    const auto Change = DataSet.RecordChange(Count);
    if (!Change) return false;
    Changes.push_back(*Change);
  }
  for (std::size_t I = 0; I < Changes.size(); ++I) {
    if (Changes[I].Deleted) continue;  // its entries are found out when looked up
    const std::uint64_t Id = Changes[I].Record.RecordId;
    if (std::any_of(
            Changes.begin() + static_cast<std::ptrdiff_t>(I) + 1, Changes.end(),
            [Id](const auto& Later) { return Later.Deleted && Later.Record.RecordId == Id; }))
      continue;
    if (const int Row = DataSet.BookmarkRow(Changes[I].Record)) Add(DataSet, Row, true);
  }
  FChangeCount = Now;
  // The entries left behind are read away once they outnumber the records.
  return FUsed <= 2 * static_cast<std::size_t>(DataSet.RowCount()) + 64;
}

void TKeyIndex::Rebuild(const vcl::TDataSet& DataSet,
                        const std::vector<const vcl::TField*>& Fields) {
  FDataSet = &DataSet;
  FFields = Fields;
  FChangeCount = DataSet.ChangeCount();
  FNotText = false;
  FSlots.clear();
  FUsed = 0;
  const int Rows = DataSet.RowCount();
  Reserve(static_cast<std::size_t>(Rows));
  for (int Row = 1; Row <= Rows && !FNotText; ++Row) Add(DataSet, Row, false);
}

void TKeyIndex::Add(const vcl::TDataSet& DataSet, int Row, bool Once) {
  std::uint32_t Hash = 0;
  switch (ReadKey(DataSet, Row, Hash)) {
    case TKeyKind::Gap: return;  // equals no key
    case TKeyKind::NotText: FNotText = true; return;
    case TKeyKind::Text: break;
  }
  const vcl::TBookmark Record = DataSet.BookmarkAt(Row);
  if (Once && !FSlots.empty())
    for (std::size_t Slot = Home(Hash); FSlots[Slot].Id != 0; Slot = After(Slot))
      if (FSlots[Slot].Id == Record.RecordId && FSlots[Slot].Hash == Hash) return;
  Put({Record.RecordId, static_cast<std::uint32_t>(Record.Hint), Hash});
}

TKeyIndex::TKeyKind TKeyIndex::ReadKey(const vcl::TDataSet& DataSet, int Row,
                                       std::uint32_t& Hash) const {
  std::size_t Mixed = 0;
  TKeyKind Kind = TKeyKind::Text;
  for (const vcl::TField* Field : FFields) {
    const vcl::TVariantView Value = DataSet.FieldViewAt(*Field, Row);
    if (Value.IsNull()) return TKeyKind::Gap;  // whatever the other values are
    if (Value.Type != vcl::varString)
      Kind = TKeyKind::NotText;
    else
      Mixed = Mix(Mixed, Value.Text);
  }
  Hash = Fold(Mixed);
  return Kind;
}

bool TKeyIndex::HoldsKey(const vcl::TDataSet& DataSet, int Row,
                         const std::vector<std::optional<std::string>>& Key) const {
  for (std::size_t J = 0; J < FFields.size(); ++J) {
    const vcl::TVariantView Value = DataSet.FieldViewAt(*FFields[J], Row);
    if (Value.Type != vcl::varString || Value.Text != *Key[J]) return false;
  }
  return true;
}

void TKeyIndex::Reserve(std::size_t Entries) {
  std::size_t Size = 16;
  while (Size / 4 * 3 < Entries + 1) Size *= 2;
  if (Size <= FSlots.size()) return;
  std::vector<TEntry> Old = std::move(FSlots);
  FSlots.assign(Size, TEntry());
  FUsed = 0;
  for (const TEntry& Entry : Old)
    if (Entry.Id != 0) Put(Entry);
}

void TKeyIndex::Put(const TEntry& Entry) {
  if ((FUsed + 1) * 4 > FSlots.size() * 3) Reserve(FUsed + 1);
  std::size_t Slot = Home(Entry.Hash);
  while (FSlots[Slot].Id != 0) Slot = After(Slot);
  FSlots[Slot] = Entry;
  ++FUsed;
}

void TKeyIndex::Erase(std::size_t Slot) {
  std::size_t Hole = Slot;
  for (std::size_t Next = After(Slot); FSlots[Next].Id != 0; Next = After(Next)) {
    // An entry may fill the hole when the hole lies on its way from its home slot.
    const std::size_t Mask = FSlots.size() - 1;
    if (((Next - Home(FSlots[Next].Hash)) & Mask) >= ((Next - Hole) & Mask)) {
      FSlots[Hole] = FSlots[Next];
      Hole = Next;
    }
  }
  FSlots[Hole] = TEntry();
  --FUsed;
}

}  // namespace zel
