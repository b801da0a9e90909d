#include "vcl/widgetset/qt/QtButtonPeers.h"

#include <QMouseEvent>
#include <QPixmap>
#include <algorithm>

#include "vcl/Buttons.h"
#include "vcl/widgetset/qt/QtConvert.h"

namespace vcl {

QImage GlyphImage(const TBitmap& Glyph) {
  QImage Image(Glyph.Width(), Glyph.Height(), QImage::Format_ARGB32);
  TColor Transparent = Glyph.TransparentColor();
  for (int Y = 0; Y < Glyph.Height(); ++Y) {
    auto* Line = reinterpret_cast<QRgb*>(Image.scanLine(Y));
    for (int X = 0; X < Glyph.Width(); ++X) {
      TColor Pixel = Glyph.Pixels(X, Y);
      std::uint32_t Rgb = ColorToRGB(Pixel);
      Line[X] = Pixel == Transparent ? qRgba(0, 0, 0, 0)
                                     : qRgb(Rgb & 0xFF, (Rgb >> 8) & 0xFF, (Rgb >> 16) & 0xFF);
    }
  }
  return Image;
}

// ---- TQtAbstractButtonPeer ------------------------------------------------------

void TQtAbstractButtonPeer::Connect() {
  QObject::connect(Button(), &QAbstractButton::clicked, [this] {
    TQtDispatch Scope;
    TPeerLink* L = Link();
    DeliverClick(FReleasedAt);
    // Qt let the button up; the control says whether it stays down.
    if (Alive(L)) Invalidate();
  });
}

// A caption's "&x" marks the accelerator and "&&" is an ampersand, in Qt as in the control.
void TQtAbstractButtonPeer::SetText(const std::string& Text) {
  if (QAbstractButton* B = Button()) B->setText(ToQString(Text));
}

bool TQtAbstractButtonPeer::FilterEvent(QEvent& Event) {
  switch (Event.type()) {
    case QEvent::MouseButtonRelease:
      FReleasedAt = static_cast<QMouseEvent&>(Event).position().toPoint();
      return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: return false;
    default: return TQtPeer::FilterEvent(Event);
  }
}

// ---- TQtButtonPeer --------------------------------------------------------------

TQtButtonPeer::TQtButtonPeer(TControl& Control, const TCreateParams& Params)
    : TQtAbstractButtonPeer(Control, Params, new TPeerWidget<QPushButton>(ParentWidget(Control))) {
  auto* B = static_cast<QPushButton*>(Button());
  B->setText(ToQString(Params.Caption));
  B->setAutoDefault(false);
  B->setDefault((Params.Style & BS_DEFPUSHBUTTON) != 0);
}

// ---- TQtBitBtnPeer --------------------------------------------------------------

TQtBitBtnPeer::TQtBitBtnPeer(TControl& Control, const TCreateParams& Params)
    : TQtAbstractButtonPeer(Control, Params, new TPeerWidget<QPushButton>(ParentWidget(Control))) {
  auto* B = static_cast<QPushButton*>(Button());
  B->setText(ToQString(Params.Caption));
  B->setAutoDefault(false);
  B->setDefault((Params.Style & BS_DEFPUSHBUTTON) != 0);
  Invalidate();
}

void TQtBitBtnPeer::SetEnabled(bool Enabled) {
  TQtAbstractButtonPeer::SetEnabled(Enabled);
  Invalidate();
}

void TQtBitBtnPeer::Invalidate() {
  QAbstractButton* B = Button();
  auto* Bit = dynamic_cast<TBitBtn*>(&Control());
  if (!B || !Bit) return;
  const TBitmap& Glyph = *Bit->Glyph();
  if (Glyph.Empty()) {
    B->setIcon(QIcon());
  } else {
    const int Images = std::min(Bit->NumGlyphs(), std::max(Glyph.Width(), 1));
    const int Width = Glyph.Width() / Images;
    const int Shown = !B->isEnabled() && Images > 1 ? 1 : 0;
    QImage Image = GlyphImage(Glyph).copy(Shown * Width, 0, Width, Glyph.Height());
    QIcon Icon;
    // Qt's own greying stands in for a disabled image the glyph does not have.
    Icon.addPixmap(QPixmap::fromImage(Image), Shown == 1 ? QIcon::Disabled : QIcon::Normal);
    B->setIcon(Icon);
    B->setIconSize(QSize(Width, Glyph.Height()));
  }
  B->setLayoutDirection(Bit->Layout() == blGlyphRight ? Qt::RightToLeft : Qt::LeftToRight);
  B->update();
}

// ---- TQtSpeedButtonPeer ---------------------------------------------------------

TQtSpeedButtonPeer::TQtSpeedButtonPeer(TControl& Control, const TCreateParams& Params)
    : TQtAbstractButtonPeer(Control, Params, new TPeerWidget<QToolButton>(ParentWidget(Control))) {
  ToolButton()->setText(ToQString(Params.Caption));
  Invalidate();
}

void TQtSpeedButtonPeer::SetText(const std::string& Text) {
  TQtAbstractButtonPeer::SetText(Text);
  Invalidate();
}

void TQtSpeedButtonPeer::Invalidate() {
  QToolButton* B = ToolButton();
  auto* Speed = dynamic_cast<TSpeedButton*>(&Control());
  if (!B || !Speed) return;
  const TBitmap& Glyph = *Speed->Glyph();
  if (Glyph.Empty()) {
    B->setIcon(QIcon());
  } else {
    B->setIcon(QIcon(QPixmap::fromImage(GlyphImage(Glyph))));
    B->setIconSize(QSize(Glyph.Width(), Glyph.Height()));
  }
  bool HasText = !B->text().isEmpty();
  B->setToolButtonStyle(Glyph.Empty() ? Qt::ToolButtonTextOnly
                        : HasText     ? Qt::ToolButtonTextBesideIcon
                                      : Qt::ToolButtonIconOnly);
  B->setAutoRaise(Speed->Flat());
  B->setDown(Speed->Down());
  B->update();
}

}  // namespace vcl
