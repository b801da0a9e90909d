// What every Qt window of a control shares: the widget that mirrors the control, the way its
// events reach the peer first, and the care needed because a call into the control may drop
// the very window whose event is being handled (RecreateWnd, a form closing).
#pragma once

#include <QEvent>
#include <QKeyEvent>
#include <QPalette>
#include <QPointer>
#include <QWidget>
#include <optional>
#include <utility>

#include "vcl/widgetset/WidgetSet.h"

namespace vcl {

class TQtPeer;

// The widget's side of the bond with its peer; cleared when the peer goes, after which the
// widget ignores its events until Qt deletes it.
class TPeerLink {
 public:
  TQtPeer* Peer() const { return FPeer; }
  // The widget's own handling of an event, bypassing the peer.
  virtual bool BaseEvent(QEvent* Event) = 0;
  // What every widget does with an event, without the widget class's own handling of it.
  virtual bool WidgetEvent(QEvent* Event) = 0;

 protected:
  ~TPeerLink() = default;

 private:
  friend class TQtPeer;
  TQtPeer* FPeer = nullptr;
};

// Marks a call from Qt into the class library. A window dropped during one is hidden and
// deleted later, once Qt has finished delivering the event that led to it.
class TQtDispatch {
 public:
  TQtDispatch();
  ~TQtDispatch();
  TQtDispatch(const TQtDispatch&) = delete;
  TQtDispatch& operator=(const TQtDispatch&) = delete;
  static bool Active();
};

// A Qt widget class whose events go to its peer first.
template <class TBase>
class TPeerWidget : public TBase, public TPeerLink {
 public:
  using TBase::TBase;
  bool BaseEvent(QEvent* Event) override { return TBase::event(Event); }
  bool WidgetEvent(QEvent* Event) override { return QWidget::event(Event); }

 protected:
  bool event(QEvent* Event) override;
};

class TQtPeer : public TWindowPeer {
 public:
  // Widget is a TPeerWidget made for this peer, already inside the parent's widget.
  template <class TBase>
  TQtPeer(TControl& Control, const TCreateParams& Params, TPeerWidget<TBase>* Widget)
      : TQtPeer(Control, Params, Widget, Widget) {}
  ~TQtPeer() override;

  TControl& Control() const { return FControl; }
  // nullptr once Qt deleted it (with a parent that went first).
  QWidget* Widget() const { return FWidget.data(); }

  // Relative to the parent's client area, which starts inside its frame.
  void SetBounds(int Left, int Top, int Width, int Height) override;
  void SetVisible(bool Visible) override;
  void SetEnabled(bool Enabled) override;
  void SetText(const std::string&) override {}
  void SetSelection(int, int) override {}
  void SetFont(const TFont& Font) override;
  void SetColor(TColor Color) override;
  void SetReadOnly(bool) override {}
  void SetPasswordChar(char) override {}
  void SetFormattingRect(const TRect&) override {}
  void SetFocus(bool Focused) override;
  void Invalidate() override;
  // A widget inside the parent's is left to Qt, which deletes it with the parent's.
  void GoesWithParent() override;

  // An event for the widget, before the widget sees it; true when it was handled here. It
  // may drop this peer (check Alive afterwards). By default key strokes go to the control's
  // dispatch, a left click to HandleMouseClick, and what Qt would do by itself with the
  // focus does not happen.
  virtual bool FilterEvent(QEvent& Event);

  // The parent's widget, where a child's widget goes (nullptr for a form).
  static QWidget* ParentWidget(const TControl& Control);
  // The screen point of the click being delivered to a control, if one is.
  static std::optional<QPoint> ClickPosition();

 protected:
  TQtPeer(TControl& Control, const TCreateParams& Params, QWidget* Widget, TPeerLink* Link);

  // Whether this peer still exists; Link must be taken before the call into the control.
  static bool Alive(const TPeerLink* Link) { return Link->Peer() != nullptr; }
  TPeerLink* Link() const { return FLink; }

  // The key stroke to the control's dispatch (key down, character, key up). A text beyond
  // Latin-1 is then typed through TypeText.
  void DeliverKey(const QKeyEvent& Event);
  virtual void TypeText(const std::string&) {}
  // A left click at the widget point, in the control's client coordinates.
  void DeliverClick(const QPoint& WidgetPoint);
  // The second press of a double click (Qt's MouseButtonDblClick) at the widget point; the
  // release that follows it is no click of its own, which ReleaseEndsDoubleClick tells.
  void DeliverDoubleClick(const QPoint& WidgetPoint);
  // The same at a point in the control's client coordinates.
  void DeliverDoubleClickAt(const TPoint& ClientPoint);
  bool ReleaseEndsDoubleClick() { return std::exchange(FDoubleClicked, false); }
  // The palette role the control's colour paints; the font colour goes to the text roles.
  virtual QPalette::ColorRole BackgroundRole() const { return QPalette::Window; }
  // Whether the widget paints its background with the control's colour.
  virtual bool FillsBackground() const { return true; }

 private:
  // The control's colours on the widget's palette; system colours are taken from the
  // desktop's palette each time, and again when it changes.
  void ApplyColors();
  // Whether Palette paints the text colour Text and the background Background (each if any)
  // in the roles this widget paints them with.
  bool Shows(const QPalette& Palette, const std::optional<QColor>& Text,
             const std::optional<QColor>& Background) const;
  // Whether the widget can take Font from its parent's widget, as Qt passes it down.
  bool SharesParentFont(const TFont& Font) const;

  TControl& FControl;
  QPointer<QWidget> FWidget;
  TPeerLink* FLink;
  TColor FColor = clNone;
  TColor FFontColor = clNone;
  bool FApplyingColors = false;
  bool FDoubleClicked = false;  // the next release ends a double click
};

template <class TBase>
bool TPeerWidget<TBase>::event(QEvent* Event) {
  if (TQtPeer* P = Peer()) {
    TQtDispatch Scope;
    if (P->FilterEvent(*Event)) return true;
  } else if (Event->isInputEvent()) {
    return true;  // dropped and waiting to be deleted: no input reaches it any more
  }
  return TBase::event(Event);
}

}  // namespace vcl
