// The records of a dataset: rows of values, each row with an id that stays with it while rows
// are inserted and deleted around it (what bookmarks hold). Rows live in large blocks and
// never move; the order is a list of row pointers, so growing and inserting move no values.
// A row may end in values the dataset works out itself (calculated fields); a flag per row
// tells whether they are up to date, which a row is not when it is new or assigned anew.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "vcl/data/Variant.h"

namespace vcl {

class TRecordStore {
 public:
  explicit TRecordStore(std::size_t Width) : FWidth(Width) {}

  std::size_t Width() const { return FWidth; }
  std::size_t Count() const { return FRows.size(); }
  const Variant* Row(std::size_t Index) const { return FRows[Index].Values; }
  Variant* Row(std::size_t Index) { return FRows[Index].Values; }
  std::uint64_t Id(std::size_t Index) const { return FRows[Index].Id; }
  bool Calculated(std::size_t Index) const { return FRows[Index].Calculated; }
  void SetCalculated(std::size_t Index, bool Value) { FRows[Index].Calculated = Value ? 1 : 0; }

  Variant* Append();  // a row of nulls, at the end
  void Insert(std::size_t At, std::vector<Variant>&& Values);
  void Assign(std::size_t At, const std::vector<Variant>& Values);
  void Erase(std::size_t At);
  void Clear();
  // Where the row of that id is now; Hint is where to look first.
  std::optional<std::size_t> Find(std::uint64_t Id, std::size_t Hint) const;

 private:
  // Sixteen bytes a row: the flag shares the id's word, which 63 bits count far enough.
  struct TRow {
    Variant* Values;
    std::uint64_t Id : 63;
    std::uint64_t Calculated : 1;
  };
  static constexpr std::size_t BlockRows = 4096;

  Variant* NewRow();  // a row of nulls from the free rows or the last block

  std::size_t FWidth;
  std::vector<std::unique_ptr<Variant[]>> FBlocks;
  std::size_t FBlockUsed = BlockRows;  // rows handed out from the last block
  std::vector<Variant*> FFree;         // rows of deleted records, emptied
  std::vector<TRow> FRows;
  std::uint64_t FNextId = 1;
};

}  // namespace vcl
