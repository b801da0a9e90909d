#include "vcl/StdLabels.h"

#include "vcl/Menus.h"
#include "vcl/widgetset/WidgetSet.h"

namespace vcl {

VCL_REGISTER_ABSTRACT_CLASS(TCustomLabel, [](auto& C) {
  C.IgnoresInsertions();  // its Notification reacts to removals only
  C.PublishInherited();
  C.Declare("Alignment", &TCustomLabel::Alignment, &TCustomLabel::SetAlignment)
      .Default(taLeftJustify);
  C.Declare("FocusControl", &TCustomLabel::FocusControl, &TCustomLabel::SetFocusControl);
  C.Declare("Layout", &TCustomLabel::Layout, &TCustomLabel::SetLayout).Default(tlTop);
  C.Declare("ShowAccelChar", &TCustomLabel::ShowAccelChar, &TCustomLabel::SetShowAccelChar)
      .Default(true);
  C.Declare("Transparent", &TCustomLabel::Transparent, &TCustomLabel::SetTransparent)
      .Default(false);
  C.Declare("WordWrap", &TCustomLabel::WordWrap, &TCustomLabel::SetWordWrap).Default(false);
})

VCL_REGISTER_CLASS(TLabel, [](auto& C) {
  auto Publish = [&C](std::initializer_list<const char*> Names) {
    for (const char* Name : Names) C.Publish(Name);
  };
  C.PublishInherited();
  Publish({"Align", "Alignment", "Anchors"});
  C.Publish("AutoSize").Default(true);
  Publish({"BiDiMode",       "Caption",     "Color",       "Constraints",    "DragCursor",
           "DragKind",       "DragMode",    "Enabled",     "FocusControl",   "Font",
           "ParentBiDiMode", "ParentColor", "ParentFont",  "ParentShowHint", "PopupMenu",
           "ShowAccelChar",  "ShowHint",    "Transparent", "Layout",         "Visible",
           "WordWrap",       "OnClick",     "OnDblClick",  "OnDragDrop",     "OnDragOver",
           "OnEndDock",      "OnEndDrag",   "OnMouseDown", "OnMouseMove",    "OnMouseUp",
           "OnStartDock",    "OnStartDrag"});
})

TCustomLabel::TCustomLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
  SetBounds(0, 0, 65, 17);
  SetAutoSize(true);
}

void TCustomLabel::CreateParams(TCreateParams& Params) {
  TGraphicControl::CreateParams(Params);
  Params.WindowClass = "STATIC";
  static const std::uint32_t Styles[] = {SS_LEFT, SS_RIGHT, SS_CENTER};
  Params.Style |= Styles[FAlignment];
}

namespace {

std::string ShownCaption(const std::string& Caption, bool ShowAccelChar) {
  return ShowAccelChar ? StripHotkey(Caption) : Caption;
}

}  // namespace

bool TCustomLabel::CanAutoSize(int& NewWidth, int& NewHeight) {
  TSize Size = WidgetSet().TextExtent(*Font(), ShownCaption(Caption(), FShowAccelChar));
  NewWidth = Size.cx;
  NewHeight = Size.cy;
  return true;
}

void TCustomLabel::CMTextChanged() {
  TGraphicControl::CMTextChanged();
  AdjustSize();
}

void TCustomLabel::CMFontChanged() {
  TGraphicControl::CMFontChanged();
  Invalidate();
}

void TCustomLabel::SetAlignment(TAlignment Value) {
  if (Value == FAlignment) return;
  FAlignment = Value;
  if (Peer()) {  // the alignment is a style of the window: make it again
    DestroyPeer();
    CreatePeer();
  }
}

void TCustomLabel::SetLayout(TTextLayout Value) {
  FLayout = Value;
  Invalidate();
}

void TCustomLabel::SetWordWrap(bool Value) {
  if (Value == FWordWrap) return;
  FWordWrap = Value;
  AdjustSize();
  Invalidate();
}

void TCustomLabel::SetTransparent(bool Value) {
  FTransparent = Value;
  Invalidate();
}

void TCustomLabel::SetShowAccelChar(bool Value) {
  if (Value == FShowAccelChar) return;
  FShowAccelChar = Value;
  AdjustSize();
  Invalidate();
}

void TCustomLabel::SetFocusControl(TWinControl* Value) {
  if (Value == FFocusControl) return;
  if (FFocusControl) FFocusControl->RemoveFreeNotification(this);
  FFocusControl = Value;
  if (FFocusControl) FFocusControl->FreeNotification(this);
}

bool TCustomLabel::DialogChar(char Key) {
  if (!FFocusControl || !FShowAccelChar || !IsAccel(Key) || !FFocusControl->CanFocus())
    return false;
  FFocusControl->SetFocus();
  return true;
}

void TCustomLabel::Notification(TComponent* AComponent, TOperation Operation) {
  TGraphicControl::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FFocusControl) FFocusControl = nullptr;
}

}  // namespace vcl
