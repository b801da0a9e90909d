#include "vcl/RecordStore.h"

#include <algorithm>
#include <iterator>

namespace vcl {

Variant* TRecordStore::Append() {
  FValues.resize(FValues.size() + FWidth);
  FIds.push_back(FNextId++);
  return Row(FIds.size() - 1);
}

void TRecordStore::Insert(std::size_t At, std::vector<Variant>&& Values) {
  const auto Offset = static_cast<std::ptrdiff_t>(At * FWidth);
  FValues.insert(FValues.begin() + Offset, std::make_move_iterator(Values.begin()),
                 std::make_move_iterator(Values.begin() + static_cast<std::ptrdiff_t>(FWidth)));
  FIds.insert(FIds.begin() + static_cast<std::ptrdiff_t>(At), FNextId++);
}

void TRecordStore::Assign(std::size_t At, const std::vector<Variant>& Values) {
  std::copy_n(Values.begin(), FWidth, Row(At));
}

void TRecordStore::Erase(std::size_t At) {
  const auto Offset = static_cast<std::ptrdiff_t>(At * FWidth);
  FValues.erase(FValues.begin() + Offset, FValues.begin() + Offset + static_cast<std::ptrdiff_t>(FWidth));
  FIds.erase(FIds.begin() + static_cast<std::ptrdiff_t>(At));
}

void TRecordStore::Clear() {
  FValues.clear();
  FIds.clear();
}

std::optional<std::size_t> TRecordStore::Find(std::uint64_t Id, std::size_t Hint) const {
  // A row inserted or deleted before it moves a record by one.
  for (std::size_t Near : {Hint, Hint + 1, Hint - 1})
    if (Near < FIds.size() && FIds[Near] == Id) return Near;
  const auto It = std::find(FIds.begin(), FIds.end(), Id);
  if (It == FIds.end()) return std::nullopt;
  return static_cast<std::size_t>(It - FIds.begin());
}

}  // namespace vcl
