// The window of the month calendar: Qt's calendar (its navigation bar is the title band)
// above a line with today's date. Picking a day reports the date and then the click (OnClick);
// key strokes go to the control first, and the caret keys then page through the days.
#pragma once

#include <QCalendarWidget>
#include <QLabel>

#include "vcl/widgetset/qt/QtPeer.h"

namespace vcl {

// The calendar and its today line in one widget, as the peer shows it and as the window
// system measures it.
QWidget* MakeCalendarView(QWidget* View);
QCalendarWidget* CalendarOf(const QWidget* View);
QLabel* TodayLineOf(const QWidget* View);
QWidget* TitleBandOf(const QWidget* View);

class TQtCalendarPeer : public TQtPeer {
 public:
  TQtCalendarPeer(TControl& Control, const TCreateParams& Params);
  ~TQtCalendarPeer() override;

  QCalendarWidget* Calendar() const;

  // Takes Date and FirstDayOfWeek from the control again.
  void Invalidate() override;

 protected:
  QPalette::ColorRole BackgroundRole() const override { return QPalette::Base; }

 private:
  friend class TCalendarInput;
  void DateChanged(const QDate& Date);
  // The click that picked a day, at the point the button was released.
  void Clicked();
  // A key or a click inside the calendar; true when Qt must not see it.
  bool Inner(QObject* Target, QEvent& Event);

  bool FMirroring = false;
  QPoint FReleasedAt;        // in the peer widget's coordinates
  QPointer<QObject> FInput;  // the filter on the calendar's inner widgets
};

}  // namespace vcl
