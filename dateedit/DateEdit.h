// Unit DateEdit: the drop-down date edit and its data-aware variant. The edit holds a date in
// the fixed form "YYYY-MM-DD" (or the empty date "    -  -  "), mirrors it in DateStr, checks
// it when the focus leaves, and drops down a month calendar (uCalendar) from the button
// inside its right end. The data-aware edit shows one date field of a dataset and writes the
// date back when the focus leaves.
#pragma once

#include <memory>
#include <string>

#include "dateedit/DateCheck.h"
#include "dateedit/uCalendar.h"
#include "vcl/Buttons.h"
#include "vcl/Graphics.h"
#include "vcl/Mask.h"
#include "vcl/data/DataLink.h"

namespace zel {

// The edit mask: eight optional digits, the hyphens kept in the text, blanks for no digit.
inline constexpr const char* DateEditMask = "9999-99-99;1; ";
// The form of today's date, of a picked date and of a field's date.
inline constexpr const char* DateTextFormat = "yyyy-mm-dd";

class TZelDateEdit : public vcl::TCustomMaskEdit {
  VCL_CLASS(TZelDateEdit, vcl::TCustomMaskEdit)

 public:
  // Shows today's date; the button, its glyph and the hidden pop-up are made here.
  explicit TZelDateEdit(vcl::TComponent* AOwner);
  ~TZelDateEdit() override;

  // The text, or the empty string for the empty date. Setting it trims blanks and control
  // characters and lays the rest into the mask without testing the date.
  const std::string& DateStr() const { return FDateStr; }
  void SetDateStr(const std::string& Value);
  // Whether Delete over the whole text may empty the date; the text is not touched.
  bool IsAllowNull() const { return FIsAllowNull; }
  void SetIsAllowNull(bool Value) { FIsAllowNull = Value; }

  // A text chosen by the program is kept when the window is made.
  void SetText(const std::string& Value) override;

  vcl::TSpeedButton* Button() const { return FButton; }
  TfrmCalendar* CalendarForm() const { return FCalendarForm.get(); }

  // The button's click: drops the calendar down below the edit (above it where the screen
  // ends), opened on the edit's date. A partly typed date raises vcl::EConvertError.
  void BtnShowOnClick(vcl::TObject* Sender);
  // The calendar's click: a click on the day grid (the cursor strictly inside the form, below
  // the calendar's title band and above its line with today's date) writes the day into the
  // edit and hides the pop-up; any other click does nothing.
  void BtnHideOnClick(vcl::TObject* Sender);

 protected:
  // ES_MULTILINE: the window honours the formatting rectangle.
  void CreateParams(vcl::TCreateParams& Params) override;
  // The formatting rectangle; the first window of an edit read from a form shows today.
  void CreateWnd() override;
  // Keeps the text off the button: from the left edge to the button's left.
  void SetEditRect();
  // Places the button inside the right end.
  void WMSize() override;
  // The date check: out of range beeps and keeps the focus without OnExit; past the month's
  // end beeps, keeps the focus and then fires OnExit; a partly typed date raises.
  void DoExit() override;
  // Backspace and Up move left, Down right; Delete only over the whole text with IsAllowNull.
  void KeyDown(vcl::Word& Key, vcl::TShiftState Shift) override;
  // Nothing is typed over a selection of more than one character; a digit into the empty
  // date gives today; only digits, Backspace and Escape go on, never Enter.
  void KeyPress(char& Key) override;
  // DateStr follows the text before OnChange fires.
  void Change() override;
  void Loaded() override;

 private:
  vcl::TSpeedButton* FButton = nullptr;  // owned by the edit as a component
  std::unique_ptr<vcl::TBitmap> FBitmap;
  std::unique_ptr<TfrmCalendar> FCalendarForm;
  std::string FDateStr;
  bool FIsAllowNull = true;
  // Read from a form and not set since: the first window shows today instead.
  bool FTodayAtFirstWindow = false;
};

class TZelDBDateEdit : public TZelDateEdit {
  VCL_CLASS(TZelDBDateEdit, TZelDateEdit)

 public:
  // Empty, with a link to no source and no field.
  explicit TZelDBDateEdit(vcl::TComponent* AOwner);
  ~TZelDBDateEdit() override;

  vcl::TDataSource* DataSource() const { return FDataLink->DataSource(); }
  void SetDataSource(vcl::TDataSource* Value);
  const std::string& DataField() const { return FDataLink->FieldName(); }
  void SetDataField(const std::string& Value) { FDataLink->SetFieldName(Value); }
  vcl::TFieldDataLink* DataLink() const { return FDataLink.get(); }

 protected:
  void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override;
  // The window shows the field again, so a date nobody typed is never written back.
  void CreateWnd() override;
  // Writes a changed date into the field (a failure is reported and keeps the focus), then
  // runs the date check of the exit.
  void CMExit() override;
  // Escape reads the field again; every other key asks for edit mode first.
  void KeyPress(char& Key) override;
  // Delete and Shift+Insert ask for edit mode even when the filter then drops them.
  void KeyDown(vcl::Word& Key, vcl::TShiftState Shift) override;
  // Every change of the text marks the link modified.
  void Change() override;

 private:
  void DataChange(vcl::TObject* Sender);
  void UpdateData(vcl::TObject* Sender);

  std::unique_ptr<vcl::TFieldDataLink> FDataLink;
};

}  // namespace zel

namespace zel::DateEdit {

// Puts TZelDateEdit and TZelDBDateEdit, in that order, on the palette page "Zelkora" in one
// call.
void Register();

}  // namespace zel::DateEdit
