#include "vcl/widgetset/qt/QtGridPeer.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>

#include "vcl/Scope.h"
#include "vcl/widgetset/qt/QtConvert.h"

namespace vcl {

namespace {

// The table whose viewport's events go to its peer first, as the view's own do.
class TGridView : public TPeerWidget<QTableView> {
 public:
  using TPeerWidget<QTableView>::TPeerWidget;

 protected:
  bool viewportEvent(QEvent* Event) override {
    // The peer is being made (or is gone) while its base links the widget: the view's own.
    if (auto* P = dynamic_cast<TQtGridPeer*>(Peer())) {
      TQtDispatch Scope;
      if (P->FilterViewportEvent(*Event)) return true;
    } else if (!Peer() && Event->isInputEvent()) {
      return true;
    }
    return QTableView::viewportEvent(Event);
  }
};

Qt::Alignment AlignmentOf(TAlignment Alignment) {
  switch (Alignment) {
    case taRightJustify: return Qt::AlignRight | Qt::AlignVCenter;
    case taCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
    case taLeftJustify: break;
  }
  return Qt::AlignLeft | Qt::AlignVCenter;
}

}  // namespace

// ---- TQtGridModel ---------------------------------------------------------------

int TQtGridModel::rowCount(const QModelIndex& Parent) const {
  return Parent.isValid() ? 0 : FGrid.RowCount();
}

int TQtGridModel::columnCount(const QModelIndex& Parent) const {
  return Parent.isValid() ? 0 : FGrid.ColCount();
}

QVariant TQtGridModel::data(const QModelIndex& Index, int Role) const {
  if (!Index.isValid()) return {};
  if (Role == Qt::DisplayRole) return ToQString(FGrid.CellText(Index.row() + 1, Index.column()));
  if (Role == Qt::TextAlignmentRole)
    return QVariant::fromValue(AlignmentOf(FGrid.ColumnAlignment(Index.column())));
  return {};
}

QVariant TQtGridModel::headerData(int Section, Qt::Orientation Orientation, int Role) const {
  if (Orientation != Qt::Horizontal || Section >= FGrid.ColCount()) return {};
  if (Role == Qt::DisplayRole) return ToQString(FGrid.ColumnTitle(Section));
  if (Role == Qt::TextAlignmentRole)
    return QVariant::fromValue(AlignmentOf(FGrid.ColumnAlignment(Section)));
  return {};
}

void TQtGridModel::Reset() {
  beginResetModel();
  endResetModel();
}

// ---- TQtGridPeer ----------------------------------------------------------------

TQtGridPeer::TQtGridPeer(TControl& Control, const TCreateParams& Params)
    : TQtPeer(Control, Params,
              static_cast<TPeerWidget<QTableView>*>(new TGridView(ParentWidget(Control)))) {
  QTableView* V = View();
  FModel = new TQtGridModel(Grid(), V);
  V->setModel(FModel);
  V->verticalHeader()->hide();
  V->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  V->verticalHeader()->setMinimumSectionSize(1);
  V->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  V->horizontalHeader()->setHighlightSections(false);
  V->horizontalHeader()->setStretchLastSection(false);
  V->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  V->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  V->setSelectionBehavior(QAbstractItemView::SelectRows);
  V->setSelectionMode(QAbstractItemView::SingleSelection);
  V->setEditTriggers(QAbstractItemView::NoEditTriggers);
  V->setWordWrap(false);
  V->setCornerButtonEnabled(false);
  V->setFocusPolicy(Qt::NoFocus);
  QObject::connect(V->verticalScrollBar(), &QScrollBar::valueChanged, V,
                   [this](int Value) { Scrolled(Value); });
}

void TQtGridPeer::SetFont(const TFont& Font) {
  TQtPeer::SetFont(Font);
  LayoutChanged();
}

void TQtGridPeer::LayoutChanged() {
  QTableView* V = View();
  if (!V) return;
  TRestore Mirroring(FMirroring, true);
  FModel->Reset();
  V->verticalHeader()->setDefaultSectionSize(Grid().RowHeight());
  V->horizontalHeader()->setFixedHeight(Grid().TitleHeight());
  for (int Col = 0; Col < Grid().ColCount(); ++Col)
    V->horizontalHeader()->resizeSection(Col, Grid().ColumnWidth(Col));
  SetTopRow(Grid().TopRow());
  SetCurrentRow(Grid().Row());
}

void TQtGridPeer::RowsChanged() {
  if (QTableView* V = View()) V->viewport()->update();
}

void TQtGridPeer::SetTopRow(int Row) {
  QTableView* V = View();
  if (!V) return;
  TRestore Mirroring(FMirroring, true);
  V->verticalScrollBar()->setValue(Row - 1);
}

void TQtGridPeer::SetCurrentRow(int Row) {
  QTableView* V = View();
  if (!V) return;
  TRestore Mirroring(FMirroring, true);
  QItemSelectionModel* Selection = V->selectionModel();
  if (Row < 1 || FModel->columnCount({}) == 0) {
    Selection->clear();
    return;
  }
  const QModelIndex At = FModel->index(Row - 1, 0);
  Selection->setCurrentIndex(At, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  // The grid keeps its own top row: the view must not scroll to the index by itself.
  V->verticalScrollBar()->setValue(Grid().TopRow() - 1);
}

void TQtGridPeer::Scrolled(int Value) {
  if (FMirroring) return;
  const TPeerLink* L = Link();
  Grid().HandleTopRowChangedByPeer(Value + 1);
  if (Alive(L) && Grid().TopRow() != Value + 1) SetTopRow(Grid().TopRow());
}

bool TQtGridPeer::FilterViewportEvent(QEvent& Event) {
  switch (Event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
      // The view selects nothing by itself: the grid moves the cursor, and the view shows it.
      return true;
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease: {
      auto& Mouse = static_cast<QMouseEvent&>(Event);
      if (Mouse.button() != Qt::LeftButton) return true;
      const bool Double = Event.type() == QEvent::MouseButtonDblClick;
      if (!Double && ReleaseEndsDoubleClick()) return true;
      QTableView* V = View();
      const int Row = V->rowAt(Mouse.position().toPoint().y());
      // Below the last row: a click on the grid that moves nothing.
      const TPoint P = Row < 0 ? Point(Control().ClientWidth() / 2, Control().ClientHeight() - 1)
                               : Grid().ShownRowPoint(Row + 1 - Grid().TopRow() + 1);
      if (Double)
        DeliverDoubleClickAt(P);
      else
        Control().HandleMouseClick(P.X, P.Y);
      return true;
    }
    default: return false;
  }
}

}  // namespace vcl
