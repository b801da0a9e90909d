// The data-aware memo: a field's text in an edit of several lines. It asks the dataset to edit
// before a key changes the text, writes the text into the field when the focus leaves it (or
// the dataset posts), and Escape brings back the field's text. Without AutoDisplay it shows
// the field's name in parentheses until the user asks for the text (Enter) or the program
// does (LoadMemo).
#pragma once

#include <memory>
#include <string>

#include "vcl/Memos.h"
#include "vcl/data/DataLink.h"

namespace vcl {

class TDBMemo : public TCustomMemo {
  VCL_CLASS(TDBMemo, TCustomMemo)

 public:
  explicit TDBMemo(TComponent* AOwner);
  ~TDBMemo() override;

  TDataSource* DataSource() const { return FDataLink->DataSource(); }
  void SetDataSource(TDataSource* Value);
  const std::string& DataField() const { return FDataLink->FieldName(); }
  void SetDataField(const std::string& Value) { FDataLink->SetFieldName(Value); }
  TField* Field() const { return FDataLink->Field(); }
  bool ReadOnly() const { return FDataLink->ReadOnly(); }
  void SetReadOnly(bool Value);
  // Whether each record's text is shown as the record is; without, LoadMemo shows it.
  bool AutoDisplay() const { return FAutoDisplay; }
  void SetAutoDisplay(bool Value);
  // Shows the field's text (it is then edited like any other).
  void LoadMemo();

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void Change() override;
  // Writes a pending change into the field first; when that fails the focus stays, the text
  // is selected and the error goes on to the application.
  void CMExit() override;
  // Keys that change the text go through only when the text is shown and the dataset is
  // editing or can be put into edit state.
  void KeyDown(Word& Key, TShiftState Shift) override;
  // The same for characters; Escape brings back the field's text, and Enter shows a text that
  // is not shown yet.
  void KeyPress(char& Key) override;
  void TextChangedByPeer(const std::string& NewText) override;

 private:
  void DataChange(TObject* Sender);
  void UpdateData(TObject* Sender);
  // A key that changes the text may go through.
  bool MayChange();

  std::unique_ptr<TFieldDataLink> FDataLink;
  bool FAutoDisplay = true;
  bool FMemoLoaded = false;  // the field's text is shown (not its name)
};

}  // namespace vcl
