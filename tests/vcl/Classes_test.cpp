#include "vcl/Classes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vcl/TypInfo.h"

using namespace vcl;

namespace {

std::vector<std::string> Log;
std::vector<std::string> DiedDestroying;  // those already marked csDestroying in their destructor

// Records what it is told, and holds one reference that it keeps valid through
// FreeNotification.
class TLogComponent : public TComponent {
  VCL_CLASS(TLogComponent, TComponent)

 public:
  TLogComponent(TComponent* AOwner, const std::string& AName) : TComponent(AOwner) {
    SetName(AName);
  }
  explicit TLogComponent(TComponent* AOwner) : TComponent(AOwner) {}
  ~TLogComponent() override {
    Log.push_back("destroy " + Name());
    if (ComponentState().Contains(csDestroying)) DiedDestroying.push_back(Name());
  }

  TComponent* Buddy() const { return FBuddy; }
  void SetBuddy(TComponent* Value) {
    if (FBuddy) FBuddy->RemoveFreeNotification(this);
    FBuddy = Value;
    if (FBuddy) FBuddy->FreeNotification(this);
  }

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override {
    if (FLogNotices)
      Log.push_back(Name() + (Operation == opInsert ? " +" : " -") + AComponent->Name());
    inherited::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FBuddy) FBuddy = nullptr;
  }

 public:
  bool FLogNotices = true;

 private:
  TComponent* FBuddy = nullptr;
};

VCL_REGISTER_CLASS(TLogComponent)

// A form-like owner whose published fields point at its components by name.
class TFieldOwner : public TComponent {
  VCL_CLASS(TFieldOwner, TComponent)

 public:
  using TComponent::TComponent;
  ~TFieldOwner() override { DestroyComponents(); }
  TLogComponent* edAmount = nullptr;
  TComponent* Anything = nullptr;
};

VCL_REGISTER_CLASS(TFieldOwner, [](auto& C) {
  C.PublishInherited();
  C.Field("edAmount", &TFieldOwner::edAmount);
  C.Field("Anything", &TFieldOwner::Anything);
})

class ClassesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log.clear();
    DiedDestroying.clear();
  }
};

// The derived destructor of the owner runs before TComponent's, which marks everything
// owned as destroying and frees it, last first.
TEST_F(ClassesTest, OwnerFreesWhatItOwnsLastFirstWhileMarkedDestroying) {
  auto Root = std::make_unique<TLogComponent>(nullptr, "Root");
  Root->FLogNotices = false;
  auto* A = new TLogComponent(Root.get(), "A");
  auto* B = new TLogComponent(Root.get(), "B");
  new TLogComponent(A, "A1");
  A->FLogNotices = B->FLogNotices = false;
  Log.clear();
  EXPECT_EQ(Root->ComponentCount(), 2);
  EXPECT_EQ(Root->Components(1), B);
  EXPECT_EQ(B->ComponentIndex(), 1);
  EXPECT_EQ(B->Owner(), Root.get());
  Root.reset();
  EXPECT_EQ(Log,
            (std::vector<std::string>{"destroy Root", "destroy B", "destroy A", "destroy A1"}));
  EXPECT_EQ(DiedDestroying, (std::vector<std::string>{"B", "A", "A1"}));
}

TEST_F(ClassesTest, InsertAndRemoveAreAnnouncedToTheOwnerAndEverythingItOwns) {
  auto Root = std::make_unique<TLogComponent>(nullptr, "Root");
  auto* A = new TLogComponent(Root.get(), "A");
  Log.clear();
  // The new component is told too, but inside its constructor it is only a TComponent.
  auto* B = new TLogComponent(Root.get());
  EXPECT_EQ(Log, (std::vector<std::string>{"Root +", "A +"}));
  B->SetName("B");
  Log.clear();
  delete A;
  // Likewise a dying component hears the owner's news as a TComponent.
  EXPECT_EQ(Log, (std::vector<std::string>{"destroy A", "Root -A", "B -A"}));
  Log.clear();
  Root->RemoveComponent(B);  // lets B go without destroying it
  EXPECT_EQ(Log, (std::vector<std::string>{"Root -B", "B -B"}));
  EXPECT_EQ(Root->ComponentCount(), 0);
  EXPECT_EQ(B->Owner(), nullptr);
  std::unique_ptr<TLogComponent> Freed(B);
  B->FLogNotices = false;
}

TEST_F(ClassesTest, InsertComponentTakesTheComponentFromItsPreviousOwner) {
  auto First = std::make_unique<TLogComponent>(nullptr, "First");
  auto Second = std::make_unique<TLogComponent>(nullptr, "Second");
  auto* C = new TLogComponent(First.get(), "C");
  Log.clear();
  Second->InsertComponent(C);
  EXPECT_EQ(Log, (std::vector<std::string>{"First -C", "C -C", "Second +C", "C +C"}));
  EXPECT_EQ(First->ComponentCount(), 0);
  EXPECT_EQ(Second->FindComponent("c"), C);
}

// Components that do nothing with insertions are passed over, but every one that does hears
// each insertion, last first, also through a component that came to own components only
// after it was inserted itself, and none after it has gone.
TEST_F(ClassesTest, EveryListenerHearsEachInsertionInOrder) {
  auto Root = std::make_unique<TLogComponent>(nullptr, "Root");
  Root->FLogNotices = false;
  auto* Plain = new TComponent(Root.get());
  new TComponent(Root.get());
  auto* Early = new TLogComponent(Root.get(), "Early");
  new TLogComponent(Plain, "Inner");  // Plain owns a listener from now on
  new TComponent(Root.get());
  auto* Late = new TLogComponent(Root.get(), "Late");
  auto Insert = [&](const std::string& Name) {
    auto* C = new TComponent(nullptr);
    C->SetName(Name);
    Log.clear();
    Root->InsertComponent(C);
    return Log;
  };
  EXPECT_EQ(Insert("S1"), (std::vector<std::string>{"Late +S1", "Early +S1", "Inner +S1"}));
  delete Early;
  EXPECT_EQ(Insert("S2"), (std::vector<std::string>{"Late +S2", "Inner +S2"}));
  delete Plain;
  EXPECT_EQ(Insert("S3"), (std::vector<std::string>{"Late +S3"}));
  Late->FLogNotices = false;
}

// The owner finds its components by name regardless of case, under the names they have now.
TEST_F(ClassesTest, FindComponentFollowsRenamesAndRemovals) {
  auto Form = std::make_unique<TComponent>(nullptr);
  auto Other = std::make_unique<TComponent>(nullptr);
  auto* A = new TComponent(Form.get());
  auto* B = new TComponent(Form.get());
  A->SetName("Alpha");
  B->SetName("Beta");
  A->SetName("Gamma");
  B->SetName("ALPHA");  // free again once A left it
  Other->InsertComponent(A);
  struct {
    const TComponent* Owner;
    const char* Name;
    const TComponent* Found;
  } Cases[] = {{Form.get(), "alpha", B},       {Form.get(), "Beta", nullptr},
               {Form.get(), "gamma", nullptr}, {Other.get(), "GAMMA", A},
               {Other.get(), "Gamm", nullptr}, {Form.get(), "alph\xC3", nullptr}};
  for (const auto& C : Cases) EXPECT_EQ(C.Owner->FindComponent(C.Name), C.Found) << C.Name;
  B->SetName("");
  EXPECT_EQ(Form->FindComponent("Alpha"), nullptr);
  auto* C = new TComponent(Form.get());
  EXPECT_NO_THROW(C->SetName("alpha"));
  EXPECT_EQ(Form->FindComponent("ALPHA"), C);
}

TEST_F(ClassesTest, FreeNotificationClearsAReferenceAcrossOwners) {
  auto FormA = std::make_unique<TLogComponent>(nullptr, "FormA");
  auto FormB = std::make_unique<TLogComponent>(nullptr, "FormB");
  auto* Holder = new TLogComponent(FormA.get(), "Holder");
  auto* Target = new TLogComponent(FormB.get(), "Target");
  Holder->SetBuddy(Target);
  Log.clear();
  delete Target;
  EXPECT_EQ(Holder->Buddy(), nullptr);
  // First the free notice, then the owner's broadcast in FormB.
  EXPECT_EQ(Log, (std::vector<std::string>{"destroy Target", "Holder -Target", "FormB -Target"}));
}

TEST_F(ClassesTest, FreeNotificationIsForgottenWhenEitherSideGoes) {
  auto Form = std::make_unique<TLogComponent>(nullptr, "Form");
  Form->FLogNotices = false;
  auto* Holder = new TLogComponent(Form.get(), "Holder");
  auto* Target = new TLogComponent(Form.get(), "Target");
  Holder->SetBuddy(Target);
  // The holder dies first; the target must not call it later (ASan watches).
  delete Holder;
  Log.clear();
  delete Target;
  EXPECT_EQ(Log, (std::vector<std::string>{"destroy Target"}));

  auto* H2 = new TLogComponent(Form.get(), "H2");
  auto* T2 = new TLogComponent(Form.get(), "T2");
  H2->SetBuddy(T2);
  H2->SetBuddy(nullptr);  // RemoveFreeNotification: no notice any more
  H2->FLogNotices = false;
  Log.clear();
  delete T2;
  EXPECT_EQ(Log, (std::vector<std::string>{"destroy T2"}));
}

TEST_F(ClassesTest, SiblingReferencesSurviveTheOwnersDestruction) {
  auto Form = std::make_unique<TLogComponent>(nullptr, "Form");
  Form->FLogNotices = false;
  auto* Holder = new TLogComponent(Form.get(), "Holder");
  auto* Target = new TLogComponent(Form.get(), "Target");
  Holder->SetBuddy(Target);
  Log.clear();
  // The owner frees silently, but the target's free notice still reaches the holder.
  Form.reset();
  EXPECT_EQ(Log, (std::vector<std::string>{"destroy Form", "destroy Target", "Holder -Target",
                                           "destroy Holder"}));
}

TEST_F(ClassesTest, NameRules) {
  auto Form = std::make_unique<TComponent>(nullptr);
  auto* A = new TComponent(Form.get());
  auto* B = new TComponent(Form.get());
  struct {
    const char* Name;
    bool Valid;
  } Cases[] = {{"Edit1", true},  {"_x", true},   {"a_1", true},  {"", true},
               {"1Edit", false}, {"a b", false}, {"a-b", false}, {"é", false}};
  for (const auto& C : Cases) {
    if (C.Valid) {
      EXPECT_NO_THROW(A->SetName(C.Name)) << C.Name;
    } else {
      EXPECT_THROW(A->SetName(C.Name), EComponentError) << C.Name;
    }
  }
  A->SetName("Edit1");
  try {
    B->SetName("EDIT1");
    FAIL() << "a duplicate name regardless of case";
  } catch (const EComponentError& E) {
    EXPECT_STREQ(E.what(), "A component named EDIT1 already exists");
  }
  EXPECT_EQ(B->Name(), "");
  A->SetName("EDIT1");  // a change of case is no clash with itself
  EXPECT_EQ(Form->FindComponent("edit1"), A);
  EXPECT_EQ(Form->FindComponent(""), nullptr);
  // Unnamed components may be many; a named stranger cannot join under a taken name.
  auto* Stranger = new TComponent(nullptr);
  Stranger->SetName("Edit1");
  EXPECT_THROW(Form->InsertComponent(Stranger), EComponentError);
  delete Stranger;
  EXPECT_THROW(Form->Components(2), EComponentError);
}

TEST_F(ClassesTest, PublishedFieldsFollowTheNamesOfOwnedComponents) {
  TFieldOwner Owner(nullptr);
  auto* Amount = new TLogComponent(&Owner, "EDAMOUNT");  // names match regardless of case
  EXPECT_EQ(Owner.edAmount, Amount);
  Amount->SetName("edOther");  // renamed away: the field lets go
  EXPECT_EQ(Owner.edAmount, nullptr);
  Amount->SetName("edAmount");
  EXPECT_EQ(Owner.edAmount, Amount);
  delete Amount;  // leaving the owner clears the field
  EXPECT_EQ(Owner.edAmount, nullptr);

  // A component of another class than the field's is refused and keeps its name.
  auto* Plain = new TComponent(&Owner);
  EXPECT_THROW(Plain->SetName("edAmount"), EComponentError);
  EXPECT_EQ(Plain->Name(), "");
  EXPECT_EQ(Owner.edAmount, nullptr);
  Plain->SetName("Anything");
  EXPECT_EQ(Owner.Anything, Plain);

  // A named component moved in from elsewhere is found too.
  TComponent Other(nullptr);
  auto* Moved = new TLogComponent(&Other, "edAmount");
  Owner.InsertComponent(Moved);
  EXPECT_EQ(Owner.edAmount, Moved);
  Other.InsertComponent(Moved);
  EXPECT_EQ(Owner.edAmount, nullptr);
}

TEST_F(ClassesTest, DesigningStateIsInheritedFromTheOwner) {
  auto Form = std::make_unique<TComponent>(nullptr);
  Form->SetDesigning(true);
  auto* C = new TComponent(Form.get());
  EXPECT_TRUE(C->ComponentState().Contains(csDesigning));
  Form->SetDesigning(false);
  EXPECT_FALSE(C->ComponentState().Contains(csDesigning));
}

enum TTestAnchor { taA, taB, taC };

TEST_F(ClassesTest, SetOperations) {
  using TAnchors = TSet<TTestAnchor>;
  TAnchors S{taA, taC};
  EXPECT_TRUE(S.Contains(taA));
  EXPECT_FALSE(S.Contains(taB));
  EXPECT_EQ(S.Bits(), 0b101u);
  EXPECT_EQ(S | TAnchors{taB}, (TAnchors{taA, taB, taC}));
  EXPECT_EQ(S - TAnchors{taA}, TAnchors{taC});
  EXPECT_EQ(S & (TAnchors{taC, taB}), TAnchors{taC});
  S.Exclude(taA).Exclude(taC);
  EXPECT_TRUE(S.Empty());
}

class TEventTarget : public TComponent {
  VCL_CLASS(TEventTarget, TComponent)

 public:
  using TComponent::TComponent;
  void Handle(TObject* Sender, int& Count) {
    Senders.push_back(Sender);
    ++Count;
  }
  std::vector<TObject*> Senders;
};

VCL_REGISTER_CLASS(TEventTarget)

TEST_F(ClassesTest, EventsCallTheBoundMethodAndSkipWhenEmpty) {
  TEvent<TObject*, int&> Event;
  int Count = 0;
  EXPECT_FALSE(Event);
  Event(nullptr, Count);  // unassigned: nothing happens
  auto Target = std::make_unique<TEventTarget>(nullptr);
  Event = MakeEvent(Target.get(), &TEventTarget::Handle, "Handle");
  ASSERT_TRUE(Event);
  EXPECT_EQ(Event.Data, Target.get());
  EXPECT_EQ(Event.MethodName, "Handle");
  Event(Target.get(), Count);
  EXPECT_EQ(Count, 1);
  EXPECT_EQ(Target->Senders, std::vector<TObject*>{Target.get()});
  TNotifyEvent Lambda = [&](TObject*) { ++Count; };
  Lambda(nullptr);
  EXPECT_EQ(Count, 2);
  EXPECT_TRUE(Lambda.MethodName.empty());
}

TEST_F(ClassesTest, StringListEditingAndBounds) {
  TStringList L{"b", "c"};
  L.Insert(0, "a");
  EXPECT_EQ(L.Add("d"), 3);
  L.Delete(2);
  L.SetStrings(1, "B");
  EXPECT_EQ(L.ToVector(), (std::vector<std::string>{"a", "B", "d"}));
  EXPECT_EQ(L[2], "d");
  EXPECT_EQ(L.IndexOf("b"), 1);
  EXPECT_EQ(L.IndexOf("x"), -1);
  try {
    L.Strings(3);
    FAIL();
  } catch (const EStringListError& E) {
    EXPECT_STREQ(E.what(), "List index out of bounds (3)");
  }
  EXPECT_THROW(L.Insert(5, "x"), EStringListError);
  EXPECT_THROW(L.Delete(-1), EStringListError);
}

TEST_F(ClassesTest, StringListText) {
  struct {
    const char* Text;
    std::vector<std::string> Lines;
  } Cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\nb", {"a", "b"}},
      {"a\r\nb\rc\n", {"a", "b", "c"}},  // a final break adds no line
      {"a\n\nb", {"a", "", "b"}},
      {"\n", {""}},
      {"\r\n\r\n", {"", ""}},
  };
  for (const auto& C : Cases) {
    TStringList L;
    L.SetText(C.Text);
    EXPECT_EQ(L.ToVector(), C.Lines) << C.Text;
  }
  TStringList L{"select 1", "from t"};
  EXPECT_EQ(L.Text(), "select 1\nfrom t");
}

// A sorted list orders regardless of case, keeps equal lines in the order they came and
// refuses what would break the order.
TEST_F(ClassesTest, SortedStringList) {
  TStringList L{"pear", "Apple", "banana"};
  L.SetSorted(true);
  EXPECT_EQ(L.ToVector(), (std::vector<std::string>{"Apple", "banana", "pear"}));
  EXPECT_EQ(L.Add("Banana"), 2);
  EXPECT_EQ(L.Add("apple2"), 1);
  EXPECT_EQ(L.Add(""), 0);
  EXPECT_EQ(L.ToVector(),
            (std::vector<std::string>{"", "Apple", "apple2", "banana", "Banana", "pear"}));
  EXPECT_THROW(L.Insert(0, "z"), EStringListError);
  EXPECT_THROW(L.SetStrings(0, "z"), EStringListError);
  L.SetVector({"b", "a"});
  EXPECT_EQ(L.ToVector(), (std::vector<std::string>{"a", "b"}));
  L.SetSorted(false);
  L.Insert(0, "z");
  EXPECT_EQ(L[0], "z");
}

TEST_F(ClassesTest, StringListAnnouncesAnUpdateOnce) {
  TStringList L;
  int Changes = 0;
  L.SetOnChange([&](TObject* Sender) {
    EXPECT_EQ(Sender, &L);
    ++Changes;
  });
  L.Add("a");
  EXPECT_EQ(Changes, 1);
  L.BeginUpdate();
  L.Add("b");
  L.BeginUpdate();
  L.Delete(0);
  L.EndUpdate();
  EXPECT_EQ(Changes, 1);
  L.EndUpdate();
  EXPECT_EQ(Changes, 2);
  L.SetText("x\ny\nz");
  EXPECT_EQ(Changes, 3);
}

// A list that refuses some lines, as a list kept by a control may.
class TPickyList : public TStringList {
 public:
  void Insert(int Index, const std::string& S) override {
    if (S == "bad") throw EStringListError("refused");
    TStringList::Insert(Index, S);
  }
};

// An edit that fails half-way ends its update all the same: later changes are announced.
TEST_F(ClassesTest, StringListUpdateEndsWhenAnEditFails) {
  const TStringList Bad{"ok", "bad"};
  const std::function<void(TStrings&)> Edits[] = {
      [](TStrings& L) { L.SetText("ok\nbad"); },
      [&](TStrings& L) { L.AddStrings(Bad); },
      [&](TStrings& L) { L.Assign(Bad); },
  };
  for (std::size_t I = 0; I < std::size(Edits); ++I) {
    TPickyList L;
    L.Add("first");
    int Changes = 0;
    L.SetOnChange([&](TObject*) { ++Changes; });
    EXPECT_THROW(Edits[I](L), EStringListError) << I;
    Changes = 0;
    L.Add("after");
    EXPECT_EQ(Changes, 1) << I;
  }
}

TEST_F(ClassesTest, AssignCopiesStringsAndRefusesStrangers) {
  TStringList From{"x", "y"};
  TStringList To{"old"};
  To.Assign(From);
  EXPECT_EQ(To.ToVector(), From.ToVector());
  auto C = std::make_unique<TComponent>(nullptr);
  try {
    To.Assign(*C);
    FAIL();
  } catch (const EConvertError& E) {
    EXPECT_STREQ(E.what(), "Cannot assign a TComponent to a TStringList");
  }
}

TEST_F(ClassesTest, ClassIdentity) {
  TStringList L;
  EXPECT_EQ(L.ClassName(), "TStringList");
  EXPECT_TRUE(L.InheritsFrom(TStrings::ClassInfoStatic()));
  EXPECT_TRUE(L.InheritsFrom(TPersistent::ClassInfoStatic()));
  EXPECT_FALSE(L.InheritsFrom(TComponent::ClassInfoStatic()));
  EXPECT_EQ(TObject::ClassInfoStatic().Parent(), nullptr);
}

}  // namespace
