// Reports "focus: NAME" when the control holding the focus is another than at the last
// look. The runner looks after every input it sends, so a move shows up once the stroke,
// click or command that caused it is done, after the beeps and errors it caused.
#pragma once

#include "apps/zelkora-run/RunLog.h"
#include "vcl/Controls.h"

namespace zel::run {

class TFocusWatch {
 public:
  explicit TFocusWatch(TRunLog& Log) : FLog(Log) {}
  void Look();

 private:
  TRunLog& FLog;
  const vcl::TWinControl* FLast = nullptr;
};

// How lines name a control: its name, or its class in parentheses when it has none.
std::string ControlName(const vcl::TComponent& Control);

}  // namespace zel::run
