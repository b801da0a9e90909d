// TDataSet: records read from somewhere, a cursor over them, the edit and insert states, and
// the notifications the application's handlers and the data-aware controls rely on. A
// descendant (TQuery) reads the records and writes the changes; everything else is here.
//
// Order of the notifications (the application's events fire from the virtual Do methods,
// which descendants may override):
//   Edit            in edit or insert state nothing; on an empty dataset Insert; else settle,
//                   DoBeforeEdit, edit state, record change, DoAfterEdit
//   Insert, Append  settle, DoBeforeInsert, DoBeforeScroll, new record, DoOnNewRecord,
//                   DoAfterInsert, DoAfterScroll
//   Post            links update the record, DoBeforePost, write, browse state, DoAfterPost
//   Cancel          DoBeforeCancel, restore, browse state, DoAfterCancel
//   Delete          DoBeforeDelete, DoBeforeScroll, delete, DoAfterDelete, DoAfterScroll
//   cursor moves    settle, DoBeforeScroll, move, DoAfterScroll (not when the cursor stays:
//                   Next at the end, Prior at the start, Locate that finds nothing)
//   Open            DoBeforeOpen, read, browse state, DoAfterOpen, DoAfterScroll (not empty)
//   Close           DoBeforeClose, inactive state, DoAfterClose; an unposted record is lost
//   Refresh         settle, DoBeforeRefresh, read again, DoAfterRefresh
// "Settle" is CheckBrowseMode: a record in edit or insert state is updated from its links,
// then posted when modified and cancelled otherwise. An exception from a before-notification
// abandons the operation; one from an after-notification propagates with the work done.
//
// Calculated and lookup fields (TField::FieldKind) get their values whenever a record becomes
// the current one: on open, after each cursor move that moves, on Edit, for a new record
// after OnNewRecord, after Post, Cancel, Delete and Refresh. The lookups come first, then
// DoOnCalcFields runs with the dataset in the dsCalcFields state, where only those fields can
// be written and nothing counts as a change of the record. While a record is edited or
// inserted, each change of a data field works them out again when AutoCalcFields is set.
// A row a view shows without the cursor on it (FieldValueAt) gets them once, when first shown.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "vcl/Classes.h"
#include "vcl/TypInfo.h"
#include "vcl/data/CachedUpdates.h"
#include "vcl/data/Constraints.h"
#include "vcl/data/Fields.h"
#include "vcl/data/Filter.h"
#include "vcl/data/RecordStore.h"
#include "vcl/data/Variant.h"
#include "vcl/drivers/Driver.h"

namespace vcl {

class TDataSource;

enum TDataSetState : std::uint8_t { dsInactive, dsBrowse, dsEdit, dsInsert, dsCalcFields };
VCL_ENUM(TDataSetState, dsInactive, dsBrowse, dsEdit, dsInsert, dsCalcFields)

// What a dataset tells its data sources, and they their links.
enum TDataEvent : std::uint8_t {
  deFieldChange,      // a field's value changed (the field comes along)
  deRecordChange,     // the current record changed in place (Edit)
  deDataSetChange,    // the records or the position changed wholesale
  deDataSetScroll,    // the cursor moved
  deLayoutChange,     // the fields changed
  deUpdateRecord,     // links write their pending changes into the record
  deUpdateState,      // the state changed
  deCheckBrowseMode,  // the dataset is about to settle or post
};

// What an OnEditError, OnPostError or OnDeleteError handler decides: raise the error, abandon
// silently, or try again (after a lock was let go, or the server came back).
enum TDataAction : std::uint8_t { daFail, daAbort, daRetry };
VCL_ENUM(TDataAction, daFail, daAbort, daRetry)

enum TLocateOption : std::uint8_t { loCaseInsensitive, loPartialKey };
using TLocateOptions = TSet<TLocateOption>;

using TDataSetNotifyEvent = TEvent<TDataSet*>;
using TDataSetErrorEvent = TEvent<TDataSet*, EDatabaseError&, TDataAction&>;
// Sets Accept to false for a record the dataset is to skip while Filtered.
using TFilterRecordEvent = TEvent<TDataSet*, bool&>;

// A saved position: which record, whatever moves around it. It holds nothing that needs
// releasing; FreeBookmark empties it. A default bookmark is none.
struct TBookmark {
  std::uint64_t RecordId = 0;  // 0: none
  std::size_t Hint = 0;        // where the record was when the bookmark was taken
  explicit operator bool() const { return RecordId != 0; }
  friend bool operator==(const TBookmark&, const TBookmark&) = default;
};

class TDataSet : public TComponent {
  VCL_CLASS(TDataSet, TComponent)

 public:
  explicit TDataSet(TComponent* AOwner);
  // Detaches the data sources and the persistent fields and frees the fields it made; a
  // descendant closes in its own destructor (no notifications are sent while destroying).
  ~TDataSet() override;

  // ---- Opening and state
  bool Active() const { return FState != dsInactive; }
  // While a form is being read, remembers the value and opens in Loaded.
  void SetActive(bool Value);
  void Open() { SetActive(true); }
  void Close() { SetActive(false); }
  TDataSetState State() const { return FState; }
  // Whether records can be edited, inserted and deleted; a read-only dataset refuses with
  // EDatabaseError.
  virtual bool CanModify() const { return Active(); }
  bool Modified() const { return FModified; }
  bool IsEmpty() const;

  // ---- Cursor. Bof and Eof: the cursor tried to move before the first or after the last
  // record (both true on an empty dataset). (EOF itself is a macro of <cstdio>.)
  bool Bof() const { return FBof; }
  bool Eof() const { return FEof; }
  int RecordCount() const;  // the records read and posted; an unposted insert is not counted
  // Position of the current record from 1 (an inserted record: where it is being inserted);
  // 0 when there is none. Setting it is a cursor move.
  int RecNo() const;
  void SetRecNo(int Value);
  void First();
  void Last();
  void Next() { MoveBy(1); }
  void Prior() { MoveBy(-1); }
  int MoveBy(int Distance);  // returns how far the cursor moved, negative backwards
  // Moves to the first record whose fields KeyFields ("a;b") hold KeyValues (one value per
  // field); false, and no move, when there is none.
  bool Locate(const std::string& KeyFields, const Variant& KeyValue, TLocateOptions Options = {});
  bool Locate(const std::string& KeyFields, const std::vector<Variant>& KeyValues,
              TLocateOptions Options = {});
  // The value of ResultField in the first record whose fields KeyFields hold KeyValues, as
  // Locate finds it but without moving the cursor or telling anybody; null when there is no
  // such record or the dataset is closed.
  Variant Lookup(const std::string& KeyFields, const std::vector<Variant>& KeyValues,
                 const std::string& ResultField);

  // A forward-only dataset keeps the current record only: it reads the next one as the
  // cursor moves on (past those that fail the filter, while Filtered), and First runs the
  // query again. It is read-only, and RecordCount, Prior, Last, Locate, FindPrior, FindLast
  // and bookmarks refuse with EDatabaseError. EDatabaseError while open.
  bool UniDirectional() const { return FUniDirectional; }
  void SetUniDirectional(bool Value);

  // ---- Filtering. While Filtered, records that fail Filter (see vcl/data/Filter.h) or that
  // OnFilterRecord refuses are not there for the cursor, RecordCount and the views; both
  // are tried again whenever the records or the filter change. An edited record that no
  // longer passes leaves the view when it is posted.
  const std::string& Filter() const { return FFilterText; }
  void SetFilter(const std::string& Value);  // EDatabaseError for text that is no filter
  bool Filtered() const { return FFiltered; }
  void SetFiltered(bool Value);
  TFilterOptions FilterOptions() const { return FFilterOptions; }
  void SetFilterOptions(TFilterOptions Value);
  const TFilterRecordEvent& OnFilterRecord() const { return FOnFilterRecord; }
  void SetOnFilterRecord(const TFilterRecordEvent& Value);
  // The first, last, next or previous record that passes Filter and OnFilterRecord, whether
  // or not Filtered is set: a cursor move there, and true; false and no move when none does.
  bool FindFirst();
  bool FindLast();
  bool FindNext();
  bool FindPrior();

  TBookmark GetBookmark() const;  // none when there is no current record, or while inserting
  void GotoBookmark(const TBookmark& Bookmark);  // a cursor move; EDatabaseError when gone
  void FreeBookmark(TBookmark& Bookmark) const { Bookmark = TBookmark(); }
  bool BookmarkValid(const TBookmark& Bookmark) const;
  // The rows a browsing view shows: the records, and a record being inserted at its place.
  // Rows count from 1, as RecNo does; FieldValueAt reads a row without moving the cursor
  // (the row being edited or inserted gives the values being typed). FieldViewAt reads it
  // in place, for a reader that goes through many rows: the view's text stays valid until
  // the records or the edited row change.
  int RowCount() const;
  Variant FieldValueAt(const TField& Field, int Row) const;
  TVariantView FieldViewAt(const TField& Field, int Row) const;
  // A row's bookmark and a bookmarked record's row, without moving the cursor or telling
  // anybody: none for the row being inserted or one out of range; 0 for a record that is
  // gone or filtered out.
  TBookmark BookmarkAt(int Row) const;
  int BookmarkRow(const TBookmark& Bookmark) const;

  // ---- Changes of the records, for one who keeps something worked out from them (an index
  // of their keys) and would bring it up to date without reading them all again. Every change
  // of the records the cursor reaches, of their values or of their order moves ChangeCount on
  // by one. The latest changes that wrote or deleted a single record (a post, a delete, a
  // cached update applied) also tell which record (RecordChange); any other (open, close,
  // refresh, a filter, cached updates put back) tells only that any record may have changed.
  struct TRecordChange {
    TBookmark Record;  // as it was just after the change
    bool Deleted = false;
  };
  static constexpr std::size_t RecordChangesKept = 16;
  std::uint64_t ChangeCount() const { return FChangeCount; }
  // The change that moved ChangeCount on to Count, when it was one of the latest
  // RecordChangesKept and wrote or deleted a single record; nullopt otherwise.
  std::optional<TRecordChange> RecordChange(std::uint64_t Count) const;

  // ---- Check constraints (vcl/data/Constraints.h): Post tries the record against each,
  // in order, after BeforePost and before anything is written; one it breaks fails the post
  // with EDatabaseError (its ErrorMessage, or a message naming it), through OnPostError,
  // and the record stays in its state with what was typed. Stored when there are some.
  TCheckConstraints* Constraints() const { return FConstraints.get(); }
  void SetConstraints(TCheckConstraints* Value);

  // ---- Editing
  void Edit();
  void Insert();  // before the current record
  void Append();  // after the last record
  void Post();
  void Cancel();
  void Delete();
  void Refresh();
  void CheckBrowseMode();  // settle (see above)
  // Has the links write their pending changes into the record; EDatabaseError unless editing.
  void UpdateRecord();

  // ---- Cached updates (vcl/data/CachedUpdates.h). While CachedUpdates is set, Post and
  // Delete change only the records; ApplyUpdates writes every change in one transaction (a
  // savepoint inside the application's): all of them or, when one fails, none, each change
  // still pending and the records as they were. Applied on its own transaction, the changes
  // are committed and leave the cache; inside the application's they stay until
  // CommitUpdates (or, when it rolls back, become unwritten again). Each record is written
  // by OnUpdateRecord when assigned, else by the UpdateObject when set, else by the dataset.
  bool CachedUpdates() const { return FCachedUpdates; }
  void SetCachedUpdates(bool Value);  // EDatabaseError while changes are pending
  void ApplyUpdates();
  void CommitUpdates();  // forgets the changes: they are written
  void CancelUpdates();  // every record as read again
  void RevertRecord();   // the current record as read again
  bool UpdatesPending() const { return !FCache.Empty(); }
  TUpdateStatus UpdateStatus() const;
  TDataSetUpdateObject* UpdateObject() const { return FUpdateObject; }
  void SetUpdateObject(TDataSetUpdateObject* Value);
  // The record being written while ApplyUpdates runs, for OnUpdateRecord and update
  // objects; nullptr otherwise.
  const TApplyingRecord* ApplyingRecord() const { return FApplying; }
  VCL_EVENT(TUpdateErrorEvent, OnUpdateError)
  VCL_EVENT(TUpdateRecordEvent, OnUpdateRecord)

  // ---- Data-aware controls: while disabled, links hear nothing (but are still asked to
  // write their changes); the calls nest, and the last EnableControls sends one change.
  void DisableControls();
  void EnableControls();
  bool ControlsDisabled() const { return FDisableCount > 0; }

  // ---- Fields
  int FieldCount() const { return FFields.Count(); }
  TField* Fields(int Index) const { return FFields.Fields(Index); }
  const TFields& FieldList() const { return FFields; }
  TField* FindField(const std::string& FieldName) const { return FFields.FindField(FieldName); }
  TField* FieldByName(const std::string& FieldName) const { return FFields.FieldByName(FieldName); }
  // The columns of the records, known while the dataset is open.
  const std::vector<TFieldDef>& FieldDefs() const { return FFieldDefs; }

  // ---- Calculated fields (see above). Without AutoCalcFields, edits of a record's data
  // fields leave its calculated values as they were until the record is current anew.
  bool AutoCalcFields() const { return FAutoCalcFields; }
  void SetAutoCalcFields(bool Value) { FAutoCalcFields = Value; }
  VCL_EVENT(TDataSetNotifyEvent, OnCalcFields)

  // ---- The application's handlers
  VCL_EVENT(TDataSetNotifyEvent, BeforeOpen)
  VCL_EVENT(TDataSetNotifyEvent, AfterOpen)
  VCL_EVENT(TDataSetNotifyEvent, BeforeClose)
  VCL_EVENT(TDataSetNotifyEvent, AfterClose)
  VCL_EVENT(TDataSetNotifyEvent, BeforeInsert)
  VCL_EVENT(TDataSetNotifyEvent, AfterInsert)
  VCL_EVENT(TDataSetNotifyEvent, BeforeEdit)
  VCL_EVENT(TDataSetNotifyEvent, AfterEdit)
  VCL_EVENT(TDataSetNotifyEvent, BeforePost)
  VCL_EVENT(TDataSetNotifyEvent, AfterPost)
  VCL_EVENT(TDataSetNotifyEvent, BeforeCancel)
  VCL_EVENT(TDataSetNotifyEvent, AfterCancel)
  VCL_EVENT(TDataSetNotifyEvent, BeforeDelete)
  VCL_EVENT(TDataSetNotifyEvent, AfterDelete)
  VCL_EVENT(TDataSetNotifyEvent, BeforeScroll)
  VCL_EVENT(TDataSetNotifyEvent, AfterScroll)
  VCL_EVENT(TDataSetNotifyEvent, BeforeRefresh)
  VCL_EVENT(TDataSetNotifyEvent, AfterRefresh)
  VCL_EVENT(TDataSetNotifyEvent, OnNewRecord)
  // Called when an edit, a post or a delete fails with an EDatabaseError; the record is
  // still in its state. daFail (the default) raises it, daAbort abandons the operation with
  // Abort, daRetry runs it again.
  VCL_EVENT(TDataSetErrorEvent, OnEditError)
  VCL_EVENT(TDataSetErrorEvent, OnPostError)
  VCL_EVENT(TDataSetErrorEvent, OnDeleteError)

 protected:
  // The notifications; each fires the application's handler of the same name.
  virtual void DoBeforeOpen() { FBeforeOpen(this); }
  virtual void DoAfterOpen() { FAfterOpen(this); }
  virtual void DoBeforeClose() { FBeforeClose(this); }
  virtual void DoAfterClose() { FAfterClose(this); }
  virtual void DoBeforeInsert() { FBeforeInsert(this); }
  virtual void DoAfterInsert() { FAfterInsert(this); }
  virtual void DoBeforeEdit() { FBeforeEdit(this); }
  virtual void DoAfterEdit() { FAfterEdit(this); }
  virtual void DoBeforePost() { FBeforePost(this); }
  virtual void DoAfterPost() { FAfterPost(this); }
  virtual void DoBeforeCancel() { FBeforeCancel(this); }
  virtual void DoAfterCancel() { FAfterCancel(this); }
  virtual void DoBeforeDelete() { FBeforeDelete(this); }
  virtual void DoAfterDelete() { FAfterDelete(this); }
  virtual void DoBeforeScroll() { FBeforeScroll(this); }
  virtual void DoAfterScroll() { FAfterScroll(this); }
  virtual void DoBeforeRefresh() { FBeforeRefresh(this); }
  virtual void DoAfterRefresh() { FAfterRefresh(this); }
  virtual void DoOnNewRecord() { FOnNewRecord(this); }
  virtual void DoOnCalcFields() { FOnCalcFields(this); }

  // ---- What a descendant provides. Records are rows of values, one per field def.
  // Fills the field defs (SetFieldDefs) and the records (AddRecord, a row of nulls whose
  // cells it writes); on failure the dataset stays closed.
  virtual void InternalOpen() = 0;
  virtual void InternalClose() {}
  // Reads the records again (the field defs stay); the default keeps them as they are.
  virtual void InternalRefresh() {}
  // Forward only: reads the next record into Row; false, Row untouched, after the last one.
  virtual bool InternalFetchNext(Variant* /*Row*/) { return false; }
  // Write a posted or deleted record where the records come from. On failure nothing
  // changes: the record keeps its state and values. Values may be updated in place with
  // what the write gave back (a generated key).
  virtual void InternalInsertRecord(std::vector<Variant>& /*Values*/) {}
  virtual void InternalUpdateRecord(const Variant* /*OldValues*/,
                                    std::vector<Variant>& /*Values*/) {}
  virtual void InternalDeleteRecord(const Variant* /*Values*/) {}

  void SetFieldDefs(std::vector<TFieldDef> Defs);
  // Starts the records over (while reading them), or appends one.
  void ClearRecords();
  TRecordStore::TRowWriter AddRecord();
  int RecordIndex() const { return static_cast<int>(FCurrent); }  // current record, from 0
  Variant RecordValue(int Index, int Slot) const;                 // a value of a record
  void SetRecordIndex(int Index);  // repositions after InternalRefresh, from 0

  // The transaction around ApplyUpdates (true: one of its own, false: a savepoint inside
  // the application's) and the savepoint around each of its records.
  virtual bool StartApplyUpdates() { return true; }
  virtual void EndApplyUpdates(bool /*Written*/) {}
  virtual void StartApplyRecord() {}
  virtual void EndApplyRecord(bool /*Written*/) {}
  // The application's transaction rolled back: applied changes are pending again.
  void UnapplyUpdates() { FCache.Unapply(); }
  void Notification(TComponent* AComponent, TOperation Operation) override;

  // Sends Event to the data sources (and through them to the links).
  void DataEvent(TDataEvent Event, TField* Field = nullptr);
  void CheckActive() const;
  void CheckCanModify() const;
  // "qOrders: message" when the dataset has a name.
  [[noreturn]] void DatabaseError(const std::string& Message) const;
  void Loaded() override;

 private:
  friend class TField;
  friend class TDataSource;

  void OpenCursor();
  void CloseCursor();
  void BindFields();
  void UnbindFields();
  void SetState(TDataSetState Value);
  // Runs Step until it goes through, asking Handler what to do after each EDatabaseError.
  template <class F>
  void WithErrorAction(const TDataSetErrorEvent& Handler, F&& Step);
  void BeginInsert(bool AtEnd);
  void WriteRecord();
  void CheckRequiredFields() const;
  void CheckConstraints() const;
  void CheckBidirectional(const char* What) const;
  void CacheWrite();   // a post under cached updates
  void CacheDelete();  // a delete under cached updates
  void ApplyEntry(TCachedUpdate& Entry);
  std::optional<std::size_t> IndexOfId(std::uint64_t Id) const;
  bool EditModes() const { return FState == dsEdit || FState == dsInsert; }
  void MoveTo(std::size_t Index);    // a found record: cursor there, change sent
  std::size_t RecordsCount() const;  // the records the cursor reaches
  // The store's index of the record at a cursor position.
  std::size_t StoreIndex(std::size_t Position) const {
    return FView ? (*FView)[Position] : Position;
  }
  std::optional<std::size_t> PositionOf(std::size_t Index) const;  // nullopt: filtered out
  // The record the fields read in place of the current one, while a filter tries it or
  // its calculated values are worked out: values of a row being read (Values), or a record
  // of the store (Index); none when neither is set.
  struct TProbe {
    const Variant* Values = nullptr;
    std::optional<std::size_t> Index;
    explicit operator bool() const { return Values || Index; }
  };
  bool Passes(std::size_t Index) const;  // a record of the store passes the filter
  bool PassesRow(TProbe Row) const;
  // Forward only: reads on to the next record that passes the filter (while filtering, or
  // AnyFilter: whether or not Filtered is set) into the one record kept; false, the kept
  // record as it was, when the records end first.
  bool FetchNext(bool AnyFilter);
  // Forward only, the records just read from the first: the first that passes, or none.
  void SettleFirst();
  bool Filtering() const { return FFiltered && (FFilterExpression || FOnFilterRecord); }
  // Makes the view of the records that pass anew; the cursor stays on its record when it
  // still passes, and else on the position it had.
  void FilterChanged();
  void BuildView();
  bool Find(bool Forward, std::size_t From, bool Inclusive);

  // For fields: the value of a column in the current record, in place, and writing one.
  TVariantView FieldView(int Slot) const;
  void SetFieldValue(TField& Field, Variant&& Value);
  // Calculated fields: their values follow the columns in each row.
  bool HasCalcFields() const { return FCalcFieldCount > 0; }
  bool IsCalcSlot(int Slot) const { return static_cast<std::size_t>(Slot) >= FFieldDefs.size(); }
  // Works out the calculated values of Row (a record's or the edit buffer's) into Calculated,
  // where they are kept.
  void CalculateFields(TProbe Row, Variant* Calculated);
  // A record's of the store, unless they are up to date.
  void EnsureCalculated(std::size_t Index);
  // The current record has just become current: its values are worked out anew, once,
  // by EnsureCurrent or by whoever reads them first in between.
  void MarkCurrentStale();
  void EnsureCurrent();
  void CalculateCurrent() {
    if (!HasCalcFields()) return;
    MarkCurrentStale();
    EnsureCurrent();
  }
  // The edit buffer's, when the dataset has calculated fields.
  void CalculateBuffer();
  Variant LookupValue(const TField& Field);
  void SetLookupValue(TField& Field, const Variant& Value);
  // EDatabaseError for a lookup field that lacks what it needs to look up.
  void CheckLookupField(const TField& Field) const;
  // The store index of the first record (in cursor order) whose Keys hold Values, found
  // without moving the cursor.
  std::optional<std::size_t> FindRecord(const std::vector<TField*>& Keys,
                                        const std::vector<Variant>& Values, TLocateOptions Options);
  // Changes of the records (see ChangeCount): any, or the one at a store index.
  void RecordsChanged() { ++FChangeCount; }
  void RecordChanged(std::size_t Index, bool Deleted);
  void AddField(TField* Field);
  void RemoveField(TField* Field);
  void AddDataSource(TDataSource* Source);
  void RemoveDataSource(TDataSource* Source);

  TDataSetState FState = dsInactive;
  TFields FFields{this};
  std::vector<TFieldDef> FFieldDefs;
  std::unique_ptr<TRecordStore> FRecords;
  std::uint64_t FChangeCount = 0;
  struct TKeptChange {
    std::uint64_t Count = 0;  // the change count it moved on to
    TRecordChange Change;
  };
  std::array<TKeptChange, RecordChangesKept> FRecordChanges;  // by Count % RecordChangesKept
  std::size_t FCurrent = 0;                                   // index of the current record
  std::size_t FInsertAt = 0;                                  // where an inserted record goes
  std::size_t FCurrentBeforeInsert = 0;                       // for Cancel
  std::vector<Variant> FBuffer;                               // the record being edited or inserted
  bool FBof = true;
  bool FEof = true;
  bool FModified = false;
  bool FStreamedActive = false;
  int FDisableCount = 0;
  TDataSetState FDisableState = dsInactive;
  TDataEvent FEnableEvent = deDataSetChange;
  std::vector<TDataSource*> FDataSources;
  std::string FFilterText;
  std::unique_ptr<TFilterExpression> FFilterExpression;
  bool FFiltered = false;
  TFilterOptions FFilterOptions;
  TFilterRecordEvent FOnFilterRecord;
  std::unique_ptr<std::vector<std::size_t>> FView;  // store indexes that pass, while filtering
  mutable TProbe FProbe;                            // the record the filter is trying

  TDataSetNotifyEvent FBeforeOpen, FAfterOpen, FBeforeClose, FAfterClose, FBeforeInsert,
      FAfterInsert, FBeforeEdit, FAfterEdit, FBeforePost, FAfterPost, FBeforeCancel, FAfterCancel,
      FBeforeDelete, FAfterDelete, FBeforeScroll, FAfterScroll, FBeforeRefresh, FAfterRefresh,
      FOnNewRecord;
  TDataSetErrorEvent FOnEditError, FOnPostError, FOnDeleteError;
  std::unique_ptr<TCheckConstraints> FConstraints;
  bool FAutoCalcFields = true;
  TDataSetNotifyEvent FOnCalcFields;
  Variant* FCalcRow = nullptr;      // the calculated values being worked out
  std::size_t FCalcFieldCount = 0;  // the calculated and lookup fields while open
  bool FUniDirectional = false;
  bool FPastFirst = false;  // forward only: the first record is behind the cursor
  bool FCachedUpdates = false;
  TUpdateCache FCache;
  TDataSetUpdateObject* FUpdateObject = nullptr;
  const TApplyingRecord* FApplying = nullptr;
  TUpdateErrorEvent FOnUpdateError;
  TUpdateRecordEvent FOnUpdateRecord;
};

}  // namespace vcl
