// Reports "focus: NAME" each time the focus moves to another control, whether a script's
// input or a user at a real window moved it, once the control has been entered (after the
// errors its OnExit and OnEnter raised).
#pragma once

#include "apps/zelkora-run/RunLog.h"

namespace zel::run {

// Reports while it exists.
class TFocusWatch {
 public:
  explicit TFocusWatch(TRunLog& Log);
  ~TFocusWatch();
  TFocusWatch(const TFocusWatch&) = delete;
  TFocusWatch& operator=(const TFocusWatch&) = delete;
};

}  // namespace zel::run
