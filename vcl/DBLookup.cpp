/*
 * Turns the configured key and list field names into field pointers of the open list dataset and
 * answers lookups from its rows. A changed name or dataset layout goes through UpdateFields, which
 * rebuilds FKey and FList together and then calls the owner's callback. KeyAt and CellAt use those
 * pointers without testing Ready, so their callers take row numbers from RowCount or RowOfKey
 * first.
 */
#include "vcl/DBLookup.h"

namespace vcl {

VCL_REGISTER_CLASS(TLookupListLink)

bool SameKey(const Variant& A, const Variant& B) {
  // Two nulls do not match either, so a null key finds no row even if a row's key is null.
  if (A.IsNull() || B.IsNull()) return false;
  return A.VarType() == B.VarType() ? A == B : A.AsString() == B.AsString();
}

void TLookupListLink::SetKeyField(const std::string& Value) {
  FKeyFieldName = Value;
  UpdateFields();
}

void TLookupListLink::SetListField(const std::string& Value) {
  FListFieldNames = Value;
  UpdateFields();
}

void TLookupListLink::SetListFieldIndex(int Value) {
  FListFieldIndex = Value < 0 ? 0 : Value;
  Changed();
}

// A name the open dataset does not have leaves the list empty, as a data field of that name
// leaves a data control empty.
void TLookupListLink::UpdateFields() {
  FKey = nullptr;
  FList.clear();
  TDataSet* Set = DataSet();
  if (Active() && Set && !FKeyFieldName.empty()) {
    FKey = Set->FindField(FKeyFieldName);
    const std::string& Names = FListFieldNames.empty() ? FKeyFieldName : FListFieldNames;
    // With "ID;Name", Start 0 finds End 2; then Start 3 finds no ';', End becomes the length 7,
    // and Start 8 ends the loop.
    for (std::size_t Start = 0; FKey && Start <= Names.size();) {
      const std::size_t End = std::min(Names.find(';', Start), Names.size());
      TField* Field = Set->FindField(Trim(Names.substr(Start, End - Start)));
      if (!Field) {
        FList.clear();
        break;
      }
      FList.push_back(Field);
      Start = End + 1;
    }
  }
  Changed();
}

void TLookupListLink::Changed() const {
  if (FOnListChange) FOnListChange();
}

int TLookupListLink::ShownIndex() const {
  // An index past the last list field falls back to the first.
  return FListFieldIndex < ColCount() ? FListFieldIndex : 0;
}

int TLookupListLink::RowCount() const { return Ready() ? DataSet()->RowCount() : 0; }

Variant TLookupListLink::KeyAt(int Row) const { return DataSet()->FieldValueAt(*FKey, Row); }

std::string TLookupListLink::CellAt(int Row, int Col) const {
  return FList.at(static_cast<std::size_t>(Col))->DisplayTextAt(Row);
}

int TLookupListLink::RowOfKey(const Variant& Key) const {
  if (Key.IsNull()) return 0;
  for (int Row = 1, Count = RowCount(); Row <= Count; ++Row)
    if (SameKey(DataSet()->FieldValueAt(*FKey, Row), Key)) return Row;
  return 0;
}

}  // namespace vcl
