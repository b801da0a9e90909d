// zelkora-run: reads a text form, shows it, and runs a script on it or enters the window
// system's event loop. `zelkora-run --help` says everything it does.
#include <iostream>

#include "apps/zelkora-run/CommandLine.h"
#include "apps/zelkora-run/Database.h"
#include "apps/zelkora-run/Drive.h"
#include "apps/zelkora-run/FocusWatch.h"
#include "apps/zelkora-run/RunLog.h"
#include "apps/zelkora-run/WindowSystem.h"
#include "vcl/Forms.h"
#include "vcl/Scope.h"
#include "vcl/Streaming.h"
#include "vcl/TextFiles.h"
#include "vcl/widgetset/WidgetSet.h"

namespace {

using namespace zel::run;

int Fail(const std::string& Message) {
  std::cerr << "zelkora-run: " << Message << "\n";
  return kExitCannotRun;
}

int Run(const TRunOptions& Options) {
  TRunLog Log(std::cout);
  std::vector<TScriptCommand> Script;
  if (const int Status = LoadScript(Options.ScriptFile, Log, Fail, Script); Status != kExitOk)
    return Status;

  SelectWindowSystem(Options.Headless, !Options.ScreenshotFile.empty(),
                     [&Log](const std::string& Line) { Log.Line(Line); });
  // The window system ends when the run does (after the form, declared below), while
  // everything it relies on is still alive, not with the process.
  vcl::TScopeExit EndWindowSystem([] { vcl::SetWidgetSet(nullptr); });
  vcl::TApplication& App = *vcl::Application();
  App.SetOnException(
      vcl::TExceptionEvent([&Log](vcl::TObject*, const std::exception& E) { Log.Error(E); }));

  // Before the form is read: a query streamed with Active = True opens as the read ends.
  TRunDatabase Database(Options.Database);
  std::unique_ptr<vcl::TComponent> Root;
  try {
    // As a designer's host: the form's own class and handlers are the application's.
    Root = vcl::ReadComponentFileAsHost(
        Options.FormFile,
        vcl::FormHost([&Log](const std::string& Note) { Log.Line("note: " + Note); }));
  } catch (const std::exception& E) {
    App.SetOnException({});
    return Fail(Options.FormFile + ": " + E.what());
  }
  auto* Form = dynamic_cast<vcl::TCustomForm*>(Root.get());
  if (!Form) {
    App.SetOnException({});
    return Fail(Options.FormFile + ": its root " + Root->Name() + " is a " + Root->ClassName() +
                ", not a form");
  }

  TFocusWatch Focus(Log);
  App.SetMainForm(Form);
  try {
    Form->Show();
  } catch (const std::exception& E) {
    App.HandleException(E);
  }

  const int Status = DriveForm(*Form, Log, Database, Script, !Options.ScriptFile.empty(),
                               Options.ScreenshotFile, Fail);
  Root.reset();
  App.SetOnException({});
  return Status;
}

}  // namespace

int main(int argc, char** argv) {
  // Whatever goes wrong ends the run with its reason, never with an abort.
  try {
    TRunOptions Options;
    try {
      Options = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const ECommandLineError& E) {
      std::cerr << "zelkora-run: " << E.Message() << "\n(zelkora-run --help tells how)\n";
      return kExitScriptError;
    }
    if (Options.Help) {
      std::cout << HelpText();
      return kExitOk;
    }
    vcl::SetMaxTextFileSize(Options.MaxFileSize);
    return Run(Options);
  } catch (const std::bad_alloc&) {
    return Fail("not enough memory");
  } catch (const std::exception& E) {
    return Fail(E.what());
  } catch (...) {
    return Fail("an unknown failure");
  }
}
