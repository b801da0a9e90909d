#include "apps/zelkora-run/RunLog.h"

#include "vcl/Forms.h"

namespace zel::run {

void TRunLog::Line(const std::string& Text) { FOut << Text << std::endl; }

void TRunLog::Error(const std::exception& E) {
  Line("error: " + vcl::ExceptionClassName(E) + ": " + E.what());
}

}  // namespace zel::run
