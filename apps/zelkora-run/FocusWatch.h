// Reports "focus: NAME" each time the focus moves to another control, whether a script's
// input or a user at a real window moved it, once the control has been entered (after the
// errors its OnExit and OnEnter raised). The focus coming back to the control that had it
// (the form active again after a message box) is no move.
#pragma once

#include "apps/zelkora-run/RunLog.h"
#include "vcl/Controls.h"

namespace zel::run {

// Reports while it exists.
class TFocusWatch {
 public:
  explicit TFocusWatch(TRunLog& Log);
  ~TFocusWatch();
  TFocusWatch(const TFocusWatch&) = delete;
  TFocusWatch& operator=(const TFocusWatch&) = delete;

 private:
  const vcl::TWinControl* FLast = nullptr;
};

}  // namespace zel::run
