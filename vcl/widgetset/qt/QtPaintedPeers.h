// Windows the peer paints itself, as the class library's own controls are drawn: the label
// (its caption with the accelerator underlined), the panel (frame, bevels and caption) and the
// status bar (its simple text or its panels, and the size grip).
#pragma once

#include <string>

#include "vcl/widgetset/qt/QtPeer.h"

class QPainter;

namespace vcl {

// A captioned window drawn on each paint event: keeps the caption the control last set and
// repaints when it changes.
class TQtPaintedPeer : public TQtPeer {
 public:
  TQtPaintedPeer(TControl& Control, const TCreateParams& Params);
  void SetText(const std::string& Text) override;
  bool FilterEvent(QEvent& Event) override;

 protected:
  const std::string& Caption() const { return FCaption; }
  // The caption's colour: the font's, greyed while disabled.
  static QColor TextColor(const QWidget& W);
  virtual void Paint(QPainter& P, const QWidget& W) = 0;

 private:
  std::string FCaption;
};

class TQtLabelPeer : public TQtPaintedPeer {
 public:
  TQtLabelPeer(TControl& Control, const TCreateParams& Params);

 protected:
  bool FillsBackground() const override { return false; }  // Transparent decides, when painting
  void Paint(QPainter& P, const QWidget& W) override;

 private:
  std::uint32_t FStyle;
};

class TQtPanelPeer : public TQtPaintedPeer {
 public:
  using TQtPaintedPeer::TQtPaintedPeer;

 protected:
  void Paint(QPainter& P, const QWidget& W) override;
};

// Draws from the status bar's state on every paint; what it shows changes through Invalidate.
class TQtStatusBarPeer : public TQtPaintedPeer {
 public:
  using TQtPaintedPeer::TQtPaintedPeer;

 protected:
  void Paint(QPainter& P, const QWidget& W) override;
};

}  // namespace vcl
