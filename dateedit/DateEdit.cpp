#include "dateedit/DateEdit.h"

#include <algorithm>
#include <utility>

#include "edits/ZelCustomEdit.h"
#include "package/Module.h"
#include "package/ZelPack.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"

namespace zel {

namespace {

std::string Today() { return vcl::FormatDateTime(DateTextFormat, vcl::Date()); }

bool IsDigit(char Key) { return Key >= '0' && Key <= '9'; }

}  // namespace

// ---- TZelDateEdit ---------------------------------------------------------------

VCL_REGISTER_CLASS(TZelDateEdit, [](auto& C) {
  C.PublishInherited();
  for (const char* Name :
       {"TabStop",     "Anchors",    "AutoSelect",     "AutoSize",       "BiDiMode",
        "BorderStyle", "CharCase",   "Color",          "Constraints",    "Ctl3D",
        "DragCursor",  "DragKind",   "DragMode",       "Enabled",        "Font",
        "ImeMode",     "ImeName",    "MaxLength",      "ParentBiDiMode", "ParentColor",
        "ParentCtl3D", "ParentFont", "ParentShowHint", "PasswordChar",   "PopupMenu",
        "ReadOnly",    "ShowHint",   "TabOrder",       "Text",           "Visible"})
    C.Publish(Name);
  for (const char* Name : EditEvents) C.Publish(Name);
  C.Property("DateStr", &TZelDateEdit::DateStr, &TZelDateEdit::SetDateStr);
  C.Property("IsAllowNull", &TZelDateEdit::IsAllowNull, &TZelDateEdit::SetIsAllowNull);
})

TZelDateEdit::TZelDateEdit(vcl::TComponent* AOwner) : vcl::TCustomMaskEdit(AOwner) {
  FBitmap = std::make_unique<vcl::TBitmap>();
  FBitmap->LoadFromResourceName(HInstance(), "CONTROLICON");
  FButton = new vcl::TSpeedButton(this);
  FButton->SetParent(this);
  FButton->SetWidth(19);
  FButton->SetHeight(Height() - 4);
  FButton->SetLeft(Width() - FButton->Width() - 4);
  FButton->SetTop(0);
  FButton->SetCursor(vcl::crArrow);
  FButton->SetGlyph(FBitmap.get());
  FButton->SetOnClick(vcl::MakeEvent(this, &TZelDateEdit::BtnShowOnClick));
  FCalendarForm = std::make_unique<TfrmCalendar>(nullptr);
  FCalendarForm->Calendar()->SetOnClick(vcl::MakeEvent(this, &TZelDateEdit::BtnHideOnClick));
  FIsAllowNull = true;
  SetEditMask(DateEditMask);
  SetText(Today());
  FDateStr = Text();
}

TZelDateEdit::~TZelDateEdit() {
  FBitmap.reset();
  delete std::exchange(FButton, nullptr);
  FCalendarForm.reset();
}

void TZelDateEdit::SetText(const std::string& Value) {
  FTodayAtFirstWindow = false;
  inherited::SetText(Value);
}

void TZelDateEdit::Loaded() {
  inherited::Loaded();
  // The stored date gives way to today's when the form is shown, as the control has always
  // done; a date set after reading the form, and every later window, keep the text.
  if (!HandleAllocated()) FTodayAtFirstWindow = true;
}

void TZelDateEdit::CreateParams(vcl::TCreateParams& Params) {
  inherited::CreateParams(Params);
  Params.Style |= vcl::ES_MULTILINE;
}

void TZelDateEdit::CreateWnd() {
  inherited::CreateWnd();
  SetEditRect();
  if (FTodayAtFirstWindow) SetText(Today());
}

void TZelDateEdit::SetEditRect() {
  SetFormattingRect(vcl::TRect{0, 0, Width() - FButton->Width() - 4, Height() + 1});
}

void TZelDateEdit::WMSize() {
  inherited::WMSize();
  if (!FButton) return;
  FButton->SetWidth(19);
  if (Ctl3D()) {
    FButton->SetHeight(Height() - 4);
    FButton->SetLeft(Width() - FButton->Width() - 4);
    FButton->SetTop(0);
  } else {
    FButton->SetHeight(Height() - 2);
    FButton->SetLeft(Width() - FButton->Width() - 1);
    FButton->SetTop(1);
  }
}

void TZelDateEdit::DoExit() {
  switch (CheckDateText(Text())) {
    case dcEmpty:
    case dcValid: inherited::DoExit(); break;
    case dcOutOfRange:
      SetFocus();
      vcl::Beep();
      break;
    case dcPastMonthEnd:
      SetFocus();
      vcl::Beep();
      inherited::DoExit();
      break;
  }
}

void TZelDateEdit::KeyDown(vcl::Word& Key, vcl::TShiftState Shift) {
  switch (Key) {
    case vcl::VK_BACK:
    case vcl::VK_UP: Key = vcl::VK_LEFT; break;
    case vcl::VK_DOWN: Key = vcl::VK_RIGHT; break;
    case vcl::VK_DELETE:
      if (!FIsAllowNull || SelText().size() != 10) Key = 0;
      break;
    default: break;
  }
  inherited::KeyDown(Key, Shift);
}

void TZelDateEdit::KeyPress(char& Key) {
  if (SelText().size() > 1) Key = 0;
  if (Text() == EmptyDateText && IsDigit(Key)) {
    SetText(Today());
    Key = 0;
  }
  inherited::KeyPress(Key);
  if (Key != '\b' && Key != '\r' && Key != '\x1b' && !IsDigit(Key)) Key = 0;
  if (Key == '\r') Key = 0;
}

void TZelDateEdit::Change() {
  FDateStr = Text() == EmptyDateText ? std::string() : Text();
  inherited::Change();
}

void TZelDateEdit::SetDateStr(const std::string& Value) {
  FDateStr = vcl::Trim(Value);
  SetText(FDateStr.empty() ? std::string(EmptyDateText) : FDateStr);
  // The mask may have laid the value out differently without changing the text; DateStr
  // stays what the text says.
  FDateStr = Text() == EmptyDateText ? std::string() : Text();
}

// ---- The drop-down

void TZelDateEdit::BtnShowOnClick(vcl::TObject*) {
  TfrmCalendar& Form = *FCalendarForm;
  // The edit's lower-left corner pixel, inside its sunken border.
  const vcl::TPoint Anchor = ClientToScreen(vcl::Point(-2, Height() - 3));
  int Left = Anchor.X;
  int Top = Anchor.Y;
  if (vcl::Screen()->Height() < Anchor.Y + Form.Height()) Top = Anchor.Y - Height() - Form.Height();
  if (vcl::Screen()->Width() < Anchor.X + Form.Width())
    Left = vcl::Screen()->Width() - Form.Width();
  // Never off the screen's top or left edge, where the user could not reach the days.
  Form.SetLeft(std::max(Left, 0));
  Form.SetTop(std::max(Top, 0));

  if (Text() == EmptyDateText) {
    Form.Calendar()->SetDate(vcl::Date());
  } else {
    const TDateTextCheck Check = CheckDateText(Text());
    if (Check == dcOutOfRange || Check == dcPastMonthEnd) {
      SetFocus();
      SetText(Today());
    }
    Form.Calendar()->SetDate(DateOfText(Text()));
  }
  Form.Show();
}

void TZelDateEdit::BtnHideOnClick(vcl::TObject*) {
  TfrmCalendar& Form = *FCalendarForm;
  vcl::TMonthCalendar& Calendar = *Form.Calendar();
  // The calendar's title band (with the buttons that page the months) and its line with
  // today's date lie outside the day grid. With the standard calendar inside the panel's
  // one-pixel frame these margins are 42 and 15 pixels of the form.
  const vcl::TPoint Origin = Form.ScreenToClient(Calendar.ClientToScreen(vcl::Point(0, 0)));
  const int TopMargin = Origin.Y + Calendar.TitleHeight() - 1;
  const int BottomMargin = Form.Height() - (Origin.Y + Calendar.Height() - Calendar.TodayHeight());
  const vcl::TPoint P = Form.ScreenToClient(vcl::GetCursorPos());
  if (0 < P.X && P.X < Form.Width() && TopMargin < P.Y && P.Y < Form.Height() - BottomMargin) {
    SetText(vcl::FormatDateTime(DateTextFormat, Form.Calendar()->Date()));
    Form.Close();
  }
}

// ---- TZelDBDateEdit -------------------------------------------------------------

VCL_REGISTER_CLASS(TZelDBDateEdit, [](auto& C) {
  C.IgnoresInsertions();  // its Notification reacts to removals only
  C.PublishInherited();
  C.Property("DataSource", &TZelDBDateEdit::DataSource, &TZelDBDateEdit::SetDataSource);
  C.Property("DataField", &TZelDBDateEdit::DataField, &TZelDBDateEdit::SetDataField);
})

TZelDBDateEdit::TZelDBDateEdit(vcl::TComponent* AOwner) : TZelDateEdit(AOwner) {
  SetDateStr("");
  FDataLink = std::make_unique<vcl::TFieldDataLink>();
  FDataLink->SetControl(this);
  FDataLink->SetOnDataChange(vcl::MakeEvent(this, &TZelDBDateEdit::DataChange));
  FDataLink->SetOnUpdateData(vcl::MakeEvent(this, &TZelDBDateEdit::UpdateData));
}

TZelDBDateEdit::~TZelDBDateEdit() {
  FDataLink->SetOnDataChange({});
  FDataLink->SetOnUpdateData({});
  FDataLink.reset();
}

void TZelDBDateEdit::SetDataSource(vcl::TDataSource* Value) {
  vcl::SetLinkDataSource(*FDataLink, *this, Value);
}

void TZelDBDateEdit::Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  if (FDataLink) vcl::DataSourceRemoved(*FDataLink, AComponent, Operation);
}

void TZelDBDateEdit::CreateWnd() {
  inherited::CreateWnd();
  if (FDataLink->Field()) FDataLink->Reset();
}

void TZelDBDateEdit::DataChange(vcl::TObject*) {
  vcl::TField* Field = FDataLink->Field();
  if (!Field) return;
  SetText(Field->Text().empty() ? std::string(EmptyDateText)
                                : vcl::FormatDateTime(DateTextFormat, Field->AsDateTime()));
}

void TZelDBDateEdit::UpdateData(vcl::TObject*) { FDataLink->Field()->SetAsString(DateStr()); }

void TZelDBDateEdit::CMExit() {
  try {
    FDataLink->UpdateRecord();
  } catch (const std::exception& E) {
    // The user sees why the focus came back; the change stays marked for the next exit.
    SetFocus();
    vcl::Application()->HandleException(E);
  }
  DoExit();
}

void TZelDBDateEdit::KeyPress(char& Key) {
  if (Key == '\x1b') {
    FDataLink->Reset();
    Key = 0;
  } else if (!FDataLink->Editing()) {
    FDataLink->Edit();
  }
  inherited::KeyPress(Key);
}

void TZelDBDateEdit::KeyDown(vcl::Word& Key, vcl::TShiftState Shift) {
  if (Key == vcl::VK_DELETE || (Key == vcl::VK_INSERT && Shift.Contains(vcl::ssShift)))
    FDataLink->Edit();
  inherited::KeyDown(Key, Shift);
}

void TZelDBDateEdit::Change() {
  if (FDataLink) FDataLink->Modified();
  inherited::Change();
}

}  // namespace zel

namespace zel::DateEdit {

void Register() {
  vcl::RegisterComponents(PalettePage,
                          {&TZelDateEdit::ClassInfoStatic(), &TZelDBDateEdit::ClassInfoStatic()});
}

}  // namespace zel::DateEdit
