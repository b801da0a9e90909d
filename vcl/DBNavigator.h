// The dataset navigator: a row of buttons that move through a dataset's records and edit
// them (first, prior, next, last, insert, delete, edit, post, cancel, refresh). Each button is
// enabled only while its action can run in the dataset's present state. The buttons never
// take the focus, so a data control being edited stays focused; the dataset has it write its
// change before it moves or posts.
#pragma once

#include <array>
#include <memory>

#include "vcl/Buttons.h"
#include "vcl/Controls.h"
#include "vcl/data/DataLink.h"

namespace vcl {

enum TNavigateBtn : std::uint8_t {
  nbFirst,
  nbPrior,
  nbNext,
  nbLast,
  nbInsert,
  nbDelete,
  nbEdit,
  nbPost,
  nbCancel,
  nbRefresh
};
VCL_ENUM(TNavigateBtn, nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost,
         nbCancel, nbRefresh)
using TNavButtonSet = TSet<TNavigateBtn>;
using TNavClick = TEvent<TObject*, TNavigateBtn>;

inline constexpr TNavButtonSet AllNavButtons{nbFirst,  nbPrior, nbNext, nbLast,   nbInsert,
                                             nbDelete, nbEdit,  nbPost, nbCancel, nbRefresh};

class TDBNavigator;

// One of the navigator's buttons, owned by it and named after its action ("nbPost").
class TNavButton : public TSpeedButton {
  VCL_CLASS(TNavButton, TSpeedButton)

 public:
  TNavButton(TDBNavigator* ANavigator, TNavigateBtn AIndex);
  TNavigateBtn Index() const { return FIndex; }
  // Runs the navigator's action (nothing when it cannot run now).
  void Click() override;

 private:
  TDBNavigator* FNavigator;
  TNavigateBtn FIndex;
};

class TDBNavigator : public TWinControl {
  VCL_CLASS(TDBNavigator, TWinControl)

 public:
  explicit TDBNavigator(TComponent* AOwner);
  ~TDBNavigator() override;

  TDataSource* DataSource() const;
  void SetDataSource(TDataSource* Value);
  // The buttons shown, side by side in their order, sharing the width.
  TNavButtonSet VisibleButtons() const { return FVisibleButtons; }
  void SetVisibleButtons(TNavButtonSet Value);
  // Delete asks "Delete record?" first.
  bool ConfirmDelete() const { return FConfirmDelete; }
  void SetConfirmDelete(bool Value) { FConfirmDelete = Value; }
  TNavButton* Buttons(TNavigateBtn Index) const { return FButtons[Index]; }
  // Whether Index's action can run now: the dataset open and, for each button, a record
  // before (first, prior) or after (next, last) the current one, the dataset modifiable
  // (insert; delete and edit of a record there is, edit while not editing), or editing (post,
  // cancel).
  bool CanRun(TNavigateBtn Index) const;
  // Runs Index's action as a click does, after BeforeAction (which may Abort it).
  void BtnClick(TNavigateBtn Index);

  VCL_EVENT(TNavClick, BeforeAction)
  VCL_EVENT(TNavClick, OnClick)

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void AlignControls() override;
  void CMEnabledChanged() override;
  bool TakesFocusOnClick() const override { return false; }

 private:
  class TNavDataLink;
  void UpdateButtons();

  std::unique_ptr<TNavDataLink> FDataLink;
  std::array<TNavButton*, nbRefresh + 1> FButtons{};
  TNavButtonSet FVisibleButtons = AllNavButtons;
  bool FConfirmDelete = true;
  TNavClick FBeforeAction;
  TNavClick FOnClick;
};

}  // namespace vcl
