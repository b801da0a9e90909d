// The data-aware combo box: a field's text in a combo box whose items the application fixes.
// Choosing an item or typing (csDropDown) asks the dataset to edit first and is refused when
// it cannot; the text goes into the field when the focus leaves the box or the dataset posts,
// and Escape brings back the field's text. In csDropDownList a text no item has shows nothing.
#pragma once

#include <memory>
#include <string>

#include "vcl/ComboBoxes.h"
#include "vcl/data/DataLink.h"

namespace vcl {

class TDBComboBox : public TCustomComboBox {
  VCL_CLASS(TDBComboBox, TCustomComboBox)

 public:
  explicit TDBComboBox(TComponent* AOwner);
  ~TDBComboBox() override;

  TDataSource* DataSource() const { return FDataLink->DataSource(); }
  void SetDataSource(TDataSource* Value);
  const std::string& DataField() const { return FDataLink->FieldName(); }
  void SetDataField(const std::string& Value) { FDataLink->SetFieldName(Value); }
  TField* Field() const { return FDataLink->Field(); }
  bool ReadOnly() const { return FDataLink->ReadOnly(); }
  void SetReadOnly(bool Value) { FDataLink->SetReadOnly(Value); }

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // A chosen item or a changed text marks the link modified; a choice made by the window
  // (a click in the list) asks for edit mode here, and is undone when refused.
  void Change() override;
  // Writes a pending change into the field first; when that fails the focus stays and the
  // error goes on to the application.
  void CMExit() override;
  // Keys that choose an item or change the text go through only when the dataset is editing
  // or can be put into edit state.
  void KeyDown(Word& Key, TShiftState Shift) override;
  // The same for characters; Escape brings back the field's text.
  void KeyPress(char& Key) override;

 private:
  void DataChange(TObject* Sender);
  void UpdateData(TObject* Sender);

  std::unique_ptr<TFieldDataLink> FDataLink;
  bool FEscapeClosesList = false;  // this Escape closes the dropped list and nothing more
};

}  // namespace vcl
