#include "vcl/widgetset/qt/QtFormPeer.h"

#include <QApplication>
#include <QGuiApplication>

#include "vcl/Forms.h"
#include "vcl/Scope.h"
#include "vcl/widgetset/qt/QtConvert.h"

namespace vcl {

namespace {

// Brings a shown window to the front; the offscreen platform has no front.
void Raise(QWidget* W) {
  if (QGuiApplication::platformName() != QLatin1String("offscreen")) W->raise();
  W->activateWindow();
}

// Whether W is the window of one of the class library's forms.
bool IsFormWindow(QWidget* W) {
  auto* Link = dynamic_cast<TPeerLink*>(W);
  return Link && Link->Peer() && dynamic_cast<TCustomForm*>(&Link->Peer()->Control());
}

Qt::WindowFlags FormFlags(const TCreateParams& Params) {
  bool Tool = (Params.ExStyle & WS_EX_TOOLWINDOW) != 0;
  if ((Params.Style & WS_CAPTION) == 0) {
    // A pop-up (a drop-down's list, a calendar): above its owner, outside the task bar, and
    // still a window the class library opens and closes itself (Qt's popups close on their
    // own when clicked beside).
    return Qt::Tool | Qt::FramelessWindowHint;
  }
  Qt::WindowFlags Flags = Tool                                     ? Qt::Tool
                          : (Params.ExStyle & WS_EX_DLGMODALFRAME) ? Qt::Dialog
                                                                   : Qt::Window;
  Flags |= Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
  if (Params.Style & WS_MINIMIZEBOX) Flags |= Qt::WindowMinimizeButtonHint;
  if ((Params.Style & WS_MAXIMIZEBOX) && (Params.Style & WS_THICKFRAME))
    Flags |= Qt::WindowMaximizeButtonHint;
  return Flags | Qt::CustomizeWindowHint;
}

}  // namespace

TQtFormPeer::TQtFormPeer(TControl& Control, const TCreateParams& Params)
    : TQtPeer(Control, Params, new TPeerWidget<QWidget>(nullptr)),
      FFixedSize((Params.Style & WS_THICKFRAME) == 0) {
  QWidget* W = Widget();
  W->setWindowFlags(FormFlags(Params));
  SetText(Params.Caption);
  W->setAttribute(Qt::WA_DeleteOnClose, false);
  SetBounds(Params.X, Params.Y, Params.Width, Params.Height);
}

void TQtFormPeer::SetBounds(int Left, int Top, int Width, int Height) {
  QWidget* W = Widget();
  if (!W) return;
  TRestore Mirroring(FMirroring, true);
  const QRect R = WidgetGeometry(Left, Top, Width, Height, 1);
  if (FFixedSize) {
    W->setFixedSize(R.size());
    W->move(R.topLeft());
  } else {
    W->setGeometry(R);
  }
}

void TQtFormPeer::SetVisible(bool Visible) {
  QWidget* W = Widget();
  if (!W) return;
  W->setVisible(Visible);
  if (Visible) Raise(W);
}

void TQtFormPeer::SetText(const std::string& Text) {
  // An untitled form is titled after the application, not the executable.
  if (QWidget* W = Widget())
    W->setWindowTitle(ToQString(Text.empty() ? Application()->Title() : Text));
}

void TQtFormPeer::SetFocus(bool Focused) {
  QWidget* W = Widget();
  if (W && Focused && W->isVisible()) Raise(W);
}

bool TQtFormPeer::FilterEvent(QEvent& Event) {
  switch (Event.type()) {
    case QEvent::Close: {
      // The window manager's close button: the form decides (OnClose may keep it open).
      Event.ignore();
      auto* Form = dynamic_cast<TCustomForm*>(&Control());
      if (Form) HandleExceptions([Form] { Form->Close(); });
      return true;
    }
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate: {
      // Only a change to or from another program's window (or none) is told: activation
      // among our own forms comes from the class library itself (a click, Show), never from
      // Qt, whose activation events may arrive after the class library has moved on.
      auto* Form = dynamic_cast<TCustomForm*>(&Control());
      bool Activated = Event.type() == QEvent::WindowActivate;
      if (Form && (Activated || !IsFormWindow(QApplication::activeWindow())))
        Form->HandleActivationByPeer(Activated);
      return false;
    }
    case QEvent::Move:
    case QEvent::Resize: {
      QWidget* W = Widget();
      if (FMirroring || !W || !W->isVisible()) return false;
      auto* Form = dynamic_cast<TWinControl*>(&Control());
      QRect G = W->geometry();
      TRect Bounds = vcl::Bounds(G.x(), G.y(), G.width(), G.height());
      if (Form && Bounds != Form->BoundsRect()) Form->HandleBoundsChangedByPeer(Bounds);
      return false;
    }
    default: return TQtPeer::FilterEvent(Event);
  }
}

}  // namespace vcl
