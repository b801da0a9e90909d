// Cached updates: while a dataset's CachedUpdates is set, its posts and deletes change only its
// records and are written down here, to be written to the database together by ApplyUpdates,
// in the order they were first made, or undone by CancelUpdates and RevertRecord.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "vcl/Classes.h"
#include "vcl/TypInfo.h"
#include "vcl/data/Variant.h"
#include "vcl/drivers/Driver.h"

namespace vcl {

class TDataSet;

// What a cached change does to its row.
enum TUpdateKind : std::uint8_t { ukModify, ukInsert, ukDelete };
VCL_ENUM(TUpdateKind, ukModify, ukInsert, ukDelete)

// What a handler decides about one record being applied: fail (ApplyUpdates raises, nothing
// is written), abort (the same without a message), skip it (it stays pending, the others are
// written), try it again, or take it as applied (the handler wrote it).
enum TUpdateAction : std::uint8_t { uaFail, uaAbort, uaSkip, uaRetry, uaApplied };
VCL_ENUM(TUpdateAction, uaFail, uaAbort, uaSkip, uaRetry, uaApplied)

// The cached state of the current record.
enum TUpdateStatus : std::uint8_t { usUnmodified, usModified, usInserted, usDeleted };
VCL_ENUM(TUpdateStatus, usUnmodified, usModified, usInserted, usDeleted)

using TUpdateErrorEvent = TEvent<TDataSet*, EDatabaseError&, TUpdateKind, TUpdateAction&>;
using TUpdateRecordEvent = TEvent<TDataSet*, TUpdateKind, TUpdateAction&>;

// The record ApplyUpdates is writing: its values as read (Old) and as they are now (New), one
// per field def; a deleted record has its values as read in both.
struct TApplyingRecord {
  TUpdateKind Kind;
  const std::vector<Variant>* Old;
  std::vector<Variant>* New;
};

// Writes a dataset's cached changes with statements of its own (TUpdateSQL), for results the
// dataset cannot write itself (a join).
class TDataSetUpdateObject : public TComponent {
  VCL_CLASS(TDataSetUpdateObject, TComponent)

 public:
  using TComponent::TComponent;
  TDataSet* DataSet() const { return FDataSet; }
  void SetDataSet(TDataSet* Value) { FDataSet = Value; }
  // Writes the record DataSet is applying (its ApplyingRecord); EDatabaseError on failure.
  virtual void Apply(TUpdateKind UpdateKind) = 0;

 private:
  TDataSet* FDataSet = nullptr;
};

// One record's change since the records were read or the cache was last committed.
struct TCachedUpdate {
  std::uint64_t RecordId;  // in the dataset's record store (a deleted record's former one)
  TUpdateKind Kind;
  std::vector<Variant> Old;  // the values as read (modified and deleted records)
  std::size_t Position = 0;  // where a deleted record was
  bool Applied = false;      // written inside the application's transaction, not committed
};

class TUpdateCache {
 public:
  std::vector<TCachedUpdate>& Entries() { return FEntries; }
  bool Empty() const { return FEntries.empty(); }
  TCachedUpdate* Find(std::uint64_t RecordId);
  void Erase(std::uint64_t RecordId);
  void Clear() { FEntries.clear(); }
  // After the application's transaction rolled back: nothing is written any more.
  void Unapply() {
    for (TCachedUpdate& Entry : FEntries) Entry.Applied = false;
  }

 private:
  std::vector<TCachedUpdate> FEntries;
};

}  // namespace vcl
