#include "edits/ZelDigitDBEdit.h"

#include <string_view>

#include "vcl/Scope.h"
#include "vcl/SysUtils.h"

namespace zel {

VCL_REGISTER_CLASS(TZelDigitDBEdit, [](auto& C) {
  C.IgnoresInsertions();  // its Notification reacts to removals only
  C.PublishInherited();
  C.Declare("ReadOnly", &TZelDigitDBEdit::ReadOnly, &TZelDigitDBEdit::SetReadOnly).Default(false);
  C.Declare("DataSource", &TZelDigitDBEdit::DataSource, &TZelDigitDBEdit::SetDataSource);
  C.Declare("DataField", &TZelDigitDBEdit::DataField, &TZelDigitDBEdit::SetDataField);
  for (const char* Name : DigitEditProperties) {
    C.Publish(Name);
    if (std::string_view(Name) == "Alignment") C.Default(vcl::taRightJustify);
  }
  for (const char* Name : EditEvents) C.Publish(Name);
  C.Publish("DataSource");
  C.Publish("DataField");
})

namespace {

// The number a field holds. Numeric fields give it as a number, so that no magnitude goes
// through the exponent form of a float text, which the number rule of the edit does not
// read; the text of any other kind is read by that rule (EConvertError when it is no number).
vcl::Extended FieldNumber(const vcl::TField& Field) {
  switch (Field.DataType()) {
    case vcl::ftInteger:
    case vcl::ftLargeint: return static_cast<vcl::Extended>(Field.AsLargeInt());
    case vcl::ftFloat: return Field.AsFloat();
    default: return TextToValue(vcl::Trim(Field.AsString()));
  }
}

}  // namespace

TZelDigitDBEdit::TZelDigitDBEdit(vcl::TComponent* AOwner)
    : TZelDigitEdit(AOwner), FDataLink(std::make_unique<vcl::TFieldDataLink>()) {
  FDataLink->SetOnDataChange([this](vcl::TObject* Sender) { DataChange(Sender); });
  FDataLink->SetOnUpdateData([this](vcl::TObject* Sender) { UpdateData(Sender); });
}

TZelDigitDBEdit::~TZelDigitDBEdit() {
  FDataLink->SetOnDataChange({});
  FDataLink->SetOnUpdateData({});
  FDataLink.reset();
}

void TZelDigitDBEdit::SetDataSource(vcl::TDataSource* Value) {
  vcl::SetLinkDataSource(*FDataLink, *this, Value);
}

void TZelDigitDBEdit::SetReadOnly(bool Value) {
  FReadOnly = Value;
  TCustomEdit::SetReadOnly(Value);
  FDataLink->SetReadOnly(Value);
}

void TZelDigitDBEdit::Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  if (FDataLink) vcl::DataSourceRemoved(*FDataLink, AComponent, Operation);
}

void TZelDigitDBEdit::DataChange(vcl::TObject*) {
  // Asking to edit sends the record again; the text the user is changing stays.
  if (FAskingEdit) return;
  vcl::TField* Bound = Field();
  if (!Bound) return;
  vcl::TRestore Showing(FShowingRecord, true);
  if (Bound->IsNull() || Bound->EditText().empty()) {
    SetText({});
    return;
  }
  SetValue(FieldNumber(*Bound));
}

void TZelDigitDBEdit::UpdateData(vcl::TObject*) {
  if (FReadOnly) return;
  vcl::TField* Bound = Field();
  if (vcl::Trim(Text()).empty()) {
    Bound->Clear();
    return;
  }
  Bound->SetAsString(vcl::FloatToStr(TextToValue(Text())));
}

void TZelDigitDBEdit::Change() {
  if (FDataLink && !FShowingRecord && !FReadOnly) {
    // Edit first: the dataset entering its edit state clears the link's mark.
    if (!FDataLink->Editing()) {
      vcl::TRestore Asking(FAskingEdit, true);
      FDataLink->Edit();
    }
    FDataLink->Modified();
  }
  inherited::Change();
}

void TZelDigitDBEdit::CMExit() {
  try {
    FDataLink->UpdateRecord();
  } catch (...) {
    SetFocus();
    throw;
  }
  inherited::CMExit();
}

void TZelDigitDBEdit::DoEnter() {
  if (ShowsEmptyField()) {
    TZelCustomEdit::DoEnter();
    return;
  }
  inherited::DoEnter();
}

void TZelDigitDBEdit::DoExit() {
  if (ShowsEmptyField()) {
    TZelCustomEdit::DoExit();
    return;
  }
  inherited::DoExit();
}

}  // namespace zel
