#include "vcl/widgetset/qt/QtCalendarPeer.h"

#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "vcl/ComCtrls.h"
#include "vcl/Scope.h"
#include "vcl/widgetset/qt/QtConvert.h"

namespace vcl {

namespace {

const char* const CalendarName = "zelkora_calendar";
const char* const TodayName = "zelkora_today";

std::string TodayText() {
  return "Today: " + FormatDateTime(FormatSettings().ShortDateFormat, vcl::Date());
}

bool PagesDays(int Key) {
  switch (Key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End: return true;
    default: return false;
  }
}

}  // namespace

QWidget* MakeCalendarView(QWidget* View) {
  auto* Layout = new QVBoxLayout(View);
  Layout->setContentsMargins(0, 0, 0, 0);
  Layout->setSpacing(0);
  auto* Calendar = new QCalendarWidget(View);
  Calendar->setObjectName(CalendarName);
  Calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  Calendar->setGridVisible(false);
  auto* Today = new QLabel(ToQString(TodayText()), View);
  Today->setObjectName(TodayName);
  Today->setAlignment(Qt::AlignCenter);
  Today->setContentsMargins(2, 2, 2, 2);
  Layout->addWidget(Calendar, 1);
  Layout->addWidget(Today, 0);
  return View;
}

QCalendarWidget* CalendarOf(const QWidget* View) {
  return View->findChild<QCalendarWidget*>(CalendarName);
}
QLabel* TodayLineOf(const QWidget* View) { return View->findChild<QLabel*>(TodayName); }
QWidget* TitleBandOf(const QWidget* View) {
  return CalendarOf(View)->findChild<QWidget*>("qt_calendar_navigationbar");
}

// Keys and clicks inside the calendar go through the peer.
class TCalendarInput : public QObject {
 public:
  TCalendarInput(TQtCalendarPeer& Peer, QObject* Parent) : QObject(Parent), FPeer(&Peer) {}
  void Forget() { FPeer = nullptr; }

 protected:
  bool eventFilter(QObject* Target, QEvent* Event) override {
    if (!FPeer) return Event->isInputEvent();
    TQtDispatch Scope;
    return FPeer->Inner(Target, *Event);
  }

 private:
  TQtCalendarPeer* FPeer;
};

TQtCalendarPeer::TQtCalendarPeer(TControl& Control, const TCreateParams& Params)
    : TQtPeer(Control, Params, new TPeerWidget<QWidget>(ParentWidget(Control))) {
  QWidget* View = MakeCalendarView(Widget());
  QCalendarWidget* C = Calendar();
  auto* Input = new TCalendarInput(*this, View);
  FInput = Input;
  // Only the form moves the focus; the keys reach the day grid once it has it.
  for (QWidget* Inner : View->findChildren<QWidget*>()) {
    Inner->setFocusPolicy(Qt::NoFocus);
    Inner->installEventFilter(Input);
  }
  View->setFocusProxy(C->findChild<QWidget*>("qt_calendar_calendarview"));
  QObject::connect(C, &QCalendarWidget::selectionChanged,
                   [this] { DateChanged(Calendar()->selectedDate()); });
  QObject::connect(C, &QCalendarWidget::clicked, [this](QDate Date) {
    TPeerLink* L = Link();
    DateChanged(Date);
    if (Alive(L)) Clicked();
  });
  Invalidate();
}

TQtCalendarPeer::~TQtCalendarPeer() {
  if (FInput) static_cast<TCalendarInput*>(FInput.data())->Forget();
}

QCalendarWidget* TQtCalendarPeer::Calendar() const {
  QWidget* W = Widget();
  return W ? CalendarOf(W) : nullptr;
}

void TQtCalendarPeer::Invalidate() {
  QCalendarWidget* C = Calendar();
  auto* Month = dynamic_cast<TMonthCalendar*>(&Control());
  if (!C || !Month) return;
  {
    TRestore Mirroring(FMirroring, true);
    TCalDayOfWeek First = Month->FirstDayOfWeek();
    C->setFirstDayOfWeek(First == dowLocaleDefault ? QLocale().firstDayOfWeek()
                                                   : static_cast<Qt::DayOfWeek>(First + 1));
    C->setSelectedDate(ToQDate(Month->Date()));
    if (QLabel* Today = TodayLineOf(Widget())) Today->setText(ToQString(TodayText()));
  }
  TQtPeer::Invalidate();
}

void TQtCalendarPeer::DateChanged(const QDate& Date) {
  auto* Month = dynamic_cast<TMonthCalendar*>(&Control());
  if (FMirroring || !Month || !Date.isValid()) return;
  TQtDispatch Scope;
  TPeerLink* L = Link();
  Month->HandleDateChangedByPeer(FromQDate(Date));
  if (Alive(L)) Invalidate();  // the control may keep another date
}

void TQtCalendarPeer::Clicked() { DeliverClick(FReleasedAt); }

bool TQtCalendarPeer::Inner(QObject* Target, QEvent& Event) {
  switch (Event.type()) {
    case QEvent::KeyPress: {
      auto& Key = static_cast<QKeyEvent&>(Event);
      TPeerLink* L = Link();
      DeliverKey(Key);
      // Handled here in full, so that the stroke does not travel on to the parents.
      if (Alive(L) && PagesDays(Key.key()) &&
          (Key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier)
        Target->event(&Event);
      Event.accept();
      return true;
    }
    case QEvent::KeyRelease: Event.accept(); return true;
    case QEvent::ShortcutOverride: Event.accept(); return true;
    case QEvent::MouseButtonRelease: {
      auto& Mouse = static_cast<QMouseEvent&>(Event);
      QWidget* W = Widget();
      if (!W || Mouse.button() != Qt::LeftButton) return false;
      FReleasedAt = W->mapFromGlobal(Mouse.globalPosition().toPoint());
      if (Target != TodayLineOf(W)) return false;
      // The today line picks today.
      TPeerLink* L = Link();
      DateChanged(QDate::currentDate());
      if (Alive(L)) Clicked();
      return true;
    }
    default: return false;
  }
}

}  // namespace vcl
