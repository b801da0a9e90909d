#include "vcl/PageControls.h"

#include <algorithm>

#include "vcl/Collection.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "vcl/widgetset/WidgetSet.h"

namespace vcl {

// ---- TTabSheet ------------------------------------------------------------------

// A sheet's bounds and visibility are its page control's to decide, so neither is stored.
VCL_REGISTER_CLASS(TTabSheet, [](auto& C) {
  C.PublishInherited();
  C.Publish("Left").Stored(false);
  C.Publish("Top").Stored(false);
  C.Publish("Width").Stored(false);
  C.Publish("Height").Stored(false);
  for (const char* Name : {"Caption", "DragMode", "Enabled", "Font"}) C.Publish(Name);
  C.Property("ImageIndex", &TTabSheet::ImageIndex, &TTabSheet::SetImageIndex).Default(0);
  C.Publish("Constraints");
  C.Property("PageIndex", &TTabSheet::PageIndex, &TTabSheet::SetPageIndex).Stored(false);
  for (const char* Name : {"ParentFont", "ParentShowHint", "PopupMenu", "ShowHint"})
    C.Publish(Name);
  C.Property("TabVisible", &TTabSheet::TabVisible, &TTabSheet::SetTabVisible).Default(true);
  C.Publish("Visible").Stored(false);
  for (const char* Name : {"OnDragDrop", "OnDragOver", "OnEndDrag", "OnEnter", "OnExit"})
    C.Publish(Name);
  C.Property("OnHide", &TTabSheet::OnHide, &TTabSheet::SetOnHide);
  for (const char* Name : {"OnMouseDown", "OnMouseMove", "OnMouseUp", "OnResize"}) C.Publish(Name);
  C.Property("OnShow", &TTabSheet::OnShow, &TTabSheet::SetOnShow);
  C.Publish("OnStartDrag");
})

TTabSheet::TTabSheet(TComponent* AOwner) : TWinControl(AOwner) {
  SetVisible(false);
  SetColor(clBtnFace);
}

TTabSheet::~TTabSheet() {
  if (TPageControl* Pages = PageControl()) Pages->RemovePage(this);
}

void TTabSheet::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  Params.WindowClass = "TABSHEET";
}

TPageControl* TTabSheet::PageControl() const { return dynamic_cast<TPageControl*>(Parent()); }

void TTabSheet::SetPageControl(TPageControl* Value) { SetParent(Value); }

void TTabSheet::SetParent(TWinControl* AParent) {
  if (AParent == Parent()) return;
  if (TPageControl* Old = PageControl()) Old->RemovePage(this);
  TWinControl::SetParent(AParent);
  if (TPageControl* New = PageControl()) New->InsertPage(this);
}

int TTabSheet::PageIndex() const {
  const TPageControl* Pages = PageControl();
  if (!Pages) return -1;
  auto It = std::find(Pages->FPages.begin(), Pages->FPages.end(), this);
  return static_cast<int>(It - Pages->FPages.begin());
}

void TTabSheet::SetPageIndex(int Value) {
  if (TPageControl* Pages = PageControl()) Pages->MovePage(this, Value);
}

void TTabSheet::SetTabVisible(bool Value) {
  if (Value == FTabVisible) return;
  FTabVisible = Value;
  if (TPageControl* Pages = PageControl()) Pages->TabsChanged();
}

int TTabSheet::TabIndex() const {
  const TPageControl* Pages = PageControl();
  if (!Pages || !FTabVisible) return -1;
  std::vector<TTabSheet*> Tabs = Pages->ShownTabs();
  return static_cast<int>(std::find(Tabs.begin(), Tabs.end(), this) - Tabs.begin());
}

void TTabSheet::CMTextChanged() {
  TWinControl::CMTextChanged();
  if (TPageControl* Pages = PageControl()) Pages->TabsChanged();
}

// ---- TPageControl ---------------------------------------------------------------

VCL_REGISTER_CLASS(TPageControl, [](auto& C) {
  auto Publish = [&C](std::initializer_list<const char*> Names) {
    for (const char* Name : Names) C.Publish(Name);
  };
  C.PublishInherited();
  C.Property("ActivePage", &TPageControl::ActivePage, &TPageControl::SetActivePage);
  Publish({"Align", "Anchors", "BiDiMode", "Constraints", "DragCursor", "DragKind", "DragMode",
           "Enabled", "Font"});
  C.Property("HotTrack", &TPageControl::HotTrack, &TPageControl::SetHotTrack).Default(false);
  C.Property("MultiLine", &TPageControl::MultiLine, &TPageControl::SetMultiLine).Default(false);
  Publish({"ParentBiDiMode", "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint"});
  C.Property("Style", &TPageControl::Style, &TPageControl::SetStyle).Default(tsTabs);
  C.Property("TabHeight", &TPageControl::TabHeight, &TPageControl::SetTabHeight).Default(0);
  C.Property("TabIndex", &TPageControl::TabIndex, &TPageControl::SetTabIndex).Stored(false);
  C.Publish("TabOrder");
  C.Property("TabPosition", &TPageControl::TabPosition, &TPageControl::SetTabPosition)
      .Default(tpTop);
  C.Publish("TabStop").Default(true);
  C.Property("TabWidth", &TPageControl::TabWidth, &TPageControl::SetTabWidth).Default(0);
  C.Publish("Visible");
  C.Property("OnChange", &TPageControl::OnChange, &TPageControl::SetOnChange);
  C.Property("OnChanging", &TPageControl::OnChanging, &TPageControl::SetOnChanging);
  Publish({"OnDragDrop", "OnDragOver", "OnEndDock", "OnEndDrag", "OnEnter", "OnExit", "OnMouseDown",
           "OnMouseMove", "OnMouseUp", "OnResize", "OnStartDock", "OnStartDrag"});
})

namespace {

// Room around a tab's caption, and the frame the pages sit in.
constexpr int TabPadding = 6;
constexpr int TabRowLeft = 2;
constexpr int TabRowTop = 2;
constexpr int FrameWidth = 4;

}  // namespace

TPageControl::TPageControl(TComponent* AOwner) : TWinControl(AOwner) {
  SetColor(clBtnFace);
  SetBounds(0, 0, 289, 193);
  SetTabStop(true);
}

TPageControl::~TPageControl() {
  FPages.clear();
  FActivePage = nullptr;
}

void TPageControl::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  Params.WindowClass = "PAGECONTROL";
}

TTabSheet* TPageControl::Pages(int Index) const {
  if (Index < 0 || Index >= PageCount())
    throw EListError("Page index " + std::to_string(Index) + " out of bounds");
  return FPages[static_cast<size_t>(Index)];
}

void TPageControl::InsertPage(TTabSheet* Page) {
  FPages.push_back(Page);
  Page->SetBoundsRect(DisplayRect());
  Page->SetVisible(Page == FActivePage);
  TabsChanged();
}

void TPageControl::RemovePage(TTabSheet* Page) {
  if (Page == FActivePage) FActivePage = nullptr;
  std::erase(FPages, Page);
  TabsChanged();
}

void TPageControl::MovePage(TTabSheet* Page, int NewIndex) {
  NewIndex = std::clamp(NewIndex, 0, PageCount() - 1);
  std::erase(FPages, Page);
  FPages.insert(FPages.begin() + NewIndex, Page);
  TabsChanged();
}

// A page whose tab is hidden stays the active one until something else is chosen.
void TPageControl::TabsChanged() { Invalidate(); }

std::vector<TTabSheet*> TPageControl::ShownTabs() const {
  std::vector<TTabSheet*> Tabs;
  for (TTabSheet* Page : FPages)
    if (Page->TabVisible()) Tabs.push_back(Page);
  return Tabs;
}

int TPageControl::ActivePageIndex() const { return FActivePage ? FActivePage->PageIndex() : -1; }

void TPageControl::SetActivePageIndex(int Value) {
  SetActivePage(Value >= 0 && Value < PageCount() ? FPages[static_cast<size_t>(Value)] : nullptr);
}

void TPageControl::SetTabIndex(int Value) {
  if (TTabSheet* Page = PageOfTab(Value)) SetActivePage(Page);
}

TTabSheet* TPageControl::PageOfTab(int TabIndex) const {
  std::vector<TTabSheet*> Tabs = ShownTabs();
  return TabIndex >= 0 && TabIndex < static_cast<int>(Tabs.size())
             ? Tabs[static_cast<size_t>(TabIndex)]
             : nullptr;
}

void TPageControl::SetActivePage(TTabSheet* Value) {
  if (Value && Value->PageControl() != this) return;
  ShowPage(Value);
}

bool TPageControl::ShowPage(TTabSheet* Page) {
  TTabSheet* Old = FActivePage;
  if (Page == Old) return true;
  TCustomForm* Form = GetParentForm(this);
  TWinControl* Focused = Form ? Form->ActiveControl() : nullptr;
  const bool FocusLeaves =
      Form && Form->Showing() && Old && Focused && Old->ContainsControl(Focused);
  FActivePage = Page;
  if (Page) {
    Page->SetBoundsRect(DisplayRect());
    Page->SetVisible(true);
  }
  if (FocusLeaves) {
    TWinControl* Target = Page ? Page->FindNextControl(nullptr, true, true) : nullptr;
    if (!Target && CanFocus()) Target = this;
    if (!Form->SetFocusedControl(Target)) {
      FActivePage = Old;
      if (Page) Page->SetVisible(false);
      return false;
    }
  }
  if (Old) Old->SetVisible(false);
  Invalidate();
  if (Old && !ComponentState().Contains(csLoading)) Old->FOnHide(Old);
  if (Page && !ComponentState().Contains(csLoading)) Page->FOnShow(Page);
  return true;
}

TTabSheet* TPageControl::FindNextPage(TTabSheet* CurPage, bool GoForward,
                                      bool CheckTabVisible) const {
  const int Count = PageCount();
  if (Count == 0) return nullptr;
  auto It = std::find(FPages.begin(), FPages.end(), CurPage);
  int Start =
      It == FPages.end() ? (GoForward ? Count - 1 : 0) : static_cast<int>(It - FPages.begin());
  int I = Start;
  do {
    I = (I + (GoForward ? 1 : Count - 1)) % Count;
    TTabSheet* Page = FPages[static_cast<size_t>(I)];
    if (!CheckTabVisible || Page->TabVisible()) return Page;
  } while (I != Start);
  return nullptr;
}

void TPageControl::SelectNextPage(bool GoForward, bool CheckTabVisible) {
  ChangeByUser(FindNextPage(FActivePage, GoForward, CheckTabVisible));
}

void TPageControl::ChangeByUser(TTabSheet* Page) {
  if (!Page || Page == FActivePage || !CanChange()) return;
  if (ShowPage(Page)) Change();
}

bool TPageControl::CanChange() {
  bool Allow = true;
  FOnChanging(this, Allow);
  return Allow;
}

void TPageControl::Change() { FOnChange(this); }

void TPageControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TWinControl::MouseDown(Button, Shift, X, Y);
  if (Button == mbLeft) ChangeByUser(PageOfTab(IndexOfTabAt(X, Y)));
}

bool TPageControl::DialogChar(char Key) {
  for (TTabSheet* Page : ShownTabs())
    if (Page->IsAccel(Key)) {
      ChangeByUser(Page);
      return true;
    }
  return TWinControl::DialogChar(Key);
}

bool TPageControl::DialogKey(Word Key, TShiftState Shift) {
  const TCustomForm* Form = GetParentForm(this);
  const bool FocusInside = Form && Form->ActiveControl() && ContainsControl(Form->ActiveControl());
  if (FocusInside && Shift.Contains(ssCtrl) && !Shift.Contains(ssAlt)) {
    if (Key == VK_TAB) {
      SelectNextPage(!Shift.Contains(ssShift));
      return true;
    }
    if ((Key == VK_NEXT || Key == VK_PRIOR) && !Shift.Contains(ssShift)) {
      SelectNextPage(Key == VK_NEXT);
      return true;
    }
  }
  return TWinControl::DialogKey(Key, Shift);
}

void TPageControl::DefaultKeyDown(Word Key, TShiftState Shift) {
  TWinControl::DefaultKeyDown(Key, Shift);
  const int Step = Key == VK_RIGHT || Key == VK_DOWN ? 1 : Key == VK_LEFT || Key == VK_UP ? -1 : 0;
  if (Step == 0 || !Shift.Empty()) return;
  if (TTabSheet* Page = PageOfTab(TabIndex() + Step)) ChangeByUser(Page);
}

void TPageControl::SetStyle(TTabStyle Value) {
  FStyle = Value;
  Invalidate();
}

void TPageControl::SetTabPosition(TTabPosition Value) {
  FTabPosition = Value;
  Invalidate();
}

void TPageControl::SetMultiLine(bool Value) {
  FMultiLine = Value;
  Invalidate();
}

void TPageControl::SetTabHeight(int Value) {
  FTabHeight = std::max(Value, 0);
  AlignControls();
  Invalidate();
}

void TPageControl::SetTabWidth(int Value) {
  FTabWidth = std::max(Value, 0);
  Invalidate();
}

void TPageControl::CMFontChanged() {
  TWinControl::CMFontChanged();
  AlignControls();
}

int TPageControl::TabRowHeight() const {
  return FTabHeight > 0 ? FTabHeight : WidgetSet().TextExtent(*Font(), "Ag").cy + 7;
}

TRect TPageControl::TabRect(int TabIndex) const {
  std::vector<TTabSheet*> Tabs = ShownTabs();
  if (TabIndex < 0 || TabIndex >= static_cast<int>(Tabs.size())) return TRect{};
  int Left = TabRowLeft;
  for (int I = 0;; ++I) {
    const int Width =
        FTabWidth > 0
            ? FTabWidth
            : WidgetSet().TextExtent(*Font(), StripHotkey(Tabs[I]->Caption())).cx + 2 * TabPadding;
    if (I == TabIndex) return Rect(Left, TabRowTop, Left + Width, TabRowTop + TabRowHeight());
    Left += Width;
  }
}

int TPageControl::IndexOfTabAt(int X, int Y) const {
  const int Count = static_cast<int>(ShownTabs().size());
  for (int I = 0; I < Count; ++I) {
    const TRect R = TabRect(I);
    if (X >= R.Left && X < R.Right && Y >= R.Top && Y < R.Bottom) return I;
  }
  return -1;
}

TRect TPageControl::DisplayRect() const {
  const int Top = TabRowHeight() + FrameWidth;
  return Rect(FrameWidth, Top, std::max(ClientWidth() - FrameWidth, FrameWidth),
              std::max(ClientHeight() - FrameWidth, Top));
}

void TPageControl::AlignControls() {
  TWinControl::AlignControls();
  const TRect Area = DisplayRect();
  for (TTabSheet* Page : FPages) Page->SetBoundsRect(Area);
}

}  // namespace vcl
