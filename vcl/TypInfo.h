// Type information and the published-property registry: what the form reader and writer,
// the form runner and the palette know about a class (its properties in streamed order,
// their types and defaults, its published methods), the class registry that finds a class
// by name, and the component palette.
//
// How a class declares itself (header, then .cpp):
//
//   enum TAlignment : std::uint8_t { taLeftJustify, taRightJustify, taCenter };
//   VCL_ENUM(TAlignment, taLeftJustify, taRightJustify, taCenter)     // names in ordinal order
//   enum TColor : std::int32_t {};                                     // an integer with names
//   VCL_INT_IDENTS(TColor, {{"clBlack", 0}, {"clWhite", 0xFFFFFF}})
//
//   class TMyEdit : public TCustomEdit {
//     VCL_CLASS(TMyEdit, TCustomEdit)
//    public:
//     explicit TMyEdit(vcl::TComponent* AOwner);
//     int Decimals() const { return FDecimals; }
//     void SetDecimals(int Value);
//     VCL_EVENT(vcl::TNotifyEvent, OnValueChange)  // OnValueChange(), SetOnValueChange()
//    private:
//     int FDecimals = 2;
//     std::string FStrTag;
//     vcl::TNotifyEvent FOnValueChange;
//   };
//
//   // TMyEdit.cpp: the registration heads the class's part of the file, after the includes
//   // and the namespace (or the part's `// ---- TMyEdit` banner) and before its helpers and
//   // member definitions; a class declared in a .cpp is registered right after its body.
//   // The lambda runs inside a member of the class, so it may name protected and private
//   // members.
//   VCL_REGISTER_CLASS(TMyEdit, [](auto& C) {
//     C.PublishInherited();                         // the parent's streamed list, in its order
//     C.Publish("Text");                            // an inherited property moved to this point
//     C.Publish("Alignment").Default(taRightJustify);   // inherited, with another default here
//     C.Publish("MaxLength");                       // declared (not published) by an ancestor
//     C.Property("Decimals", &TMyEdit::Decimals, &TMyEdit::SetDecimals);  // always written
//     C.Property("StrTag", &TMyEdit::FStrTag, &TMyEdit::FStrTag);         // data members too
//     C.Property("Flat", &TMyEdit::Flat, &TMyEdit::SetFlat).Default(false);
//     C.Property("OnValueChange", &TMyEdit::OnValueChange, &TMyEdit::SetOnValueChange);
//     C.Declare("Margin", &TMyEdit::Margin, &TMyEdit::SetMargin);  // publishable by descendants
//     C.Method("EditKeyDown", &TMyEdit::EditKeyDown);   // a handler text forms can bind to
//     C.Field("btnOK", &TMyForm::btnOK);   // points at the owned component named btnOK
//   })
//   // An abstract class (no factory): VCL_REGISTER_ABSTRACT_CLASS(TCustomEdit, ...).
//   // A class that only publishes what its parent does: VCL_REGISTER_CLASS(TMyEdit2).
//
// The class registers itself in the class registry when its library loads; a package puts
// classes on the palette with RegisterComponents("Zelkora", {&TMyEdit::ClassInfoStatic()}).
// Names of classes, properties, values and methods are matched regardless of ASCII case.
#pragma once

#include <algorithm>
#include <any>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

#include "vcl/Classes.h"

namespace vcl {

VCL_EXCEPTION_CLASS(EPropertyError, Exception);

enum TTypeKind {
  tkInteger,  // up to 32 bits, optionally with named values (TColor: clBtnFace)
  tkInt64,
  tkChar,  // one byte, written as a one-character string ('*', #0)
  tkFloat,
  tkString,
  tkEnumeration,  // Boolean is one: False, True
  tkSet,
  tkClass,        // a TComponent descendant is a reference; another class an owned sub-object
  tkMethod,       // an event
  tkStringList,   // the lines of a TStrings
  tkBinary,       // bytes a class streams as `{ hex }` (a glyph's picture)
  tkIntegerList,  // integers written as a list, `(185 41)`
};

// An event value without its C++ type: Code holds the std::function<void(Args...)> of the
// event's TEvent<Args...>, or nothing when unassigned.
struct TMethod {
  TObject* Data = nullptr;
  std::string Name;
  std::any Code;

  bool Assigned() const { return Code.has_value(); }
  friend bool operator==(const TMethod& A, const TMethod& B) {
    return A.Data == B.Data && A.Name == B.Name && A.Code.has_value() == B.Code.has_value();
  }
};

// A property value of any kind: ordinals (integers, enumerations, Booleans, set bits) are
// int64, floats long double, strings and binary data std::string, classes TObject*, events
// TMethod, string lists their lines, integer lists their integers.
using TPropValue = std::variant<std::int64_t, long double, std::string, TObject*, TMethod,
                                std::vector<std::string>, std::vector<std::int64_t>>;

struct TIdentMapEntry {
  std::string Name;
  std::int64_t Value;
};

class TTypeInfo {
 public:
  std::string Name;
  TTypeKind Kind = tkInteger;
  std::int64_t MinValue = 0;  // tkInteger, tkInt64, tkChar, tkEnumeration
  std::int64_t MaxValue = 0;
  std::vector<TIdentMapEntry> Idents;        // tkInteger: values written by name
  std::vector<std::string> EnumNames;        // tkEnumeration: value names in ordinal order
  const TTypeInfo* ElementType = nullptr;    // tkSet: the enumeration
  const TClassInfo* ClassType = nullptr;     // tkClass: the declared class
  std::type_index Signature = typeid(void);  // tkMethod: void(Args...)
  // tkFloat of a variant's value whose kind a letter after the number tells (a date:
  // 45356d), written in its shortest form with that letter; 0 for a plain float.
  char FloatSuffix = 0;

  // The name of an enumeration value or of a named integer; nullptr when it has none.
  const std::string* IdentOf(std::int64_t Value) const;
  // The value of an enumeration name or integer ident, case ignored.
  std::optional<std::int64_t> ValueOf(const std::string& Ident) const;
  // tkClass of a TComponent descendant: streamed as a reference by name.
  bool IsReference() const;
};

TTypeInfo MakeEnumTypeInfo(std::string Name, std::vector<std::string> ValueNames);
TTypeInfo MakeIntegerTypeInfo(std::string Name, std::int64_t MinValue, std::int64_t MaxValue,
                              std::vector<TIdentMapEntry> Idents = {});
const TTypeInfo& BooleanTypeInfo();
const TTypeInfo& CharTypeInfo();
const TTypeInfo& StringTypeInfo();
const TTypeInfo& StringListTypeInfo();
const TTypeInfo& BinaryTypeInfo();
const TTypeInfo& IntegerListTypeInfo();

// One published (or declared) property. Use GetPropValue/SetPropValue rather than calling
// Get and Set directly: SetPropValue converts and checks the value against Type.
struct TPropInfo {
  std::string Name;
  const TTypeInfo* Type = nullptr;
  std::function<TPropValue(const TObject&)> Get;
  std::function<void(TObject&, const TPropValue&)> Set;  // empty: read-only
  std::optional<TPropValue> Default;                     // not written when equal
  std::function<bool(const TObject&)> Stored;            // empty: always stored

  bool IsStored(const TObject& Instance) const { return !Stored || Stored(Instance); }
};

// A published method: what an event in a text form can be bound to by name.
struct TMethodInfo {
  std::string Name;
  std::type_index Signature = typeid(void);  // void(Args...)
  std::function<TMethod(TObject&)> Bind;     // the method of that object as an event value
};

// A published field: a member of a form's class that points at the component of its name,
// set when a component of that name joins (or is renamed into) the object it belongs to and
// cleared when it leaves, so that the form's code reaches its components by their names.
struct TFieldInfo {
  std::string Name;
  const TClassInfo* Class = nullptr;  // of the components the field can point at
  std::function<void(TObject& Instance, TComponent* Value)> Set;
};

// Everything the registry knows about one class. Built once, by VCL_REGISTER_CLASS.
class TClassInfo {
 public:
  using TFactory = std::function<TComponent*(TComponent* Owner)>;

  // DeclaresNotification: the class overrides TComponent::Notification itself.
  TClassInfo(std::string Name, const TClassInfo* Parent, TFactory Factory,
             bool DeclaresNotification = false);
  TClassInfo(const TClassInfo&) = delete;
  TClassInfo& operator=(const TClassInfo&) = delete;

  const std::string& ClassName() const { return FName; }
  const TClassInfo* Parent() const { return FParent; }
  bool InheritsFrom(const TClassInfo& Class) const;
  bool IsComponentClass() const;
  bool IsAbstract() const { return !FFactory; }
  // A new instance owned by Owner; EComponentError for a class that cannot be created.
  TComponent* CreateInstance(TComponent* Owner) const;
  // The type of a pointer to this class, for properties that hold one.
  const TTypeInfo& TypeInfo() const { return FTypeInfo; }
  // Whether a component of this class does something when a component is inserted into its
  // owner: it does when the nearest class of its line that overrides Notification (itself or
  // an ancestor) did not register that it reacts only to removals (IgnoresInsertions).
  bool HearsInsertions() const;

  // Every property the class and its ancestors declare, published or not.
  const std::vector<const TPropInfo*>& Declared() const { return FDeclared; }
  // The streamed properties in streamed order.
  const std::vector<const TPropInfo*>& Published() const { return FPublished; }
  // The published methods this class itself adds.
  const std::vector<const TMethodInfo*>& Methods() const { return FMethods; }
  const TPropInfo* FindProperty(const std::string& Name) const;  // published only
  const TPropInfo* FindDeclared(const std::string& Name) const;
  const TMethodInfo* FindMethod(const std::string& Name) const;  // this class and ancestors
  const TFieldInfo* FindField(const std::string& Name) const;    // this class and ancestors

 private:
  friend class TClassBuilderBase;
  friend bool StartClassBuild(TClassInfo& Info);
  friend void FinishClassBuild(TClassInfo& Info);
  friend void BuildClassInfo(TClassInfo& Info, void (*Build)(TClassInfo&));

  std::string FName;
  const TClassInfo* FParent;
  TFactory FFactory;
  TTypeInfo FTypeInfo;
  std::deque<TPropInfo> FOwnProps;  // stable addresses
  std::deque<TMethodInfo> FOwnMethods;
  std::deque<TFieldInfo> FOwnFields;
  std::vector<const TPropInfo*> FDeclared;
  std::vector<const TPropInfo*> FPublished;
  std::vector<const TMethodInfo*> FMethods;
  bool FDeclaresNotification;
  bool FIgnoresInsertions = false;
  bool FBuildStarted = false;
  bool FBuilt = false;
  std::string FBuildError;  // why the registration failed; empty when it did not
};

// ---- Value conversion -----------------------------------------------------------

// Value in the alternative Type expects (an integer for a float is widened), checked for
// range (integers, enumerations, set elements) and class; EPropertyError otherwise.
TPropValue CoercePropValue(const TTypeInfo& Type, const TPropValue& Value,
                           const std::string& PropName);

namespace detail {

template <class T>
struct TIsSet : std::false_type {};
template <class E>
struct TIsSet<TSet<E>> : std::true_type {
  using Element = E;
};
template <class T>
struct TIsEvent : std::false_type {};
template <class... Args>
struct TIsEvent<TEvent<Args...>> : std::true_type {
  using Signature = void(Args...);
};

template <class T>
constexpr bool IsObjectPointer =
    std::is_pointer_v<T>&& std::is_base_of_v<TObject, std::remove_cv_t<std::remove_pointer_t<T>>>;

template <class>
constexpr bool AlwaysFalse = false;

const TTypeInfo& IntegerTypeInfo(std::int64_t MinValue, std::int64_t MaxValue, bool Signed,
                                 int Bytes);
const TTypeInfo& FloatTypeInfo(int Bytes);
const TTypeInfo& SetTypeInfo(const TTypeInfo& Element);
const TTypeInfo& EventTypeInfo(std::type_index Signature, bool IsNotifyEvent);
TTypeInfo MakeEnumFromList(const char* Name, const char* NameList,
                           std::vector<std::int64_t> Values);

}  // namespace detail

// The type information of a C++ property type: bool, char, integers, floats, std::string,
// enumerations declared with VCL_ENUM, integer types with VCL_INT_IDENTS, TSet<E>, pointers
// to TObject descendants, TEvent<...>, std::vector<std::string> (string lists).
template <class T>
const TTypeInfo& TypeInfoOf() {
  using U = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<U, bool>) {
    return BooleanTypeInfo();
  } else if constexpr (std::is_same_v<U, char>) {
    return CharTypeInfo();
  } else if constexpr (std::is_enum_v<U>) {
    return VclTypeInfo(static_cast<U*>(nullptr));  // declared by VCL_ENUM or VCL_INT_IDENTS
  } else if constexpr (std::is_integral_v<U>) {
    return detail::IntegerTypeInfo(
        std::numeric_limits<U>::min(),
        static_cast<std::int64_t>(std::min<std::uint64_t>(
            std::numeric_limits<U>::max(), std::numeric_limits<std::int64_t>::max())),
        std::is_signed_v<U>, sizeof(U));
  } else if constexpr (std::is_floating_point_v<U>) {
    return detail::FloatTypeInfo(sizeof(U));
  } else if constexpr (std::is_same_v<U, std::string>) {
    return StringTypeInfo();
  } else if constexpr (std::is_same_v<U, std::vector<std::string>>) {
    return StringListTypeInfo();
  } else if constexpr (std::is_same_v<U, std::vector<std::int64_t>>) {
    return IntegerListTypeInfo();
  } else if constexpr (detail::TIsSet<U>::value) {
    return detail::SetTypeInfo(TypeInfoOf<typename detail::TIsSet<U>::Element>());
  } else if constexpr (detail::TIsEvent<U>::value) {
    return detail::EventTypeInfo(typeid(typename detail::TIsEvent<U>::Signature),
                                 std::is_same_v<U, TNotifyEvent>);
  } else if constexpr (detail::IsObjectPointer<U>) {
    return std::remove_cv_t<std::remove_pointer_t<U>>::ClassInfoStatic().TypeInfo();
  } else {
    static_assert(detail::AlwaysFalse<U>, "no type information for this property type");
  }
}

// C++ value <-> TPropValue, for the types TypeInfoOf knows.
template <class V>
TPropValue ToPropValue(const V& Value) {
  using U = std::remove_cvref_t<V>;
  if constexpr (std::is_same_v<U, bool>) {
    return std::int64_t{Value ? 1 : 0};
  } else if constexpr (std::is_same_v<U, char>) {
    return std::int64_t{static_cast<unsigned char>(Value)};
  } else if constexpr (std::is_enum_v<U> || std::is_integral_v<U>) {
    return static_cast<std::int64_t>(Value);
  } else if constexpr (std::is_floating_point_v<U>) {
    return static_cast<long double>(Value);
  } else if constexpr (std::is_convertible_v<const U&, std::string>) {
    return std::string(Value);
  } else if constexpr (std::is_same_v<U, std::vector<std::string>> ||
                       std::is_same_v<U, std::vector<std::int64_t>>) {
    return Value;
  } else if constexpr (detail::TIsSet<U>::value) {
    return static_cast<std::int64_t>(Value.Bits());
  } else if constexpr (detail::TIsEvent<U>::value) {
    return TMethod{Value.Data, Value.MethodName, Value.Code ? std::any(Value.Code) : std::any()};
  } else if constexpr (detail::IsObjectPointer<U>) {
    return const_cast<TObject*>(static_cast<const TObject*>(Value));
  } else if constexpr (std::is_same_v<U, std::nullptr_t>) {
    return static_cast<TObject*>(nullptr);
  } else {
    static_assert(detail::AlwaysFalse<U>, "no property value for this type");
  }
}

template <class V>
V FromPropValue(const TPropValue& Value) {
  using U = std::remove_cvref_t<V>;
  auto Need = [&]<class A>() -> const A& {
    if (const A* P = std::get_if<A>(&Value)) return *P;
    throw EPropertyError("Property value of the wrong kind");
  };
  if constexpr (std::is_same_v<U, bool>) {
    return Need.template operator()<std::int64_t>() != 0;
  } else if constexpr (std::is_enum_v<U> || std::is_integral_v<U>) {
    return static_cast<U>(Need.template operator()<std::int64_t>());
  } else if constexpr (std::is_floating_point_v<U>) {
    return static_cast<U>(Need.template operator()<long double>());
  } else if constexpr (std::is_same_v<U, std::string>) {
    return Need.template operator()<std::string>();
  } else if constexpr (std::is_same_v<U, std::vector<std::string>>) {
    return Need.template operator()<std::vector<std::string>>();
  } else if constexpr (std::is_same_v<U, std::vector<std::int64_t>>) {
    return Need.template operator()<std::vector<std::int64_t>>();
  } else if constexpr (detail::TIsSet<U>::value) {
    return U::FromBits(static_cast<std::uint64_t>(Need.template operator()<std::int64_t>()));
  } else if constexpr (detail::TIsEvent<U>::value) {
    const TMethod& M = Need.template operator()<TMethod>();
    if (!M.Code.has_value()) return U(M.Data, M.Name, {});
    const auto* Code = std::any_cast<typename U::TCode>(&M.Code);
    if (!Code) throw EPropertyError("Event handler " + M.Name + " has another signature");
    return U(M.Data, M.Name, *Code);
  } else if constexpr (detail::IsObjectPointer<U>) {
    TObject* Object = Need.template operator()<TObject*>();
    if (!Object) return nullptr;
    auto* Typed = dynamic_cast<U>(Object);
    if (!Typed) throw EPropertyError("Object of class " + Object->ClassName() + " does not fit");
    return Typed;
  } else {
    static_assert(detail::AlwaysFalse<U>, "no property value for this type");
  }
}

// ---- Building class information -------------------------------------------------

// The type-independent half of the builder.
class TClassBuilderBase {
 public:
  explicit TClassBuilderBase(TClassInfo& Info);

  // Re-publishes a property declared by this class or an ancestor at this point of the
  // streamed order (moving it when it is already published).
  TClassBuilderBase& Publish(const std::string& Name);
  // Starts the streamed list with the parent's, in its order.
  TClassBuilderBase& PublishInherited();
  // Modifiers of the property added or published last.
  TClassBuilderBase& NoDefault();
  TClassBuilderBase& Modify(const std::string& Name);
  TClassBuilderBase& Type(const TTypeInfo* Info);
  // The class's own Notification does nothing with insertions (it reacts to removals): its
  // components are not told of the components inserted into their owner.
  TClassBuilderBase& IgnoresInsertions();

 protected:
  void AddProperty(TPropInfo Prop, bool Publish);
  void SetDefault(const TPropValue& Value);
  void SetStored(std::function<bool(const TObject&)> Stored);
  void AddMethod(TMethodInfo Method);
  void AddField(TFieldInfo Field);

 private:
  TPropInfo& OwnLast();

  TClassInfo& FInfo;
  std::string FLast;  // name of the property the modifiers apply to
};

template <class T>
class TClassBuilder : public TClassBuilderBase {
 public:
  using TClassBuilderBase::TClassBuilderBase;

  // A published property at the end of the streamed order. Getter: a member function, a data
  // member or a callable taking const T&; Setter: a member function, a data member or a
  // callable taking (T&, value). Without a setter the property is read-only (sub-objects).
  template <class G, class S>
  TClassBuilder& Property(const std::string& Name, G Getter, S Setter) {
    AddProperty(MakeProp(Name, Getter, Setter), true);
    return *this;
  }
  template <class G>
  TClassBuilder& Property(const std::string& Name, G Getter) {
    AddProperty(MakeProp(Name, Getter, nullptr), true);
    return *this;
  }
  // The same, declared only: a descendant may Publish it.
  template <class G, class S>
  TClassBuilder& Declare(const std::string& Name, G Getter, S Setter) {
    AddProperty(MakeProp(Name, Getter, Setter), false);
    return *this;
  }
  template <class G>
  TClassBuilder& Declare(const std::string& Name, G Getter) {
    AddProperty(MakeProp(Name, Getter, nullptr), false);
    return *this;
  }
  TClassBuilder& Publish(const std::string& Name) {
    TClassBuilderBase::Publish(Name);
    return *this;
  }
  TClassBuilder& PublishInherited() {
    TClassBuilderBase::PublishInherited();
    return *this;
  }
  // A published property taken for the modifiers that follow, left where it is.
  TClassBuilder& Modify(const std::string& Name) {
    TClassBuilderBase::Modify(Name);
    return *this;
  }
  // The streamed default of the last property (a value of its type: 2, taRightJustify,
  // TSet<TAnchorKind>{akLeft, akTop}, clWindow, "text").
  template <class V>
  TClassBuilder& Default(const V& Value) {
    SetDefault(ToPropValue(Value));
    return *this;
  }
  TClassBuilder& NoDefault() {
    TClassBuilderBase::NoDefault();
    return *this;
  }
  // Whether the last property is written: a bool, a `bool (T::*)() const`, or a callable
  // taking const T&.
  template <class P>
  TClassBuilder& Stored(P Predicate) {
    if constexpr (std::is_same_v<P, bool>) {
      SetStored([Predicate](const TObject&) { return Predicate; });
    } else {
      SetStored([Predicate](const TObject& Instance) {
        return static_cast<bool>(std::invoke(Predicate, Cast(Instance)));
      });
    }
    return *this;
  }
  // Replaces the type information of the last property (same kind: integer idents, names).
  TClassBuilder& Type(const TTypeInfo* Info) {
    TClassBuilderBase::Type(Info);
    return *this;
  }
  // A published method: `void (C::*)(Args...)` of T or an ancestor.
  template <class C, class... Args>
  TClassBuilder& Method(const std::string& Name, void (C::*Code)(Args...)) {
    static_assert(std::is_base_of_v<C, T>, "the method belongs to another class");
    TMethodInfo M;
    M.Name = Name;
    M.Signature = typeid(void(Args...));
    M.Bind = [Name, Code](TObject& Instance) {
      T& Target = Cast(Instance);
      std::function<void(Args...)> Fn = [&Target, Code](Args... A) {
        (Target.*Code)(std::forward<Args>(A)...);
      };
      return TMethod{&Instance, Name, std::any(std::move(Fn))};
    };
    AddMethod(std::move(M));
    return *this;
  }
  // A published field: `V* C::*` of T or an ancestor, V a component class.
  template <class C, class V>
  TClassBuilder& Field(const std::string& Name, V* C::*Member) {
    static_assert(std::is_base_of_v<C, T>, "the field belongs to another class");
    TFieldInfo F;
    F.Name = Name;
    F.Class = &V::ClassInfoStatic();
    F.Set = [Member](TObject& Instance, TComponent* Value) {
      Cast(Instance).*Member = static_cast<V*>(Value);
    };
    AddField(std::move(F));
    return *this;
  }

 private:
  static T& Cast(TObject& Instance) {
    if (auto* P = dynamic_cast<T*>(&Instance)) return *P;
    throw EPropertyError(Instance.ClassName() + " is not a " + T::ClassInfoStatic().ClassName());
  }
  static const T& Cast(const TObject& Instance) { return Cast(const_cast<TObject&>(Instance)); }

  template <class G, class S>
  static TPropInfo MakeProp(const std::string& Name, G Getter, S Setter) {
    using V = std::remove_cvref_t<std::invoke_result_t<G, const T&>>;
    TPropInfo P;
    P.Name = Name;
    P.Type = &TypeInfoOf<V>();
    P.Get = [Getter](const TObject& Instance) {
      return ToPropValue<V>(std::invoke(Getter, Cast(Instance)));
    };
    if constexpr (!std::is_null_pointer_v<S>) {
      P.Set = [Setter](TObject& Instance, const TPropValue& Value) {
        if constexpr (std::is_member_object_pointer_v<S>) {
          std::invoke(Setter, Cast(Instance)) = FromPropValue<V>(Value);
        } else {
          std::invoke(Setter, Cast(Instance), FromPropValue<V>(Value));
        }
      };
    }
    return P;
  }
};

bool StartClassBuild(TClassInfo& Info);  // false when already built or being built
void FinishClassBuild(TClassInfo& Info);
// Runs Build once (between the two above). A registration that fails (a misspelt name, a
// type that does not fit) leaves the class unusable: this call, now and every time after,
// raises EPropertyError with the reason, which names the class and the property.
void BuildClassInfo(TClassInfo& Info, void (*Build)(TClassInfo&));

namespace detail {

template <class T>
const TClassInfo* ParentInfo() {
  if constexpr (std::is_same_v<T, TObject>) {
    return nullptr;
  } else {
    static_assert(std::is_base_of_v<typename T::inherited, T>,
                  "VCL_CLASS names a base that is not the class's base");
    return &T::inherited::ClassInfoStatic();
  }
}

// Whether Method, a pointer to the member Notification as named through T, is declared by T.
template <class T, class D, class R, class... A>
constexpr bool DeclaredBy(R (D::*)(A...)) {
  return std::is_same_v<T, D>;
}

template <class T, bool Creatable>
TClassInfo::TFactory Factory() {
  if constexpr (Creatable && std::is_base_of_v<TComponent, T> && !std::is_abstract_v<T> &&
                std::is_constructible_v<T, TComponent*>) {
    return [](TComponent* Owner) -> TComponent* { return new T(Owner); };
  } else {
    return {};
  }
}

template <class T, class... F>
void RunRegistration(TClassBuilder<T>& Builder, F&&... Fn) {
  static_assert(sizeof...(F) <= 1, "VCL_REGISTER_CLASS takes one registration function");
  if constexpr (sizeof...(F) == 0) {
    Builder.PublishInherited();
  } else {
    (Fn(Builder), ...);
  }
}

// Registers a class as its library loads, for as long as the library is loaded: its
// destruction (at the end of the program, or when a package is unloaded and its code goes
// away) takes the class out of the registry again. A class whose registration fails is not
// registered; the failure is kept (ClassRegistrationFailures) instead of ending the program
// before main, and naming the class raises it.
struct TClassRegistrar {
  TClassRegistrar(const char* ClassName, const TClassInfo& (*Info)());
  ~TClassRegistrar();
  TClassRegistrar(const TClassRegistrar&) = delete;
  TClassRegistrar& operator=(const TClassRegistrar&) = delete;
  const TClassInfo* FInfo = nullptr;
};

}  // namespace detail

#define VCL_DETAIL_CONCAT2(A, B) A##B
#define VCL_DETAIL_CONCAT(A, B) VCL_DETAIL_CONCAT2(A, B)
#define VCL_DETAIL_REGISTER(Class, Creatable, ...)                                                \
  const ::vcl::TClassInfo& Class::ClassInfoStatic() {                                             \
    /* Named here, in the class's own scope, where its protected members are in reach. */         \
    constexpr bool DeclaresNotification = [](auto* Self) {                                        \
      using T = std::remove_pointer_t<decltype(Self)>;                                            \
      if constexpr (requires { &T::Notification; })                                               \
        return ::vcl::detail::DeclaredBy<T>(&T::Notification);                                    \
      else                                                                                        \
        return false;                                                                             \
    }(static_cast<Class*>(nullptr));                                                              \
    static ::vcl::TClassInfo Info(#Class, ::vcl::detail::ParentInfo<Class>(),                     \
                                  ::vcl::detail::Factory<Class, Creatable>(),                     \
                                  DeclaresNotification);                                          \
    ::vcl::BuildClassInfo(Info, [](::vcl::TClassInfo& Building) {                                 \
      ::vcl::TClassBuilder<Class> Builder(Building);                                              \
      ::vcl::detail::RunRegistration(Builder __VA_OPT__(, ) __VA_ARGS__);                         \
    });                                                                                           \
    return Info;                                                                                  \
  }                                                                                               \
  static const ::vcl::detail::TClassRegistrar VCL_DETAIL_CONCAT(VclClassRegistrar_, __COUNTER__)( \
      #Class, &Class::ClassInfoStatic);

// Defines Class::ClassInfoStatic() from the registration function and registers the class
// when the library loads. Use it in the namespace of the class, with the class's own name.
#define VCL_REGISTER_CLASS(Class, ...) VCL_DETAIL_REGISTER(Class, true, __VA_ARGS__)
// The same for a class that is never created by name (no factory).
#define VCL_REGISTER_ABSTRACT_CLASS(Class, ...) VCL_DETAIL_REGISTER(Class, false, __VA_ARGS__)

// Type information of an enumeration, found by TypeInfoOf through argument-dependent lookup;
// the values must be numbered 0, 1, 2... in the order given. Put it beside the enum.
#define VCL_ENUM(Enum, ...)                                                  \
  inline const ::vcl::TTypeInfo& VclTypeInfo(Enum*) {                        \
    static const ::vcl::TTypeInfo Info =                                     \
        ::vcl::detail::MakeEnumFromList(#Enum, #__VA_ARGS__, {__VA_ARGS__}); \
    return Info;                                                             \
  }
// Type information of an integer type (`enum TColor : std::int32_t {}`) whose values may be
// written by name: VCL_INT_IDENTS(TColor, {{"clBlack", 0}, {"clWhite", 0xFFFFFF}}).
#define VCL_INT_IDENTS(Type, ...)                                                           \
  inline const ::vcl::TTypeInfo& VclTypeInfo(Type*) {                                       \
    using VclUnderlying = std::underlying_type_t<Type>;                                     \
    static const ::vcl::TTypeInfo Info =                                                    \
        ::vcl::MakeIntegerTypeInfo(#Type, std::numeric_limits<VclUnderlying>::min(),        \
                                   std::numeric_limits<VclUnderlying>::max(), __VA_ARGS__); \
    return Info;                                                                            \
  }

// ---- Class registry and palette -------------------------------------------------

// Makes Class findable by name; EFilerError when another class already has the name.
void RegisterClass(const TClassInfo& Class);
// Forgets Class and takes it off every palette page (a page left empty goes too); nothing
// happens for a class that is not registered.
void UnRegisterClass(const TClassInfo& Class);
// Both raise EPropertyError for a class whose registration failed.
const TClassInfo& FindClass(const std::string& Name);  // EClassNotFound
const TClassInfo* GetClass(const std::string& Name);   // nullptr when unknown
// Every registered class, in the order registered.
const std::vector<const TClassInfo*>& RegisteredClasses();
// The classes whose registration failed as their library loaded, and why.
struct TClassFailure {
  std::string ClassName;
  std::string Message;
};
const std::vector<TClassFailure>& ClassRegistrationFailures();

struct TPalettePage {
  std::string Name;
  std::vector<const TClassInfo*> Classes;
};
// Puts component classes on a palette page (registering them as classes too); pages and
// classes keep the order in which they were first registered.
void RegisterComponents(const std::string& Page, std::initializer_list<const TClassInfo*> Classes);
const std::vector<TPalettePage>& PalettePages();

// ---- Generic property access ----------------------------------------------------

// The published property of Instance's class, or nullptr.
const TPropInfo* GetPropInfo(const TObject& Instance, const std::string& Name);
TPropValue GetPropValue(const TObject& Instance, const TPropInfo& Prop);
// Converts and checks Value (CoercePropValue) and calls the writer; EPropertyError for a
// read-only property or a value that does not fit.
void SetPropValue(TObject& Instance, const TPropInfo& Prop, const TPropValue& Value);

// A property found by a dotted path: "Font.Height" walks into the sub-object Font (owned
// objects only, never through a component reference).
struct TPropTarget {
  TObject* Instance = nullptr;
  const TPropInfo* Prop = nullptr;
};
// EPropertyError "Unknown property Font.Foo of TLabel" when the path leads nowhere.
TPropTarget FindPropPath(TObject& Instance, const std::string& Path);
TPropValue GetPropValue(const TObject& Instance, const std::string& Path);
void SetPropValue(TObject& Instance, const std::string& Path, const TPropValue& Value);

// The enumerations of Classes.h, which comes before the macros above.
VCL_ENUM(TAlignment, taLeftJustify, taRightJustify, taCenter)

}  // namespace vcl
