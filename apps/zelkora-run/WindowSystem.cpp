#include "apps/zelkora-run/WindowSystem.h"

#include <cstdlib>
#include <iostream>

#include "vcl/widgetset/headless/HeadlessWidgetSet.h"

namespace zel::run {

bool DisplayAvailable() {
  const char* X = std::getenv("DISPLAY");
  const char* Wayland = std::getenv("WAYLAND_DISPLAY");
  return (X && *X) || (Wayland && *Wayland);
}

void SelectWindowSystem(bool Headless, std::function<void(const std::string& Line)> Report) {
  if (!Headless && DisplayAvailable())
    std::cerr << "zelkora-run: no window system with real windows is built in yet; "
                 "running in memory\n";
  vcl::SetWidgetSet(std::make_unique<vcl::THeadlessWidgetSet>());
  vcl::HeadlessWidgetSet().SetListener(std::move(Report));
}

}  // namespace zel::run
