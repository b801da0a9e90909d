// Menus: the items of a form's menu bar and of pop-up menus, their shortcut keys and
// accelerators, and the keyboard walk through an open menu. A menu is the truth about its
// items and about what is open; its window (a TMenuPeer of the window system) mirrors both
// and reports the user's clicks.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "vcl/Controls.h"

namespace vcl {

class TMenu;
class TMenuPeer;
class TCustomForm;

// ---- Shortcuts --------------------------------------------------------------------

// A key with its modifiers in one number, as forms store it: the virtual-key code in the
// low byte, scShift, scCtrl and scAlt above it; 0 is no shortcut.
using TShortCut = Word;
constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;
constexpr TShortCut scNone = 0;

// The shortcut of Key (low byte) with the Shift, Ctrl and Alt of Shift.
TShortCut ShortCut(Word Key, TShiftState Shift);
void ShortCutToKey(TShortCut ShortCut, Word& Key, TShiftState& Shift);
// "Ctrl+S", "Shift+Ctrl+F2", "Del"; empty for 0 and for a key without a name.
std::string ShortCutToText(TShortCut ShortCut);
// The reverse, modifiers in any order and case ("ctrl+s"); 0 for a text that names no key.
TShortCut TextToShortCut(const std::string& Text);

// ---- Captions ---------------------------------------------------------------------

// The caption of a separator line.
inline constexpr const char* cLineCaption = "-";
// The caption as shown: each single '&' dropped, "&&" shown as one '&'.
std::string StripHotkey(const std::string& Caption);
// The upper-cased character after the first single '&' (the accelerator), or 0.
char GetHotkey(const std::string& Caption);

// ---- TMenuItem ---------------------------------------------------------------------

// One entry of a menu, with the entries of its submenu. Items are stored in a form as
// objects nested in their menu and in each other; a sub-item belongs to its parent item,
// which frees it.
class TMenuItem : public TComponent {
  VCL_CLASS(TMenuItem, TComponent)

 public:
  explicit TMenuItem(TComponent* AOwner);
  // Leaves its parent item and frees its sub-items.
  ~TMenuItem() override;

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& Value);
  // A caption of "-": a separator, never selected or clicked.
  bool IsLine() const { return FCaption == cLineCaption; }
  TShortCut ShortCut() const { return FShortCut; }
  void SetShortCut(TShortCut Value);
  // Checking a radio item unchecks the radio items of the same GroupIndex beside it.
  bool Checked() const { return FChecked; }
  void SetChecked(bool Value);
  bool RadioItem() const { return FRadioItem; }
  void SetRadioItem(bool Value);
  std::uint8_t GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(std::uint8_t Value);
  // A click toggles Checked before OnClick fires.
  bool AutoCheck() const { return FAutoCheck; }
  void SetAutoCheck(bool Value);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  // The item shown in bold, the one a double click on the menu's owner would choose.
  bool Default() const { return FDefault; }
  void SetDefault(bool Value);
  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& Value);
  Integer HelpContext() const { return FHelpContext; }
  void SetHelpContext(Integer Value) { FHelpContext = Value; }
  // An image of the menu's image list; kept as stored (menus show no images here).
  Integer ImageIndex() const { return FImageIndex; }
  void SetImageIndex(Integer Value) { FImageIndex = Value; }

  int Count() const { return static_cast<int>(FItems.size()); }
  TMenuItem* Items(int Index) const;  // EMenuError when out of range
  int IndexOf(const TMenuItem* Item) const;
  // The visible sub-item of this caption, compared without accelerators and case
  // ("save as..." finds "Save &As..."), or nullptr.
  TMenuItem* Find(const std::string& ACaption) const;
  // Adds Item (taken from the item it was in) at the end or at Index (0..Count).
  void Add(TMenuItem* Item);
  void Insert(int Index, TMenuItem* Item);
  // Takes the item at Index out of the submenu without freeing it.
  void Delete(int Index);
  void Remove(TMenuItem* Item);
  // Frees every sub-item.
  void Clear();
  // The item whose submenu holds this one, nullptr for a menu's root.
  TMenuItem* Parent() const { return FParent; }
  int MenuIndex() const { return FParent ? FParent->IndexOf(this) : -1; }
  // The menu the item is in, nullptr while it is in none.
  TMenu* GetParentMenu() const;

  // As the user chose it: nothing when disabled; AutoCheck toggles Checked; OnClick fires.
  // An item with a submenu is clicked as its submenu opens.
  virtual void Click();

  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;
  // A TMenu (its root) or a TMenuItem; EMenuError otherwise.
  void SetParentComponent(TComponent* Value) override;

  VCL_EVENT(TNotifyEvent, OnClick)

 private:
  friend class TMenu;
  // Tells the menu that its items look different now.
  void Changed();
  void TurnSiblingsOff();

  std::string FCaption;
  TShortCut FShortCut = 0;
  bool FChecked = false;
  bool FRadioItem = false;
  std::uint8_t FGroupIndex = 0;
  bool FAutoCheck = false;
  bool FEnabled = true;
  bool FVisible = true;
  bool FDefault = false;
  std::string FHint;
  Integer FHelpContext = 0;
  Integer FImageIndex = -1;
  TMenuItem* FParent = nullptr;
  TMenu* FMenu = nullptr;  // set on a menu's root only
  std::vector<TMenuItem*> FItems;
  TNotifyEvent FOnClick;
};

VCL_EXCEPTION_CLASS(EMenuError, Exception);

// ---- TMenu -------------------------------------------------------------------------

// A tree of items under a root (Items) and, while the user works in it, the part that is
// open. One menu at a time is open; it has the keyboard until it closes.
class TMenu : public TComponent {
  VCL_CLASS(TMenu, TComponent)

 public:
  explicit TMenu(TComponent* AOwner);
  ~TMenu() override;

  TMenuItem* Items() const { return FItems; }
  // The enabled, visible item with this shortcut inside enabled, visible submenus; nullptr.
  TMenuItem* FindShortCut(TShortCut Value) const;
  // Clicks the item FindShortCut finds and returns true; false (nothing done) without one.
  bool IsShortCut(Word Key, TShiftState Shift);

  // ---- While open
  // The menu that is open now, nullptr when none is.
  static TMenu* OpenMenu();
  bool IsOpen() const { return OpenMenu() == this; }
  // The items whose submenus are shown, from the root (Items) on; empty when closed. A main
  // menu's root is its bar, which is always shown.
  const std::vector<TMenuItem*>& OpenItems() const { return FOpen; }
  // The highlighted item of the innermost open submenu (of the bar), or nullptr.
  TMenuItem* Selected() const { return FSelected; }
  // A key while the menu is open: arrows walk it, Enter chooses, Escape closes a submenu
  // (the last one the menu), F10 closes the menu, a letter chooses the item of that
  // accelerator; every other key is taken and does nothing.
  void OpenMenuKey(Word Key, TShiftState Shift);
  // Closes the menu without choosing anything.
  void CloseMenu();

  // ---- Entry points of the window system; they never throw
  // The user clicked Item in the shown menu: the menu closes, then Item is clicked.
  void HandleItemClickByPeer(TMenuItem& Item) noexcept;
  // The user opened Item's submenu with the mouse, or closed the menu by clicking beside it.
  void HandleOpenedByPeer(TMenuItem& Item) noexcept;
  void HandleClosedByPeer() noexcept;
  // The mouse moved onto Item.
  void HandleSelectedByPeer(TMenuItem& Item) noexcept;

  TMenuPeer* Peer() const { return FPeer.get(); }

 protected:
  friend class TMenuItem;
  // The items changed: the window shows them again.
  virtual void ItemsChanged();
  // An item is going: it is no longer open or highlighted.
  void ItemRemoved(TMenuItem* Item);
  // Whether the items of the first level stand side by side (a bar).
  virtual bool IsBar() const { return false; }
  // Opens the menu with FOpen = {Items()} and Selected highlighted; the peer is told.
  void BeginOpen(TMenuItem* Selected);
  // Shows Item's submenu (its OnClick fires first) and highlights its first item.
  void OpenSubmenu(TMenuItem& Item);
  void ShowOpenState();
  // Enter on Item: its submenu opens, or the menu closes and Item is clicked (a disabled
  // item does neither).
  void Choose(TMenuItem& Item);

  std::unique_ptr<TMenuPeer> FPeer;

 private:
  void Step(int Direction);  // the next (1) or previous (-1) item of the innermost level

  TMenuItem* FItems;  // owned through the component list
  std::vector<TMenuItem*> FOpen;
  TMenuItem* FSelected = nullptr;
};

// The menu bar of a form (the form's Menu property).
class TMainMenu : public TMenu {
  VCL_CLASS(TMainMenu, TMenu)

 public:
  explicit TMainMenu(TComponent* AOwner);
  ~TMainMenu() override;

  // The form that shows this menu as its bar, nullptr when none does.
  TCustomForm* Form() const { return FForm; }
  // Alt+Key: opens the top-level menu whose accelerator Key is; false when none has it.
  bool OpenByAccelerator(Word Key);
  // F10: the bar takes the keyboard with its first item highlighted and no menu dropped; the
  // arrows, Enter and the accelerators go on from there. False when no item can be.
  bool OpenBar();

 protected:
  friend class TCustomForm;
  bool IsBar() const override { return true; }
  void ItemsChanged() override;
  // The form's window was made (the bar's is made with it) or is going.
  void FormWindowCreated(TCustomForm& Form);
  void FormWindowDestroyed();

 private:
  TCustomForm* FForm = nullptr;
};

enum TPopupAlignment : std::uint8_t { paLeft, paRight, paCenter };
VCL_ENUM(TPopupAlignment, paLeft, paRight, paCenter)

// A menu shown at a point: by a control whose PopupMenu it is (a right click, Shift+F10,
// the context-menu key) or by the program (Popup).
class TPopupMenu : public TMenu {
  VCL_CLASS(TPopupMenu, TMenu)

 public:
  explicit TPopupMenu(TComponent* AOwner);

  // Whether the controls that name it show it on a right click or the context-menu key.
  bool AutoPopup() const { return FAutoPopup; }
  void SetAutoPopup(bool Value) { FAutoPopup = Value; }
  // Which edge of the menu the point is: paLeft its left edge.
  TPopupAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TPopupAlignment Value) { FAlignment = Value; }
  Integer HelpContext() const { return FHelpContext; }
  void SetHelpContext(Integer Value) { FHelpContext = Value; }
  // The control it was shown for last (nullptr when the program showed it).
  TComponent* PopupComponent() const { return FPopupComponent; }
  void SetPopupComponent(TComponent* Value);
  // The screen point it was shown at last.
  TPoint PopupPoint() const { return FPopupPoint; }

  // Fires OnPopup, then shows the menu with its left top (by Alignment) at the screen point
  // and opens it for the keyboard; returns at once, the menu staying open until an item is
  // chosen or it is closed. An open menu closes first.
  void Popup(int X, int Y);

  VCL_EVENT(TNotifyEvent, OnPopup)

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  bool FAutoPopup = true;
  TPopupAlignment FAlignment = paLeft;
  Integer FHelpContext = 0;
  TComponent* FPopupComponent = nullptr;
  TPoint FPopupPoint;
  TNotifyEvent FOnPopup;
};

// ---- Keys and menus ---------------------------------------------------------------

// What a key stroke does to menus before the focused Control sees it: a menu that is open
// takes it; otherwise a shortcut of the pop-up menu of Control or of a parent, then of the
// form's main menu, is clicked. True when the key went to a menu.
bool MenuKeyBeforeControl(TWinControl& Control, Word Key, TShiftState Shift);
// What a key the control left alone does: Alt+letter opens the form's main menu at that
// accelerator, F10 alone opens its bar (TMainMenu::OpenBar), Shift+F10 and the context-menu
// key show the control's pop-up menu. True when it did.
bool MenuKeyAfterControl(TWinControl& Control, Word Key, TShiftState Shift);
// Shows the pop-up menu of Control (AutoPopup) at the screen point: for a right click at the
// pointer, for the keyboard (At empty) at the control's client origin. OnPopup sees
// PopupComponent set. False when it has none.
bool ShowPopupMenu(TControl& Control, const std::optional<TPoint>& At);

// The context-menu key (VK_APPS).
constexpr Word VK_APPS = 0x5D;

}  // namespace vcl
