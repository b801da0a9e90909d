#include "vcl/DBComboBox.h"

#include <utility>

namespace vcl {

// The style comes first and the items last, as a combo box streams them.
VCL_REGISTER_CLASS(TDBComboBox, [](auto& C) {
  C.IgnoresInsertions();  // its Notification reacts to removals only
  C.PublishInherited();
  C.Declare("DataField", &TDBComboBox::DataField, &TDBComboBox::SetDataField);
  C.Declare("DataSource", &TDBComboBox::DataSource, &TDBComboBox::SetDataSource);
  C.Declare("ReadOnly", &TDBComboBox::ReadOnly, &TDBComboBox::SetReadOnly).Default(false);
  for (const char* Name :
       {"AutoComplete",   "AutoDropDown",   "Style",       "Anchors",       "BiDiMode",
        "CharCase",       "Color",          "Constraints", "Ctl3D",         "DataField",
        "DataSource",     "DragCursor",     "DragKind",    "DragMode",      "DropDownCount",
        "Enabled",        "Font",           "ImeMode",     "ImeName",       "ItemHeight",
        "MaxLength",      "ParentBiDiMode", "ParentColor", "ParentCtl3D",   "ParentFont",
        "ParentShowHint", "PopupMenu",      "ReadOnly",    "ShowHint",      "Sorted",
        "TabOrder",       "TabStop",        "Visible",     "OnChange",      "OnClick",
        "OnCloseUp",      "OnDblClick",     "OnDragDrop",  "OnDragOver",    "OnDrawItem",
        "OnDropDown",     "OnEndDock",      "OnEndDrag",   "OnEnter",       "OnExit",
        "OnKeyDown",      "OnKeyPress",     "OnKeyUp",     "OnMeasureItem", "OnSelect",
        "OnStartDock",    "OnStartDrag",    "Items"})
    C.Publish(Name);
})

TDBComboBox::TDBComboBox(TComponent* AOwner)
    : TCustomComboBox(AOwner),
      FDataLink(MakeControlLink(
          this, [this](TObject* Sender) { DataChange(Sender); },
          [this](TObject* Sender) { UpdateData(Sender); })) {}

TDBComboBox::~TDBComboBox() { EndControlLink(FDataLink); }

void TDBComboBox::SetDataSource(TDataSource* Value) { SetLinkDataSource(*FDataLink, *this, Value); }

void TDBComboBox::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  if (FDataLink) DataSourceRemoved(*FDataLink, AComponent, Operation);
}

void TDBComboBox::DataChange(TObject*) {
  const TField* Bound = Field();
  SetText(Bound ? Bound->Text() : std::string());
}

void TDBComboBox::UpdateData(TObject*) { Field()->SetText(Text()); }

void TDBComboBox::Change() {
  if (!FDataLink) return;
  if (!FDataLink->Editing()) {
    const std::string Chosen = Text();
    if (!FDataLink->Edit()) {
      FDataLink->Reset();
      return;
    }
    SetText(Chosen);  // edit mode read the field again
  }
  FDataLink->Modified();
  inherited::Change();
}

void TDBComboBox::CMExit() {
  try {
    FDataLink->UpdateRecord();
  } catch (...) {
    SelectAll();
    SetFocus();
    throw;
  }
  inherited::CMExit();
}

void TDBComboBox::KeyDown(Word& Key, TShiftState Shift) {
  inherited::KeyDown(Key, Shift);
  FEscapeClosesList = Key == VK_ESCAPE && DroppedDown();
  const bool Alt = Shift.Contains(ssAlt);
  bool Changes = false;
  switch (Key) {
    case VK_UP:
    case VK_DOWN: Changes = !Alt || DroppedDown(); break;
    case VK_PRIOR:
    case VK_NEXT: Changes = !DroppedDown(); break;
    case VK_HOME:
    case VK_END: Changes = IsListStyle() && !DroppedDown(); break;
    case VK_RETURN:
    case VK_F4: Changes = DroppedDown(); break;
    case VK_DELETE: Changes = !IsListStyle(); break;
    case VK_INSERT: Changes = !IsListStyle() && Shift.Contains(ssShift); break;
    default: break;
  }
  if (Changes && !FDataLink->Edit()) Key = 0;
}

void TDBComboBox::KeyPress(char& Key) {
  inherited::KeyPress(Key);
  const unsigned char C = static_cast<unsigned char>(Key);
  if (C == 27 && !std::exchange(FEscapeClosesList, false)) {
    FDataLink->Reset();
    SelectAll();
    Key = 0;
    return;
  }
  // Printable characters choose an item or go into the edit; Backspace and the cut, paste
  // and undo codes change the text.
  const bool Changes = C >= 32 || (!IsListStyle() && (C == '\b' || C == 24 || C == 22 || C == 26));
  if (Changes && !FDataLink->Edit()) Key = 0;
}

}  // namespace vcl
