// The cache itself, and the dataset's cached-update operations that work on it.
#include "vcl/data/CachedUpdates.h"

#include <algorithm>

#include "vcl/Scope.h"
#include "vcl/data/DataSet.h"
#include "vcl/data/RecordStore.h"

namespace vcl {

VCL_REGISTER_ABSTRACT_CLASS(TDataSetUpdateObject)

TCachedUpdate* TUpdateCache::Find(std::uint64_t RecordId) {
  for (TCachedUpdate& Entry : FEntries)
    if (Entry.RecordId == RecordId) return &Entry;
  return nullptr;
}

void TUpdateCache::Erase(std::uint64_t RecordId) {
  std::erase_if(FEntries, [&](const TCachedUpdate& E) { return E.RecordId == RecordId; });
}

// ---- TDataSet: caching ----------------------------------------------------------

void TDataSet::SetCachedUpdates(bool Value) {
  if (Value == FCachedUpdates) return;
  if (UpdatesPending())
    DatabaseError(
        "Cannot turn cached updates off while changes are pending; apply or cancel "
        "them first");
  FCachedUpdates = Value;
}

void TDataSet::SetUpdateObject(TDataSetUpdateObject* Value) {
  if (Value == FUpdateObject) return;
  if (FUpdateObject) {
    FUpdateObject->RemoveFreeNotification(this);
    if (FUpdateObject->DataSet() == this) FUpdateObject->SetDataSet(nullptr);
  }
  FUpdateObject = Value;
  if (Value) {
    Value->FreeNotification(this);
    Value->SetDataSet(this);
  }
}

void TDataSet::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FUpdateObject) FUpdateObject = nullptr;
}

std::optional<std::size_t> TDataSet::IndexOfId(std::uint64_t Id) const {
  return FRecords->Find(Id, RecordsCount() > 0 ? StoreIndex(FCurrent) : 0);
}

void TDataSet::CacheWrite() {
  if (FState == dsEdit) {
    const std::size_t Index = StoreIndex(FCurrent);
    const std::uint64_t Id = FRecords->Id(Index);
    if (!FCache.Find(Id)) FCache.Entries().push_back({Id, ukModify, FRecords->Values(Index)});
    FRecords->Assign(Index, FBuffer);
    RecordChanged(Index, false);
    if (FView) FilterChanged();
    return;
  }
  const std::size_t At = FInsertAt < RecordsCount() ? StoreIndex(FInsertAt) : FRecords->Count();
  FRecords->Insert(At, FBuffer);
  RecordChanged(At, false);
  FCache.Entries().push_back({FRecords->Id(At), ukInsert, {}});
  FCurrent = FInsertAt;
  if (FView) {
    FView->insert(FView->begin() + static_cast<std::ptrdiff_t>(FInsertAt), At);
    for (std::size_t I = FInsertAt + 1; I < FView->size(); ++I) ++(*FView)[I];
    FilterChanged();
  }
}

void TDataSet::CacheDelete() {
  const std::size_t Index = StoreIndex(FCurrent);
  const std::uint64_t Id = FRecords->Id(Index);
  TCachedUpdate* Entry = FCache.Find(Id);
  if (Entry && Entry->Kind == ukInsert) {
    FCache.Erase(Id);  // never written: nothing to delete
    return;
  }
  if (!Entry) {
    FCache.Entries().push_back({Id, ukDelete, FRecords->Values(Index)});
    Entry = &FCache.Entries().back();
  }
  Entry->Kind = ukDelete;
  Entry->Position = Index;
}

TUpdateStatus TDataSet::UpdateStatus() const {
  if (!Active() || FState == dsInsert || RecordsCount() == 0) return usUnmodified;
  const TCachedUpdate* Entry =
      const_cast<TUpdateCache&>(FCache).Find(FRecords->Id(StoreIndex(FCurrent)));
  if (!Entry) return usUnmodified;
  return Entry->Kind == ukInsert ? usInserted : usModified;
}

void TDataSet::CommitUpdates() { FCache.Clear(); }

void TDataSet::CancelUpdates() {
  if (!Active()) return;
  Cancel();
  // The latest change first, so that each record goes back to where it was.
  std::vector<TCachedUpdate>& Entries = FCache.Entries();
  for (auto Entry = Entries.rbegin(); Entry != Entries.rend(); ++Entry) {
    if (Entry->Kind == ukDelete) {
      FRecords->Insert(std::min(Entry->Position, FRecords->Count()), Entry->Old);
      continue;
    }
    const auto Index = IndexOfId(Entry->RecordId);
    if (!Index) continue;
    if (Entry->Kind == ukInsert)
      FRecords->Erase(*Index);
    else
      FRecords->Assign(*Index, Entry->Old);
  }
  FCache.Clear();
  RecordsChanged();
  if (FView) BuildView();  // the store changed under the view
  SetRecordIndex(RecordIndex());
  FBof = FEof = RecordsCount() == 0;
  DataEvent(deDataSetChange);
}

void TDataSet::RevertRecord() {
  CheckActive();
  Cancel();
  if (RecordsCount() == 0) return;
  const std::size_t Index = StoreIndex(FCurrent);
  const std::uint64_t Id = FRecords->Id(Index);
  const TCachedUpdate* Entry = FCache.Find(Id);
  if (!Entry) return;
  if (Entry->Kind == ukInsert)
    FRecords->Erase(Index);
  else
    FRecords->Assign(Index, Entry->Old);
  FCache.Erase(Id);
  RecordsChanged();
  if (FView) BuildView();
  SetRecordIndex(RecordIndex());
  FBof = FEof = RecordsCount() == 0;
  DataEvent(deDataSetChange);
}

// ---- TDataSet: applying ---------------------------------------------------------

void TDataSet::ApplyUpdates() {
  CheckActive();
  if (!FCachedUpdates) DatabaseError("ApplyUpdates needs CachedUpdates");
  CheckBrowseMode();
  std::vector<TCachedUpdate>& Entries = FCache.Entries();
  if (std::all_of(Entries.begin(), Entries.end(), [](const auto& E) { return E.Applied; })) return;
  // What the records and the cache are now, for a failure to put back: a write may have
  // given a record new values (a generated key).
  std::vector<std::pair<std::uint64_t, std::vector<Variant>>> Rows;
  for (const TCachedUpdate& Entry : Entries) {
    if (Entry.Kind == ukDelete) continue;
    if (const auto Index = IndexOfId(Entry.RecordId))
      Rows.emplace_back(Entry.RecordId, FRecords->Values(*Index));
  }
  std::vector<bool> Applied;
  for (const TCachedUpdate& Entry : Entries) Applied.push_back(Entry.Applied);

  const bool OwnTransaction = StartApplyUpdates();
  try {
    for (TCachedUpdate& Entry : Entries)
      if (!Entry.Applied) ApplyEntry(Entry);
    EndApplyUpdates(true);
  } catch (...) {
    EndApplyUpdates(false);
    for (auto& [Id, Values] : Rows)
      if (const auto Index = IndexOfId(Id)) FRecords->Assign(*Index, Values);
    RecordsChanged();
    for (std::size_t I = 0; I < Entries.size(); ++I) Entries[I].Applied = Applied[I];
    DataEvent(deDataSetChange);
    throw;
  }
  // Committed: what was written is no longer a change; skipped records stay pending.
  if (OwnTransaction) std::erase_if(Entries, [](const TCachedUpdate& E) { return E.Applied; });
  DataEvent(deDataSetChange);
}

void TDataSet::ApplyEntry(TCachedUpdate& Entry) {
  std::optional<std::size_t> Index;
  if (Entry.Kind != ukDelete) Index = IndexOfId(Entry.RecordId);
  if (Entry.Kind != ukDelete && !Index) return;  // the record is gone
  std::vector<Variant> New;
  if (Index)
    New = FRecords->Values(*Index);
  else
    New = Entry.Old;
  const std::vector<Variant> Nulls(FRecords->Width());  // what an inserted record was
  const TApplyingRecord Record{Entry.Kind, Entry.Kind == ukInsert ? &Nulls : &Entry.Old, &New};
  TRestore KeepApplying(FApplying);
  FApplying = &Record;
  for (;;) {
    TUpdateAction Action = uaApplied;
    StartApplyRecord();
    try {
      if (FOnUpdateRecord) {
        Action = uaFail;
        FOnUpdateRecord(this, Entry.Kind, Action);
        if (Action == uaFail) DatabaseError("OnUpdateRecord did not apply the record");
      } else if (FUpdateObject) {
        FUpdateObject->Apply(Entry.Kind);
      } else if (Entry.Kind == ukInsert) {
        InternalInsertRecord(New);
      } else if (Entry.Kind == ukModify) {
        InternalUpdateRecord(Entry.Old.data(), New);
      } else {
        InternalDeleteRecord(Entry.Old.data());
      }
      EndApplyRecord(Action != uaSkip && Action != uaAbort && Action != uaRetry);
    } catch (EDatabaseError& E) {
      EndApplyRecord(false);
      Action = uaFail;
      FOnUpdateError(this, E, Entry.Kind, Action);
      if (Action == uaFail) throw;
    }
    switch (Action) {
      case uaAbort: Abort();
      case uaRetry: continue;
      case uaSkip: return;
      default: break;
    }
    Entry.Applied = true;
    if (Index) {
      FRecords->Assign(*Index, New);
      RecordChanged(*Index, false);
    }
    return;
  }
}

}  // namespace vcl
