// The component model of the class library: objects that know their class, persistent
// objects, components that own and name each other, small sets, event closures and string
// lists. Type information and the property registry are in vcl/TypInfo.h; the text form
// reader and writer in vcl/Streaming.h.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "vcl/SysUtils.h"

namespace vcl {

// Horizontal alignment of a text: of edits and labels, and of the fields they show.
enum TAlignment : std::uint8_t { taLeftJustify, taRightJustify, taCenter };

class TClassInfo;
struct TMethodInfo;
class TFiler;
class TComponent;

// ---- Exceptions -----------------------------------------------------------------

VCL_EXCEPTION_CLASS(EComponentError, Exception);
VCL_EXCEPTION_CLASS(EStringListError, Exception);
VCL_EXCEPTION_CLASS(EFilerError, Exception);
// Anything wrong in a text form: the message starts with "line N: ".
VCL_EXCEPTION_CLASS(EReadError, EFilerError);
// FindClass of a name nobody registered: "Class TFoo not found".
VCL_EXCEPTION_CLASS(EClassNotFound, EFilerError);

// ---- Class declaration ----------------------------------------------------------

// First thing in the body of every class of the hierarchy (declared with `class`): gives
// `inherited`, the class's type information (defined by VCL_REGISTER_CLASS in the .cpp, see
// vcl/TypInfo.h) and the ClassType override. It hands the body back private, as a class body
// starts, so members that follow it are private until an access specifier says otherwise.
#define VCL_CLASS(Class, Base)                                                      \
 public:                                                                            \
  using inherited = Base;                                                           \
  static const ::vcl::TClassInfo& ClassInfoStatic();                                \
  const ::vcl::TClassInfo& ClassType() const override { return ClassInfoStatic(); } \
                                                                                    \
 private:

// ---- TObject --------------------------------------------------------------------

// The root of the hierarchy. Objects are identities, never copied.
class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;

  static const TClassInfo& ClassInfoStatic();
  virtual const TClassInfo& ClassType() const { return ClassInfoStatic(); }
  const std::string& ClassName() const;
  bool InheritsFrom(const TClassInfo& Class) const;
  // The published method Name of this class or an ancestor (case does not matter), or nullptr.
  // Virtual so that an object assembled at run time can answer methods of its own.
  virtual const TMethodInfo* MethodAddress(const std::string& Name) const;
};

// ---- TSet -----------------------------------------------------------------------

// A set over an enumeration whose ordinals are below 64.
template <class E>
class TSet {
  static_assert(std::is_enum_v<E>, "TSet is a set of an enumeration");

 public:
  constexpr TSet() = default;
  constexpr TSet(std::initializer_list<E> Items) {
    for (E Item : Items) FBits |= Bit(Item);
  }
  static constexpr TSet FromBits(std::uint64_t Bits) {
    TSet S;
    S.FBits = Bits;
    return S;
  }
  constexpr std::uint64_t Bits() const { return FBits; }

  constexpr TSet& Include(E Item) {
    FBits |= Bit(Item);
    return *this;
  }
  constexpr TSet& Exclude(E Item) {
    FBits &= ~Bit(Item);
    return *this;
  }
  constexpr bool Contains(E Item) const { return (FBits & Bit(Item)) != 0; }
  constexpr bool Empty() const { return FBits == 0; }

  friend constexpr TSet operator|(TSet A, TSet B) { return FromBits(A.FBits | B.FBits); }
  friend constexpr TSet operator&(TSet A, TSet B) { return FromBits(A.FBits & B.FBits); }
  friend constexpr TSet operator-(TSet A, TSet B) { return FromBits(A.FBits & ~B.FBits); }
  constexpr TSet& operator|=(TSet B) {
    FBits |= B.FBits;
    return *this;
  }
  friend constexpr bool operator==(TSet A, TSet B) = default;

 private:
  static constexpr std::uint64_t Bit(E Item) {
    return std::uint64_t{1} << static_cast<unsigned>(Item);
  }
  std::uint64_t FBits = 0;
};

// ---- Events ---------------------------------------------------------------------

// The value of an event property: the bound object, the name of its published method (what
// a text form stores) and the code to call. Calling an unassigned event does nothing.
template <class... Args>
class TEvent {
 public:
  using TCode = std::function<void(Args...)>;

  TEvent() = default;
  TEvent(TObject* AData, std::string AMethodName, TCode ACode)
      : Data(AData), MethodName(std::move(AMethodName)), Code(std::move(ACode)) {}
  // A handler written in code (a lambda); it has no name, so text forms do not store it.
  template <class F, class = std::enable_if_t<std::is_invocable_v<F&, Args...> &&
                                              !std::is_same_v<std::decay_t<F>, TEvent>>>
  TEvent(F&& Handler) : Code(std::forward<F>(Handler)) {}

  explicit operator bool() const { return static_cast<bool>(Code); }
  void operator()(Args... A) const {
    if (Code) Code(std::forward<Args>(A)...);
  }
  // Neither bound, named nor given code: what a new event property holds.
  bool Empty() const { return !Data && MethodName.empty() && !Code; }
  // The unassigned event, for a class that keeps its events only once they are assigned.
  static const TEvent& Unassigned() {
    static const TEvent None;
    return None;
  }

  TObject* Data = nullptr;
  std::string MethodName;
  TCode Code;
};

// Binds a method of Instance: `Edit->SetOnChange(MakeEvent(this, &TForm1::EditChange,
// "EditChange"))`. The name is what a text form stores; leave it out for events that are
// not to be streamed.
template <class C, class Obj, class... Args>
TEvent<Args...> MakeEvent(Obj* Instance, void (C::*Method)(Args...), std::string Name = {}) {
  static_assert(std::is_base_of_v<C, Obj> && std::is_base_of_v<TObject, Obj>,
                "MakeEvent binds a method of a TObject descendant");
  C* Target = Instance;
  return TEvent<Args...>(Instance, std::move(Name), [Target, Method](Args... A) {
    (Target->*Method)(std::forward<Args>(A)...);
  });
}

using TNotifyEvent = TEvent<TObject*>;

// An event property: reader Name() and writer SetName(Value) over the field FName, which the
// class declares itself (private). Put it where the accessors belong, usually the public
// part; it declares no access specifier, so the access stays as it was.
#define VCL_EVENT(Type, Name)                  \
  const Type& Name() const { return F##Name; } \
  void Set##Name(const Type& Value) { F##Name = Value; }

// ---- TPersistent ----------------------------------------------------------------

// An object with published properties that can be assigned from another and streamed.
class TPersistent : public TObject {
  VCL_CLASS(TPersistent, TObject)

 public:
  // Copies Source into this object; raises EConvertError "Cannot assign a TX to a TY" when
  // neither class knows how.
  virtual void Assign(const TPersistent& Source);
  // Extra values a class streams beside its published properties (see vcl/Streaming.h).
  virtual void DefineProperties(TFiler& Filer);
  virtual TPersistent* GetOwner() { return nullptr; }

 protected:
  // Called by Assign when this object's class does not know Source: lets Source's class copy
  // itself into Dest. The default raises the EConvertError.
  virtual void AssignTo(TPersistent& Dest) const;
};

// ---- TComponent -----------------------------------------------------------------

enum TOperation { opInsert, opRemove };
enum TComponentStateItem { csLoading, csReading, csWriting, csDestroying, csDesigning };
using TComponentState = TSet<TComponentStateItem>;

// Position of a non-visual component on its form at design time; streamed as Left and Top.
struct TDesignInfo {
  Integer Left = 0;
  Integer Top = 0;
  friend bool operator==(const TDesignInfo&, const TDesignInfo&) = default;
};

// A named object owned by another component: the owner frees what it owns, and components
// that refer to each other are told through Notification when one of them goes away.
// Create components with `new TX(Owner)`; a component without an owner (a root) is held in a
// std::unique_ptr.
class TComponent : public TPersistent {
  VCL_CLASS(TComponent, TPersistent)

 public:
  explicit TComponent(TComponent* AOwner);
  // Sets csDestroying, sends opRemove to every component that asked for FreeNotification,
  // destroys the owned components (last first) and leaves the owner. A descendant whose owned
  // components call back into it while they die (a form and its controls) calls
  // DestroyComponents() first in its own destructor, while it is still whole.
  ~TComponent() override;

  TComponent* Owner() const { return FOwner; }
  int ComponentCount() const { return static_cast<int>(FComponents.size()); }
  TComponent* Components(int Index) const;  // EComponentError when out of range
  int ComponentIndex() const;               // position in the owner's list, -1 without owner
  // The owned component of that name (case does not matter), or nullptr.
  TComponent* FindComponent(const std::string& AName) const;

  const std::string& Name() const { return FName; }
  // An identifier ([A-Za-z_][A-Za-z0-9_]*) or empty, unique among the owner's components
  // regardless of case; EComponentError otherwise.
  virtual void SetName(const std::string& NewName);
  Integer Tag() const { return FTag; }
  void SetTag(Integer Value) { FTag = Value; }
  TComponentState ComponentState() const { return FComponentState; }
  // Marks this component and, with SetChildren, what it owns as being designed.
  void SetDesigning(bool Value, bool SetChildren = true);
  const TDesignInfo& DesignInfo() const { return FDesignInfo; }
  void SetDesignInfo(const TDesignInfo& Value) { FDesignInfo = Value; }

  // Takes AComponent from its previous owner, checks its name, appends it and sends opInsert.
  void InsertComponent(TComponent* AComponent);
  // Sends opRemove and lets AComponent go without destroying it.
  void RemoveComponent(TComponent* AComponent);
  // Destroys the owned components, last first.
  void DestroyComponents();
  // Sets csDestroying here and in everything owned.
  void Destroying();

  // Asks for opRemove when AComponent is destroyed (and tells AComponent the same about this
  // one), whoever owns either of them.
  void FreeNotification(TComponent* AComponent);
  void RemoveFreeNotification(TComponent* AComponent);

  // The component this one is nested in inside a text form (a control's container, a
  // field's dataset); HasParent tells whether the class has such a parent at all.
  virtual bool HasParent() const { return false; }
  virtual TComponent* GetParentComponent() const { return nullptr; }
  virtual void SetParentComponent(TComponent* /*Value*/) {}

  void DefineProperties(TFiler& Filer) override;

 protected:
  // Told when AComponent is inserted into or removed from the owner, and when a component
  // this one asked FreeNotification of is destroyed. The default forgets the free notice and
  // passes the news to the owned components. AComponent may already be partly destroyed:
  // compare the pointer, do not call it.
  virtual void Notification(TComponent* AComponent, TOperation Operation);
  // Called once a text form has been read completely; clears csLoading.
  virtual void Loaded();

 private:
  friend class TReader;
  void ValidateRename(TComponent* AComponent, const std::string& CurName,
                      const std::string& NewName) const;
  struct TOwned;
  void Insert(TComponent* AComponent);
  void Remove(TComponent* AComponent);
  // Tells the owned components that hear of insertions, from the last to the first.
  void NotifyInsertion(TComponent* AComponent);
  // AComponent, owned here, has come to own components: it passes insertions on from now.
  void StartHearing(TComponent* AComponent);
  // Points the owner's published field of this component's name at it (Enable) or at
  // nothing.
  void SetReference(bool Enable);

  TComponent* FOwner = nullptr;
  std::vector<TComponent*> FComponents;
  std::unique_ptr<TOwned> FOwned;  // what an owner keeps about its components, once it has any
  std::vector<TComponent*> FFreeNotifies;
  std::string FName;
  Integer FTag = 0;
  TComponentState FComponentState;
  bool FHearing = false;  // among the owner's components that hear of insertions
  TDesignInfo FDesignInfo;
};

// ---- Strings --------------------------------------------------------------------

// A list of strings. Text joins the lines with "\n" (no break after the last one); SetText
// splits at CR, LF and CR LF. Published as one string-list property, Strings.
class TStrings : public TPersistent {
  VCL_CLASS(TStrings, TPersistent)

 public:
  virtual int Count() const = 0;
  virtual std::string Get(int Index) const = 0;
  virtual void Put(int Index, const std::string& S);
  virtual void Insert(int Index, const std::string& S) = 0;
  virtual void Delete(int Index) = 0;
  virtual void Clear() = 0;
  virtual int Add(const std::string& S);
  void AddStrings(const TStrings& Strings);

  std::string Strings(int Index) const { return Get(Index); }
  std::string operator[](int Index) const { return Get(Index); }
  void SetStrings(int Index, const std::string& S) { Put(Index, S); }
  std::vector<std::string> ToVector() const;
  void SetVector(const std::vector<std::string>& Lines);
  std::string Text() const;
  virtual void SetText(const std::string& Value);
  // Position of the first line equal to S regardless of ASCII case, or -1.
  int IndexOf(const std::string& S) const;

  // Changes between the outermost BeginUpdate and EndUpdate are announced once, at the end.
  void BeginUpdate();
  void EndUpdate();
  int UpdateCount() const { return FUpdateCount; }

  void Assign(const TPersistent& Source) override;

 protected:
  virtual void SetUpdateState(bool /*Updating*/) {}

 private:
  int FUpdateCount = 0;
};

// The string list that keeps its strings itself and announces changes through OnChange.
class TStringList : public TStrings {
  VCL_CLASS(TStringList, TStrings)

 public:
  TStringList() = default;
  TStringList(std::initializer_list<std::string> Lines);

  int Count() const override { return static_cast<int>(FList.size()); }
  std::string Get(int Index) const override;
  void Put(int Index, const std::string& S) override;
  void Insert(int Index, const std::string& S) override;
  void Delete(int Index) override;
  void Clear() override;
  // A sorted list puts each line where it belongs.
  int Add(const std::string& S) override;

  // Kept in ascending order regardless of ASCII case (lines that compare equal in the order
  // they came); Insert and Put, which would break the order, raise EStringListError.
  bool Sorted() const { return FSorted; }
  void SetSorted(bool Value);
  void Sort();

  VCL_EVENT(TNotifyEvent, OnChange)

 protected:
  // Fires OnChange unless an update is in progress.
  virtual void Changed();
  void SetUpdateState(bool Updating) override;

 private:
  void CheckIndex(int Index, int Limit) const;

  void CheckUnsorted() const;

  std::vector<std::string> FList;
  bool FSorted = false;
  TNotifyEvent FOnChange;
};

}  // namespace vcl
