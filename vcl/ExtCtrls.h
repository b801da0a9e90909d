// Panels: containers with a bevelled or single-line frame.
#pragma once

#include "vcl/Controls.h"

namespace vcl {

// For the client area only bvNone differs from the rest: it takes no width, while the other three
// each take BevelWidth.
enum TPanelBevel : std::uint8_t { bvNone, bvLowered, bvRaised, bvSpace };
VCL_ENUM(TPanelBevel, bvNone, bvLowered, bvRaised, bvSpace)
using TBevelWidth = int;

class TCustomPanel : public TWinControl {
  VCL_CLASS(TCustomPanel, TWinControl)

 public:
  explicit TCustomPanel(TComponent* AOwner);

  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  TPanelBevel BevelInner() const { return FBevelInner; }
  void SetBevelInner(TPanelBevel Value);
  TPanelBevel BevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TPanelBevel Value);
  TBevelWidth BevelWidth() const { return FBevelWidth; }
  void SetBevelWidth(TBevelWidth Value);
  int BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(int Value);

  // The frame (BorderStyle), the bevels and BorderWidth.
  TRect ClientInsets() const override;

 protected:
  void CreateParams(TCreateParams& Params) override;
  // A click on the panel's surface does not move the focus to it.
  bool TakesFocusOnClick() const override { return false; }

 private:
  // Called by the bevel and border setters after the new value is stored, since it works from the
  // current insets.
  void FrameChanged();

  // These initial values have to agree with the defaults declared at registration. Together they
  // give a frame of 1 pixel.
  TAlignment FAlignment = taCenter;
  TPanelBevel FBevelInner = bvNone;
  TPanelBevel FBevelOuter = bvRaised;
  TBevelWidth FBevelWidth = 1;
  int FBorderWidth = 0;
};

// Adds no behaviour; its registration publishes the properties and events.
class TPanel : public TCustomPanel {
  VCL_CLASS(TPanel, TCustomPanel)

 public:
  using TCustomPanel::TCustomPanel;
};

}  // namespace vcl
