#include "apps/zelkora-run/Members.h"

#include <charconv>
#include <functional>
#include <vector>

#include "vcl/Controls.h"
#include "vcl/DBGrid.h"
#include "vcl/StdCtrls.h"
#include "vcl/Streaming.h"
#include "vcl/TypInfo.h"
#include "vcl/data/DB.h"

namespace zel::run {
namespace {

using vcl::SameText;
using vcl::TObject;
using vcl::TPropInfo;
using vcl::TPropValue;

TPropInfo ReadOnlyProp(const char* Name, const vcl::TTypeInfo& Type,
                       std::function<TPropValue(const TObject&)> Get) {
  TPropInfo P;
  P.Name = Name;
  P.Type = &Type;
  P.Get = std::move(Get);
  return P;
}

// The values every control answers beyond what its class publishes; an edit's selection,
// and none (0, 0) for the others.
const std::vector<TPropInfo>& ControlProps() {
  static const std::vector<TPropInfo> Props = [] {
    auto Edit = [](const TObject& O) { return dynamic_cast<const vcl::TCustomEdit*>(&O); };
    std::vector<TPropInfo> P;
    P.push_back(ReadOnlyProp("Text", vcl::StringTypeInfo(), [](const TObject& O) {
      return vcl::ToPropValue(static_cast<const vcl::TControl&>(O).Text());
    }));
    P.push_back(ReadOnlyProp("SelStart", vcl::TypeInfoOf<int>(), [Edit](const TObject& O) {
      return vcl::ToPropValue(Edit(O) ? Edit(O)->SelStart() : 0);
    }));
    P.push_back(ReadOnlyProp("SelLength", vcl::TypeInfoOf<int>(), [Edit](const TObject& O) {
      return vcl::ToPropValue(Edit(O) ? Edit(O)->SelLength() : 0);
    }));
    P.push_back(ReadOnlyProp("Focused", vcl::BooleanTypeInfo(), [](const TObject& O) {
      const auto* W = dynamic_cast<const vcl::TWinControl*>(&O);
      return vcl::ToPropValue(W && W->Focused());
    }));
    return P;
  }();
  return Props;
}

const std::vector<TPropInfo>& DataSetProps() {
  static const std::vector<TPropInfo> Props = [] {
    using vcl::TDataSet;
    auto D = [](const TObject& O) -> const TDataSet& { return static_cast<const TDataSet&>(O); };
    std::vector<TPropInfo> P;
    P.push_back(ReadOnlyProp("State", vcl::TypeInfoOf<vcl::TDataSetState>(),
                             [D](const TObject& O) { return vcl::ToPropValue(D(O).State()); }));
    P.push_back(ReadOnlyProp("RecNo", vcl::TypeInfoOf<int>(),
                             [D](const TObject& O) { return vcl::ToPropValue(D(O).RecNo()); }));
    P.push_back(ReadOnlyProp("RecordCount", vcl::TypeInfoOf<int>(), [D](const TObject& O) {
      return vcl::ToPropValue(D(O).RecordCount());
    }));
    P.push_back(ReadOnlyProp("Modified", vcl::BooleanTypeInfo(),
                             [D](const TObject& O) { return vcl::ToPropValue(D(O).Modified()); }));
    P.push_back(ReadOnlyProp("BOF", vcl::BooleanTypeInfo(),
                             [D](const TObject& O) { return vcl::ToPropValue(D(O).Bof()); }));
    P.push_back(ReadOnlyProp("EOF", vcl::BooleanTypeInfo(),
                             [D](const TObject& O) { return vcl::ToPropValue(D(O).Eof()); }));
    return P;
  }();
  return Props;
}

// A grid's view: the first row shown, the current record's row and the number of rows.
const std::vector<TPropInfo>& GridProps() {
  static const std::vector<TPropInfo> Props = [] {
    using vcl::TCustomDBGrid;
    auto G = [](const TObject& O) -> const TCustomDBGrid& {
      return static_cast<const TCustomDBGrid&>(O);
    };
    std::vector<TPropInfo> P;
    P.push_back(ReadOnlyProp("TopRow", vcl::TypeInfoOf<int>(),
                             [G](const TObject& O) { return vcl::ToPropValue(G(O).TopRow()); }));
    P.push_back(ReadOnlyProp("Row", vcl::TypeInfoOf<int>(),
                             [G](const TObject& O) { return vcl::ToPropValue(G(O).Row()); }));
    P.push_back(ReadOnlyProp("RowCount", vcl::TypeInfoOf<int>(),
                             [G](const TObject& O) { return vcl::ToPropValue(G(O).RowCount()); }));
    return P;
  }();
  return Props;
}

const TPropInfo* FindIn(const std::vector<TPropInfo>& Props, const std::string& Name) {
  for (const TPropInfo& P : Props)
    if (SameText(P.Name, Name)) return &P;
  return nullptr;
}

// Value parsed for Prop's type; EMemberError when the text is none.
TPropValue ParseValue(const TPropInfo& Prop, const std::string& Text, vcl::TComponent* Root,
                      const std::string& What) {
  try {
    return vcl::CoercePropValue(*Prop.Type, vcl::ParsePropValue(Prop, Text, Root), Prop.Name);
  } catch (const vcl::EReadError& E) {
    throw EMemberError(What + ": " + E.Message());
  } catch (const vcl::EPropertyError& E) {
    throw EMemberError(What + ": " + E.Message());
  }
}

// A float at the precision of its type, so that 0.1 typed for a Double equals the Double 0.1.
long double AtPrecision(long double V, const vcl::TTypeInfo& Type) {
  if (Type.Name == "Single") return static_cast<float>(V);
  if (Type.Name == "Double") return static_cast<double>(V);
  return V;
}

// A published property, or one of the values added above.
class TPropMember : public TMember {
 public:
  TPropMember(TObject& Instance, const TPropInfo& Prop, vcl::TComponent& Root, std::string What)
      : FInstance(Instance), FProp(Prop), FRoot(Root), FWhat(std::move(What)) {}

  std::string Read() const override { return vcl::PropValueToText(FInstance, FProp); }

  void Write(const std::string& ValueText) override {
    if (!FProp.Set)
      throw EMemberError(FWhat + " is read-only (" + FInstance.ClassName() +
                         " does not publish it)");
    const TPropValue V = ParseValue(FProp, ValueText, &FRoot, FWhat);
    vcl::SetPropValue(FInstance, FProp, V);
  }

  bool Holds(const std::string& ValueText) const override {
    const TPropValue Expected = ParseValue(FProp, ValueText, &FRoot, FWhat);
    const TPropValue Actual =
        vcl::CoercePropValue(*FProp.Type, vcl::GetPropValue(FInstance, FProp), FProp.Name);
    const auto* A = std::get_if<long double>(&Actual);
    const auto* E = std::get_if<long double>(&Expected);
    if (A && E) return AtPrecision(*A, *FProp.Type) == AtPrecision(*E, *FProp.Type);
    return Actual == Expected;
  }

 private:
  TObject& FInstance;
  const TPropInfo& FProp;
  vcl::TComponent& FRoot;
  std::string FWhat;
};

// A field's value: a literal of its kind, or null.
class TFieldValueMember : public TMember {
 public:
  TFieldValueMember(vcl::TField& Field, std::string What) : FField(Field), FWhat(std::move(What)) {}

  std::string Read() const override {
    const vcl::Variant V = Comparable();
    switch (V.VarType()) {
      case vcl::varNull: return "null";
      case vcl::varInteger: return std::to_string(V.AsInteger());
      case vcl::varDouble: {
        char Buffer[64];
        auto R = std::to_chars(Buffer, Buffer + sizeof Buffer, V.AsFloat());
        return std::string(Buffer, R.ptr);
      }
      case vcl::varBoolean: return V.AsBoolean() ? "True" : "False";
      default: return vcl::ValueToText(V.AsString(), vcl::StringTypeInfo());
    }
  }

  void Write(const std::string& ValueText) override { FField.SetValue(Parse(ValueText)); }

  bool Holds(const std::string& ValueText) const override {
    const vcl::Variant E = Parse(ValueText);
    const vcl::Variant A = Comparable();
    auto IsNumber = [](const vcl::Variant& V) {
      return V.VarType() == vcl::varInteger || V.VarType() == vcl::varDouble;
    };
    if (IsNumber(A) && IsNumber(E)) {
      if (A.VarType() == vcl::varInteger && E.VarType() == vcl::varInteger)
        return A.AsInteger() == E.AsInteger();
      return A.AsFloat() == E.AsFloat();
    }
    return A == E;
  }

 private:
  // The value, with a date as its ISO text (what a script writes for it).
  vcl::Variant Comparable() const {
    vcl::Variant V = FField.Value();
    return V.VarType() == vcl::varDate ? vcl::Variant(FField.AsString()) : V;
  }

  vcl::Variant Parse(const std::string& Text) const {
    if (SameText(Text, "null")) return vcl::Variant();
    if (SameText(Text, "True") || SameText(Text, "False"))
      return vcl::Variant(SameText(Text, "True"));
    static const TPropInfo StringValue = ReadOnlyProp("Value", vcl::StringTypeInfo(), {});
    static const TPropInfo IntegerValue =
        ReadOnlyProp("Value", vcl::TypeInfoOf<std::int64_t>(), {});
    static const TPropInfo FloatValue = ReadOnlyProp("Value", vcl::TypeInfoOf<double>(), {});
    const char First = Text.empty() ? 0 : Text[0];
    if (First == '\'' || First == '#')
      return vcl::Variant(std::get<std::string>(ParseValue(StringValue, Text, nullptr, FWhat)));
    if (Text.find_first_of(".eE") == std::string::npos) {
      try {
        return vcl::Variant(
            std::get<std::int64_t>(vcl::ParsePropValue(IntegerValue, Text, nullptr)));
      } catch (const vcl::Exception&) {
        // not a whole number: tried as a float below
      }
    }
    try {
      return vcl::Variant(std::get<long double>(ParseValue(FloatValue, Text, nullptr, FWhat)));
    } catch (const EMemberError&) {
      throw EMemberError(FWhat + ": " + Text +
                         " is no value; write 'text', a number, True, False or null");
    }
  }

  vcl::TField& FField;
  std::string FWhat;
};

std::string Unknown(const vcl::TComponent& Component, const std::string& Path) {
  return Component.Name() + " (" + Component.ClassName() + ") has no property " + Path;
}

}  // namespace

std::unique_ptr<TMember> FindMember(vcl::TComponent& Component, const std::string& Path,
                                    vcl::TComponent& Root) {
  const std::string What =
      (Component.Name().empty() ? Component.ClassName() : Component.Name()) + "." + Path;
  if (auto* Field = dynamic_cast<vcl::TField*>(&Component); Field && SameText(Path, "Value"))
    return std::make_unique<TFieldValueMember>(*Field, What);
  if (Path.find('.') != std::string::npos) {
    try {
      vcl::TPropTarget T = vcl::FindPropPath(Component, Path);
      return std::make_unique<TPropMember>(*T.Instance, *T.Prop, Root, What);
    } catch (const vcl::EPropertyError&) {
      throw EMemberError(Unknown(Component, Path));
    }
  }
  if (const TPropInfo* P = vcl::GetPropInfo(Component, Path))
    return std::make_unique<TPropMember>(Component, *P, Root, What);
  const TPropInfo* Added = nullptr;
  if (dynamic_cast<vcl::TControl*>(&Component)) Added = FindIn(ControlProps(), Path);
  if (dynamic_cast<vcl::TDataSet*>(&Component)) Added = FindIn(DataSetProps(), Path);
  if (!Added && dynamic_cast<vcl::TCustomDBGrid*>(&Component)) Added = FindIn(GridProps(), Path);
  if (Added) return std::make_unique<TPropMember>(Component, *Added, Root, What);
  throw EMemberError(Unknown(Component, Path));
}

}  // namespace zel::run
