#include "vcl/widgetset/qt/QtPeer.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>

#include "vcl/Scope.h"
#include "vcl/widgetset/qt/QtConvert.h"
#include "vcl/widgetset/qt/QtKeys.h"

namespace vcl {

namespace {
int DispatchDepth = 0;
std::optional<QPoint> ClickAt;  // the screen point of the click being delivered
}  // namespace

TQtDispatch::TQtDispatch() { ++DispatchDepth; }
TQtDispatch::~TQtDispatch() { --DispatchDepth; }
bool TQtDispatch::Active() { return DispatchDepth > 0; }

TQtPeer::TQtPeer(TControl& Control, const TCreateParams& Params, QWidget* Widget, TPeerLink* Link)
    : FControl(Control), FWidget(Widget), FLink(Link) {
  FLink->FPeer = this;
  // The focus moves only when the control's form says so: never by a click or Tab in Qt.
  Widget->setFocusPolicy(Qt::NoFocus);
  Widget->setEnabled((Params.Style & WS_DISABLED) == 0);
  if (Params.Style & WS_CHILD) {
    SetBounds(Params.X, Params.Y, Params.Width, Params.Height);
    // A control without a window of its own is drawn on its parent, under every window in it.
    if (!dynamic_cast<TWinControl*>(&Control)) Widget->lower();
    Widget->setVisible((Params.Style & WS_VISIBLE) != 0);
  }
}

TQtPeer::~TQtPeer() {
  QWidget* Widget = FWidget.data();
  if (!Widget) return;  // Qt deleted it, or deletes it with its parent's
  FLink->FPeer = nullptr;
  if (TQtDispatch::Active()) {
    // Qt may still be inside this widget's event, or a child's.
    Widget->hide();
    Widget->deleteLater();
  } else {
    delete Widget;
  }
}

void TQtPeer::GoesWithParent() {
  QWidget* Widget = FWidget.data();
  if (!Widget || Widget->parentWidget() != ParentWidget(FControl)) return;
  FLink->FPeer = nullptr;
  FWidget = nullptr;
}

QWidget* TQtPeer::ParentWidget(const TControl& Control) {
  TWinControl* Parent = Control.Parent();
  if (!Parent) return nullptr;
  auto* P = dynamic_cast<TQtPeer*>(Parent->Peer());
  return P ? P->Widget() : nullptr;
}

void TQtPeer::SetBounds(int Left, int Top, int Width, int Height) {
  if (!FWidget) return;
  TRect Insets;
  if (TWinControl* Parent = FControl.Parent()) Insets = Parent->ClientInsets();
  const QRect R = WidgetGeometry(std::int64_t{Left} + Insets.Left, std::int64_t{Top} + Insets.Top,
                                 Width, Height, 0);
  FWidget->setGeometry(R);
}

void TQtPeer::SetVisible(bool Visible) {
  if (FWidget) FWidget->setVisible(Visible);
}

void TQtPeer::SetEnabled(bool Enabled) {
  if (FWidget) FWidget->setEnabled(Enabled);
}

void TQtPeer::SetFont(const TFont& Font) {
  if (!FWidget) return;
  if (!SharesParentFont(Font))
    FWidget->setFont(ToQFont(Font));
  else if (FWidget->testAttribute(Qt::WA_SetFont))
    FWidget->setFont(QFont());  // back to the parent's
  FFontColor = Font.Color();
  ApplyColors();
}

bool TQtPeer::SharesParentFont(const TFont& Font) const {
  const TWinControl* Parent = FControl.Parent();
  // A control that follows its parent's font is told again whenever that font changes.
  if (!Parent || !FControl.ParentFont() || !(Parent->ShownFont() == Font)) return false;
  const auto* P = dynamic_cast<const TQtPeer*>(Parent->Peer());
  return P && P->Widget() && !FWidget->isWindow() && FWidget->parentWidget() == P->Widget();
}

void TQtPeer::SetColor(TColor Color) {
  FColor = Color;
  ApplyColors();
}

bool TQtPeer::Shows(const QPalette& Palette, const std::optional<QColor>& Text,
                    const std::optional<QColor>& Background) const {
  auto Paints = [&](QPalette::ColorGroup Group, QPalette::ColorRole Role, const QColor& Color) {
    const QBrush& Brush = Palette.brush(Group, Role);
    return Brush.style() == Qt::SolidPattern && Brush.color() == Color;
  };
  if (Text)
    for (auto Group : {QPalette::Active, QPalette::Inactive})
      for (auto Role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        if (!Paints(Group, Role, *Text)) return false;
  // The disabled colours count only while the widget is disabled: it is told when that
  // changes, and decides again.
  if (Background)
    for (auto Group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
      if ((Group != QPalette::Disabled || !FWidget->isEnabled()) &&
          !Paints(Group, BackgroundRole(), *Background))
        return false;
  return true;
}

void TQtPeer::ApplyColors() {
  if (!FWidget) return;
  TRestore Applying(FApplyingColors, true);  // setPalette tells the widget of the change
  const auto Text = ToQColor(FFontColor);
  const auto Background = ToQColor(FColor);
  // Most controls show the colours their parent's palette, or the desktop's, already has: a
  // palette of their own would cost each widget its memory and every change its propagation.
  // When the parent's palette changes the widget hears of it and decides again.
  QWidget* Parent = FWidget->isWindow() ? nullptr : FWidget->parentWidget();
  if (Parent ? Shows(Parent->palette(), Text, Background)
             : Shows(QApplication::palette(FWidget), Text, Background)) {
    if (FWidget->testAttribute(Qt::WA_SetPalette)) FWidget->setPalette(QPalette());
  } else {
    QPalette Palette = FWidget->palette();
    if (Text)  // the disabled look keeps the style's greyed text
      for (auto Group : {QPalette::Active, QPalette::Inactive})
        for (auto Role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
          Palette.setColor(Group, Role, *Text);
    if (Background) Palette.setColor(BackgroundRole(), *Background);
    FWidget->setPalette(Palette);
  }
  if (!Background) return;
  // Setting the role tells the widget and its children of a new palette, even the same one.
  if (FWidget->backgroundRole() != BackgroundRole()) FWidget->setBackgroundRole(BackgroundRole());
  FWidget->setAutoFillBackground(FillsBackground());
}

void TQtPeer::SetFocus(bool Focused) {
  if (!FWidget) return;
  if (Focused)
    FWidget->setFocus(Qt::OtherFocusReason);
  else if (FWidget->hasFocus())
    FWidget->clearFocus();
}

void TQtPeer::Invalidate() {
  if (FWidget) FWidget->update();
}

bool TQtPeer::FilterEvent(QEvent& Event) {
  switch (Event.type()) {
    case QEvent::KeyPress:
      // Accepted, or Qt would offer it to the parent widgets too.
      Event.accept();
      DeliverKey(static_cast<QKeyEvent&>(Event));
      return true;
    case QEvent::KeyRelease:  // the stroke's key up went with its key down
      Event.accept();
      return true;
    case QEvent::ShortcutOverride:  // every key is the control's, none a shortcut's
      Event.accept();
      return true;
    case QEvent::MouseButtonPress:
      return static_cast<QMouseEvent&>(Event).button() == Qt::LeftButton;
    case QEvent::MouseButtonDblClick: {
      auto& Mouse = static_cast<QMouseEvent&>(Event);
      if (Mouse.button() != Qt::LeftButton) return false;
      DeliverDoubleClick(Mouse.position().toPoint());
      return true;
    }
    case QEvent::MouseButtonRelease: {
      auto& Mouse = static_cast<QMouseEvent&>(Event);
      if (Mouse.button() != Qt::LeftButton) return false;
      if (ReleaseEndsDoubleClick()) return true;
      QPoint At = Mouse.position().toPoint();
      if (FWidget && FWidget->rect().contains(At)) DeliverClick(At);
      return true;
    }
    case QEvent::ContextMenu: {
      // The control's pop-up menu, when it has one; else the window's own (an edit's).
      const QPoint At = static_cast<QContextMenuEvent&>(Event).pos();
      TRect Insets;
      if (auto* Win = dynamic_cast<TWinControl*>(&FControl)) Insets = Win->ClientInsets();
      return FControl.HandleContextMenu(At.x() - Insets.Left, At.y() - Insets.Top);
    }
    case QEvent::ApplicationPaletteChange:  // the desktop's colours changed (a window)
    case QEvent::PaletteChange:             // and so its parent's (a child)
    case QEvent::EnabledChange:             // it paints with the disabled colours, or not
      if (!FApplyingColors) ApplyColors();
      return false;
    default: return false;
  }
}

void TQtPeer::DeliverKey(const QKeyEvent& Event) {
  auto* Control = dynamic_cast<TWinControl*>(&FControl);
  if (!Control) return;
  TQtKeyStroke Stroke = TranslateKeyEvent(Event);
  if (Stroke.Key == 0 && Stroke.Char == 0 && Stroke.Text.empty()) return;
  TPeerLink* L = FLink;
  Control->HandleKeyStroke(Stroke.Key, Stroke.Shift, Stroke.Char);
  if (!Stroke.Text.empty() && Alive(L)) TypeText(Stroke.Text);
}

void TQtPeer::DeliverClick(const QPoint& WidgetPoint) {
  TRect Insets;
  if (auto* Win = dynamic_cast<TWinControl*>(&FControl)) Insets = Win->ClientInsets();
  // While the control handles the click, the cursor is where the click was, as the message
  // that brings a click carries its position.
  FDoubleClicked = false;
  const std::optional<QPoint> Outer = ClickAt;
  ClickAt = FWidget ? FWidget->mapToGlobal(WidgetPoint) : Outer;
  FControl.HandleMouseClick(WidgetPoint.x() - Insets.Left, WidgetPoint.y() - Insets.Top);
  ClickAt = Outer;
}

void TQtPeer::DeliverDoubleClick(const QPoint& WidgetPoint) {
  TRect Insets;
  if (auto* Win = dynamic_cast<TWinControl*>(&FControl)) Insets = Win->ClientInsets();
  const std::optional<QPoint> Outer = ClickAt;
  ClickAt = FWidget ? FWidget->mapToGlobal(WidgetPoint) : Outer;
  DeliverDoubleClickAt(Point(WidgetPoint.x() - Insets.Left, WidgetPoint.y() - Insets.Top));
  ClickAt = Outer;
}

void TQtPeer::DeliverDoubleClickAt(const TPoint& ClientPoint) {
  FDoubleClicked = true;
  FControl.HandleMouseDoubleClick(ClientPoint.X, ClientPoint.Y);
}

std::optional<QPoint> TQtPeer::ClickPosition() { return ClickAt; }

}  // namespace vcl
