#include "vcl/TypInfo.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace vcl;

namespace probe {

enum TProbeShape : std::uint8_t { psSquare, psCircle, psTriangle };
VCL_ENUM(TProbeShape, psSquare, psCircle, psTriangle)
enum TProbeSide { sdLeft, sdTop, sdRight };
VCL_ENUM(TProbeSide, sdLeft, sdTop, sdRight)
using TProbeSides = TSet<TProbeSide>;
enum TProbeColor : std::int32_t {};
VCL_INT_IDENTS(TProbeColor, {{"pcBlack", 0}, {"pcWindow", -2147483643}})

class TProbeFont : public TPersistent {
  VCL_CLASS(TProbeFont, TPersistent)

 public:
  int Size = 8;
};

VCL_REGISTER_CLASS(TProbeFont,
                   [](auto& C) { C.Property("Size", &TProbeFont::Size, &TProbeFont::Size); })

class TProbeBase : public TComponent {
  VCL_CLASS(TProbeBase, TComponent)

 public:
  using TComponent::TComponent;
  int Width() const { return FWidth; }
  void SetWidth(int Value) { FWidth = Value; }
  TProbeFont* Font() const { return FFont.get(); }
  void Ping(TObject* Sender) { Pinged.push_back(Sender); }
  void Other(TObject*, int) {}

  TProbeShape Shape = psSquare;
  int MaxLength = 0;
  std::string Text;
  long double Ratio = 0;
  TProbeSides Sides;
  TProbeColor Color{};
  TProbeBase* Link = nullptr;
  TNotifyEvent OnPing;
  std::vector<TObject*> Pinged;

 private:
  int FWidth = 10;
  std::unique_ptr<TProbeFont> FFont = std::make_unique<TProbeFont>();
};

VCL_REGISTER_CLASS(TProbeBase, [](auto& C) {
  C.PublishInherited();
  C.Property("Width", &TProbeBase::Width, &TProbeBase::SetWidth).Default(10);
  C.Property("Shape", &TProbeBase::Shape, &TProbeBase::Shape).Default(psSquare);
  C.Declare("MaxLength", &TProbeBase::MaxLength, &TProbeBase::MaxLength).Default(0);
  C.Property("Text", &TProbeBase::Text, &TProbeBase::Text);
  C.Property("Ratio", &TProbeBase::Ratio, &TProbeBase::Ratio);
  C.Property("Sides", &TProbeBase::Sides, &TProbeBase::Sides).Default(TProbeSides{sdLeft});
  C.Property("Color", &TProbeBase::Color, &TProbeBase::Color);
  C.Property("Font", &TProbeBase::Font);
  C.Property("Link", &TProbeBase::Link, &TProbeBase::Link);
  C.Property("OnPing", &TProbeBase::OnPing, &TProbeBase::OnPing);
  C.Method("Ping", &TProbeBase::Ping);
  C.Method("Other", &TProbeBase::Other);
})

// Streams in an order of its own that interleaves inherited and own properties.
class TProbeDerived : public TProbeBase {
  VCL_CLASS(TProbeDerived, TProbeBase)

 public:
  using TProbeBase::TProbeBase;
  bool Extra = false;
  bool WidthStored() const { return Width() > 0; }
};

VCL_REGISTER_CLASS(TProbeDerived, [](auto& C) {
  C.Publish("Text");
  C.Property("Extra", &TProbeDerived::Extra, &TProbeDerived::Extra);
  C.Publish("Shape").Default(psCircle);
  C.Publish("MaxLength");
  C.Publish("Width").Stored(&TProbeDerived::WidthStored);
})

// Publishes what its parent does.
class TProbeSame : public TProbeBase {
  VCL_CLASS(TProbeSame, TProbeBase)

 public:
  using TProbeBase::TProbeBase;
};

VCL_REGISTER_CLASS(TProbeSame)

// Never created by name.
class TProbeAbstract : public TComponent {
  VCL_CLASS(TProbeAbstract, TComponent)

 public:
  using TComponent::TComponent;
};

VCL_REGISTER_ABSTRACT_CLASS(TProbeAbstract)

// A registration with a misspelt name, and a class derived from it: both are refused as
// this test program loads, which goes on to run.
class TProbeMisspelt : public TProbeBase {
  VCL_CLASS(TProbeMisspelt, TProbeBase)

 public:
  using TProbeBase::TProbeBase;
};

VCL_REGISTER_CLASS(TProbeMisspelt, [](auto& C) {
  C.PublishInherited();
  C.Publish("MaxLenght");
})

class TProbeMisspeltChild : public TProbeMisspelt {
  VCL_CLASS(TProbeMisspeltChild, TProbeMisspelt)

 public:
  using TProbeMisspelt::TProbeMisspelt;
};

VCL_REGISTER_CLASS(TProbeMisspeltChild)

// A line of classes overriding Notification, or not, or only to hear of removals.
class TProbeListener : public TComponent {
  VCL_CLASS(TProbeListener, TComponent)

 public:
  using TComponent::TComponent;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TComponent::Notification(AComponent, Operation);
  }
};

VCL_REGISTER_CLASS(TProbeListener)

class TProbeListenerChild : public TProbeListener {
  VCL_CLASS(TProbeListenerChild, TProbeListener)

 public:
  using TProbeListener::TProbeListener;
};

VCL_REGISTER_CLASS(TProbeListenerChild)

class TProbeRemovalsOnly : public TProbeListenerChild {
  VCL_CLASS(TProbeRemovalsOnly, TProbeListenerChild)

 public:
  using TProbeListenerChild::TProbeListenerChild;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TProbeListenerChild::Notification(AComponent, Operation);
  }
};

VCL_REGISTER_CLASS(TProbeRemovalsOnly, [](auto& C) {
  C.PublishInherited();
  C.IgnoresInsertions();
})

class TProbeListensAgain : public TProbeRemovalsOnly {
  VCL_CLASS(TProbeListensAgain, TProbeRemovalsOnly)

 public:
  using TProbeRemovalsOnly::TProbeRemovalsOnly;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TProbeRemovalsOnly::Notification(AComponent, Operation);
  }
};

VCL_REGISTER_CLASS(TProbeListensAgain)

}  // namespace probe

namespace {

using namespace probe;

std::vector<std::string> Names(const std::vector<const TPropInfo*>& List) {
  std::vector<std::string> Result;
  for (const TPropInfo* P : List) Result.push_back(P->Name);
  return Result;
}

TEST(TypInfo, PublishedInDeclaredOrderWithTheInheritedOnesFirst) {
  const TClassInfo& Base = TProbeBase::ClassInfoStatic();
  EXPECT_EQ(Names(Base.Published()),
            (std::vector<std::string>{"Name", "Tag", "Width", "Shape", "Text", "Ratio", "Sides",
                                      "Color", "Font", "Link", "OnPing"}));
  EXPECT_EQ(Base.FindProperty("MaxLength"), nullptr);
  ASSERT_NE(Base.FindDeclared("maxlength"), nullptr);
  EXPECT_EQ(Base.FindProperty("WIDTH"), Base.FindDeclared("Width"));
  EXPECT_EQ(Base.Parent(), &TComponent::ClassInfoStatic());
  // Name is in the object header of a form, never among its properties.
  auto Form = std::make_unique<TProbeBase>(nullptr);
  EXPECT_FALSE(Base.FindProperty("Name")->IsStored(*Form));
}

TEST(TypInfo, ADescendantSetsItsOwnOrderDefaultsAndStoredFlags) {
  const TClassInfo& Base = TProbeBase::ClassInfoStatic();
  const TClassInfo& Derived = TProbeDerived::ClassInfoStatic();
  EXPECT_EQ(Names(Derived.Published()),
            (std::vector<std::string>{"Text", "Extra", "Shape", "MaxLength", "Width"}));
  EXPECT_EQ(std::get<std::int64_t>(*Derived.FindProperty("Shape")->Default), psCircle);
  EXPECT_EQ(std::get<std::int64_t>(*Base.FindProperty("Shape")->Default), psSquare);
  // Untouched properties are shared, changed ones are the descendant's own copies.
  EXPECT_EQ(Derived.FindProperty("Text"), Base.FindProperty("Text"));
  EXPECT_NE(Derived.FindProperty("Shape"), Base.FindProperty("Shape"));
  EXPECT_EQ(Derived.FindDeclared("Shape"), Derived.FindProperty("Shape"));

  auto D = std::make_unique<TProbeDerived>(nullptr);
  const TPropInfo& Width = *Derived.FindProperty("Width");
  EXPECT_TRUE(Width.IsStored(*D));
  D->SetWidth(0);
  EXPECT_FALSE(Width.IsStored(*D));
  EXPECT_TRUE(Base.FindProperty("Width")->IsStored(*D));

  const TClassInfo& Same = TProbeSame::ClassInfoStatic();
  EXPECT_EQ(Same.Published(), Base.Published());
}

TEST(TypInfo, TypeInformationOfEachKind) {
  const TClassInfo& Base = TProbeBase::ClassInfoStatic();
  auto Type = [&](const char* Name) -> const TTypeInfo& { return *Base.FindDeclared(Name)->Type; };
  EXPECT_EQ(Type("Width").Kind, tkInteger);
  EXPECT_EQ(Type("Width").Name, "Integer");
  EXPECT_EQ(Type("Width").MinValue, INT32_MIN);
  EXPECT_EQ(Type("Shape").Kind, tkEnumeration);
  EXPECT_EQ(Type("Shape").EnumNames,
            (std::vector<std::string>{"psSquare", "psCircle", "psTriangle"}));
  EXPECT_EQ(Type("Shape").ValueOf("PSCIRCLE"), 1);
  EXPECT_EQ(Type("Shape").ValueOf("psHexagon"), std::nullopt);
  EXPECT_EQ(Type("Text").Kind, tkString);
  EXPECT_EQ(Type("Ratio").Kind, tkFloat);
  EXPECT_EQ(Type("Sides").Kind, tkSet);
  EXPECT_EQ(Type("Sides").ElementType, &TypeInfoOf<TProbeSide>());
  EXPECT_EQ(Type("Color").Kind, tkInteger);
  EXPECT_EQ(Type("Color").Name, "TProbeColor");
  EXPECT_EQ(*Type("Color").IdentOf(-2147483643), "pcWindow");
  EXPECT_EQ(Type("Color").IdentOf(5), nullptr);
  EXPECT_EQ(Type("Font").Kind, tkClass);
  EXPECT_FALSE(Type("Font").IsReference());
  EXPECT_EQ(Type("Font").ClassType, &TProbeFont::ClassInfoStatic());
  EXPECT_TRUE(Type("Link").IsReference());
  EXPECT_EQ(Type("OnPing").Kind, tkMethod);
  EXPECT_EQ(Type("OnPing").Signature, std::type_index(typeid(void(TObject*))));
  EXPECT_EQ(TypeInfoOf<bool>().EnumNames, (std::vector<std::string>{"False", "True"}));
  EXPECT_EQ(TypeInfoOf<std::int64_t>().Kind, tkInt64);
  EXPECT_EQ(TypeInfoOf<std::vector<std::string>>().Kind, tkStringList);
  EXPECT_EQ(TStrings::ClassInfoStatic().FindProperty("Strings")->Type->Kind, tkStringList);
}

TEST(TypInfo, GenericAccessConvertsAndChecksValues) {
  auto P = std::make_unique<TProbeBase>(nullptr);
  SetPropValue(*P, "Width", std::int64_t{42});
  EXPECT_EQ(P->Width(), 42);
  EXPECT_EQ(std::get<std::int64_t>(GetPropValue(*P, "width")), 42);
  SetPropValue(*P, "Ratio", std::int64_t{3});  // an integer widens for a float
  EXPECT_EQ(P->Ratio, 3.0L);
  SetPropValue(*P, "Sides", std::int64_t{0b101});
  EXPECT_EQ(P->Sides, (TProbeSides{sdLeft, sdRight}));
  SetPropValue(*P, "Font.Size", std::int64_t{12});
  EXPECT_EQ(P->Font()->Size, 12);
  EXPECT_EQ(std::get<TObject*>(GetPropValue(*P, "Font")), P->Font());

  struct {
    const char* Path;
    TPropValue Value;
    const char* Message;
  } Bad[] = {
      {"Width", std::int64_t{1} << 40,
       "Invalid value for property Width: 1099511627776 is out of range (-2147483648..2147483647)"},
      {"Shape", std::int64_t{3}, "Invalid value for property Shape: 3 is out of range (0..2)"},
      {"Sides", std::int64_t{8},
       "Invalid value for property Sides: the set holds elements outside TProbeSide"},
      {"Width", std::string("1"), "Invalid value for property Width: expected Integer"},
      {"Text", std::int64_t{1}, "Invalid value for property Text: expected a string"},
      {"Font", static_cast<TObject*>(nullptr), "Property Font is read-only"},
      {"Link", static_cast<TObject*>(P->Font()),
       "Invalid value for property Link: TProbeFont is not a TProbeBase"},
      {"Font.Nope", std::int64_t{1}, "Unknown property Font.Nope of TProbeBase"},
      {"Link.Width", std::int64_t{1}, "Unknown property Link.Width of TProbeBase"},
  };
  for (const auto& B : Bad) {
    try {
      SetPropValue(*P, B.Path, B.Value);
      ADD_FAILURE() << B.Path;
    } catch (const EPropertyError& E) {
      EXPECT_EQ(E.Message(), B.Message);
    }
  }
  EXPECT_EQ(P->Width(), 42);
}

TEST(TypInfo, EventsBindToPublishedMethodsByName) {
  auto Form = std::make_unique<TProbeDerived>(nullptr);
  auto* Child = new TProbeBase(Form.get());
  // Methods are found in the class and its ancestors, regardless of case.
  const TMethodInfo* Ping = Form->MethodAddress("PING");
  ASSERT_NE(Ping, nullptr);
  EXPECT_EQ(Form->MethodAddress("Nope"), nullptr);
  const TPropInfo& OnPing = *GetPropInfo(*Child, "OnPing");
  EXPECT_EQ(Ping->Signature, OnPing.Type->Signature);
  SetPropValue(*Child, OnPing, Ping->Bind(*Form));
  EXPECT_EQ(Child->OnPing.MethodName, "Ping");
  EXPECT_EQ(Child->OnPing.Data, Form.get());
  Child->OnPing(Child);
  EXPECT_EQ(Form->Pinged, std::vector<TObject*>{Child});
  TMethod Read = std::get<TMethod>(GetPropValue(*Child, OnPing));
  EXPECT_EQ(Read.Name, "Ping");
  EXPECT_TRUE(Read.Assigned());
  // A handler of another signature does not fit.
  EXPECT_THROW(SetPropValue(*Child, OnPing, Form->MethodAddress("Other")->Bind(*Form)),
               EPropertyError);
  SetPropValue(*Child, OnPing, TMethod{});
  EXPECT_FALSE(Child->OnPing);
}

TEST(TypInfo, ClassRegistry) {
  EXPECT_EQ(&FindClass("tprobebase"), &TProbeBase::ClassInfoStatic());
  EXPECT_EQ(GetClass("TProbeNone"), nullptr);
  try {
    FindClass("TProbeNone");
    FAIL();
  } catch (const EClassNotFound& E) {
    EXPECT_STREQ(E.what(), "Class TProbeNone not found");
  }
  TClassInfo Impostor("TProbeBase", nullptr, {});
  EXPECT_THROW(RegisterClass(Impostor), EFilerError);
  EXPECT_NO_THROW(RegisterClass(TProbeBase::ClassInfoStatic()));  // again: no change

  auto Owner = std::make_unique<TComponent>(nullptr);
  TComponent* Made = FindClass("TProbeDerived").CreateInstance(Owner.get());
  EXPECT_EQ(Made->ClassName(), "TProbeDerived");
  EXPECT_EQ(Made->Owner(), Owner.get());
  EXPECT_TRUE(TProbeAbstract::ClassInfoStatic().IsAbstract());
  EXPECT_THROW(TProbeAbstract::ClassInfoStatic().CreateInstance(nullptr), EComponentError);
  EXPECT_FALSE(TProbeFont::ClassInfoStatic().IsComponentClass());
  EXPECT_TRUE(TProbeFont::ClassInfoStatic().IsAbstract());  // no factory for non-components
}

TEST(TypInfo, AFailedRegistrationIsAnExceptionNamingTheClassAndTheName) {
  const std::string Why =
      "Cannot publish MaxLenght in TProbeMisspelt: no such property is declared";
  std::vector<std::string> Failures;
  for (const TClassFailure& F : ClassRegistrationFailures())
    Failures.push_back(F.ClassName + ": " + F.Message);
  EXPECT_EQ(Failures,
            (std::vector<std::string>{"TProbeMisspelt: " + Why, "TProbeMisspeltChild: " + Why}));
  for (int Time = 0; Time < 2; ++Time) {  // not half-built the second time
    try {
      probe::TProbeMisspelt::ClassInfoStatic();
      ADD_FAILURE();
    } catch (const EPropertyError& E) {
      EXPECT_EQ(E.Message(), Why);
    }
  }
  try {
    FindClass("TProbeMisspeltChild");
    ADD_FAILURE();
  } catch (const EPropertyError& E) {
    EXPECT_EQ(E.Message(), "Class TProbeMisspeltChild cannot be used: " + Why);
  }
  EXPECT_THROW(GetClass("tprobemisspelt"), EPropertyError);
}

// Which classes hear of insertions is settled by the nearest override of Notification.
TEST(TypInfo, AClassHearsOfInsertionsThroughItsNearestNotification) {
  struct {
    const TClassInfo& Class;
    bool Hears;
  } Cases[] = {
      {TComponent::ClassInfoStatic(), false},
      {TProbeBase::ClassInfoStatic(), false},
      {TProbeListener::ClassInfoStatic(), true},
      {TProbeListenerChild::ClassInfoStatic(), true},
      {TProbeRemovalsOnly::ClassInfoStatic(), false},
      {TProbeListensAgain::ClassInfoStatic(), true},
      {TProbeFont::ClassInfoStatic(), false},
  };
  for (const auto& C : Cases) EXPECT_EQ(C.Class.HearsInsertions(), C.Hears) << C.Class.ClassName();
}

TEST(TypInfo, PalettePagesKeepTheirRegistrationOrder) {
  RegisterComponents("Probe A",
                     {&TProbeDerived::ClassInfoStatic(), &TProbeBase::ClassInfoStatic()});
  RegisterComponents("Probe B", {&TProbeSame::ClassInfoStatic()});
  RegisterComponents("Probe A", {&TProbeSame::ClassInfoStatic(), &TProbeBase::ClassInfoStatic()});
  EXPECT_THROW(RegisterComponents("Probe B", {&TProbeFont::ClassInfoStatic()}), EComponentError);
  std::vector<std::string> Seen;
  for (const TPalettePage& Page : PalettePages()) {
    if (Page.Name.rfind("Probe", 0) != 0) continue;
    std::string Line = Page.Name + ":";
    for (const TClassInfo* C : Page.Classes) Line += " " + C->ClassName();
    Seen.push_back(Line);
  }
  EXPECT_EQ(Seen, (std::vector<std::string>{"Probe A: TProbeDerived TProbeBase TProbeSame",
                                            "Probe B: TProbeSame"}));
}

TEST(TypInfo, BuilderRefusesWhatDoesNotExist) {
  TClassInfo Scratch("TProbeScratch", &TProbeBase::ClassInfoStatic(), {});
  ASSERT_TRUE(StartClassBuild(Scratch));
  TClassBuilder<TProbeBase> C(Scratch);
  EXPECT_THROW(C.Publish("Nope"), EPropertyError);
  EXPECT_THROW(C.Default(1), EPropertyError);  // no property to apply it to
  C.Publish("Width");
  EXPECT_THROW(C.Type(&TypeInfoOf<std::string>()), EPropertyError);  // another kind
  EXPECT_THROW(C.Default(std::string("x")), EPropertyError);
  C.Type(&TypeInfoOf<TProbeColor>()).Default(0);
  FinishClassBuild(Scratch);
  EXPECT_EQ(Scratch.FindProperty("Width")->Type->Name, "TProbeColor");
  EXPECT_FALSE(StartClassBuild(Scratch));
  EXPECT_THROW(detail::MakeEnumFromList("TGappy", "a, b", {0, 2}), EPropertyError);
}

}  // namespace
