// How data-aware controls follow a dataset: a TDataSource component stands between one
// dataset and any number of data links; a TDataLink hears the dataset's changes through its
// source, and a TFieldDataLink binds one field by name for a control that edits it.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "vcl/Classes.h"
#include "vcl/TypInfo.h"
#include "vcl/data/DataSet.h"
#include "vcl/data/Fields.h"

namespace vcl {

class TDataLink;

namespace detail {

// Tells each of Listeners that is still among them when its turn comes: a handler may
// detach others (or itself) while they are being told.
template <class T, class F>
void TellRemaining(const std::vector<T*>& Listeners, F&& Tell) {
  const std::vector<T*> Snapshot = Listeners;
  for (T* Listener : Snapshot)
    if (std::find(Listeners.begin(), Listeners.end(), Listener) != Listeners.end()) Tell(Listener);
}

}  // namespace detail

using TDataChangeEvent = TEvent<TObject*, TField*>;

class TDataSource : public TComponent {
  VCL_CLASS(TDataSource, TComponent)

 public:
  explicit TDataSource(TComponent* AOwner);
  // Detaches its links (their DataSource becomes nil) and leaves the dataset.
  ~TDataSource() override;

  TDataSet* DataSet() const { return FDataSet; }
  void SetDataSet(TDataSet* Value);
  // Whether Edit puts a browsing dataset into edit state (a control asking to edit).
  bool AutoEdit() const { return FAutoEdit; }
  void SetAutoEdit(bool Value) { FAutoEdit = Value; }
  // A disabled source shows its links an inactive dataset.
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  // The dataset's state as the links see it: inactive without a dataset or when disabled.
  TDataSetState State() const { return FState; }
  // Edits the dataset when AutoEdit is set and it is browsing; otherwise does nothing.
  void Edit();

  // The record or a field changed (the field, or nil for the whole record).
  VCL_EVENT(TDataChangeEvent, OnDataChange)
  VCL_EVENT(TNotifyEvent, OnStateChange)
  // The links have been asked to write their changes into the record.
  VCL_EVENT(TNotifyEvent, OnUpdateData)

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  friend class TDataSet;
  friend class TDataLink;

  void DataEvent(TDataEvent Event, TField* Field);
  void UpdateState();
  void AddDataLink(TDataLink* Link) { FDataLinks.push_back(Link); }
  void RemoveDataLink(TDataLink* Link);

  TDataSet* FDataSet = nullptr;
  bool FAutoEdit = true;
  bool FEnabled = true;
  TDataSetState FState = dsInactive;
  std::vector<TDataLink*> FDataLinks;
  TDataChangeEvent FOnDataChange;
  TNotifyEvent FOnStateChange;
  TNotifyEvent FOnUpdateData;
};

// Hears one data source's dataset. Descendants override the virtual methods for the changes
// they care about. A link leaves its data source when destroyed.
class TDataLink : public TPersistent {
  VCL_CLASS(TDataLink, TPersistent)

 public:
  TDataLink() = default;
  ~TDataLink() override;

  TDataSource* DataSource() const { return FDataSource; }
  void SetDataSource(TDataSource* Value);
  TDataSet* DataSet() const { return FDataSource ? FDataSource->DataSet() : nullptr; }
  // The source shows an open dataset.
  bool Active() const { return FActive; }
  // Active, the dataset in edit or insert state, and the link not read-only.
  bool Editing() const { return FEditing; }
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);

  // Asks the data source to edit (see TDataSource::Edit) unless read-only; returns Editing.
  bool Edit();
  // Has the link write its pending change into the record (UpdateData); while it does, the
  // field changes it makes are not reported back to it.
  void UpdateRecord();

 protected:
  virtual void ActiveChanged() {}
  virtual void EditingChanged() {}
  virtual void CheckBrowseMode() {}
  virtual void DataSetChanged() { RecordChanged(nullptr); }
  virtual void DataSetScrolled() { DataSetChanged(); }
  virtual void LayoutChanged() { DataSetChanged(); }
  // Field: the field whose value changed, or nil when the record as a whole did.
  virtual void RecordChanged(TField* /*Field*/) {}
  virtual void UpdateData() {}

 private:
  friend class TDataSource;
  void DataEvent(TDataEvent Event, TField* Field);
  void UpdateState();

  TDataSource* FDataSource = nullptr;
  bool FActive = false;
  bool FEditing = false;
  bool FReadOnly = false;
  bool FUpdating = false;
};

// The link of a control that shows and edits one field. It holds the control's "modified"
// mark: set by Modified, cleared when the field is read again (OnDataChange) and once
// OnUpdateData has written the change.
class TFieldDataLink : public TDataLink {
  VCL_CLASS(TFieldDataLink, TDataLink)

 public:
  TFieldDataLink() = default;

  // The field of that name while the dataset is open (nil when it has none).
  const std::string& FieldName() const { return FFieldName; }
  void SetFieldName(const std::string& Value);
  TField* Field() const { return FField; }
  // The control the link belongs to; nothing here calls it.
  TComponent* Control() const { return FControl; }
  void SetControl(TComponent* Value) { FControl = Value; }

  // Editing, and the field can be modified.
  bool Editing() const { return FEditing; }
  // Not read-only, a field bound, and the field can be modified.
  bool CanModify() const;
  // Asks the data source to edit, only when the field can be modified; returns Editing.
  bool Edit();
  void Modified() { FModified = true; }
  // Reads the field again (OnDataChange) and clears the mark.
  void Reset() { RecordChanged(nullptr); }

  VCL_EVENT(TNotifyEvent, OnDataChange)
  VCL_EVENT(TNotifyEvent, OnUpdateData)
  VCL_EVENT(TNotifyEvent, OnEditingChange)
  VCL_EVENT(TNotifyEvent, OnActiveChange)

 protected:
  void ActiveChanged() override;
  void EditingChanged() override;
  void LayoutChanged() override { UpdateField(); }
  void RecordChanged(TField* AField) override;
  void UpdateData() override;

 private:
  void UpdateField();
  void SetField(TField* Value);
  void SetEditing(bool Value);

  std::string FFieldName;
  TField* FField = nullptr;
  TComponent* FControl = nullptr;
  bool FEditing = false;
  bool FModified = false;
  TNotifyEvent FOnDataChange;
  TNotifyEvent FOnUpdateData;
  TNotifyEvent FOnEditingChange;
  TNotifyEvent FOnActiveChange;
};

// For a component that holds a link (a data control): points Link at Value, and has Holder
// told through Notification when that data source is destroyed or leaves its owner, whoever
// owns either (the notice of the source it had before is given up).
void SetLinkDataSource(TDataLink& Link, TComponent& Holder, TDataSource* Value);
// The field link of a data control: it names Control and calls the control's own handlers.
std::unique_ptr<TFieldDataLink> MakeControlLink(TComponent* Control, TNotifyEvent OnDataChange,
                                                TNotifyEvent OnUpdateData);
// Ends such a link as its control is destroyed: no handler reaches the control after.
void EndControlLink(std::unique_ptr<TFieldDataLink>& Link);
// For the holder's Notification: when the removed component is Link's data source, Link lets
// go of it.
void DataSourceRemoved(TDataLink& Link, TComponent* AComponent, TOperation Operation);

}  // namespace vcl
