#include "vcl/Collection.h"

#include <algorithm>
#include <string>

#include "vcl/TypInfo.h"

namespace vcl {

VCL_REGISTER_CLASS(TCollectionItem)
VCL_REGISTER_CLASS(TCollection)

int TCollectionItem::Index() const {
  if (!FCollection) return -1;
  const auto& Items = FCollection->FItems;
  for (size_t I = 0; I < Items.size(); ++I)
    if (Items[I].get() == this) return static_cast<int>(I);
  return -1;
}

void TCollectionItem::SetIndex(int Value) {
  if (FCollection) FCollection->Move(Index(), Value);
}

void TCollectionItem::Assign(const TPersistent& Source) {
  if (&Source.ClassType() != &ClassType()) return TPersistent::Assign(Source);
  if (&Source == this) return;
  for (const TPropInfo* Prop : ClassType().Published()) {
    TPropValue V = Prop->Get(Source);
    if (Prop->Type->Kind == tkClass && !Prop->Type->IsReference()) {
      auto* From = dynamic_cast<TPersistent*>(std::get<TObject*>(V));
      auto* To = dynamic_cast<TPersistent*>(std::get<TObject*>(Prop->Get(*this)));
      if (From && To) To->Assign(*From);
    } else if (Prop->Set) {
      Prop->Set(*this, V);
    }
  }
}

void TCollectionItem::Changed() {
  if (FCollection) FCollection->Changed(this);
}

TCollection::TCollection(TItemFactory Factory, TPersistent* AOwner)
    : FFactory(std::move(Factory)), FOwner(AOwner) {}

TCollection::~TCollection() {
  FOnUpdate = nullptr;  // the owner is being destroyed
  FItems.clear();
}

void TCollection::CheckIndex(int Index) const {
  if (Index < 0 || Index >= Count())
    throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
}

TCollectionItem* TCollection::Items(int Index) const {
  CheckIndex(Index);
  return FItems[static_cast<size_t>(Index)].get();
}

TCollectionItem* TCollection::Add() {
  FItems.push_back(FFactory(*this));
  Changed(nullptr);
  return FItems.back().get();
}

void TCollection::Delete(int Index) {
  CheckIndex(Index);
  FItems.erase(FItems.begin() + Index);
  Changed(nullptr);
}

void TCollection::Clear() {
  if (FItems.empty()) return;
  FItems.clear();
  Changed(nullptr);
}

void TCollection::Move(int CurIndex, int NewIndex) {
  CheckIndex(CurIndex);
  CheckIndex(NewIndex);
  if (CurIndex == NewIndex) return;
  auto Item = std::move(FItems[static_cast<size_t>(CurIndex)]);
  FItems.erase(FItems.begin() + CurIndex);
  FItems.insert(FItems.begin() + NewIndex, std::move(Item));
  Changed(nullptr);
}

void TCollection::EndUpdate() {
  if (FUpdateCount > 0 && --FUpdateCount == 0 && FPending) {
    FPending = false;
    if (FOnUpdate) FOnUpdate(nullptr);
  }
}

void TCollection::Changed(TCollectionItem* Item) {
  if (FUpdateCount > 0) {
    FPending = true;
    return;
  }
  if (FOnUpdate) FOnUpdate(Item);
}

void TCollection::Assign(const TPersistent& Source) {
  const auto* Other = dynamic_cast<const TCollection*>(&Source);
  if (!Other) return TPersistent::Assign(Source);
  if (Other == this) return;
  BeginUpdate();
  try {
    FItems.clear();
    FPending = true;
    for (const auto& Item : Other->FItems) Add()->Assign(*Item);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

}  // namespace vcl
