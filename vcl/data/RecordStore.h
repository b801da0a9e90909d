// The records of a dataset: rows of cells, each row with an id that stays with it while rows
// are inserted and deleted around it (what bookmarks hold). A cell keeps its value by type:
// a tag and eight bytes (an integer, a float, a date-time as its number, or where its text
// is); texts and blobs live in the text space of the row's block. Rows live in large blocks
// and never move; the order is a list of row places, so growing and inserting move no cells.
// A row may end in values the dataset works out itself (calculated fields), kept beside the
// cells as variants; a flag per row tells whether they are up to date, which a row is not
// when it is new or assigned anew.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/data/Variant.h"

namespace vcl {

class TRecordStore {
  struct TBlock;

 public:
  // Columns: the cells of a row; Calculated: the values worked out beside them.
  TRecordStore(std::size_t Columns, std::size_t Calculated);
  ~TRecordStore();
  TRecordStore(const TRecordStore&) = delete;
  TRecordStore& operator=(const TRecordStore&) = delete;

  std::size_t Width() const { return FColumns + FCalculated; }  // slots of a row
  std::size_t Count() const { return FRows.size(); }
  std::uint64_t Id(std::size_t Index) const { return FRows[Index].Id; }
  bool Calculated(std::size_t Index) const { return FRows[Index].Calculated; }
  void SetCalculated(std::size_t Index, bool Value) { FRows[Index].Calculated = Value ? 1 : 0; }

  // Reading a slot (a column, or a calculated value after them): in place, or as a variant.
  TVariantView View(std::size_t Index, std::size_t Slot) const;
  Variant Value(std::size_t Index, std::size_t Slot) const;
  std::vector<Variant> Values(std::size_t Index) const;  // every slot
  // The calculated values of a row, one per calculated slot, to be worked out in place.
  Variant* CalculatedValues(std::size_t Index);

  // Writes the cells of one row, while the store is not changed otherwise.
  class TRowWriter {
   public:
    void SetNull(std::size_t Column);
    void SetInteger(std::size_t Column, std::int64_t Value);
    void SetFloat(std::size_t Column, double Value);
    void SetBoolean(std::size_t Column, bool Value);
    void SetDateTime(std::size_t Column, TDateTime Value);
    void SetText(std::size_t Column, std::string_view Value);
    void Set(std::size_t Column, const Variant& Value);

   private:
    friend class TRecordStore;
    TRowWriter(TBlock& Block, std::size_t First) : FBlock(Block), FFirst(First) {}
    void SetNumber(std::size_t Column, TVarType Type, std::uint64_t Bits);
    TBlock& FBlock;
    std::size_t FFirst;  // the row's first cell in the block
  };

  TRowWriter Append();  // a row of nulls, at the end
  // Values: one per slot; the calculated ones count as not worked out.
  void Insert(std::size_t At, const std::vector<Variant>& Values);
  void Assign(std::size_t At, const std::vector<Variant>& Values);
  void Erase(std::size_t At);
  void Clear();
  // Where the row of that id is now; Hint is where to look first.
  std::optional<std::size_t> Find(std::uint64_t Id, std::size_t Hint) const;

 private:
  // Sixteen bytes a row: the flag shares the id's word, which 63 bits count far enough.
  struct TRow {
    std::size_t Place;  // block * BlockRows + row in the block
    std::uint64_t Id : 63;
    std::uint64_t Calculated : 1;
  };
  static constexpr std::size_t BlockRows = 4096;

  std::size_t NewPlace();  // a row of nulls from the free rows or the last block
  TBlock& BlockOf(std::size_t Place) const { return *FBlocks[Place / BlockRows]; }
  TRowWriter Writer(std::size_t Place);
  void Write(std::size_t Place, const std::vector<Variant>& Values);
  void Empty(std::size_t Place);  // every cell null

  std::size_t FColumns;
  std::size_t FCalculated;
  std::vector<std::unique_ptr<TBlock>> FBlocks;
  std::size_t FBlockUsed = BlockRows;  // rows handed out from the last block
  std::vector<std::size_t> FFree;      // places of deleted records, emptied
  std::vector<TRow> FRows;
  std::uint64_t FNextId = 1;
};

}  // namespace vcl
