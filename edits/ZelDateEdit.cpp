/*
 * Keeps a date solely as the text of a masked edit: reads parse the text by the current field
 * order, and writes format it again. The order and separator therefore have to match the text at
 * all times, which is why Relayout reads the date before it changes them. DoExit accepts a real or
 * empty date and keeps the focus for any other.
 */
#include "edits/ZelDateEdit.h"

#include "edits/ZelCustomEdit.h"
#include "vcl/Dialogs.h"

namespace zel {

VCL_REGISTER_ABSTRACT_CLASS(TZelCustomDateEdit, [](auto& C) {
  C.PublishInherited();
  // The base here is the platform's mask edit, not TZelCustomEdit, so Alignment and StrTag are
  // declared again.
  C.Declare("Alignment", &TZelCustomDateEdit::Alignment, &TZelCustomDateEdit::SetAlignment)
      .Default(vcl::taLeftJustify);
  C.Declare("DateOrder", &TZelCustomDateEdit::DateOrder, &TZelCustomDateEdit::SetDateOrder);
  C.Declare("DateSeparator", &TZelCustomDateEdit::DateSeparator,
            &TZelCustomDateEdit::SetDateSeparator);
  C.Declare("StrTag", &TZelCustomDateEdit::StrTag, &TZelCustomDateEdit::SetStrTag);
  C.Declare("Value", &TZelCustomDateEdit::Value, &TZelCustomDateEdit::SetValue);
  // Read-only: a form sets the date through Value alone.
  C.Declare("AsText", &TZelCustomDateEdit::AsText).Stored(false);
})

VCL_REGISTER_CLASS(TTZelDateEdit, [](auto& C) {
  C.PublishInherited();
  for (const char* Name :
       {"Alignment",   "DateOrder",      "DateSeparator",  "StrTag",      "Value",
        "AsText",      "Anchors",        "AutoSelect",     "AutoSize",    "BiDiMode",
        "BorderStyle", "Color",          "Constraints",    "Ctl3D",       "DragCursor",
        "DragKind",    "DragMode",       "Enabled",        "Font",        "ImeMode",
        "ImeName",     "MaxLength",      "ParentBiDiMode", "ParentColor", "ParentCtl3D",
        "ParentFont",  "ParentShowHint", "PasswordChar",   "PopupMenu",   "ReadOnly",
        "ShowHint",    "TabOrder",       "TabStop",        "Visible"})
    C.Publish(Name);
  for (const char* Name : EditEvents) C.Publish(Name);
})

namespace {

// Whether the fields name a day of the calendar, or are the empty date (0, 0, 0). Any year
// from 1 on counts as written: there is no century rule.
bool IsDateOrEmpty(vcl::Word Year, vcl::Word Month, vcl::Word Day) {
  if (Year == 0 && Month == 0 && Day == 0) return true;
  // The empty date has already passed, so a zero here means a date filled in partly, such as a
  // year and month without a day. Month 13 has to be refused here, as the switch would leave it 30
  // days.
  if (Year == 0 || Month == 0 || Month > 12 || Day == 0) return false;
  vcl::Word LastDay = 30;
  switch (Month) {
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12: LastDay = 31; break;
    // 29 February passes for 2024, where LastDay is 29, and fails for 2023, where it is 28.
    case 2: LastDay = IsLeapYear(Year) ? 29 : 28; break;
    default: break;
  }
  return Day <= LastDay;
}

}  // namespace

TZelCustomDateEdit::TZelCustomDateEdit(vcl::TComponent* AOwner) : vcl::TCustomMaskEdit(AOwner) {
  // The mask is set before the text, so that today's date is written into the layout it was
  // formatted for.
  DefineEditMask();
  vcl::Word Year, Month, Day;
  vcl::DecodeDate(vcl::Date(), Year, Month, Day);
  DefineDateText(Year, Month, Day);
}

void TZelCustomDateEdit::SetAlignment(vcl::TAlignment Value) {
  if (Value == FAlignment) return;
  FAlignment = Value;
  RecreateWnd();
}

void TZelCustomDateEdit::CreateParams(vcl::TCreateParams& Params) {
  inherited::CreateParams(Params);
  Params.Style |= AlignmentStyle(FAlignment, UseRightToLeftAlignment());
}

void TZelCustomDateEdit::SetDateOrder(TZelDateOrder Value) { Relayout(Value, FDateSeparator); }

void TZelCustomDateEdit::SetDateSeparator(TZelDateSeparator Value) { Relayout(FDateOrder, Value); }

// The date is read in the old layout before anything changes, so a text that does not read
// leaves the properties, the mask and the text as they were.
void TZelCustomDateEdit::Relayout(TZelDateOrder Order, TZelDateSeparator Separator) {
  vcl::Word Year, Month, Day;
  DefineYMD(Year, Month, Day);
  // Both fields are set before the two calls below, which read them. With hyphens, a change from
  // ZelYMD to ZelDMY turns 2024-03-05 into 05-03-2024.
  FDateOrder = Order;
  FDateSeparator = Separator;
  DefineEditMask();
  DefineDateText(Year, Month, Day);
}

vcl::TDateTime TZelCustomDateEdit::Value() const {
  vcl::Word Year, Month, Day;
  DefineYMD(Year, Month, Day);
  // Three zeros stand for the blank text and name no calendar day, so they do not go to
  // EncodeDate.
  if (Year == 0 && Month == 0 && Day == 0) return 0;
  return vcl::EncodeDate(Year, Month, Day);
}

void TZelCustomDateEdit::SetValue(vcl::TDateTime Value) {
  vcl::Word Year = 0, Month = 0, Day = 0;
  // Decoding 0 would give 30 December 1899, the day TDateTime counts from; skipping it leaves
  // three zeros, which are shown as blank text.
  if (Value != 0) vcl::DecodeDate(Value, Year, Month, Day);
  DefineDateText(Year, Month, Day);
}

void TZelCustomDateEdit::DefineEditMask() {
  // The zel:: prefix is needed: inside the class the bare name finds this member and hides the
  // free function.
  SetEditMask(zel::DefineEditMask(FDateOrder, FDateSeparator));
}

void TZelCustomDateEdit::DefineDateText(vcl::Word Year, vcl::Word Month, vcl::Word Day) {
  SetText(zel::DefineDateText(FDateOrder, FDateSeparator, Year, Month, Day));
}

void TZelCustomDateEdit::DefineYMD(vcl::Word& Year, vcl::Word& Month, vcl::Word& Day) const {
  zel::DefineYMD(FDateOrder, Text(), Year, Month, Day);
}

void TZelCustomDateEdit::DoExit() {
  inherited::DoExit();
  vcl::Word Year, Month, Day;
  DefineYMD(Year, Month, Day);
  if (IsDateOrEmpty(Year, Month, Day)) {
    // Writing the fields back fills the gaps: a day typed as one digit and a blank comes out with
    // a leading zero.
    DefineDateText(Year, Month, Day);
    return;
  }
  vcl::Beep();
  SetFocus();
}

}  // namespace zel
