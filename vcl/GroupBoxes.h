// The group boxes: a frame with a caption around controls that belong together (radio buttons
// in one are one group), and the radio group, which makes one radio button for each of its
// items and lays them out in columns.
#pragma once

#include <memory>
#include <vector>

#include "vcl/CheckBoxes.h"
#include "vcl/Controls.h"

namespace vcl {

class TRadioGroupButton;

class TCustomGroupBox : public TWinControl {
  VCL_CLASS(TCustomGroupBox, TWinControl)

 public:
  explicit TCustomGroupBox(TComponent* AOwner);

 protected:
  void CreateParams(TCreateParams& Params) override;
  bool TakesFocusOnClick() const override { return false; }
  // Its accelerator focuses the first control inside in tab order; else the controls inside
  // have their own.
  bool DialogChar(char Key) override;
};

class TGroupBox : public TCustomGroupBox {
  VCL_CLASS(TGroupBox, TCustomGroupBox)

 public:
  using TCustomGroupBox::TCustomGroupBox;
};

// The buttons are the group's own (not the form's, and not stored); the items and ItemIndex
// say what they are. Its properties are declared here and published by TRadioGroup.
class TCustomRadioGroup : public TCustomGroupBox {
  VCL_CLASS(TCustomRadioGroup, TCustomGroupBox)

 public:
  explicit TCustomRadioGroup(TComponent* AOwner);
  ~TCustomRadioGroup() override;

  TStrings* Items() const { return FItems.get(); }
  void SetItems(TStrings* Value);  // copies Value
  // The checked item, -1 for none; out of range is none. A change fires OnClick (not while a
  // form is read), whether the user or the program made it.
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int Value);
  // Columns the buttons are laid out in, 1 to 16.
  int Columns() const { return FColumns; }
  void SetColumns(int Value);
  // The button of item Index (the group's own child).
  TRadioButton* Buttons(int Index) const;

 protected:
  void Loaded() override;
  void BoundsChanged(bool SizeChanged) override;
  void CMFontChanged() override;

 private:
  friend class TRadioGroupButton;

  void ItemsChanged(TObject* Sender);
  void ButtonClicked(int Index);
  // Places the buttons in columns: as many to a column as it takes, from the top down, the
  // rows sharing the height under the caption and the columns the width.
  void ArrangeButtons();
  void UpdateTabStops();

  std::unique_ptr<TStringList> FItems;
  std::vector<TRadioGroupButton*> FButtons;
  int FItemIndex = -1;
  int FLoadedIndex = -1;
  int FColumns = 1;
  bool FUpdating = false;  // the buttons are being set from the items
};

class TRadioGroup : public TCustomRadioGroup {
  VCL_CLASS(TRadioGroup, TCustomRadioGroup)

 public:
  using TCustomRadioGroup::TCustomRadioGroup;
};

}  // namespace vcl
