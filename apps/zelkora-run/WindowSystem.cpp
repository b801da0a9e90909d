#include "apps/zelkora-run/WindowSystem.h"

#include <cstdlib>
#include <iostream>

#include "vcl/widgetset/headless/HeadlessWidgetSet.h"
#ifdef ZEL_RUN_QT
#include "vcl/widgetset/qt/QtWidgetSet.h"
#endif

namespace zel::run {

namespace {

// Whether a display to open real windows on is there.
bool DisplayAvailable() {
  const char* X = std::getenv("DISPLAY");
  const char* Wayland = std::getenv("WAYLAND_DISPLAY");
  return (X && *X) || (Wayland && *Wayland);
}

}  // namespace

void SelectWindowSystem(bool Headless, bool Screenshot,
                        std::function<void(const std::string& Line)> Report) {
#ifdef ZEL_RUN_QT
  // A picture needs windows that draw: without a display, Qt draws them offscreen.
  if (!Headless && Screenshot && !vcl::QtDisplayAvailable())
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
#else
  (void)Screenshot;
#endif
  std::unique_ptr<vcl::TWidgetSet> Set = vcl::CreateWidgetSet(Headless ? "headless" : "");
  if (!Headless && DisplayAvailable() && dynamic_cast<vcl::THeadlessWidgetSet*>(Set.get()))
    std::cerr << "zelkora-run: no window system with real windows is built in; "
                 "running in memory\n";
  Set->SetListener(std::move(Report));
  vcl::SetWidgetSet(std::move(Set));
}

}  // namespace zel::run
