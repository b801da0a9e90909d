// The browsing grid: a dataset's records in rows, one column for each visible field (its
// display label as the title, its display width, its alignment). The current row follows
// the dataset's cursor; a click on a row or the arrow and page keys move the cursor through
// the dataset's own operations, so a move the dataset refuses leaves the row where it was.
// The grid reads only the cells its window draws, so a dataset of any size scrolls without
// being copied into the window.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "vcl/Controls.h"
#include "vcl/data/DataLink.h"

namespace vcl {

// The calls a grid's window takes beside those of TWindowPeer; a window system's grid peer
// implements both. The window asks the grid for what it draws (TCustomDBGrid's ColCount,
// RowCount, CellText and the metrics), only for the rows it shows.
class TGridWindow {
 public:
  virtual ~TGridWindow() = default;
  // The columns (titles, widths, alignments) or the number of rows changed.
  virtual void LayoutChanged() = 0;
  // Cells may show other texts.
  virtual void RowsChanged() = 0;
  // The first row shown, and the row of the dataset's current record, from 1.
  virtual void SetTopRow(int Row) = 0;
  virtual void SetCurrentRow(int Row) = 0;
};

class TCustomDBGrid : public TWinControl {
  VCL_CLASS(TCustomDBGrid, TWinControl)

 public:
  explicit TCustomDBGrid(TComponent* AOwner);
  ~TCustomDBGrid() override;

  TDataSource* DataSource() const;
  void SetDataSource(TDataSource* Value);

  // ---- What the window shows. Rows count from 1 (the dataset's rows, an inserted record
  // included); columns from 0.
  int ColCount() const { return static_cast<int>(FColumns.size()); }
  int RowCount() const;
  TField* ColumnField(int Col) const { return FColumns.at(static_cast<std::size_t>(Col)); }
  std::string ColumnTitle(int Col) const;
  int ColumnWidth(int Col) const;  // pixels
  TAlignment ColumnAlignment(int Col) const;
  std::string CellText(int Row, int Col) const;
  // The height of the title row and of each record's row, from the font.
  int TitleHeight() const;
  int RowHeight() const;
  // The rows that fit below the titles (at least 1).
  int VisibleRowCount() const;
  int TopRow() const { return FTopRow; }
  // Scrolls the view without moving the cursor (kept between 1 and the last full page).
  void SetTopRow(int Value);
  // The current record's row; 0 without one.
  int Row() const;
  // The client point of the middle of the shown row Shown (1: the first row below the
  // titles) in the first column: where a click selects it.
  TPoint ShownRowPoint(int Shown) const;

  // ---- Entry point of the window system; never throws.
  // The user scrolled the window so that Row is its first row.
  void HandleTopRowChangedByPeer(int Row) noexcept;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void InitPeer() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void WMSize() override;
  // A click below the titles moves the cursor to the row clicked.
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  // Up, Down, Page Up, Page Down, Home and End (with or without Ctrl) move the cursor.
  void DefaultKeyDown(Word Key, TShiftState Shift) override;
  void CMFontChanged() override;

 private:
  class TGridDataLink;
  friend class TGridDataLink;
  TGridWindow* Window() const;
  void MakeColumns();
  // Keeps the current row in view and tells the window where it is.
  void ShowCurrentRow();
  void MoveTo(int Target);
  // Text metrics are asked of the window system once per font and column set, as a page
  // of the grid is drawn from them many times.
  void Measure() const;
  void ForgetMetrics() { FRowHeight = 0; }

  std::unique_ptr<TGridDataLink> FDataLink;
  std::vector<TField*> FColumns;
  int FTopRow = 1;
  mutable int FRowHeight = 0;  // 0: not measured
  mutable std::vector<int> FColumnWidths;
};

class TDBGrid : public TCustomDBGrid {
  VCL_CLASS(TDBGrid, TCustomDBGrid)

 public:
  using TCustomDBGrid::TCustomDBGrid;
};

}  // namespace vcl
