#include "vcl/data/RecordStore.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>

namespace vcl {

namespace {

// A text in a block's text space: its length in four bytes, then its bytes.
constexpr std::size_t LengthBytes = sizeof(std::uint32_t);

// Text space of a block no cell refers to any more is given back once it is this much and
// at least half of the space.
constexpr std::size_t DeadToCompact = 4096;

}  // namespace

struct TRecordStore::TBlock {
  TBlock(std::size_t Columns, std::size_t Calculated)
      : Columns(Columns),
        Cells(std::make_unique_for_overwrite<std::uint64_t[]>(BlockRows * Columns)),
        Types(std::make_unique<TVarType[]>(BlockRows * Columns)),
        CalculatedValues(Calculated ? std::make_unique<Variant[]>(BlockRows * Calculated)
                                    : nullptr) {}

  std::string_view TextAt(std::size_t Cell) const {
    std::uint32_t Length;
    const char* At = Texts.data() + Cells[Cell];
    std::memcpy(&Length, At, LengthBytes);
    return {At + LengthBytes, Length};
  }
  // The cell's text, if it holds one, is no longer referred to.
  void Release(std::size_t Cell) {
    if (Types[Cell] == varString) Dead += LengthBytes + TextAt(Cell).size();
  }
  void Compact() {
    if (Dead < DeadToCompact || Dead * 2 < Texts.size()) return;
    std::string Live;
    Live.reserve(Texts.size() - Dead);
    for (std::size_t Cell = 0; Cell < BlockRows * Columns; ++Cell) {
      if (Types[Cell] != varString) continue;
      const std::size_t Length = LengthBytes + TextAt(Cell).size();
      Live.append(Texts, static_cast<std::size_t>(Cells[Cell]), Length);
      Cells[Cell] = Live.size() - Length;
    }
    Texts = std::move(Live);
    Dead = 0;
  }

  std::size_t Columns;
  // The number, or where the text starts in Texts; read only where Types says there is one.
  std::unique_ptr<std::uint64_t[]> Cells;
  std::unique_ptr<TVarType[]> Types;  // zero: null
  std::string Texts;
  std::size_t Dead = 0;  // bytes of Texts no cell refers to
  std::unique_ptr<Variant[]> CalculatedValues;
};

TRecordStore::TRecordStore(std::size_t Columns, std::size_t Calculated)
    : FColumns(Columns), FCalculated(Calculated) {}

TRecordStore::~TRecordStore() = default;

// ---- Reading --------------------------------------------------------------------

TVariantView TRecordStore::View(std::size_t Index, std::size_t Slot) const {
  const std::size_t Place = FRows[Index].Place;
  const TBlock& Block = BlockOf(Place);
  const std::size_t Row = Place % BlockRows;
  if (Slot >= FColumns) return Block.CalculatedValues[Row * FCalculated + (Slot - FColumns)].View();
  const std::size_t Cell = Row * FColumns + Slot;
  TVariantView View;
  View.Type = Block.Types[Cell];
  switch (View.Type) {
    case varNull: break;
    case varInteger:
    case varBoolean: View.Integer = static_cast<std::int64_t>(Block.Cells[Cell]); break;
    case varDouble:
    case varDate: View.Number = std::bit_cast<double>(Block.Cells[Cell]); break;
    case varString: View.Text = Block.TextAt(Cell); break;
  }
  return View;
}

Variant TRecordStore::Value(std::size_t Index, std::size_t Slot) const {
  return View(Index, Slot).ToVariant();
}

std::vector<Variant> TRecordStore::Values(std::size_t Index) const {
  std::vector<Variant> Row;
  Row.reserve(Width());
  for (std::size_t Slot = 0; Slot < Width(); ++Slot) Row.push_back(Value(Index, Slot));
  return Row;
}

Variant* TRecordStore::CalculatedValues(std::size_t Index) {
  const std::size_t Place = FRows[Index].Place;
  return BlockOf(Place).CalculatedValues.get() + Place % BlockRows * FCalculated;
}

// ---- Writing a row --------------------------------------------------------------

void TRecordStore::TRowWriter::SetNumber(std::size_t Column, TVarType Type, std::uint64_t Bits) {
  const std::size_t Cell = FFirst + Column;
  FBlock.Release(Cell);
  FBlock.Types[Cell] = Type;
  FBlock.Cells[Cell] = Bits;
}

void TRecordStore::TRowWriter::SetNull(std::size_t Column) { SetNumber(Column, varNull, 0); }

void TRecordStore::TRowWriter::SetInteger(std::size_t Column, std::int64_t Value) {
  SetNumber(Column, varInteger, static_cast<std::uint64_t>(Value));
}

void TRecordStore::TRowWriter::SetFloat(std::size_t Column, double Value) {
  SetNumber(Column, varDouble, std::bit_cast<std::uint64_t>(Value));
}

void TRecordStore::TRowWriter::SetBoolean(std::size_t Column, bool Value) {
  SetNumber(Column, varBoolean, Value ? 1 : 0);
}

void TRecordStore::TRowWriter::SetDateTime(std::size_t Column, TDateTime Value) {
  SetNumber(Column, varDate, std::bit_cast<std::uint64_t>(static_cast<double>(Value)));
}

void TRecordStore::TRowWriter::SetText(std::size_t Column, std::string_view Value) {
  std::string& Texts = FBlock.Texts;
  // A text of this very block moves when the space grows.
  if (Value.data() >= Texts.data() && Value.data() < Texts.data() + Texts.size()) {
    SetText(Column, std::string(Value));
    return;
  }
  const std::size_t Cell = FFirst + Column;
  FBlock.Release(Cell);
  const auto Length = static_cast<std::uint32_t>(Value.size());
  FBlock.Types[Cell] = varString;
  FBlock.Cells[Cell] = Texts.size();
  Texts.append(reinterpret_cast<const char*>(&Length), LengthBytes);
  Texts.append(Value);
}

void TRecordStore::TRowWriter::Set(std::size_t Column, const Variant& Value) {
  const TVariantView View = Value.View();
  switch (View.Type) {
    case varNull: SetNull(Column); break;
    case varInteger: SetInteger(Column, View.Integer); break;
    case varDouble: SetFloat(Column, View.Number); break;
    case varString: SetText(Column, View.Text); break;
    case varBoolean: SetBoolean(Column, View.Integer != 0); break;
    case varDate: SetDateTime(Column, View.Number); break;
  }
}

// ---- Rows -----------------------------------------------------------------------

std::size_t TRecordStore::NewPlace() {
  if (!FFree.empty()) {
    const std::size_t Place = FFree.back();
    FFree.pop_back();
    return Place;
  }
  if (FBlockUsed == BlockRows) {
    // A full block's texts keep only the space they use.
    if (!FBlocks.empty()) FBlocks.back()->Texts.shrink_to_fit();
    FBlocks.push_back(std::make_unique<TBlock>(FColumns, FCalculated));
    FBlockUsed = 0;
  }
  return (FBlocks.size() - 1) * BlockRows + FBlockUsed++;
}

TRecordStore::TRowWriter TRecordStore::Writer(std::size_t Place) {
  return {BlockOf(Place), Place % BlockRows * FColumns};
}

void TRecordStore::Write(std::size_t Place, const std::vector<Variant>& Values) {
  TRowWriter Row = Writer(Place);
  for (std::size_t Column = 0; Column < FColumns; ++Column) Row.Set(Column, Values[Column]);
  TBlock& Block = BlockOf(Place);
  if (FCalculated > 0 && Values.size() >= Width())
    std::copy_n(Values.begin() + static_cast<std::ptrdiff_t>(FColumns), FCalculated,
                Block.CalculatedValues.get() + Place % BlockRows * FCalculated);
  Block.Compact();
}

void TRecordStore::Empty(std::size_t Place) {
  TRowWriter Row = Writer(Place);
  for (std::size_t Column = 0; Column < FColumns; ++Column) Row.SetNull(Column);
  TBlock& Block = BlockOf(Place);
  if (FCalculated > 0)
    std::fill_n(Block.CalculatedValues.get() + Place % BlockRows * FCalculated, FCalculated,
                Variant());
  Block.Compact();
}

TRecordStore::TRowWriter TRecordStore::Append() {
  const std::size_t Place = NewPlace();
  FRows.push_back({Place, FNextId++, 0});
  return Writer(Place);
}

void TRecordStore::Insert(std::size_t At, const std::vector<Variant>& Values) {
  const std::size_t Place = NewPlace();
  Write(Place, Values);
  FRows.insert(FRows.begin() + static_cast<std::ptrdiff_t>(At), TRow{Place, FNextId++, 0});
}

void TRecordStore::Assign(std::size_t At, const std::vector<Variant>& Values) {
  Write(FRows[At].Place, Values);
  FRows[At].Calculated = 0;
}

void TRecordStore::Erase(std::size_t At) {
  const std::size_t Place = FRows[At].Place;
  Empty(Place);
  FFree.push_back(Place);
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
