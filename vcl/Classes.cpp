#include "vcl/Classes.h"

#include <algorithm>
#include <unordered_map>

#include "vcl/Lists.h"
#include "vcl/Scope.h"
#include "vcl/Streaming.h"
#include "vcl/TypInfo.h"

namespace vcl {

// ---- TObject --------------------------------------------------------------------

VCL_REGISTER_ABSTRACT_CLASS(TObject, [](auto&) {})

const std::string& TObject::ClassName() const { return ClassType().ClassName(); }

bool TObject::InheritsFrom(const TClassInfo& Class) const {
  return ClassType().InheritsFrom(Class);
}

const TMethodInfo* TObject::MethodAddress(const std::string& Name) const {
  return ClassType().FindMethod(Name);
}

// ---- TPersistent ----------------------------------------------------------------

VCL_REGISTER_ABSTRACT_CLASS(TPersistent, [](auto&) {})

void TPersistent::Assign(const TPersistent& Source) { Source.AssignTo(*this); }

void TPersistent::AssignTo(TPersistent& Dest) const {
  throw EConvertError("Cannot assign a " + ClassName() + " to a " + Dest.ClassName());
}

void TPersistent::DefineProperties(TFiler&) {}

// ---- TComponent -----------------------------------------------------------------

// Name is in the object header of a text form, never among its properties.
VCL_REGISTER_CLASS(TComponent, [](auto& C) {
  // What the owner is told of an insertion reaches only the components that hear of it.
  C.IgnoresInsertions();
  C.Property("Name", &TComponent::Name, &TComponent::SetName).Stored(false);
  C.Property("Tag", &TComponent::Tag, &TComponent::SetTag).Default(0);
})

namespace {

bool IsValidIdent(const std::string& S) {
  auto Alpha = [](char Ch) {
    return (Ch >= 'A' && Ch <= 'Z') || (Ch >= 'a' && Ch <= 'z') || Ch == '_';
  };
  if (S.empty() || !Alpha(S[0])) return false;
  return std::all_of(S.begin() + 1, S.end(),
                     [&](char Ch) { return Alpha(Ch) || (Ch >= '0' && Ch <= '9'); });
}

char LowerAscii(char Ch) { return Ch >= 'A' && Ch <= 'Z' ? static_cast<char>(Ch - 'A' + 'a') : Ch; }

// Names compare regardless of ASCII case (SameText); the hash agrees with that.
struct TNameHash {
  std::size_t operator()(std::string_view S) const {
    std::size_t H = 14695981039346656037ull;
    for (char Ch : S) H = (H ^ static_cast<unsigned char>(LowerAscii(Ch))) * 1099511628211ull;
    return H;
  }
};

struct TNameEqual {
  bool operator()(std::string_view A, std::string_view B) const { return SameText(A, B); }
};

}  // namespace

struct TComponent::TOwned {
  // The named components by name; each key is the component's own FName.
  std::unordered_map<std::string_view, TComponent*, TNameHash, TNameEqual> Names;
  // The components told of insertions, in the order of FComponents: those whose class
  // reacts to them and those that own components (and pass the news on). The components
  // from FComponents[Sorted] on are not sorted out yet: a component is inserted while its
  // constructor runs, and only later shows its class.
  std::vector<TComponent*> Hearers;
  std::size_t Sorted = 0;
};

TComponent::TComponent(TComponent* AOwner) {
  if (AOwner) AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
  Destroying();
  while (!FFreeNotifies.empty()) {
    TComponent* Other = FFreeNotifies.back();
    FFreeNotifies.pop_back();
    EraseFromEnd(Other->FFreeNotifies, this);
    Other->Notification(this, opRemove);
  }
  DestroyComponents();
  if (FOwner) FOwner->RemoveComponent(this);
}

TComponent* TComponent::Components(int Index) const {
  if (Index < 0 || Index >= ComponentCount())
    throw EComponentError("Component index " + std::to_string(Index) + " out of bounds");
  return FComponents[static_cast<size_t>(Index)];
}

int TComponent::ComponentIndex() const {
  if (!FOwner) return -1;
  auto& List = FOwner->FComponents;
  auto It = std::find(List.begin(), List.end(), this);
  return It == List.end() ? -1 : static_cast<int>(It - List.begin());
}

TComponent* TComponent::FindComponent(const std::string& AName) const {
  if (AName.empty() || !FOwned) return nullptr;
  auto It = FOwned->Names.find(std::string_view(AName));
  return It == FOwned->Names.end() ? nullptr : It->second;
}

void TComponent::SetName(const std::string& NewName) {
  if (NewName == FName) return;
  if (!NewName.empty() && !IsValidIdent(NewName))
    throw EComponentError("'" + NewName + "' is not a valid component name");
  if (FOwner) {
    FOwner->ValidateRename(this, FName, NewName);
    const TFieldInfo* Field = NewName.empty() ? nullptr : FOwner->ClassType().FindField(NewName);
    if (Field && !InheritsFrom(*Field->Class))
      throw EComponentError("The field " + NewName + " of " + FOwner->ClassName() + " holds a " +
                            Field->Class->ClassName() + ", not a " + ClassName());
  }
  SetReference(false);
  if (FOwner && !FName.empty()) {
    auto& Names = FOwner->FOwned->Names;
    auto Named = Names.find(std::string_view(FName));
    if (Named != Names.end() && Named->second == this) Names.erase(Named);
  }
  FName = NewName;
  if (FOwner && !FName.empty()) FOwner->FOwned->Names.emplace(FName, this);
  SetReference(true);
}

void TComponent::SetReference(bool Enable) {
  if (!FOwner || FName.empty()) return;
  // Names are unique among the owner's components: a field of this name that points
  // anywhere points here. (A component that is being destroyed no longer knows its class.)
  const TFieldInfo* Field = FOwner->ClassType().FindField(FName);
  if (!Field) return;
  if (!Enable)
    Field->Set(*FOwner, nullptr);
  else if (InheritsFrom(*Field->Class))
    Field->Set(*FOwner, this);
}

void TComponent::ValidateRename(TComponent* AComponent, const std::string& CurName,
                                const std::string& NewName) const {
  if (NewName.empty() || SameText(CurName, NewName)) return;
  TComponent* Existing = FindComponent(NewName);
  if (Existing && Existing != AComponent)
    throw EComponentError("A component named " + NewName + " already exists");
}

void TComponent::SetDesigning(bool Value, bool SetChildren) {
  if (Value)
    FComponentState.Include(csDesigning);
  else
    FComponentState.Exclude(csDesigning);
  if (SetChildren)
    for (TComponent* C : FComponents) C->SetDesigning(Value, true);
}

void TComponent::InsertComponent(TComponent* AComponent) {
  if (!AComponent) throw EComponentError("Cannot insert a nil component");
  if (AComponent->FOwner == this) return;
  ValidateRename(AComponent, "", AComponent->FName);
  if (AComponent->FOwner) AComponent->FOwner->RemoveComponent(AComponent);
  Insert(AComponent);
  AComponent->SetReference(true);
  if (FComponentState.Contains(csDesigning)) AComponent->SetDesigning(true);
  Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
  if (!AComponent || AComponent->FOwner != this) return;
  AComponent->SetReference(false);
  Notification(AComponent, opRemove);
  Remove(AComponent);
}

void TComponent::Insert(TComponent* AComponent) {
  if (!FOwned) FOwned = std::make_unique<TOwned>();
  FComponents.push_back(AComponent);
  AComponent->FOwner = this;
  if (!AComponent->FName.empty()) FOwned->Names.emplace(AComponent->FName, AComponent);
  if (FComponents.size() == 1 && FOwner) FOwner->StartHearing(this);
}

void TComponent::Remove(TComponent* AComponent) {
  auto It = std::find(FComponents.rbegin(), FComponents.rend(), AComponent);
  if (It == FComponents.rend()) return;
  const auto Index = static_cast<std::size_t>(FComponents.rend() - It) - 1;
  FComponents.erase(std::next(It).base());
  AComponent->FOwner = nullptr;
  TOwned& Owned = *FOwned;
  if (Index < Owned.Sorted) --Owned.Sorted;
  if (AComponent->FHearing) {
    EraseFromEnd(Owned.Hearers, AComponent);
    AComponent->FHearing = false;
  }
  auto Named = Owned.Names.find(std::string_view(AComponent->FName));
  if (Named != Owned.Names.end() && Named->second == AComponent) Owned.Names.erase(Named);
}

void TComponent::StartHearing(TComponent* AComponent) {
  if (AComponent->FHearing) return;
  TOwned& Owned = *FOwned;
  auto It = std::find(FComponents.begin(), FComponents.end(), AComponent);
  if (static_cast<std::size_t>(It - FComponents.begin()) >= Owned.Sorted) return;
  AComponent->FHearing = true;
  Owned.Hearers.clear();
  for (std::size_t I = 0; I < Owned.Sorted; ++I)
    if (FComponents[I]->FHearing) Owned.Hearers.push_back(FComponents[I]);
}

void TComponent::NotifyInsertion(TComponent* AComponent) {
  if (!FOwned) return;
  TOwned& Owned = *FOwned;
  // Everything inserted before AComponent has finished its construction by now.
  while (Owned.Sorted < FComponents.size() && FComponents[Owned.Sorted] != AComponent) {
    TComponent* C = FComponents[Owned.Sorted++];
    if (C->ClassType().HearsInsertions() || !C->FComponents.empty()) {
      C->FHearing = true;
      Owned.Hearers.push_back(C);
    }
  }
  // The last first, as the components stand: the ones not sorted out yet come after the
  // hearers. A handler may insert or remove components: what it inserts is not told again,
  // and the walk pulls its index back into the list when the list shrank.
  const std::size_t Hearers = Owned.Hearers.size();
  for (std::size_t I = FComponents.size(); I > Owned.Sorted;) {
    --I;
    FComponents[I]->Notification(AComponent, opInsert);
    if (I > FComponents.size()) I = FComponents.size();
  }
  for (std::size_t I = std::min(Hearers, Owned.Hearers.size()); I > 0;) {
    --I;
    Owned.Hearers[I]->Notification(AComponent, opInsert);
    if (I > Owned.Hearers.size()) I = Owned.Hearers.size();
  }
}

void TComponent::DestroyComponents() {
  while (!FComponents.empty()) {
    TComponent* Last = FComponents.back();
    Remove(Last);
    delete Last;
  }
}

void TComponent::Destroying() {
  if (FComponentState.Contains(csDestroying)) return;
  FComponentState.Include(csDestroying);
  for (TComponent* C : FComponents) C->Destroying();
}

void TComponent::FreeNotification(TComponent* AComponent) {
  if (!AComponent || AComponent == this) return;
  if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent) != FFreeNotifies.end())
    return;
  FFreeNotifies.push_back(AComponent);
  AComponent->FFreeNotifies.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
  if (!AComponent) return;
  EraseFromEnd(FFreeNotifies, AComponent);
  EraseFromEnd(AComponent->FFreeNotifies, this);
}

void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
  if (Operation == opInsert) return NotifyInsertion(AComponent);
  if (AComponent) RemoveFreeNotification(AComponent);
  // Every component forgets its free notice of AComponent. A handler may insert or remove
  // components: walk from the end by index, pulling the index back into the list when it
  // shrank, so each notice costs one pass.
  for (std::size_t I = FComponents.size(); I > 0;) {
    --I;
    FComponents[I]->Notification(AComponent, Operation);
    if (I > FComponents.size()) I = FComponents.size();
  }
}

void TComponent::Loaded() { FComponentState.Exclude(csLoading); }

void TComponent::DefineProperties(TFiler& Filer) {
  static const TTypeInfo& Int = TypeInfoOf<Integer>();
  auto Number = [](const TPropValue& V) { return static_cast<Integer>(std::get<std::int64_t>(V)); };
  Filer.DefineProperty(
      "Left", Int, [this, Number](const TPropValue& V) { FDesignInfo.Left = Number(V); },
      [this] { return TPropValue(std::int64_t{FDesignInfo.Left}); }, FDesignInfo.Left != 0);
  Filer.DefineProperty(
      "Top", Int, [this, Number](const TPropValue& V) { FDesignInfo.Top = Number(V); },
      [this] { return TPropValue(std::int64_t{FDesignInfo.Top}); }, FDesignInfo.Top != 0);
}

// ---- TStrings -------------------------------------------------------------------

VCL_REGISTER_ABSTRACT_CLASS(TStrings, [](auto& C) {
  C.Property("Strings", &TStrings::ToVector, &TStrings::SetVector).Stored([](const TStrings& S) {
    return S.Count() > 0;
  });
})

void TStrings::Put(int Index, const std::string& S) {
  BeginUpdate();
  TScopeExit End([this] { EndUpdate(); });
  Delete(Index);
  Insert(Index, S);
}

int TStrings::Add(const std::string& S) {
  int Index = Count();
  Insert(Index, S);
  return Index;
}

void TStrings::AddStrings(const TStrings& Strings) {
  BeginUpdate();
  TScopeExit End([this] { EndUpdate(); });
  for (const std::string& S : Strings.ToVector()) Add(S);
}

std::vector<std::string> TStrings::ToVector() const {
  std::vector<std::string> Lines;
  Lines.reserve(static_cast<size_t>(Count()));
  for (int I = 0; I < Count(); ++I) Lines.push_back(Get(I));
  return Lines;
}

void TStrings::SetVector(const std::vector<std::string>& Lines) {
  BeginUpdate();
  TScopeExit End([this] { EndUpdate(); });
  Clear();
  for (const std::string& S : Lines) Add(S);
}

std::string TStrings::Text() const {
  std::string Result;
  for (int I = 0; I < Count(); ++I) {
    if (I > 0) Result += '\n';
    Result += Get(I);
  }
  return Result;
}

void TStrings::SetText(const std::string& Value) {
  std::vector<std::string> Lines;
  std::string Line;
  bool Pending = false;  // a line has started (text or a break before it)
  for (size_t I = 0; I < Value.size(); ++I) {
    char Ch = Value[I];
    if (Ch == '\r' || Ch == '\n') {
      Lines.push_back(Line);
      Line.clear();
      Pending = false;
      if (Ch == '\r' && I + 1 < Value.size() && Value[I + 1] == '\n') ++I;
    } else {
      Line += Ch;
      Pending = true;
    }
  }
  if (Pending) Lines.push_back(Line);
  SetVector(Lines);
}

int TStrings::IndexOf(const std::string& S) const {
  for (int I = 0; I < Count(); ++I)
    if (SameText(Get(I), S)) return I;
  return -1;
}

void TStrings::BeginUpdate() {
  if (FUpdateCount++ == 0) SetUpdateState(true);
}

void TStrings::EndUpdate() {
  if (FUpdateCount > 0 && --FUpdateCount == 0) SetUpdateState(false);
}

void TStrings::Assign(const TPersistent& Source) {
  if (const auto* Other = dynamic_cast<const TStrings*>(&Source)) {
    if (Other != this) SetVector(Other->ToVector());
    return;
  }
  TPersistent::Assign(Source);
}

// ---- TStringList ----------------------------------------------------------------

VCL_REGISTER_CLASS(TStringList)

TStringList::TStringList(std::initializer_list<std::string> Lines) : FList(Lines) {}

void TStringList::CheckIndex(int Index, int Limit) const {
  if (Index < 0 || Index > Limit)
    throw EStringListError("List index out of bounds (" + std::to_string(Index) + ")");
}

std::string TStringList::Get(int Index) const {
  CheckIndex(Index, Count() - 1);
  return FList[static_cast<size_t>(Index)];
}

void TStringList::CheckUnsorted() const {
  if (FSorted) throw EStringListError("Operation not allowed on sorted list");
}

void TStringList::Put(int Index, const std::string& S) {
  CheckUnsorted();
  CheckIndex(Index, Count() - 1);
  FList[static_cast<size_t>(Index)] = S;
  Changed();
}

void TStringList::Insert(int Index, const std::string& S) {
  CheckUnsorted();
  CheckIndex(Index, Count());
  FList.insert(FList.begin() + Index, S);
  Changed();
}

void TStringList::Delete(int Index) {
  CheckIndex(Index, Count() - 1);
  FList.erase(FList.begin() + Index);
  Changed();
}

void TStringList::Clear() {
  if (FList.empty()) return;
  FList.clear();
  Changed();
}

int TStringList::Add(const std::string& S) {
  if (!FSorted) return TStrings::Add(S);
  auto At = std::upper_bound(
      FList.begin(), FList.end(), S,
      [](const std::string& A, const std::string& B) { return CompareText(A, B) < 0; });
  const auto Index = static_cast<int>(At - FList.begin());
  FList.insert(At, S);
  Changed();
  return Index;
}

void TStringList::SetSorted(bool Value) {
  if (Value == FSorted) return;
  FSorted = Value;
  if (Value) Sort();
}

void TStringList::Sort() {
  std::stable_sort(FList.begin(), FList.end(), [](const std::string& A, const std::string& B) {
    return CompareText(A, B) < 0;
  });
  Changed();
}

void TStringList::Changed() {
  if (UpdateCount() == 0) FOnChange(this);
}

void TStringList::SetUpdateState(bool Updating) {
  if (!Updating) Changed();
}

}  // namespace vcl
