/*
 * Keeps a memo and a data field in step through a field link: DataChange brings the field's text
 * or its label in, and UpdateData writes the text back. FMemoLoaded says which of the two is
 * shown, and while it is false no edit is let through or reported to the link. An edit first asks
 * MayChange, then Change marks the link modified, and CMExit has the link write the record's text.
 */
#include "vcl/DBMemo.h"

namespace vcl {

VCL_REGISTER_CLASS(TDBMemo, [](auto& C) {
  C.IgnoresInsertions();  // its Notification reacts to removals only
  C.PublishInherited();
  C.Declare("AutoDisplay", &TDBMemo::AutoDisplay, &TDBMemo::SetAutoDisplay).Default(true);
  C.Declare("DataField", &TDBMemo::DataField, &TDBMemo::SetDataField);
  C.Declare("DataSource", &TDBMemo::DataSource, &TDBMemo::SetDataSource);
  C.Declare("ReadOnly", &TDBMemo::ReadOnly, &TDBMemo::SetReadOnly).Default(false);
  for (const char* Name :
       {"Align",       "Alignment",   "Anchors",     "AutoDisplay",    "BiDiMode",
        "BorderStyle", "Color",       "Constraints", "Ctl3D",          "DataField",
        "DataSource",  "DragCursor",  "DragKind",    "DragMode",       "Enabled",
        "Font",        "ImeMode",     "ImeName",     "MaxLength",      "ParentBiDiMode",
        "ParentColor", "ParentCtl3D", "ParentFont",  "ParentShowHint", "PopupMenu",
        "ReadOnly",    "ScrollBars",  "ShowHint",    "TabOrder",       "TabStop",
        "Visible",     "WantReturns", "WantTabs",    "WordWrap",       "OnChange",
        "OnClick",     "OnDblClick",  "OnDragDrop",  "OnDragOver",     "OnEndDock",
        "OnEndDrag",   "OnEnter",     "OnExit",      "OnKeyDown",      "OnKeyPress",
        "OnKeyUp",     "OnMouseDown", "OnMouseMove", "OnMouseUp",      "OnStartDock",
        "OnStartDrag"})
    C.Publish(Name);
})

TDBMemo::TDBMemo(TComponent* AOwner)
    : TCustomMemo(AOwner),
      FDataLink(MakeControlLink(
          this, [this](TObject* Sender) { DataChange(Sender); },
          [this](TObject* Sender) { UpdateData(Sender); })) {}

TDBMemo::~TDBMemo() { EndControlLink(FDataLink); }

void TDBMemo::SetDataSource(TDataSource* Value) { SetLinkDataSource(*FDataLink, *this, Value); }

void TDBMemo::SetReadOnly(bool Value) {
  // ReadOnly is read back from the link, which decides about editing; the memo's own flag is set
  // as well so that both agree.
  FDataLink->SetReadOnly(Value);
  TCustomMemo::SetReadOnly(Value);
}

void TDBMemo::SetAutoDisplay(bool Value) {
  if (Value == FAutoDisplay) return;
  FAutoDisplay = Value;
  // Switching it off leaves the present text shown; the next DataChange is the first to show the
  // label instead.
  if (Value) LoadMemo();
}

void TDBMemo::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  if (FDataLink) DataSourceRemoved(*FDataLink, AComponent, Operation);
}

void TDBMemo::LoadMemo() {
  // A text already loaded is not read again, which would overwrite an edit that is not yet
  // written.
  if (FMemoLoaded || !Field()) return;
  SetText(Field()->Text());  // shown, not changed: the link is not told
  // Set after SetText, because Change calls Modified while the flag is true and a mere display
  // would then count as an edit.
  FMemoLoaded = true;
}

// A text the user has asked for stays shown while its record is edited; another record's is
// shown again only with AutoDisplay.
void TDBMemo::DataChange(TObject*) {
  const TField* Bound = Field();
  const bool Keep = FMemoLoaded && FDataLink->Editing();
  // Cleared after Keep has read it and before any text is set: LoadMemo would otherwise return at
  // once, and the label could be reported as an edit.
  FMemoLoaded = false;
  if (!Bound)
    SetText({});
  else if (FAutoDisplay || Keep)
    LoadMemo();
  else
    SetText("(" + Bound->DisplayLabel() + ")");
}

void TDBMemo::UpdateData(TObject*) { Field()->SetText(Text()); }

void TDBMemo::Change() {
  if (FDataLink && FMemoLoaded) FDataLink->Modified();
  inherited::Change();
}

void TDBMemo::CMExit() {
  try {
    FDataLink->UpdateRecord();
  } catch (...) {
    SelectAll();
    SetFocus();
    throw;
  }
  inherited::CMExit();
}

// The flag is tested first, so a key pressed while the label is shown does not put the dataset
// into edit state.
bool TDBMemo::MayChange() { return FMemoLoaded && FDataLink->Edit(); }

void TDBMemo::KeyDown(Word& Key, TShiftState Shift) {
  inherited::KeyDown(Key, Shift);
  // Shift+Insert pastes, so it counts as a change, while Insert without Shift passes. The test
  // follows the inherited call and so sees a Key that call has altered.
  const bool Changes = Key == VK_DELETE || (Key == VK_INSERT && Shift.Contains(ssShift));
  if (Changes && !MayChange()) Key = 0;
}

void TDBMemo::KeyPress(char& Key) {
  inherited::KeyPress(Key);
  // Where char is signed, a byte such as 0xC3 is negative and would fail the test for 32 and
  // above; unsigned, it is 195 and counts as text.
  const unsigned char C = static_cast<unsigned char>(Key);
  if (C == 27) {
    FDataLink->Reset();
    SelectAll();
    Key = 0;
    return;
  }
  if (C == '\r' && !FMemoLoaded) {
    LoadMemo();
    // The Enter that loads the text is used up, so it does not also insert a line break.
    Key = 0;
    return;
  }
  // Printable characters, Backspace, a line break or a tab the memo takes, and the cut,
  // paste and undo codes change the text.
  const bool Changes = C >= 32 || C == '\b' || (C == '\r' && WantReturns()) ||
                       (C == '\t' && WantTabs()) || C == 24 || C == 22 || C == 26;
  // Ctrl+C, code 3, is not among the changes, so copying works without edit state.
  if (Changes && !MayChange()) Key = 0;
}

void TDBMemo::TextChangedByPeer(const std::string& NewText) {
  if (MayChange())
    inherited::TextChangedByPeer(NewText);
  else
    ModelChanged(false);  // the window shows the text it had again
}

}  // namespace vcl
