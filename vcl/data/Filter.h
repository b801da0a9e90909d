// A dataset's Filter text, read once into a tree and then tested against records: field
// names compared with literals or other fields (=, <>, <, >, <=, >=), IS NULL and IS NOT
// NULL, AND, OR, NOT and parentheses. A string literal may end in '*' for a compare of the
// beginning of the text only (unless foNoPartialCompare); foCaseInsensitive ignores the case of
// ASCII letters. A field name in brackets may hold blanks: [Order No] = 5.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "vcl/TypInfo.h"
#include "vcl/data/Variant.h"

namespace vcl {

enum TFilterOption : std::uint8_t { foCaseInsensitive, foNoPartialCompare };
VCL_ENUM(TFilterOption, foCaseInsensitive, foNoPartialCompare)
using TFilterOptions = TSet<TFilterOption>;

class TFilterExpression {
 public:
  // EDatabaseError naming the place for text that is not a filter; What names the text in
  // the message ("Filter", "Check constraint").
  TFilterExpression(const std::string& Text, TFilterOptions Options,
                    const std::string& What = "Filter");
  ~TFilterExpression();
  TFilterExpression(TFilterExpression&&) noexcept;
  TFilterExpression& operator=(TFilterExpression&&) noexcept;

  // Whether a record passes: ValueOf gives the value of a field by name, in the field's
  // type (EDatabaseError for a field there is none of). A comparison with a null is false.
  bool Matches(const std::function<Variant(const std::string&)>& ValueOf) const;
  // Whether a check constraint holds, as SQL has it: a comparison with a null is unknown
  // (NOT keeps it so, AND and OR decide only where the other side does), and only a false
  // result fails.
  bool Holds(const std::function<Variant(const std::string&)>& ValueOf) const;

  struct TNode;

 private:
  std::unique_ptr<TNode> FRoot;
  TFilterOptions FOptions;
};

}  // namespace vcl
