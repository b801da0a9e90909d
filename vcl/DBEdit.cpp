#include "vcl/DBEdit.h"

namespace vcl {

VCL_REGISTER_CLASS(TDBEdit, [](auto& C) {
  C.IgnoresInsertions();  // its Notification reacts to removals only
  C.PublishInherited();
  C.Declare("DataField", &TDBEdit::DataField, &TDBEdit::SetDataField);
  C.Declare("DataSource", &TDBEdit::DataSource, &TDBEdit::SetDataSource);
  C.Declare("MaxLength", &TDBEdit::MaxLength, &TDBEdit::SetMaxLength).Default(0);
  C.Declare("ReadOnly", &TDBEdit::ReadOnly, &TDBEdit::SetReadOnly).Default(false);
  for (const char* Name :
       {"Anchors",     "AutoSelect",  "AutoSize",    "BiDiMode",       "BorderStyle",
        "CharCase",    "Color",       "Constraints", "Ctl3D",          "DataField",
        "DataSource",  "DragCursor",  "DragKind",    "DragMode",       "Enabled",
        "Font",        "ImeMode",     "ImeName",     "MaxLength",      "ParentBiDiMode",
        "ParentColor", "ParentCtl3D", "ParentFont",  "ParentShowHint", "PasswordChar",
        "PopupMenu",   "ReadOnly",    "ShowHint",    "TabOrder",       "TabStop",
        "Visible",     "OnChange",    "OnClick",     "OnDblClick",     "OnDragDrop",
        "OnDragOver",  "OnEndDock",   "OnEndDrag",   "OnEnter",        "OnExit",
        "OnKeyDown",   "OnKeyPress",  "OnKeyUp",     "OnMouseDown",    "OnMouseMove",
        "OnMouseUp",   "OnStartDock", "OnStartDrag"})
    C.Publish(Name);
})

TDBEdit::TDBEdit(TComponent* AOwner)
    : TCustomEdit(AOwner),
      FDataLink(MakeControlLink(
          this, [this](TObject* Sender) { DataChange(Sender); },
          [this](TObject* Sender) { UpdateData(Sender); })) {}

TDBEdit::~TDBEdit() { EndControlLink(FDataLink); }

void TDBEdit::SetDataSource(TDataSource* Value) { SetLinkDataSource(*FDataLink, *this, Value); }

void TDBEdit::SetReadOnly(bool Value) {
  FDataLink->SetReadOnly(Value);
  TCustomEdit::SetReadOnly(Value);
}

void TDBEdit::SetMaxLength(int Value) {
  FMaxLength = Value < 0 ? 0 : Value;
  ApplyMaxLength();
}

void TDBEdit::ApplyMaxLength() {
  const TField* Bound = Field();
  const int FieldSize = Bound && Bound->DataType() == ftString ? Bound->Size() : 0;
  TCustomEdit::SetMaxLength(FMaxLength > 0 ? FMaxLength : FieldSize);
}

void TDBEdit::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  if (FDataLink) DataSourceRemoved(*FDataLink, AComponent, Operation);
}

void TDBEdit::DataChange(TObject*) {
  ApplyMaxLength();
  const TField* Bound = Field();
  SetText(Bound ? Bound->Text() : std::string());
}

void TDBEdit::UpdateData(TObject*) { Field()->SetText(Text()); }

void TDBEdit::Change() {
  if (FDataLink) FDataLink->Modified();
  inherited::Change();
}

void TDBEdit::CMExit() {
  try {
    FDataLink->UpdateRecord();
  } catch (...) {
    SelectAll();
    SetFocus();
    throw;
  }
  inherited::CMExit();
}

void TDBEdit::KeyDown(Word& Key, TShiftState Shift) {
  inherited::KeyDown(Key, Shift);
  const bool Changes = Key == VK_DELETE || (Key == VK_INSERT && Shift.Contains(ssShift));
  if (Changes && !FDataLink->Edit()) Key = 0;
}

void TDBEdit::KeyPress(char& Key) {
  inherited::KeyPress(Key);
  const unsigned char C = static_cast<unsigned char>(Key);
  if (C == 27) {
    FDataLink->Reset();
    SelectAll();
    Key = 0;
    return;
  }
  // Printable characters, Backspace, and the cut, paste and undo codes change the text.
  const bool Changes = C >= 32 || C == '\b' || C == 24 || C == 22 || C == 26;
  if (Changes && !FDataLink->Edit()) Key = 0;
}

void TDBEdit::TextChangedByPeer(const std::string& NewText) {
  if (FDataLink->Edit())
    inherited::TextChangedByPeer(NewText);
  else
    ModelChanged(false);  // the window shows the text it had again
}

}  // namespace vcl
