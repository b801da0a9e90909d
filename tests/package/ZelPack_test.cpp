// The package as a program loads it: every class of its units and of the class library is
// registered, with type information that a form reader and writer can rely on.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "vcl/TypInfo.h"

namespace vcl {
namespace {

// Every class registered as the package and the class library load has type information
// that holds: it was built, an instance of each class that can be created gives every
// published property a value of the property's type, and every default fits its property.
TEST(ZelPack, EveryRegisteredClassHasSoundTypeInformation) {
  for (const TClassFailure& F : ClassRegistrationFailures())
    ADD_FAILURE() << F.ClassName << ": " << F.Message;
  int Created = 0;
  for (const TClassInfo* C : RegisteredClasses()) {
    std::unique_ptr<TComponent> Instance;
    if (C->IsComponentClass() && !C->IsAbstract()) {
      Instance.reset(C->CreateInstance(nullptr));
      ++Created;
    }
    for (const TPropInfo* P : C->Published()) {
      const std::string Where = C->ClassName() + "." + P->Name;
      ASSERT_TRUE(P->Type && P->Get) << Where;
      try {
        if (P->Default) CoercePropValue(*P->Type, *P->Default, Where);
        if (Instance) CoercePropValue(*P->Type, GetPropValue(*Instance, *P), Where);
      } catch (const std::exception& E) {
        ADD_FAILURE() << Where << ": " << E.what();
      }
    }
  }
  EXPECT_GT(Created, 20);  // the controls and the package's components are among them
}

}  // namespace
}  // namespace vcl
