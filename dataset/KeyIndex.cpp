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

}  // namespace

std::optional<int> TKeyIndex::SecondRowWithKey(const vcl::TDataSet& DataSet,
                                               const std::vector<const vcl::TField*>& Fields,
                                               const std::vector<std::optional<std::string>>& Key) {
  for (const auto& Text : Key)
    if (!Text) return 0;
  if (!UpToDate(DataSet, Fields)) Rebuild(DataSet, Fields);
  if (FNotText) return std::nullopt;
  std::size_t Hash = 0;
  for (const auto& Text : Key) Hash = Mix(Hash, *Text);

  const std::uint64_t Current = DataSet.GetBookmark().RecordId;
  std::vector<int> Rows{DataSet.RecNo()};
  auto [It, End] = FEntries.equal_range(Hash);
  while (It != End) {
    if (It->second.RecordId == Current) {
      ++It;
      continue;
    }
    const int Row = DataSet.BookmarkRow(It->second);
    if (Row == 0 || !HoldsKey(DataSet, Row, Key)) {
      It = FEntries.erase(It);  // gone, or written anew with another key
      continue;
    }
    It->second = DataSet.BookmarkAt(Row);  // where to look first next time
    Rows.push_back(Row);
    ++It;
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
  return FEntries.size() <= 2 * static_cast<std::size_t>(DataSet.RowCount()) + 64;
}

void TKeyIndex::Rebuild(const vcl::TDataSet& DataSet,
                        const std::vector<const vcl::TField*>& Fields) {
  FDataSet = &DataSet;
  FFields = Fields;
  FChangeCount = DataSet.ChangeCount();
  FNotText = false;
  FEntries.clear();
  const int Rows = DataSet.RowCount();
  FEntries.reserve(static_cast<std::size_t>(Rows));
  for (int Row = 1; Row <= Rows && !FNotText; ++Row) Add(DataSet, Row, false);
}

void TKeyIndex::Add(const vcl::TDataSet& DataSet, int Row, bool Once) {
  std::size_t Hash = 0;
  bool Gap = false;
  bool NotText = false;
  for (const vcl::TField* Field : FFields) {
    const vcl::TVariantView Value = DataSet.FieldViewAt(*Field, Row);
    if (Value.IsNull())
      Gap = true;
    else if (Value.Type != vcl::varString)
      NotText = true;
    else
      Hash = Mix(Hash, Value.Text);
  }
  if (Gap) return;  // equals no key, whatever its other values are
  if (NotText) {
    FNotText = true;
    return;
  }
  const vcl::TBookmark Record = DataSet.BookmarkAt(Row);
  if (Once) {
    auto [It, End] = FEntries.equal_range(Hash);
    for (; It != End; ++It)
      if (It->second.RecordId == Record.RecordId) return;
  }
  FEntries.emplace(Hash, Record);
}

bool TKeyIndex::HoldsKey(const vcl::TDataSet& DataSet, int Row,
                         const std::vector<std::optional<std::string>>& Key) const {
  for (std::size_t J = 0; J < FFields.size(); ++J) {
    const vcl::TVariantView Value = DataSet.FieldViewAt(*FFields[J], Row);
    if (Value.Type != vcl::varString || Value.Text != *Key[J]) return false;
  }
  return true;
}

}  // namespace zel
