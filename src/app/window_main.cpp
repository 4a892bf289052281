#include "app/window_main.h"

#include <iostream>

#include "app/app.h"

namespace velmora {
// Placeholder until the SDL window lands.
int RunWindowed(const AppOptions&) {
    std::cerr << "velmora: the desktop window is not built yet; use --headless\n";
    return 1;
}
}  // namespace velmora
