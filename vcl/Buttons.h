// Glyph buttons: the speed button, flat and drawn by its parent, which never takes the focus
// (so a click on one leaves the focus and its exit checks alone), and the bitmap button, a
// push button with a glyph beside its caption and standard kinds (OK, Cancel, ...).
#pragma once

#include <memory>

#include "vcl/Controls.h"
#include "vcl/Graphics.h"
#include "vcl/StdButtons.h"

namespace vcl {

class TSpeedButton : public TGraphicControl {
  VCL_CLASS(TSpeedButton, TGraphicControl)

 public:
  explicit TSpeedButton(TComponent* AOwner);

  // The picture; setting it copies Value. Its lower-left pixel's colour is drawn transparent.
  TBitmap* Glyph() const { return FGlyph.get(); }
  void SetGlyph(TBitmap* Value);
  bool Flat() const { return FFlat; }
  void SetFlat(bool Value);
  bool Down() const { return FDown; }
  void SetDown(bool Value);
  int GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int Value) { FGroupIndex = Value; }
  bool AllowAllUp() const { return FAllowAllUp; }
  void SetAllowAllUp(bool Value) { FAllowAllUp = Value; }

  // With a GroupIndex the button stays down: clicking it puts it down and the others of its
  // group (on the same parent) up, or, with AllowAllUp, toggles it. Then OnClick.
  void Click() override;

 protected:
  void CreateParams(TCreateParams& Params) override;

 private:
  void GlyphChange(TObject* Sender);

  std::unique_ptr<TBitmap> FGlyph;
  bool FFlat = false;
  bool FDown = false;
  int FGroupIndex = 0;
  bool FAllowAllUp = false;
};

enum TBitBtnKind : std::uint8_t {
  bkCustom,
  bkOK,
  bkCancel,
  bkHelp,
  bkYes,
  bkNo,
  bkClose,
  bkAbort,
  bkRetry,
  bkIgnore,
  bkAll
};
VCL_ENUM(TBitBtnKind, bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry,
         bkIgnore, bkAll)
enum TButtonLayout : std::uint8_t { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
VCL_ENUM(TButtonLayout, blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom)
enum TButtonStyle : std::uint8_t { bsAutoDetect, bsWin31, bsNew };
VCL_ENUM(TButtonStyle, bsAutoDetect, bsWin31, bsNew)

// A push button with a glyph. A Kind other than bkCustom gives the caption (unless one was
// read with the form), ModalResult, Default and Cancel of that standard button; changing one
// of those afterwards makes the button bkCustom again. A bkClose button closes its form.
class TBitBtn : public TButton {
  VCL_CLASS(TBitBtn, TButton)

 public:
  explicit TBitBtn(TComponent* AOwner);

  TBitBtnKind Kind() const;
  void SetKind(TBitBtnKind Value);
  // Setting it copies Value; a glyph whose width is 1 to 4 times its height holds that many
  // images (up, disabled, clicked, down), and NumGlyphs says how many.
  TBitmap* Glyph() const { return FGlyph.get(); }
  void SetGlyph(TBitmap* Value);
  int NumGlyphs() const { return FNumGlyphs; }
  void SetNumGlyphs(int Value);
  TButtonLayout Layout() const { return FLayout; }
  void SetLayout(TButtonLayout Value);
  // Pixels between the edge and the glyph (-1: glyph and caption centred together) and
  // between the glyph and the caption.
  int Margin() const { return FMargin; }
  void SetMargin(int Value);
  int Spacing() const { return FSpacing; }
  void SetSpacing(int Value);
  TButtonStyle Style() const { return FStyle; }
  void SetStyle(TButtonStyle Value) { FStyle = Value; }

  // The standard caption of a kind ("OK", "&Yes", ...; empty for bkCustom).
  static std::string KindCaption(TBitBtnKind Kind);
  static TModalResult KindModalResult(TBitBtnKind Kind);

  void Click() override;

 protected:
  void CreateParams(TCreateParams& Params) override;

 private:
  bool IsCustom() const { return Kind() == bkCustom; }
  bool IsCustomCaption() const { return Caption() != KindCaption(Kind()); }
  void GlyphChange(TObject* Sender);

  mutable TBitBtnKind FKind = bkCustom;
  std::unique_ptr<TBitmap> FGlyph;
  bool FModifiedGlyph = false;
  int FNumGlyphs = 1;
  TButtonLayout FLayout = blGlyphLeft;
  int FMargin = -1;
  int FSpacing = 4;
  TButtonStyle FStyle = bsAutoDetect;
};

}  // namespace vcl
