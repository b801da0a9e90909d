#include "vcl/data/DataSet.h"

#include <algorithm>

#include "vcl/Scope.h"
#include "vcl/data/DataLink.h"

namespace vcl {

VCL_REGISTER_ABSTRACT_CLASS(TDataSet, [](auto& C) {
  C.IgnoresInsertions();  // its Notification reacts to removals only
  C.PublishInherited();
  C.Declare("Active", &TDataSet::Active, &TDataSet::SetActive).Default(false);
  C.Declare("AutoCalcFields", &TDataSet::AutoCalcFields, &TDataSet::SetAutoCalcFields)
      .Default(true);
  C.Declare("OnCalcFields", &TDataSet::OnCalcFields, &TDataSet::SetOnCalcFields);
  C.Declare("BeforeOpen", &TDataSet::BeforeOpen, &TDataSet::SetBeforeOpen);
  C.Declare("AfterOpen", &TDataSet::AfterOpen, &TDataSet::SetAfterOpen);
  C.Declare("BeforeClose", &TDataSet::BeforeClose, &TDataSet::SetBeforeClose);
  C.Declare("AfterClose", &TDataSet::AfterClose, &TDataSet::SetAfterClose);
  C.Declare("BeforeInsert", &TDataSet::BeforeInsert, &TDataSet::SetBeforeInsert);
  C.Declare("AfterInsert", &TDataSet::AfterInsert, &TDataSet::SetAfterInsert);
  C.Declare("BeforeEdit", &TDataSet::BeforeEdit, &TDataSet::SetBeforeEdit);
  C.Declare("AfterEdit", &TDataSet::AfterEdit, &TDataSet::SetAfterEdit);
  C.Declare("BeforePost", &TDataSet::BeforePost, &TDataSet::SetBeforePost);
  C.Declare("AfterPost", &TDataSet::AfterPost, &TDataSet::SetAfterPost);
  C.Declare("BeforeCancel", &TDataSet::BeforeCancel, &TDataSet::SetBeforeCancel);
  C.Declare("AfterCancel", &TDataSet::AfterCancel, &TDataSet::SetAfterCancel);
  C.Declare("BeforeDelete", &TDataSet::BeforeDelete, &TDataSet::SetBeforeDelete);
  C.Declare("AfterDelete", &TDataSet::AfterDelete, &TDataSet::SetAfterDelete);
  C.Declare("BeforeScroll", &TDataSet::BeforeScroll, &TDataSet::SetBeforeScroll);
  C.Declare("AfterScroll", &TDataSet::AfterScroll, &TDataSet::SetAfterScroll);
  C.Declare("BeforeRefresh", &TDataSet::BeforeRefresh, &TDataSet::SetBeforeRefresh);
  C.Declare("AfterRefresh", &TDataSet::AfterRefresh, &TDataSet::SetAfterRefresh);
  C.Declare("OnNewRecord", &TDataSet::OnNewRecord, &TDataSet::SetOnNewRecord);
  C.Declare("OnPostError", &TDataSet::OnPostError, &TDataSet::SetOnPostError);
  C.Declare("UniDirectional", &TDataSet::UniDirectional, &TDataSet::SetUniDirectional)
      .Default(false);
  C.Declare("CachedUpdates", &TDataSet::CachedUpdates, &TDataSet::SetCachedUpdates).Default(false);
  C.Declare("UpdateObject", &TDataSet::UpdateObject, &TDataSet::SetUpdateObject);
  C.Declare("OnUpdateError", &TDataSet::OnUpdateError, &TDataSet::SetOnUpdateError);
  C.Declare("OnUpdateRecord", &TDataSet::OnUpdateRecord, &TDataSet::SetOnUpdateRecord);
  C.Declare("OnEditError", &TDataSet::OnEditError, &TDataSet::SetOnEditError);
  C.Declare("OnDeleteError", &TDataSet::OnDeleteError, &TDataSet::SetOnDeleteError);
  C.Declare("Filter", &TDataSet::Filter, &TDataSet::SetFilter).Default("");
  C.Declare("Filtered", &TDataSet::Filtered, &TDataSet::SetFiltered).Default(false);
  C.Declare("FilterOptions", &TDataSet::FilterOptions, &TDataSet::SetFilterOptions)
      .Default(TFilterOptions());
  C.Declare("OnFilterRecord", &TDataSet::OnFilterRecord, &TDataSet::SetOnFilterRecord);
  C.Declare("Constraints", &TDataSet::Constraints, &TDataSet::SetConstraints);
})

namespace {

// One field of a Locate and the value it must hold. The text a field compared as text is
// matched against is made once, not for every record the search passes.
struct TLocateKey {
  const TField* Field;
  const Variant* Value;
  std::string Text;  // lowered when case is ignored
};

TLocateKey MakeLocateKey(const TField* Field, const Variant& Value, TLocateOptions Options) {
  TLocateKey Key{Field, &Value, {}};
  if (!Value.IsNull()) Key.Text = Value.AsString();
  if (Options.Contains(loCaseInsensitive)) Key.Text = LowerCase(std::move(Key.Text));
  return Key;
}

// Whether the field's value in the current record matches: texts by the options, the rest
// by value.
bool KeyMatches(const TLocateKey& Key, TLocateOptions Options) {
  const TField& Field = *Key.Field;
  const Variant& Wanted = *Key.Value;
  if (Wanted.IsNull() || Field.IsNull()) return Wanted.IsNull() && Field.IsNull();
  switch (Field.DataType()) {
    case ftInteger:
    case ftLargeint: return Field.AsLargeInt() == Wanted.AsInteger();
    case ftFloat: return Field.AsFloat() == Wanted.AsFloat();
    case ftBoolean: return Field.AsBoolean() == Wanted.AsBoolean();
    case ftDate:
    case ftDateTime: return Field.AsDateTime() == Wanted.AsDateTime();
    default: break;
  }
  std::string Value = Field.AsString();
  if (Options.Contains(loCaseInsensitive)) Value = LowerCase(std::move(Value));
  return Options.Contains(loPartialKey) ? Value.compare(0, Key.Text.size(), Key.Text) == 0
                                        : Value == Key.Text;
}

}  // namespace

TDataSet::TDataSet(TComponent* AOwner)
    : TComponent(AOwner),
      FRecords(std::make_unique<TRecordStore>(0, 0)),
      FConstraints(std::make_unique<TCheckConstraints>(this)) {}

TDataSet::~TDataSet() {
  Destroying();
  // The links let go of the fields before the fields go.
  while (!FDataSources.empty()) FDataSources.back()->SetDataSet(nullptr);
  SetUpdateObject(nullptr);
  FState = dsInactive;
  UnbindFields();
  for (TField* Field : FFields.FList) Field->FDataSet = nullptr;
  FFields.FList.clear();
}

// ---- Opening and closing --------------------------------------------------------

void TDataSet::SetActive(bool Value) {
  if (ComponentState().Contains(csLoading)) {
    FStreamedActive = Value;
    return;
  }
  if (Value == Active()) return;
  if (Value)
    OpenCursor();
  else
    CloseCursor();
}

void TDataSet::Loaded() {
  TComponent::Loaded();
  if (FStreamedActive) SetActive(true);
}

void TDataSet::OpenCursor() {
  DoBeforeOpen();
  try {
    ClearRecords();
    InternalOpen();
    BindFields();
    BuildView();
    SettleFirst();
    FCurrent = 0;
    EnsureCurrent();
  } catch (...) {
    UnbindFields();
    InternalClose();
    FFieldDefs.clear();
    FCalcFieldCount = 0;
    ClearRecords();
    throw;
  }
  FBof = true;
  FEof = RecordsCount() == 0;
  FPastFirst = false;
  SetState(dsBrowse);
  DoAfterOpen();
  if (!IsEmpty()) DoAfterScroll();
}

void TDataSet::CloseCursor() {
  const bool Notify = !ComponentState().Contains(csDestroying);
  if (Notify) DoBeforeClose();
  FBuffer.clear();
  FCache.Clear();
  SetState(dsInactive);
  InternalClose();
  UnbindFields();
  FFieldDefs.clear();
  FCalcFieldCount = 0;
  ClearRecords();
  FBof = FEof = true;
  if (Notify) DoAfterClose();
}

void TDataSet::BindFields() {
  if (FFields.Count() == 0) {
    for (std::size_t I = 0; I < FFieldDefs.size(); ++I) {
      const TFieldDef& Def = FFieldDefs[I];
      if (Def.Hidden) continue;
      auto* Field = dynamic_cast<TField*>(FieldClassOf(Def.DataType).CreateInstance(this));
      Field->FFieldName = Def.Name;
      Field->FSize = Def.Size;
      Field->FDynamic = true;
      Field->FDataSet = this;
      Field->FSlot = static_cast<int>(I);
      FFields.FList.push_back(Field);
    }
    return;
  }
  int CalcSlot = static_cast<int>(FFieldDefs.size());
  for (TField* Field : FFields.FList) {
    Field->FSlot = -1;
    if (Field->FFieldKind != fkData) {
      CheckLookupField(*Field);
      Field->FSlot = CalcSlot++;
      continue;
    }
    for (std::size_t I = 0; I < FFieldDefs.size() && Field->FSlot < 0; ++I)
      if (!FFieldDefs[I].Hidden && SameText(FFieldDefs[I].Name, Field->FFieldName))
        Field->FSlot = static_cast<int>(I);
    if (Field->FSlot < 0) {
      const std::string Component = Field->Name().empty() ? "" : " (" + Field->Name() + ")";
      DatabaseError("the field '" + Field->FFieldName + "'" + Component +
                    " has no column of that name in the records; check its FieldName");
    }
  }
}

void TDataSet::UnbindFields() {
  std::vector<TField*> Dynamic;
  for (TField* Field : FFields.FList) {
    Field->FSlot = -1;
    if (Field->FDynamic) Dynamic.push_back(Field);
  }
  std::erase_if(FFields.FList, [](const TField* F) { return F->FDynamic; });
  for (TField* Field : Dynamic) {
    Field->FDataSet = nullptr;
    delete Field;
  }
}

// A row holds the columns, then the values of the calculated and lookup fields.
void TDataSet::SetFieldDefs(std::vector<TFieldDef> Defs) {
  FFieldDefs = std::move(Defs);
  FCalcFieldCount = static_cast<std::size_t>(std::count_if(
      FFields.begin(), FFields.end(), [](const TField* F) { return F->FFieldKind != fkData; }));
  FRecords = std::make_unique<TRecordStore>(FFieldDefs.size(), FCalcFieldCount);
  RecordsChanged();
}

void TDataSet::ClearRecords() {
  FRecords->Clear();
  FView.reset();  // made again once the records are read
  RecordsChanged();
}

TRecordStore::TRowWriter TDataSet::AddRecord() {
  RecordsChanged();
  return FRecords->Append();
}

void TDataSet::RecordChanged(std::size_t Index, bool Deleted) {
  ++FChangeCount;
  FRecordChanges[FChangeCount % RecordChangesKept] = {FChangeCount,
                                                      {{FRecords->Id(Index), Index}, Deleted}};
}

std::optional<TDataSet::TRecordChange> TDataSet::RecordChange(std::uint64_t Count) const {
  const TKeptChange& Kept = FRecordChanges[Count % RecordChangesKept];
  if (Count == 0 || Kept.Count != Count) return std::nullopt;
  return Kept.Change;
}

Variant TDataSet::RecordValue(int Index, int Slot) const {
  return FRecords->Value(StoreIndex(static_cast<std::size_t>(Index)),
                         static_cast<std::size_t>(Slot));
}

void TDataSet::SetRecordIndex(int Index) {
  const std::size_t Count = RecordsCount();
  FCurrent = Count == 0 ? 0 : std::min(static_cast<std::size_t>(std::max(Index, 0)), Count - 1);
}

std::size_t TDataSet::RecordsCount() const { return FView ? FView->size() : FRecords->Count(); }

// ---- State ----------------------------------------------------------------------

void TDataSet::SetState(TDataSetState Value) {
  if (FState == Value) return;
  FState = Value;
  FModified = false;
  DataEvent(deUpdateState);
}

bool TDataSet::IsEmpty() const { return RecordsCount() == 0 && FState != dsInsert; }

void TDataSet::CheckActive() const {
  if (!Active()) DatabaseError("Cannot perform this operation on a closed dataset");
}

void TDataSet::CheckCanModify() const {
  if (!CanModify()) DatabaseError("Cannot modify a read-only dataset");
}

void TDataSet::DatabaseError(const std::string& Message) const {
  throw EDatabaseError(Name().empty() ? Message : Name() + ": " + Message);
}

// ---- Cursor ---------------------------------------------------------------------

int TDataSet::RecordCount() const {
  CheckBidirectional("RecordCount");
  return Active() ? static_cast<int>(RecordsCount()) : 0;
}

int TDataSet::RowCount() const {
  return (Active() ? static_cast<int>(RecordsCount()) : 0) + (FState == dsInsert ? 1 : 0);
}

int TDataSet::RecNo() const {
  if (FState == dsInsert) return static_cast<int>(FInsertAt) + 1;
  if (!Active() || RecordsCount() == 0) return 0;
  return static_cast<int>(FCurrent) + 1;
}

void TDataSet::SetRecNo(int Value) {
  CheckActive();
  if (Value != RecNo()) MoveBy(Value - RecNo());
}

void TDataSet::SetUniDirectional(bool Value) {
  if (Value == FUniDirectional) return;
  if (Active()) DatabaseError("Cannot change UniDirectional of an open dataset; close it first");
  FUniDirectional = Value;
}

void TDataSet::CheckBidirectional(const char* What) const {
  if (FUniDirectional)
    DatabaseError(std::string(What) +
                  " needs a dataset that can move back; this one is forward only (UniDirectional)");
}

void TDataSet::First() {
  CheckBrowseMode();
  DoBeforeScroll();
  if (FUniDirectional && FPastFirst) {
    InternalRefresh();  // the records are read again from the first
    FPastFirst = false;
    SettleFirst();
  }
  FCurrent = 0;
  FBof = true;
  FEof = RecordsCount() == 0;
  CalculateCurrent();
  DataEvent(deDataSetChange);
  DoAfterScroll();
}

void TDataSet::Last() {
  CheckBidirectional("Last");
  CheckBrowseMode();
  DoBeforeScroll();
  FCurrent = RecordsCount() == 0 ? 0 : RecordsCount() - 1;
  FEof = true;
  FBof = RecordsCount() == 0;
  CalculateCurrent();
  DataEvent(deDataSetChange);
  DoAfterScroll();
}

int TDataSet::MoveBy(int Distance) {
  if (Distance < 0) CheckBidirectional("Prior");
  CheckBrowseMode();
  DoBeforeScroll();
  const std::size_t Count = RecordsCount();
  int Moved = 0;
  if (FUniDirectional && Distance > 0 && !FEof) {
    FBof = false;
    while (Moved < Distance && FetchNext(false)) ++Moved;
    FEof = Moved < Distance;
    if (Moved > 0) FPastFirst = true;
  } else if (Distance > 0 && !FEof) {
    FBof = false;
    const std::size_t Room = Count == 0 ? 0 : Count - 1 - FCurrent;
    const auto Wanted = static_cast<std::size_t>(Distance);
    const std::size_t Steps = std::min(Wanted, Room);
    FCurrent += Steps;
    FEof = Steps < Wanted;
    Moved = static_cast<int>(Steps);
  } else if (Distance < 0 && !FBof) {
    FEof = false;
    const auto Wanted = static_cast<std::size_t>(-static_cast<long long>(Distance));
    const std::size_t Steps = std::min(Wanted, FCurrent);
    FCurrent -= Steps;
    FBof = Steps < Wanted;
    Moved = -static_cast<int>(Steps);
  }
  if (Moved != 0) {
    CalculateCurrent();
    DataEvent(deDataSetScroll);
    DoAfterScroll();
  }
  return Moved;
}

void TDataSet::MoveTo(std::size_t Index) {
  FCurrent = Index;
  FBof = FEof = false;
  CalculateCurrent();
  DataEvent(deDataSetChange);
  DoAfterScroll();
}

bool TDataSet::Locate(const std::string& KeyFields, const Variant& KeyValue,
                      TLocateOptions Options) {
  return Locate(KeyFields, std::vector<Variant>{KeyValue}, Options);
}

bool TDataSet::Locate(const std::string& KeyFields, const std::vector<Variant>& KeyValues,
                      TLocateOptions Options) {
  CheckBidirectional("Locate");
  CheckBrowseMode();
  std::vector<TField*> Fields;
  for (const std::string& Name : SplitFieldNames(KeyFields)) Fields.push_back(FieldByName(Name));
  if (Fields.empty() || Fields.size() != KeyValues.size())
    DatabaseError("Locate needs one value for each of the fields '" + KeyFields + "'");
  DoBeforeScroll();
  const std::optional<std::size_t> Found = FindRecord(Fields, KeyValues, Options);
  if (!Found) return false;
  MoveTo(*PositionOf(*Found));
  return true;
}

std::optional<std::size_t> TDataSet::FindRecord(const std::vector<TField*>& Fields,
                                                const std::vector<Variant>& Values,
                                                TLocateOptions Options) {
  std::vector<TLocateKey> Keys;
  for (std::size_t K = 0; K < Fields.size(); ++K)
    Keys.push_back(MakeLocateKey(Fields[K], Values[K], Options));
  const bool Calculated = std::any_of(Fields.begin(), Fields.end(),
                                      [](const TField* F) { return F->FieldKind() != fkData; });
  // The fields read the record the probe points at, whatever the state.
  TRestore Keep(FProbe);
  for (std::size_t P = 0; P < RecordsCount(); ++P) {
    const std::size_t Index = StoreIndex(P);
    if (Calculated) EnsureCalculated(Index);
    FProbe = {nullptr, Index};
    bool Match = true;
    for (std::size_t K = 0; K < Keys.size() && Match; ++K) Match = KeyMatches(Keys[K], Options);
    if (Match) return Index;
  }
  return std::nullopt;
}

Variant TDataSet::Lookup(const std::string& KeyFields, const std::vector<Variant>& KeyValues,
                         const std::string& ResultField) {
  if (!Active()) return {};
  std::vector<TField*> Fields;
  for (const std::string& Name : SplitFieldNames(KeyFields)) Fields.push_back(FieldByName(Name));
  if (Fields.empty() || Fields.size() != KeyValues.size())
    DatabaseError("Lookup needs one value for each of the fields '" + KeyFields + "'");
  TField* Result = FieldByName(ResultField);
  const std::optional<std::size_t> Found = FindRecord(Fields, KeyValues, {});
  if (!Found) return {};
  if (Result->FieldKind() != fkData) EnsureCalculated(*Found);
  TRestore Keep(FProbe, TProbe{nullptr, *Found});
  return Result->Value();
}

TBookmark TDataSet::GetBookmark() const {
  CheckBidirectional("A bookmark");
  if (!Active() || FState == dsInsert || RecordsCount() == 0) return {};
  return {FRecords->Id(StoreIndex(FCurrent)), StoreIndex(FCurrent)};
}

TBookmark TDataSet::BookmarkAt(int Row) const {
  if (!Active() || FUniDirectional || Row < 1 || Row > RowCount()) return {};
  auto Position = static_cast<std::size_t>(Row - 1);
  if (FState == dsInsert) {
    if (Position == FInsertAt) return {};
    if (Position > FInsertAt) --Position;
  }
  const std::size_t Index = StoreIndex(Position);
  return {FRecords->Id(Index), Index};
}

int TDataSet::BookmarkRow(const TBookmark& Bookmark) const {
  if (!Bookmark || !Active() || FUniDirectional) return 0;
  const auto Index = FRecords->Find(Bookmark.RecordId, Bookmark.Hint);
  const auto Position = Index ? PositionOf(*Index) : std::nullopt;
  if (!Position) return 0;
  // The row being inserted stands before the record at its place.
  return static_cast<int>(*Position) + (FState == dsInsert && *Position >= FInsertAt ? 2 : 1);
}

bool TDataSet::BookmarkValid(const TBookmark& Bookmark) const {
  if (!Bookmark || !Active()) return false;
  const auto Index = FRecords->Find(Bookmark.RecordId, Bookmark.Hint);
  return Index && PositionOf(*Index);
}

void TDataSet::GotoBookmark(const TBookmark& Bookmark) {
  CheckBidirectional("A bookmark");
  CheckBrowseMode();
  DoBeforeScroll();
  const auto Index = Bookmark ? FRecords->Find(Bookmark.RecordId, Bookmark.Hint) : std::nullopt;
  const auto Position = Index ? PositionOf(*Index) : std::nullopt;
  if (!Position)
    DatabaseError("Record not found: the bookmarked record is no longer in the dataset");
  MoveTo(*Position);
}

template <class F>
void TDataSet::WithErrorAction(const TDataSetErrorEvent& Handler, F&& Step) {
  for (;;) {
    try {
      Step();
      return;
    } catch (EDatabaseError& E) {
      TDataAction Action = daFail;
      Handler(this, E, Action);
      if (Action == daFail) throw;
      if (Action == daAbort) Abort();
    }
  }
}

// ---- Filtering ------------------------------------------------------------------

void TDataSet::SetFilter(const std::string& Value) {
  std::unique_ptr<TFilterExpression> Expression;
  if (!Trim(Value).empty()) Expression = std::make_unique<TFilterExpression>(Value, FFilterOptions);
  FFilterText = Value;
  FFilterExpression = std::move(Expression);
  if (FFiltered && Active()) FilterChanged();
}

void TDataSet::SetFiltered(bool Value) {
  if (Value == FFiltered) return;
  if (Active()) CheckBrowseMode();
  FFiltered = Value;
  if (Active()) FilterChanged();
}

void TDataSet::SetFilterOptions(TFilterOptions Value) {
  if (Value == FFilterOptions) return;
  FFilterOptions = Value;
  SetFilter(FFilterText);
}

void TDataSet::SetOnFilterRecord(const TFilterRecordEvent& Value) {
  FOnFilterRecord = Value;
  if (FFiltered && Active()) FilterChanged();
}

bool TDataSet::Passes(std::size_t Index) const {
  // A filter may test calculated fields: the record gets them as it is read.
  const_cast<TDataSet*>(this)->EnsureCalculated(Index);
  return PassesRow({nullptr, Index});
}

bool TDataSet::PassesRow(TProbe Row) const {
  const TProbe Saved = FProbe;
  FProbe = Row;
  try {
    bool Accept = !FFilterExpression || FFilterExpression->Matches([this](const std::string& Name) {
      return FieldByName(Name)->Value();
    });
    if (Accept && FOnFilterRecord) FOnFilterRecord(const_cast<TDataSet*>(this), Accept);
    FProbe = Saved;
    return Accept;
  } catch (...) {
    FProbe = Saved;
    throw;
  }
}

std::optional<std::size_t> TDataSet::PositionOf(std::size_t Index) const {
  if (!FView) return Index < FRecords->Count() ? std::optional<std::size_t>(Index) : std::nullopt;
  const auto Found = std::lower_bound(FView->begin(), FView->end(), Index);
  if (Found == FView->end() || *Found != Index) return std::nullopt;
  return static_cast<std::size_t>(Found - FView->begin());
}

void TDataSet::BuildView() {
  FView.reset();
  RecordsChanged();
  if (!Filtering() || FUniDirectional) return;  // forward only: tried as they are read
  auto View = std::make_unique<std::vector<std::size_t>>();
  for (std::size_t I = 0; I < FRecords->Count(); ++I)
    if (Passes(I)) View->push_back(I);
  FView = std::move(View);
}

bool TDataSet::FetchNext(bool AnyFilter) {
  if (FRecords->Count() == 0) return false;  // read to the end already
  const bool Test = AnyFilter || Filtering();
  std::vector<Variant> Row(FRecords->Width());
  while (InternalFetchNext(Row.data())) {
    if (Test && HasCalcFields())
      CalculateFields({Row.data(), std::nullopt}, Row.data() + FFieldDefs.size());
    if (!Test || PassesRow({Row.data(), std::nullopt})) {
      FRecords->Assign(0, Row);
      RecordsChanged();
      return true;
    }
  }
  return false;
}

void TDataSet::SettleFirst() {
  if (!FUniDirectional || !Filtering() || FRecords->Count() == 0 || Passes(0)) return;
  if (!FetchNext(false)) ClearRecords();
}

void TDataSet::FilterChanged() {
  if (FUniDirectional) {
    // The record shown stays while it passes, else the next one that does; First reads
    // the records again to find the first.
    if (Filtering() && FRecords->Count() > 0 && !Passes(0)) {
      if (FetchNext(false))
        FEof = false;
      else
        ClearRecords();
    }
    FPastFirst = true;
    if (RecordsCount() == 0) FBof = FEof = true;
  } else {
    const std::optional<std::size_t> Was =
        RecordsCount() > 0 ? std::optional<std::size_t>(StoreIndex(FCurrent)) : std::nullopt;
    const std::size_t Position = FCurrent;
    BuildView();
    const std::optional<std::size_t> Now = Was ? PositionOf(*Was) : std::nullopt;
    SetRecordIndex(Now ? static_cast<int>(*Now) : static_cast<int>(Position));
    FBof = RecordsCount() == 0 || (FBof && FCurrent == 0);
    FEof = RecordsCount() == 0;
  }
  if (EditModes()) return;
  EnsureCurrent();
  DataEvent(deDataSetChange);
}

bool TDataSet::Find(bool Forward, std::size_t From, bool Inclusive) {
  CheckBrowseMode();
  const std::size_t Count = RecordsCount();
  std::optional<std::size_t> Found;
  if (Forward) {
    for (std::size_t P = Inclusive ? From : From + 1; P < Count && !Found; ++P)
      if (Passes(StoreIndex(P))) Found = P;
  } else if (Count > 0) {
    for (std::size_t P = Inclusive ? From + 1 : From; P-- > 0 && !Found;)
      if (Passes(StoreIndex(P))) Found = P;
  }
  if (!Found) return false;
  DoBeforeScroll();
  MoveTo(*Found);
  return true;
}

// Forward only, the records a search passes over are read and gone: FindFirst reads them
// again from the first, and a FindNext that finds nothing leaves the cursor at the end.
bool TDataSet::FindFirst() {
  if (!FUniDirectional) return Find(true, 0, true);
  First();
  return !IsEmpty() && (Passes(0) || FindNext());
}
bool TDataSet::FindLast() {
  CheckBidirectional("FindLast");
  CheckActive();
  return RecordsCount() > 0 && Find(false, RecordsCount() - 1, true);
}
bool TDataSet::FindNext() {
  if (!FUniDirectional) return Find(true, FCurrent, false);
  CheckBrowseMode();
  DoBeforeScroll();
  if (FEof || !FetchNext(true)) {
    FEof = true;
    return false;
  }
  FPastFirst = true;
  MoveTo(0);
  return true;
}
bool TDataSet::FindPrior() {
  CheckBidirectional("FindPrior");
  return Find(false, FCurrent, false);
}

// ---- Editing --------------------------------------------------------------------

void TDataSet::CheckBrowseMode() {
  CheckActive();
  DataEvent(deCheckBrowseMode);
  if (!EditModes()) return;
  UpdateRecord();
  if (FModified)
    Post();
  else
    Cancel();
}

void TDataSet::UpdateRecord() {
  if (!EditModes()) DatabaseError("Dataset not in edit or insert mode");
  DataEvent(deUpdateRecord);
}

void TDataSet::Edit() {
  if (EditModes()) return;
  CheckActive();
  if (RecordsCount() == 0) {
    Insert();
    return;
  }
  CheckBrowseMode();
  WithErrorAction(FOnEditError, [this] { CheckCanModify(); });
  DoBeforeEdit();
  FBuffer = FRecords->Values(StoreIndex(FCurrent));
  SetState(dsEdit);
  CalculateBuffer();
  DataEvent(deRecordChange);
  DoAfterEdit();
}

void TDataSet::Insert() { BeginInsert(false); }

void TDataSet::Append() { BeginInsert(true); }

void TDataSet::BeginInsert(bool AtEnd) {
  CheckBrowseMode();
  CheckCanModify();
  DoBeforeInsert();
  DoBeforeScroll();
  FCurrentBeforeInsert = FCurrent;
  FInsertAt = AtEnd || RecordsCount() == 0 ? RecordsCount() : FCurrent;
  FBuffer.assign(FRecords->Width(), Variant());
  SetState(dsInsert);
  try {
    DoOnNewRecord();
    CalculateBuffer();
  } catch (...) {
    FBuffer.clear();
    FCurrent = FCurrentBeforeInsert;
    MarkCurrentStale();
    SetState(dsBrowse);
    EnsureCurrent();
    DataEvent(deDataSetChange);
    throw;
  }
  // Values a new-record handler sets are defaults, not changes of the user's.
  FModified = false;
  FBof = FEof = false;
  DataEvent(deDataSetChange);
  DoAfterInsert();
  DoAfterScroll();
}

void TDataSet::Post() {
  UpdateRecord();
  DataEvent(deCheckBrowseMode);
  DoBeforePost();
  WithErrorAction(FOnPostError, [this] {
    CheckRequiredFields();
    CheckConstraints();
    WriteRecord();
  });
  FBuffer.clear();
  FBof = FEof = false;
  MarkCurrentStale();
  SetState(dsBrowse);
  EnsureCurrent();
  DataEvent(deDataSetChange);
  DoAfterPost();
}

void TDataSet::CheckRequiredFields() const {
  for (const TField* Field : FFields.FList)
    if (Field->FFieldKind == fkData && Field->Required() && !Field->ReadOnly() && Field->IsNull())
      DatabaseError("Field '" + Field->DisplayName() + "' must have a value");
}

void TDataSet::SetConstraints(TCheckConstraints* Value) {
  if (Value && Value != FConstraints.get()) FConstraints->Assign(*Value);
}

void TDataSet::CheckConstraints() const {
  const auto ValueOf = [this](const std::string& Name) { return FieldByName(Name)->Value(); };
  for (int I = 0; I < FConstraints->Count(); ++I) {
    const TCheckConstraint& Constraint = *FConstraints->Items(I);
    const std::string* Broken = Constraint.BrokenBy(ValueOf);
    if (!Broken) continue;
    if (!Constraint.ErrorMessage().empty()) throw EDatabaseError(Constraint.ErrorMessage());
    DatabaseError("The record breaks the check constraint '" + *Broken + "'");
  }
}

void TDataSet::WriteRecord() {
  if (FCachedUpdates) {
    CacheWrite();
    return;
  }
  if (FState == dsEdit) {
    const std::size_t Index = StoreIndex(FCurrent);
    const std::vector<Variant> Old = FRecords->Values(Index);
    InternalUpdateRecord(Old.data(), FBuffer);
    FRecords->Assign(Index, FBuffer);
    RecordChanged(Index, false);
    if (FView) FilterChanged();
    return;
  }
  std::vector<Variant> Values = FBuffer;  // the typed values stay if the write fails
  InternalInsertRecord(Values);
  const std::size_t At = FInsertAt < RecordsCount() ? StoreIndex(FInsertAt) : FRecords->Count();
  FRecords->Insert(At, Values);
  RecordChanged(At, false);
  FCurrent = FInsertAt;
  if (FView) {
    FView->insert(FView->begin() + static_cast<std::ptrdiff_t>(FInsertAt), At);
    for (std::size_t I = FInsertAt + 1; I < FView->size(); ++I) ++(*FView)[I];
    FilterChanged();
  }
}

void TDataSet::Cancel() {
  if (!EditModes()) return;
  DoBeforeCancel();
  if (FState == dsInsert) FCurrent = FCurrentBeforeInsert;
  FBuffer.clear();
  MarkCurrentStale();
  SetState(dsBrowse);
  EnsureCurrent();
  DataEvent(deDataSetChange);
  DoAfterCancel();
}

void TDataSet::Delete() {
  CheckActive();
  if (FState == dsInsert) {
    Cancel();
    return;
  }
  if (RecordsCount() == 0) DatabaseError("Cannot perform this operation on an empty dataset");
  CheckCanModify();
  DataEvent(deCheckBrowseMode);
  DoBeforeDelete();
  DoBeforeScroll();
  const std::size_t Index = StoreIndex(FCurrent);
  if (FCachedUpdates)
    CacheDelete();
  else
    WithErrorAction(FOnDeleteError, [&] {
      const std::vector<Variant> Values = FRecords->Values(Index);
      InternalDeleteRecord(Values.data());
    });
  RecordChanged(Index, true);
  FRecords->Erase(Index);
  if (FView) {
    FView->erase(FView->begin() + static_cast<std::ptrdiff_t>(FCurrent));
    for (std::size_t& Later : *FView)
      if (Later > Index) --Later;
  }
  if (FCurrent >= RecordsCount() && FCurrent > 0) --FCurrent;
  FBuffer.clear();
  FBof = FEof = RecordsCount() == 0;
  MarkCurrentStale();
  SetState(dsBrowse);
  EnsureCurrent();
  DataEvent(deDataSetChange);
  DoAfterDelete();
  DoAfterScroll();
}

void TDataSet::Refresh() {
  CheckBrowseMode();
  if (UpdatesPending())
    DatabaseError(
        "Cannot read the records again while cached updates are pending; apply or "
        "cancel them first");
  DoBeforeRefresh();
  InternalRefresh();
  RecordsChanged();
  if (FUniDirectional) {
    FPastFirst = false;
    SettleFirst();
  } else if (Filtering()) {
    FilterChanged();
  }
  FBof = FEof = RecordsCount() == 0;
  EnsureCurrent();
  DataEvent(deDataSetChange);
  DoAfterRefresh();
}

// ---- Fields ---------------------------------------------------------------------

TVariantView TDataSet::FieldView(int Slot) const {
  if (Slot < 0) return {};
  const auto At = static_cast<std::size_t>(Slot);
  // The filter tries a record, also while the dataset opens.
  if (FProbe.Values) return FProbe.Values[At].View();
  if (FProbe.Index) return FRecords->View(*FProbe.Index, At);
  if (!Active()) return {};
  if (EditModes()) return FBuffer[At].View();
  if (RecordsCount() == 0) return {};
  const std::size_t Index = StoreIndex(FCurrent);
  if (IsCalcSlot(Slot)) const_cast<TDataSet*>(this)->EnsureCalculated(Index);
  return FRecords->View(Index, At);
}

Variant TDataSet::FieldValueAt(const TField& Field, int Row) const {
  return FieldViewAt(Field, Row).ToVariant();
}

TVariantView TDataSet::FieldViewAt(const TField& Field, int Row) const {
  if (Field.DataSet() != this || Field.FSlot < 0 || Row < 1 || Row > RowCount()) return {};
  const auto Slot = static_cast<std::size_t>(Field.FSlot);
  if (EditModes() && Row == RecNo()) return FBuffer[Slot].View();
  std::size_t Index = static_cast<std::size_t>(Row - 1);
  if (FState == dsInsert && Index > FInsertAt) --Index;
  if (IsCalcSlot(Field.FSlot)) const_cast<TDataSet*>(this)->EnsureCalculated(StoreIndex(Index));
  return FRecords->View(StoreIndex(Index), Slot);
}

void TDataSet::SetFieldValue(TField& Field, Variant&& Value) {
  CheckActive();
  if (FState == dsCalcFields) {
    if (Field.FFieldKind == fkData)
      DatabaseError("Field '" + Field.DisplayName() +
                    "' cannot be modified while calculated fields are worked out: OnCalcFields "
                    "sets calculated and lookup fields only");
    FCalcRow[static_cast<std::size_t>(Field.FSlot) - FFieldDefs.size()] = std::move(Value);
    return;
  }
  if (!EditModes()) DatabaseError("Dataset not in edit or insert mode");
  if (Field.FFieldKind == fkLookup) {
    SetLookupValue(Field, Value);
    return;
  }
  if (!Field.CanModify()) DatabaseError("Field '" + Field.DisplayName() + "' cannot be modified");
  FBuffer[static_cast<std::size_t>(Field.FSlot)] = std::move(Value);
  FModified = true;
  if (!FAutoCalcFields || !HasCalcFields()) {
    DataEvent(deFieldChange, &Field);
    return;
  }
  const auto CalcBegin = FBuffer.begin() + static_cast<std::ptrdiff_t>(FFieldDefs.size());
  const std::vector<Variant> Before(CalcBegin, FBuffer.end());
  CalculateBuffer();
  DataEvent(deFieldChange, &Field);
  if (!EditModes()) return;  // a handler of the change settled the record
  // Controls of the calculated fields show what the change made of them.
  for (TField* Calculated : FFields.FList)
    if (Calculated->FFieldKind != fkData &&
        !(Before[static_cast<std::size_t>(Calculated->FSlot) - FFieldDefs.size()] ==
          FBuffer[static_cast<std::size_t>(Calculated->FSlot)]))
      DataEvent(deFieldChange, Calculated);
}

void TDataSet::AddField(TField* Field) {
  if (Active()) DatabaseError("Cannot add a field to an open dataset");
  FFields.FList.push_back(Field);
  Field->FDataSet = this;
}

void TDataSet::RemoveField(TField* Field) {
  if (Active() && !Field->FDynamic) Close();
  std::erase(FFields.FList, Field);
  Field->FDataSet = nullptr;
  Field->FSlot = -1;
}

// ---- Data sources ---------------------------------------------------------------

void TDataSet::AddDataSource(TDataSource* Source) { FDataSources.push_back(Source); }

void TDataSet::RemoveDataSource(TDataSource* Source) { std::erase(FDataSources, Source); }

void TDataSet::DataEvent(TDataEvent Event, TField* Field) {
  // Typed changes reach the record even while the controls do not repaint, and links must
  // let go of their fields when the dataset closes.
  if (ControlsDisabled() && Event != deUpdateRecord && !(Event == deUpdateState && !Active())) {
    if (Event == deLayoutChange) FEnableEvent = deLayoutChange;
    return;
  }
  detail::TellRemaining(FDataSources,
                        [&](TDataSource* Source) { Source->DataEvent(Event, Field); });
}

void TDataSet::DisableControls() {
  if (FDisableCount == 0) {
    FDisableState = FState;
    FEnableEvent = deDataSetChange;
  }
  ++FDisableCount;
}

void TDataSet::EnableControls() {
  if (FDisableCount == 0) return;
  if (--FDisableCount > 0) return;
  // The sources compare their state with the dataset's, so this is news only when it moved.
  DataEvent(deUpdateState);
  if (FDisableState != dsInactive && FState != dsInactive) DataEvent(FEnableEvent);
}

}  // namespace vcl
