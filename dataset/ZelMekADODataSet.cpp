#include "dataset/ZelMekADODataSet.h"

#include <optional>
#include <vector>

#include "package/ZelPack.h"
#include "vcl/Dialogs.h"
#include "vcl/Scope.h"
#include "vcl/SysUtils.h"

namespace zel {

VCL_REGISTER_CLASS(TZelDataSet, [](auto& C) {
  C.PublishInherited();
  C.Property("HintMessage", &TZelDataSet::FHintMessage, &TZelDataSet::FHintMessage);
})

namespace {

// The key of a record: the text of each key field's value, in field order. A field without a
// value has no text, and a key with such a gap equals no other key, as a unique index lets
// any number of rows hold null there.
using TKey = std::vector<std::optional<std::string>>;

void ReadKey(const vcl::TDataSet& DataSet, int FieldCount, TKey& Key) {
  std::size_t Next = 0;
  for (int I = 0; I < FieldCount; ++I) {
    const vcl::TField* Field = DataSet.Fields(I);
    if (Field->Tag() != TZelDataSet::KeyFieldTag) continue;
    const vcl::Variant Value = Field->Value();
    if (Value.IsNull())
      Key[Next].reset();
    else
      Key[Next] = std::string(Value);  // the strict conversion: equal values, equal texts
    ++Next;
  }
}

// Positions at which both keys have a text and the texts are the same bytes.
int EqualPositions(const TKey& A, const TKey& B) {
  int Count = 0;
  for (std::size_t J = 0; J < A.size(); ++J)
    if (A[J] && B[J] && *A[J] == *B[J]) ++Count;
  return Count;
}

// Whether the check may read the records where they lie instead of walking the cursor over
// them, with the same outcome and nothing else to tell: a walk works out calculated and lookup
// fields on every record, needs a dataset that moves back, and settles a record left in edit.
bool CanReadInPlace(const vcl::TDataSet& DataSet, int FieldCount) {
  if (DataSet.State() != vcl::dsBrowse || DataSet.UniDirectional() || DataSet.RowCount() == 0)
    return false;
  for (int I = 0; I < FieldCount; ++I) {
    const vcl::TField* Field = DataSet.Fields(I);
    if (Field->FieldKind() != vcl::fkData) return false;
    if (Field->Tag() == TZelDataSet::KeyFieldTag &&
        dynamic_cast<const vcl::TStringField*>(Field) == nullptr)
      return false;
  }
  return true;
}

// The key fields, in field order.
std::vector<const vcl::TField*> KeyFields(const vcl::TDataSet& DataSet, int FieldCount) {
  std::vector<const vcl::TField*> Keys;
  for (int I = 0; I < FieldCount; ++I)
    if (DataSet.Fields(I)->Tag() == TZelDataSet::KeyFieldTag) Keys.push_back(DataSet.Fields(I));
  return Keys;
}

}  // namespace

TZelDataSet::TZelDataSet(vcl::TComponent* AOwner) : TQuery(AOwner) {
  FBeforePostHandler = vcl::MakeEvent(this, &TZelDataSet::ZelBeforePost);
  FAfterPostHandler = vcl::MakeEvent(this, &TZelDataSet::ZelAfterPost);
  FBeforeEditHandler = vcl::MakeEvent(this, &TZelDataSet::ZelBeforeEdit);
  FBeforeInsertHandler = vcl::MakeEvent(this, &TZelDataSet::ZelBeforeInsert);
  FAfterEditHandler = vcl::MakeEvent(this, &TZelDataSet::ZelAfterEdit);
  FBeforeScrollHandler = vcl::MakeEvent(this, &TZelDataSet::ZelBeforeScroll);
  FAfterScrollHandler = vcl::MakeEvent(this, &TZelDataSet::ZelAfterScroll);
}

// ---- Notifications --------------------------------------------------------------

void TZelDataSet::DoBeforePost() {
  FBeforePostHandler(this);
  inherited::DoBeforePost();
  if (FDuplicatePending) vcl::Abort();
}

void TZelDataSet::DoAfterPost() {
  inherited::DoAfterPost();
  if (FDuplicatePending) vcl::Abort();
  FAfterPostHandler(this);
}

void TZelDataSet::DoBeforeEdit() {
  FBeforeEditHandler(this);
  inherited::DoBeforeEdit();
}

void TZelDataSet::DoBeforeInsert() {
  if (FDuplicatePending) vcl::Abort();
  FBeforeInsertHandler(this);
  inherited::DoBeforeInsert();
}

void TZelDataSet::DoAfterEdit() {
  inherited::DoAfterEdit();
  FAfterEditHandler(this);
}

// The duplicate check moves the cursor over every record; the application's scroll handlers
// are never told of any move, the check's or the user's.
void TZelDataSet::DoBeforeScroll() { FBeforeScrollHandler(this); }

void TZelDataSet::DoAfterScroll() { FAfterScrollHandler(this); }

// ---- Handlers -------------------------------------------------------------------

void TZelDataSet::ZelBeforePost(vcl::TDataSet* DataSet) {
  if (FDuplicatePending) DataSet->Edit();
  if (DataSet->Modified()) FDuplicatePending = false;
}

void TZelDataSet::ZelAfterPost(vcl::TDataSet* DataSet) {
  FKeyFieldCount = 0;
  FFieldCount = DataSet->FieldCount();
  for (int I = 0; I < FFieldCount; ++I)
    if (DataSet->Fields(I)->Tag() == KeyFieldTag) ++FKeyFieldCount;
  TKey Posted(static_cast<std::size_t>(FKeyFieldCount));
  TKey Visited(Posted.size());
  ReadKey(*DataSet, FFieldCount, Posted);

  FBookmark = DataSet->GetBookmark();
  // Whatever a step raises, the controls come back and the bookmark is let go.
  vcl::TScopeExit LetGo([this, DataSet] { DataSet->FreeBookmark(FBookmark); });
  DataSet->DisableControls();
  vcl::TScopeExit Enable([DataSet] { DataSet->EnableControls(); });
  if (FKeyFieldCount != 0 && CanReadInPlace(*DataSet, FFieldCount)) {
    if (const std::optional<int> Second =
            FKeyIndex.SecondRowWithKey(*DataSet, KeyFields(*DataSet, FFieldCount), Posted)) {
      if (*Second != 0) DataSet->SetRecNo(*Second);  // where the message shows
      ReportCheck(DataSet, *Second != 0);
      return;
    }
  }
  DataSet->Prior();
  int Matches = 0;
  if (DataSet->Bof()) {
    // The posted record is the first: it is its own match, and the scan starts after it.
    Matches = 1;
    DataSet->First();
    DataSet->Next();
  } else {
    DataSet->First();  // the scan meets the posted record on its way
  }
  while (!DataSet->Eof()) {
    ReadKey(*DataSet, FFieldCount, Visited);
    if (FKeyFieldCount != 0 && EqualPositions(Visited, Posted) == FKeyFieldCount && ++Matches > 1)
      break;
    DataSet->Next();
  }

  ReportCheck(DataSet, Matches > 1);
}

void TZelDataSet::ReportCheck(vcl::TDataSet* DataSet, bool Duplicate) {
  if (Duplicate) {
    vcl::ShowMessage(FHintMessage);
    DataSet->GotoBookmark(FBookmark);
    FDuplicatePending = true;
    DataSet->Edit();
  } else {
    // Back to the record just posted, so that the controls show the one the user entered.
    // An AfterPost handler that emptied the dataset leaves nothing to go back to.
    if (DataSet->BookmarkValid(FBookmark)) DataSet->GotoBookmark(FBookmark);
    FDuplicatePending = false;
  }
}

void TZelDataSet::ZelBeforeEdit(vcl::TDataSet*) {}

void TZelDataSet::ZelBeforeInsert(vcl::TDataSet*) {}

void TZelDataSet::ZelAfterEdit(vcl::TDataSet* DataSet) {
  if (DataSet->Modified()) FDuplicatePending = false;
}

void TZelDataSet::ZelBeforeScroll(vcl::TDataSet*) {
  if (!FDuplicatePending) return;
  vcl::ShowMessage(FHintMessage);
  vcl::Abort();
}

void TZelDataSet::ZelAfterScroll(vcl::TDataSet*) {
  if (FDuplicatePending) vcl::ShowMessage(FHintMessage);
}

}  // namespace zel

namespace zel::ZelMekADODataSet {

void Register() { vcl::RegisterComponents(PalettePage, {&TZelDataSet::ClassInfoStatic()}); }

}  // namespace zel::ZelMekADODataSet
