#include "vcl/widgetset/qt/QtMenuPeer.h"

#include <QActionGroup>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionMenuItem>
#include <QTimer>
#include <utility>

#include "vcl/Forms.h"
#include "vcl/Scope.h"
#include "vcl/widgetset/qt/QtConvert.h"
#include "vcl/widgetset/qt/QtKeys.h"
#include "vcl/widgetset/qt/QtPeer.h"

namespace vcl {

// Qt's side of a menu peer: what its widgets report, and the keys they get. It outlives the
// peer when the peer goes while Qt is delivering one of its events.
class TQtMenuEvents : public QObject {
 public:
  TQtMenuPeer* Peer = nullptr;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (!Peer) return false;
    switch (Event->type()) {
      case QEvent::KeyPress: {
        // The open menu has the keyboard; the class library walks it.
        Event->accept();
        const TQtKeyStroke Stroke = TranslateKeyEvent(*static_cast<QKeyEvent*>(Event));
        TWinControl* Target = Screen()->ActiveControl();
        if (!Target) Target = Screen()->ActiveForm();
        TQtDispatch Scope;
        if (Target && (Stroke.Key != 0 || Stroke.Char != 0))
          Target->HandleKeyStroke(Stroke.Key, Stroke.Shift, Stroke.Char);
        return true;
      }
      case QEvent::KeyRelease:
      case QEvent::ShortcutOverride: Event->accept(); return true;
      case QEvent::Resize:
        if (Watched == Peer->FForm.data()) Peer->PlaceBar();
        return false;
      default: return false;
    }
  }
};

namespace {

// The action's text: the caption with its accelerator, and after a tab the shortcut, which
// QMenu shows in a column of its own.
QString ActionText(const TMenuItem& Item) {
  QString Text = ToQString(Item.Caption());
  if (Item.ShortCut() != scNone)
    Text += QLatin1Char('\t') + ToQString(ShortCutToText(Item.ShortCut()));
  return Text;
}

}  // namespace

// ---- TQtMenuBar -----------------------------------------------------------------

void TQtMenuBar::SetHighlighted(QAction* Action) {
  if (Action == FHighlighted) return;
  FHighlighted = Action;
  update();
}

void TQtMenuBar::paintEvent(QPaintEvent* Event) {
  QMenuBar::paintEvent(Event);
  // Qt highlights an item itself only while its menu is dropped or the mouse is on it.
  if (!FHighlighted || activeAction() || !FHighlighted->isVisible()) return;
  QPainter Painter(this);
  QStyleOptionMenuItem Option;
  initStyleOption(&Option, FHighlighted);
  Option.rect = actionGeometry(FHighlighted);
  Option.state |= QStyle::State_Selected | QStyle::State_Sunken;
  style()->drawControl(QStyle::CE_MenuBarItem, &Option, &Painter, this);
}

// ---- TQtMenuPeer ----------------------------------------------------------------

TQtMenuPeer::TQtMenuPeer(TMenu& Menu, QWidget* FormWidget)
    : FMenu(Menu), FForm(FormWidget), FEvents(new TQtMenuEvents) {
  FEvents->Peer = this;
  if (FormWidget) {
    FBar = new TQtMenuBar(FormWidget);
    FBar->setNativeMenuBar(false);
    FBar->setFocusPolicy(Qt::NoFocus);
    FBar->installEventFilter(FEvents);
    FormWidget->installEventFilter(FEvents);
    FBar->show();
  } else {
    FPopup = NewMenu(nullptr);
  }
  Build();
}

TQtMenuPeer::~TQtMenuPeer() {
  FEvents->Peer = nullptr;
  if (FForm) FForm->removeEventFilter(FEvents);
  std::vector<QPointer<QObject>> Dropped = std::move(FBuilt);
  Dropped.emplace_back(FBar.data());
  Dropped.emplace_back(FPopup.data());
  for (QPointer<QObject>& Object : Dropped) {
    if (!Object) continue;
    if (auto* W = qobject_cast<QWidget*>(Object.data())) W->hide();
    Object->deleteLater();
  }
  FEvents->deleteLater();
}

QMenu* TQtMenuPeer::NewMenu(QWidget* Parent) {
  auto* Menu = new QMenu(Parent);
  Menu->installEventFilter(FEvents);
  QObject::connect(Menu, &QMenu::aboutToShow, FEvents, [this, Menu] {
    if (FEvents->Peer) Shown(Menu, true);
  });
  QObject::connect(Menu, &QMenu::aboutToHide, FEvents, [this, Menu] {
    if (FEvents->Peer) Shown(Menu, false);
  });
  QObject::connect(Menu, &QMenu::hovered, FEvents, [this](QAction* Action) {
    if (FEvents->Peer) Hovered(Action);
  });
  return Menu;
}

QAction* TQtMenuPeer::ActionOf(const TMenuItem& Item) const {
  auto Found = FActions.find(&Item);
  return Found == FActions.end() ? nullptr : Found->second;
}

QMenu* TQtMenuPeer::SubmenuOf(const TMenuItem& Item) const {
  auto Found = FSubmenus.find(&Item);
  return Found == FSubmenus.end() ? nullptr : Found->second;
}

void TQtMenuPeer::ItemsChanged() { Build(); }

// Everything is made again; what was made before goes once Qt is done with it (a click on
// one of its actions may be what changed the items).
void TQtMenuPeer::Build() {
  TRestore Mirroring(FMirroring, true);
  for (QPointer<QObject>& Object : FBuilt) {
    if (!Object) continue;
    if (auto* W = qobject_cast<QWidget*>(Object.data())) W->hide();
    Object->deleteLater();
  }
  FBuilt.clear();
  FActions.clear();
  FSubmenus.clear();
  FItems.clear();
  FMenuItems.clear();
  if (FBar) {
    FBar->clear();
    Fill(*FBar, *FMenu.Items());
    PlaceBar();
  } else if (FPopup) {
    FPopup->clear();
    FMenuItems[FPopup.data()] = FMenu.Items();
    Fill(*FPopup, *FMenu.Items());
  }
}

void TQtMenuPeer::Fill(QWidget& Target, const TMenuItem& Level) {
  std::map<int, QActionGroup*> Groups;
  for (int I = 0; I < Level.Count(); ++I) {
    TMenuItem& Item = *Level.Items(I);
    QAction* Action = nullptr;
    if (Item.IsLine()) {
      Action = new QAction(&Target);
      Action->setSeparator(true);
    } else if (Item.Count() > 0) {
      QMenu* Sub = NewMenu(&Target);
      FBuilt.emplace_back(Sub);
      FSubmenus[&Item] = Sub;
      FMenuItems[Sub] = &Item;
      Action = Sub->menuAction();
      Fill(*Sub, Item);
    } else {
      Action = new QAction(&Target);
      QObject::connect(Action, &QAction::triggered, FEvents, [this, Action] {
        if (FEvents->Peer) Triggered(Action);
      });
    }
    FBuilt.emplace_back(Action);
    Action->setText(ActionText(Item));
    Action->setEnabled(Item.Enabled());
    Action->setVisible(Item.Visible());
    Action->setStatusTip(ToQString(Item.Hint()));
    if (Item.Checked() || Item.RadioItem() || Item.AutoCheck()) {
      Action->setCheckable(true);
      Action->setChecked(Item.Checked());
    }
    if (Item.RadioItem()) {
      QActionGroup*& Group = Groups[Item.GroupIndex()];
      if (!Group) {
        Group = new QActionGroup(&Target);
        FBuilt.emplace_back(Group);
      }
      Group->addAction(Action);
    }
    if (Item.Default()) {
      QFont Bold = Action->font();
      Bold.setBold(true);
      Action->setFont(Bold);
    }
    FActions[&Item] = Action;
    FItems[Action] = &Item;
    Target.addAction(Action);
  }
}

void TQtMenuPeer::PlaceBar() {
  if (FBar && FForm) FBar->setGeometry(0, 0, FForm->width(), WidgetSet().MenuBarHeight());
}

// Qt checks a checkable action itself as it is triggered; the item says what it is.
void TQtMenuPeer::SyncChecks() {
  TRestore Mirroring(FMirroring, true);
  for (auto& [Item, Action] : FActions)
    if (Action->isCheckable() && Action->isChecked() != Item->Checked())
      Action->setChecked(Item->Checked());
}

void TQtMenuPeer::Triggered(QAction* Action) {
  auto Found = FItems.find(Action);
  if (Found == FItems.end()) return;
  TQtMenuEvents* Events = FEvents;
  TQtDispatch Scope;  // the click may drop this peer, or the form
  FMenu.HandleItemClickByPeer(*Found->second);
  if (Events->Peer) SyncChecks();
}

void TQtMenuPeer::Shown(QMenu* Menu, bool Visible) {
  if (FMirroring) return;
  auto Found = FMenuItems.find(Menu);
  if (Found == FMenuItems.end()) return;
  TMenuItem* Item = Found->second;
  if (Visible) {
    if (Item == FMenu.Items()) return;
    TQtDispatch Scope;
    TRestore Opening(FOpening, Menu);
    FMenu.HandleOpenedByPeer(*Item);
    return;
  }
  // Qt closes a menu of the first level by itself when the user clicks beside it, chooses
  // an item, or moves along the bar to the next one; the menu is closed once Qt is done,
  // unless by then another of its menus is shown.
  if (Item != FMenu.Items() && Item->Parent() != FMenu.Items()) return;
  QTimer::singleShot(0, FEvents, [this] {
    if (!FEvents->Peer) return;
    for (auto& [Shown, Of] : FMenuItems)
      if (Shown->isVisible()) return;
    TQtDispatch Scope;
    FMenu.HandleClosedByPeer();
  });
}

void TQtMenuPeer::Hovered(QAction* Action) {
  if (FMirroring) return;
  auto Found = FItems.find(Action);
  if (Found != FItems.end()) FMenu.HandleSelectedByPeer(*Found->second);
}

void TQtMenuPeer::ShowOpen(const std::vector<TMenuItem*>& Open, TMenuItem* Selected) {
  TRestore Mirroring(FMirroring, true);
  if (FBar) FBar->SetHighlighted(Open.size() == 1 && Selected ? ActionOf(*Selected) : nullptr);
  // The menus that should be shown: the open items' submenus (a pop-up's root is its own).
  std::vector<QMenu*> Wanted;
  for (TMenuItem* Item : Open) {
    if (Item == FMenu.Items()) {
      if (FPopup) Wanted.push_back(FPopup.data());
    } else if (QMenu* Sub = SubmenuOf(*Item)) {
      Wanted.push_back(Sub);
    }
  }
  // Whatever else is shown closes, innermost first.
  for (auto It = FMenuItems.rbegin(); It != FMenuItems.rend(); ++It)
    if (It->first->isVisible() &&
        std::find(Wanted.begin(), Wanted.end(), It->first) == Wanted.end())
      It->first->hide();
  if (Open.empty()) {
    if (FBar) FBar->setActiveAction(nullptr);
    return;
  }
  if (FPopup && !FPopup->isVisible()) {
    auto* Popup = dynamic_cast<TPopupMenu*>(&FMenu);
    QPoint At = Popup ? QPoint(Popup->PopupPoint().X, Popup->PopupPoint().Y) : QPoint();
    const int Width = FPopup->sizeHint().width();
    if (Popup && Popup->Alignment() == paRight) At.rx() -= Width;
    if (Popup && Popup->Alignment() == paCenter) At.rx() -= Width / 2;
    FPopup->popup(At);
  }
  // Each level opens the next: the bar its menu, a menu its submenu.
  for (std::size_t I = 1; I < Open.size(); ++I) {
    QMenu* Sub = SubmenuOf(*Open[I]);
    QAction* Action = ActionOf(*Open[I]);
    if (!Sub || !Action || IsShown(Sub)) continue;
    if (Open[I - 1] == FMenu.Items() && FBar)
      FBar->setActiveAction(Action);
    else if (QMenu* Parent = Open[I - 1] == FMenu.Items() ? FPopup.data() : SubmenuOf(*Open[I - 1]))
      Parent->setActiveAction(Action);
  }
  if (!Selected) return;
  QAction* Action = ActionOf(*Selected);
  QMenu* Level = Open.back() == FMenu.Items() ? FPopup.data() : SubmenuOf(*Open.back());
  if (Action && Level && Level->isVisible() && Level->activeAction() != Action)
    Level->setActiveAction(Action);
}

}  // namespace vcl
