#pragma once

namespace velmora {
struct AppOptions;
// Runs the game in a desktop window until the player closes it or the game quits.
int RunWindowed(const AppOptions& options);
}  // namespace velmora
