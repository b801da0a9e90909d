#include "vcl/ImageControls.h"

namespace vcl {

VCL_REGISTER_CLASS(TImage, [](auto& C) {
  auto Publish = [&C](std::initializer_list<const char*> Names) {
    for (const char* Name : Names) C.Publish(Name);
  };
  C.PublishInherited();
  Publish({"Align", "Anchors", "AutoSize"});
  C.Property("Center", &TImage::Center, &TImage::SetCenter).Default(false);
  Publish({"Constraints", "DragCursor", "DragKind", "DragMode", "Enabled", "ParentShowHint"});
  C.Property("Picture", &TImage::Picture, &TImage::SetPicture);
  C.Publish("PopupMenu");
  C.Property("Proportional", &TImage::Proportional, &TImage::SetProportional).Default(false);
  C.Publish("ShowHint");
  C.Property("Stretch", &TImage::Stretch, &TImage::SetStretch).Default(false);
  C.Property("Transparent", &TImage::Transparent, &TImage::SetTransparent).Default(false);
  Publish({"Visible", "OnClick", "OnDblClick", "OnDragDrop", "OnDragOver", "OnEndDock", "OnEndDrag",
           "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnStartDock", "OnStartDrag"});
})

VCL_REGISTER_CLASS(TBevel, [](auto& C) {
  C.PublishInherited();
  C.Publish("Align");
  C.Publish("Anchors");
  C.Publish("Constraints");
  C.Publish("ParentShowHint");
  C.Property("Shape", &TBevel::Shape, &TBevel::SetShape).Default(bsBox);
  C.Publish("ShowHint");
  C.Property("Style", &TBevel::Style, &TBevel::SetStyle).Default(bsLowered);
  C.Publish("Visible");
})

// ---- TImage ---------------------------------------------------------------------

TImage::TImage(TComponent* AOwner)
    : TGraphicControl(AOwner), FPicture(std::make_unique<TPicture>()) {
  FPicture->SetOnChange(MakeEvent(this, &TImage::PictureChange));
  SetBounds(0, 0, 105, 105);
}

void TImage::CreateParams(TCreateParams& Params) {
  TGraphicControl::CreateParams(Params);
  Params.WindowClass = "IMAGE";
}

void TImage::SetPicture(TPicture* Value) {
  if (Value)
    FPicture->Assign(*Value);
  else
    FPicture->Clear();
}

void TImage::PictureChange(TObject*) {
  AdjustSize();
  Invalidate();
}

bool TImage::CanAutoSize(int& NewWidth, int& NewHeight) {
  if (FPicture->Width() <= 0 || FPicture->Height() <= 0) return false;
  NewWidth = FPicture->Width();
  NewHeight = FPicture->Height();
  return true;
}

void TImage::SetCenter(bool Value) {
  FCenter = Value;
  Invalidate();
}

void TImage::SetStretch(bool Value) {
  FStretch = Value;
  Invalidate();
}

void TImage::SetProportional(bool Value) {
  FProportional = Value;
  Invalidate();
}

void TImage::SetTransparent(bool Value) {
  FTransparent = Value;
  Invalidate();
}

// ---- TBevel ---------------------------------------------------------------------

TBevel::TBevel(TComponent* AOwner) : TGraphicControl(AOwner) { SetBounds(0, 0, 50, 50); }

void TBevel::CreateParams(TCreateParams& Params) {
  TGraphicControl::CreateParams(Params);
  Params.WindowClass = "BEVEL";
}

void TBevel::SetShape(TBevelShape Value) {
  FShape = Value;
  Invalidate();
}

void TBevel::SetStyle(TBevelStyle Value) {
  FStyle = Value;
  Invalidate();
}

}  // namespace vcl
