#include "vcl/TypInfo.h"

#include <algorithm>
#include <map>
#include <memory>

namespace vcl {

// ---- Type information -----------------------------------------------------------

const std::string* TTypeInfo::IdentOf(std::int64_t Value) const {
  if (Kind == tkEnumeration)
    return Value >= 0 && Value < static_cast<std::int64_t>(EnumNames.size())
               ? &EnumNames[static_cast<size_t>(Value)]
               : nullptr;
  for (const TIdentMapEntry& E : Idents)
    if (E.Value == Value) return &E.Name;
  return nullptr;
}

std::optional<std::int64_t> TTypeInfo::ValueOf(const std::string& Ident) const {
  if (Kind == tkEnumeration) {
    for (size_t I = 0; I < EnumNames.size(); ++I)
      if (SameText(EnumNames[I], Ident)) return static_cast<std::int64_t>(I);
    return std::nullopt;
  }
  for (const TIdentMapEntry& E : Idents)
    if (SameText(E.Name, Ident)) return E.Value;
  return std::nullopt;
}

bool TTypeInfo::IsReference() const {
  return Kind == tkClass && ClassType && ClassType->IsComponentClass();
}

TTypeInfo MakeEnumTypeInfo(std::string Name, std::vector<std::string> ValueNames) {
  TTypeInfo T;
  T.Name = std::move(Name);
  T.Kind = tkEnumeration;
  T.MinValue = 0;
  T.MaxValue = static_cast<std::int64_t>(ValueNames.size()) - 1;
  T.EnumNames = std::move(ValueNames);
  return T;
}

TTypeInfo MakeIntegerTypeInfo(std::string Name, std::int64_t MinValue, std::int64_t MaxValue,
                              std::vector<TIdentMapEntry> Idents) {
  TTypeInfo T;
  T.Name = std::move(Name);
  T.Kind = MinValue >= std::numeric_limits<std::int32_t>::min() &&
                   MaxValue <= std::numeric_limits<std::uint32_t>::max()
               ? tkInteger
               : tkInt64;
  T.MinValue = MinValue;
  T.MaxValue = MaxValue;
  T.Idents = std::move(Idents);
  return T;
}

const TTypeInfo& BooleanTypeInfo() {
  static const TTypeInfo Info = MakeEnumTypeInfo("Boolean", {"False", "True"});
  return Info;
}

const TTypeInfo& CharTypeInfo() {
  static const TTypeInfo Info = [] {
    TTypeInfo T = MakeIntegerTypeInfo("Char", 0, 255);
    T.Kind = tkChar;
    return T;
  }();
  return Info;
}

const TTypeInfo& StringTypeInfo() {
  static const TTypeInfo Info = [] {
    TTypeInfo T;
    T.Name = "string";
    T.Kind = tkString;
    return T;
  }();
  return Info;
}

const TTypeInfo& StringListTypeInfo() {
  static const TTypeInfo Info = [] {
    TTypeInfo T;
    T.Name = "TStrings";
    T.Kind = tkStringList;
    return T;
  }();
  return Info;
}

const TTypeInfo& BinaryTypeInfo() {
  static const TTypeInfo Info = [] {
    TTypeInfo T;
    T.Name = "binary";
    T.Kind = tkBinary;
    return T;
  }();
  return Info;
}

const TTypeInfo& IntegerListTypeInfo() {
  static const TTypeInfo Info = [] {
    TTypeInfo T;
    T.Name = "integer list";
    T.Kind = tkIntegerList;
    return T;
  }();
  return Info;
}

namespace detail {

const TTypeInfo& IntegerTypeInfo(std::int64_t MinValue, std::int64_t MaxValue, bool Signed,
                                 int Bytes) {
  static std::map<std::pair<bool, int>, std::unique_ptr<TTypeInfo>> Cache;
  auto& Slot = Cache[{Signed, Bytes}];
  if (!Slot) {
    static const std::map<std::pair<bool, int>, const char*> Names = {
        {{true, 1}, "ShortInt"}, {{false, 1}, "Byte"},   {{true, 2}, "SmallInt"},
        {{false, 2}, "Word"},    {{true, 4}, "Integer"}, {{false, 4}, "Cardinal"},
        {{true, 8}, "Int64"},    {{false, 8}, "UInt64"}};
    auto Name = Names.find({Signed, Bytes});
    Slot = std::make_unique<TTypeInfo>(
        MakeIntegerTypeInfo(Name != Names.end() ? Name->second : "Integer", MinValue, MaxValue));
  }
  return *Slot;
}

const TTypeInfo& FloatTypeInfo(int Bytes) {
  static std::map<int, std::unique_ptr<TTypeInfo>> Cache;
  auto& Slot = Cache[Bytes];
  if (!Slot) {
    Slot = std::make_unique<TTypeInfo>();
    Slot->Name = Bytes == 4 ? "Single" : Bytes == 8 ? "Double" : "Extended";
    Slot->Kind = tkFloat;
  }
  return *Slot;
}

const TTypeInfo& SetTypeInfo(const TTypeInfo& Element) {
  static std::map<const TTypeInfo*, std::unique_ptr<TTypeInfo>> Cache;
  auto& Slot = Cache[&Element];
  if (!Slot) {
    if (Element.Kind != tkEnumeration || Element.EnumNames.size() > 64)
      throw EPropertyError("A set needs an enumeration of at most 64 values, not " + Element.Name);
    Slot = std::make_unique<TTypeInfo>();
    Slot->Name = "set of " + Element.Name;
    Slot->Kind = tkSet;
    Slot->ElementType = &Element;
  }
  return *Slot;
}

const TTypeInfo& EventTypeInfo(std::type_index Signature, bool IsNotifyEvent) {
  static std::map<std::type_index, std::unique_ptr<TTypeInfo>> Cache;
  auto& Slot = Cache[Signature];
  if (!Slot) {
    Slot = std::make_unique<TTypeInfo>();
    Slot->Name = IsNotifyEvent ? "TNotifyEvent" : "TEvent";
    Slot->Kind = tkMethod;
    Slot->Signature = Signature;
  }
  return *Slot;
}

TTypeInfo MakeEnumFromList(const char* Name, const char* NameList,
                           std::vector<std::int64_t> Values) {
  std::vector<std::string> Names;
  std::string Current;
  auto Flush = [&] {
    size_t B = Current.find_first_not_of(" \t\r\n");
    size_t E = Current.find_last_not_of(" \t\r\n");
    Names.push_back(B == std::string::npos ? "" : Current.substr(B, E - B + 1));
    Current.clear();
  };
  for (const char* P = NameList; *P; ++P) {
    if (*P == ',')
      Flush();
    else
      Current += *P;
  }
  Flush();
  for (size_t I = 0; I < Values.size(); ++I)
    if (Values[I] != static_cast<std::int64_t>(I))
      throw EPropertyError(std::string("Enumeration ") + Name +
                           " must number its values 0, 1, 2... in the order given");
  return MakeEnumTypeInfo(Name, std::move(Names));
}

}  // namespace detail

// ---- Class information ----------------------------------------------------------

TClassInfo::TClassInfo(std::string Name, const TClassInfo* Parent, TFactory Factory,
                       bool DeclaresNotification)
    : FName(std::move(Name)),
      FParent(Parent),
      FFactory(std::move(Factory)),
      FDeclaresNotification(DeclaresNotification) {
  FTypeInfo.Name = FName;
  FTypeInfo.Kind = tkClass;
  FTypeInfo.ClassType = this;
}

bool TClassInfo::InheritsFrom(const TClassInfo& Class) const {
  for (const TClassInfo* C = this; C; C = C->FParent)
    if (C == &Class) return true;
  return false;
}

bool TClassInfo::HearsInsertions() const {
  for (const TClassInfo* C = this; C; C = C->FParent)
    if (C->FDeclaresNotification) return !C->FIgnoresInsertions;
  return false;
}

bool TClassInfo::IsComponentClass() const { return InheritsFrom(TComponent::ClassInfoStatic()); }

TComponent* TClassInfo::CreateInstance(TComponent* Owner) const {
  if (!FFactory) throw EComponentError("Cannot create an instance of " + FName);
  return FFactory(Owner);
}

namespace {

const TPropInfo* FindIn(const std::vector<const TPropInfo*>& List, const std::string& Name) {
  for (const TPropInfo* P : List)
    if (SameText(P->Name, Name)) return P;
  return nullptr;
}

}  // namespace

const TPropInfo* TClassInfo::FindProperty(const std::string& Name) const {
  return FindIn(FPublished, Name);
}

const TPropInfo* TClassInfo::FindDeclared(const std::string& Name) const {
  return FindIn(FDeclared, Name);
}

const TMethodInfo* TClassInfo::FindMethod(const std::string& Name) const {
  for (const TClassInfo* C = this; C; C = C->FParent)
    for (const TMethodInfo* M : C->FMethods)
      if (SameText(M->Name, Name)) return M;
  return nullptr;
}

const TFieldInfo* TClassInfo::FindField(const std::string& Name) const {
  for (const TClassInfo* C = this; C; C = C->FParent)
    for (const TFieldInfo& F : C->FOwnFields)
      if (SameText(F.Name, Name)) return &F;
  return nullptr;
}

bool StartClassBuild(TClassInfo& Info) {
  if (Info.FBuildStarted) return false;
  Info.FBuildStarted = true;
  if (Info.FParent) {
    if (!Info.FParent->FBuilt)
      throw EPropertyError("The class information of " + Info.FName + " is needed while " +
                           Info.FParent->FName + " is still being registered");
    Info.FDeclared = Info.FParent->FDeclared;
  }
  return true;
}

void FinishClassBuild(TClassInfo& Info) { Info.FBuilt = true; }

void BuildClassInfo(TClassInfo& Info, void (*Build)(TClassInfo&)) {
  if (!Info.FBuildStarted) {
    try {
      if (StartClassBuild(Info)) Build(Info);
    } catch (const std::exception& E) {
      Info.FBuildError = E.what();
    }
    FinishClassBuild(Info);
  }
  if (!Info.FBuildError.empty()) throw EPropertyError(Info.FBuildError);
}

// ---- Builder --------------------------------------------------------------------

TClassBuilderBase::TClassBuilderBase(TClassInfo& Info) : FInfo(Info) {}

TClassBuilderBase& TClassBuilderBase::IgnoresInsertions() {
  FInfo.FIgnoresInsertions = true;
  return *this;
}

namespace {

void Replace(std::vector<const TPropInfo*>& List, const std::string& Name, const TPropInfo* With) {
  for (const TPropInfo*& P : List)
    if (SameText(P->Name, Name)) P = With;
}

void EraseProp(std::vector<const TPropInfo*>& List, const std::string& Name) {
  std::erase_if(List, [&](const TPropInfo* P) { return SameText(P->Name, Name); });
}

}  // namespace

void TClassBuilderBase::AddProperty(TPropInfo Prop, bool Publish) {
  std::string Name = Prop.Name;
  const TPropInfo* Own = &FInfo.FOwnProps.emplace_back(std::move(Prop));
  if (FindIn(FInfo.FDeclared, Name))
    Replace(FInfo.FDeclared, Name, Own);
  else
    FInfo.FDeclared.push_back(Own);
  EraseProp(FInfo.FPublished, Name);
  if (Publish) FInfo.FPublished.push_back(Own);
  FLast = Name;
}

TClassBuilderBase& TClassBuilderBase::Publish(const std::string& Name) {
  const TPropInfo* Prop = FindIn(FInfo.FDeclared, Name);
  if (!Prop)
    throw EPropertyError("Cannot publish " + Name + " in " + FInfo.FName +
                         ": no such property is declared");
  EraseProp(FInfo.FPublished, Name);
  FInfo.FPublished.push_back(Prop);
  FLast = Prop->Name;
  return *this;
}

TClassBuilderBase& TClassBuilderBase::Modify(const std::string& Name) {
  const TPropInfo* Prop = FindIn(FInfo.FPublished, Name);
  if (!Prop)
    throw EPropertyError("Cannot modify " + Name + " in " + FInfo.FName + ": it is not published");
  FLast = Prop->Name;
  return *this;
}

TClassBuilderBase& TClassBuilderBase::PublishInherited() {
  if (FInfo.FParent) {
    for (const TPropInfo* P : FInfo.FParent->FPublished) {
      EraseProp(FInfo.FPublished, P->Name);
      FInfo.FPublished.push_back(FindIn(FInfo.FDeclared, P->Name));
    }
  }
  FLast.clear();
  return *this;
}

TPropInfo& TClassBuilderBase::OwnLast() {
  const TPropInfo* Last = FLast.empty() ? nullptr : FindIn(FInfo.FDeclared, FLast);
  if (!Last)
    throw EPropertyError("A property modifier in " + FInfo.FName + " does not follow a property");
  for (TPropInfo& P : FInfo.FOwnProps)
    if (&P == Last) return P;
  // An ancestor's property given other traits here: this class gets its own copy.
  TPropInfo* Copy = &FInfo.FOwnProps.emplace_back(*Last);
  Replace(FInfo.FDeclared, FLast, Copy);
  Replace(FInfo.FPublished, FLast, Copy);
  return *Copy;
}

void TClassBuilderBase::SetDefault(const TPropValue& Value) {
  TPropInfo& P = OwnLast();
  P.Default = CoercePropValue(*P.Type, Value, P.Name);
}

TClassBuilderBase& TClassBuilderBase::NoDefault() {
  OwnLast().Default.reset();
  return *this;
}

TClassBuilderBase& TClassBuilderBase::Type(const TTypeInfo* Info) {
  TPropInfo& P = OwnLast();
  if (!Info || Info->Kind != P.Type->Kind)
    throw EPropertyError("The type given to " + P.Name + " in " + FInfo.FName +
                         " is of another kind");
  P.Type = Info;
  return *this;
}

void TClassBuilderBase::SetStored(std::function<bool(const TObject&)> Stored) {
  OwnLast().Stored = std::move(Stored);
}

void TClassBuilderBase::AddMethod(TMethodInfo Method) {
  FInfo.FMethods.push_back(&FInfo.FOwnMethods.emplace_back(std::move(Method)));
}

void TClassBuilderBase::AddField(TFieldInfo Field) { FInfo.FOwnFields.push_back(std::move(Field)); }

// ---- Value conversion -----------------------------------------------------------

TPropValue CoercePropValue(const TTypeInfo& Type, const TPropValue& Value,
                           const std::string& PropName) {
  auto Fail = [&](const std::string& Why) -> EPropertyError {
    return EPropertyError("Invalid value for property " + PropName + ": " + Why);
  };
  auto Ordinal = [&]() -> std::int64_t {
    if (const auto* V = std::get_if<std::int64_t>(&Value)) return *V;
    throw Fail("expected " + Type.Name);
  };
  switch (Type.Kind) {
    case tkInteger:
    case tkInt64:
    case tkChar:
    case tkEnumeration: {
      std::int64_t V = Ordinal();
      if (V < Type.MinValue || V > Type.MaxValue)
        throw Fail(std::to_string(V) + " is out of range (" + std::to_string(Type.MinValue) + ".." +
                   std::to_string(Type.MaxValue) + ")");
      return V;
    }
    case tkSet: {
      std::int64_t V = Ordinal();
      size_t Count = Type.ElementType->EnumNames.size();
      std::uint64_t Allowed = Count >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << Count) - 1;
      if ((static_cast<std::uint64_t>(V) & ~Allowed) != 0)
        throw Fail("the set holds elements outside " + Type.ElementType->Name);
      return V;
    }
    case tkFloat:
      if (const auto* V = std::get_if<long double>(&Value)) return *V;
      if (const auto* V = std::get_if<std::int64_t>(&Value)) return static_cast<long double>(*V);
      throw Fail("expected a number");
    case tkString:
      if (std::holds_alternative<std::string>(Value)) return Value;
      throw Fail("expected a string");
    case tkBinary:
      if (std::holds_alternative<std::string>(Value)) return Value;
      throw Fail("expected binary data");
    case tkIntegerList:
      if (std::holds_alternative<std::vector<std::int64_t>>(Value)) return Value;
      throw Fail("expected a list of integers");
    case tkStringList:
      if (std::holds_alternative<std::vector<std::string>>(Value)) return Value;
      throw Fail("expected a list of strings");
    case tkClass: {
      const auto* V = std::get_if<TObject*>(&Value);
      if (!V) throw Fail("expected an object");
      if (*V && Type.ClassType && !(*V)->InheritsFrom(*Type.ClassType))
        throw Fail((*V)->ClassName() + " is not a " + Type.ClassType->ClassName());
      return Value;
    }
    case tkMethod:
      if (std::holds_alternative<TMethod>(Value)) return Value;
      throw Fail("expected an event handler");
  }
  throw Fail("unknown type kind");
}

// ---- Class registry and palette -------------------------------------------------

namespace {

struct TRegistry {
  std::vector<const TClassInfo*> Classes;
  std::vector<TPalettePage> Pages;
  std::vector<TClassFailure> Failures;
};

TRegistry& Registry() {
  static TRegistry R;
  return R;
}

}  // namespace

namespace detail {

TClassRegistrar::TClassRegistrar(const char* ClassName, const TClassInfo& (*Info)()) {
  try {
    const TClassInfo& Class = Info();
    RegisterClass(Class);
    FInfo = &Class;
  } catch (const std::exception& E) {
    Registry().Failures.push_back({ClassName, E.what()});
  }
}

TClassRegistrar::~TClassRegistrar() {
  if (FInfo) UnRegisterClass(*FInfo);
}

}  // namespace detail

const std::vector<const TClassInfo*>& RegisteredClasses() { return Registry().Classes; }

const std::vector<TClassFailure>& ClassRegistrationFailures() { return Registry().Failures; }

void RegisterClass(const TClassInfo& Class) {
  const TClassInfo* Existing = GetClass(Class.ClassName());
  if (Existing == &Class) return;
  if (Existing) throw EFilerError("A class named " + Class.ClassName() + " already exists");
  Registry().Classes.push_back(&Class);
}

void UnRegisterClass(const TClassInfo& Class) {
  TRegistry& R = Registry();
  std::erase(R.Classes, &Class);
  for (TPalettePage& Page : R.Pages) std::erase(Page.Classes, &Class);
  std::erase_if(R.Pages, [](const TPalettePage& Page) { return Page.Classes.empty(); });
}

const TClassInfo* GetClass(const std::string& Name) {
  for (const TClassInfo* C : Registry().Classes)
    if (SameText(C->ClassName(), Name)) return C;
  for (const TClassFailure& F : Registry().Failures)
    if (SameText(F.ClassName, Name))
      throw EPropertyError("Class " + F.ClassName + " cannot be used: " + F.Message);
  return nullptr;
}

const TClassInfo& FindClass(const std::string& Name) {
  if (const TClassInfo* C = GetClass(Name)) return *C;
  throw EClassNotFound("Class " + Name + " not found");
}

void RegisterComponents(const std::string& Page, std::initializer_list<const TClassInfo*> Classes) {
  auto& Pages = Registry().Pages;
  auto It = std::find_if(Pages.begin(), Pages.end(),
                         [&](const TPalettePage& P) { return P.Name == Page; });
  if (It == Pages.end()) It = Pages.insert(Pages.end(), TPalettePage{Page, {}});
  for (const TClassInfo* C : Classes) {
    if (!C->IsComponentClass()) throw EComponentError(C->ClassName() + " is not a component class");
    RegisterClass(*C);
    if (std::find(It->Classes.begin(), It->Classes.end(), C) == It->Classes.end())
      It->Classes.push_back(C);
  }
}

const std::vector<TPalettePage>& PalettePages() { return Registry().Pages; }

// ---- Generic property access ----------------------------------------------------

const TPropInfo* GetPropInfo(const TObject& Instance, const std::string& Name) {
  return Instance.ClassType().FindProperty(Name);
}

TPropValue GetPropValue(const TObject& Instance, const TPropInfo& Prop) {
  return Prop.Get(Instance);
}

void SetPropValue(TObject& Instance, const TPropInfo& Prop, const TPropValue& Value) {
  if (!Prop.Set) throw EPropertyError("Property " + Prop.Name + " is read-only");
  Prop.Set(Instance, CoercePropValue(*Prop.Type, Value, Prop.Name));
}

TPropTarget FindPropPath(TObject& Instance, const std::string& Path) {
  TPropTarget T{&Instance, nullptr};
  size_t Start = 0;
  while (true) {
    size_t Dot = Path.find('.', Start);
    std::string Part =
        Path.substr(Start, Dot == std::string::npos ? std::string::npos : Dot - Start);
    T.Prop = GetPropInfo(*T.Instance, Part);
    if (!T.Prop) break;
    if (Dot == std::string::npos) return T;
    if (T.Prop->Type->Kind != tkClass || T.Prop->Type->IsReference()) break;
    auto* Sub = std::get<TObject*>(T.Prop->Get(*T.Instance));
    if (!Sub) break;
    T.Instance = Sub;
    Start = Dot + 1;
  }
  throw EPropertyError("Unknown property " + Path + " of " + Instance.ClassName());
}

TPropValue GetPropValue(const TObject& Instance, const std::string& Path) {
  TPropTarget T = FindPropPath(const_cast<TObject&>(Instance), Path);
  return T.Prop->Get(*T.Instance);
}

void SetPropValue(TObject& Instance, const std::string& Path, const TPropValue& Value) {
  TPropTarget T = FindPropPath(Instance, Path);
  SetPropValue(*T.Instance, *T.Prop, Value);
}

}  // namespace vcl
