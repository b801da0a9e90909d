// The windows of the controls that show a list of items: the combo box (a QComboBox) and the
// list box (a QListWidget). Qt
// draws the items, the edit and the dropped list; which item is chosen, the text and whether
// the list is down are the control's, and the keys and clicks go to it.
#pragma once

#include <QComboBox>
#include <QListWidget>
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

// Rows are the control's ItemHeight high and columns its width divided by Columns, so that
// a click lands on the item the control finds at that point; Qt's scrolling is reported back
// as the first item shown.
class TQtListBoxPeer : public TQtPeer {
 public:
  TQtListBoxPeer(TControl& Control, const TCreateParams& Params);

  QListWidget* List() const { return static_cast<QListWidget*>(Widget()); }

  // The items, the selection, the focused and the first item shown.
  void Invalidate() override;

 protected:
  QPalette::ColorRole BackgroundRole() const override { return QPalette::Base; }

 private:
  void Mirror();
  bool FilterViewportInput(QEvent& Event);
  void Scrolled();

  bool FMirroring = false;
};

}  // namespace vcl
