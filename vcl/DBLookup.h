// The list a lookup control offers: the rows of a list dataset, each a key (KeyField) and the
// texts of its list fields (ListField: names separated by ';', the one at ListFieldIndex the
// text a row is shown by). The rows are read where they are, without moving the list
// dataset's cursor, and the owner is told whenever they may have changed.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "vcl/data/DataLink.h"

namespace vcl {

// Whether two key values stand for the same key: equal values of one type, or of two types
// with the same text (an integer data field against a float key). Null is no key.
bool SameKey(const Variant& A, const Variant& B);

class TLookupListLink : public TDataLink {
  VCL_CLASS(TLookupListLink, TDataLink)

 public:
  TLookupListLink() = default;

  const std::string& KeyField() const { return FKeyFieldName; }
  void SetKeyField(const std::string& Value);
  // Empty: the rows are shown by their key.
  const std::string& ListField() const { return FListFieldNames; }
  void SetListField(const std::string& Value);
  int ListFieldIndex() const { return FListFieldIndex; }
  void SetListFieldIndex(int Value);

  // Told after the rows, their fields or their values changed (not when the list dataset's
  // cursor moves).
  void SetOnListChange(std::function<void()> Value) { FOnListChange = std::move(Value); }

  // The list dataset is open and has the key field and every list field.
  bool Ready() const { return FKey && !FList.empty(); }
  // Rows count from 1, as the dataset's do; 0 while not Ready.
  int RowCount() const;
  Variant KeyAt(int Row) const;
  // The text the row is shown by, and those of all its list fields (Col from 0).
  std::string TextAt(int Row) const { return CellAt(Row, ShownIndex()); }
  int ColCount() const { return static_cast<int>(FList.size()); }
  std::string CellAt(int Row, int Col) const;
  // The first row whose key is Key (SameKey); 0 when none is.
  int RowOfKey(const Variant& Key) const;

 protected:
  void ActiveChanged() override { UpdateFields(); }
  void LayoutChanged() override { UpdateFields(); }
  void DataSetChanged() override { Changed(); }
  void DataSetScrolled() override {}
  void RecordChanged(TField*) override { Changed(); }

 private:
  void UpdateFields();
  void Changed() const;
  int ShownIndex() const;

  std::string FKeyFieldName;
  std::string FListFieldNames;
  int FListFieldIndex = 0;
  TField* FKey = nullptr;
  std::vector<TField*> FList;
  std::function<void()> FOnListChange;
};

}  // namespace vcl
