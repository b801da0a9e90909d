// The digit edit: an aligned edit that holds a number in its text, lets only the keys of a
// number through, shows the number in its display format while it does not have the focus
// and as plain fixed point while the user types.
#pragma once

#include "edits/DigitText.h"
#include "edits/ZelCustomEdit.h"
#include "vcl/TypInfo.h"

namespace zel {

VCL_ENUM(TZelDigitFormat, ZelCommon, ZelDigit, ZelRMB, ZelUSD)

// The properties the digit edits publish, in their streamed order (the events follow).
inline constexpr const char* DigitEditProperties[] = {
    "TabStop",     "Text",        "Anchors",    "Alignment",      "AutoSelect",   "AutoSize",
    "BiDiMode",    "BorderStyle", "Color",      "Constraints",    "Ctl3D",        "Decimals",
    "DragCursor",  "DragKind",    "DragMode",   "Enabled",        "Font",         "HideSelection",
    "ImeMode",     "ImeName",     "MaxLength",  "DigitFormat",    "OEMConvert",   "ParentBiDiMode",
    "ParentColor", "ParentCtl3D", "ParentFont", "ParentShowHint", "PasswordChar", "PopupMenu",
    "ReadOnly",    "ShowHint",    "StrTag",     "TabOrder",       "Value",        "Visible"};

class TZelCustomDigitEdit : public TZelCustomEdit {
  VCL_CLASS(TZelCustomDigitEdit, TZelCustomEdit)

 public:
  // Right-justified, two decimals, ZelDigit, showing 0.
  explicit TZelCustomDigitEdit(vcl::TComponent* AOwner);

  // The text is the only store of the number: reading parses it (vcl::EConvertError when it
  // is no number), writing shows the display text, also while the edit has the focus.
  vcl::Extended Value() const;
  void SetValue(vcl::Extended Value);
  // 0..16; writing it, or the format, shows the current number again in the display text.
  int Decimals() const { return FDecimals; }
  void SetDecimals(int Value);
  TZelDigitFormat DigitFormat() const { return FDigitFormat; }
  void SetDigitFormat(TZelDigitFormat Value);

 protected:
  // Entering shows the entry text (all selected with AutoSelect), leaving the display text;
  // each after the application's OnEnter or OnExit.
  void DoEnter() override;
  void DoExit() override;
  // After the application's OnKeyPress, drops the characters a number cannot take there.
  void KeyPress(char& Key) override;

 private:
  void ShowDisplayText(vcl::Extended Number);
  bool Accepts(char Key) const;

  int FDecimals = 2;
  TZelDigitFormat FDigitFormat = ZelDigit;
};

class TZelDigitEdit : public TZelCustomDigitEdit {
  VCL_CLASS(TZelDigitEdit, TZelCustomDigitEdit)

 public:
  using TZelCustomDigitEdit::TZelCustomDigitEdit;
};

}  // namespace zel
