// The main program of a benchmark of ours on Qt: real windows on the display if there is
// one, else Qt's offscreen platform, with the Qt window system current while it runs.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "vcl/widgetset/WidgetSet.h"
#include "vcl/widgetset/qt/QtWidgetSet.h"

inline int RunBenchmarksOnQt(int argc, char** argv) {
  if (!vcl::QtDisplayAvailable()) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  vcl::SetWidgetSet(std::make_unique<vcl::TQtWidgetSet>());
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  vcl::SetWidgetSet(nullptr);
  return 0;
}
