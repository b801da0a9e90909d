#include "vcl/data/RecordStore.h"

#include <algorithm>
#include <iterator>

namespace vcl {

Variant* TRecordStore::NewRow() {
  if (!FFree.empty()) {
    Variant* Row = FFree.back();
    FFree.pop_back();
    return Row;
  }
  if (FBlockUsed == BlockRows) {
    FBlocks.push_back(std::make_unique<Variant[]>(BlockRows * FWidth));
    FBlockUsed = 0;
  }
  return FBlocks.back().get() + FWidth * FBlockUsed++;
}

Variant* TRecordStore::Append() {
  Variant* Row = NewRow();
  FRows.push_back({Row, FNextId++, 0});
  return Row;
}

void TRecordStore::Insert(std::size_t At, std::vector<Variant>&& Values) {
  Variant* Row = NewRow();
  std::move(Values.begin(), Values.begin() + static_cast<std::ptrdiff_t>(FWidth), Row);
  FRows.insert(FRows.begin() + static_cast<std::ptrdiff_t>(At), TRow{Row, FNextId++, 0});
}

void TRecordStore::Assign(std::size_t At, const std::vector<Variant>& Values) {
  std::copy_n(Values.begin(), FWidth, Row(At));
  FRows[At].Calculated = 0;
}

void TRecordStore::Erase(std::size_t At) {
  Variant* Row = FRows[At].Values;
  std::fill_n(Row, FWidth, Variant());
  FFree.push_back(Row);
  FRows.erase(FRows.begin() + static_cast<std::ptrdiff_t>(At));
}

void TRecordStore::Clear() {
  FRows.clear();
  FFree.clear();
  FBlocks.clear();
  FBlockUsed = BlockRows;
}

std::optional<std::size_t> TRecordStore::Find(std::uint64_t Id, std::size_t Hint) const {
  // A row inserted or deleted before it moves a record by one.
  for (std::size_t Near : {Hint, Hint + 1, Hint - 1})
    if (Near < FRows.size() && FRows[Near].Id == Id) return Near;
  const auto It =
      std::find_if(FRows.begin(), FRows.end(), [Id](const TRow& R) { return R.Id == Id; });
  if (It == FRows.end()) return std::nullopt;
  return static_cast<std::size_t>(It - FRows.begin());
}

}  // namespace vcl
