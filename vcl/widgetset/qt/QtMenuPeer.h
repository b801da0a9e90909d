// The windows of menus on Qt: a QMenuBar across the top of a form's window, or a QMenu for a
// pop-up menu, with a QMenu for each submenu and a QAction for each item. They are made
// again from the items whenever those change and are opened and closed as the menu says.
// The user's mouse reaches the menu (a click, a submenu opened or the menu closed); a key
// pressed while a QMenu has the keyboard goes to the focused control, whose dispatch hands
// it to the open menu. Qt's own shortcuts and mnemonics are never used: the class library
// matches the keys.
#pragma once

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <map>
#include <memory>
#include <vector>

#include "vcl/Menus.h"
#include "vcl/widgetset/WidgetSet.h"

namespace vcl {

class TQtMenuEvents;

// A menu bar that also shows the item the class library highlights while none of the bar's
// menus is dropped (after F10, or after Escape closed the dropped menu).
class TQtMenuBar : public QMenuBar {
 public:
  using QMenuBar::QMenuBar;
  QAction* Highlighted() const { return FHighlighted; }
  void SetHighlighted(QAction* Action);

 protected:
  void paintEvent(QPaintEvent* Event) override;

 private:
  QPointer<QAction> FHighlighted;
};

class TQtMenuPeer : public TMenuPeer {
 public:
  // FormWidget: the form's window, for a bar; nullptr for a pop-up menu.
  TQtMenuPeer(TMenu& Menu, QWidget* FormWidget);
  ~TQtMenuPeer() override;

  void ItemsChanged() override;
  void ShowOpen(const std::vector<TMenuItem*>& Open, TMenuItem* Selected) override;

  // What shows the menu: the bar, or the pop-up menu's QMenu.
  TQtMenuBar* Bar() const { return FBar.data(); }
  QMenu* PopupWidget() const { return FPopup.data(); }
  // The QAction of an item and the QMenu of an item with a submenu; nullptr when none.
  QAction* ActionOf(const TMenuItem& Item) const;
  QMenu* SubmenuOf(const TMenuItem& Item) const;

 private:
  friend class TQtMenuEvents;
  void Build();
  void Fill(QWidget& Target, const TMenuItem& Level);
  void Triggered(QAction* Action);
  void Shown(QMenu* Menu, bool Visible);
  void Hovered(QAction* Action);
  void SyncChecks();
  void PlaceBar();
  // Shown, or being opened by Qt.
  bool IsShown(QMenu* Menu) const { return Menu->isVisible() || Menu == FOpening; }
  QMenu* NewMenu(QWidget* Parent);

  TMenu& FMenu;
  QPointer<QWidget> FForm;
  QPointer<TQtMenuBar> FBar;
  QPointer<QMenu> FPopup;
  TQtMenuEvents* FEvents;  // deleted by Qt, later
  std::map<const TMenuItem*, QAction*> FActions;
  std::map<const TMenuItem*, QMenu*> FSubmenus;
  std::map<QAction*, TMenuItem*> FItems;
  std::map<QMenu*, TMenuItem*> FMenuItems;
  std::vector<QPointer<QObject>> FBuilt;  // the menus and actions Build made
  bool FMirroring = false;                // the peer itself opens or closes Qt's menus
  QMenu* FOpening = nullptr;              // the menu Qt is opening by itself
};

}  // namespace vcl
