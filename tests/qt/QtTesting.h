// Forms on the Qt window system (offscreen) for tests that drive the peers with real Qt
// events: a shown form, controls placed one under the other, the peer's widget of a control,
// and one log of what a user would notice (beeps, message boxes, reported errors).
#pragma once

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "vcl/Forms.h"
#include "vcl/SysUtils.h"
#include "vcl/widgetset/qt/QtPeer.h"
#include "vcl/widgetset/qt/QtWidgetSet.h"

namespace qttest {

// The widget that shows Control (nullptr while it has no window).
inline QWidget* WidgetOf(const vcl::TControl& Control) {
  auto* Peer = dynamic_cast<vcl::TQtPeer*>(Control.Peer());
  return Peer ? Peer->Widget() : nullptr;
}

inline QLineEdit* LineEditOf(const vcl::TControl& Control) {
  return qobject_cast<QLineEdit*>(WidgetOf(Control));
}

class QtFormTest : public ::testing::Test {
 public:
  QtFormTest();
  ~QtFormTest() override;

  // A control on the form, below the ones added before it (and after them in tab order).
  template <class T>
  T* Add(const std::string& Name, int Width = 160) {
    auto* C = new T(Form.get());
    C->SetName(Name);
    C->SetParent(Form.get());
    C->SetBounds(8, FNextTop, Width, 24);
    FNextTop += 32;
    return C;
  }
  // Shows the form and lets Qt settle (the window is exposed and active).
  void Show();

  std::unique_ptr<vcl::TForm> Form;
  std::vector<std::string> Log;

 private:
  vcl::TFormatSettings FSaved;
  int FNextTop = 8;
};

}  // namespace qttest
