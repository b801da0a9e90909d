#include "vcl/data/Constraints.h"

#include "vcl/TypInfo.h"

namespace vcl {

VCL_REGISTER_CLASS(TCheckConstraint, [](auto& C) {
  C.Property("CustomConstraint", &TCheckConstraint::CustomConstraint,
             &TCheckConstraint::SetCustomConstraint);
  C.Property("ErrorMessage", &TCheckConstraint::ErrorMessage, &TCheckConstraint::SetErrorMessage);
  C.Property("FromDictionary", &TCheckConstraint::FromDictionary,
             &TCheckConstraint::SetFromDictionary)
      .Default(true);
  C.Property("ImportedConstraint", &TCheckConstraint::ImportedConstraint,
             &TCheckConstraint::SetImportedConstraint);
})

namespace {

std::unique_ptr<TFilterExpression> ReadCondition(const std::string& Text) {
  if (Trim(Text).empty()) return nullptr;
  return std::make_unique<TFilterExpression>(Text, TFilterOptions(), "Check constraint");
}

}  // namespace

TCheckConstraint::TCheckConstraint(TCollection* ACollection) : TCollectionItem(ACollection) {}

TCheckConstraint::~TCheckConstraint() = default;

void TCheckConstraint::SetCustomConstraint(const std::string& Value) {
  FCustom = ReadCondition(Value);
  FCustomConstraint = Value;
}

void TCheckConstraint::SetImportedConstraint(const std::string& Value) {
  FImported = ReadCondition(Value);
  FImportedConstraint = Value;
}

const std::string* TCheckConstraint::BrokenBy(
    const std::function<Variant(const std::string&)>& ValueOf) const {
  if (FCustom && !FCustom->Holds(ValueOf)) return &FCustomConstraint;
  if (FImported && !FImported->Holds(ValueOf)) return &FImportedConstraint;
  return nullptr;
}

}  // namespace vcl
