// The windows of the controls that show a list of items: the combo box (a QComboBox). Qt
// draws the items, the edit and the dropped list; which item is chosen, the text and whether
// the list is down are the control's, and the keys and clicks go to it.
#pragma once

#include <QComboBox>
#include <functional>
#include <string>

#include "vcl/widgetset/qt/QtPeer.h"

namespace vcl {

// A combo box that tells when its list was closed, by Qt or by the program.
class TQtComboWidget : public QComboBox {
 public:
  using QComboBox::QComboBox;
  void hidePopup() override;
  std::function<void()> OnHidden;
};

class TQtComboBoxPeer : public TQtPeer {
 public:
  TQtComboBoxPeer(TControl& Control, const TCreateParams& Params);

  QComboBox* Combo() const { return static_cast<QComboBox*>(Widget()); }

  // The edit's text and selection (csDropDown).
  void SetText(const std::string& Text) override;
  void SetSelection(int Start, int Length) override;
  // The items, the chosen and the marked one, and whether the list is down.
  void Invalidate() override;

 protected:
  QPalette::ColorRole BackgroundRole() const override { return QPalette::Base; }

 private:
  void Mirror();
  bool FilterEditInput(QEvent& Event);
  bool FilterListInput(QEvent& Event);
  void ListHidden();

  std::string FText;
  int FSelStart = 0;
  int FSelLength = 0;
  bool FMirroring = false;  // the combo box's changes are our own doing
};

}  // namespace vcl
