#include "vcl/Streaming.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <unordered_map>

#include "vcl/Collection.h"
#include "vcl/FormParser.h"
#include "vcl/TextFiles.h"
#include "vcl/Utf8.h"

namespace vcl {

namespace {

// Deeper nesting than any real form; it keeps a hostile text from exhausting the stack.
constexpr int MaxNesting = 64;

// ---- Values to text -------------------------------------------------------------

// A string as the units it is written in: printable ASCII inside quotes, every other
// character as #nnn (its code point; a byte that is not UTF-8 as its value). The quote
// itself is written #39, as the class library's own writer does.
struct TStringUnit {
  std::string Text;
  bool Quoted;
};

std::vector<TStringUnit> StringUnits(const std::string& S) {
  std::vector<TStringUnit> Units;
  size_t I = 0;
  while (I < S.size()) {
    auto Byte = static_cast<unsigned char>(S[I]);
    if (Byte >= 32 && Byte < 127 && Byte != '\'') {
      Units.push_back({std::string(1, S[I]), true});
      ++I;
      continue;
    }
    std::uint32_t Code = Byte;
    size_t Next = I;
    size_t Length = NextUtf8(S, Next, Code) ? Next - I : 1;
    Units.push_back({"#" + std::to_string(Code), false});
    I += Length;
  }
  return Units;
}

std::string QuoteUnits(std::vector<TStringUnit>::const_iterator First,
                       std::vector<TStringUnit>::const_iterator Last) {
  if (First == Last) return "''";
  std::string Out;
  bool InQuotes = false;
  for (auto It = First; It != Last; ++It) {
    if (It->Quoted != InQuotes) {
      Out += '\'';
      InQuotes = It->Quoted;
    }
    Out += It->Text;
  }
  if (InQuotes) Out += '\'';
  return Out;
}

std::string QuoteString(const std::string& S) {
  auto Units = StringUnits(S);
  return QuoteUnits(Units.begin(), Units.end());
}

// Pieces of a long string, each at most 63 written characters, joined by " +" at the ends
// of lines; a string of at most 64 written characters stays in one piece.
std::vector<std::string> StringPieces(const std::string& S) {
  auto Units = StringUnits(S);
  size_t Total = 0;
  for (const auto& U : Units) Total += U.Text.size();
  if (Total <= 64) return {QuoteUnits(Units.begin(), Units.end())};
  std::vector<std::string> Pieces;
  auto First = Units.begin();
  while (First != Units.end()) {
    auto Last = First;
    size_t Length = 0;
    while (Last != Units.end() && (Last == First || Length + Last->Text.size() <= 63)) {
      Length += Last->Text.size();
      ++Last;
    }
    Pieces.push_back(QuoteUnits(First, Last));
    First = Last;
  }
  return Pieces;
}

// Count bytes of Data from First in hexadecimal, upper case, as the class library writes
// binary data.
std::string HexText(const std::string& Data, size_t First, size_t Count) {
  static const char Digits[] = "0123456789ABCDEF";
  size_t Last = Count > Data.size() - First ? Data.size() : First + Count;
  std::string S;
  S.reserve((Last - First) * 2);
  for (size_t I = First; I < Last; ++I) {
    auto Byte = static_cast<unsigned char>(Data[I]);
    S += Digits[Byte >> 4];
    S += Digits[Byte & 15];
  }
  return S;
}

std::string FloatToText(long double V) {
  if (std::isnan(V)) return "NAN";
  if (std::isinf(V)) return V > 0 ? "INF" : "-INF";
  if (V == 0) V = 0;  // no "-0"
  long double A = std::fabs(V);
  bool Fixed = V == 0 || (A >= 1e-4L && A < 1e15L);
  char Buffer[128];
  // 18 significant digits in exponent form: what an 80-bit float always gives back as written.
  auto R = std::to_chars(Buffer, Buffer + sizeof Buffer, V,
                         Fixed ? std::chars_format::fixed : std::chars_format::scientific,
                         Fixed ? 18 : 17);
  std::string S(Buffer, R.ptr);
  std::replace(S.begin(), S.end(), 'e', 'E');
  return S;
}

std::string IntegerToText(std::int64_t V, const TTypeInfo& Type) {
  if (const std::string* Ident = Type.IdentOf(V)) return *Ident;
  return std::to_string(V);
}

std::string SetToText(std::int64_t Bits, const TTypeInfo& Type) {
  std::string S = "[";
  const auto& Names = Type.ElementType->EnumNames;
  for (size_t I = 0; I < Names.size() && I < 64; ++I) {
    if ((static_cast<std::uint64_t>(Bits) >> I) & 1) {
      if (S.size() > 1) S += ", ";
      S += Names[I];
    }
  }
  return S + "]";
}

std::string ReferenceName(const TObject* Object) {
  const auto* C = dynamic_cast<const TComponent*>(Object);
  return C && !C->Name().empty() ? C->Name() : "nil";
}

// ---- Defined properties ---------------------------------------------------------

struct TDefinedProp {
  std::string Name;
  const TTypeInfo* Type;
  std::function<void(const TPropValue&)> ReadData;
  std::function<TPropValue()> WriteData;
  bool HasData;
};

class TDefinedProps : public TFiler {
 public:
  void DefineProperty(const std::string& Name, const TTypeInfo& Type,
                      const std::function<void(const TPropValue&)>& ReadData,
                      const std::function<TPropValue()>& WriteData, bool HasData) override {
    Props.push_back({Name, &Type, ReadData, WriteData, HasData});
  }
  std::vector<TDefinedProp> Props;
};

TDefinedProps DefinedPropsOf(TObject& Instance) {
  TDefinedProps Filer;
  if (auto* P = dynamic_cast<TPersistent*>(&Instance)) P->DefineProperties(Filer);
  return Filer;
}

// ---- Text to values -------------------------------------------------------------

// Looks up what an identifier names while a value is given its type.
struct TResolver {
  TComponent* Root = nullptr;
  // Where a host's reader collects the methods the root lacks; nullptr: they are errors.
  std::vector<std::string>* Unbound = nullptr;
  TComponent* FindComponent(const std::string& Name) const {
    if (!Root) return nullptr;
    if (TComponent* C = Root->FindComponent(Name)) return C;
    return SameText(Root->Name(), Name) ? Root : nullptr;
  }
};

// The value of a parsed value for a property of type Type, except references and events.
TPropValue ConvertValue(const TFormParser& P, const TFormValue& V, const TTypeInfo& Type,
                        const std::string& PropName) {
  auto Fail = [&](const std::string& Why) { P.ErrorAt(V.Line, Why); };
  auto Expect = [&](const char* What) {
    Fail("expected " + std::string(What) + " for " + PropName);
  };
  switch (Type.Kind) {
    case tkInteger:
    case tkInt64: {
      auto OutOfRange = [&] {
        Fail(V.Text + " is out of range for " + PropName + " (" + std::to_string(Type.MinValue) +
             ".." + std::to_string(Type.MaxValue) + ")");
      };
      std::int64_t N = 0;
      if (V.Kind == TFormValue::fvIdent) {
        auto Value = Type.ValueOf(V.Text);
        if (!Value) Fail("'" + V.Text + "' is not a value of " + Type.Name + " (" + PropName + ")");
        N = *Value;
      } else if (V.Kind == TFormValue::fvInteger) {
        N = V.Int;
        // Unsigned hexadecimal is a bit pattern of the property's width: $FF00000F is a negative
        // 32-bit value, and a pattern beyond 63 bits is a number only a 64-bit property holds.
        const auto Bits = static_cast<std::uint64_t>(V.Int);
        if (V.Text[0] == '$' && Type.MinValue < 0 && Type.MaxValue == 0x7FFFFFFF &&
            Bits > 0x7FFFFFFF && Bits <= 0xFFFFFFFF)
          N = static_cast<std::int32_t>(static_cast<std::uint32_t>(Bits));
        else if (V.Text[0] == '$' && N < 0 &&
                 Type.MaxValue != std::numeric_limits<std::int64_t>::max())
          OutOfRange();
      } else {
        Expect("an integer");
      }
      if (N < Type.MinValue || N > Type.MaxValue) OutOfRange();
      return N;
    }
    case tkChar: {
      // One byte, or one character below 256 (#233 arrives UTF-8 encoded).
      const std::string& S = V.Text;
      if (V.Kind == TFormValue::fvString && S.size() == 1)
        return std::int64_t{static_cast<unsigned char>(S[0])};
      if (V.Kind == TFormValue::fvString && S.size() == 2 && (S[0] & 0xFE) == 0xC2)
        return std::int64_t{((S[0] & 0x03) << 6) | (S[1] & 0x3F)};
      Expect("a single character");
      break;
    }
    case tkEnumeration: {
      if (V.Kind != TFormValue::fvIdent) Expect(("a value of " + Type.Name).c_str());
      auto Value = Type.ValueOf(V.Text);
      if (!Value) Fail("'" + V.Text + "' is not a value of " + Type.Name + " (" + PropName + ")");
      return *Value;
    }
    case tkFloat:
      if (V.Kind == TFormValue::fvFloat) return V.Float;
      if (V.Kind == TFormValue::fvInteger) return static_cast<long double>(V.Int);
      if (V.Kind == TFormValue::fvIdent) {
        if (SameText(V.Text, "NAN")) return std::numeric_limits<long double>::quiet_NaN();
        if (SameText(V.Text, "INF")) return std::numeric_limits<long double>::infinity();
      }
      Expect("a number");
      break;
    case tkString:
      if (V.Kind == TFormValue::fvString) return V.Text;
      Expect("a string");
      break;
    case tkSet: {
      if (V.Kind != TFormValue::fvSet) Expect("a set such as [a, b]");
      std::uint64_t Bits = 0;
      for (const std::string& Item : V.Items) {
        auto Value = Type.ElementType->ValueOf(Item);
        if (!Value)
          Fail("'" + Item + "' is not a value of " + Type.ElementType->Name + " (" + PropName +
               ")");
        Bits |= std::uint64_t{1} << *Value;
      }
      return static_cast<std::int64_t>(Bits);
    }
    case tkStringList:
      if (V.Kind == TFormValue::fvList) return V.Items;
      Expect("a list of strings such as ('a' 'b')");
      break;
    case tkBinary:
      if (V.Kind == TFormValue::fvBinary) return V.Text;
      Expect("binary data such as {0A1B}");
      break;
    case tkIntegerList:
      if (V.Kind == TFormValue::fvIntegers) return V.Ints;
      if (V.Kind == TFormValue::fvList && V.Items.empty()) return std::vector<std::int64_t>{};
      Expect("a list of integers such as (185 41)");
      break;
    case tkClass:
    case tkMethod: break;
  }
  P.ErrorAt(V.Line,
            "the properties of " + PropName + " are set one by one (" + PropName + ".Name = ...)");
}

// A parsed value for a property, with references and events resolved at once.
TPropValue ResolveValue(const TFormParser& P, const TFormValue& V, const TPropInfo& Prop,
                        const std::string& PropName, const TResolver& Resolver) {
  const TTypeInfo& Type = *Prop.Type;
  bool Nil = V.Kind == TFormValue::fvIdent && SameText(V.Text, "nil");
  if (Type.IsReference()) {
    if (V.Kind != TFormValue::fvIdent)
      P.ErrorAt(V.Line, "expected a component name for " + PropName);
    if (Nil) return static_cast<TObject*>(nullptr);
    TComponent* C = Resolver.FindComponent(V.Text);
    if (!C) P.ErrorAt(V.Line, "unknown component '" + V.Text + "' for " + PropName);
    if (!C->InheritsFrom(*Type.ClassType))
      P.ErrorAt(V.Line, V.Text + " is a " + C->ClassName() + ", not a " +
                            Type.ClassType->ClassName() + " (" + PropName + ")");
    return static_cast<TObject*>(C);
  }
  if (Type.Kind == tkMethod) {
    if (V.Kind != TFormValue::fvIdent) P.ErrorAt(V.Line, "expected a method name for " + PropName);
    if (Nil) return TMethod{};
    if (!Resolver.Root) P.ErrorAt(V.Line, "no form to find method '" + V.Text + "' in");
    const TMethodInfo* M = Resolver.Root->MethodAddress(V.Text);
    if (!M && Resolver.Unbound) {
      auto& Names = *Resolver.Unbound;
      if (std::none_of(Names.begin(), Names.end(),
                       [&](const std::string& N) { return SameText(N, V.Text); }))
        Names.push_back(V.Text);
      return TMethod{nullptr, V.Text, {}};
    }
    if (!M)
      P.ErrorAt(V.Line, "unknown method '" + V.Text + "' of " + Resolver.Root->ClassName() +
                            " for " + PropName);
    if (M->Signature != Type.Signature)
      P.ErrorAt(V.Line, "method " + M->Name + " does not fit event " + PropName);
    return M->Bind(*Resolver.Root);
  }
  return ConvertValue(P, V, Type, PropName);
}

// Runs F; any failure other than an EReadError becomes one naming the line, led by what
// What() says was being done. What is called only then: every property and component
// read passes through here, and their messages would otherwise be built for nothing.
template <class W, class F>
void AtLine(const TFormParser& P, int Line, W&& What, F&& Fn) {
  try {
    Fn();
  } catch (const EReadError&) {
    throw;
  } catch (const std::exception& E) {
    const std::string Doing = What();
    P.ErrorAt(Line, Doing.empty() ? std::string(E.what()) : Doing + ": " + E.what());
  }
}

// ---- Reader ---------------------------------------------------------------------

}  // namespace

// Reads one text form. Friend of TComponent for the loading state and Loaded.
class TReader {
 public:
  explicit TReader(const std::string& Text, const TReadHost* Host = nullptr)
      : FParser(Text), FHost(Host) {}

  std::unique_ptr<TComponent> ReadRoot(TComponent* Owner) {
    std::string Name, ClassName;
    int Line = ReadHeader(Name, ClassName);
    std::unique_ptr<TComponent> Root;
    if (FHost && FHost->MakeRoot && !GetClass(ClassName)) {
      AtLine(
          FParser, Line, [&] { return "cannot create " + ClassName; },
          [&] { Root.reset(FHost->MakeRoot(ClassName, Owner)); });
      if (!Root) FParser.ErrorAt(Line, "unknown class " + ClassName);
      Tell("line " + std::to_string(Line) + ": no class " + ClassName +
           " here: read as a form of that class, descending from " +
           Root->ClassType().Parent()->ClassName());
    } else {
      const TClassInfo& Class = CreatableClass(ClassName, Line);
      AtLine(
          FParser, Line, [&] { return "cannot create " + ClassName; },
          [&] { Root.reset(Class.CreateInstance(Owner)); });
    }
    FRoot = Root.get();
    Begin(*FRoot, Line);
    try {
      ReadBody(*FRoot, Name, Line, 0);
      Finish();
    } catch (...) {
      EndLoading();
      throw;
    }
    if (!FUnbound.empty()) {
      std::string Names;
      for (const std::string& N : FUnbound) Names += (Names.empty() ? "" : ", ") + N;
      Tell(FRoot->ClassName() + " has no method" + (FUnbound.size() > 1 ? "s " : " ") + Names +
           ": the events naming " + (FUnbound.size() > 1 ? "them" : "it") + " are kept, not bound");
    }
    return Root;
  }

  void ReadInto(TComponent& Root) {
    std::string Name, ClassName;
    int Line = ReadHeader(Name, ClassName);
    bool Fits = false;
    for (const TClassInfo* C = &Root.ClassType(); C; C = C->Parent())
      Fits = Fits || SameText(C->ClassName(), ClassName);
    if (!Fits) FParser.ErrorAt(Line, "the form is a " + ClassName + ", not a " + Root.ClassName());
    FRoot = &Root;
    std::vector<TComponent*> Before(Root.FComponents);
    Begin(Root, Line);
    try {
      ReadBody(Root, Name, Line, 0);
      Finish();
    } catch (...) {
      EndLoading();
      // Last created first: nested children go before their parents.
      for (auto It = FLoading.rbegin(); It != FLoading.rend(); ++It) {
        TComponent* C = It->Component;
        if (C != &Root && IsOwned(C) && std::find(Before.begin(), Before.end(), C) == Before.end())
          delete C;
      }
      throw;
    }
  }

 private:
  struct TLoading {
    TComponent* Component;
    int Line;
  };

  void Tell(const std::string& Note) const {
    if (FHost && FHost->Note) FHost->Note(Note);
  }
  TResolver Resolver() { return TResolver{FRoot, FHost ? &FUnbound : nullptr}; }
  struct TFixup {
    TObject* Instance;
    const TPropInfo* Prop;
    std::string Path;
    TFormValue Value;
  };

  int ReadHeader(std::string& Name, std::string& ClassName) {
    int Line = FParser.Token().Line;
    if (FParser.IsIdent("inherited") || FParser.IsIdent("inline"))
      FParser.Error("'" + FParser.Token().Text + "' objects are not supported, only 'object'");
    if (!FParser.IsIdent("object")) FParser.Error("expected 'object'");
    FParser.Next();
    Name = FParser.ExpectIdent("a component name");
    FParser.ExpectSymbol(':');
    ClassName = FParser.ExpectIdent("a class name");
    return Line;
  }

  const TClassInfo& CreatableClass(const std::string& ClassName, int Line) {
    const TClassInfo* Class = GetClass(ClassName);
    if (!Class) FParser.ErrorAt(Line, "unknown class " + ClassName);
    if (!Class->IsComponentClass() || Class->IsAbstract())
      FParser.ErrorAt(Line, ClassName + " is not a component class that can be created");
    return *Class;
  }

  void Begin(TComponent& C, int Line) {
    C.FComponentState.Include(csLoading).Include(csReading);
    FLoading.push_back({&C, Line});
  }

  bool IsOwned(const TComponent* C) const {
    const auto& List = FRoot->FComponents;
    return std::find(List.begin(), List.end(), C) != List.end();
  }

  void EndLoading() {
    for (const TLoading& L : FLoading)
      if (L.Component == FRoot || IsOwned(L.Component))
        L.Component->FComponentState.Exclude(csLoading).Exclude(csReading);
  }

  void ReadBody(TComponent& Instance, const std::string& Name, int Line, int Depth) {
    if (Depth > MaxNesting) FParser.ErrorAt(Line, "objects are nested too deeply");
    AtLine(
        FParser, Line, [] { return std::string(); }, [&] { Instance.SetName(Name); });
    while (FParser.Token().Kind == ftIdent && !FParser.IsIdent("object") &&
           !FParser.IsIdent("end") && !FParser.IsIdent("inherited") && !FParser.IsIdent("inline"))
      ReadProperty(Instance);
    while (FParser.IsIdent("object") || FParser.IsIdent("inherited") || FParser.IsIdent("inline"))
      ReadChild(Instance, Depth + 1);
    if (FParser.Token().Kind == ftIdent && !FParser.IsIdent("end"))
      FParser.Error("expected 'object' or 'end' after the nested objects but found '" +
                    FParser.Token().Text + "'");
    if (!FParser.IsIdent("end")) FParser.Error("expected a property, 'object' or 'end'");
    FParser.Next();
  }

  void ReadChild(TComponent& Parent, int Depth) {
    std::string Name, ClassName;
    int Line = ReadHeader(Name, ClassName);
    const TClassInfo& Class = CreatableClass(ClassName, Line);
    TComponent* Child = nullptr;
    AtLine(
        FParser, Line, [&] { return "cannot create " + ClassName; },
        [&] { Child = Class.CreateInstance(FRoot); });
    Begin(*Child, Line);
    if (Child->HasParent())
      AtLine(
          FParser, Line, [&] { return "cannot put " + Name + " into " + Parent.Name(); },
          [&] { Child->SetParentComponent(&Parent); });
    ReadBody(*Child, Name, Line, Depth);
  }

  void ReadProperty(TComponent& Component) { ApplyProp(Component, Component, FParser.ParseProp()); }

  // Sets one property of Target: Component itself or an item of one of its collections.
  void ApplyProp(TObject& Target, TComponent& Component, TFormProp Prop) {
    const std::string& Path = Prop.Name;
    const int Line = Prop.Line;
    auto Unknown = [&] {
      FParser.ErrorAt(Line, "unknown property '" + Path + "' of " + Target.ClassName());
    };
    TObject* Instance = &Target;
    size_t Start = 0;
    for (size_t Dot; (Dot = Path.find('.', Start)) != std::string::npos; Start = Dot + 1) {
      const TPropInfo* Sub = GetPropInfo(*Instance, Path.substr(Start, Dot - Start));
      if (!Sub || Sub->Type->Kind != tkClass || Sub->Type->IsReference()) Unknown();
      TObject* Next = std::get<TObject*>(Sub->Get(*Instance));
      if (!Next) Unknown();
      Instance = Next;
    }
    std::string Last = Path.substr(Start);
    const auto What = [&] { return "cannot set " + Path + " of " + Component.Name(); };
    if (const TPropInfo* Info = GetPropInfo(*Instance, Last)) {
      if (Prop.Value.Kind == TFormValue::fvCollection) {
        ReadItems(CollectionOf(*Info->Type, Info->Get(*Instance)), Component, Prop);
        return;
      }
      if (Info->Type->IsReference()) {
        // Resolved once the whole form is read: the component may come later in the text.
        FFixups.push_back({Instance, Info, Path, std::move(Prop.Value)});
        return;
      }
      TPropValue V = ResolveValue(FParser, Prop.Value, *Info, Path, Resolver());
      AtLine(FParser, Line, What, [&] { SetPropValue(*Instance, *Info, V); });
      return;
    }
    TDefinedProps Defined = DefinedPropsOf(*Instance);
    for (const TDefinedProp& D : Defined.Props) {
      if (!SameText(D.Name, Last)) continue;
      if (Prop.Value.Kind == TFormValue::fvCollection) {
        // A defined collection: WriteData gives the collection to fill, ReadData hears it
        // once filled.
        TCollection* Items = CollectionOf(*D.Type, D.WriteData());
        ReadItems(Items, Component, Prop);
        AtLine(FParser, Line, What, [&] { D.ReadData(TPropValue(static_cast<TObject*>(Items))); });
        return;
      }
      TPropValue V =
          CoercePropValue(*D.Type, ConvertValue(FParser, Prop.Value, *D.Type, Path), Path);
      AtLine(FParser, Line, What, [&] { D.ReadData(V); });
      return;
    }
    Unknown();
  }

  static TCollection* CollectionOf(const TTypeInfo& Type, const TPropValue& Value) {
    if (Type.Kind != tkClass || Type.IsReference()) return nullptr;
    return dynamic_cast<TCollection*>(std::get<TObject*>(Value));
  }

  // `Panels = <item ... end>`: the collection gets exactly the items the text lists.
  void ReadItems(TCollection* Items, TComponent& Component, TFormProp& Prop) {
    if (!Items) FParser.ErrorAt(Prop.Line, Prop.Name + " is not a collection");
    // Filled once: clearing it again would free items that references still wait for.
    if (std::find(FFilled.begin(), FFilled.end(), Items) != FFilled.end())
      FParser.ErrorAt(Prop.Line, Prop.Name + " is given twice");
    FFilled.push_back(Items);
    Items->SetStoredEmpty(Prop.Value.Collection.empty());
    Items->BeginUpdate();
    try {
      Items->Clear();
      for (TFormItem& Item : Prop.Value.Collection) {
        TCollectionItem* Added = nullptr;
        AtLine(
            FParser, Item.Line, [&] { return "cannot add an item to " + Prop.Name; },
            [&] { Added = Items->Add(); });
        for (TFormProp& P : Item.Props) ApplyProp(*Added, Component, std::move(P));
      }
    } catch (...) {
      Items->EndUpdate();
      throw;
    }
    AtLine(
        FParser, Prop.Line, [&] { return "cannot set " + Prop.Name + " of " + Component.Name(); },
        [&] { Items->EndUpdate(); });
  }

  void Finish() {
    FParser.ExpectEnd();
    for (const TFixup& F : FFixups) {
      TPropValue V = ResolveValue(FParser, F.Value, *F.Prop, F.Path, TResolver{FRoot});
      AtLine(
          FParser, F.Value.Line, [&] { return "cannot set " + F.Path; },
          [&] { SetPropValue(*F.Instance, *F.Prop, V); });
    }
    for (const TLoading& L : FLoading) L.Component->FComponentState.Exclude(csReading);
    for (const TLoading& L : FLoading)
      AtLine(
          FParser, L.Line, [&] { return "loading " + L.Component->Name() + " failed"; },
          [&] { L.Component->Loaded(); });
  }

  TFormParser FParser;
  const TReadHost* FHost;
  std::vector<std::string> FUnbound;  // methods a host's form lacks, in the order first named
  TComponent* FRoot = nullptr;
  std::vector<TLoading> FLoading;  // every component read, in reading order
  std::vector<TFixup> FFixups;
  std::vector<const TCollection*> FFilled;  // collections the text has filled
};

namespace {

// ---- Writer ---------------------------------------------------------------------

class TTextWriter {
 public:
  explicit TTextWriter(const TComponent& Root) : FRoot(Root) {}

  std::string Write() {
    GroupChildren();
    WriteObject(FRoot, 0);
    return std::move(FOut);
  }

 private:
  void WriteObject(const TComponent& C, int Indent) {
    std::string Pad(static_cast<size_t>(Indent), ' ');
    FOut += Pad + "object " + C.Name() + ": " + C.ClassName() + "\n";
    WriteProperties(const_cast<TComponent&>(C), "", Indent + 2);
    if (auto Found = FChildren.find(&C); Found != FChildren.end())
      for (const TComponent* Child : Found->second) WriteObject(*Child, Indent + 2);
    FOut += Pad + "end\n";
  }

  // Groups the root's components by the object they are written under: their parent
  // component (the root for those without one, or with one that is not written), in the
  // owner's order. One pass, so a form of many components writes in linear time.
  void GroupChildren() {
    for (int I = 0; I < FRoot.ComponentCount(); ++I) {
      const TComponent* Child = FRoot.Components(I);
      if (Child->Name().empty()) continue;
      const TComponent* Parent = Child->HasParent() ? Child->GetParentComponent() : nullptr;
      if (!Parent || Parent == Child || !IsWritten(*Parent)) Parent = &FRoot;
      FChildren[Parent].push_back(Child);
    }
  }

  bool IsWritten(const TComponent& C) const {
    return &C == &FRoot || (C.Owner() == &FRoot && !C.Name().empty());
  }

  void WriteProperties(TObject& Instance, const std::string& Prefix, int Indent) {
    for (const TPropInfo* Prop : Instance.ClassType().Published()) {
      if (!Prop->IsStored(Instance)) continue;
      TPropValue V = Prop->Get(Instance);
      const TTypeInfo& Type = *Prop->Type;
      if (Type.Kind == tkClass && !Type.IsReference()) {
        if (auto* Items = dynamic_cast<TCollection*>(std::get<TObject*>(V)))
          WriteItems(*Items, Prefix + Prop->Name, Indent);
        else if (TObject* Sub = std::get<TObject*>(V))
          WriteProperties(*Sub, Prefix + Prop->Name + ".", Indent);
        continue;
      }
      if (IsDefault(*Prop, V)) continue;
      WriteValue(Prefix + Prop->Name, V, Type, Indent);
    }
    for (const TDefinedProp& D : DefinedPropsOf(Instance).Props) {
      if (!D.HasData) continue;
      const TPropValue V = D.WriteData();
      const auto* Items = D.Type->Kind == tkClass && !D.Type->IsReference()
                              ? dynamic_cast<const TCollection*>(std::get<TObject*>(V))
                              : nullptr;
      if (Items)
        WriteItems(*Items, Prefix + D.Name, Indent);
      else
        WriteValue(Prefix + D.Name, V, *D.Type, Indent);
    }
  }

  // `Name = <`, each item's properties between `item` and `end`, `>` after the last; an
  // empty collection only when it was read as `<>`.
  void WriteItems(const TCollection& Items, const std::string& Name, int Indent) {
    if (!Items.IsStored()) return;
    std::string Pad(static_cast<size_t>(Indent), ' ');
    std::string ItemPad(static_cast<size_t>(Indent + 2), ' ');
    FOut += Pad + Name + " = <";
    for (int I = 0; I < Items.Count(); ++I) {
      FOut += "\n" + ItemPad + "item\n";
      WriteProperties(*Items.Items(I), "", Indent + 4);
      FOut += ItemPad + "end";
    }
    FOut += ">\n";
  }

  bool IsDefault(const TPropInfo& Prop, const TPropValue& V) const {
    if (Prop.Default) return V == *Prop.Default;
    switch (Prop.Type->Kind) {
      case tkString: return std::get<std::string>(V).empty();
      case tkStringList: return std::get<std::vector<std::string>>(V).empty();
      case tkBinary: return std::get<std::string>(V).empty();
      case tkIntegerList: return std::get<std::vector<std::int64_t>>(V).empty();
      case tkMethod: return std::get<TMethod>(V).Name.empty();  // a handler made in code has none
      case tkClass: {
        const auto* C = dynamic_cast<const TComponent*>(std::get<TObject*>(V));
        return !C || !IsWritten(*C);  // a component outside the form cannot be found again
      }
      default: return false;
    }
  }

  void WriteValue(const std::string& Name, const TPropValue& V, const TTypeInfo& Type, int Indent) {
    std::string Pad(static_cast<size_t>(Indent), ' ');
    std::string Inner(static_cast<size_t>(Indent + 2), ' ');
    auto WritePieces = [&](const std::string& S) {
      auto Pieces = StringPieces(S);
      for (size_t I = 0; I < Pieces.size(); ++I)
        FOut += Inner + Pieces[I] + (I + 1 < Pieces.size() ? " +\n" : "");
    };
    if (Type.Kind == tkString) {
      auto Pieces = StringPieces(std::get<std::string>(V));
      if (Pieces.size() > 1) {
        FOut += Pad + Name + " =\n";
        WritePieces(std::get<std::string>(V));
        FOut += "\n";
        return;
      }
    } else if (Type.Kind == tkBinary) {
      // 32 bytes a line, the closing brace after the last digit.
      const std::string& Data = std::get<std::string>(V);
      FOut += Pad + Name + " = {";
      for (size_t I = 0; I < Data.size(); I += 32) FOut += "\n" + Inner + HexText(Data, I, 32);
      FOut += "}\n";
      return;
    } else if (Type.Kind == tkIntegerList) {
      FOut += Pad + Name + " = (";
      for (std::int64_t N : std::get<std::vector<std::int64_t>>(V))
        FOut += "\n" + Inner + std::to_string(N);
      FOut += ")\n";
      return;
    } else if (Type.Kind == tkStringList) {
      const auto& Lines = std::get<std::vector<std::string>>(V);
      FOut += Pad + Name + " = (";
      for (const std::string& Line : Lines) {
        FOut += "\n";
        WritePieces(Line);
      }
      FOut += ")\n";
      return;
    }
    FOut += Pad + Name + " = " + ValueToText(V, Type) + "\n";
  }

  const TComponent& FRoot;
  std::string FOut;
  std::unordered_map<const TComponent*, std::vector<const TComponent*>> FChildren;
};

}  // namespace

// ---- Entry points ---------------------------------------------------------------

std::unique_ptr<TComponent> ReadComponentText(const std::string& Text, TComponent* Owner) {
  return TReader(Text).ReadRoot(Owner);
}

std::unique_ptr<TComponent> ReadComponentTextAsHost(const std::string& Text, const TReadHost& Host,
                                                    TComponent* Owner) {
  return TReader(Text, &Host).ReadRoot(Owner);
}

std::unique_ptr<TComponent> ReadComponentFileAsHost(const std::string& FileName,
                                                    const TReadHost& Host, TComponent* Owner) {
  return ReadComponentTextAsHost(ReadTextFile(FileName), Host, Owner);
}

void ReadComponentTextInto(const std::string& Text, TComponent& Root) {
  TReader(Text).ReadInto(Root);
}

std::string WriteComponentText(const TComponent& Root) { return TTextWriter(Root).Write(); }

std::unique_ptr<TComponent> ReadComponentFile(const std::string& FileName, TComponent* Owner) {
  return ReadComponentText(ReadTextFile(FileName), Owner);
}

void ReadComponentFileInto(const std::string& FileName, TComponent& Root) {
  ReadComponentTextInto(ReadTextFile(FileName), Root);
}

void WriteComponentFile(const std::string& FileName, const TComponent& Root) {
  std::string Text = WriteComponentText(Root);
  std::ofstream Out(FileName, std::ios::binary);
  if (!Out || !Out.write(Text.data(), static_cast<std::streamsize>(Text.size())))
    throw EFilerError("Cannot write file " + FileName);
}

std::string ValueToText(const TPropValue& Value, const TTypeInfo& Type) {
  TPropValue V = CoercePropValue(Type, Value, Type.Name);
  switch (Type.Kind) {
    case tkInteger:
    case tkInt64:
    case tkEnumeration: return IntegerToText(std::get<std::int64_t>(V), Type);
    case tkChar: return QuoteString(std::string(1, static_cast<char>(std::get<std::int64_t>(V))));
    case tkFloat: {
      if (!Type.FloatSuffix) return FloatToText(std::get<long double>(V));
      char Buffer[64];
      const auto R = std::to_chars(Buffer, Buffer + sizeof Buffer,
                                   static_cast<double>(std::get<long double>(V)));
      return std::string(Buffer, R.ptr) + Type.FloatSuffix;
    }
    case tkString: return QuoteString(std::get<std::string>(V));
    case tkSet: return SetToText(std::get<std::int64_t>(V), Type);
    case tkStringList: {
      std::string S = "(";
      for (const std::string& Line : std::get<std::vector<std::string>>(V))
        S += (S.size() > 1 ? " " : "") + QuoteString(Line);
      return S + ")";
    }
    case tkBinary: return "{" + HexText(std::get<std::string>(V), 0, std::string::npos) + "}";
    case tkIntegerList: {
      std::string S = "(";
      for (std::int64_t N : std::get<std::vector<std::int64_t>>(V))
        S += (S.size() > 1 ? " " : "") + std::to_string(N);
      return S + ")";
    }
    case tkClass: {
      TObject* Object = std::get<TObject*>(V);
      if (Type.IsReference() || !Object) return ReferenceName(Object);
      return "(" + Object->ClassName() + ")";
    }
    case tkMethod: {
      const TMethod& M = std::get<TMethod>(V);
      return M.Name.empty() ? "nil" : M.Name;
    }
  }
  return {};
}

std::string PropValueToText(const TObject& Instance, const TPropInfo& Prop) {
  return ValueToText(GetPropValue(Instance, Prop), *Prop.Type);
}

TPropValue ParsePropValue(const TPropInfo& Prop, const std::string& ValueText, TComponent* Root) {
  TFormParser P(ValueText, false);
  TFormValue V = P.ParseValue();
  P.ExpectEnd();
  return ResolveValue(P, V, Prop, Prop.Name, TResolver{Root});
}

void SetPropFromText(TObject& Instance, const TPropInfo& Prop, const std::string& ValueText,
                     TComponent* Root) {
  SetPropValue(Instance, Prop, ParsePropValue(Prop, ValueText, Root));
}

}  // namespace vcl
