#include "vcl/Menus.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <iterator>

#include "vcl/Forms.h"
#include "vcl/widgetset/WidgetSet.h"

namespace vcl {

// ---- Shortcuts --------------------------------------------------------------------

namespace {

struct TKeyName {
  Word Key;
  const char* Name;
};

// The names of the keys that are not a letter, a digit or a function key, as shortcut texts
// spell them (the punctuation keys with their US-keyboard characters).
constexpr TKeyName kKeyNames[] = {
    {VK_BACK, "BkSp"},   {VK_TAB, "Tab"},    {VK_RETURN, "Enter"}, {VK_ESCAPE, "Esc"},
    {VK_SPACE, "Space"}, {VK_PRIOR, "PgUp"}, {VK_NEXT, "PgDn"},    {VK_END, "End"},
    {VK_HOME, "Home"},   {VK_LEFT, "Left"},  {VK_UP, "Up"},        {VK_RIGHT, "Right"},
    {VK_DOWN, "Down"},   {VK_INSERT, "Ins"}, {VK_DELETE, "Del"},   {0x60, "Num 0"},
    {0x61, "Num 1"},     {0x62, "Num 2"},    {0x63, "Num 3"},      {0x64, "Num 4"},
    {0x65, "Num 5"},     {0x66, "Num 6"},    {0x67, "Num 7"},      {0x68, "Num 8"},
    {0x69, "Num 9"},     {0x6A, "Num *"},    {0x6B, "Num +"},      {0x6D, "Num -"},
    {0x6E, "Num Del"},   {0x6F, "Num /"},    {0xBA, ";"},          {0xBB, "="},
    {0xBC, ","},         {0xBD, "-"},        {0xBE, "."},          {0xBF, "/"},
    {0xC0, "`"},         {0xDB, "["},        {0xDC, "\\"},         {0xDD, "]"},
    {0xDE, "'"},
};

constexpr struct {
  TShortCut Flag;
  const char* Text;
} kModifiers[] = {{scShift, "Shift+"}, {scCtrl, "Ctrl+"}, {scAlt, "Alt+"}};

constexpr Word kFirstFunctionKey = VK_F1;
constexpr int kFunctionKeys = 24;

std::string KeyName(Word Key) {
  if ((Key >= 'A' && Key <= 'Z') || (Key >= '0' && Key <= '9'))
    return std::string(1, static_cast<char>(Key));
  if (Key >= kFirstFunctionKey && Key < kFirstFunctionKey + kFunctionKeys)
    return "F" + std::to_string(Key - kFirstFunctionKey + 1);
  for (const TKeyName& K : kKeyNames)
    if (K.Key == Key) return K.Name;
  return {};
}

bool StartsWithNoCase(const std::string& Text, std::size_t At, const char* Prefix) {
  const std::size_t Length = std::char_traits<char>::length(Prefix);
  return Text.size() - At >= Length && SameText(Text.substr(At, Length), Prefix);
}

}  // namespace

TShortCut ShortCut(Word Key, TShiftState Shift) {
  if (Key > 0xFF) return scNone;
  TShortCut Result = Key;
  if (Shift.Contains(ssShift)) Result |= scShift;
  if (Shift.Contains(ssCtrl)) Result |= scCtrl;
  if (Shift.Contains(ssAlt)) Result |= scAlt;
  return Result;
}

void ShortCutToKey(TShortCut ShortCut, Word& Key, TShiftState& Shift) {
  Key = ShortCut & 0xFF;
  Shift = TShiftState{};
  if (ShortCut & scShift) Shift.Include(ssShift);
  if (ShortCut & scCtrl) Shift.Include(ssCtrl);
  if (ShortCut & scAlt) Shift.Include(ssAlt);
}

std::string ShortCutToText(TShortCut ShortCut) {
  std::string Name = KeyName(ShortCut & 0xFF);
  if (Name.empty()) return {};
  std::string Result;
  for (const auto& M : kModifiers)
    if (ShortCut & M.Flag) Result += M.Text;
  return Result + Name;
}

TShortCut TextToShortCut(const std::string& Text) {
  TShortCut Modifiers = 0;
  std::size_t At = 0;
  for (bool More = true; More;) {
    More = false;
    for (const auto& M : kModifiers) {
      // "Ctrl+" followed by nothing names no key; "Shift++" would be a key named "+".
      if (StartsWithNoCase(Text, At, M.Text) && Text.size() > At + std::strlen(M.Text)) {
        Modifiers |= M.Flag;
        At += std::strlen(M.Text);
        More = true;
      }
    }
  }
  const std::string Name = Text.substr(At);
  if (Name.empty()) return scNone;
  for (Word Key = 1; Key <= 0xFF; ++Key) {
    const std::string Known = KeyName(Key);
    if (!Known.empty() && SameText(Known, Name)) return static_cast<TShortCut>(Modifiers | Key);
  }
  return scNone;
}

// ---- Captions ---------------------------------------------------------------------

std::string StripHotkey(const std::string& Caption) {
  std::string Shown;
  for (std::size_t I = 0; I < Caption.size(); ++I) {
    if (Caption[I] == '&') {
      if (I + 1 < Caption.size() && Caption[I + 1] == '&') {
        Shown += '&';
        ++I;
      }
      continue;
    }
    Shown += Caption[I];
  }
  return Shown;
}

char GetHotkey(const std::string& Caption) {
  for (std::size_t I = 0; I + 1 < Caption.size(); ++I) {
    if (Caption[I] != '&') continue;
    if (Caption[I + 1] != '&')
      return static_cast<char>(std::toupper(static_cast<unsigned char>(Caption[I + 1])));
    ++I;  // "&&" is a literal ampersand
  }
  return 0;
}

// ---- TMenuItem --------------------------------------------------------------------

VCL_REGISTER_CLASS(TMenuItem, [](auto& C) {
  C.PublishInherited();
  C.Property("AutoCheck", &TMenuItem::AutoCheck, &TMenuItem::SetAutoCheck).Default(false);
  C.Property("Caption", &TMenuItem::Caption, &TMenuItem::SetCaption);
  C.Property("Checked", &TMenuItem::Checked, &TMenuItem::SetChecked).Default(false);
  C.Property("Default", &TMenuItem::Default, &TMenuItem::SetDefault).Default(false);
  C.Property("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled).Default(true);
  C.Property("GroupIndex", &TMenuItem::GroupIndex, &TMenuItem::SetGroupIndex)
      .Default(std::uint8_t{0});
  C.Property("HelpContext", &TMenuItem::HelpContext, &TMenuItem::SetHelpContext).Default(0);
  C.Property("Hint", &TMenuItem::Hint, &TMenuItem::SetHint);
  C.Property("ImageIndex", &TMenuItem::ImageIndex, &TMenuItem::SetImageIndex).Default(-1);
  C.Property("RadioItem", &TMenuItem::RadioItem, &TMenuItem::SetRadioItem).Default(false);
  C.Property("ShortCut", &TMenuItem::ShortCut, &TMenuItem::SetShortCut).Default(TShortCut{0});
  C.Property("Visible", &TMenuItem::Visible, &TMenuItem::SetVisible).Default(true);
  C.Property("OnClick", &TMenuItem::OnClick, &TMenuItem::SetOnClick);
})

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

TMenuItem::~TMenuItem() {
  if (FParent) FParent->Remove(this);
  Clear();
}

void TMenuItem::Changed() {
  TMenu* Menu = GetParentMenu();
  if (Menu && !Menu->ComponentState().Contains(csDestroying) &&
      !ComponentState().Contains(csDestroying))
    Menu->ItemsChanged();
}

void TMenuItem::SetCaption(const std::string& Value) {
  if (Value == FCaption) return;
  FCaption = Value;
  Changed();
}

void TMenuItem::SetShortCut(TShortCut Value) {
  if (Value == FShortCut) return;
  FShortCut = Value;
  Changed();
}

void TMenuItem::SetChecked(bool Value) {
  if (Value == FChecked) return;
  FChecked = Value;
  if (Value && FRadioItem) TurnSiblingsOff();
  Changed();
}

void TMenuItem::TurnSiblingsOff() {
  if (!FParent) return;
  for (TMenuItem* Other : FParent->FItems)
    if (Other != this && Other->FRadioItem && Other->FGroupIndex == FGroupIndex)
      Other->FChecked = false;
}

void TMenuItem::SetRadioItem(bool Value) {
  if (Value == FRadioItem) return;
  FRadioItem = Value;
  if (Value && FChecked) TurnSiblingsOff();
  Changed();
}

void TMenuItem::SetGroupIndex(std::uint8_t Value) {
  if (Value == FGroupIndex) return;
  FGroupIndex = Value;
  if (FRadioItem && FChecked) TurnSiblingsOff();
  Changed();
}

void TMenuItem::SetAutoCheck(bool Value) { FAutoCheck = Value; }

void TMenuItem::SetEnabled(bool Value) {
  if (Value == FEnabled) return;
  FEnabled = Value;
  Changed();
}

void TMenuItem::SetVisible(bool Value) {
  if (Value == FVisible) return;
  FVisible = Value;
  if (TMenu* Menu = GetParentMenu(); Menu && !Value) Menu->ItemRemoved(this);
  Changed();
}

void TMenuItem::SetDefault(bool Value) {
  if (Value == FDefault) return;
  // One default item a submenu.
  if (Value && FParent)
    for (TMenuItem* Other : FParent->FItems) Other->FDefault = false;
  FDefault = Value;
  Changed();
}

void TMenuItem::SetHint(const std::string& Value) {
  if (Value == FHint) return;
  FHint = Value;
  Changed();
}

TMenuItem* TMenuItem::Items(int Index) const {
  if (Index < 0 || Index >= Count())
    throw EMenuError("Menu index " + std::to_string(Index) + " out of bounds");
  return FItems[static_cast<std::size_t>(Index)];
}

int TMenuItem::IndexOf(const TMenuItem* Item) const {
  auto Found = std::find(FItems.begin(), FItems.end(), Item);
  return Found == FItems.end() ? -1 : static_cast<int>(Found - FItems.begin());
}

TMenuItem* TMenuItem::Find(const std::string& ACaption) const {
  const std::string Wanted = StripHotkey(ACaption);
  for (TMenuItem* Item : FItems)
    if (Item->FVisible && SameText(StripHotkey(Item->FCaption), Wanted)) return Item;
  return nullptr;
}

void TMenuItem::Add(TMenuItem* Item) { Insert(Count() - (Item && Item->FParent == this), Item); }

void TMenuItem::Insert(int Index, TMenuItem* Item) {
  if (!Item) throw EMenuError("Cannot insert nil into " + (Name().empty() ? "a menu" : Name()));
  for (const TMenuItem* Up = this; Up; Up = Up->FParent)
    if (Up == Item) throw EMenuError("A menu item cannot be inserted into itself");
  if (Item->FParent) Item->FParent->Remove(Item);
  if (Index < 0 || Index > Count())
    throw EMenuError("Menu index " + std::to_string(Index) + " out of bounds");
  FItems.insert(FItems.begin() + Index, Item);
  Item->FParent = this;
  if (Item->FRadioItem && Item->FChecked) Item->TurnSiblingsOff();
  Changed();
}

void TMenuItem::Delete(int Index) {
  TMenuItem* Item = Items(Index);
  if (TMenu* Menu = GetParentMenu()) Menu->ItemRemoved(Item);
  FItems.erase(FItems.begin() + Index);
  Item->FParent = nullptr;
  Changed();
}

void TMenuItem::Remove(TMenuItem* Item) {
  const int Index = IndexOf(Item);
  if (Index < 0) throw EMenuError("The menu item is not in " + Name());
  Delete(Index);
}

void TMenuItem::Clear() {
  while (!FItems.empty()) delete FItems.back();  // each leaves this submenu as it goes
}

TMenu* TMenuItem::GetParentMenu() const {
  const TMenuItem* Root = this;
  while (Root->FParent) Root = Root->FParent;
  return Root->FMenu;
}

TComponent* TMenuItem::GetParentComponent() const {
  if (FParent && FParent->FMenu) return FParent->FMenu;
  return FParent;
}

void TMenuItem::SetParentComponent(TComponent* Value) {
  if (auto* Menu = dynamic_cast<TMenu*>(Value)) return Menu->Items()->Add(this);
  if (auto* Item = dynamic_cast<TMenuItem*>(Value)) return Item->Add(this);
  throw EMenuError("A menu item goes into a menu or a menu item, not into a " +
                   (Value ? Value->ClassName() : std::string("nil")));
}

void TMenuItem::Click() {
  if (!FEnabled) return;
  if (FAutoCheck) SetChecked(FRadioItem || !FChecked);
  FOnClick(this);
}

// ---- TMenu ------------------------------------------------------------------------

VCL_REGISTER_ABSTRACT_CLASS(TMenu)

namespace {

TMenu* OpenNow = nullptr;

bool Selectable(const TMenuItem* Item) { return Item->Visible() && !Item->IsLine(); }

bool IsInside(const TMenuItem* Item, const TMenuItem* Subtree) {
  for (; Item; Item = Item->Parent())
    if (Item == Subtree) return true;
  return false;
}

char KeyChar(Word Key) {
  if ((Key >= 'A' && Key <= 'Z') || (Key >= '0' && Key <= '9')) return static_cast<char>(Key);
  return 0;
}

TMenuItem* ItemOfHotkey(const TMenuItem& Level, char Hotkey) {
  if (Hotkey == 0) return nullptr;
  for (int I = 0; I < Level.Count(); ++I)
    if (Selectable(Level.Items(I)) && GetHotkey(Level.Items(I)->Caption()) == Hotkey)
      return Level.Items(I);
  return nullptr;
}

TMenuItem* FirstSelectable(const TMenuItem& Level) {
  for (int I = 0; I < Level.Count(); ++I)
    if (Selectable(Level.Items(I))) return Level.Items(I);
  return nullptr;
}

TMenuItem* FindIn(const TMenuItem& Level, TShortCut Value) {
  for (int I = 0; I < Level.Count(); ++I) {
    TMenuItem* Item = Level.Items(I);
    if (!Item->Visible() || !Item->Enabled()) continue;
    if (Item->Count() == 0 && Item->ShortCut() == Value) return Item;
    if (TMenuItem* Inner = FindIn(*Item, Value)) return Inner;
  }
  return nullptr;
}

}  // namespace

TMenu::TMenu(TComponent* AOwner) : TComponent(AOwner), FItems(new TMenuItem(this)) {
  FItems->FMenu = this;
}

TMenu::~TMenu() {
  CloseMenu();
  FPeer.reset();
  // The items go with the root after this menu is gone: they are in no menu by then.
  FItems->FMenu = nullptr;
}

TMenuItem* TMenu::FindShortCut(TShortCut Value) const {
  return Value == scNone ? nullptr : FindIn(*FItems, Value);
}

bool TMenu::IsShortCut(Word Key, TShiftState Shift) {
  TMenuItem* Item = FindShortCut(ShortCut(Key, Shift));
  if (!Item) return false;
  Item->Click();
  return true;
}

TMenu* TMenu::OpenMenu() { return OpenNow; }

void TMenu::ItemsChanged() {
  if (FPeer) FPeer->ItemsChanged();
}

void TMenu::ItemRemoved(TMenuItem* Item) {
  if (!IsOpen()) return;
  bool Affected = IsInside(FSelected, Item);
  for (TMenuItem* Open : FOpen) Affected = Affected || IsInside(Open, Item);
  if (Affected) CloseMenu();
}

void TMenu::ShowOpenState() {
  if (FPeer) FPeer->ShowOpen(FOpen, FSelected);
}

void TMenu::BeginOpen(TMenuItem* Selected) {
  if (OpenNow && OpenNow != this) OpenNow->CloseMenu();
  OpenNow = this;
  FOpen = {FItems};
  FSelected = Selected;
  ShowOpenState();
}

void TMenu::CloseMenu() {
  if (OpenNow != this) return;
  OpenNow = nullptr;
  FOpen.clear();
  FSelected = nullptr;
  ShowOpenState();
}

void TMenu::OpenSubmenu(TMenuItem& Item) {
  if (!Item.Enabled()) return;
  // OnClick of an item fires as its submenu opens: the moment applications fill it or
  // update what is enabled in it.
  Item.Click();
  if (!IsOpen() || Item.GetParentMenu() != this) return;
  FOpen.push_back(&Item);
  FSelected = FirstSelectable(Item);
  ShowOpenState();
}

void TMenu::Choose(TMenuItem& Item) {
  if (Item.Count() > 0) return OpenSubmenu(Item);
  if (!Item.Enabled()) return;
  CloseMenu();
  Item.Click();
}

void TMenu::Step(int Direction) {
  const TMenuItem& Level = *FOpen.back();
  const int N = Level.Count();
  int I = FSelected ? Level.IndexOf(FSelected) : (Direction > 0 ? -1 : N);
  for (int Tried = 0; Tried < N; ++Tried) {
    I = ((I + Direction) % N + N) % N;
    if (Selectable(Level.Items(I))) {
      FSelected = Level.Items(I);
      return ShowOpenState();
    }
  }
}

void TMenu::OpenMenuKey(Word Key, TShiftState Shift) {
  if (!IsOpen()) return;
  const bool OnBar = IsBar() && FOpen.size() == 1;
  const bool Vertical = !OnBar;
  auto CloseLevel = [this] {
    TMenuItem* Closed = FOpen.back();
    FOpen.pop_back();
    FSelected = Closed;
    ShowOpenState();
  };
  switch (Key) {
    case VK_ESCAPE:
      if (FOpen.size() > 1) return CloseLevel();
      return CloseMenu();
    case VK_F10: return CloseMenu();
    case VK_RETURN:
      if (FSelected) Choose(*FSelected);
      return;
    case VK_UP:
    case VK_DOWN:
      if (Vertical) return Step(Key == VK_DOWN ? 1 : -1);
      if (FSelected && FSelected->Count() > 0) OpenSubmenu(*FSelected);
      return;
    case VK_LEFT:
    case VK_RIGHT: {
      const int Direction = Key == VK_RIGHT ? 1 : -1;
      if (OnBar) return Step(Direction);
      if (Direction > 0 && FSelected && FSelected->Count() > 0 && FSelected->Enabled())
        return OpenSubmenu(*FSelected);
      const std::size_t Nested = IsBar() ? 2 : 1;  // levels that Left leaves open
      if (Direction < 0 && FOpen.size() > Nested) return CloseLevel();
      if (!IsBar()) return;
      // From a dropped menu of the bar to its neighbour, dropped too.
      FSelected = FOpen[1];
      FOpen.resize(1);
      Step(Direction);
      if (FSelected && FSelected->Count() > 0 && FSelected->Enabled()) OpenSubmenu(*FSelected);
      return;
    }
    default:
      if (Shift.Contains(ssCtrl)) return;
      if (TMenuItem* Item = ItemOfHotkey(*FOpen.back(), KeyChar(Key))) {
        FSelected = Item;
        ShowOpenState();
        Choose(*Item);
      }
      return;
  }
}

void TMenu::HandleItemClickByPeer(TMenuItem& Item) noexcept {
  HandleExceptions([&] {
    if (Item.GetParentMenu() != this || Item.Count() > 0) return;
    CloseMenu();
    Item.Click();
  });
}

void TMenu::HandleOpenedByPeer(TMenuItem& Item) noexcept {
  HandleExceptions([&] {
    if (Item.GetParentMenu() != this || Item.Parent() == nullptr) return;
    if (!IsOpen()) BeginOpen(nullptr);
    std::vector<TMenuItem*> Chain;
    for (TMenuItem* Up = Item.Parent(); Up; Up = Up->Parent()) Chain.insert(Chain.begin(), Up);
    FOpen = std::move(Chain);
    FSelected = &Item;
    OpenSubmenu(Item);
  });
}

void TMenu::HandleClosedByPeer() noexcept {
  HandleExceptions([&] { CloseMenu(); });
}

void TMenu::HandleSelectedByPeer(TMenuItem& Item) noexcept {
  if (!IsOpen() || Item.GetParentMenu() != this) return;
  auto Level = std::find(FOpen.begin(), FOpen.end(), Item.Parent());
  if (Level == FOpen.end()) return;
  FOpen.erase(std::next(Level), FOpen.end());
  FSelected = &Item;
}

// ---- TMainMenu --------------------------------------------------------------------

VCL_REGISTER_CLASS(TMainMenu)

TMainMenu::TMainMenu(TComponent* AOwner) : TMenu(AOwner) {}

TMainMenu::~TMainMenu() { CloseMenu(); }

void TMainMenu::ItemsChanged() { TMenu::ItemsChanged(); }

void TMainMenu::FormWindowCreated(TCustomForm& Form) {
  FForm = &Form;
  FPeer = WidgetSet().CreateMenuBarPeer(*this, Form);
}

void TMainMenu::FormWindowDestroyed() {
  CloseMenu();
  FPeer.reset();
}

bool TMainMenu::OpenByAccelerator(Word Key) {
  TMenuItem* Item = ItemOfHotkey(*Items(), KeyChar(Key));
  if (!Item) return false;
  BeginOpen(Item);
  Choose(*Item);
  return true;
}

bool TMainMenu::OpenBar() {
  TMenuItem* First = FirstSelectable(*Items());
  if (!First) return false;
  BeginOpen(First);
  return true;
}

// ---- TPopupMenu -------------------------------------------------------------------

VCL_REGISTER_CLASS(TPopupMenu, [](auto& C) {
  C.IgnoresInsertions();  // its Notification reacts to removals only
  C.PublishInherited();
  C.Property("Alignment", &TPopupMenu::Alignment, &TPopupMenu::SetAlignment).Default(paLeft);
  C.Property("AutoPopup", &TPopupMenu::AutoPopup, &TPopupMenu::SetAutoPopup).Default(true);
  C.Property("HelpContext", &TPopupMenu::HelpContext, &TPopupMenu::SetHelpContext).Default(0);
  C.Property("OnPopup", &TPopupMenu::OnPopup, &TPopupMenu::SetOnPopup);
})

TPopupMenu::TPopupMenu(TComponent* AOwner) : TMenu(AOwner) {}

void TPopupMenu::SetPopupComponent(TComponent* Value) {
  if (Value == FPopupComponent) return;
  if (FPopupComponent) FPopupComponent->RemoveFreeNotification(this);
  FPopupComponent = Value;
  if (FPopupComponent) FPopupComponent->FreeNotification(this);
}

void TPopupMenu::Notification(TComponent* AComponent, TOperation Operation) {
  TMenu::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FPopupComponent) FPopupComponent = nullptr;
}

void TPopupMenu::Popup(int X, int Y) {
  if (TMenu* Open = OpenMenu()) Open->CloseMenu();
  FPopupPoint = Point(X, Y);
  FOnPopup(this);
  if (!FirstSelectable(*Items())) return;
  if (!FPeer) FPeer = WidgetSet().CreatePopupMenuPeer(*this);
  BeginOpen(nullptr);
}

// ---- Keys and menus ---------------------------------------------------------------

bool MenuKeyBeforeControl(TWinControl& Control, Word Key, TShiftState Shift) {
  if (TMenu* Open = TMenu::OpenMenu()) {
    Open->OpenMenuKey(Key, Shift);
    return true;
  }
  for (TWinControl* C = &Control; C; C = C->Parent())
    if (TPopupMenu* Popup = C->PopupMenu(); Popup && Popup->IsShortCut(Key, Shift)) return true;
  TCustomForm* Form = GetParentForm(&Control);
  return Form && Form->Menu() && Form->Menu()->IsShortCut(Key, Shift);
}

bool MenuKeyAfterControl(TWinControl& Control, Word Key, TShiftState Shift) {
  const bool Alt = Shift.Contains(ssAlt), Ctrl = Shift.Contains(ssCtrl),
             ShiftDown = Shift.Contains(ssShift);
  if ((Key == VK_F10 && ShiftDown && !Alt && !Ctrl) || (Key == VK_APPS && !Alt && !Ctrl))
    return ShowPopupMenu(Control, std::nullopt);
  TCustomForm* Form = GetParentForm(&Control);
  TMainMenu* Menu = Form ? Form->Menu() : nullptr;
  if (!Menu) return false;
  if (Alt && !Ctrl) return Menu->OpenByAccelerator(Key);
  if (Key == VK_F10 && !Ctrl && !ShiftDown) return Menu->OpenBar();
  return false;
}

bool ShowPopupMenu(TControl& Control, const std::optional<TPoint>& At) {
  TPopupMenu* Popup = Control.PopupMenu();
  if (!Popup || !Popup->AutoPopup()) return false;
  const TPoint P = At ? *At : Control.ClientToScreen(Point(0, 0));
  Popup->SetPopupComponent(&Control);
  Popup->Popup(P.X, P.Y);
  return true;
}

}  // namespace vcl
