// The windows of the push button (a QPushButton, also the bitmap button's, with its glyph)
// and the speed button (a QToolButton showing the glyph). Qt draws them pressed; the click itself
// is the control's (HandleMouseClick).
#pragma once

#include <QImage>
#include <QPushButton>
#include <QToolButton>

#include "vcl/widgetset/qt/QtPeer.h"

namespace vcl {

// What both buttons share: the mouse goes to Qt so that it draws the button pressed, and
// Qt's click (released over the button it was pressed on) goes to the control.
class TQtAbstractButtonPeer : public TQtPeer {
 public:
  QAbstractButton* Button() const { return static_cast<QAbstractButton*>(Widget()); }
  void SetText(const std::string& Text) override;
  bool FilterEvent(QEvent& Event) override;

 protected:
  template <class TBase>
  TQtAbstractButtonPeer(TControl& Control, const TCreateParams& Params, TPeerWidget<TBase>* Widget)
      : TQtPeer(Control, Params, Widget) {
    Connect();
  }
  QPalette::ColorRole BackgroundRole() const override { return QPalette::Button; }
  bool FillsBackground() const override { return false; }

 private:
  void Connect();
  QPoint FReleasedAt;
};

class TQtButtonPeer : public TQtAbstractButtonPeer {
 public:
  TQtButtonPeer(TControl& Control, const TCreateParams& Params);
};

class TQtSpeedButtonPeer : public TQtAbstractButtonPeer {
 public:
  TQtSpeedButtonPeer(TControl& Control, const TCreateParams& Params);
  QToolButton* ToolButton() const { return static_cast<QToolButton*>(Widget()); }

  void SetText(const std::string& Text) override;
  // Takes the glyph, Flat and Down from the speed button again.
  void Invalidate() override;
};

// A push button with the bitmap button's glyph beside its caption: the first of its images,
// the second (when it has one) while it is disabled.
class TQtBitBtnPeer : public TQtAbstractButtonPeer {
 public:
  TQtBitBtnPeer(TControl& Control, const TCreateParams& Params);
  void SetEnabled(bool Enabled) override;
  // Takes the glyph, NumGlyphs and Layout from the button again.
  void Invalidate() override;
};

// The glyph as a Qt image: its transparent colour (the lower-left pixel's) fully transparent.
QImage GlyphImage(const TBitmap& Glyph);

}  // namespace vcl
