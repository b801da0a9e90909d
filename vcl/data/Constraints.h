// A dataset's check constraints: conditions on a record, in the filter expression syntax
// (vcl/data/Filter.h), that a post must satisfy. Each holds unless it is false: a condition
// that a null leaves unknown holds, as a check constraint of an SQL table does.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "vcl/Collection.h"
#include "vcl/data/Filter.h"

namespace vcl {

class TCheckConstraint : public TCollectionItem {
  VCL_CLASS(TCheckConstraint, TCollectionItem)

 public:
  explicit TCheckConstraint(TCollection* ACollection);
  ~TCheckConstraint() override;

  // The application's condition; EDatabaseError for text that is no condition.
  const std::string& CustomConstraint() const { return FCustomConstraint; }
  void SetCustomConstraint(const std::string& Value);
  // The message a post that breaks the constraint fails with; empty: one that names it.
  const std::string& ErrorMessage() const { return FErrorMessage; }
  void SetErrorMessage(const std::string& Value) { FErrorMessage = Value; }
  // A condition the class library's designer copied from the server's data dictionary,
  // checked as CustomConstraint is. Our engines keep their own check constraints and
  // enforce them when the record is written, so nothing is imported here; FromDictionary
  // (whether it came from there) is kept for the forms that set it.
  const std::string& ImportedConstraint() const { return FImportedConstraint; }
  void SetImportedConstraint(const std::string& Value);
  bool FromDictionary() const { return FFromDictionary; }
  void SetFromDictionary(bool Value) { FFromDictionary = Value; }

  // The condition a record breaks (the text of CustomConstraint or ImportedConstraint), or
  // nullptr when it holds both; ValueOf gives a field's value by name.
  const std::string* BrokenBy(const std::function<Variant(const std::string&)>& ValueOf) const;

 private:
  std::string FCustomConstraint;
  std::string FErrorMessage;
  std::string FImportedConstraint;
  bool FFromDictionary = true;
  std::unique_ptr<TFilterExpression> FCustom, FImported;
};

using TCheckConstraints = TCollectionOf<TCheckConstraint>;

}  // namespace vcl
