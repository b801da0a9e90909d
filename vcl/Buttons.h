// Speed buttons: flat glyph buttons drawn by their parent that never take the focus, so a
// click on one leaves the focus (and its exit checks) alone.
#pragma once

#include <memory>

#include "vcl/Controls.h"
#include "vcl/Graphics.h"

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

}  // namespace vcl
