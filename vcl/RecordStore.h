// The records of a dataset: rows of values in one flat array, each row with an id that stays
// with it while rows are inserted and deleted around it (what bookmarks hold).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "vcl/Variant.h"

namespace vcl {

class TRecordStore {
 public:
  explicit TRecordStore(std::size_t Width) : FWidth(Width) {}

  std::size_t Width() const { return FWidth; }
  std::size_t Count() const { return FIds.size(); }
  const Variant* Row(std::size_t Index) const { return FValues.data() + Index * FWidth; }
  Variant* Row(std::size_t Index) { return FValues.data() + Index * FWidth; }
  std::uint64_t Id(std::size_t Index) const { return FIds[Index]; }

  Variant* Append();  // a row of nulls, at the end
  void Insert(std::size_t At, std::vector<Variant>&& Values);
  void Assign(std::size_t At, const std::vector<Variant>& Values);
  void Erase(std::size_t At);
  void Clear();
  // Where the row of that id is now; Hint is where to look first.
  std::optional<std::size_t> Find(std::uint64_t Id, std::size_t Hint) const;

 private:
  std::size_t FWidth;
  std::vector<Variant> FValues;
  std::vector<std::uint64_t> FIds;
  std::uint64_t FNextId = 1;
};

}  // namespace vcl
