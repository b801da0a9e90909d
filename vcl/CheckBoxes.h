// Check boxes and radio buttons: buttons that show a state of their own. The state is the
// control's; a click, Space or the program changes it, and every change fires OnClick.
#pragma once

#include "vcl/Controls.h"

namespace vcl {

// Button styles of these windows: the caption on the left, three states.
constexpr std::uint32_t BS_3STATE = 0x0005;
constexpr std::uint32_t BS_LEFTTEXT = 0x0020;

enum TCheckBoxState : std::uint8_t { cbUnchecked, cbChecked, cbGrayed };
VCL_ENUM(TCheckBoxState, cbUnchecked, cbChecked, cbGrayed)

// A box that is checked, unchecked or (with AllowGrayed) grayed.
class TCheckBox : public TWinControl {
  VCL_CLASS(TCheckBox, TWinControl)

 public:
  explicit TCheckBox(TComponent* AOwner);

  // Setting a new state fires OnClick (not while the form is read).
  TCheckBoxState State() const { return FState; }
  void SetState(TCheckBoxState Value);
  bool Checked() const { return FState == cbChecked; }
  void SetChecked(bool Value) { SetState(Value ? cbChecked : cbUnchecked); }
  bool AllowGrayed() const { return FAllowGrayed; }
  virtual void SetAllowGrayed(bool Value);
  // The caption left of the box (taLeftJustify) or right of it (taRightJustify, the default).
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);

  // A click (the mouse or Space) moves to the next state: unchecked, grayed when allowed,
  // checked, unchecked again.
  void Click() override;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void DefaultKeyPress(char Key) override;  // Space clicks
  // Its accelerator focuses it and clicks it.
  bool DialogChar(char Key) override;
  bool TakesChars() const override { return false; }

 private:
  TCheckBoxState FState = cbUnchecked;
  bool FAllowGrayed = false;
  TAlignment FAlignment = taRightJustify;
};

// One of a group of choices: the radio buttons with the same parent are one group, and
// checking one unchecks the others. A click checks it; only the program unchecks it.
class TRadioButton : public TWinControl {
  VCL_CLASS(TRadioButton, TWinControl)

 public:
  explicit TRadioButton(TComponent* AOwner);

  // Checking fires OnClick (not while the form is read) and unchecks the others of the group.
  bool Checked() const { return FChecked; }
  void SetChecked(bool Value);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);

  void Click() override;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void DefaultKeyPress(char Key) override;  // Space checks
  // Its accelerator focuses it and checks it.
  bool DialogChar(char Key) override;
  bool TakesChars() const override { return false; }
  // Up and Left, Down and Right: the focus moves to the radio button before or after this one
  // among those of its parent, round them, and checks it.
  void DefaultKeyDown(Word Key, TShiftState Shift) override;
  void Loaded() override;

 private:
  bool FChecked = false;
  TAlignment FAlignment = taRightJustify;
};

}  // namespace vcl
