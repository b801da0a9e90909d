#include "vcl/StatusBars.h"

#include <algorithm>

namespace vcl {

VCL_REGISTER_CLASS(TStatusPanel, [](auto& C) {
  C.Property("Alignment", &TStatusPanel::Alignment, &TStatusPanel::SetAlignment)
      .Default(taLeftJustify);
  C.Property("Bevel", &TStatusPanel::Bevel, &TStatusPanel::SetBevel).Default(pbLowered);
  C.Property("Style", &TStatusPanel::Style, &TStatusPanel::SetStyle).Default(psText);
  C.Property("Text", &TStatusPanel::Text, &TStatusPanel::SetText);
  C.Property("Width", &TStatusPanel::Width, &TStatusPanel::SetWidth).Default(50);
})

VCL_REGISTER_CLASS(TStatusBar, [](auto& C) {
  auto Publish = [&C](std::initializer_list<const char*> Names) {
    for (const char* Name : Names) C.Publish(Name);
  };
  C.PublishInherited();
  C.Publish("Align").Default(alBottom);
  Publish({"Anchors", "BiDiMode"});
  C.Publish("Color").Default(clBtnFace);
  Publish({"DragCursor", "DragKind", "DragMode", "Enabled", "Font", "Constraints"});
  C.Property("Panels", &TStatusBar::Panels, &TStatusBar::SetPanels);
  C.Publish("ParentBiDiMode");
  C.Publish("ParentColor").Default(false);
  Publish({"ParentFont", "ParentShowHint", "PopupMenu", "ShowHint"});
  C.Property("SimplePanel", &TStatusBar::SimplePanel, &TStatusBar::SetSimplePanel).Default(false);
  C.Property("SimpleText", &TStatusBar::SimpleText, &TStatusBar::SetSimpleText);
  C.Property("SizeGrip", &TStatusBar::SizeGrip, &TStatusBar::SetSizeGrip).Default(true);
  Publish({"Visible", "OnClick", "OnDblClick", "OnDragDrop", "OnDragOver", "OnEndDock", "OnEndDrag",
           "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnResize", "OnStartDock", "OnStartDrag"});
})

TStatusBar::TStatusBar(TComponent* AOwner)
    : TWinControl(AOwner), FPanels(std::make_unique<TCollectionOf<TStatusPanel>>(this)) {
  FPanels->SetOnUpdate([this](TCollectionItem*) { Invalidate(); });
  SetColor(clBtnFace);
  SetBounds(0, 0, 150, 19);
  SetAlign(alBottom);
}

void TStatusBar::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  Params.WindowClass = "STATUSBAR";
}

void TStatusBar::SetPanels(TCollectionOf<TStatusPanel>* Value) {
  if (Value) FPanels->Assign(*Value);
}

void TStatusBar::SetSimplePanel(bool Value) {
  if (Value == FSimplePanel) return;
  FSimplePanel = Value;
  Invalidate();
}

void TStatusBar::SetSimpleText(const std::string& Value) {
  if (Value == FSimpleText) return;
  FSimpleText = Value;
  Invalidate();
}

void TStatusBar::SetSizeGrip(bool Value) {
  if (Value == FSizeGrip) return;
  FSizeGrip = Value;
  Invalidate();
}

TRect TStatusBar::PanelRect(int Index) const {
  const TStatusPanel* Panel = FPanels->Items(Index);  // EListError out of range
  int Left = 0;
  for (int I = 0; I < Index; ++I) Left += std::max(FPanels->Items(I)->Width(), 0);
  const int Right = Index == FPanels->Count() - 1 ? std::max(ClientWidth(), Left)
                                                  : Left + std::max(Panel->Width(), 0);
  return Rect(Left, 0, Right, ClientHeight());
}

}  // namespace vcl
