#include "vcl/Mask.h"

namespace vcl {

VCL_REGISTER_ABSTRACT_CLASS(TCustomMaskEdit, [](auto& C) {
  C.PublishInherited();
  C.Declare("EditMask", &TCustomMaskEdit::EditMask, &TCustomMaskEdit::SetEditMask);
})

// The masked edit's properties in the order the class library publishes them; EditMask
// comes before Text, so a form that is read lays its text into its mask.
VCL_REGISTER_CLASS(TMaskEdit, [](auto& C) {
  C.PublishInherited();
  for (const char* Name :
       {"Anchors",     "AutoSelect", "AutoSize",       "BiDiMode",       "BorderStyle",
        "CharCase",    "Color",      "Constraints",    "Ctl3D",          "DragCursor",
        "DragKind",    "DragMode",   "Enabled",        "EditMask",       "Font",
        "ImeMode",     "ImeName",    "MaxLength",      "ParentBiDiMode", "ParentColor",
        "ParentCtl3D", "ParentFont", "ParentShowHint", "PasswordChar",   "PopupMenu",
        "ReadOnly",    "ShowHint",   "TabOrder",       "Text",           "Visible",
        "OnChange",    "OnClick",    "OnDblClick",     "OnDragDrop",     "OnDragOver",
        "OnEndDock",   "OnEndDrag",  "OnEnter",        "OnExit",         "OnKeyDown",
        "OnKeyPress",  "OnKeyUp",    "OnMouseDown",    "OnMouseMove",    "OnMouseUp",
        "OnStartDock", "OnStartDrag"})
    C.Publish(Name);
})

TCustomMaskEdit::TCustomMaskEdit(TComponent* AOwner) : TCustomEdit(AOwner) {}

// ---- Mask and text

void TCustomMaskEdit::SetEditMask(const std::string& Value) {
  if (Value == FMask.Mask()) return;
  TEditMask NewMask(Value);
  std::string OldText = TextOfModel();
  FMask = std::move(NewMask);
  FFocusText.reset();
  ModelChanged(EditModel().SetText(IsMasked() ? FMask.EditTextOf(OldText) : OldText));
}

void TCustomMaskEdit::SetText(const std::string& Value) {
  if (!IsMasked()) return inherited::SetText(Value);
  ModelChanged(EditModel().SetText(FMask.EditTextOf(Value)));
}

void TCustomMaskEdit::SetEditText(const std::string& Value) {
  if (!IsMasked()) return inherited::SetText(Value);
  ModelChanged(EditModel().SetText(FMask.LayOver(Value)));
}

std::string TCustomMaskEdit::TextOfModel() const {
  return IsMasked() ? FMask.TextOf(EditModel().Text()) : inherited::TextOfModel();
}

void TCustomMaskEdit::ValidateEdit() {
  if (!IsMasked()) return;
  int Missing = FMask.FirstMissing(EditModel().Text());
  if (Missing < 0) return;
  EditModel().SetSelection(Missing, 0);
  ModelChanged(false);
  throw EDBEditError("Invalid input value: the edit mask '" + FMask.Mask() +
                     "' needs a character at position " + IntToStr(Missing + 1) +
                     ". Fill it in, or press Escape to abandon the changes.");
}

// ---- Focus

void TCustomMaskEdit::CMEnter() {
  FFocusText = EditModel().Text();
  inherited::CMEnter();
}

void TCustomMaskEdit::CMExit() {
  if (IsMasked() && Modified()) ValidateEdit();
  inherited::CMExit();
}

void TCustomMaskEdit::RestoreFocusText() {
  if (!FFocusText) return;
  bool Changed = EditModel().Replace(FMask.LayOver(*FFocusText), 0, 0);
  if (Changed) EditModel().SetModified(false);
  ModelChanged(Changed);
}

// ---- Keys

void TCustomMaskEdit::KeyDown(Word& Key, TShiftState Shift) {
  inherited::KeyDown(Key, Shift);
  if (!IsMasked() || Key == 0) return;
  if (Key == VK_BACK) {
    ModelChanged(DeleteChars(false));
    Key = 0;
  } else if (EditKeyDown(Key, Shift)) {
    Key = 0;
  }
}

void TCustomMaskEdit::KeyPress(char& Key) {
  inherited::KeyPress(Key);
  if (!IsMasked() || Key == 0) return;
  if (Key == '\x1b')
    RestoreFocusText();
  else if (Key != '\b')  // Backspace did its work in key-down processing
    EditKeyPress(Key);
  Key = 0;
}

bool TCustomMaskEdit::InsertTyped(const std::string& S) {
  if (!IsMasked()) return inherited::InsertTyped(S);
  return TMaskKeys(FMask, EditModel()).TypeChar(S);
}

bool TCustomMaskEdit::InsertPasted(const std::string& S) {
  if (!IsMasked()) return inherited::InsertPasted(S);
  return TMaskKeys(FMask, EditModel()).Paste(S);
}

bool TCustomMaskEdit::DeleteChars(bool Forward) {
  if (!IsMasked()) return inherited::DeleteChars(Forward);
  TMaskKeys Keys(FMask, EditModel());
  return Forward ? Keys.Delete() : Keys.Backspace();
}

void TCustomMaskEdit::MoveCaret(TCaretMove Move, bool Extend) {
  if (!IsMasked()) return inherited::MoveCaret(Move, Extend);
  TMaskKeys(FMask, EditModel()).MoveCaret(Move, Extend);
}

}  // namespace vcl
