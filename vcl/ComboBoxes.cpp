#include "vcl/ComboBoxes.h"

#include <utility>

#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/widgetset/WidgetSet.h"

namespace vcl {

VCL_REGISTER_ABSTRACT_CLASS(TCustomComboBox, [](auto& C) {
  C.PublishInherited();
  C.Publish("TabStop").Default(true);
  C.Declare("AutoComplete", &TCustomComboBox::AutoComplete, &TCustomComboBox::SetAutoComplete)
      .Default(true);
  C.Declare("AutoDropDown", &TCustomComboBox::AutoDropDown, &TCustomComboBox::SetAutoDropDown)
      .Default(false);
  C.Declare("ParentColor", &TCustomComboBox::ParentColor, &TCustomComboBox::SetParentColor)
      .Default(false);
  C.Declare("CharCase", &TCustomComboBox::CharCase, &TCustomComboBox::SetCharCase)
      .Default(ecNormal);
  C.Declare("DropDownCount", &TCustomComboBox::DropDownCount, &TCustomComboBox::SetDropDownCount)
      .Default(8);
  C.Declare("ItemHeight", &TCustomComboBox::ItemHeight, &TCustomComboBox::SetItemHeight)
      .Stored([](const TCustomComboBox& Box) { return Box.FItemHeight != 0; });
  C.Declare("ItemIndex", &TCustomComboBox::ItemIndex, &TCustomComboBox::SetItemIndex).Default(-1);
  C.Declare("Items", &TCustomComboBox::Items, &TCustomComboBox::SetItems);
  C.Declare("MaxLength", &TCustomComboBox::MaxLength, &TCustomComboBox::SetMaxLength).Default(0);
  C.Declare("Sorted", &TCustomComboBox::Sorted, &TCustomComboBox::SetSorted).Default(false);
  C.Declare("Style", &TCustomComboBox::Style, &TCustomComboBox::SetStyle).Default(csDropDown);
  C.Declare("OnChange", &TCustomComboBox::OnChange, &TCustomComboBox::SetOnChange);
  C.Declare("OnCloseUp", &TCustomComboBox::OnCloseUp, &TCustomComboBox::SetOnCloseUp);
  C.Declare("OnDropDown", &TCustomComboBox::OnDropDown, &TCustomComboBox::SetOnDropDown);
  C.Declare("OnSelect", &TCustomComboBox::OnSelect, &TCustomComboBox::SetOnSelect);
  C.Declare("OnDrawItem", &TCustomComboBox::OnDrawItem, &TCustomComboBox::SetOnDrawItem);
  C.Declare("OnMeasureItem", &TCustomComboBox::OnMeasureItem, &TCustomComboBox::SetOnMeasureItem);
})

// The style comes first, so that the text and the items that follow are read in it; the
// items come last, so that ItemIndex waits for them.
VCL_REGISTER_CLASS(TComboBox, [](auto& C) {
  C.PublishInherited();
  for (const char* Name :
       {"AutoComplete",   "AutoDropDown", "Style",         "Anchors",    "BiDiMode",
        "CharCase",       "Color",        "Constraints",   "Ctl3D",      "DragCursor",
        "DragKind",       "DragMode",     "DropDownCount", "Enabled",    "Font",
        "ImeMode",        "ImeName",      "ItemHeight",    "ItemIndex",  "MaxLength",
        "ParentBiDiMode", "ParentColor",  "ParentCtl3D",   "ParentFont", "ParentShowHint",
        "PopupMenu",      "ShowHint",     "Sorted",        "TabOrder",   "TabStop"})
    C.Publish(Name);
  // A list style's text is its item's.
  C.Publish("Text").Stored([](const TComboBox& Box) { return !Box.IsListStyle(); });
  C.Publish("Visible");
  for (const char* Name :
       {"OnChange",      "OnClick",    "OnCloseUp",   "OnDblClick",  "OnDragDrop",
        "OnDragOver",    "OnDrawItem", "OnDropDown",  "OnEndDock",   "OnEndDrag",
        "OnEnter",       "OnExit",     "OnKeyDown",   "OnKeyPress",  "OnKeyUp",
        "OnMeasureItem", "OnSelect",   "OnStartDock", "OnStartDrag", "Items"})
    C.Publish(Name);
})

namespace {

// The width of the drop-down button at the right end, inside the frame.
constexpr int ButtonWidth = 17;

}  // namespace

TCustomComboBox::TCustomComboBox(TComponent* AOwner)
    : TWinControl(AOwner), FItems(std::make_unique<TStringList>()) {
  SetBounds(0, 0, 145, 21);
  SetTabStop(true);
  SetParentColor(false);
  FItems->SetOnChange([this](TObject* Sender) { ItemsChanged(Sender); });
}

TCustomComboBox::~TCustomComboBox() { FItems->SetOnChange({}); }

// ---- Properties

bool TCustomComboBox::IsListStyle() const {
  return FStyle == csDropDownList || FStyle == csOwnerDrawFixed || FStyle == csOwnerDrawVariable;
}

void TCustomComboBox::SetStyle(TComboBoxStyle Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  if (IsListStyle()) ShowItem();
  RecreateWnd();
}

void TCustomComboBox::SetItems(TStrings* Value) {
  if (Value && Value != FItems.get()) FItems->Assign(*Value);
}

void TCustomComboBox::SetSorted(bool Value) {
  if (Value == FSorted) return;
  FSorted = Value;
  FItems->SetSorted(Value);
}

void TCustomComboBox::SetCharCase(TEditCharCase Value) {
  if (Value == FEdit.CharCase()) return;
  FEdit.SetCharCase(Value);
  EditChanged(false);
}

int TCustomComboBox::ItemHeight() const {
  return FItemHeight != 0 ? FItemHeight : WidgetSet().TextExtent(*Font(), "Wg").cy;
}

void TCustomComboBox::SetItemHeight(int Value) {
  FItemHeight = Value > 0 ? Value : 0;
  Invalidate();
}

int TCustomComboBox::ItemMatching(const std::string& Text) const {
  return Text.empty() ? -1 : FItems->IndexOf(Text);
}

void TCustomComboBox::SetItemIndex(int Value) {
  if (ComponentState().Contains(csLoading)) {
    FLoadedIndex = Value;
    return;
  }
  FItemIndex = Value >= 0 && Value < FItems->Count() ? Value : -1;
  FDropIndex = FItemIndex;
  FEdit.SetText(FItemIndex >= 0 ? FItems->Get(FItemIndex) : std::string());
  ShowItem();
}

void TCustomComboBox::SetText(const std::string& Value) {
  if (ComponentState().Contains(csLoading)) {
    // The items come later; Loaded matches the text to them.
    FEdit.SetText(Value);
    StoreText(FEdit.Text());
    return;
  }
  if (IsListStyle()) {
    SetItemIndex(ItemMatching(Value));
    return;
  }
  FEdit.SetText(Value);
  FItemIndex = ItemMatching(FEdit.Text());
  FDropIndex = FItemIndex;
  ShowItem();
}

void TCustomComboBox::Loaded() {
  TWinControl::Loaded();
  const int Stored = std::exchange(FLoadedIndex, -1);
  if (IsListStyle()) {
    SetItemIndex(Stored >= 0 ? Stored : ItemMatching(Text()));
    return;
  }
  // An edit keeps the text it was stored with, even beside an item in another case.
  const bool Valid = Stored >= 0 && Stored < FItems->Count();
  if (Valid && FEdit.Text().empty()) FEdit.SetText(FItems->Get(Stored));
  FItemIndex = Valid ? Stored : ItemMatching(FEdit.Text());
  FDropIndex = FItemIndex;
  ShowItem();
}

void TCustomComboBox::ItemsChanged(TObject*) {
  if (ComponentState().Contains(csLoading)) return;
  // The chosen item stays chosen where it went; when it is gone, the item equal to the text
  // is chosen, if there is one (a list style then shows nothing).
  const std::string Shown = FEdit.Text();
  const bool Kept =
      FItemIndex >= 0 && FItemIndex < FItems->Count() && FItems->Get(FItemIndex) == Shown;
  if (!Kept) FItemIndex = ItemMatching(Shown);
  if (FDropIndex >= FItems->Count()) FDropIndex = FItemIndex;
  ShowItem();
}

// ---- Showing

void TCustomComboBox::ShowItem() {
  if (IsListStyle()) FEdit.SetText(FItemIndex >= 0 ? FItems->Get(FItemIndex) : std::string());
  StoreText(FEdit.Text());
  if (TWindowPeer* P = Peer()) {
    P->SetText(FEdit.Text());
    P->SetSelection(FEdit.Anchor(), FEdit.Caret() - FEdit.Anchor());
    P->Invalidate();
  }
}

void TCustomComboBox::EditChanged(bool TextChanged) {
  if (TextChanged) {
    FItemIndex = ItemMatching(FEdit.Text());
    FDropIndex = FItemIndex;
  }
  ShowItem();
  if (TextChanged) Change();
}

void TCustomComboBox::SetSelStart(int Value) {
  FEdit.SetSelection(Value, 0);
  ShowItem();
}

void TCustomComboBox::SetSelLength(int Value) {
  FEdit.SetSelection(FEdit.SelStart(), Value);
  ShowItem();
}

void TCustomComboBox::SelectAll() {
  FEdit.SelectAll();
  ShowItem();
}

void TCustomComboBox::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  Params.WindowClass = "COMBOBOX";
  Params.Caption = FEdit.Text();
  Params.Style |= IsListStyle() ? CBS_DROPDOWNLIST : FStyle == csSimple ? CBS_SIMPLE : CBS_DROPDOWN;
  if (FSorted) Params.Style |= CBS_SORT;
}

void TCustomComboBox::InitPeer() {
  inherited::InitPeer();
  ShowItem();
}

// ---- The list

void TCustomComboBox::SetDroppedDown(bool Value) {
  if (Value == FDroppedDown) return;
  FDroppedDown = Value;
  FDropIndex = FItemIndex;
  if (TWindowPeer* P = Peer()) P->Invalidate();
  if (Value)
    DropDown();
  else
    CloseUp();
}

void TCustomComboBox::ChooseItem(int Index) {
  if (Index < 0 || Index >= FItems->Count()) return;
  const bool Changed = Index != FItemIndex || FEdit.Text() != FItems->Get(Index);
  FItemIndex = Index;
  FDropIndex = Index;
  FEdit.SetText(FItems->Get(Index));
  FEdit.SelectAll();
  ShowItem();
  if (Changed) Change();
  Select();
}

void TCustomComboBox::HandleItemChosenByPeer(int Index) noexcept {
  HandleExceptions([&] {
    ChooseItem(Index);
    SetDroppedDown(false);
  });
}

void TCustomComboBox::HandleCloseUpByPeer() noexcept {
  HandleExceptions([&] { SetDroppedDown(false); });
}

void TCustomComboBox::Change() { FOnChange(this); }
void TCustomComboBox::Select() { FOnSelect(this); }
void TCustomComboBox::DropDown() { FOnDropDown(this); }
void TCustomComboBox::CloseUp() { FOnCloseUp(this); }

void TCustomComboBox::CMExit() {
  SetDroppedDown(false);
  FSearch.Reset();
  inherited::CMExit();
}

bool TCustomComboBox::WantsKey(Word Key, TShiftState Shift) const {
  return ((Key == VK_RETURN || Key == VK_ESCAPE) && FDroppedDown) ||
         inherited::WantsKey(Key, Shift);
}

void TCustomComboBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  inherited::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft || !Focused()) return;
  if (IsListStyle() || X >= ClientWidth() - ButtonWidth) SetDroppedDown(!FDroppedDown);
}

// ---- Keys

void TCustomComboBox::DefaultKeyDown(Word Key, TShiftState Shift) {
  const bool Alt = Shift.Contains(ssAlt);
  const bool Navigates = NavigateItems(Key, 0, 1, 1).has_value();
  if (Key == VK_F4 || Navigates) FSearch.Reset();
  if (Key == VK_F4 || (Alt && (Key == VK_DOWN || Key == VK_UP))) {
    if (FDroppedDown) ChooseItem(FDropIndex);
    SetDroppedDown(!FDroppedDown);
    return;
  }
  if (FDroppedDown) {
    if (Key == VK_RETURN) {
      ChooseItem(FDropIndex);
      SetDroppedDown(false);
    } else if (Key == VK_ESCAPE) {
      SetDroppedDown(false);
    } else if (auto Target = NavigateItems(Key, FDropIndex, FItems->Count(), FDropDownCount)) {
      FDropIndex = *Target;
      if (TWindowPeer* P = Peer()) P->Invalidate();
    } else if (!IsListStyle()) {
      EditKey(Key, Shift);
    }
    return;
  }
  const bool EditsText = !IsListStyle() && (Key == VK_HOME || Key == VK_END);
  if (!EditsText && !Alt) {
    if (auto Target = NavigateItems(Key, FItemIndex, FItems->Count(), FDropDownCount)) {
      if (*Target >= 0 && *Target != FItemIndex) ChooseItem(*Target);
      return;
    }
  }
  if (!IsListStyle()) EditKey(Key, Shift);
}

bool TCustomComboBox::EditKey(Word Key, TShiftState Shift) {
  const bool Extend = Shift.Contains(ssShift), ByWord = Shift.Contains(ssCtrl);
  switch (Key) {
    case VK_LEFT: FEdit.MoveCaret(ByWord ? cmWordLeft : cmCharLeft, Extend); break;
    case VK_RIGHT: FEdit.MoveCaret(ByWord ? cmWordRight : cmCharRight, Extend); break;
    case VK_HOME: FEdit.MoveCaret(cmLineStart, Extend); break;
    case VK_END: FEdit.MoveCaret(cmLineEnd, Extend); break;
    case VK_DELETE:
      EditChanged(Extend ? FEdit.Cut(SystemClipboard()) : FEdit.DeleteForward());
      return true;
    case VK_INSERT:
      if (Extend)
        EditChanged(FEdit.Paste(SystemClipboard()));
      else if (ByWord)
        FEdit.Copy(SystemClipboard());
      else
        return false;
      return true;
    default: return false;
  }
  ShowItem();
  return true;
}

void TCustomComboBox::DefaultKeyPress(char Key) {
  const bool Printable = static_cast<unsigned char>(Key) >= 0x20 && Key != '\x7f';
  if (Printable && FAutoDropDown && !FDroppedDown) SetDroppedDown(true);
  if (IsListStyle()) {
    if (!Printable) return;
    if (!FAutoComplete) FSearch.Reset();
    const int Current = FDroppedDown ? FDropIndex : FItemIndex;
    const int Found = FSearch.Type(*FItems, TCustomEdit::CharText(Key), Current);
    if (Found < 0) return;
    if (FDroppedDown) {
      FDropIndex = Found;
      if (TWindowPeer* P = Peer()) P->Invalidate();
    } else if (Found != FItemIndex) {
      ChooseItem(Found);
    }
    return;
  }
  switch (Key) {
    case '\b': EditChanged(FEdit.DeleteBackward()); return;
    case '\x03': FEdit.Copy(SystemClipboard()); return;
    case '\x18': EditChanged(FEdit.Cut(SystemClipboard())); return;
    case '\x16': EditChanged(FEdit.Paste(SystemClipboard())); return;
    case '\x1a': EditChanged(FEdit.Undo()); return;
    default: break;
  }
  if (!Printable) return;
  const bool Typed = FEdit.TypeText(TCustomEdit::CharText(Key));
  if (Typed && FAutoComplete) CompleteTyping();
  EditChanged(Typed);
}

bool TCustomComboBox::CompleteTyping() {
  const int Typed = FEdit.Caret();
  if (FEdit.SelLength() != 0 || Typed != FEdit.Length()) return false;
  const int Found = FindItemPrefix(*FItems, FEdit.Text(), 0);
  if (Found < 0) return false;
  const std::string& Item = FItems->Get(Found);
  if (MaxLength() > 0 && Utf8Length(Item) > MaxLength()) return false;  // no room for it
  return FEdit.Replace(Item, Typed, Utf8Length(Item));
}

void TCustomComboBox::TextChangedByPeer(const std::string& NewText) {
  if (IsListStyle()) {
    ShowItem();
    return;
  }
  FEdit.SelectAll();
  EditChanged(FEdit.Paste(NewText));
}

void TCustomComboBox::SelectionChangedByPeer(int Start, int Length) {
  FEdit.SetSelection(Start, Length);
  ShowItem();
}

}  // namespace vcl
