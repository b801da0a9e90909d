// The page control's window: its tabs and the frame of its pages, drawn in the desktop
// style where the control places them, so a click lands on the tab the control sees there.
// The tab sheets are windows of their own inside it, and the controls on a sheet are inside
// the sheet's window.
#pragma once

#include "vcl/widgetset/qt/QtPaintedPeers.h"

namespace vcl {

class TQtPageControlPeer : public TQtPaintedPeer {
 public:
  using TQtPaintedPeer::TQtPaintedPeer;

 protected:
  void Paint(QPainter& P, const QWidget& W) override;
};

}  // namespace vcl
