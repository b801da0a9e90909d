#include "vcl/widgetset/qt/QtListPeers.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>

#include "vcl/ComboBoxes.h"
#include "vcl/Forms.h"
#include "vcl/ListBoxes.h"
#include "vcl/Scope.h"
#include "vcl/widgetset/qt/QtChildInput.h"
#include "vcl/widgetset/qt/QtConvert.h"

namespace vcl {

namespace {

QStringList ItemTexts(const TStrings& Items) {
  QStringList Texts;
  for (int I = 0; I < Items.Count(); ++I) Texts.append(ToQString(Items.Get(I)));
  return Texts;
}

QStringList ShownItems(const QComboBox& Combo) {
  QStringList Texts;
  for (int I = 0; I < Combo.count(); ++I) Texts.append(Combo.itemText(I));
  return Texts;
}

}  // namespace

// ---- TQtComboBoxPeer ------------------------------------------------------------

void TQtComboWidget::hidePopup() {
  QComboBox::hidePopup();
  if (OnHidden) OnHidden();
}

TQtComboBoxPeer::TQtComboBoxPeer(TControl& Control, const TCreateParams& Params)
    : TQtPeer(Control, Params, new TPeerWidget<TQtComboWidget>(ParentWidget(Control))),
      FText(Params.Caption) {
  auto* Combo = static_cast<TQtComboWidget*>(Widget());
  if ((Params.Style & CBS_DROPDOWNLIST) != CBS_DROPDOWNLIST) {
    Combo->setEditable(true);
    Combo->setInsertPolicy(QComboBox::NoInsert);
    Combo->setCompleter(nullptr);
    Combo->lineEdit()->setFocusPolicy(Qt::NoFocus);
    FilterChildInput(Combo->lineEdit(), Link(), [this](QEvent& E) { return FilterEditInput(E); });
    // What the edit changes by itself (its context menu, an input method) is the control's.
    QObject::connect(Combo->lineEdit(), &QLineEdit::textEdited, [this](const QString& Text) {
      auto* Box = dynamic_cast<TWinControl*>(&this->Control());
      if (FMirroring || !Box) return;
      TQtDispatch Scope;
      TPeerLink* L = Link();
      Box->HandleTextChangedByPeer(FromQString(Text));
      if (Alive(L)) Mirror();
    });
  }
  QWidget* List = Combo->view()->viewport();
  FilterChildInput(Combo->view(), Link(), [this](QEvent& E) { return FilterListInput(E); });
  FilterChildInput(List, Link(), [this](QEvent& E) { return FilterListInput(E); });
  // The list also closes as the widget is hidden with its form's, once this peer may be gone.
  Combo->OnHidden = [this, L = Link()] {
    if (Alive(L)) ListHidden();
  };
  Mirror();
}

void TQtComboBoxPeer::SetText(const std::string& Text) {
  FText = Text;
  Mirror();
}

void TQtComboBoxPeer::SetSelection(int Start, int Length) {
  FSelStart = Start;
  FSelLength = Length;
  Mirror();
}

void TQtComboBoxPeer::Invalidate() {
  Mirror();
  TQtPeer::Invalidate();
}

void TQtComboBoxPeer::Mirror() {
  auto* Combo = static_cast<TQtComboWidget*>(Widget());
  auto* Box = dynamic_cast<TCustomComboBox*>(&Control());
  if (!Combo || !Box) return;
  TRestore Mirroring(FMirroring, true);
  const QStringList Items = ItemTexts(*Box->Items());
  if (ShownItems(*Combo) != Items) {
    Combo->clear();
    Combo->addItems(Items);
  }
  Combo->setMaxVisibleItems(Box->DropDownCount());
  if (Combo->currentIndex() != Box->ItemIndex()) Combo->setCurrentIndex(Box->ItemIndex());
  if (QLineEdit* Edit = Combo->lineEdit()) {
    const QString Text = ToQString(FText);
    if (Edit->text() != Text) Edit->setText(Text);
    const int Anchor = QStringIndex(Text, FSelStart);
    const int Caret = QStringIndex(Text, FSelStart + FSelLength);
    if (Anchor == Caret)
      Edit->setCursorPosition(Caret);
    else
      Edit->setSelection(Anchor, Caret - Anchor);
  }
  QAbstractItemView* View = Combo->view();
  if (Box->DroppedDown() && !View->isVisible()) Combo->showPopup();
  if (!Box->DroppedDown() && View->isVisible()) Combo->hidePopup();
  if (Box->DroppedDown()) View->setCurrentIndex(Combo->model()->index(Box->DropIndex(), 0));
}

void TQtComboBoxPeer::ListHidden() {
  auto* Box = dynamic_cast<TCustomComboBox*>(&Control());
  if (FMirroring || !Box || !Box->DroppedDown()) return;
  TQtDispatch Scope;
  Box->HandleCloseUpByPeer();
}

bool TQtComboBoxPeer::FilterEditInput(QEvent& Event) {
  auto* Mouse = dynamic_cast<QMouseEvent*>(&Event);
  if (!Mouse) return FilterEvent(Event);
  // A click in the edit is one on the combo box.
  if (Mouse->button() != Qt::LeftButton) return true;
  const QPoint At = Combo()->lineEdit()->mapTo(Combo(), Mouse->position().toPoint());
  if (Event.type() == QEvent::MouseButtonDblClick)
    DeliverDoubleClick(At);
  else if (Event.type() == QEvent::MouseButtonRelease && !ReleaseEndsDoubleClick())
    DeliverClick(At);
  return true;
}

bool TQtComboBoxPeer::FilterListInput(QEvent& Event) {
  auto* Box = dynamic_cast<TCustomComboBox*>(&Control());
  if (!Box) return false;
  if (Event.type() == QEvent::KeyPress || Event.type() == QEvent::KeyRelease ||
      Event.type() == QEvent::ShortcutOverride) {
    Event.accept();
    if (Event.type() == QEvent::KeyPress) DeliverKey(static_cast<QKeyEvent&>(Event));
    return true;
  }
  auto& Mouse = static_cast<QMouseEvent&>(Event);
  if (Event.type() == QEvent::MouseMove) return false;  // Qt marks the item under the mouse
  if (Event.type() == QEvent::MouseButtonRelease && Mouse.button() == Qt::LeftButton) {
    QAbstractItemView* View = Combo()->view();
    const QModelIndex At =
        View->indexAt(View->viewport()->mapFromGlobal(Mouse.globalPosition().toPoint()));
    if (At.isValid()) Box->HandleItemChosenByPeer(At.row());
  }
  return true;
}

// ---- TQtListBoxPeer -------------------------------------------------------------

TQtListBoxPeer::TQtListBoxPeer(TControl& Control, const TCreateParams& Params)
    : TQtPeer(Control, Params, new TPeerWidget<QListWidget>(ParentWidget(Control))) {
  QListWidget* L = List();
  L->setFrameShape((Params.ExStyle & WS_EX_CLIENTEDGE) || (Params.Style & WS_BORDER)
                       ? QFrame::StyledPanel
                       : QFrame::NoFrame);
  L->setSelectionMode((Params.Style & LBS_EXTENDEDSEL)   ? QAbstractItemView::ExtendedSelection
                      : (Params.Style & LBS_MULTIPLESEL) ? QAbstractItemView::MultiSelection
                                                         : QAbstractItemView::SingleSelection);
  L->setUniformItemSizes(true);
  L->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  if (Params.Style & LBS_MULTICOLUMN) {
    L->setFlow(QListView::TopToBottom);
    L->setWrapping(true);
    L->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
  }
  FilterChildInput(L->viewport(), Link(), [this](QEvent& E) { return FilterViewportInput(E); });
  QObject::connect(L->verticalScrollBar(), &QScrollBar::valueChanged, [this](int) { Scrolled(); });
  Mirror();
}

void TQtListBoxPeer::Invalidate() {
  Mirror();
  TQtPeer::Invalidate();
}

void TQtListBoxPeer::Mirror() {
  QListWidget* L = List();
  auto* Box = dynamic_cast<TCustomListBox*>(&Control());
  if (!L || !Box) return;
  TRestore Mirroring(FMirroring, true);
  const QStringList Items = ItemTexts(*Box->Items());
  QStringList Shown;
  for (int I = 0; I < L->count(); ++I) Shown.append(L->item(I)->text());
  if (Shown != Items) {
    L->clear();
    L->addItems(Items);
  }
  const int Height = Box->ItemHeight();
  const int Width = Box->Columns() > 0 ? Box->ClientWidth() / Box->Columns() : -1;
  for (int I = 0; I < L->count(); ++I) {
    L->item(I)->setSizeHint(QSize(Width, Height));
    L->item(I)->setSelected(Box->Selected(I));
  }
  if (Box->Columns() > 0) L->setGridSize(QSize(Width, Height));
  if (Box->ItemIndex() >= 0) L->setCurrentRow(Box->ItemIndex(), QItemSelectionModel::NoUpdate);
  if (Box->Columns() > 0)
    L->horizontalScrollBar()->setValue(Box->TopIndex() / Box->RowsPerColumn());
  else
    L->verticalScrollBar()->setValue(Box->TopIndex());
}

void TQtListBoxPeer::Scrolled() {
  auto* Box = dynamic_cast<TCustomListBox*>(&Control());
  if (FMirroring || !Box || Box->Columns() > 0) return;
  // The wheel or the scroll bar moved the view; the control's items follow, so that a click
  // finds the item under it.
  const int Top = List()->verticalScrollBar()->value();
  HandleExceptions([&] { Box->SetTopIndex(Top); });
}

bool TQtListBoxPeer::FilterViewportInput(QEvent& Event) {
  auto* Mouse = dynamic_cast<QMouseEvent*>(&Event);
  if (!Mouse) return FilterEvent(Event);
  if (Mouse->button() != Qt::LeftButton) return Event.type() != QEvent::MouseMove;
  const QPoint At = List()->viewport()->mapTo(List(), Mouse->position().toPoint());
  if (Event.type() == QEvent::MouseButtonRelease) {
    if (!ReleaseEndsDoubleClick()) DeliverClick(At);
  } else if (Event.type() == QEvent::MouseButtonDblClick) {
    DeliverDoubleClick(At);
  }
  return true;
}

}  // namespace vcl
