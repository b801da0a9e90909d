// The lines the runner prints while a form runs, one for each thing a user would notice,
// written out (and flushed) as they happen so that they keep their order with anything
// else the process prints.
#pragma once

#include <exception>
#include <ostream>
#include <string>

namespace zel::run {

class TRunLog {
 public:
  explicit TRunLog(std::ostream& Out) : FOut(Out) {}

  // A line as it stands: "beep", "message: TEXT" from the window system.
  void Line(const std::string& Text);
  void Focus(const std::string& ControlName) { Line("focus: " + ControlName); }
  // "error: CLASS: MESSAGE".
  void Error(const std::exception& E);
  void Value(const std::string& Target, const std::string& ValueText) {
    Line(Target + " = " + ValueText);
  }
  void ExpectFailed(int ScriptLine, const std::string& Message) {
    Line("expect failed: " + std::to_string(ScriptLine) + ": " + Message);
  }
  void ScriptError(int ScriptLine, const std::string& Message) {
    Line("script error: " + std::to_string(ScriptLine) + ": " + Message);
  }

 private:
  std::ostream& FOut;
};

}  // namespace zel::run
