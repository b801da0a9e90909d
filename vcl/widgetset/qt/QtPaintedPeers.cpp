#include "vcl/widgetset/qt/QtPaintedPeers.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include "vcl/ExtCtrls.h"
#include "vcl/StatusBars.h"
#include "vcl/StdLabels.h"
#include "vcl/widgetset/qt/QtConvert.h"

namespace vcl {

namespace {

int HorizontalFlag(TAlignment Alignment) {
  switch (Alignment) {
    case taRightJustify: return Qt::AlignRight | Qt::AlignAbsolute;
    case taCenter: return Qt::AlignHCenter;
    default: return Qt::AlignLeft | Qt::AlignAbsolute;
  }
}

QColor SystemQColor(TColor Color) { return ToQColor(Color).value_or(QColor()); }

// Width lines of light above and left and of shadow below and right (or the other way round
// for a lowered edge), as the classic controls draw their bevels; R shrinks inside them.
void DrawEdge(QPainter& P, QRect& R, bool Raised, int Width) {
  QColor Light = SystemQColor(clBtnHighlight), Dark = SystemQColor(clBtnShadow);
  for (int I = 0; I < Width && R.width() > 1 && R.height() > 1; ++I) {
    P.setPen(Raised ? Light : Dark);
    P.drawLine(R.topLeft(), R.topRight());
    P.drawLine(R.topLeft(), R.bottomLeft());
    P.setPen(Raised ? Dark : Light);
    P.drawLine(R.bottomLeft(), R.bottomRight());
    P.drawLine(R.topRight(), R.bottomRight());
    R.adjust(1, 1, -1, -1);
  }
}

void DrawBevel(QPainter& P, QRect& R, TPanelBevel Bevel, int Width) {
  if (Bevel == bvNone) return;
  if (Bevel == bvSpace)
    R.adjust(Width, Width, -Width, -Width);
  else
    DrawEdge(P, R, Bevel == bvRaised, Width);
}

}  // namespace

// ---- TQtPaintedPeer -------------------------------------------------------------

TQtPaintedPeer::TQtPaintedPeer(TControl& Control, const TCreateParams& Params)
    : TQtPeer(Control, Params, new TPeerWidget<QWidget>(ParentWidget(Control))),
      FCaption(Params.Caption) {}

void TQtPaintedPeer::SetText(const std::string& Text) {
  FCaption = Text;
  Invalidate();
}

bool TQtPaintedPeer::FilterEvent(QEvent& Event) {
  if (Event.type() != QEvent::Paint) return TQtPeer::FilterEvent(Event);
  if (QWidget* W = Widget()) {
    QPainter P(W);
    Paint(P, *W);
  }
  return true;
}

QColor TQtPaintedPeer::TextColor(const QWidget& W) {
  return W.isEnabled() ? W.palette().color(QPalette::WindowText) : SystemQColor(clGrayText);
}

// ---- TQtLabelPeer ---------------------------------------------------------------

TQtLabelPeer::TQtLabelPeer(TControl& Control, const TCreateParams& Params)
    : TQtPaintedPeer(Control, Params), FStyle(Params.Style) {}

void TQtLabelPeer::Paint(QPainter& P, const QWidget& W) {
  auto* Label = dynamic_cast<TCustomLabel*>(&Control());
  if (!Label) return;
  if (!Label->Transparent()) P.fillRect(W.rect(), W.palette().color(QPalette::Window));
  int Flags = (FStyle & SS_RIGHT)    ? Qt::AlignRight | Qt::AlignAbsolute
              : (FStyle & SS_CENTER) ? Qt::AlignHCenter
                                     : Qt::AlignLeft | Qt::AlignAbsolute;
  static const int Layouts[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
  Flags |= Layouts[Label->Layout()];
  if (Label->WordWrap()) Flags |= Qt::TextWordWrap;
  if (Label->ShowAccelChar()) Flags |= Qt::TextShowMnemonic;
  P.setPen(TextColor(W));
  P.drawText(W.rect(), Flags, ToQString(Caption()));
}

// ---- TQtPanelPeer ---------------------------------------------------------------

void TQtPanelPeer::Paint(QPainter& P, const QWidget& W) {
  auto* Panel = dynamic_cast<TCustomPanel*>(&Control());
  if (!Panel) return;
  QRect R = W.rect();
  if (Panel->BorderStyle() == bsSingle) {
    if (Panel->Ctl3D()) {
      DrawEdge(P, R, false, 1);
      P.setPen(SystemQColor(cl3DDkShadow));
      P.drawRect(R.adjusted(0, 0, -1, -1));
      R.adjust(1, 1, -1, -1);
    } else {
      P.setPen(SystemQColor(clWindowFrame));
      P.drawRect(R.adjusted(0, 0, -1, -1));
      R.adjust(1, 1, -1, -1);
    }
  }
  DrawBevel(P, R, Panel->BevelOuter(), Panel->BevelWidth());
  R.adjust(Panel->BorderWidth(), Panel->BorderWidth(), -Panel->BorderWidth(),
           -Panel->BorderWidth());
  DrawBevel(P, R, Panel->BevelInner(), Panel->BevelWidth());
  if (Caption().empty()) return;
  P.setPen(TextColor(W));
  P.drawText(R,
             HorizontalFlag(Panel->Alignment()) | Qt::AlignVCenter | Qt::TextShowMnemonic |
                 Qt::TextSingleLine,
             ToQString(Caption()));
}

// ---- TQtStatusBarPeer -----------------------------------------------------------

void TQtStatusBarPeer::Paint(QPainter& P, const QWidget& W) {
  auto* Bar = dynamic_cast<TStatusBar*>(&Control());
  if (!Bar) return;
  P.setPen(TextColor(W));
  constexpr int Gap = 2;  // between the panels, and around the text inside each
  auto DrawText = [&](QRect R, TAlignment Alignment, const std::string& Text) {
    P.setPen(TextColor(W));
    P.drawText(R.adjusted(Gap, 0, -Gap, 0),
               HorizontalFlag(Alignment) | Qt::AlignVCenter | Qt::TextSingleLine, ToQString(Text));
  };
  if (Bar->SimplePanel()) {
    DrawText(W.rect().adjusted(0, Gap, 0, 0), taLeftJustify, Bar->SimpleText());
  } else {
    for (int I = 0; I < Bar->Panels()->Count(); ++I) {
      const TStatusPanel& Panel = *Bar->Panels()->Items(I);
      const TRect Area = Bar->PanelRect(I);
      QRect R(Area.Left, Area.Top + Gap, Area.Width() - Gap, Area.Height() - Gap);
      if (R.width() <= 0) continue;
      if (Panel.Bevel() != pbNone) DrawEdge(P, R, Panel.Bevel() == pbRaised, 1);
      if (Panel.Style() == psText) DrawText(R, Panel.Alignment(), Panel.Text());
    }
  }
  if (!Bar->SizeGrip()) return;
  QStyleOptionSizeGrip Grip;
  Grip.initFrom(&W);
  const int Size = std::min(W.height(), 16);
  Grip.rect = QRect(W.width() - Size, W.height() - Size, Size, Size);
  Grip.corner =
      W.layoutDirection() == Qt::RightToLeft ? Qt::BottomLeftCorner : Qt::BottomRightCorner;
  W.style()->drawControl(QStyle::CE_SizeGrip, &Grip, &P, &W);
}

}  // namespace vcl
