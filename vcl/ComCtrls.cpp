#include "vcl/ComCtrls.h"

#include <cmath>

#include "vcl/Forms.h"
#include "vcl/widgetset/WidgetSet.h"

namespace vcl {

VCL_REGISTER_CLASS(TMonthCalendar, [](auto& C) {
  auto Publish = [&C](std::initializer_list<const char*> Names) {
    for (const char* Name : Names) C.Publish(Name);
  };
  C.PublishInherited();
  Publish({"Align", "Anchors", "AutoSize", "BiDiMode", "Constraints"});
  C.Property("Date", &TMonthCalendar::Date, &TMonthCalendar::SetDate);
  Publish({"DragCursor", "DragKind", "DragMode", "Enabled"});
  C.Property("FirstDayOfWeek", &TMonthCalendar::FirstDayOfWeek, &TMonthCalendar::SetFirstDayOfWeek)
      .Default(dowLocaleDefault);
  Publish({"Font", "ImeMode", "ImeName", "ParentBiDiMode", "ParentFont", "ParentShowHint",
           "PopupMenu", "ShowHint", "TabOrder"});
  C.Publish("TabStop").Default(true);
  Publish({"Visible", "OnClick", "OnDblClick", "OnDragDrop", "OnDragOver", "OnEndDock", "OnEndDrag",
           "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp", "OnStartDock",
           "OnStartDrag"});
})

TMonthCalendar::TMonthCalendar(TComponent* AOwner) : TWinControl(AOwner), FDate(vcl::Date()) {
  TSize Size = WidgetSet().MonthCalendarMinSize(*Font());
  SetBounds(0, 0, Size.cx, Size.cy);
  SetTabStop(true);
}

void TMonthCalendar::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  Params.WindowClass = "MONTHCAL";
}

void TMonthCalendar::SetDate(TDateTime Value) {
  Value = std::trunc(Value);
  if (Value == FDate) return;
  FDate = Value;
  Invalidate();
}

void TMonthCalendar::SetFirstDayOfWeek(TCalDayOfWeek Value) {
  if (Value == FFirstDayOfWeek) return;
  FFirstDayOfWeek = Value;
  Invalidate();
}

int TMonthCalendar::TitleHeight() const { return WidgetSet().MonthCalendarTitleHeight(*Font()); }
int TMonthCalendar::TodayHeight() const { return WidgetSet().MonthCalendarTodayHeight(*Font()); }

bool TMonthCalendar::CanAutoSize(int& NewWidth, int& NewHeight) {
  TSize Size = WidgetSet().MonthCalendarMinSize(*Font());
  NewWidth = Size.cx;
  NewHeight = Size.cy;
  return true;
}

void TMonthCalendar::CMFontChanged() {
  TWinControl::CMFontChanged();
  Invalidate();
}

void TMonthCalendar::HandleDateChangedByPeer(TDateTime Value) noexcept {
  HandleExceptions([&] { SetDate(Value); });
}

}  // namespace vcl
