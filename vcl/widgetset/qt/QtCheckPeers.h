// The windows of the check box (a QCheckBox), the radio button (a QRadioButton) and the
// group box (a QGroupBox). Qt draws them; the state shown is always the control's.
#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>

#include "vcl/widgetset/qt/QtButtonPeers.h"

namespace vcl {

class TQtCheckBoxPeer : public TQtAbstractButtonPeer {
 public:
  TQtCheckBoxPeer(TControl& Control, const TCreateParams& Params);
  // Takes the state from the check box again.
  void Invalidate() override;
};

class TQtRadioButtonPeer : public TQtAbstractButtonPeer {
 public:
  TQtRadioButtonPeer(TControl& Control, const TCreateParams& Params);
  void Invalidate() override;
};

class TQtGroupBoxPeer : public TQtPeer {
 public:
  TQtGroupBoxPeer(TControl& Control, const TCreateParams& Params);
  void SetText(const std::string& Text) override;
};

}  // namespace vcl
