#include "vcl/DBCheckBox.h"

#include "vcl/SysUtils.h"

namespace vcl {

VCL_REGISTER_CLASS(TDBCheckBox, [](auto& C) {
  C.IgnoresInsertions();  // its Notification reacts to removals only
  C.PublishInherited();
  // The state is the field's: neither is streamed.
  C.Declare("Checked", &TDBCheckBox::Checked, &TDBCheckBox::SetChecked);
  C.Declare("State", &TDBCheckBox::State, &TDBCheckBox::SetState);
  C.Declare("DataField", &TDBCheckBox::DataField, &TDBCheckBox::SetDataField);
  C.Declare("DataSource", &TDBCheckBox::DataSource, &TDBCheckBox::SetDataSource);
  C.Declare("ReadOnly", &TDBCheckBox::ReadOnly, &TDBCheckBox::SetReadOnly).Default(false);
  C.Declare("ValueChecked", &TDBCheckBox::ValueChecked, &TDBCheckBox::SetValueChecked)
      .Default(std::string("True"));
  C.Declare("ValueUnchecked", &TDBCheckBox::ValueUnchecked, &TDBCheckBox::SetValueUnchecked)
      .Default(std::string("False"));
  for (const char* Name :
       {"Alignment",      "AllowGrayed",    "Anchors",     "BiDiMode",    "Caption",
        "Color",          "Constraints",    "Ctl3D",       "DataField",   "DataSource",
        "DragCursor",     "DragKind",       "DragMode",    "Enabled",     "Font",
        "ParentBiDiMode", "ParentColor",    "ParentCtl3D", "ParentFont",  "ParentShowHint",
        "PopupMenu",      "ReadOnly",       "ShowHint",    "TabOrder",    "TabStop",
        "ValueChecked",   "ValueUnchecked", "Visible",     "OnClick",     "OnDragDrop",
        "OnDragOver",     "OnEndDock",      "OnEndDrag",   "OnEnter",     "OnExit",
        "OnKeyDown",      "OnKeyPress",     "OnKeyUp",     "OnMouseDown", "OnMouseMove",
        "OnMouseUp",      "OnStartDock",    "OnStartDrag"})
    C.Publish(Name);
})

namespace {

// Whether Text is one of the ';'-separated Alternatives, regardless of case.
bool ValueMatch(const std::string& Alternatives, const std::string& Text) {
  std::size_t Start = 0;
  for (;;) {
    const std::size_t End = Alternatives.find(';', Start);
    if (SameText(Alternatives.substr(Start, End - Start), Text)) return true;
    if (End == std::string::npos) return false;
    Start = End + 1;
  }
}

std::string FirstAlternative(const std::string& Alternatives) {
  return Alternatives.substr(0, Alternatives.find(';'));
}

}  // namespace

TDBCheckBox::TDBCheckBox(TComponent* AOwner)
    : TCheckBox(AOwner),
      FDataLink(MakeControlLink(
          this, [this](TObject* Sender) { DataChange(Sender); },
          [this](TObject* Sender) { UpdateData(Sender); })) {}

TDBCheckBox::~TDBCheckBox() { EndControlLink(FDataLink); }

void TDBCheckBox::SetDataSource(TDataSource* Value) { SetLinkDataSource(*FDataLink, *this, Value); }

void TDBCheckBox::SetAllowGrayed(bool Value) {
  inherited::SetAllowGrayed(Value);
  DataChange(this);
}

void TDBCheckBox::SetValueChecked(const std::string& Value) {
  FValueCheck = Value;
  DataChange(this);
}

void TDBCheckBox::SetValueUnchecked(const std::string& Value) {
  FValueUncheck = Value;
  DataChange(this);
}

void TDBCheckBox::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  if (FDataLink) DataSourceRemoved(*FDataLink, AComponent, Operation);
}

TCheckBoxState TDBCheckBox::FieldState() const {
  const TField* Bound = Field();
  if (!Bound) return cbUnchecked;
  if (Bound->IsNull()) return AllowGrayed() ? cbGrayed : cbUnchecked;
  if (Bound->DataType() == ftBoolean) return Bound->AsBoolean() ? cbChecked : cbUnchecked;
  const std::string Text = Bound->Text();
  if (ValueMatch(FValueCheck, Text)) return cbChecked;
  if (ValueMatch(FValueUncheck, Text)) return cbUnchecked;
  return cbGrayed;
}

void TDBCheckBox::DataChange(TObject*) { SetState(FieldState()); }

void TDBCheckBox::UpdateData(TObject*) {
  TField* Bound = Field();
  if (State() == cbGrayed)
    Bound->Clear();
  else if (Bound->DataType() == ftBoolean)
    Bound->SetAsBoolean(Checked());
  else
    Bound->SetText(FirstAlternative(Checked() ? FValueCheck : FValueUncheck));
}

void TDBCheckBox::Click() {
  if (!FDataLink->Edit()) return;
  inherited::Click();
  FDataLink->Modified();
}

void TDBCheckBox::CMExit() {
  try {
    FDataLink->UpdateRecord();
  } catch (...) {
    SetFocus();
    throw;
  }
  inherited::CMExit();
}

void TDBCheckBox::KeyPress(char& Key) {
  inherited::KeyPress(Key);
  if (Key == 27) {
    FDataLink->Reset();
    Key = 0;
  }
}

}  // namespace vcl
