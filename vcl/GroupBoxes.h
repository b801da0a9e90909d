// The group box: a frame with a caption around controls that belong together (radio buttons
// in one are one group).
#pragma once

#include "vcl/Controls.h"

namespace vcl {

class TGroupBox : public TWinControl {
  VCL_CLASS(TGroupBox, TWinControl)

 public:
  explicit TGroupBox(TComponent* AOwner);

 protected:
  void CreateParams(TCreateParams& Params) override;
  bool TakesFocusOnClick() const override { return false; }
};

}  // namespace vcl
