// The month calendar: one month's day grid under a title band with the paging buttons and
// above a line with today's date; its metrics come from the window system.
#pragma once

#include "vcl/Controls.h"

namespace vcl {

enum TCalDayOfWeek : std::uint8_t {
  dowMonday,
  dowTuesday,
  dowWednesday,
  dowThursday,
  dowFriday,
  dowSaturday,
  dowSunday,
  dowLocaleDefault
};
VCL_ENUM(TCalDayOfWeek, dowMonday, dowTuesday, dowWednesday, dowThursday, dowFriday, dowSaturday,
         dowSunday, dowLocaleDefault)

class TMonthCalendar : public TWinControl {
  VCL_CLASS(TMonthCalendar, TWinControl)

 public:
  explicit TMonthCalendar(TComponent* AOwner);

  // The selected day (the time of day is dropped); today after creation.
  TDateTime Date() const { return FDate; }
  void SetDate(TDateTime Value);
  TCalDayOfWeek FirstDayOfWeek() const { return FFirstDayOfWeek; }
  void SetFirstDayOfWeek(TCalDayOfWeek Value);
  // Heights the window system reports for the current font.
  int TitleHeight() const;
  int TodayHeight() const;

  // Entry point of the window system: the user picked another day (the click that did it
  // arrives through HandleMouseClick afterwards). Never throws.
  void HandleDateChangedByPeer(TDateTime Value) noexcept;

 protected:
  void CreateParams(TCreateParams& Params) override;
  bool CanAutoSize(int& NewWidth, int& NewHeight) override;
  void CMFontChanged() override;

 private:
  TDateTime FDate = 0;
  TCalDayOfWeek FFirstDayOfWeek = dowLocaleDefault;
};

}  // namespace vcl
