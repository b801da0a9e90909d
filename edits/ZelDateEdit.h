// The masked date edit: the user types a date digit by digit into a ten-character mask in
// one of three field orders and with one of two separators; when the focus leaves, a date
// that does not exist is answered with a beep and the focus put back.
#pragma once

#include <cstdint>
#include <string>

#include "edits/DateMask.h"
#include "vcl/Controls.h"
#include "vcl/Mask.h"
#include "vcl/SysUtils.h"
#include "vcl/TypInfo.h"

namespace zel {

VCL_ENUM(TZelDateOrder, ZelYMD, ZelMDY, ZelDMY)
VCL_ENUM(TZelDateSeparator, ZelHyphen, ZelDot)

class TZelCustomDateEdit : public vcl::TCustomMaskEdit {
  VCL_CLASS(TZelCustomDateEdit, vcl::TCustomMaskEdit)

 public:
  // ZelYMD with hyphens, showing today's date.
  explicit TZelCustomDateEdit(vcl::TComponent* AOwner);

  vcl::TAlignment Alignment() const { return FAlignment; }
  // Re-creates the window on a change, since the alignment is a style of the window.
  void SetAlignment(vcl::TAlignment Value);
  // Changing the order or the separator writes the date of the text in the new layout
  // (even when the value stays the same, which writes a partly typed date out in full).
  TZelDateOrder DateOrder() const { return FDateOrder; }
  void SetDateOrder(TZelDateOrder Value);
  TZelDateSeparator DateSeparator() const { return FDateSeparator; }
  void SetDateSeparator(TZelDateSeparator Value);
  // Free for the application; the control never looks at it.
  const std::string& StrTag() const { return FStrTag; }
  void SetStrTag(const std::string& Value) { FStrTag = Value; }

  // The date of the text at midnight; 0 for the blank text, which SetValue(0) shows.
  // Reading a date that does not exist, and writing one outside the years 1 to 9999 (the
  // text has four year digits), raise vcl::EConvertError.
  vcl::TDateTime Value() const;
  void SetValue(vcl::TDateTime Value);
  // The text as it stands: ten characters, separators in place, blanks where no digit is.
  std::string AsText() const { return Text(); }

  // The date rules applied to this control's mask and text in its order and separator.
  void DefineEditMask();
  void DefineDateText(vcl::Word Year, vcl::Word Month, vcl::Word Day);
  void DefineYMD(vcl::Word& Year, vcl::Word& Month, vcl::Word& Day) const;

 protected:
  void CreateParams(vcl::TCreateParams& Params) override;
  // After the application's OnExit: a date that exists (or none) is written back in full;
  // any other beeps and takes the focus back, the text left as typed.
  void DoExit() override;

 private:
  // The text's date written out again in the new order and separator.
  void Relayout(TZelDateOrder Order, TZelDateSeparator Separator);

  std::string FStrTag;
  vcl::TAlignment FAlignment = vcl::taLeftJustify;
  TZelDateOrder FDateOrder = ZelYMD;
  TZelDateSeparator FDateSeparator = ZelHyphen;
};

class TTZelDateEdit : public TZelCustomDateEdit {
  VCL_CLASS(TTZelDateEdit, TZelCustomDateEdit)

 public:
  using TZelCustomDateEdit::TZelCustomDateEdit;
};

}  // namespace zel
