// zelkora-run: reads a text form, shows it, and runs a script on it or enters the window
// system's event loop. `zelkora-run --help` says everything it does.
#include <iostream>

#include "apps/zelkora-run/CommandLine.h"
#include "apps/zelkora-run/Database.h"
#include "apps/zelkora-run/FocusWatch.h"
#include "apps/zelkora-run/RunLog.h"
#include "apps/zelkora-run/Script.h"
#include "apps/zelkora-run/ScriptRunner.h"
#include "apps/zelkora-run/WindowSystem.h"
#include "vcl/Forms.h"
#include "vcl/Scope.h"
#include "vcl/Streaming.h"
#include "vcl/TextFiles.h"
#include "vcl/widgetset/WidgetSet.h"

namespace {

using namespace zel::run;

std::string ReadScript(const std::string& FileName) {
  if (FileName == "-") return vcl::ReadTextStream(std::cin, "standard input");
  return vcl::ReadTextFile(FileName);
}

int Fail(const std::string& Message) {
  std::cerr << "zelkora-run: " << Message << "\n";
  return kExitCannotRun;
}

int Run(const TRunOptions& Options) {
  TRunLog Log(std::cout);
  std::vector<TScriptCommand> Script;
  if (!Options.ScriptFile.empty()) {
    std::string Text;
    try {
      Text = ReadScript(Options.ScriptFile);
    } catch (const vcl::EFilerError& E) {
      return Fail("cannot read the script: " + E.Message());
    }
    try {
      Script = ParseScript(Text);
    } catch (const EScriptError& E) {
      Log.ScriptError(E.Line(), E.Message());
      return kExitScriptError;
    }
  }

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

  int Status = kExitOk;
  if (!Options.ScriptFile.empty()) {
    try {
      Status = TScriptRunner(*Form, Log, Database).Run(Script);
    } catch (const ECannotRun& E) {
      Status = Fail(E.Message());
    }
  } else if (Options.ScreenshotFile.empty())
    App.Run();
  if (Status == kExitOk && !Options.ScreenshotFile.empty()) {
    try {
      vcl::WidgetSet().Screenshot(*Form, Options.ScreenshotFile);
    } catch (const std::exception& E) {
      Status = Fail("cannot save a screenshot to " + Options.ScreenshotFile + ": " + E.what());
    }
  }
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
