// The windows of the image (a QLabel showing the picture) and the bevel (a QFrame drawing a
// box or a line). Both take their look from the control on every Invalidate.
#pragma once

#include <QFrame>
#include <QLabel>

#include "vcl/widgetset/qt/QtPeer.h"

namespace vcl {

class TQtImagePeer : public TQtPeer {
 public:
  TQtImagePeer(TControl& Control, const TCreateParams& Params);
  void SetBounds(int Left, int Top, int Width, int Height) override;
  void Invalidate() override;

 protected:
  bool FillsBackground() const override { return false; }
};

class TQtBevelPeer : public TQtPeer {
 public:
  TQtBevelPeer(TControl& Control, const TCreateParams& Params);
  void Invalidate() override;

 protected:
  bool FillsBackground() const override { return false; }
};

}  // namespace vcl
