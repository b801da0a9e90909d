#include "vcl/Buttons.h"

#include <algorithm>

#include "vcl/Forms.h"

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

// ---- TBitBtn --------------------------------------------------------------------

VCL_REGISTER_CLASS(TBitBtn, [](auto& C) {
  auto Publish = [&C](std::initializer_list<const char*> Names) {
    for (const char* Name : Names) C.Publish(Name);
  };
  C.PublishInherited();
  Publish({"Anchors", "BiDiMode"});
  C.Publish("Cancel").Stored(&TBitBtn::IsCustom);
  C.Publish("Caption").Stored(&TBitBtn::IsCustomCaption);
  C.Publish("Constraints");
  C.Publish("Default").Stored(&TBitBtn::IsCustom);
  Publish({"DragCursor", "DragKind", "DragMode", "Enabled", "Font"});
  C.Property("Glyph", &TBitBtn::Glyph, &TBitBtn::SetGlyph).Stored(&TBitBtn::IsCustom);
  C.Property("Kind", &TBitBtn::Kind, &TBitBtn::SetKind).Default(bkCustom);
  C.Property("Layout", &TBitBtn::Layout, &TBitBtn::SetLayout).Default(blGlyphLeft);
  C.Property("Margin", &TBitBtn::Margin, &TBitBtn::SetMargin).Default(-1);
  C.Publish("ModalResult").Stored(&TBitBtn::IsCustom);
  C.Property("NumGlyphs", &TBitBtn::NumGlyphs, &TBitBtn::SetNumGlyphs)
      .Default(1)
      .Stored(&TBitBtn::IsCustom);
  Publish({"ParentBiDiMode", "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint"});
  C.Property("Style", &TBitBtn::Style, &TBitBtn::SetStyle).Default(bsAutoDetect);
  C.Property("Spacing", &TBitBtn::Spacing, &TBitBtn::SetSpacing).Default(4);
  Publish({"TabOrder", "TabStop", "Visible", "OnClick", "OnDragDrop", "OnDragOver", "OnEndDock",
           "OnEndDrag", "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp", "OnMouseDown",
           "OnMouseMove", "OnMouseUp", "OnStartDock", "OnStartDrag"});
})

namespace {

struct TKindInfo {
  const char* Caption;
  TModalResult Result;
};

constexpr TKindInfo KindInfos[] = {
    {"", mrNone},        {"OK", mrOk},          {"Cancel", mrCancel}, {"&Help", mrNone},
    {"&Yes", mrYes},     {"&No", mrNo},         {"&Close", mrNone},   {"Abort", mrAbort},
    {"&Retry", mrRetry}, {"&Ignore", mrIgnore}, {"&All", mrAll},
};

bool KindIsDefault(TBitBtnKind Kind) { return Kind == bkOK || Kind == bkYes; }
bool KindIsCancel(TBitBtnKind Kind) { return Kind == bkCancel || Kind == bkNo; }

}  // namespace

TBitBtn::TBitBtn(TComponent* AOwner) : TButton(AOwner), FGlyph(std::make_unique<TBitmap>()) {
  FGlyph->SetOnChange(MakeEvent(this, &TBitBtn::GlyphChange));
}

std::string TBitBtn::KindCaption(TBitBtnKind Kind) { return KindInfos[Kind].Caption; }
TModalResult TBitBtn::KindModalResult(TBitBtnKind Kind) { return KindInfos[Kind].Result; }

// A standard button stays one only while it is what its kind makes it.
TBitBtnKind TBitBtn::Kind() const {
  if (FKind != bkCustom && (KindIsDefault(FKind) != Default() || KindIsCancel(FKind) != Cancel() ||
                            KindModalResult(FKind) != ModalResult() || FModifiedGlyph))
    FKind = bkCustom;
  return FKind;
}

void TBitBtn::SetKind(TBitBtnKind Value) {
  if (Value == Kind()) return;
  if (Value != bkCustom) {
    SetDefault(KindIsDefault(Value));
    SetCancel(KindIsCancel(Value));
    // A form keeps the caption it stores; one made in code takes the kind's.
    if (!ComponentState().Contains(csLoading) || Caption().empty()) SetCaption(KindCaption(Value));
    SetModalResult(KindModalResult(Value));
    FNumGlyphs = 2;
    FModifiedGlyph = false;
  }
  FKind = Value;
  Invalidate();
}

void TBitBtn::SetGlyph(TBitmap* Value) {
  if (Value)
    FGlyph->Assign(*Value);
  else
    FGlyph->SetSize(0, 0);
  if (!FGlyph->Empty() && FGlyph->Width() % FGlyph->Height() == 0) {
    const int Images = FGlyph->Width() / FGlyph->Height();
    SetNumGlyphs(Images <= 4 ? Images : 1);
  }
}

void TBitBtn::GlyphChange(TObject*) {
  if (!ComponentState().Contains(csLoading)) FModifiedGlyph = true;
  Invalidate();
}

void TBitBtn::SetNumGlyphs(int Value) {
  FNumGlyphs = std::clamp(Value, 1, 4);
  Invalidate();
}

void TBitBtn::SetLayout(TButtonLayout Value) {
  FLayout = Value;
  Invalidate();
}

void TBitBtn::SetMargin(int Value) {
  FMargin = std::max(Value, -1);
  Invalidate();
}

void TBitBtn::SetSpacing(int Value) {
  FSpacing = Value;
  Invalidate();
}

void TBitBtn::CreateParams(TCreateParams& Params) {
  TButton::CreateParams(Params);
  Params.WindowClass = "BITBTN";
}

void TBitBtn::Click() {
  if (Kind() == bkClose) {
    if (TCustomForm* Form = GetParentForm(this)) {
      Form->Close();
      return;
    }
  }
  TButton::Click();
}

}  // namespace vcl
