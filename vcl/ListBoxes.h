// The list box: a list of items the user picks one (or, with MultiSelect, several) of with the
// keys and the mouse. The items, the selection, the focused item and the first item shown
// are the control's; its window shows them.
#pragma once

#include <memory>
#include <vector>

#include "vcl/Controls.h"
#include "vcl/ItemSearch.h"

namespace vcl {

// List box window styles.
constexpr std::uint32_t LBS_SORT = 0x0002;
constexpr std::uint32_t LBS_MULTIPLESEL = 0x0008;
constexpr std::uint32_t LBS_MULTICOLUMN = 0x0200;
constexpr std::uint32_t LBS_EXTENDEDSEL = 0x0800;

// The owner-drawn styles and the virtual ones are read and kept; the items are drawn, and
// come from Items, as in lbStandard.
enum TListBoxStyle : std::uint8_t {
  lbStandard,
  lbOwnerDrawFixed,
  lbOwnerDrawVariable,
  lbVirtual,
  lbVirtualOwnerDraw
};
VCL_ENUM(TListBoxStyle, lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable, lbVirtual,
         lbVirtualOwnerDraw)

// Its properties are declared here and published by TListBox (and by descendants that choose
// to).
class TCustomListBox : public TWinControl {
  VCL_CLASS(TCustomListBox, TWinControl)

 public:
  explicit TCustomListBox(TComponent* AOwner);
  ~TCustomListBox() override;

  TStrings* Items() const { return FItems.get(); }
  void SetItems(TStrings* Value);  // copies Value
  TListBoxStyle Style() const { return FStyle; }
  void SetStyle(TListBoxStyle Value) { FStyle = Value; }
  // Typing picks the item that begins with the characters typed together; without it, with
  // each one alone.
  bool AutoComplete() const { return FAutoComplete; }
  void SetAutoComplete(bool Value) { FAutoComplete = Value; }
  // The focused item (-1: none). Set by the program it selects that item alone and fires
  // nothing; an index out of range leaves none.
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int Value);
  bool Selected(int Index) const;  // EListError-like EStringListError out of range
  void SetSelected(int Index, bool Value);
  int SelCount() const;
  bool MultiSelect() const { return FMultiSelect; }
  void SetMultiSelect(bool Value);
  // With MultiSelect: Shift and Ctrl extend and add to the selection as in a file list;
  // without it, Space turns each item's selection on and off.
  bool ExtendedSelect() const { return FExtendedSelect; }
  void SetExtendedSelect(bool Value);
  bool Sorted() const { return FSorted; }
  void SetSorted(bool Value);
  // Items flow down columns this many to the width (0: one column, scrolled vertically).
  int Columns() const { return FColumns; }
  void SetColumns(int Value);
  // The height of an item; from the font unless set (and only then stored).
  int ItemHeight() const;
  void SetItemHeight(int Value);
  // The height is cut to whole items (stored and passed on; the window shows whole rows).
  bool IntegralHeight() const { return FIntegralHeight; }
  void SetIntegralHeight(bool Value);
  // The first item shown; the focused item is kept in view.
  int TopIndex() const { return FTopIndex; }
  void SetTopIndex(int Value);

  // Where the item Index is drawn in the client area (columns side by side, from TopIndex),
  // and the item at a client point (-1 for none).
  TRect ItemRect(int Index) const;
  int ItemAtPos(const TPoint& Pos) const;
  // Items shown one under the other in a column.
  int RowsPerColumn() const;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void Loaded() override;
  // A click selects the item under the mouse, which OnClick then reports.
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  // Up, Down, Home, End, PageUp, PageDown move the focus (Left and Right by a column with
  // Columns), selecting as the style says; Space selects; typing moves to the item that
  // begins with what was typed. Each change the keys make fires OnClick.
  void DefaultKeyDown(Word Key, TShiftState Shift) override;
  void DefaultKeyPress(char Key) override;

 private:
  void ItemsChanged(TObject* Sender);
  // Moves the focus to Index as a key does, selecting by the style and Shift/Ctrl; OnClick
  // when the focus or the selection changed.
  void FocusItem(int Index, TShiftState Shift);
  void SelectRange(int From, int To);
  void ScrollIntoView();
  void Shown();
  int ItemsPerPage() const;

  std::unique_ptr<TStringList> FItems;
  std::vector<std::string> FShownItems;  // the items as they were before the latest change
  std::vector<bool> FSelected;
  int FItemIndex = -1;
  int FLoadedIndex = -1;  // ItemIndex read from a form, taken once the items are there
  int FAnchor = -1;       // where a Shift selection starts
  int FTopIndex = 0;
  bool FMultiSelect = false;
  bool FExtendedSelect = true;
  bool FSorted = false;
  int FColumns = 0;
  int FItemHeight = 0;  // 0: from the font
  bool FIntegralHeight = false;
  TIncrementalSearch FSearch;
  TListBoxStyle FStyle = lbStandard;
  bool FAutoComplete = true;
  // Kept for an owner-drawn style; the items are drawn as in lbStandard.
  TDrawItemEvent FOnDrawItem;
  TMeasureItemEvent FOnMeasureItem;

 public:
  VCL_EVENT(TDrawItemEvent, OnDrawItem)
  VCL_EVENT(TMeasureItemEvent, OnMeasureItem)
};

class TListBox : public TCustomListBox {
  VCL_CLASS(TListBox, TCustomListBox)

 public:
  using TCustomListBox::TCustomListBox;
};

}  // namespace vcl
