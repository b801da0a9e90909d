// What set, print and expect reach of a component: its published properties (dotted paths
// lead into sub-objects such as Font.Height) and the values the runner adds for every
// control (Text, SelStart, SelLength, Focused), field (Value) and dataset (State, RecNo,
// RecordCount, Modified, BOF, EOF). Values are read and written in text form syntax.
#pragma once

#include <memory>
#include <string>

#include "vcl/Classes.h"

namespace zel::run {

// The script names a member the component does not have, writes a read-only one, or gives
// a text that is no value of the member's type.
class EMemberError : public vcl::Exception {
 public:
  using vcl::Exception::Exception;
  const char* ClassName() const noexcept override { return "EMemberError"; }
};

class TMember {
 public:
  virtual ~TMember() = default;
  // The value in text form syntax; what the member's reader raises passes through.
  virtual std::string Read() const = 0;
  // EMemberError, before anything is written, for a read-only member or a text that is no
  // value of its type; what the writer raises passes through.
  virtual void Write(const std::string& ValueText) = 0;
  // Whether the value equals the value ValueText stands for: numbers compare by value (at
  // the precision of the member's type), names of values in any case. EMemberError as for
  // Write; what the reader raises passes through.
  virtual bool Holds(const std::string& ValueText) const = 0;
};

// The member Path of Component; EMemberError when it has none. References and event
// handlers in value texts are looked up in Root, the form.
std::unique_ptr<TMember> FindMember(vcl::TComponent& Component, const std::string& Path,
                                    vcl::TComponent& Root);

}  // namespace zel::run
