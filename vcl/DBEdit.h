// The data-aware edit: a single-line edit showing one field of a dataset as its text. It asks
// the dataset to edit before a key changes the text, writes the text back into the field when
// the focus leaves it (or the dataset posts), and Escape brings back the field's text.
#pragma once

#include <memory>
#include <string>

#include "vcl/StdCtrls.h"
#include "vcl/data/DataLink.h"

namespace vcl {

class TDBEdit : public TCustomEdit {
  VCL_CLASS(TDBEdit, TCustomEdit)

 public:
  explicit TDBEdit(TComponent* AOwner);
  ~TDBEdit() override;

  TDataSource* DataSource() const { return FDataLink->DataSource(); }
  void SetDataSource(TDataSource* Value);
  const std::string& DataField() const { return FDataLink->FieldName(); }
  void SetDataField(const std::string& Value) { FDataLink->SetFieldName(Value); }
  // The bound field, nil while there is none (no source, an unknown name, a closed dataset).
  TField* Field() const { return FDataLink->Field(); }
  // The user cannot change the text, and the field is never written.
  bool ReadOnly() const { return FDataLink->ReadOnly(); }
  void SetReadOnly(bool Value);
  // 0: a string field's size limits the text; any other value limits it itself.
  int MaxLength() const { return FMaxLength; }
  void SetMaxLength(int Value);

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void Change() override;
  // Writes a pending change into the field first; when that fails the focus stays, the text
  // is selected and the error goes on to the application.
  void CMExit() override;
  // Keys that change the text (Delete, Shift+Delete, Shift+Insert) go through only when the
  // dataset is editing or can be put into edit state.
  void KeyDown(Word& Key, TShiftState Shift) override;
  // The same for characters; Escape brings back the field's text.
  void KeyPress(char& Key) override;
  void TextChangedByPeer(const std::string& NewText) override;

 private:
  void DataChange(TObject* Sender);
  void UpdateData(TObject* Sender);
  void ApplyMaxLength();

  std::unique_ptr<TFieldDataLink> FDataLink;
  int FMaxLength = 0;
};

}  // namespace vcl
