// The timer: a non-visual component that fires OnTimer every Interval milliseconds while it
// is enabled. The window system keeps the time (a real timer on Qt; headless, a clock that
// moves only when a test or a script waits).
#pragma once

#include <cstdint>

#include "vcl/Classes.h"
#include "vcl/TypInfo.h"

namespace vcl {

class TTimer : public TComponent {
  VCL_CLASS(TTimer, TComponent)

 public:
  explicit TTimer(TComponent* AOwner);
  ~TTimer() override;

  // The timer runs while it is enabled, has an interval and a handler, and the form it was
  // read with is complete; every change starts the interval afresh.
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  std::uint32_t Interval() const { return FInterval; }
  void SetInterval(std::uint32_t Value);
  const TNotifyEvent& OnTimer() const { return FOnTimer; }
  void SetOnTimer(const TNotifyEvent& Value);

 protected:
  // Fires OnTimer; what it raises goes to the application's handler.
  virtual void Timer();
  void Loaded() override;

 private:
  void UpdateTimer();

  bool FEnabled = true;
  std::uint32_t FInterval = 1000;
  TNotifyEvent FOnTimer;
  std::uint64_t FTimerId = 0;
};

}  // namespace vcl
