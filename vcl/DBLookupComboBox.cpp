/*
 * Joins two links in one combo box: the data link brings the field's value into FKeyValue, and the
 * list link's rows become the items. ShowKey turns the key into an item index whenever either side
 * changes. A user's choice runs the other way through Change, which writes the row's key into the
 * field or restores the old item, and Select then reads FRefused to learn which it was. Rows count
 * from 1 and items from 0, so the two differ by one throughout.
 */
#include "vcl/DBLookupComboBox.h"

namespace vcl {

VCL_REGISTER_CLASS(TDBLookupComboBox, [](auto& C) {
  C.IgnoresInsertions();  // its Notification reacts to removals only
  C.PublishInherited();
  C.Declare("DataField", &TDBLookupComboBox::DataField, &TDBLookupComboBox::SetDataField);
  C.Declare("DataSource", &TDBLookupComboBox::DataSource, &TDBLookupComboBox::SetDataSource);
  C.Declare("DropDownRows", &TDBLookupComboBox::DropDownRows, &TDBLookupComboBox::SetDropDownRows)
      .Default(7);
  C.Declare("KeyField", &TDBLookupComboBox::KeyField, &TDBLookupComboBox::SetKeyField);
  C.Declare("ListField", &TDBLookupComboBox::ListField, &TDBLookupComboBox::SetListField);
  C.Declare("ListFieldIndex", &TDBLookupComboBox::ListFieldIndex,
            &TDBLookupComboBox::SetListFieldIndex)
      .Default(0);
  C.Declare("ListSource", &TDBLookupComboBox::ListSource, &TDBLookupComboBox::SetListSource);
  C.Declare("ReadOnly", &TDBLookupComboBox::ReadOnly, &TDBLookupComboBox::SetReadOnly)
      .Default(false);
  for (const char* Name :
       {"Anchors",      "BiDiMode",    "Color",          "Constraints",    "Ctl3D",
        "DataField",    "DataSource",  "DragCursor",     "DragKind",       "DragMode",
        "DropDownRows", "Enabled",     "Font",           "ImeMode",        "ImeName",
        "KeyField",     "ListField",   "ListFieldIndex", "ListSource",     "ParentBiDiMode",
        "ParentColor",  "ParentCtl3D", "ParentFont",     "ParentShowHint", "PopupMenu",
        "ReadOnly",     "ShowHint",    "TabOrder",       "TabStop",        "Visible",
        "OnClick",      "OnCloseUp",   "OnDragDrop",     "OnDragOver",     "OnDropDown",
        "OnEndDock",    "OnEndDrag",   "OnEnter",        "OnExit",         "OnKeyDown",
        "OnKeyPress",   "OnKeyUp",     "OnMouseDown",    "OnMouseMove",    "OnMouseUp",
        "OnStartDock",  "OnStartDrag"})
    C.Publish(Name);
})

TDBLookupComboBox::TDBLookupComboBox(TComponent* AOwner)
    : TCustomComboBox(AOwner),
      FDataLink(std::make_unique<TFieldDataLink>()),
      FListLink(std::make_unique<TLookupListLink>()) {
  SetStyle(csDropDownList);
  // The same 7 is declared as the default of DropDownRows, so the two numbers have to change
  // together.
  SetDropDownCount(7);
  FDataLink->SetControl(this);
  FDataLink->SetOnDataChange([this](TObject* Sender) { DataChange(Sender); });
  FListLink->SetOnListChange([this] { ListChanged(); });
}

TDBLookupComboBox::~TDBLookupComboBox() {
  // The callbacks go first, so nothing the links report while they are taken down reaches a
  // half-destroyed box. The resets leave null pointers, which Notification tests for.
  FDataLink->SetOnDataChange({});
  FListLink->SetOnListChange({});
  FDataLink.reset();
  FListLink.reset();
}

void TDBLookupComboBox::SetDataSource(TDataSource* Value) {
  SetLinkDataSource(*FDataLink, *this, Value);
}

void TDBLookupComboBox::SetListSource(TDataSource* Value) {
  SetLinkDataSource(*FListLink, *this, Value);
}

void TDBLookupComboBox::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  if (FDataLink) DataSourceRemoved(*FDataLink, AComponent, Operation);
  if (FListLink) DataSourceRemoved(*FListLink, AComponent, Operation);
}

void TDBLookupComboBox::SetKeyValue(const Variant& Value) {
  FKeyValue = Value;
  ShowKey();
}

void TDBLookupComboBox::Loaded() {
  inherited::Loaded();
  ShowKey();
}

void TDBLookupComboBox::DataChange(TObject*) {
  const TField* Bound = Field();
  FKeyValue = Bound ? Bound->Value() : Variant();
  ShowKey();
}

// The items are the rows' texts, made at once: the list is read again whenever its rows
// change, not item by item.
void TDBLookupComboBox::ListChanged() {
  TStringList Texts;
  for (int Row = 1, Count = FListLink->RowCount(); Row <= Count; ++Row)
    Texts.Add(FListLink->TextAt(Row));
  SetItems(&Texts);
  // New rows can move the key: if a row is inserted above row 3, the same key is now in row 4 and
  // its index goes from 2 to 3.
  ShowKey();
}

// A key in row 3 selects item 2; RowOfKey's 0 for a null or unknown key becomes -1, which selects
// nothing.
void TDBLookupComboBox::ShowKey() { SetItemIndex(FListLink->RowOfKey(FKeyValue) - 1); }

void TDBLookupComboBox::Change() {
  FRefused = false;
  if (ItemIndex() < 0) {  // a text typed into an edit style names no row
    FRefused = true;
    ShowKey();
    return;
  }
  // The key is read before Edit is called, because Edit can run DataChange and so ShowKey, which
  // moves ItemIndex back to the old row.
  const Variant Key = FListLink->KeyAt(ItemIndex() + 1);
  if (TField* Bound = Field()) {
    // Asking for edit mode reads the field again, which shows the old key until it is set.
    if (!FDataLink->Edit()) {
      // FKeyValue still holds the old key here, so ShowKey undoes the choice; returning now also
      // skips the inherited Change.
      FRefused = true;
      ShowKey();
      return;
    }
    try {
      // FKeyValue is not assigned on this path: it follows the field through DataChange.
      Bound->SetValue(Key);
    } catch (...) {
      ShowKey();
      throw;
    }
  } else {
    FKeyValue = Key;
  }
  inherited::Change();
}

void TDBLookupComboBox::Select() {
  if (!FRefused) inherited::Select();
}

}  // namespace vcl
