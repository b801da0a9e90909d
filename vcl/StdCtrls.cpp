#include "vcl/StdCtrls.h"

#include <vector>

#include "vcl/widgetset/WidgetSet.h"

namespace vcl {

VCL_REGISTER_ABSTRACT_CLASS(TCustomEdit, [](auto& C) {
  C.PublishInherited();
  C.Publish("TabStop").Default(true);
  C.Declare("AutoSelect", &TCustomEdit::AutoSelect, &TCustomEdit::SetAutoSelect).Default(true);
  C.Declare("AutoSize", &TCustomEdit::AutoSize, &TCustomEdit::SetAutoSize).Default(true);
  C.Declare("BorderStyle", &TCustomEdit::BorderStyle, &TCustomEdit::SetBorderStyle)
      .Type(&BorderStyleTypeInfo())
      .Default(bsSingle);
  C.Declare("CharCase", &TCustomEdit::CharCase, &TCustomEdit::SetCharCase).Default(ecNormal);
  C.Declare("HideSelection", &TCustomEdit::HideSelection, &TCustomEdit::SetHideSelection)
      .Default(true);
  C.Declare("MaxLength", &TCustomEdit::MaxLength, &TCustomEdit::SetMaxLength).Default(0);
  C.Declare("OEMConvert", &TCustomEdit::OEMConvert, &TCustomEdit::SetOEMConvert).Default(false);
  C.Declare("ParentColor", &TCustomEdit::ParentColor, &TCustomEdit::SetParentColor).Default(false);
  C.Declare("PasswordChar", &TCustomEdit::PasswordChar, &TCustomEdit::SetPasswordChar)
      .Default('\0');
  C.Declare("ReadOnly", &TCustomEdit::ReadOnly, &TCustomEdit::SetReadOnly).Default(false);
  C.Declare("OnChange", &TCustomEdit::OnChange, &TCustomEdit::SetOnChange);
})

// The edit's own properties in the order the class library publishes them.
VCL_REGISTER_CLASS(TEdit, [](auto& C) {
  C.PublishInherited();
  for (const char* Name :
       {"Anchors",     "AutoSelect",  "AutoSize",    "BiDiMode",       "BorderStyle",
        "CharCase",    "Color",       "Constraints", "Ctl3D",          "DragCursor",
        "DragKind",    "DragMode",    "Enabled",     "Font",           "HideSelection",
        "ImeMode",     "ImeName",     "MaxLength",   "OEMConvert",     "ParentBiDiMode",
        "ParentColor", "ParentCtl3D", "ParentFont",  "ParentShowHint", "PasswordChar",
        "PopupMenu",   "ReadOnly",    "ShowHint",    "TabOrder",       "Text",
        "Visible",     "OnChange",    "OnClick",     "OnDblClick",     "OnDragDrop",
        "OnDragOver",  "OnEndDock",   "OnEndDrag",   "OnEnter",        "OnExit",
        "OnKeyDown",   "OnKeyPress",  "OnKeyUp",     "OnMouseDown",    "OnMouseMove",
        "OnMouseUp",   "OnStartDock", "OnStartDrag"})
    C.Publish(Name);
})

namespace {

class TWidgetSetClipboard : public TEditClipboard {
 public:
  std::string GetText() override { return WidgetSet().ClipboardText(); }
  void SetText(const std::string& Text) override { WidgetSet().SetClipboardText(Text); }
};

std::vector<std::string> Characters(const std::string& S) {
  std::vector<std::string> Result;
  for (int Pos = 0, Count = Utf8Length(S); Pos < Count; ++Pos)
    Result.push_back(Utf8Copy(S, Pos, 1));
  return Result;
}

}  // namespace

TEditClipboard& SystemClipboard() {
  static TWidgetSetClipboard Clipboard;
  return Clipboard;
}

TCustomEdit::TCustomEdit(TComponent* AOwner) : TWinControl(AOwner) {
  SetBounds(Left(), Top(), 121, 25);
  SetTabStop(true);
  SetParentColor(false);
  SetBorderStyle(bsSingle);
  SetAutoSize(true);
}

// ---- Text and selection

void TCustomEdit::SetText(const std::string& Value) { ModelChanged(FEdit.SetText(Value)); }

void TCustomEdit::SetFormattingRect(const TRect& Rect) {
  if (FPeer) FPeer->SetFormattingRect(Rect);
}

void TCustomEdit::ModelChanged(bool TextChanged) {
  StoreText(TextOfModel());
  if (TWindowPeer* P = Peer()) {
    P->SetText(FEdit.Text());
    P->SetSelection(FEdit.Anchor(), FEdit.Caret() - FEdit.Anchor());
  }
  if (TextChanged) Change();
}

void TCustomEdit::Change() { OnChange()(this); }

void TCustomEdit::SetOnChange(const TNotifyEvent& Value) {
  if (FOnChange)
    *FOnChange = Value;
  else if (!Value.Empty())
    FOnChange = std::make_unique<TNotifyEvent>(Value);
}

void TCustomEdit::SetSelStart(int Value) {
  FEdit.SetSelection(Value, 0);
  ModelChanged(false);
}

void TCustomEdit::SetSelLength(int Value) {
  FEdit.SetSelection(FEdit.SelStart(), Value);
  ModelChanged(false);
}

void TCustomEdit::SetSelText(const std::string& Value) { ModelChanged(InsertPasted(Value)); }

void TCustomEdit::SelectAll() {
  FEdit.SelectAll();
  ModelChanged(false);
}

void TCustomEdit::ClearSelection() {
  if (FEdit.SelLength() > 0) ModelChanged(DeleteChars(true));
}

void TCustomEdit::CopyToClipboard() {
  if (FPasswordChar == 0) FEdit.Copy(SystemClipboard());
}

void TCustomEdit::CutToClipboard() {
  if (FPasswordChar != 0 || FEdit.ReadOnly() || FEdit.SelLength() == 0) return;
  FEdit.Copy(SystemClipboard());
  ModelChanged(DeleteChars(true));
}

void TCustomEdit::PasteFromClipboard() { ModelChanged(InsertPasted(SystemClipboard().GetText())); }

void TCustomEdit::Undo() { ModelChanged(FEdit.Undo()); }

// ---- Properties

void TCustomEdit::SetCharCase(TEditCharCase Value) {
  if (Value == FEdit.CharCase()) return;
  bool Changed = FEdit.SetCharCase(Value);
  RecreateWnd();
  ModelChanged(Changed);
}

void TCustomEdit::SetHideSelection(bool Value) {
  if (Value == FHideSelection) return;
  FHideSelection = Value;
  RecreateWnd();
}

void TCustomEdit::SetOEMConvert(bool Value) {
  if (Value == FOEMConvert) return;
  FOEMConvert = Value;
  RecreateWnd();
}

void TCustomEdit::SetPasswordChar(char Value) {
  if (Value == FPasswordChar) return;
  FPasswordChar = Value;
  if (TWindowPeer* P = Peer()) P->SetPasswordChar(Value);
}

void TCustomEdit::SetReadOnly(bool Value) {
  FEdit.SetReadOnly(Value);
  if (TWindowPeer* P = Peer()) P->SetReadOnly(Value);
}

// ---- Window

void TCustomEdit::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  Params.WindowClass = "EDIT";
  Params.Caption = FEdit.Text();
  Params.Style |= ES_AUTOHSCROLL;
  if (FEdit.ReadOnly()) Params.Style |= ES_READONLY;
  if (FPasswordChar != 0) Params.Style |= ES_PASSWORD;
  if (FEdit.CharCase() == ecUpperCase) Params.Style |= ES_UPPERCASE;
  if (FEdit.CharCase() == ecLowerCase) Params.Style |= ES_LOWERCASE;
  if (!FHideSelection) Params.Style |= ES_NOHIDESEL;
  if (FOEMConvert) Params.Style |= ES_OEMCONVERT;
}

void TCustomEdit::InitPeer() {
  inherited::InitPeer();
  TWindowPeer& P = *Peer();
  P.SetText(FEdit.Text());
  P.SetSelection(FEdit.Anchor(), FEdit.Caret() - FEdit.Anchor());
  P.SetReadOnly(FEdit.ReadOnly());
  P.SetPasswordChar(FPasswordChar);
}

bool TCustomEdit::CanAutoSize(int& /*NewWidth*/, int& NewHeight) {
  if (BorderStyle() != bsSingle) return false;
  NewHeight = WidgetSet().TextExtent(ShownFont(), "Wg").cy + (Ctl3D() ? 8 : 6);
  return true;
}

void TCustomEdit::CMEnter() {
  // A multi-line window keeps its caret where it was, as the class library's edit does.
  TCreateParams Params;
  CreateParams(Params);
  if (FAutoSelect && (Params.Style & ES_MULTILINE) == 0) SelectAll();
  inherited::CMEnter();
}

// ---- Keys

void TCustomEdit::DefaultKeyDown(Word Key, TShiftState Shift) { EditKeyDown(Key, Shift); }
void TCustomEdit::DefaultKeyPress(char Key) { EditKeyPress(Key); }

bool TCustomEdit::EditKeyDown(Word Key, TShiftState Shift) {
  bool Extend = Shift.Contains(ssShift), ByWord = Shift.Contains(ssCtrl);
  switch (Key) {
    case VK_LEFT: MoveCaret(ByWord ? cmWordLeft : cmCharLeft, Extend); break;
    case VK_RIGHT: MoveCaret(ByWord ? cmWordRight : cmCharRight, Extend); break;
    case VK_HOME: MoveCaret(cmLineStart, Extend); break;
    case VK_END: MoveCaret(cmLineEnd, Extend); break;
    case VK_DELETE:
      if (Extend)
        CutToClipboard();
      else
        ModelChanged(DeleteChars(true));
      return true;
    case VK_INSERT:
      if (Extend)
        PasteFromClipboard();
      else if (ByWord)
        CopyToClipboard();
      else
        return false;
      return true;
    default: return false;
  }
  ModelChanged(false);
  return true;
}

void TCustomEdit::EditKeyPress(char Key) {
  switch (Key) {
    case '\b': ModelChanged(DeleteChars(false)); return;
    case '\x03': CopyToClipboard(); return;
    case '\x18': CutToClipboard(); return;
    case '\x16': PasteFromClipboard(); return;
    case '\x1a': Undo(); return;
    default: break;
  }
  if (static_cast<unsigned char>(Key) < 0x20 || Key == '\x7f') return;
  ModelChanged(InsertTyped(CharText(Key)));
}

std::string TCustomEdit::CharText(char Key) {
  auto Code = static_cast<unsigned char>(Key);
  if (Code < 0x80) return std::string(1, Key);
  return {static_cast<char>(0xC0 | (Code >> 6)), static_cast<char>(0x80 | (Code & 0x3F))};
}

bool TCustomEdit::InsertTyped(const std::string& S) { return FEdit.TypeText(S); }
bool TCustomEdit::InsertPasted(const std::string& S) { return FEdit.Paste(S); }

bool TCustomEdit::DeleteChars(bool Forward) {
  return Forward ? FEdit.DeleteForward() : FEdit.DeleteBackward();
}

void TCustomEdit::MoveCaret(TCaretMove Move, bool Extend) { FEdit.MoveCaret(Move, Extend); }

// ---- Changes the window reports

void TCustomEdit::TextChangedByPeer(const std::string& NewText) {
  std::vector<std::string> Old = Characters(FEdit.Text()), New = Characters(NewText);
  std::size_t Prefix = 0;
  while (Prefix < Old.size() && Prefix < New.size() && Old[Prefix] == New[Prefix]) ++Prefix;
  std::size_t Suffix = 0;
  while (Suffix < Old.size() - Prefix && Suffix < New.size() - Prefix &&
         Old[Old.size() - 1 - Suffix] == New[New.size() - 1 - Suffix])
    ++Suffix;
  std::string Inserted;
  for (std::size_t I = Prefix; I < New.size() - Suffix; ++I) Inserted += New[I];
  int Start = static_cast<int>(Prefix);
  FEdit.SetSelection(Start, static_cast<int>(Old.size() - Suffix) - Start);
  // Always told back: what the window shows may be more than the edit took.
  ModelChanged(InsertPasted(Inserted));
}

void TCustomEdit::SelectionChangedByPeer(int Start, int Length) {
  FEdit.SetSelection(Start, Length);
  ModelChanged(false);
}

}  // namespace vcl
