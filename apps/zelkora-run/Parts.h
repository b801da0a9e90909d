// The parts of a component that a script names after a dot (Date1.Popup.Calendar): the
// components it owns by their names, and what a control makes for itself without a name of
// its own (the drop-down date edit's Button and its pop-up form, Popup).
#pragma once

#include <string>

#include "vcl/Classes.h"

namespace zel::run {

// The part Name of Whole, or nullptr.
vcl::TComponent* FindPart(vcl::TComponent& Whole, const std::string& Name);

}  // namespace zel::run
