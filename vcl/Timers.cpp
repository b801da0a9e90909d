#include "vcl/Timers.h"

#include "vcl/Forms.h"
#include "vcl/widgetset/WidgetSet.h"

namespace vcl {

VCL_REGISTER_CLASS(TTimer, [](auto& C) {
  C.PublishInherited();
  C.Property("Enabled", &TTimer::Enabled, &TTimer::SetEnabled).Default(true);
  C.Property("Interval", &TTimer::Interval, &TTimer::SetInterval).Default(std::uint32_t{1000});
  C.Property("OnTimer", &TTimer::OnTimer, &TTimer::SetOnTimer);
})

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) {}

TTimer::~TTimer() {
  if (FTimerId) WidgetSet().KillTimer(FTimerId);
}

void TTimer::SetEnabled(bool Value) {
  FEnabled = Value;
  UpdateTimer();
}

void TTimer::SetInterval(std::uint32_t Value) {
  FInterval = Value;
  UpdateTimer();
}

void TTimer::SetOnTimer(const TNotifyEvent& Value) {
  FOnTimer = Value;
  UpdateTimer();
}

void TTimer::Loaded() {
  TComponent::Loaded();
  UpdateTimer();
}

void TTimer::UpdateTimer() {
  if (FTimerId) WidgetSet().KillTimer(std::exchange(FTimerId, 0));
  if (!FEnabled || FInterval == 0 || !FOnTimer || ComponentState().Contains(csLoading) ||
      ComponentState().Contains(csDesigning))
    return;
  FTimerId = WidgetSet().SetTimer(FInterval, [this] { HandleExceptions([this] { Timer(); }); });
}

void TTimer::Timer() { FOnTimer(this); }

}  // namespace vcl
