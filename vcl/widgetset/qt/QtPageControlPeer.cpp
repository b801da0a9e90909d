#include "vcl/widgetset/qt/QtPageControlPeer.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>

#include "vcl/PageControls.h"
#include "vcl/widgetset/qt/QtConvert.h"

namespace vcl {

void TQtPageControlPeer::Paint(QPainter& P, const QWidget& W) {
  auto* Pages = dynamic_cast<TPageControl*>(&Control());
  if (!Pages) return;
  QStyle* Style = W.style();
  const TRect Display = Pages->DisplayRect();
  const int FrameTop = Display.Top - 2;  // the frame's edge runs under the tabs
  QStyleOptionTabWidgetFrame Frame;
  Frame.initFrom(&W);
  Frame.rect = QRect(0, FrameTop, W.width(), W.height() - FrameTop);
  Frame.shape = QTabBar::RoundedNorth;
  Style->drawPrimitive(QStyle::PE_FrameTabWidget, &Frame, &P, &W);

  const int Selected = Pages->TabIndex();
  for (int I = 0;; ++I) {
    TTabSheet* Page = Pages->PageOfTab(I);
    if (!Page) break;
    const bool Last = !Pages->PageOfTab(I + 1);
    const TRect R = Pages->TabRect(I);
    QStyleOptionTab Tab;
    Tab.initFrom(&W);
    Tab.rect = QRect(R.Left, R.Top, R.Width(), R.Height());
    Tab.text = ToQString(Page->Caption());
    Tab.shape = QTabBar::RoundedNorth;
    Tab.position = I == 0 && Last ? QStyleOptionTab::OnlyOneTab
                   : I == 0       ? QStyleOptionTab::Beginning
                   : Last         ? QStyleOptionTab::End
                                  : QStyleOptionTab::Middle;
    Tab.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    if (I == Selected) {
      Tab.state |= QStyle::State_Selected;
      if (Pages->Focused()) Tab.state |= QStyle::State_HasFocus;
    }
    if (!Page->Enabled()) Tab.state &= ~QStyle::State_Enabled;
    // The tab is as wide as its caption and the class library's padding; the style's own label
    // would keep margins of its own inside that and cut the caption, so the caption is drawn
    // here, centred, with its hotkey underlined where the style does so.
    Style->drawControl(QStyle::CE_TabBarTabShape, &Tab, &P, &W);
    QRect Label = Tab.rect;
    if (I != Selected)
      Label.translate(0, Style->pixelMetric(QStyle::PM_TabBarTabShiftVertical, &Tab, &W));
    const int Mnemonic = Style->styleHint(QStyle::SH_UnderlineShortcut, &Tab, &W)
                             ? Qt::TextShowMnemonic
                             : Qt::TextHideMnemonic;
    Style->drawItemText(&P, Label, Qt::AlignCenter | Mnemonic, Tab.palette,
                        Tab.state.testFlag(QStyle::State_Enabled), Tab.text, QPalette::WindowText);
    if (Tab.state.testFlag(QStyle::State_HasFocus)) {
      QStyleOptionFocusRect Focus;
      Focus.initFrom(&W);
      Focus.rect = Label.adjusted(3, 3, -3, -3);
      Style->drawPrimitive(QStyle::PE_FrameFocusRect, &Focus, &P, &W);
    }
  }
}

}  // namespace vcl
