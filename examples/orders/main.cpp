// zelkora-orders: the order-entry application. It opens the orders of its database (the
// embedded one in the user's data folder unless --db names another) on the form of
// OrdersForm.dfm, in a real window; with --script it drives the form as a clerk would and
// prints what they would see, as the form runner does.
#include <iostream>
#include <optional>

#include "apps/zelkora-run/CommandLine.h"
#include "apps/zelkora-run/Drive.h"
#include "apps/zelkora-run/FocusWatch.h"
#include "apps/zelkora-run/RunLog.h"
#include "apps/zelkora-run/WindowSystem.h"
#include "examples/orders/OrdersDatabase.h"
#include "examples/orders/OrdersForm.h"
#include "vcl/Scope.h"
#include "vcl/widgetset/WidgetSet.h"
#include "vcl/widgetset/headless/HeadlessWidgetSet.h"

namespace {

using namespace zel::run;

struct TOptions {
  std::string Database;  // empty: the embedded one
  std::string ScriptFile;
  std::string ScreenshotFile;
  bool Headless = false;
  bool Help = false;
};

const char* const kHelp =
    R"(zelkora-orders [--db ADDRESS] [--headless] [--script FILE|-] [--screenshot FILE.png]

Opens the orders in a window to browse, enter and change them.
  --db ADDRESS        the database: sqlite:FILE or postgresql://USER@HOST/DBNAME (the
                      password from PGPASSWORD or ~/.pgpass); the tables and sample orders
                      are made when it has none. Default: orders.db in $XDG_DATA_HOME/zelkora
                      or ~/.local/share/zelkora.
  --script FILE       drives the form with the form runner's script commands (zelkora-run
                      --help lists them) and prints what a user would notice; - reads
                      standard input.
  --headless          the in-memory window system instead of real windows.
  --screenshot FILE   saves the form's picture at the end (Qt, offscreen without a display).
Exit status: 0 done, 1 an expect failed, 2 a wrong script or command line, 3 the database or
the form cannot be used.
)";

TOptions ParseOptions(int argc, char** argv) {
  TOptions O;
  for (int I = 1; I < argc; ++I) {
    std::string Arg = argv[I];
    auto Value = [&](const std::string& Name) -> std::optional<std::string> {
      if (Arg == Name) {
        if (I + 1 >= argc) throw ECommandLineError(Name + " needs a value");
        return std::string(argv[++I]);
      }
      if (Arg.rfind(Name + "=", 0) == 0) return Arg.substr(Name.size() + 1);
      return std::nullopt;
    };
    if (Arg == "--help" || Arg == "-h")
      O.Help = true;
    else if (Arg == "--headless")
      O.Headless = true;
    else if (auto V = Value("--db"))
      O.Database = *V;
    else if (auto V = Value("--script"))
      O.ScriptFile = *V;
    else if (auto V = Value("--screenshot"))
      O.ScreenshotFile = *V;
    else
      throw ECommandLineError("unknown argument '" + Arg + "'");
  }
  return O;
}

int Fail(const std::string& Message) {
  std::cerr << "zelkora-orders: " << Message << "\n";
  return kExitCannotRun;
}

int Run(const TOptions& Options) {
  TRunLog Log(std::cout);
  std::vector<TScriptCommand> Script;
  if (const int Status = LoadScript(Options.ScriptFile, Log, Fail, Script); Status != kExitOk)
    return Status;

  std::string Address = Options.Database;
  if (Address.empty()) {
    try {
      Address = orders::DefaultAddress();
    } catch (const orders::EOrdersDatabase& E) {
      return Fail(E.Message());
    }
  }

  // A scripted run reports what the window system does (beeps, message boxes) and the
  // errors that reach the application; a clerk at the window sees them instead.
  const bool Scripted = !Options.ScriptFile.empty() || !Options.ScreenshotFile.empty();
  vcl::TApplication& App = *vcl::Application();
  if (Scripted || Options.Headless)
    SelectWindowSystem(Options.Headless, !Options.ScreenshotFile.empty(),
                       [&Log](const std::string& Line) { Log.Line(Line); });
  App.Initialize();
  vcl::TScopeExit EndWindowSystem([] { vcl::SetWidgetSet(nullptr); });
  if (!Scripted && dynamic_cast<vcl::THeadlessWidgetSet*>(&vcl::WidgetSet()))
    return Fail(Options.Headless
                    ? "--headless has nothing to show without --script FILE"
                    : "no display to open the window on; --headless --script FILE drives the "
                      "form in memory");
  App.SetTitle("Orders");
  if (Scripted)
    App.SetOnException(
        vcl::TExceptionEvent([&Log](vcl::TObject*, const std::exception& E) { Log.Error(E); }));
  vcl::TScopeExit EndHandler([&App] { App.SetOnException({}); });

  TRunDatabase Database(Address);
  try {
    orders::PrepareDatabase(Database);
  } catch (const orders::EOrdersDatabase& E) {
    return Fail(E.Message());
  }

  TOrdersForm* OrdersForm = nullptr;
  try {
    App.CreateForm(OrdersForm);  // OrdersForm.dfm beside the program
  } catch (const std::exception& E) {
    return Fail("cannot make the orders form: " + std::string(E.what()));
  }
  std::unique_ptr<TOrdersForm> Form(OrdersForm);  // gone before the window system

  std::optional<TFocusWatch> Focus;
  if (Scripted) Focus.emplace(Log);
  vcl::HandleExceptions([&] { Form->Show(); });

  const int Status = DriveForm(*Form, Log, Database, Script, !Options.ScriptFile.empty(),
                               Options.ScreenshotFile, Fail);
  Focus.reset();
  Form.reset();
  return Status;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    TOptions Options;
    try {
      Options = ParseOptions(argc, argv);
    } catch (const ECommandLineError& E) {
      std::cerr << "zelkora-orders: " << E.Message() << "\n(zelkora-orders --help tells how)\n";
      return kExitScriptError;
    }
    if (Options.Help) {
      std::cout << kHelp;
      return kExitOk;
    }
    return Run(Options);
  } catch (const std::bad_alloc&) {
    return Fail("not enough memory");
  } catch (const std::exception& E) {
    return Fail(E.what());
  }
}
