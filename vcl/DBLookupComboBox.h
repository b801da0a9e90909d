// The lookup combo box: a data field holding a key, shown as the text of the row of another
// dataset (the list, through ListSource) whose KeyField holds the same key. The list drops
// down with one item per row; choosing one, by a click, the keys or typing the beginning of
// its text, writes that row's key into the data field at once (the dataset is asked to edit
// first; a read-only box or dataset refuses the choice). A null key, or a key no row has,
// shows nothing. Without a data field the key is the box's own (KeyValue).
#pragma once

#include <memory>
#include <string>

#include "vcl/ComboBoxes.h"
#include "vcl/DBLookup.h"
#include "vcl/data/DataLink.h"

namespace vcl {

class TDBLookupComboBox : public TCustomComboBox {
  VCL_CLASS(TDBLookupComboBox, TCustomComboBox)

 public:
  explicit TDBLookupComboBox(TComponent* AOwner);
  ~TDBLookupComboBox() override;

  TDataSource* DataSource() const { return FDataLink->DataSource(); }
  void SetDataSource(TDataSource* Value);
  const std::string& DataField() const { return FDataLink->FieldName(); }
  void SetDataField(const std::string& Value) { FDataLink->SetFieldName(Value); }
  TField* Field() const { return FDataLink->Field(); }
  bool ReadOnly() const { return FDataLink->ReadOnly(); }
  void SetReadOnly(bool Value) { FDataLink->SetReadOnly(Value); }

  TDataSource* ListSource() const { return FListLink->DataSource(); }
  void SetListSource(TDataSource* Value);
  const std::string& KeyField() const { return FListLink->KeyField(); }
  void SetKeyField(const std::string& Value) { FListLink->SetKeyField(Value); }
  // The list dataset's fields, separated by ';'; the one at ListFieldIndex shows the row.
  const std::string& ListField() const { return FListLink->ListField(); }
  void SetListField(const std::string& Value) { FListLink->SetListField(Value); }
  int ListFieldIndex() const { return FListLink->ListFieldIndex(); }
  void SetListFieldIndex(int Value) { FListLink->SetListFieldIndex(Value); }
  // Rows the dropped list shows without scrolling.
  int DropDownRows() const { return DropDownCount(); }
  void SetDropDownRows(int Value) { SetDropDownCount(Value); }

  // The key shown: the data field's value, or the box's own without a data field. Set by the
  // program it is shown, and not written into the field.
  const Variant& KeyValue() const { return FKeyValue; }
  void SetKeyValue(const Variant& Value);

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void Loaded() override;
  // The user chose another row: its key goes into the data field, or the choice is undone
  // when the field cannot take it.
  void Change() override;
  void Select() override;

 private:
  void DataChange(TObject* Sender);
  void ListChanged();
  void ShowKey();

  std::unique_ptr<TFieldDataLink> FDataLink;
  std::unique_ptr<TLookupListLink> FListLink;
  Variant FKeyValue;
  bool FRefused = false;  // the last choice was undone: no OnSelect for it
};

}  // namespace vcl
