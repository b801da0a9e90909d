// The data-aware check box: checked, unchecked or grayed as one field of a dataset holds.
// A boolean field is checked when true; any other field is checked when its text is one of
// ValueChecked's alternatives and unchecked when it is one of ValueUnchecked's (alternatives
// separated by ';', compared regardless of case), and grayed otherwise. A null field is
// grayed with AllowGrayed and unchecked without. A click or Space asks the dataset to edit
// before it changes the state; the state goes into the field when the focus leaves the box
// or the dataset posts: a boolean, the first alternative's text, or null for grayed.
#pragma once

#include <memory>
#include <string>

#include "vcl/CheckBoxes.h"
#include "vcl/data/DataLink.h"

namespace vcl {

class TDBCheckBox : public TCheckBox {
  VCL_CLASS(TDBCheckBox, TCheckBox)

 public:
  explicit TDBCheckBox(TComponent* AOwner);
  ~TDBCheckBox() override;

  TDataSource* DataSource() const { return FDataLink->DataSource(); }
  void SetDataSource(TDataSource* Value);
  const std::string& DataField() const { return FDataLink->FieldName(); }
  void SetDataField(const std::string& Value) { FDataLink->SetFieldName(Value); }
  TField* Field() const { return FDataLink->Field(); }
  // The user cannot change the state, and the field is never written.
  bool ReadOnly() const { return FDataLink->ReadOnly(); }
  void SetReadOnly(bool Value) { FDataLink->SetReadOnly(Value); }
  // A null field shows grayed or unchecked as this says.
  void SetAllowGrayed(bool Value) override;
  const std::string& ValueChecked() const { return FValueCheck; }
  void SetValueChecked(const std::string& Value);
  const std::string& ValueUnchecked() const { return FValueUncheck; }
  void SetValueUnchecked(const std::string& Value);

  // Steps the state only when the dataset is editing or can be put into edit state.
  void Click() override;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // Writes a pending change into the field first; when that fails the focus stays and the
  // error goes on to the application.
  void CMExit() override;
  // Escape brings back the field's state.
  void KeyPress(char& Key) override;

 private:
  TCheckBoxState FieldState() const;
  void DataChange(TObject* Sender);
  void UpdateData(TObject* Sender);

  std::unique_ptr<TFieldDataLink> FDataLink;
  std::string FValueCheck = "True";
  std::string FValueUncheck = "False";
};

}  // namespace vcl
