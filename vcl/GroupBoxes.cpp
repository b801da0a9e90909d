#include "vcl/GroupBoxes.h"

#include <algorithm>
#include <utility>

#include "vcl/Scope.h"
#include "vcl/widgetset/WidgetSet.h"

namespace vcl {

// ---- TCustomGroupBox, TGroupBox -------------------------------------------------

VCL_REGISTER_ABSTRACT_CLASS(TCustomGroupBox)

VCL_REGISTER_CLASS(TGroupBox, [](auto& C) {
  C.PublishInherited();
  for (const char* Name :
       {"Align",       "Anchors",        "BiDiMode",       "Caption",     "Color",
        "Constraints", "Ctl3D",          "DragCursor",     "DragKind",    "DragMode",
        "Enabled",     "Font",           "ParentBiDiMode", "ParentColor", "ParentCtl3D",
        "ParentFont",  "ParentShowHint", "PopupMenu",      "ShowHint",    "TabOrder",
        "TabStop",     "Visible",        "OnClick",        "OnDblClick",  "OnDragDrop",
        "OnDragOver",  "OnEndDock",      "OnEndDrag",      "OnEnter",     "OnExit",
        "OnMouseDown", "OnMouseMove",    "OnMouseUp",      "OnStartDock", "OnStartDrag"})
    C.Publish(Name);
})

// Children keep the coordinates they are given from the box's outer corner, caption band
// and frame included, as the class library places them.
TCustomGroupBox::TCustomGroupBox(TComponent* AOwner) : TWinControl(AOwner) {
  SetBounds(0, 0, 185, 105);
}

bool TCustomGroupBox::DialogChar(char Key) {
  if (IsAccel(Key) && CanFocus())
    if (TWinControl* First = FindNextControl(nullptr, true, true)) {
      First->SetFocus();
      return true;
    }
  return TWinControl::DialogChar(Key);
}

void TCustomGroupBox::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  Params.WindowClass = "GROUPBOX";
}

// ---- TCustomRadioGroup, TRadioGroup ---------------------------------------------

VCL_REGISTER_ABSTRACT_CLASS(TCustomRadioGroup, [](auto& C) {
  C.PublishInherited();
  C.Declare("Columns", &TCustomRadioGroup::Columns, &TCustomRadioGroup::SetColumns).Default(1);
  C.Declare("ItemIndex", &TCustomRadioGroup::ItemIndex, &TCustomRadioGroup::SetItemIndex)
      .Default(-1);
  C.Declare("Items", &TCustomRadioGroup::Items, &TCustomRadioGroup::SetItems);
})

VCL_REGISTER_CLASS(TRadioGroup, [](auto& C) {
  C.PublishInherited();
  for (const char* Name :
       {"Align",          "Anchors",     "BiDiMode",    "Caption",    "Color",
        "Columns",        "Constraints", "Ctl3D",       "DragCursor", "DragKind",
        "DragMode",       "Enabled",     "Font",        "ItemIndex",  "Items",
        "ParentBiDiMode", "ParentColor", "ParentCtl3D", "ParentFont", "ParentShowHint",
        "PopupMenu",      "ShowHint",    "TabOrder",    "TabStop",    "Visible",
        "OnClick",        "OnDragDrop",  "OnDragOver",  "OnEndDock",  "OnEndDrag",
        "OnEnter",        "OnExit",      "OnStartDock", "OnStartDrag"})
    C.Publish(Name);
})

// A radio button of the group: it tells the group when it is clicked.
class TRadioGroupButton : public TRadioButton {
  VCL_CLASS(TRadioGroupButton, TRadioButton)

 public:
  TRadioGroupButton(TCustomRadioGroup& Group, int Index)
      : TRadioButton(&Group), FGroup(Group), FIndex(Index) {}
  void Click() override {
    TRadioButton::Click();
    FGroup.ButtonClicked(FIndex);
  }

 private:
  TCustomRadioGroup& FGroup;
  int FIndex;
};

VCL_REGISTER_ABSTRACT_CLASS(TRadioGroupButton)

TCustomRadioGroup::TCustomRadioGroup(TComponent* AOwner)
    : TCustomGroupBox(AOwner), FItems(std::make_unique<TStringList>()) {
  FItems->SetOnChange([this](TObject* Sender) { ItemsChanged(Sender); });
}

TCustomRadioGroup::~TCustomRadioGroup() { FItems->SetOnChange({}); }

void TCustomRadioGroup::SetItems(TStrings* Value) {
  if (Value && Value != FItems.get()) FItems->Assign(*Value);
}

TRadioButton* TCustomRadioGroup::Buttons(int Index) const {
  if (Index < 0 || Index >= static_cast<int>(FButtons.size()))
    throw EInvalidOperation("Radio group button " + std::to_string(Index) + " out of bounds");
  return FButtons[static_cast<std::size_t>(Index)];
}

void TCustomRadioGroup::ItemsChanged(TObject*) {
  TRestore Updating(FUpdating, true);
  const int Count = FItems->Count();
  while (static_cast<int>(FButtons.size()) > Count) {
    delete FButtons.back();
    FButtons.pop_back();
  }
  while (static_cast<int>(FButtons.size()) < Count) {
    auto* Button = new TRadioGroupButton(*this, static_cast<int>(FButtons.size()));
    Button->SetParent(this);
    FButtons.push_back(Button);
  }
  for (int I = 0; I < Count; ++I) {
    FButtons[I]->SetCaption(FItems->Get(I));
    FButtons[I]->SetChecked(I == FItemIndex);
  }
  if (FItemIndex >= Count) FItemIndex = -1;
  ArrangeButtons();
  UpdateTabStops();
}

void TCustomRadioGroup::SetItemIndex(int Value) {
  if (ComponentState().Contains(csLoading)) {
    FLoadedIndex = Value;
    return;
  }
  Value = Value >= 0 && Value < FItems->Count() ? Value : -1;
  if (Value == FItemIndex) return;
  {
    TRestore Updating(FUpdating, true);
    if (FItemIndex >= 0) FButtons[FItemIndex]->SetChecked(false);
    FItemIndex = Value;
    if (Value >= 0) FButtons[Value]->SetChecked(true);
    UpdateTabStops();
  }
  Click();
}

void TCustomRadioGroup::ButtonClicked(int Index) {
  if (!FUpdating) SetItemIndex(Index);
}

void TCustomRadioGroup::UpdateTabStops() {
  // Tab enters the group at its checked button, or at the first while none is.
  for (std::size_t I = 0; I < FButtons.size(); ++I)
    FButtons[I]->SetTabStop(FItemIndex >= 0 ? static_cast<int>(I) == FItemIndex : I == 0);
}

void TCustomRadioGroup::SetColumns(int Value) {
  Value = std::clamp(Value, 1, 16);
  if (Value == FColumns) return;
  FColumns = Value;
  ArrangeButtons();
}

void TCustomRadioGroup::Loaded() {
  TCustomGroupBox::Loaded();
  // The buttons were made as the items came; the item read before them is checked now.
  const int Stored = std::exchange(FLoadedIndex, -1);
  if (Stored >= 0 && Stored < FItems->Count()) {
    TRestore Updating(FUpdating, true);
    FItemIndex = Stored;
    FButtons[Stored]->SetChecked(true);
    UpdateTabStops();
  }
  ArrangeButtons();
}

void TCustomRadioGroup::BoundsChanged(bool SizeChanged) {
  TCustomGroupBox::BoundsChanged(SizeChanged);
  if (SizeChanged) ArrangeButtons();
}

void TCustomRadioGroup::CMFontChanged() {
  TCustomGroupBox::CMFontChanged();
  ArrangeButtons();
}

void TCustomRadioGroup::ArrangeButtons() {
  const int Count = static_cast<int>(FButtons.size());
  if (Count == 0) return;
  const int PerColumn = (Count + FColumns - 1) / FColumns;
  const int ButtonWidth = (Width() - 10) / FColumns;
  const int CaptionHeight = WidgetSet().TextExtent(*Font(), "0").cy;
  const int Room = Height() - CaptionHeight - 5;
  const int ButtonHeight = Room / PerColumn;
  const int TopMargin = CaptionHeight + 1 + (Room % PerColumn) / 2;
  for (int I = 0; I < Count; ++I) {
    const int Column = I / PerColumn, Row = I % PerColumn;
    int Left = Column * ButtonWidth + 8;
    if (UseRightToLeftAlignment()) Left = Width() - Left - ButtonWidth;
    FButtons[I]->SetBounds(Left, Row * ButtonHeight + TopMargin, ButtonWidth, ButtonHeight);
  }
}

}  // namespace vcl
