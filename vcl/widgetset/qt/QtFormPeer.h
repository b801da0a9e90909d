// The window of a form: a top-level widget whose frame follows BorderStyle (bsNone: a
// frameless pop-up). Closing it through the window manager asks the form to close; the user
// moving or resizing it is reported to the form.
#pragma once

#include "vcl/widgetset/qt/QtPeer.h"

namespace vcl {

class TQtFormPeer : public TQtPeer {
 public:
  TQtFormPeer(TControl& Control, const TCreateParams& Params);

  void SetBounds(int Left, int Top, int Width, int Height) override;
  void SetVisible(bool Visible) override;
  void SetText(const std::string& Text) override;
  // The form is the active one: its window is raised and activated.
  void SetFocus(bool Focused) override;

  bool FilterEvent(QEvent& Event) override;

 private:
  bool FFixedSize = false;  // no sizing frame
  bool FMirroring = false;  // geometry changes are our own doing
};

}  // namespace vcl
