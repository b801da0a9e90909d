#include "vcl/widgetset/qt/QtCheckPeers.h"

#include "vcl/CheckBoxes.h"
#include "vcl/widgetset/qt/QtConvert.h"

namespace vcl {

namespace {

// The caption on the left is Qt's right-to-left layout of the button alone.
void PlaceCaption(QAbstractButton* B, const TCreateParams& Params) {
  B->setText(ToQString(Params.Caption));
  B->setLayoutDirection((Params.Style & BS_LEFTTEXT) ? Qt::RightToLeft : Qt::LeftToRight);
}

}  // namespace

TQtCheckBoxPeer::TQtCheckBoxPeer(TControl& Control, const TCreateParams& Params)
    : TQtAbstractButtonPeer(Control, Params, new TPeerWidget<QCheckBox>(ParentWidget(Control))) {
  auto* B = static_cast<QCheckBox*>(Button());
  PlaceCaption(B, Params);
  B->setTristate((Params.Style & BS_3STATE) != 0);
  Invalidate();
}

void TQtCheckBoxPeer::Invalidate() {
  auto* B = static_cast<QCheckBox*>(Button());
  auto* Box = dynamic_cast<TCheckBox*>(&Control());
  if (!B || !Box) return;
  B->setCheckState(Box->State() == cbChecked  ? Qt::Checked
                   : Box->State() == cbGrayed ? Qt::PartiallyChecked
                                              : Qt::Unchecked);
}

TQtRadioButtonPeer::TQtRadioButtonPeer(TControl& Control, const TCreateParams& Params)
    : TQtAbstractButtonPeer(Control, Params, new TPeerWidget<QRadioButton>(ParentWidget(Control))) {
  // The control unchecks the others of its group; Qt's own grouping would do it twice.
  Button()->setAutoExclusive(false);
  PlaceCaption(Button(), Params);
  Invalidate();
}

void TQtRadioButtonPeer::Invalidate() {
  auto* Radio = dynamic_cast<TRadioButton*>(&Control());
  if (QAbstractButton* B = Button(); B && Radio) B->setChecked(Radio->Checked());
}

TQtGroupBoxPeer::TQtGroupBoxPeer(TControl& Control, const TCreateParams& Params)
    : TQtPeer(Control, Params, new TPeerWidget<QGroupBox>(ParentWidget(Control))) {
  SetText(Params.Caption);
}

void TQtGroupBoxPeer::SetText(const std::string& Text) {
  if (auto* Box = static_cast<QGroupBox*>(Widget())) Box->setTitle(ToQString(Text));
}

}  // namespace vcl
