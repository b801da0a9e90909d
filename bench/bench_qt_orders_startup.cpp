// The order-entry application's start-up, to its first shown window: the database made
// ready (made with the sample orders, or found ready), the form read into its class, its
// orders opened and the window shown, on Qt windows (offscreen) beside the in-memory window
// system, in this process and as a whole program; and the memory of the running program
// with its window shown.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "examples/orders/OrdersDatabase.h"
#include "examples/orders/OrdersForm.h"
#include "vcl/widgetset/WidgetSet.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

fs::path WorkFolder() {
  static const fs::path Folder = [] {
    fs::path P = fs::temp_directory_path() / ("zel-bench-orders-" + std::to_string(getpid()));
    fs::create_directories(P);
    return P;
  }();
  return Folder;
}

// Argument 0: the window system ("headless", "qt"); argument 1: 1 for a new database each
// time (the first run), 0 for the one made before (every run after).
void FirstWindow(benchmark::State& State, const char* WindowSystem) {
  const bool FirstRun = State.range(0) != 0;
  vcl::SetWidgetSet(vcl::CreateWidgetSet(WindowSystem));
  const fs::path File = WorkFolder() / (std::string(WindowSystem) + ".db");
  fs::remove(File);
  int Orders = 0;
  for (auto _ : State) {
    if (FirstRun) {
      State.PauseTiming();
      fs::remove(File);
      State.ResumeTiming();
    }
    zel::run::TRunDatabase Database("sqlite:" + File.string());
    orders::PrepareDatabase(Database);
    TOrdersForm* Form = nullptr;
    vcl::Application()->CreateForm(Form, ORDERS_FORM_FILE);
    Form->Show();
    vcl::WidgetSet().ProcessEvents();
    Orders = Form->qOrders->RecordCount();
    State.PauseTiming();
    delete Form;
    State.ResumeTiming();
  }
  vcl::SetWidgetSet(nullptr);
  if (Orders < 50) State.SkipWithError("the form shows no sample orders");
}

// Starts zelkora-orders with Args (after the program's name), its output dropped.
pid_t Start(const std::vector<std::string>& Args, const std::string& DataFolder) {
  std::vector<std::string> All = {ORDERS_PROGRAM};
  All.insert(All.end(), Args.begin(), Args.end());
  std::vector<std::string> Env = {"XDG_DATA_HOME=" + DataFolder, "QT_QPA_PLATFORM=offscreen",
                                  "LC_ALL=C.UTF-8", "PATH=/usr/bin:/bin"};
  std::vector<char*> Argv, Envp;
  for (auto& A : All) Argv.push_back(A.data());
  Argv.push_back(nullptr);
  for (auto& E : Env) Envp.push_back(E.data());
  Envp.push_back(nullptr);
  posix_spawn_file_actions_t Quiet;
  posix_spawn_file_actions_init(&Quiet);
  posix_spawn_file_actions_addopen(&Quiet, 1, "/dev/null", O_WRONLY, 0);
  pid_t Child = -1;
  if (posix_spawn(&Child, ORDERS_PROGRAM, &Quiet, nullptr, Argv.data(), Envp.data()) != 0)
    Child = -1;
  posix_spawn_file_actions_destroy(&Quiet);
  return Child;
}

// The program as a user starts it and a script ends it: an empty script ends the run once
// the window has been shown.
void WholeProgram(benchmark::State& State, bool Headless) {
  const fs::path Script = WorkFolder() / "empty.txt";
  std::ofstream(Script).close();
  std::vector<std::string> Args = {"--script", Script.string()};
  if (Headless) Args.push_back("--headless");
  const std::string Data = (WorkFolder() / "data").string();
  for (auto _ : State) {
    const pid_t Child = Start(Args, Data);
    int Status = 0;
    if (Child < 0 || waitpid(Child, &Status, 0) != Child || !WIFEXITED(Status) ||
        WEXITSTATUS(Status) != 0) {
      State.SkipWithError("zelkora-orders failed");
      break;
    }
  }
}

// A figure of /proc/PID/status in MiB ("VmRSS", "VmHWM"), 0 when it is not there.
double StatusMiB(pid_t Pid, const std::string& Key) {
  std::ifstream In("/proc/" + std::to_string(Pid) + "/status");
  std::string Line;
  while (std::getline(In, Line))
    if (Line.rfind(Key + ":", 0) == 0) return std::stod(Line.substr(Key.size() + 1)) / 1024;
  return 0;
}

// The memory of the running program, its window shown on Qt (offscreen) with the sample
// orders and waiting for the user: resident and peak, a second after it started. The time
// is that second.
void RunningWindowMemory(benchmark::State& State) {
  const std::string Data = (WorkFolder() / "data").string();
  double Resident = 0, Peak = 0;
  for (auto _ : State) {
    const pid_t Child = Start({}, Data);
    if (Child < 0) {
      State.SkipWithError("cannot start zelkora-orders");
      break;
    }
    usleep(1000 * 1000);
    Resident = StatusMiB(Child, "VmRSS");
    Peak = StatusMiB(Child, "VmHWM");
    kill(Child, SIGTERM);
    waitpid(Child, nullptr, 0);
    if (Resident == 0) State.SkipWithError("zelkora-orders ended before it was measured");
  }
  State.counters["rss_MiB"] = Resident;
  State.counters["peak_MiB"] = Peak;
}

void FirstWindowHeadless(benchmark::State& State) { FirstWindow(State, "headless"); }
void FirstWindowQt(benchmark::State& State) { FirstWindow(State, "qt"); }
void WholeProgramHeadless(benchmark::State& State) { WholeProgram(State, true); }
void WholeProgramQt(benchmark::State& State) { WholeProgram(State, false); }

BENCHMARK(FirstWindowHeadless)->ArgName("first_run")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(FirstWindowQt)->ArgName("first_run")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(WholeProgramHeadless)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(WholeProgramQt)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(RunningWindowMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  fs::remove_all(WorkFolder());
  return 0;
}
