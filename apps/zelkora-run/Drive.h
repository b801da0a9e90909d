// What a program that shows a form does around it: reads its script before anything else,
// then drives the shown form with it (or enters the event loop) and saves its picture.
// The form runner and the order-entry application share it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "apps/zelkora-run/Script.h"

namespace vcl {
class TCustomForm;
}

namespace zel::run {

class TRunLog;
class TRunDatabase;

// Reports why a run cannot go on and gives the exit status it ends with.
using TFailRun = std::function<int(const std::string& Message)>;

// Reads and parses the script of FileName ("-": standard input; "": none) into Script.
// Returns kExitOk, or the status the run ends with having said why: Fail for a file that
// cannot be read, a "script error" line in Log for a script that cannot be parsed.
int LoadScript(const std::string& FileName, TRunLog& Log, const TFailRun& Fail,
               std::vector<TScriptCommand>& Script);

// Runs Script on the shown Form when HasScript, else the event loop unless a screenshot is
// asked for; then saves the screenshot to ScreenshotFile (when not empty) if all went well.
// Returns the exit status.
int DriveForm(vcl::TCustomForm& Form, TRunLog& Log, TRunDatabase& Database,
              const std::vector<TScriptCommand>& Script, bool HasScript,
              const std::string& ScreenshotFile, const TFailRun& Fail);

}  // namespace zel::run
