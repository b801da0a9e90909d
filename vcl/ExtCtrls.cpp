/*
 * Registers the panel classes with their properties and implements the panel's frame. The bevel
 * and border setters store a value and call FrameChanged when it differs, because ClientInsets
 * derives the client area from those values. The alignment leaves the insets alone and needs only
 * a repaint.
 */
#include "vcl/ExtCtrls.h"

namespace vcl {

// The defaults declared here equal the initial values of the fields in TCustomPanel; change both
// together.
VCL_REGISTER_ABSTRACT_CLASS(TCustomPanel, [](auto& C) {
  C.PublishInherited();
  C.Declare("Alignment", &TCustomPanel::Alignment, &TCustomPanel::SetAlignment).Default(taCenter);
  C.Declare("BevelInner", &TCustomPanel::BevelInner, &TCustomPanel::SetBevelInner).Default(bvNone);
  C.Declare("BevelOuter", &TCustomPanel::BevelOuter, &TCustomPanel::SetBevelOuter)
      .Default(bvRaised);
  C.Declare("BevelWidth", &TCustomPanel::BevelWidth, &TCustomPanel::SetBevelWidth).Default(1);
  C.Declare("BorderWidth", &TCustomPanel::BorderWidth, &TCustomPanel::SetBorderWidth).Default(0);
})

VCL_REGISTER_CLASS(TPanel, [](auto& C) {
  // Publishes names that need no default of their own; BorderStyle, Color and ParentColor are
  // published singly because they state one.
  auto Publish = [&C](std::initializer_list<const char*> Names) {
    for (const char* Name : Names) C.Publish(Name);
  };
  C.PublishInherited();
  Publish({"Align", "Alignment", "Anchors", "AutoSize", "BevelInner", "BevelOuter", "BevelWidth",
           "BiDiMode", "BorderWidth"});
  C.Publish("BorderStyle").Default(bsNone);
  C.Publish("Caption");
  C.Publish("Color").Default(clBtnFace);
  Publish({"Constraints", "Ctl3D", "DragCursor", "DragKind", "DragMode", "Enabled", "Font",
           "ParentBiDiMode"});
  C.Publish("ParentColor").Default(false);
  Publish({"ParentCtl3D", "ParentFont",  "ParentShowHint", "PopupMenu", "ShowHint",
           "TabOrder",    "TabStop",     "Visible",        "OnClick",   "OnDblClick",
           "OnDragDrop",  "OnDragOver",  "OnEndDock",      "OnEndDrag", "OnEnter",
           "OnExit",      "OnMouseDown", "OnMouseMove",    "OnMouseUp", "OnResize",
           "OnStartDock", "OnStartDrag"});
})

TCustomPanel::TCustomPanel(TComponent* AOwner) : TWinControl(AOwner) {
  SetBounds(0, 0, 185, 41);
  // Matches the default that TPanel publishes for Color.
  SetColor(clBtnFace);
}

void TCustomPanel::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  Params.WindowClass = "PANEL";
}

// Adds the same frame to all four sides of the inherited insets. BorderWidth 2 with a raised outer
// and no inner bevel of width 1 adds 3 pixels; bvSpace takes up width like a visible bevel.
TRect TCustomPanel::ClientInsets() const {
  TRect In = TWinControl::ClientInsets();
  int Frame = FBorderWidth + (FBevelOuter != bvNone ? FBevelWidth : 0) +
              (FBevelInner != bvNone ? FBevelWidth : 0);
  return TRect{In.Left + Frame, In.Top + Frame, In.Right + Frame, In.Bottom + Frame};
}

// For changes that alter ClientInsets: besides the repaint, the child controls have to be aligned
// in the new client area and the panel's own size adjusted.
void TCustomPanel::FrameChanged() {
  Invalidate();
  AlignControls();
  AdjustSize();
}

void TCustomPanel::SetAlignment(TAlignment Value) {
  FAlignment = Value;
  Invalidate();
}

void TCustomPanel::SetBevelInner(TPanelBevel Value) {
  if (Value == FBevelInner) return;
  FBevelInner = Value;
  FrameChanged();
}

void TCustomPanel::SetBevelOuter(TPanelBevel Value) {
  if (Value == FBevelOuter) return;
  FBevelOuter = Value;
  FrameChanged();
}

void TCustomPanel::SetBevelWidth(TBevelWidth Value) {
  // Thrown before anything is stored, so a refused value leaves the panel unchanged.
  if (Value < 1) throw EInvalidOperation("A bevel is at least 1 pixel wide");
  if (Value == FBevelWidth) return;
  FBevelWidth = Value;
  FrameChanged();
}

void TCustomPanel::SetBorderWidth(int Value) {
  // Zero is allowed here, unlike for BevelWidth: it means no extra border.
  if (Value < 0) throw EInvalidOperation("A border width cannot be negative");
  if (Value == FBorderWidth) return;
  FBorderWidth = Value;
  FrameChanged();
}

}  // namespace vcl
