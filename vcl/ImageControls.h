// Graphic controls that show a picture (TImage) or a frame line (TBevel). Neither takes the
// focus; both are drawn by the window system from the control's state.
#pragma once

#include <memory>

#include "vcl/Controls.h"
#include "vcl/Graphics.h"

namespace vcl {

class TImage : public TGraphicControl {
  VCL_CLASS(TImage, TGraphicControl)

 public:
  explicit TImage(TComponent* AOwner);

  // Setting it copies Value; the picture is stored in the form as Picture.Data.
  TPicture* Picture() const { return FPicture.get(); }
  void SetPicture(TPicture* Value);
  // Centred in the control, stretched to it (keeping its proportions with Proportional).
  bool Center() const { return FCenter; }
  void SetCenter(bool Value);
  bool Stretch() const { return FStretch; }
  void SetStretch(bool Value);
  bool Proportional() const { return FProportional; }
  void SetProportional(bool Value);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);

 protected:
  void CreateParams(TCreateParams& Params) override;
  // With AutoSize the control takes the picture's size.
  bool CanAutoSize(int& NewWidth, int& NewHeight) override;

 private:
  void PictureChange(TObject* Sender);
  std::unique_ptr<TPicture> FPicture;
  bool FCenter = false;
  bool FStretch = false;
  bool FProportional = false;
  bool FTransparent = false;
};

enum TBevelShape : std::uint8_t {
  bsBox,
  bsFrame,
  bsTopLine,
  bsBottomLine,
  bsLeftLine,
  bsRightLine,
  bsSpacer
};
VCL_ENUM(TBevelShape, bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer)
enum TBevelStyle : std::uint8_t { bsLowered, bsRaised };
VCL_ENUM(TBevelStyle, bsLowered, bsRaised)

class TBevel : public TGraphicControl {
  VCL_CLASS(TBevel, TGraphicControl)

 public:
  explicit TBevel(TComponent* AOwner);

  TBevelShape Shape() const { return FShape; }
  void SetShape(TBevelShape Value);
  TBevelStyle Style() const { return FStyle; }
  void SetStyle(TBevelStyle Value);

 protected:
  void CreateParams(TCreateParams& Params) override;

 private:
  TBevelShape FShape = bsBox;
  TBevelStyle FStyle = bsLowered;
};

}  // namespace vcl
