#include "vcl/DBGrid.h"

#include <algorithm>
#include <string_view>

#include "vcl/Forms.h"
#include "vcl/widgetset/WidgetSet.h"

namespace vcl {

// ---- TCustomDBGrid --------------------------------------------------------------

VCL_REGISTER_ABSTRACT_CLASS(TCustomDBGrid, [](auto& C) {
  C.IgnoresInsertions();  // its Notification reacts to removals only
  C.PublishInherited();
  C.Publish("TabStop").Default(true);
  C.Declare("DataSource", &TCustomDBGrid::DataSource, &TCustomDBGrid::SetDataSource);
})

// Tells the grid of every change of the dataset that it shows.
class TCustomDBGrid::TGridDataLink : public TDataLink {
 public:
  explicit TGridDataLink(TCustomDBGrid& Grid) : FGrid(Grid) {}
  // The number of rows the window was last told.
  int ShownRows = 0;

 protected:
  void ActiveChanged() override { FGrid.MakeColumns(); }
  void LayoutChanged() override { FGrid.MakeColumns(); }
  void DataSetChanged() override { Changed(); }
  void DataSetScrolled() override { Changed(); }
  void EditingChanged() override { Changed(); }
  void RecordChanged(TField*) override { Changed(); }

 private:
  void Changed() {
    if (TGridWindow* W = FGrid.Window()) {
      if (FGrid.RowCount() != ShownRows)
        W->LayoutChanged();
      else
        W->RowsChanged();
    }
    ShownRows = FGrid.RowCount();
    FGrid.ShowCurrentRow();
  }

  TCustomDBGrid& FGrid;
};

TCustomDBGrid::TCustomDBGrid(TComponent* AOwner)
    : TWinControl(AOwner), FDataLink(std::make_unique<TGridDataLink>(*this)) {
  SetTabStop(true);
  SetBorderStyle(bsSingle);
  SetParentColor(false);
  SetColor(clWindow);
  SetBounds(0, 0, 320, 120);
}

TCustomDBGrid::~TCustomDBGrid() { FDataLink.reset(); }

TDataSource* TCustomDBGrid::DataSource() const { return FDataLink->DataSource(); }

void TCustomDBGrid::SetDataSource(TDataSource* Value) {
  SetLinkDataSource(*FDataLink, *this, Value);
  MakeColumns();
}

void TCustomDBGrid::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  if (FDataLink) DataSourceRemoved(*FDataLink, AComponent, Operation);
}

TGridWindow* TCustomDBGrid::Window() const { return dynamic_cast<TGridWindow*>(Peer()); }

void TCustomDBGrid::MakeColumns() {
  FColumns.clear();
  ForgetMetrics();
  if (FDataLink->Active())
    for (TField* Field : FDataLink->DataSet()->FieldList())
      if (Field->Visible()) FColumns.push_back(Field);
  FTopRow = 1;
  FDataLink->ShownRows = RowCount();
  if (TGridWindow* W = Window()) W->LayoutChanged();
  ShowCurrentRow();
}

int TCustomDBGrid::RowCount() const {
  return FDataLink && FDataLink->Active() ? FDataLink->DataSet()->RowCount() : 0;
}

std::string TCustomDBGrid::ColumnTitle(int Col) const { return ColumnField(Col)->DisplayLabel(); }

void TCustomDBGrid::Measure() const {
  if (FRowHeight > 0) return;
  FRowHeight = WidgetSet().TextExtent(*Font(), "Xy").cy + 3;
  FColumnWidths.clear();
  for (const TField* Field : FColumns) {
    const int Digits = WidgetSet().TextExtent(*Font(), std::string(Field->DisplayWidth(), '0')).cx;
    const int Title = WidgetSet().TextExtent(*Font(), Field->DisplayLabel()).cx;
    FColumnWidths.push_back(std::max(Digits, Title) + 4);
  }
}

int TCustomDBGrid::ColumnWidth(int Col) const {
  ColumnField(Col);  // checks Col
  Measure();
  return FColumnWidths[static_cast<std::size_t>(Col)];
}

TAlignment TCustomDBGrid::ColumnAlignment(int Col) const { return ColumnField(Col)->Alignment(); }

std::string TCustomDBGrid::CellText(int Row, int Col) const {
  return ColumnField(Col)->DisplayTextAt(Row);
}

int TCustomDBGrid::RowHeight() const {
  Measure();
  return FRowHeight;
}
int TCustomDBGrid::TitleHeight() const { return RowHeight(); }

int TCustomDBGrid::VisibleRowCount() const {
  return std::max(1, (ClientHeight() - TitleHeight()) / RowHeight());
}

int TCustomDBGrid::Row() const { return FDataLink->Active() ? FDataLink->DataSet()->RecNo() : 0; }

void TCustomDBGrid::SetTopRow(int Value) {
  const int Last = std::max(1, RowCount() - VisibleRowCount() + 1);
  Value = std::clamp(Value, 1, Last);
  if (Value == FTopRow) return;
  FTopRow = Value;
  if (TGridWindow* W = Window()) W->SetTopRow(FTopRow);
}

void TCustomDBGrid::ShowCurrentRow() {
  const int Current = Row();
  if (Current > 0) {
    if (Current < FTopRow)
      SetTopRow(Current);
    else if (Current >= FTopRow + VisibleRowCount())
      SetTopRow(Current - VisibleRowCount() + 1);
  }
  if (TGridWindow* W = Window()) {
    W->SetTopRow(FTopRow);
    W->SetCurrentRow(Current);
  }
}

TPoint TCustomDBGrid::ShownRowPoint(int Shown) const {
  const int X = ColCount() > 0 ? std::min(ColumnWidth(0), ClientWidth()) / 2 : ClientWidth() / 2;
  return Point(X, TitleHeight() + (Shown - 1) * RowHeight() + RowHeight() / 2);
}

void TCustomDBGrid::HandleTopRowChangedByPeer(int Row) noexcept {
  HandleExceptions([&] {
    SetTopRow(Row);
    // The window may have scrolled past what the grid allows: it shows the grid's row again.
    if (TGridWindow* W = Window()) W->SetTopRow(FTopRow);
  });
}

void TCustomDBGrid::MoveTo(int Target) {
  TDataSet* Set = FDataLink->Active() ? FDataLink->DataSet() : nullptr;
  if (!Set || Target < 1) return;
  // Through the dataset's own moves, so that its checks run; a refused move shows the row
  // the cursor stayed on.
  struct TShowAfter {
    TCustomDBGrid& Grid;
    ~TShowAfter() { Grid.ShowCurrentRow(); }
  } Show{*this};
  const int Distance = std::min(Target, std::max(1, RowCount())) - Set->RecNo();
  if (Distance != 0) Set->MoveBy(Distance);
}

void TCustomDBGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  inherited::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft || Y < TitleHeight()) return;
  const int Target = FTopRow + (Y - TitleHeight()) / RowHeight();
  if (Target <= RowCount()) MoveTo(Target);
}

void TCustomDBGrid::DefaultKeyDown(Word Key, TShiftState Shift) {
  const int Current = Row();
  switch (Key) {
    case VK_UP: MoveTo(Current - 1); break;
    case VK_DOWN: MoveTo(Current + 1); break;
    case VK_PRIOR: MoveTo(std::max(1, Current - VisibleRowCount())); break;
    case VK_NEXT: MoveTo(Current + VisibleRowCount()); break;
    case VK_HOME: MoveTo(1); break;
    case VK_END: MoveTo(RowCount()); break;
    default: inherited::DefaultKeyDown(Key, Shift);
  }
}

void TCustomDBGrid::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  Params.WindowClass = "DBGRID";
}

void TCustomDBGrid::InitPeer() {
  ForgetMetrics();  // the window may belong to another window system
  inherited::InitPeer();
  if (TGridWindow* W = Window()) {
    W->LayoutChanged();
    W->SetTopRow(FTopRow);
    W->SetCurrentRow(Row());
  }
}

void TCustomDBGrid::WMSize() {
  inherited::WMSize();
  ShowCurrentRow();
}

void TCustomDBGrid::CMFontChanged() {
  ForgetMetrics();
  inherited::CMFontChanged();
  if (TGridWindow* W = Window()) W->LayoutChanged();
}

// ---- TDBGrid --------------------------------------------------------------------

VCL_REGISTER_CLASS(TDBGrid, [](auto& C) {
  C.PublishInherited();
  for (const char* Name :
       {"Align",          "Anchors",     "BiDiMode",    "BorderStyle", "Color",
        "Constraints",    "Ctl3D",       "DataSource",  "DragCursor",  "DragKind",
        "DragMode",       "Enabled",     "Font",        "ImeMode",     "ImeName",
        "ParentBiDiMode", "ParentColor", "ParentCtl3D", "ParentFont",  "ParentShowHint",
        "PopupMenu",      "ShowHint",    "TabOrder",    "TabStop",     "Visible",
        "OnClick",        "OnDblClick",  "OnDragDrop",  "OnDragOver",  "OnEndDock",
        "OnEndDrag",      "OnEnter",     "OnExit",      "OnKeyDown",   "OnKeyPress",
        "OnKeyUp",        "OnMouseDown", "OnMouseUp",   "OnStartDock", "OnStartDrag"}) {
    C.Publish(Name);
    const std::string_view N = Name;
    if (N == "BorderStyle") C.Default(bsSingle);
    if (N == "Color") C.Default(clWindow);
    if (N == "ParentColor") C.Default(false);
  }
})

}  // namespace vcl
