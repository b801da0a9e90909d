#include "apps/zelkora-run/WindowSystem.h"

#include "vcl/widgetset/headless/HeadlessWidgetSet.h"
#ifdef ZEL_RUN_QT
#include "vcl/widgetset/qt/QtWidgetSet.h"
#else
#include <cstdlib>
#include <iostream>
#endif

namespace zel::run {

#ifndef ZEL_RUN_QT
namespace {

// Whether a display to open real windows on is there, which this build cannot use.
bool DisplayAvailable() {
  const char* X = std::getenv("DISPLAY");
  const char* Wayland = std::getenv("WAYLAND_DISPLAY");
  return (X && *X) || (Wayland && *Wayland);
}

}  // namespace
#endif

void SelectWindowSystem(bool Headless, std::function<void(const std::string& Line)> Report) {
#ifdef ZEL_RUN_QT
  // Qt's offscreen platform (QT_QPA_PLATFORM=offscreen) counts: real windows, no display.
  if (!Headless && vcl::QtDisplayAvailable()) {
    auto Qt = std::make_unique<vcl::TQtWidgetSet>();
    Qt->SetListener(std::move(Report));
    vcl::SetWidgetSet(std::move(Qt));
    return;
  }
#else
  if (!Headless && DisplayAvailable())
    std::cerr << "zelkora-run: no window system with real windows is built in; "
                 "running in memory\n";
#endif
  vcl::SetWidgetSet(std::make_unique<vcl::THeadlessWidgetSet>());
  vcl::HeadlessWidgetSet().SetListener(std::move(Report));
}

}  // namespace zel::run
