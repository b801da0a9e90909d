#include "vcl/widgetset/qt/QtChildInput.h"

#include <QObject>

namespace vcl {

namespace {

class TChildInputFilter : public QObject {
 public:
  TChildInputFilter(QWidget* Child, TPeerLink* Link, std::function<bool(QEvent&)> Handler)
      : QObject(Child), FLink(Link), FHandler(std::move(Handler)) {}

 protected:
  bool eventFilter(QObject*, QEvent* Event) override {
    if (!IsChildInput(*Event)) return false;
    if (!FLink->Peer()) return true;
    TQtDispatch Scope;
    return FHandler(*Event);
  }

 private:
  TPeerLink* FLink;
  std::function<bool(QEvent&)> FHandler;
};

}  // namespace

bool IsChildInput(const QEvent& Event) {
  switch (Event.type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: return true;
    default: return false;
  }
}

void FilterChildInput(QWidget* Child, TPeerLink* Link, std::function<bool(QEvent&)> Handler) {
  Child->installEventFilter(new TChildInputFilter(Child, Link, std::move(Handler)));
}

}  // namespace vcl
