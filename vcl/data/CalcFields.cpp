// The dataset's calculated and lookup fields: working out their values for a record, and
// writing a lookup field through its keys.
#include <algorithm>

#include "vcl/Scope.h"
#include "vcl/data/DataSet.h"

namespace vcl {

void TDataSet::CheckLookupField(const TField& Field) const {
  if (Field.FFieldKind != fkLookup) return;
  std::string Missing;
  if (!Field.FLookupDataSet)
    Missing = "LookupDataSet";
  else if (SplitFieldNames(Field.FKeyFields).empty())
    Missing = "KeyFields";
  else if (SplitFieldNames(Field.FLookupKeyFields).empty())
    Missing = "LookupKeyFields";
  else if (Trim(Field.FLookupResultField).empty())
    Missing = "LookupResultField";
  if (!Missing.empty())
    DatabaseError("the lookup field '" + Field.FFieldName + "' has no " + Missing +
                  ": give it the dataset, its keys and the field to show");
  const std::size_t Keys = SplitFieldNames(Field.FKeyFields).size();
  if (Keys != SplitFieldNames(Field.FLookupKeyFields).size())
    DatabaseError("the lookup field '" + Field.FFieldName + "' has " + std::to_string(Keys) +
                  " KeyFields but another number of LookupKeyFields; they go in pairs");
  for (const std::string& Key : SplitFieldNames(Field.FKeyFields)) {
    const TField* KeyField = FindField(Key);
    if (!KeyField || KeyField->FFieldKind == fkLookup)
      DatabaseError("the lookup field '" + Field.FFieldName + "' has the key field '" + Key +
                    "', which is no field of this dataset's own");
  }
}

void TDataSet::CalculateFields(TProbe Row, Variant* Calculated) {
  std::fill_n(Calculated, FCalcFieldCount, Variant());
  // Fields read Row while its values are worked out, whichever record is current.
  TRestore KeepState(FState, dsCalcFields);
  TRestore KeepProbe(FProbe, Row);
  TRestore KeepRow(FCalcRow, Calculated);
  for (const TField* Field : FFields.FList)
    if (Field->FFieldKind == fkLookup)
      Calculated[static_cast<std::size_t>(Field->FSlot) - FFieldDefs.size()] = LookupValue(*Field);
  DoOnCalcFields();
}

void TDataSet::EnsureCalculated(std::size_t Index) {
  if (!HasCalcFields() || FRecords->Calculated(Index)) return;
  FRecords->SetCalculated(Index, true);  // reading them inside OnCalcFields must not recurse
  try {
    CalculateFields({nullptr, Index}, FRecords->CalculatedValues(Index));
  } catch (...) {
    FRecords->SetCalculated(Index, false);
    throw;
  }
}

void TDataSet::MarkCurrentStale() {
  if (HasCalcFields() && RecordsCount() > 0) FRecords->SetCalculated(StoreIndex(FCurrent), false);
}

void TDataSet::EnsureCurrent() {
  if (!EditModes() && RecordsCount() > 0) EnsureCalculated(StoreIndex(FCurrent));
}

void TDataSet::CalculateBuffer() {
  if (HasCalcFields())
    CalculateFields({FBuffer.data(), std::nullopt}, FBuffer.data() + FFieldDefs.size());
}

// A key that is empty refers to no record.
Variant TDataSet::LookupValue(const TField& Field) {
  TDataSet* Other = Field.FLookupDataSet;
  if (!Other || !Other->Active()) return {};
  std::vector<Variant> Keys;
  for (const std::string& Name : SplitFieldNames(Field.FKeyFields)) {
    Variant Key = FieldByName(Name)->Value();
    if (Key.IsNull()) return {};
    Keys.push_back(std::move(Key));
  }
  return Other->Lookup(Field.FLookupKeyFields, Keys, Field.FLookupResultField);
}

void TDataSet::SetLookupValue(TField& Field, const Variant& Value) {
  if (!Field.CanModify()) DatabaseError("Field '" + Field.DisplayName() + "' cannot be modified");
  std::vector<TField*> Keys;
  for (const std::string& Name : SplitFieldNames(Field.FKeyFields))
    Keys.push_back(FieldByName(Name));
  std::vector<Variant> KeyValues(Keys.size());
  if (!Value.IsNull()) {
    TDataSet* Other = Field.FLookupDataSet;
    if (!Other->Active())
      DatabaseError("Field '" + Field.DisplayName() + "' cannot be set while " +
                    (Other->Name().empty() ? std::string("its lookup dataset") : Other->Name()) +
                    " is closed");
    TField* Result = Other->FieldByName(Field.FLookupResultField);
    const std::optional<std::size_t> Found = Other->FindRecord({Result}, {Value}, {});
    if (!Found)
      DatabaseError("Field '" + Field.DisplayName() + "' cannot be set to '" + Value.AsString() +
                    "': no record of " +
                    (Other->Name().empty() ? std::string("its lookup dataset") : Other->Name()) +
                    " has that " + Result->DisplayName());
    std::vector<TField*> LookupKeys;
    for (const std::string& Name : SplitFieldNames(Field.FLookupKeyFields))
      LookupKeys.push_back(Other->FieldByName(Name));
    TRestore Keep(Other->FProbe, TProbe{nullptr, *Found});
    for (std::size_t K = 0; K < Keys.size(); ++K) KeyValues[K] = LookupKeys[K]->Value();
  }
  for (std::size_t K = 0; K < Keys.size(); ++K) Keys[K]->SetValue(KeyValues[K]);
  if (FAutoCalcFields || !EditModes()) return;  // the keys' change looked it up again
  FBuffer[static_cast<std::size_t>(Field.FSlot)] = Value;
  DataEvent(deFieldChange, &Field);
}

}  // namespace vcl
