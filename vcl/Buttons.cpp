#include "vcl/Buttons.h"

namespace vcl {

VCL_REGISTER_CLASS(TSpeedButton, [](auto& C) {
  auto Publish = [&C](std::initializer_list<const char*> Names) {
    for (const char* Name : Names) C.Publish(Name);
  };
  C.PublishInherited();
  C.Property("AllowAllUp", &TSpeedButton::AllowAllUp, &TSpeedButton::SetAllowAllUp).Default(false);
  Publish({"Anchors", "BiDiMode", "Constraints"});
  C.Property("GroupIndex", &TSpeedButton::GroupIndex, &TSpeedButton::SetGroupIndex).Default(0);
  C.Property("Down", &TSpeedButton::Down, &TSpeedButton::SetDown).Default(false);
  Publish({"Caption", "Enabled"});
  C.Property("Flat", &TSpeedButton::Flat, &TSpeedButton::SetFlat).Default(false);
  C.Publish("Font");
  C.Property("Glyph", &TSpeedButton::Glyph, &TSpeedButton::SetGlyph);
  Publish({"ParentFont", "ParentShowHint", "ParentBiDiMode", "PopupMenu", "ShowHint", "Visible",
           "OnClick", "OnDblClick", "OnMouseDown", "OnMouseMove", "OnMouseUp"});
})

TSpeedButton::TSpeedButton(TComponent* AOwner)
    : TGraphicControl(AOwner), FGlyph(std::make_unique<TBitmap>()) {
  FGlyph->SetOnChange(MakeEvent(this, &TSpeedButton::GlyphChange));
  SetBounds(0, 0, 23, 22);
}

void TSpeedButton::CreateParams(TCreateParams& Params) {
  TGraphicControl::CreateParams(Params);
  Params.WindowClass = "SPEEDBUTTON";
}

void TSpeedButton::SetGlyph(TBitmap* Value) {
  if (Value)
    FGlyph->Assign(*Value);
  else
    FGlyph->SetSize(0, 0);
}

void TSpeedButton::GlyphChange(TObject*) { Invalidate(); }

void TSpeedButton::SetFlat(bool Value) {
  FFlat = Value;
  Invalidate();
}

void TSpeedButton::SetDown(bool Value) {
  if (FGroupIndex == 0) Value = false;
  if (Value == FDown) return;
  FDown = Value;
  if (FDown && Parent()) {
    for (int I = 0; I < Parent()->ControlCount(); ++I) {
      auto* Other = dynamic_cast<TSpeedButton*>(Parent()->Controls(I));
      if (Other && Other != this && Other->FGroupIndex == FGroupIndex && Other->FDown) {
        Other->FDown = false;
        Other->Invalidate();
      }
    }
  }
  Invalidate();
}

void TSpeedButton::Click() {
  if (FGroupIndex != 0) SetDown(FAllowAllUp ? !FDown : true);
  TGraphicControl::Click();
}

}  // namespace vcl
