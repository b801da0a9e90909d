// The combo box: an edit (csDropDown) or a plain field (csDropDownList) with a list of items
// that drops down under it. The items, the chosen one, the text and whether the list is
// down are the control's; its window shows them and reports clicks in the list.
#pragma once

#include <memory>
#include <string>

#include "vcl/Controls.h"
#include "vcl/EditText.h"
#include "vcl/ItemSearch.h"

namespace vcl {

// Combo box window styles.
constexpr std::uint32_t CBS_SIMPLE = 0x0001;
constexpr std::uint32_t CBS_DROPDOWN = 0x0002;
constexpr std::uint32_t CBS_DROPDOWNLIST = 0x0003;
constexpr std::uint32_t CBS_SORT = 0x0100;

// csSimple and the owner-drawn styles are read and kept; they behave as csDropDown (the
// owner-drawn ones as their list look: csOwnerDrawFixed and csOwnerDrawVariable as
// csDropDownList), and the owner-drawn ones draw their items as the others do.
enum TComboBoxStyle : std::uint8_t {
  csDropDown,
  csSimple,
  csDropDownList,
  csOwnerDrawFixed,
  csOwnerDrawVariable
};
VCL_ENUM(TComboBoxStyle, csDropDown, csSimple, csDropDownList, csOwnerDrawFixed,
         csOwnerDrawVariable)

// Its properties are declared here and published by TComboBox (and by descendants that
// choose to).
class TCustomComboBox : public TWinControl {
  VCL_CLASS(TCustomComboBox, TWinControl)

 public:
  explicit TCustomComboBox(TComponent* AOwner);
  ~TCustomComboBox() override;

  // csDropDown: a character typed at the end of the text completes it to the first item that
  // begins with the text (regardless of ASCII case; the text takes the item's), the added
  // part selected, so that typing on replaces it (not to an item longer than MaxLength). The
  // list styles: typing in quick
  // succession picks by the characters typed together; without it, by each one alone.
  bool AutoComplete() const { return FAutoComplete; }
  void SetAutoComplete(bool Value) { FAutoComplete = Value; }
  // Typing a character drops the list first.
  bool AutoDropDown() const { return FAutoDropDown; }
  void SetAutoDropDown(bool Value) { FAutoDropDown = Value; }
  TComboBoxStyle Style() const { return FStyle; }
  void SetStyle(TComboBoxStyle Value);
  // Whether the text is only ever one of the items (csDropDownList and its owner-drawn kin).
  bool IsListStyle() const;
  TStrings* Items() const { return FItems.get(); }
  void SetItems(TStrings* Value);  // copies Value
  // -1 for none. Set by the program it fires no event; an index out of range chooses none.
  // The text follows the chosen item (none: empty).
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int Value);
  // In csDropDown any text, the item equal to it (regardless of ASCII case) being chosen; in
  // csDropDownList the item it names is chosen, and a text no item has chooses none.
  void SetText(const std::string& Value) override;
  bool Sorted() const { return FSorted; }
  void SetSorted(bool Value);
  // Items the dropped list shows without scrolling.
  int DropDownCount() const { return FDropDownCount; }
  void SetDropDownCount(int Value) { FDropDownCount = Value < 1 ? 1 : Value; }
  // Characters a user may type into the edit; 0 is no limit.
  int MaxLength() const { return FEdit.MaxLength(); }
  void SetMaxLength(int Value) { FEdit.SetMaxLength(Value); }
  TEditCharCase CharCase() const { return FEdit.CharCase(); }
  void SetCharCase(TEditCharCase Value);
  // The height of an item in the list; from the font unless set (and only then stored).
  int ItemHeight() const;
  void SetItemHeight(int Value);

  // The edit's selection (csDropDown), counted in characters.
  int SelStart() const { return FEdit.SelStart(); }
  void SetSelStart(int Value);
  int SelLength() const { return FEdit.SelLength(); }
  void SetSelLength(int Value);
  void SelectAll();

  // Whether the list is down. Dropping it fires OnDropDown, closing it OnCloseUp; it closes
  // when the combo box loses the focus.
  bool DroppedDown() const { return FDroppedDown; }
  void SetDroppedDown(bool Value);
  // The item marked in the dropped list (the keys move it; Enter chooses it).
  int DropIndex() const { return FDropIndex; }

  // Entry points of the window system; they never throw. A click on an item of the dropped
  // list chooses it and closes the list; the window closed the list itself (a click
  // elsewhere).
  void HandleItemChosenByPeer(int Index) noexcept;
  void HandleCloseUpByPeer() noexcept;

  VCL_EVENT(TNotifyEvent, OnChange)
  VCL_EVENT(TNotifyEvent, OnSelect)
  VCL_EVENT(TNotifyEvent, OnDropDown)
  VCL_EVENT(TNotifyEvent, OnCloseUp)
  // Kept for an owner-drawn style; the items are drawn as in the other styles.
  VCL_EVENT(TDrawItemEvent, OnDrawItem)
  VCL_EVENT(TMeasureItemEvent, OnMeasureItem)

 protected:
  // After the user changed the text or chose another item (OnChange); after the user chose
  // an item, also when it was chosen already (OnSelect); as the list drops and closes.
  virtual void Change();
  virtual void Select();
  virtual void DropDown();
  virtual void CloseUp();

  void CreateParams(TCreateParams& Params) override;
  void InitPeer() override;
  void Loaded() override;
  void CMExit() override;
  // Enter and Escape while the list is down.
  bool WantsKey(Word Key, TShiftState Shift) const override;
  // A click drops or closes the list: anywhere in csDropDownList, on the button at the right
  // end in csDropDown.
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  // Alt+Down, Alt+Up and F4 drop and close the list. With the list down, the navigation keys
  // mark an item, Enter chooses it and Escape closes the list. With it closed, Up, Down,
  // PageUp and PageDown (in csDropDownList also Home and End) choose the item they move to;
  // the other keys edit the text of csDropDown.
  void DefaultKeyDown(Word Key, TShiftState Shift) override;
  // csDropDownList: typing chooses the item that begins with what was typed. csDropDown:
  // the character goes into the edit.
  void DefaultKeyPress(char Key) override;
  void TextChangedByPeer(const std::string& NewText) override;
  void SelectionChangedByPeer(int Start, int Length) override;

  // The user's choice of an item: chosen, then OnChange when it differs and OnSelect.
  void ChooseItem(int Index);

 private:
  void ItemsChanged(TObject* Sender);
  // Text and window up to date with the chosen item (or the edit); OnChange when the user
  // changed the text.
  void ShowItem();
  void EditChanged(bool TextChanged);
  bool EditKey(Word Key, TShiftState Shift);
  int ItemMatching(const std::string& Text) const;
  // AutoComplete's work after a typed character; whether it completed the text.
  bool CompleteTyping();

  std::unique_ptr<TStringList> FItems;
  bool FAutoComplete = true;
  bool FAutoDropDown = false;
  TComboBoxStyle FStyle = csDropDown;
  int FItemIndex = -1;
  int FLoadedIndex = -1;  // ItemIndex read from a form, chosen once the items are there too
  bool FSorted = false;
  int FDropDownCount = 8;
  int FItemHeight = 0;  // 0: from the font
  bool FDroppedDown = false;
  int FDropIndex = -1;
  TEditText FEdit;
  TIncrementalSearch FSearch;
  TNotifyEvent FOnChange;
  TNotifyEvent FOnSelect;
  TNotifyEvent FOnDropDown;
  TNotifyEvent FOnCloseUp;
  TDrawItemEvent FOnDrawItem;
  TMeasureItemEvent FOnMeasureItem;
};

class TComboBox : public TCustomComboBox {
  VCL_CLASS(TComboBox, TCustomComboBox)

 public:
  using TCustomComboBox::TCustomComboBox;
};

}  // namespace vcl
