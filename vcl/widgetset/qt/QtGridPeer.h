// The window of the browsing grid: a QTableView over a model that asks the grid for the
// cells it draws, so a dataset of any size scrolls without being copied into the window.
// The grid decides: the view's rows and columns take the grid's metrics, its selection shows
// the grid's current row, a click on a row goes to the grid as a click at that row, and a
// scroll by the wheel or the scroll bar tells the grid its new top row.
#pragma once

#include <QAbstractTableModel>
#include <QTableView>

#include "vcl/DBGrid.h"
#include "vcl/widgetset/qt/QtPeer.h"

namespace vcl {

// The grid's cells as Qt reads them, row and column from 0.
class TQtGridModel : public QAbstractTableModel {
 public:
  explicit TQtGridModel(TCustomDBGrid& Grid, QObject* Parent)
      : QAbstractTableModel(Parent), FGrid(Grid) {}

  int rowCount(const QModelIndex& Parent) const override;
  int columnCount(const QModelIndex& Parent) const override;
  QVariant data(const QModelIndex& Index, int Role) const override;
  QVariant headerData(int Section, Qt::Orientation Orientation, int Role) const override;
  // Everything may be new: the columns, the number of rows.
  void Reset();

 private:
  TCustomDBGrid& FGrid;
};

class TQtGridPeer : public TQtPeer, public TGridWindow {
 public:
  TQtGridPeer(TControl& Control, const TCreateParams& Params);

  QTableView* View() const { return static_cast<QTableView*>(Widget()); }
  TQtGridModel* Model() const { return FModel; }

  void SetFont(const TFont& Font) override;
  void LayoutChanged() override;
  void RowsChanged() override;
  void SetTopRow(int Row) override;
  void SetCurrentRow(int Row) override;

  // An event of the view's viewport, before the view sees it; true when handled here.
  bool FilterViewportEvent(QEvent& Event);

 protected:
  QPalette::ColorRole BackgroundRole() const override { return QPalette::Base; }

 private:
  TCustomDBGrid& Grid() const { return static_cast<TCustomDBGrid&>(Control()); }
  void Scrolled(int Value);

  TQtGridModel* FModel;
  bool FMirroring = false;  // the grid is moving the view
};

}  // namespace vcl
