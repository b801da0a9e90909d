/*
 * Passes a dataset's state and events on to the links of its data source, and from a field link to
 * the handlers of a control. State travels as a pull: each source and link compares what it finds
 * above it with what it last stored, and reacts only to a difference. Events travel as a push,
 * links first and the source's own handlers after them. Edits go back the other way: a request
 * climbs from link to source to dataset, and deUpdateRecord makes modified links deliver their
 * data.
 */
#include "vcl/data/DataLink.h"

#include "vcl/Scope.h"

namespace vcl {

// ---- TDataSource ----------------------------------------------------------------

VCL_REGISTER_CLASS(TDataSource, [](auto& C) {
  C.IgnoresInsertions();  // its Notification reacts to removals only
  C.PublishInherited();
  C.Property("AutoEdit", &TDataSource::AutoEdit, &TDataSource::SetAutoEdit).Default(true);
  C.Property("DataSet", &TDataSource::DataSet, &TDataSource::SetDataSet);
  C.Property("Enabled", &TDataSource::Enabled, &TDataSource::SetEnabled).Default(true);
  C.Property("OnStateChange", &TDataSource::OnStateChange, &TDataSource::SetOnStateChange);
  C.Property("OnDataChange", &TDataSource::OnDataChange, &TDataSource::SetOnDataChange);
  C.Property("OnUpdateData", &TDataSource::OnUpdateData, &TDataSource::SetOnUpdateData);
})

TDataSource::TDataSource(TComponent* AOwner) : TComponent(AOwner) {}

// Each SetDataSource(nullptr) erases the link from FDataLinks through RemoveDataLink, which is
// what ends the loop.
TDataSource::~TDataSource() {
  while (!FDataLinks.empty()) FDataLinks.back()->SetDataSource(nullptr);
  if (FDataSet) FDataSet->RemoveDataSource(this);
  FDataSet = nullptr;
}

void TDataSource::SetDataSet(TDataSet* Value) {
  if (Value == FDataSet) return;
  // The links let go of the old dataset's fields before they see the new one's.
  if (FDataSet) {
    FDataSet->RemoveDataSource(this);
    FDataSet = nullptr;
    // With FDataSet null this yields dsInactive. Without this step, going from one browsing
    // dataset to another would compare dsBrowse with dsBrowse and the links would hear nothing.
    UpdateState();
  }
  FDataSet = Value;
  if (FDataSet) FDataSet->AddDataSource(this);
  UpdateState();
}

void TDataSource::SetEnabled(bool Value) {
  FEnabled = Value;
  UpdateState();
}

void TDataSource::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  // A destroyed dataset has detached itself already; this is a dataset leaving its owner.
  if (Operation == opRemove && AComponent == FDataSet) SetDataSet(nullptr);
}

void TDataSource::Edit() {
  // FDataSet needs no null check here, as UpdateState gives dsInactive whenever there is no
  // dataset.
  if (FAutoEdit && FState == dsBrowse) FDataSet->Edit();
}

void TDataSource::UpdateState() {
  const TDataSetState Value = FEnabled && FDataSet ? FDataSet->State() : dsInactive;
  if (Value == FState) return;
  const TDataSetState Prior = FState;
  // Stored before the links are told, because they ask the source for its state in their own
  // UpdateState.
  FState = Value;
  detail::TellRemaining(FDataLinks, [](TDataLink* Link) { Link->UpdateState(); });
  // Edit to insert and back is no news to whoever shows the state.
  const bool Editing = Prior == dsEdit || Prior == dsInsert;
  if (!(Editing && (FState == dsEdit || FState == dsInsert))) FOnStateChange(this);
}

void TDataSource::DataEvent(TDataEvent Event, TField* Field) {
  if (Event == deUpdateState) {
    UpdateState();
    return;
  }
  // A disabled source is dsInactive too, so its links and handlers get no events while the dataset
  // works on.
  if (FState == dsInactive) return;
  detail::TellRemaining(FDataLinks, [&](TDataLink* Link) { Link->DataEvent(Event, Field); });
  switch (Event) {
    case deFieldChange: FOnDataChange(this, Field); break;
    case deRecordChange:
    case deDataSetChange:
    case deDataSetScroll:
    // A null field stands for the whole record; just deFieldChange names a single one.
    case deLayoutChange: FOnDataChange(this, nullptr); break;
    case deUpdateRecord: FOnUpdateData(this); break;
    default: break;
  }
}

void TDataSource::RemoveDataLink(TDataLink* Link) { std::erase(FDataLinks, Link); }

// ---- TDataLink ------------------------------------------------------------------

VCL_REGISTER_ABSTRACT_CLASS(TDataLink, [](auto&) {})

TDataLink::~TDataLink() {
  // Leaves the list directly: SetDataSource would run UpdateState, whose notifications must not
  // reach a derived part that is already destroyed.
  if (FDataSource) FDataSource->RemoveDataLink(this);
}

void TDataLink::SetDataSource(TDataSource* Value) {
  if (Value == FDataSource) return;
  if (FDataSource) FDataSource->RemoveDataLink(this);
  FDataSource = Value;
  if (FDataSource) FDataSource->AddDataLink(this);
  UpdateState();
}

void TDataLink::SetReadOnly(bool Value) {
  FReadOnly = Value;
  UpdateState();
}

// Activity is settled before editing, since editing requires an active link. Going from dsInactive
// straight to dsInsert thus calls ActiveChanged and then EditingChanged.
void TDataLink::UpdateState() {
  const bool NewActive = FDataSource && FDataSource->State() != dsInactive;
  if (NewActive != FActive) {
    FActive = NewActive;
    ActiveChanged();
  }
  const TDataSetState State = FDataSource ? FDataSource->State() : dsInactive;
  const bool NewEditing = FActive && !FReadOnly && (State == dsEdit || State == dsInsert);
  if (NewEditing != FEditing) {
    FEditing = NewEditing;
    EditingChanged();
  }
}

bool TDataLink::Edit() {
  if (!FReadOnly && FDataSource) FDataSource->Edit();
  // The request itself sets nothing; FEditing follows from the state change that comes back. With
  // AutoEdit off, a browsing link therefore returns false.
  return FEditing;
}

void TDataLink::UpdateRecord() {
  // While UpdateData runs, DataEvent drops field and record changes, so the link's own write does
  // not come back to it as new data.
  TRestore Updating(FUpdating, true);
  UpdateData();
}

void TDataLink::DataEvent(TDataEvent Event, TField* Field) {
  switch (Event) {
    case deFieldChange:
    case deRecordChange:
      if (!FUpdating) RecordChanged(Field);
      break;
    case deDataSetChange: DataSetChanged(); break;
    case deDataSetScroll: DataSetScrolled(); break;
    case deLayoutChange: LayoutChanged(); break;
    case deUpdateRecord: UpdateRecord(); break;
    case deCheckBrowseMode: CheckBrowseMode(); break;
    case deUpdateState: break;  // the source handles it
  }
}

// ---- TFieldDataLink -------------------------------------------------------------

VCL_REGISTER_CLASS(TFieldDataLink)

void TFieldDataLink::SetFieldName(const std::string& Value) {
  if (Value == FFieldName) return;
  FFieldName = Value;
  UpdateField();
}

bool TFieldDataLink::CanModify() const { return !ReadOnly() && FField && FField->CanModify(); }

bool TFieldDataLink::Edit() {
  if (CanModify()) TDataLink::Edit();
  return FEditing;
}

void TFieldDataLink::UpdateField() {
  TDataSet* Set = DataSet();
  SetField(Active() && Set && !FFieldName.empty() ? Set->FindField(FFieldName) : nullptr);
}

// Editing is settled first, then RecordChanged(nullptr) makes the control show the new field, or
// none.
void TFieldDataLink::SetField(TField* Value) {
  if (Value == FField) return;
  FField = Value;
  EditingChanged();
  RecordChanged(nullptr);
}

void TFieldDataLink::SetEditing(bool Value) {
  if (Value == FEditing) return;
  FEditing = Value;
  // A modification mark never outlives a change of the editing state in either direction.
  FModified = false;
  FOnEditingChange(this);
}

void TFieldDataLink::ActiveChanged() {
  // The field is looked up first, so that the handler already sees the one that belongs to the new
  // state.
  UpdateField();
  FOnActiveChange(this);
}

// Narrower than the base link's editing: a field that cannot be modified keeps this link out of
// editing even while its dataset is in dsEdit.
void TFieldDataLink::EditingChanged() { SetEditing(TDataLink::Editing() && CanModify()); }

void TFieldDataLink::RecordChanged(TField* AField) {
  if (AField && AField != FField) return;
  FOnDataChange(this);
  // Cleared after the handler, so a mark set while the control loads the value does not count as a
  // user's edit.
  FModified = false;
}

void TFieldDataLink::UpdateData() {
  // An unmodified control writes nothing, which leaves the field's value untouched when the record
  // is posted.
  if (!FModified) return;
  if (FField) FOnUpdateData(this);
  FModified = false;
}

// ---- Holding a link ---------------------------------------------------------------

void SetLinkDataSource(TDataLink& Link, TComponent& Holder, TDataSource* Value) {
  // The holder's free notification moves along with the link, so it hears of the removal of the
  // current source and can hand that to DataSourceRemoved.
  if (TDataSource* Old = Link.DataSource(); Old && Old != Value)
    Old->RemoveFreeNotification(&Holder);
  Link.SetDataSource(Value);
  if (Value) Value->FreeNotification(&Holder);
}

std::unique_ptr<TFieldDataLink> MakeControlLink(TComponent* Control, TNotifyEvent OnDataChange,
                                                TNotifyEvent OnUpdateData) {
  auto Link = std::make_unique<TFieldDataLink>();
  Link->SetControl(Control);
  Link->SetOnDataChange(std::move(OnDataChange));
  Link->SetOnUpdateData(std::move(OnUpdateData));
  return Link;
}

// Link must not be null. The data handlers go first, so that nothing during the link's destruction
// calls them.
void EndControlLink(std::unique_ptr<TFieldDataLink>& Link) {
  Link->SetOnDataChange({});
  Link->SetOnUpdateData({});
  Link.reset();
}

void DataSourceRemoved(TDataLink& Link, TComponent* AComponent, TOperation Operation) {
  // The null test keeps a null component from matching a link that has no source.
  if (Operation == opRemove && AComponent && AComponent == Link.DataSource())
    Link.SetDataSource(nullptr);
}

}  // namespace vcl
