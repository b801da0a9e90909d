// Input that reaches a widget inside a peer's widget (a combo box's edit and list, a scroll
// area's viewport) rather than the peer's widget itself: it goes to the peer as well, so that
// the control alone decides what the keys and clicks do.
#pragma once

#include <QEvent>
#include <QWidget>
#include <functional>

#include "vcl/widgetset/qt/QtPeer.h"

namespace vcl {

// Hands Child's key and mouse events to Handler (true: handled, Child does not see it) while
// the peer of Link exists; once it is gone they are dropped. The filter is Child's own and
// goes with it.
void FilterChildInput(QWidget* Child, TPeerLink* Link, std::function<bool(QEvent&)> Handler);

// Whether Event is one of those: keys (with the shortcut check before them) and the mouse.
bool IsChildInput(const QEvent& Event);

}  // namespace vcl
