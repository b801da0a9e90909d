#include "vcl/ListBoxes.h"

#include <algorithm>
#include <utility>

#include "vcl/StdCtrls.h"
#include "vcl/widgetset/WidgetSet.h"

namespace vcl {

VCL_REGISTER_ABSTRACT_CLASS(TCustomListBox, [](auto& C) {
  C.PublishInherited();
  C.Publish("TabStop").Default(true);
  C.Declare("BorderStyle", &TCustomListBox::BorderStyle, &TCustomListBox::SetBorderStyle)
      .Type(&BorderStyleTypeInfo())
      .Default(bsSingle);
  C.Declare("ParentColor", &TCustomListBox::ParentColor, &TCustomListBox::SetParentColor)
      .Default(false);
  C.Declare("Columns", &TCustomListBox::Columns, &TCustomListBox::SetColumns).Default(0);
  C.Declare("ExtendedSelect", &TCustomListBox::ExtendedSelect, &TCustomListBox::SetExtendedSelect)
      .Default(true);
  C.Declare("IntegralHeight", &TCustomListBox::IntegralHeight, &TCustomListBox::SetIntegralHeight)
      .Default(false);
  C.Declare("ItemHeight", &TCustomListBox::ItemHeight, &TCustomListBox::SetItemHeight)
      .Stored([](const TCustomListBox& Box) { return Box.FItemHeight != 0; });
  C.Declare("ItemIndex", &TCustomListBox::ItemIndex, &TCustomListBox::SetItemIndex).Default(-1);
  C.Declare("Items", &TCustomListBox::Items, &TCustomListBox::SetItems);
  C.Declare("MultiSelect", &TCustomListBox::MultiSelect, &TCustomListBox::SetMultiSelect)
      .Default(false);
  C.Declare("Sorted", &TCustomListBox::Sorted, &TCustomListBox::SetSorted).Default(false);
  C.Declare("Style", &TCustomListBox::Style, &TCustomListBox::SetStyle).Default(lbStandard);
  C.Declare("AutoComplete", &TCustomListBox::AutoComplete, &TCustomListBox::SetAutoComplete)
      .Default(true);
  C.Declare("OnDrawItem", &TCustomListBox::OnDrawItem, &TCustomListBox::SetOnDrawItem);
  C.Declare("OnMeasureItem", &TCustomListBox::OnMeasureItem, &TCustomListBox::SetOnMeasureItem);
})

VCL_REGISTER_CLASS(TListBox, [](auto& C) {
  C.PublishInherited();
  for (const char* Name :
       {"Style",       "AutoComplete",  "Align",          "Anchors",        "BiDiMode",
        "BorderStyle", "Color",         "Columns",        "Constraints",    "Ctl3D",
        "DragCursor",  "DragKind",      "DragMode",       "Enabled",        "ExtendedSelect",
        "Font",        "ImeMode",       "ImeName",        "IntegralHeight", "ItemHeight",
        "ItemIndex",   "Items",         "MultiSelect",    "ParentBiDiMode", "ParentColor",
        "ParentCtl3D", "ParentFont",    "ParentShowHint", "PopupMenu",      "ShowHint",
        "Sorted",      "TabOrder",      "TabStop",        "Visible",        "OnClick",
        "OnDblClick",  "OnDragDrop",    "OnDragOver",     "OnDrawItem",     "OnEndDock",
        "OnEndDrag",   "OnEnter",       "OnExit",         "OnKeyDown",      "OnKeyPress",
        "OnKeyUp",     "OnMeasureItem", "OnMouseDown",    "OnMouseMove",    "OnMouseUp",
        "OnStartDock", "OnStartDrag"})
    C.Publish(Name);
})

TCustomListBox::TCustomListBox(TComponent* AOwner)
    : TWinControl(AOwner), FItems(std::make_unique<TStringList>()) {
  SetBounds(0, 0, 121, 97);
  SetTabStop(true);
  SetParentColor(false);
  SetBorderStyle(bsSingle);
  FItems->SetOnChange([this](TObject* Sender) { ItemsChanged(Sender); });
}

TCustomListBox::~TCustomListBox() { FItems->SetOnChange({}); }

// ---- Properties

void TCustomListBox::SetItems(TStrings* Value) {
  if (Value && Value != FItems.get()) FItems->Assign(*Value);
}

void TCustomListBox::SetSorted(bool Value) {
  if (Value == FSorted) return;
  FSorted = Value;
  FItems->SetSorted(Value);
  RecreateWnd();
}

void TCustomListBox::SetMultiSelect(bool Value) {
  if (Value == FMultiSelect) return;
  FMultiSelect = Value;
  if (!Value) {
    std::fill(FSelected.begin(), FSelected.end(), false);
    if (FItemIndex >= 0) FSelected[FItemIndex] = true;
  }
  RecreateWnd();
}

void TCustomListBox::SetExtendedSelect(bool Value) {
  if (Value == FExtendedSelect) return;
  FExtendedSelect = Value;
  RecreateWnd();
}

void TCustomListBox::SetColumns(int Value) {
  Value = std::max(0, Value);
  if (Value == FColumns) return;
  FColumns = Value;
  RecreateWnd();
}

int TCustomListBox::ItemHeight() const {
  return FItemHeight != 0 ? FItemHeight : WidgetSet().TextExtent(*Font(), "Wg").cy;
}

void TCustomListBox::SetItemHeight(int Value) {
  FItemHeight = Value > 0 ? Value : 0;
  Shown();
}

void TCustomListBox::SetIntegralHeight(bool Value) {
  if (Value == FIntegralHeight) return;
  FIntegralHeight = Value;
  RecreateWnd();
}

void TCustomListBox::SetItemIndex(int Value) {
  if (ComponentState().Contains(csLoading)) {
    FLoadedIndex = Value;
    return;
  }
  FItemIndex = Value >= 0 && Value < FItems->Count() ? Value : -1;
  std::fill(FSelected.begin(), FSelected.end(), false);
  if (FItemIndex >= 0) FSelected[FItemIndex] = true;
  FAnchor = FItemIndex;
  ScrollIntoView();
  Shown();
}

bool TCustomListBox::Selected(int Index) const {
  if (Index < 0 || Index >= FItems->Count())
    throw EStringListError("List index out of bounds (" + std::to_string(Index) + ")");
  return FSelected[Index];
}

void TCustomListBox::SetSelected(int Index, bool Value) {
  (void)Selected(Index);
  if (!FMultiSelect) {
    SetItemIndex(Value ? Index : Index == FItemIndex ? -1 : FItemIndex);
    return;
  }
  FSelected[Index] = Value;
  Shown();
}

int TCustomListBox::SelCount() const {
  return FMultiSelect ? static_cast<int>(std::count(FSelected.begin(), FSelected.end(), true)) : -1;
}

void TCustomListBox::SetTopIndex(int Value) {
  const int Last = std::max(0, FItems->Count() - 1);
  Value = std::clamp(Value, 0, Last);
  if (FColumns > 0) Value -= Value % RowsPerColumn();
  if (Value == FTopIndex) return;
  FTopIndex = Value;
  Shown();
}

void TCustomListBox::Loaded() {
  TWinControl::Loaded();
  SetItemIndex(std::exchange(FLoadedIndex, -1));
}

void TCustomListBox::ItemsChanged(TObject*) {
  // The selection and the focus stay with their items, found again by their text.
  std::vector<std::string> Now = FItems->ToVector();
  std::vector<bool> Selected(Now.size(), false);
  std::vector<bool> Used(Now.size(), false);
  int Focused = -1;
  const std::vector<std::string> Before = std::exchange(FShownItems, Now);
  for (std::size_t I = 0; I < Before.size(); ++I) {
    auto At = std::find_if(Now.begin(), Now.end(), [&](const std::string& S) {
      return !Used[&S - Now.data()] && S == Before[I];
    });
    if (At == Now.end()) continue;
    const auto J = static_cast<std::size_t>(At - Now.begin());
    Used[J] = true;
    if (I < FSelected.size() && FSelected[I]) Selected[J] = true;
    if (static_cast<int>(I) == FItemIndex) Focused = static_cast<int>(J);
  }
  FSelected = std::move(Selected);
  FItemIndex = Focused;
  if (FAnchor >= FItems->Count()) FAnchor = FItemIndex;
  if (FTopIndex >= FItems->Count()) FTopIndex = 0;
  Shown();
}

// ---- Geometry

int TCustomListBox::RowsPerColumn() const {
  return std::max(1, ClientHeight() / std::max(1, ItemHeight()));
}

int TCustomListBox::ItemsPerPage() const {
  return FColumns > 0 ? RowsPerColumn() * FColumns : RowsPerColumn();
}

TRect TCustomListBox::ItemRect(int Index) const {
  const int Height = ItemHeight(), Relative = Index - FTopIndex;
  if (FColumns == 0) return Bounds(0, Relative * Height, ClientWidth(), Height);
  const int Rows = RowsPerColumn(), Width = ClientWidth() / FColumns;
  const int Column = Relative >= 0 ? Relative / Rows : (Relative - Rows + 1) / Rows;
  return Bounds(Column * Width, (Relative - Column * Rows) * Height, Width, Height);
}

int TCustomListBox::ItemAtPos(const TPoint& Pos) const {
  if (Pos.X < 0 || Pos.Y < 0 || Pos.X >= ClientWidth() || Pos.Y >= ClientHeight()) return -1;
  const int Row = Pos.Y / std::max(1, ItemHeight());
  int Index = FTopIndex + Row;
  if (FColumns > 0) {
    if (Row >= RowsPerColumn()) return -1;
    Index += Pos.X / std::max(1, ClientWidth() / FColumns) * RowsPerColumn();
  }
  return Index < FItems->Count() ? Index : -1;
}

void TCustomListBox::ScrollIntoView() {
  if (FItemIndex < 0) return;
  const int Page = ItemsPerPage();
  int Top = FTopIndex;
  if (FItemIndex < Top) Top = FItemIndex;
  if (FItemIndex >= Top + Page) Top = FItemIndex - Page + 1;
  if (FColumns > 0 && Top % RowsPerColumn() != 0)
    Top += (FItemIndex < FTopIndex ? 0 : RowsPerColumn()) - Top % RowsPerColumn();
  FTopIndex = std::max(0, Top);
}

// ---- Window

void TCustomListBox::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  Params.WindowClass = "LISTBOX";
  if (FSorted) Params.Style |= LBS_SORT;
  if (FMultiSelect) Params.Style |= FExtendedSelect ? LBS_EXTENDEDSEL : LBS_MULTIPLESEL;
  if (FColumns > 0) Params.Style |= LBS_MULTICOLUMN;
}

void TCustomListBox::Shown() {
  if (TWindowPeer* P = Peer()) P->Invalidate();
}

// ---- The user

void TCustomListBox::FocusItem(int Index, TShiftState Shift) {
  if (Index < 0 || Index >= FItems->Count()) return;
  const int OldIndex = FItemIndex;
  const std::vector<bool> OldSelected = FSelected;
  FItemIndex = Index;
  const bool Extend = Shift.Contains(ssShift), Add = Shift.Contains(ssCtrl);
  if (!FMultiSelect || (FExtendedSelect && !Extend && !Add)) {
    std::fill(FSelected.begin(), FSelected.end(), false);
    FSelected[Index] = true;
    FAnchor = Index;
  } else if (FExtendedSelect && Extend) {
    if (FAnchor < 0) FAnchor = Index;
    if (!Add) std::fill(FSelected.begin(), FSelected.end(), false);
    SelectRange(FAnchor, Index);
  }
  ScrollIntoView();
  Shown();
  if (FItemIndex != OldIndex || FSelected != OldSelected) Click();
}

void TCustomListBox::SelectRange(int From, int To) {
  if (From > To) std::swap(From, To);
  for (int I = From; I <= To; ++I) FSelected[I] = true;
}

void TCustomListBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft) {
    const int Index = ItemAtPos(TPoint{X, Y});
    if (Index >= 0) {
      // The click itself is reported by the OnClick that follows it.
      FItemIndex = Index;
      if (!FMultiSelect || FExtendedSelect) {
        std::fill(FSelected.begin(), FSelected.end(), false);
        FSelected[Index] = true;
      } else {
        FSelected[Index] = !FSelected[Index];
      }
      FAnchor = Index;
      ScrollIntoView();
      Shown();
    }
  }
  inherited::MouseDown(Button, Shift, X, Y);
}

void TCustomListBox::DefaultKeyDown(Word Key, TShiftState Shift) {
  const int Count = FItems->Count();
  if (FColumns > 0 && (Key == VK_LEFT || Key == VK_RIGHT)) {
    FSearch.Reset();
    const int Step = Key == VK_LEFT ? -RowsPerColumn() : RowsPerColumn();
    FocusItem(std::clamp(std::max(FItemIndex, 0) + Step, 0, Count - 1), Shift);
    return;
  }
  if (auto Target = NavigateItems(Key, FItemIndex, Count, ItemsPerPage())) {
    FSearch.Reset();
    FocusItem(*Target, Shift);
    return;
  }
  if (Key == VK_SPACE && FMultiSelect && FItemIndex >= 0 &&
      (!FExtendedSelect || Shift.Contains(ssCtrl))) {
    FSelected[FItemIndex] = !FSelected[FItemIndex];
    FAnchor = FItemIndex;
    Shown();
    Click();
  }
}

void TCustomListBox::DefaultKeyPress(char Key) {
  if (static_cast<unsigned char>(Key) <= 0x20 || Key == '\x7f') return;
  if (!FAutoComplete) FSearch.Reset();
  const int Found = FSearch.Type(*FItems, TCustomEdit::CharText(Key), FItemIndex);
  if (Found >= 0) FocusItem(Found, {});
}

}  // namespace vcl
