// The data-aware digit edit: the digit edit bound to one field of a dataset. It shows the
// field's number in its display format whenever the dataset shows a record, asks the dataset
// to edit when the user changes the number, and writes the number into the field when the
// focus leaves it and when the dataset posts. An empty text and an empty (null) field stand
// for each other.
#pragma once

#include <memory>
#include <string>

#include "edits/ZelDigitEdit.h"
#include "vcl/data/DataLink.h"

namespace zel {

class TZelDigitDBEdit : public TZelDigitEdit {
  VCL_CLASS(TZelDigitDBEdit, TZelDigitEdit)

 public:
  explicit TZelDigitDBEdit(vcl::TComponent* AOwner);
  ~TZelDigitDBEdit() override;

  vcl::TDataSource* DataSource() const { return FDataLink->DataSource(); }
  void SetDataSource(vcl::TDataSource* Value);
  const std::string& DataField() const { return FDataLink->FieldName(); }
  void SetDataField(const std::string& Value) { FDataLink->SetFieldName(Value); }
  // The bound field: nil without a source, a field name the dataset has, or an open dataset.
  vcl::TField* Field() const { return FDataLink->Field(); }
  // Read-only for the user: typing, cutting and pasting are refused, the dataset is never
  // asked to edit and the field is never written, so leaving the edit cannot fail.
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);

 protected:
  void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override;
  // A change of the text that the user or the edit itself made (not the showing of a
  // record) asks the dataset to edit and marks the link.
  void Change() override;
  // Writes a pending change into the field first; when that fails the focus stays here with
  // the typed text, and the error goes on to the application.
  void CMExit() override;
  // With a field bound, an empty text stays empty on entering and leaving.
  void DoEnter() override;
  void DoExit() override;

 private:
  void DataChange(vcl::TObject* Sender);
  void UpdateData(vcl::TObject* Sender);
  bool ShowsEmptyField() const { return Field() && vcl::Trim(Text()).empty(); }

  std::unique_ptr<vcl::TFieldDataLink> FDataLink;
  bool FReadOnly = false;
  // The text is being written for the record shown, or the edit is asking the dataset to
  // edit (which shows the record again): neither is the user's change.
  bool FShowingRecord = false;
  bool FAskingEdit = false;
};

}  // namespace zel
