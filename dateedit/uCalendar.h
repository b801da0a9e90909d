// Unit uCalendar: the pop-up of the drop-down date edit, a borderless form holding one month
// calendar on a flat-framed panel. Its layout is the form resource "TFRMCALENDAR" of the
// package module; each date edit makes an instance of its own and keeps it hidden between
// drop-downs. The form only knows how to close: the edit shows it and takes the pick.
#pragma once

#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"

namespace zel {

class TfrmCalendar : public vcl::TForm {
  VCL_CLASS(TfrmCalendar, vcl::TForm)

 public:
  // Reads the layout; vcl::EResNotFound or vcl::EReadError when the package lacks it.
  explicit TfrmCalendar(vcl::TComponent* AOwner);

  vcl::TPanel* Panel1() const { return FPanel1; }
  vcl::TMonthCalendar* Calendar() const { return FCalendar; }

  // The form's key handler, which sees every key first: Alt+F4 does nothing, Escape closes.
  void FormKeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
  // Another window became active: the pop-up closes.
  void FormDeactivate(vcl::TObject* Sender);

 private:
  vcl::TPanel* FPanel1 = nullptr;
  vcl::TMonthCalendar* FCalendar = nullptr;
};

}  // namespace zel
