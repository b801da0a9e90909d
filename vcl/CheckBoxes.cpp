#include "vcl/CheckBoxes.h"

#include <algorithm>
#include <vector>

namespace vcl {

VCL_REGISTER_CLASS(TCheckBox, [](auto& C) {
  auto Publish = [&C](std::initializer_list<const char*> Names) {
    for (const char* Name : Names) C.Publish(Name);
  };
  C.PublishInherited();
  C.Property("Alignment", &TCheckBox::Alignment, &TCheckBox::SetAlignment).Default(taRightJustify);
  C.Property("AllowGrayed", &TCheckBox::AllowGrayed, &TCheckBox::SetAllowGrayed).Default(false);
  Publish({"Anchors", "BiDiMode", "Caption"});
  C.Property("Checked", &TCheckBox::Checked, &TCheckBox::SetChecked).Default(false);
  Publish({"Color", "Constraints", "Ctl3D", "DragCursor", "DragKind", "DragMode", "Enabled", "Font",
           "ParentBiDiMode", "ParentColor", "ParentCtl3D", "ParentFont", "ParentShowHint",
           "PopupMenu", "ShowHint"});
  C.Property("State", &TCheckBox::State, &TCheckBox::SetState).Default(cbUnchecked);
  C.Publish("TabOrder");
  C.Publish("TabStop").Default(true);
  Publish({"Visible", "OnClick", "OnDragDrop", "OnDragOver", "OnEndDock", "OnEndDrag", "OnEnter",
           "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp", "OnMouseDown", "OnMouseMove",
           "OnMouseUp", "OnStartDock", "OnStartDrag"});
})

VCL_REGISTER_CLASS(TRadioButton, [](auto& C) {
  auto Publish = [&C](std::initializer_list<const char*> Names) {
    for (const char* Name : Names) C.Publish(Name);
  };
  C.PublishInherited();
  C.Property("Alignment", &TRadioButton::Alignment, &TRadioButton::SetAlignment)
      .Default(taRightJustify);
  Publish({"Anchors", "BiDiMode", "Caption"});
  C.Property("Checked", &TRadioButton::Checked, &TRadioButton::SetChecked).Default(false);
  Publish({"Color",       "Constraints", "Ctl3D",          "DragCursor",     "DragKind",
           "DragMode",    "Enabled",     "Font",           "ParentBiDiMode", "ParentColor",
           "ParentCtl3D", "ParentFont",  "ParentShowHint", "PopupMenu",      "ShowHint",
           "TabOrder",    "TabStop",     "Visible",        "OnClick",        "OnDblClick",
           "OnDragDrop",  "OnDragOver",  "OnEndDock",      "OnEndDrag",      "OnEnter",
           "OnExit",      "OnKeyDown",   "OnKeyPress",     "OnKeyUp",        "OnMouseDown",
           "OnMouseMove", "OnMouseUp",   "OnStartDock",    "OnStartDrag"});
})

// ---- TCheckBox ------------------------------------------------------------------

TCheckBox::TCheckBox(TComponent* AOwner) : TWinControl(AOwner) {
  SetBounds(0, 0, 97, 17);
  SetTabStop(true);
}

void TCheckBox::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  Params.WindowClass = "CHECKBOX";
  if (FAllowGrayed) Params.Style |= BS_3STATE;
  if (FAlignment == taLeftJustify) Params.Style |= BS_LEFTTEXT;
}

void TCheckBox::SetState(TCheckBoxState Value) {
  if (Value == FState) return;
  FState = Value;
  Invalidate();
  if (!ComponentState().Contains(csLoading)) TWinControl::Click();
}

void TCheckBox::SetAllowGrayed(bool Value) {
  if (Value == FAllowGrayed) return;
  FAllowGrayed = Value;
  RecreateWnd();
}

void TCheckBox::SetAlignment(TAlignment Value) {
  if (Value == FAlignment) return;
  FAlignment = Value;
  RecreateWnd();
}

void TCheckBox::Click() {
  switch (FState) {
    case cbUnchecked: SetState(FAllowGrayed ? cbGrayed : cbChecked); break;
    case cbGrayed: SetState(cbChecked); break;
    case cbChecked: SetState(cbUnchecked); break;
  }
}

bool TCheckBox::DialogChar(char Key) {
  if (!IsAccel(Key) || !CanFocus()) return false;
  SetFocus();
  if (Focused()) Click();
  return true;
}

void TCheckBox::DefaultKeyPress(char Key) {
  if (Key == ' ') Click();
}

// ---- TRadioButton ---------------------------------------------------------------

TRadioButton::TRadioButton(TComponent* AOwner) : TWinControl(AOwner) { SetBounds(0, 0, 113, 17); }

void TRadioButton::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  Params.WindowClass = "RADIOBUTTON";
  if (FAlignment == taLeftJustify) Params.Style |= BS_LEFTTEXT;
}

void TRadioButton::SetChecked(bool Value) {
  if (Value == FChecked) return;
  FChecked = Value;
  // Only the checked button of a group is a tab stop, as the focus enters a group there.
  SetTabStop(Value);
  Invalidate();
  if (!Value || ComponentState().Contains(csLoading)) return;
  if (TWinControl* Group = Parent())
    for (int I = 0; I < Group->ControlCount(); ++I)
      if (auto* Other = dynamic_cast<TRadioButton*>(Group->Controls(I)); Other && Other != this)
        Other->SetChecked(false);
  TWinControl::Click();
}

void TRadioButton::Loaded() {
  TWinControl::Loaded();
  SetTabStop(FChecked);
}

void TRadioButton::SetAlignment(TAlignment Value) {
  if (Value == FAlignment) return;
  FAlignment = Value;
  RecreateWnd();
}

void TRadioButton::Click() { SetChecked(true); }

void TRadioButton::DefaultKeyPress(char Key) {
  if (Key == ' ') Click();
}

void TRadioButton::DefaultKeyDown(Word Key, TShiftState Shift) {
  const int Step = Key == VK_UP || Key == VK_LEFT ? -1 : Key == VK_DOWN || Key == VK_RIGHT ? 1 : 0;
  TWinControl* Group = Parent();
  if (Step == 0 || !Group || Shift.Contains(ssAlt) || Shift.Contains(ssCtrl))
    return TWinControl::DefaultKeyDown(Key, Shift);
  std::vector<TRadioButton*> Buttons;
  for (TWinControl* C : Group->GetTabOrderList())
    if (auto* Button = dynamic_cast<TRadioButton*>(C); Button && Button->Parent() == Group)
      Buttons.push_back(Button);
  const int Count = static_cast<int>(Buttons.size());
  const int From =
      static_cast<int>(std::find(Buttons.begin(), Buttons.end(), this) - Buttons.begin());
  // A button that cannot take the focus (disabled, hidden) is passed over.
  for (int I = 1; I < Count; ++I) {
    TRadioButton* Next =
        Buttons[static_cast<std::size_t>(((From + Step * I) % Count + Count) % Count)];
    if (!Next->CanFocus()) continue;
    Next->SetFocus();
    if (Next->Focused()) Next->Click();
    return;
  }
}

bool TRadioButton::DialogChar(char Key) {
  if (!IsAccel(Key) || !CanFocus()) return false;
  SetFocus();
  if (Focused()) SetChecked(true);
  return true;
}

}  // namespace vcl
