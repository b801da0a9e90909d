// Runs a script's commands on a shown form: input goes through the controls' own dispatch
// (key strokes to the focused control, clicks and focus moves through the form), values
// through the property registry, errors of the form's code to the application's handler.
#pragma once

#include <vector>

#include "apps/zelkora-run/Database.h"
#include "apps/zelkora-run/RunLog.h"
#include "apps/zelkora-run/Script.h"
#include "vcl/Forms.h"

namespace zel::run {

class TScriptRunner {
 public:
  TScriptRunner(vcl::TCustomForm& Form, TRunLog& Log, TRunDatabase& Database)
      : FForm(Form), FLog(Log), FDatabase(Database) {}

  // Runs Commands in order until one fails; returns the exit status (kExitOk,
  // kExitExpectFailed, kExitScriptError), having printed why it stopped. ECannotRun when
  // the database cannot be opened.
  int Run(const std::vector<TScriptCommand>& Commands);

 private:
  // Throws EScriptError for a mistake of the script; false when an expect failed.
  bool Execute(const TScriptCommand& C);
  void Stroke(const TKeyStroke& Stroke);
  // A character no key stroke can carry, put in as an input method does it.
  void InputText(const std::string& Text);
  // menu PATH: the items on the way open as the mouse opens them, the last is clicked.
  void ChooseMenu(const TScriptCommand& C);
  vcl::TComponent& Component(const TScriptCommand& C) const;
  // The component whose member C names, and in Path that member's path within it.
  vcl::TComponent& MemberOwner(const TScriptCommand& C, std::string& Path) const;
  template <class T>
  T& ComponentAs(const TScriptCommand& C, const char* What) const;
  // Runs Work; an error it raises goes to the application's handler, as one raised by the
  // form's code in a running program would.
  template <class F>
  void AsApplication(F&& Work);

  vcl::TCustomForm& FForm;
  TRunLog& FLog;
  TRunDatabase& FDatabase;
};

}  // namespace zel::run
