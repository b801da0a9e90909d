#include "vcl/StdButtons.h"

namespace vcl {

const TTypeInfo& VclTypeInfo(TModalResult*) {
  static const TTypeInfo Info =
      MakeIntegerTypeInfo("TModalResult", std::numeric_limits<std::int32_t>::min(),
                          std::numeric_limits<std::int32_t>::max(),
                          {{"mrNone", mrNone},
                           {"mrOk", mrOk},
                           {"mrCancel", mrCancel},
                           {"mrAbort", mrAbort},
                           {"mrRetry", mrRetry},
                           {"mrIgnore", mrIgnore},
                           {"mrYes", mrYes},
                           {"mrNo", mrNo},
                           {"mrAll", mrAll}});
  return Info;
}

VCL_REGISTER_CLASS(TButton, [](auto& C) {
  auto Publish = [&C](std::initializer_list<const char*> Names) {
    for (const char* Name : Names) C.Publish(Name);
  };
  C.PublishInherited();
  Publish({"Anchors", "BiDiMode"});
  C.Property("Cancel", &TButton::Cancel, &TButton::SetCancel).Default(false);
  Publish({"Caption", "Constraints"});
  C.Property("Default", &TButton::Default, &TButton::SetDefault).Default(false);
  Publish({"DragCursor", "DragKind", "DragMode", "Enabled", "Font"});
  C.Property("ModalResult", &TButton::ModalResult, &TButton::SetModalResult).Default(mrNone);
  Publish({"ParentBiDiMode", "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint", "TabOrder"});
  C.Publish("TabStop").Default(true);
  Publish({"Visible", "OnClick", "OnDragDrop", "OnDragOver", "OnEndDock", "OnEndDrag", "OnEnter",
           "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp", "OnMouseDown", "OnMouseMove",
           "OnMouseUp", "OnStartDock", "OnStartDrag"});
})

TButton::TButton(TComponent* AOwner) : TWinControl(AOwner) {
  SetBounds(0, 0, 75, 25);
  SetTabStop(true);
}

void TButton::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  Params.WindowClass = "BUTTON";
  Params.Style |= FDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
}

void TButton::SetDefault(bool Value) {
  if (Value == FDefault) return;
  FDefault = Value;
  RecreateWnd();
}

void TButton::DefaultKeyPress(char Key) {
  if (Key == ' ' || Key == '\r') Click();
}

bool TButton::WantsKey(Word Key, TShiftState Shift) const {
  return Key == VK_RETURN || inherited::WantsKey(Key, Shift);
}

bool TButton::DialogChar(char Key) {
  if (!IsAccel(Key) || !CanFocus()) return false;
  Click();
  return true;
}

bool TButton::DialogKey(Word Key, TShiftState Shift) {
  if ((Key == VK_RETURN && FDefault) || (Key == VK_ESCAPE && FCancel)) {
    Click();
    return true;
  }
  return inherited::DialogKey(Key, Shift);
}

}  // namespace vcl
