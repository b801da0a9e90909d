/*
 * Runs a dataset from a row of ten buttons. A click goes from TNavButton to BtnClick, which calls
 * the matching dataset operation; the changes that follow come back through TNavDataLink to
 * UpdateButtons. CanRun holds the rules for both sides: it decides which buttons are enabled and
 * is asked again before an action runs. The buttons' places are worked out in AlignControls from
 * those that are visible.
 */
#include "vcl/DBNavigator.h"

#include "vcl/Dialogs.h"

namespace vcl {

namespace {

struct TNavButtonLook {
  const char* Name;
  const char* Caption;
  const char* Hint;
};

// Indexed by TNavigateBtn, so the entries must stay in the order of that enumeration, from nbFirst
// to nbRefresh.
const TNavButtonLook NavButtonLooks[] = {
    {"nbFirst", "|\xE2\x97\x80", "First record"}, {"nbPrior", "\xE2\x97\x80", "Prior record"},
    {"nbNext", "\xE2\x96\xB6", "Next record"},    {"nbLast", "\xE2\x96\xB6|", "Last record"},
    {"nbInsert", "+", "Insert record"},           {"nbDelete", "\xE2\x88\x92", "Delete record"},
    {"nbEdit", "\xE2\x96\xB2", "Edit record"},    {"nbPost", "\xE2\x9C\x94", "Post edit"},
    {"nbCancel", "\xE2\x9C\x98", "Cancel edit"},  {"nbRefresh", "\xE2\x86\xBB", "Refresh data"},
};

}  // namespace

// ---- TNavButton -----------------------------------------------------------------

VCL_REGISTER_ABSTRACT_CLASS(TNavButton)

TNavButton::TNavButton(TDBNavigator* ANavigator, TNavigateBtn AIndex)
    : TSpeedButton(ANavigator), FNavigator(ANavigator), FIndex(AIndex) {
  const TNavButtonLook& Look = NavButtonLooks[AIndex];
  SetName(Look.Name);
  SetCaption(Look.Caption);
  SetHint(Look.Hint);
  // The navigator stores this button in FButtons after the constructor returns, so a layout or
  // update set off here meets an unfilled entry; AlignControls and UpdateButtons test for null for
  // that reason.
  SetParent(ANavigator);
}

void TNavButton::Click() {
  inherited::Click();
  FNavigator->BtnClick(FIndex);
}

// ---- TDBNavigator ---------------------------------------------------------------

// Tells the navigator of every change that can enable or disable a button.
class TDBNavigator::TNavDataLink : public TDataLink {
 public:
  explicit TNavDataLink(TDBNavigator& Navigator) : FNavigator(Navigator) {}

 protected:
  void ActiveChanged() override { FNavigator.UpdateButtons(); }
  void EditingChanged() override { FNavigator.UpdateButtons(); }
  void DataSetChanged() override { FNavigator.UpdateButtons(); }

 private:
  TDBNavigator& FNavigator;
};

VCL_REGISTER_CLASS(TDBNavigator, [](auto& C) {
  C.IgnoresInsertions();  // its Notification reacts to removals only
  C.PublishInherited();
  C.Declare("DataSource", &TDBNavigator::DataSource, &TDBNavigator::SetDataSource);
  C.Declare("VisibleButtons", &TDBNavigator::VisibleButtons, &TDBNavigator::SetVisibleButtons)
      .Default(AllNavButtons);
  C.Declare("ConfirmDelete", &TDBNavigator::ConfirmDelete, &TDBNavigator::SetConfirmDelete)
      .Default(true);
  C.Declare("BeforeAction", &TDBNavigator::BeforeAction, &TDBNavigator::SetBeforeAction);
  C.Declare("OnClick", &TDBNavigator::OnClick, &TDBNavigator::SetOnClick);
  for (const char* Name :
       {"Align",        "Anchors",  "ConfirmDelete", "Constraints", "Ctl3D",       "DataSource",
        "DragCursor",   "DragKind", "DragMode",      "Enabled",     "ParentCtl3D", "ParentShowHint",
        "PopupMenu",    "ShowHint", "TabOrder",      "TabStop",     "Visible",     "VisibleButtons",
        "BeforeAction", "OnClick",  "OnDblClick",    "OnDragDrop",  "OnDragOver",  "OnEndDock",
        "OnEndDrag",    "OnEnter",  "OnExit",        "OnResize",    "OnStartDock", "OnStartDrag"})
    C.Publish(Name);
})

TDBNavigator::TDBNavigator(TComponent* AOwner)
    : TWinControl(AOwner), FDataLink(std::make_unique<TNavDataLink>(*this)) {
  // The navigator is passed on as the owner of its buttons, which is why the destructor does not
  // delete them.
  for (int I = nbFirst; I <= nbRefresh; ++I)
    FButtons[I] = new TNavButton(this, static_cast<TNavigateBtn>(I));
  SetBounds(0, 0, 241, 25);
  UpdateButtons();
}

// The link is ended before the base class destroys the buttons, because its events call
// UpdateButtons, which goes through them.
TDBNavigator::~TDBNavigator() { FDataLink.reset(); }

TDataSource* TDBNavigator::DataSource() const { return FDataLink->DataSource(); }

void TDBNavigator::SetDataSource(TDataSource* Value) {
  SetLinkDataSource(*FDataLink, *this, Value);
  UpdateButtons();
}

void TDBNavigator::SetVisibleButtons(TNavButtonSet Value) {
  FVisibleButtons = Value;
  for (TNavButton* B : FButtons) B->SetVisible(Value.Contains(B->Index()));
  // The widths depend on how many buttons are visible, so they are shared out again once all the
  // flags are set.
  AlignControls();
}

void TDBNavigator::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  if (FDataLink) DataSourceRemoved(*FDataLink, AComponent, Operation);
}

// The visible buttons share the client width; the first ones take the pixels left over.
void TDBNavigator::AlignControls() {
  // FButtons is not cleared when the buttons are destroyed, so its pointers may not be followed
  // once destruction has begun.
  if (ComponentState().Contains(csDestroying)) return;
  int Count = 0;
  for (const TNavButton* B : FButtons)
    if (B && B->Visible()) ++Count;
  // With no visible button there is nothing to place, and the division below would be by zero.
  if (Count == 0) return;
  const TRect R = ClientRect();
  // A client width of 241 with ten buttons gives Width 24 and Extra 1: the first button is 25
  // wide, the second starts at 25, and the last ends at 241. With seven buttons, three are 35 wide
  // and four are 34.
  const int Width = R.Width() / Count;
  int Extra = R.Width() % Count;
  int Left = 0;
  for (TNavButton* B : FButtons) {
    if (!B || !B->Visible()) continue;
    const int W = Width + (Extra > 0 ? 1 : 0);
    if (Extra > 0) --Extra;
    B->SetBounds(Left, 0, W, R.Height());
    Left += W;
  }
}

void TDBNavigator::CMEnabledChanged() {
  inherited::CMEnabledChanged();
  // CanRun takes the navigator's own Enabled into account, so the buttons have to follow it.
  UpdateButtons();
}

bool TDBNavigator::CanRun(TNavigateBtn Index) const {
  // Without an active link Set is null and no action can run, Refresh included.
  const TDataSet* Set = FDataLink && FDataLink->Active() ? FDataLink->DataSet() : nullptr;
  if (!Enabled() || !Set) return false;
  const bool CanModify = !FDataLink->ReadOnly() && Set->CanModify();
  const bool Editing = Set->State() == dsEdit || Set->State() == dsInsert;
  switch (Index) {
    // A forward-only dataset goes back to the first by reading it again, and never back
    // or to the last.
    case nbFirst: return Set->UniDirectional() ? !Set->Bof() : Set->RecNo() > 1;
    case nbPrior: return !Set->UniDirectional() && Set->RecNo() > 1;
    // On record 5 of 5 the comparison 5 < 5 fails and Next is off; a forward-only dataset is asked
    // for Eof instead of being compared with a record count.
    case nbNext: return Set->UniDirectional() ? !Set->Eof() : Set->RecNo() < Set->RecordCount();
    case nbLast: return !Set->UniDirectional() && Set->RecNo() < Set->RecordCount();
    case nbInsert: return CanModify;
    // An empty dataset still allows Insert, but has no record to delete or edit.
    case nbDelete: return CanModify && !Set->IsEmpty();
    case nbEdit: return CanModify && !Editing && !Set->IsEmpty();
    case nbPost:
    // Post and Cancel are on in exactly the two states, dsEdit and dsInsert, in which Edit is off.
    case nbCancel: return Editing;
    case nbRefresh: return true;
  }
  return false;
}

void TDBNavigator::UpdateButtons() {
  for (TNavButton* B : FButtons)
    if (B) B->SetEnabled(CanRun(B->Index()));
}

void TDBNavigator::BtnClick(TNavigateBtn Index) {
  TDataSet* Set = FDataLink->DataSet();
  // Checked again at the click, since the dataset may have changed after the button was last
  // enabled.
  if (!Set || !CanRun(Index)) return;
  // Runs before the delete question, so it is also called for a deletion the user then declines.
  // An exception thrown from it leaves the dataset operation undone.
  FBeforeAction(this, Index);
  switch (Index) {
    case nbFirst: Set->First(); break;
    case nbPrior: Set->Prior(); break;
    case nbNext: Set->Next(); break;
    case nbLast: Set->Last(); break;
    case nbInsert: Set->Insert(); break;
    case nbDelete:
      // Returns rather than breaks, so a declined deletion does not reach FOnClick.
      if (FConfirmDelete && !ConfirmMessage("Delete record?")) return;
      Set->Delete();
      break;
    case nbEdit: Set->Edit(); break;
    case nbPost: Set->Post(); break;
    case nbCancel: Set->Cancel(); break;
    case nbRefresh: Set->Refresh(); break;
  }
  // Reached after the operation has returned; when the dataset throws, for example from Post, this
  // event is skipped.
  FOnClick(this, Index);
}

}  // namespace vcl
