#include "apps/zelkora-run/Drive.h"

#include <iostream>

#include "apps/zelkora-run/CommandLine.h"
#include "apps/zelkora-run/RunLog.h"
#include "apps/zelkora-run/ScriptRunner.h"
#include "vcl/Forms.h"
#include "vcl/TextFiles.h"
#include "vcl/widgetset/WidgetSet.h"

namespace zel::run {

int LoadScript(const std::string& FileName, TRunLog& Log, const TFailRun& Fail,
               std::vector<TScriptCommand>& Script) {
  if (FileName.empty()) return kExitOk;
  std::string Text;
  try {
    Text = FileName == "-" ? vcl::ReadTextStream(std::cin, "standard input")
                           : vcl::ReadTextFile(FileName);
  } catch (const vcl::EFilerError& E) {
    return Fail("cannot read the script: " + E.Message());
  }
  try {
    Script = ParseScript(Text);
  } catch (const EScriptError& E) {
    Log.ScriptError(E.Line(), E.Message());
    return kExitScriptError;
  }
  return kExitOk;
}

int DriveForm(vcl::TCustomForm& Form, TRunLog& Log, TRunDatabase& Database,
              const std::vector<TScriptCommand>& Script, bool HasScript,
              const std::string& ScreenshotFile, const TFailRun& Fail) {
  int Status = kExitOk;
  if (HasScript) {
    try {
      Status = TScriptRunner(Form, Log, Database).Run(Script);
    } catch (const ECannotRun& E) {
      Status = Fail(E.Message());
    }
  } else if (ScreenshotFile.empty()) {
    vcl::Application()->Run();
  }
  if (Status == kExitOk && !ScreenshotFile.empty()) {
    try {
      vcl::WidgetSet().Screenshot(Form, ScreenshotFile);
    } catch (const std::exception& E) {
      Status = Fail("cannot save a screenshot to " + ScreenshotFile + ": " + E.what());
    }
  }
  return Status;
}

}  // namespace zel::run
